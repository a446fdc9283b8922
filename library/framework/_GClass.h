#pragma once
// Control framework: settings objects with their change protocol, the value model, the control
// bases and the behavioural bases, and the scale and bar settings.
#include "platform/components/Classes.h"
#include <QObject>

namespace qu {

// ---------------------------------------------------------------------------------------------
// Settings base
// ---------------------------------------------------------------------------------------------

// A settings object owned by one control. It never knows its owner: it reports every effective
// change through OnChange, which the owning control points at one of its hooks.
class TQuPersistent : public QObject, public TPersistent {
    Q_OBJECT
public:
    explicit TQuPersistent(QObject* parent = nullptr) : QObject(parent) {}

    TNotifyEvent OnChange;

    // Calls OnChange with Sender = this settings object.
    virtual void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
    // Calls OnChange in the name of another sender (a sub-object such as a font).
    virtual void DoChange(TObject* sender)
    {
        if (OnChange)
            OnChange(sender);
    }

protected:
    const QObject* PersistentObject() const override { return this; }
};

} // namespace qu
