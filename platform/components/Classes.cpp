#include "platform/components/Classes.h"
#include <QObject>
#include <algorithm>

namespace qu {

void TPersistent::Assign(const TPersistent* source)
{
    if (!source)
        throw EConvertError(QStringLiteral("Cannot assign a nil to a %1").arg(ClassName()));
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const
{
    const QString from = ClassName();
    const QString to = dest ? dest->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(from, to));
}

QString TPersistent::ClassName() const
{
    if (const QObject* o = PersistentObject())
        return QString::fromLatin1(o->metaObject()->className());
    return QStringLiteral("TPersistent");
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    state_.Include(csDestroying);
    // Tell everyone who asked, then free what we own, then leave our owner.
    std::vector<TComponent*> partners;
    partners.swap(freeNotifies_);
    for (TComponent* p : partners) {
        auto& back = p->freeNotifies_;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        p->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::SetLoading(bool on)
{
    if (on)
        state_.Include(csLoading);
    else
        state_.Exclude(csLoading);
}

void TComponent::SetDesigning(bool on)
{
    if (on)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
    for (TComponent* c : components_)
        c->SetDesigning(on);
}

void TComponent::Loaded()
{
    state_.Exclude(csLoading);
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    if (owner_ == component)
        return; // the owner is told anyway
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
        freeNotifies_.push_back(component);
        component->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), component);
    if (it == freeNotifies_.end())
        return;
    freeNotifies_.erase(it);
    component->RemoveFreeNotification(this);
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->owner_ == this)
        return;
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    Insert(component);
    NotifyAll(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->owner_ != this)
        return;
    NotifyAll(component, opRemove);
    Remove(component);
}

void TComponent::DestroyComponents()
{
    // Reverse creation order; each owned component removes itself from our list as it goes.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        Remove(last);
        delete last;
    }
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    // Pass removals down to owned components so references across an owner stay sound.
    if (operation == opRemove && component)
        RemoveFreeNotification(component);
    if (operation == opRemove) {
        const std::vector<TComponent*> owned = components_;
        for (TComponent* c : owned)
            if (c != component)
                c->Notification(component, operation);
    }
}

void TComponent::NotifyAll(TComponent* component, TOperation operation)
{
    Notification(component, operation);
}

void TComponent::Insert(TComponent* component)
{
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::Remove(TComponent* component)
{
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
    component->owner_ = nullptr;
}

} // namespace qu
