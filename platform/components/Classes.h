#pragma once
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sets.h"
#include <QString>
#include <functional>
#include <vector>

class QObject;

namespace qu {

// The classic object is QObject: the Sender of every event.
using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent;

// Assignable persistent object. Not a QObject itself: a class adds it beside its QObject or
// QWidget base. Assign(Source) asks Source->AssignTo(this) when this class does not know the
// source; the base AssignTo raises EConvertError and changes nothing.
class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual void Assign(const TPersistent* source);
    QString ClassName() const;

protected:
    virtual void AssignTo(TPersistent* dest) const;
    // The QObject that carries this object's class name and properties, when there is one.
    virtual const QObject* PersistentObject() const { return nullptr; }
};

enum TOperation { opInsert, opRemove };
enum TComponentStateMember { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateMember>;

// Owner and owned components. The owner frees what it owns, in reverse creation order, and
// sends Notification(opRemove) to everyone who asked (owner and FreeNotification partners).
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
    const std::vector<TComponent*>& ComponentList() const { return components_; }

    const QString& Name() const { return name_; }
    virtual void SetName(const QString& name) { name_ = name; }
    TComponent* FindComponent(const QString& name) const;

    TComponentState ComponentState() const { return state_; }
    bool IsLoading() const { return state_.Contains(csLoading); }
    bool IsDesigning() const { return state_.Contains(csDesigning); }
    bool IsDestroying() const { return state_.Contains(csDestroying); }
    // Loading: set before streaming properties; Loaded() clears it.
    void SetLoading(bool on);
    // Designing applies to the component and everything it owns.
    void SetDesigning(bool on);

    virtual void Loaded();
    // Asks for a removal notice when component is destroyed (and gives one back).
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Frees every owned component now, in reverse creation order.
    void DestroyComponents();

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    // Called first thing in the destructors of derived classes that must stop reacting early.
    void Destroying() { state_.Include(csDestroying); }

private:
    void NotifyAll(TComponent* component, TOperation operation);
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    QString name_;
    TComponentState state_;
};

} // namespace qu
