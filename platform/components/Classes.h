#pragma once
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sets.h"
#include <QHash>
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

enum TOperation : int { opInsert, opRemove };
enum TComponentStateMember : int { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateMember>;

// A component name that is not an identifier, or that another component of the owner has.
class EComponentError : public Exception { public: using Exception::Exception; };

// Owner and owned components. Owned components are made with new; the owner frees them in
// reverse creation order. A component that goes away tells its FreeNotification partners and its
// owner (Notification with opRemove); the owner passes the notice on to everything it owns.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // Raises EComponentError for an index outside 0..ComponentCount-1.
    TComponent* Components(int index) const;
    const std::vector<TComponent*>& ComponentList() const { return components_; }
    // Position in the owner's list, -1 without owner.
    int ComponentIndex() const;

    const QString& Name() const { return name_; }
    // An identifier (letters, digits, underscore; not starting with a digit) or empty, unique
    // among the owner's components (case-insensitive); otherwise EComponentError.
    virtual void SetName(const QString& name);
    // Case-insensitive; empty names match nothing. Looked up by name, whatever the number of
    // components.
    TComponent* FindComponent(const QString& name) const;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    bool IsLoading() const { return state_.Contains(csLoading); }
    bool IsDesigning() const { return state_.Contains(csDesigning); }
    bool IsDestroying() const { return state_.Contains(csDestroying); }
    // Loading: set before streaming properties; Loaded() clears it.
    void SetLoading(bool on);
    // Designing applies to the component and everything it owns (and later comes to own).
    void SetDesigning(bool on);

    virtual void Loaded();
    // Both components get a removal notice when the other is destroyed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Takes component over from its previous owner (which is told opRemove); tells this owner
    // opInsert. A component named as one this owner has already is refused (EComponentError) and
    // stays where it was.
    void InsertComponent(TComponent* component);
    // Tells this owner opRemove, then lets component go (it is not freed).
    void RemoveComponent(TComponent* component);

    // Frees every owned component now, in reverse creation order.
    void DestroyComponents();

protected:
    // The base passes every notice on to the owned components and forgets a removed partner.
    // Insert notices arrive while the new component is still being constructed; while this
    // component is loading (a form being read) they are not passed on, as every component is
    // still loading, so that reading stays linear in the number of components.
    virtual void Notification(TComponent* component, TOperation operation);
    // Marks the component as being destroyed, tells its partners, frees what it owns and leaves
    // its owner. Derived destructors call it first so that all of this happens while the object
    // is still whole; ~TComponent calls it otherwise. Runs once.
    void Destroying();

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void ForgetPartner(TComponent* component);
    // Keeps the name index in step with a component renamed from its name_ to name.
    void Renamed(TComponent* component, const QString& name);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    QHash<QString, TComponent*> names_; // the named owned components, by case-folded name
    std::vector<TComponent*> freeNotifies_;
    QString name_;
    int tag_ = 0;
    TComponentState state_;
    bool released_ = false;
};

} // namespace qu
