#pragma once
// Helpers of the instrument pages: placing a control as streaming would, and the settings the
// pages share.
#include "library/framework/_GClass.h"
#include "library/services/QuFlashT.h"
#include "platform/components/Controls.h"
#include <QString>
#include <QWidget>
#include <functional>

namespace gallery {

// A control placed on the host, configured, then loaded as streaming would load it.
template <typename T>
T* Place(QWidget* host, int x, int y, const std::function<void(T*)>& configure = {}, bool designing = false)
{
    auto* control = new T(nullptr);
    control->SetParent(host);
    control->SetBounds(x, y, control->Width(), control->Height());
    if (designing)
        control->SetDesigning(true);
    if (configure)
        configure(control);
    control->Loaded();
    return control;
}

template <typename T>
T* Find(QWidget* host)
{
    return host->findChild<T*>();
}

inline void Sectors(qu::TQuAnalogGControl* m)
{
    qu::TSectorSettings* s = m->SectorSettings();
    s->SetSector1From(0);
    s->SetSector1To(200);
    s->SetSector1Color(qu::clAqua);
    s->SetSector2From(200);
    s->SetSector2To(750);
    s->SetSector2Color(qu::clLime);
    s->SetSector3From(750);
    s->SetSector3To(1000);
    s->SetSector3Color(qu::clRed);
}

inline void Names(qu::TQuAnalogGControl* m, const char* name1, const char* name2, const char* unit)
{
    m->SignalSettings()->SetName1(QString::fromLatin1(name1));
    m->SignalSettings()->SetName2(QString::fromLatin1(name2));
    m->SignalSettings()->SetValueUnit(QString::fromUtf8(unit));
}

// One phase of the alarm blink; the controls then leave the flash timer so that the picture keeps
// this phase.
inline void Flash(QWidget* host, bool on)
{
    for (qu::TControl* c : host->findChildren<qu::TControl*>()) {
        c->Perform(qu::WM_FLASHTICK, 1, on ? -1 : 0);
        qu::FlashTimerRemove(c);
    }
}

} // namespace gallery
