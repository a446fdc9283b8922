/*
 * Implements ownership, naming and removal notices for components. An owner keeps a list of its
 * components and a name index beside it; Insert and Remove change the two together.
 * FreeNotification links are mutual, so whichever partner goes first can tell the other and be
 * struck from its list. Destroying drives the teardown in a fixed order: partners are told, owned
 * components are freed, then the owner is left.
 */
#include "platform/components/Classes.h"
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace qu {

namespace {

// "qu::TFont" -> "TFont": reports use the classic short class names.
QString WithoutNamespace(const QString& name)
{
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

QString DemangledName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

bool IsIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// The key under which a name is found, whatever its case.
QString NameKey(const QString& name) { return name.toCaseFolded(); }

QString NameTaken(const QString& name) { return QStringLiteral("A component named %1 already exists").arg(name); }

} // namespace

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
        return WithoutNamespace(QString::fromLatin1(o->metaObject()->className()));
    // While a constructor or destructor runs, typeid gives the class whose body is running, not
    // the final one.
    return WithoutNamespace(DemangledName(typeid(*this)));
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
}

void TComponent::Destroying()
{
    // Each destructor in a chain may call Destroying; the first call, from the most derived one,
    // does the work while its overrides can still be reached.
    if (released_)
        return;
    released_ = true;
    state_.Include(csDestroying);
    // Partners first, one at a time from the live list: a partner's Notification may free
    // another partner, which then takes itself off this list.
    while (!freeNotifies_.empty()) {
        TComponent* partner = freeNotifies_.back();
        freeNotifies_.pop_back();
        // The partner drops its link before it hears the notice, so whatever its Notification
        // does, its list no longer holds this object.
        partner->ForgetPartner(this);
        if (partner != owner_) // the owner hears it below, once
            partner->Notification(this, opRemove);
    }
    DestroyComponents();
    // If the owner is the one freeing this component, Remove has already cleared owner_ and
    // nothing is sent back to it.
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EComponentError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (!owner_)
        return -1;
    const auto& list = owner_->components_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetName(const QString& name)
{
    if (name == name_)
        return;
    if (!name.isEmpty() && !IsIdentifier(name))
        throw EComponentError(QStringLiteral("\"%1\" is not a valid component name").arg(name));
    if (owner_ && !name.isEmpty()) {
        // The search ignores case, so renaming "Edit1" to "edit1" finds this very component, which
        // is allowed.
        const TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentError(NameTaken(name));
    }
    // Must come before name_ changes, because Renamed finds the old index entry through it.
    if (owner_)
        owner_->Renamed(this, name);
    name_ = name;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    return names_.value(NameKey(name), nullptr);
}

void TComponent::Renamed(TComponent* component, const QString& name)
{
    if (!component->name_.isEmpty()) {
        const auto it = names_.constFind(NameKey(component->name_));
        // Another component may be filed under the same key; its entry has to stay.
        if (it != names_.cend() && it.value() == component)
            names_.erase(it);
    }
    if (!name.isEmpty())
        names_.insert(NameKey(name), component);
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
    // This test also ends the mutual calls: A lists B, B lists A, and the third call finds B
    // already listed and returns.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) != freeNotifies_.end())
        return;
    freeNotifies_.push_back(component);
    component->FreeNotification(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), component);
    if (it == freeNotifies_.end())
        return;
    freeNotifies_.erase(it);
    // The calls end in the same way as in FreeNotification: the third one finds no entry left.
    component->RemoveFreeNotification(this);
}

void TComponent::ForgetPartner(TComponent* component)
{
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component),
                        freeNotifies_.end());
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->owner_ == this || component == this)
        return;
    // Checked before the previous owner lets go, so a refusal changes nothing. An empty name never
    // clashes, since FindComponent returns null for it.
    if (FindComponent(component->name_))
        throw EComponentError(NameTaken(component->name_));
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    Insert(component);
    if (IsDesigning())
        component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->owner_ != this)
        return;
    // Sent while the component is still listed and owned, so receivers can still ask it for its
    // owner and name.
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::DestroyComponents()
{
    // Reverse creation order. The owner is not told (it is the one freeing them); partners are,
    // by each component's destructor.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Taken off the list before the delete, so the component's destructor finds no owner to
        // call and the loop always moves on.
        Remove(last);
        delete last;
    }
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component) {
        // Links to a component that goes away are dropped on both sides without a second notice.
        ForgetPartner(component);
        component->ForgetPartner(this);
    }
    if (operation == opInsert && IsLoading())
        return;
    // By index over the live list: a receiver may free components while we go.
    for (size_t i = components_.size(); i-- > 0;) {
        // Receivers may have freed several components, leaving i past the end; it then counts down
        // until it meets the shortened list again.
        if (i >= components_.size())
            continue;
        TComponent* c = components_[i];
        if (c != component)
            c->Notification(component, operation);
    }
}

void TComponent::Insert(TComponent* component)
{
    components_.push_back(component);
    component->owner_ = this;
    Renamed(component, component->name_);
}

void TComponent::Remove(TComponent* component)
{
    // From the end: components leave in reverse creation order, so freeing stays linear.
    const auto it = std::find(components_.rbegin(), components_.rend(), component);
    // The base of a reverse iterator points one place behind its element, so the base of the next
    // one is the element itself.
    if (it != components_.rend())
        components_.erase(std::next(it).base());
    // An empty new name only erases the index entry. The component's own name_ stays, and its next
    // owner files it under that name.
    Renamed(component, QString());
    component->owner_ = nullptr;
}

} // namespace qu
