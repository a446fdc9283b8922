// The two control bases: update bracket, settings hook, shared library info.
#include "library/framework/_GClass.h"
#include <QAccessible>

namespace qu {

// --- TQuGraphicControl -----------------------------------------------------------------------

TQuGraphicControl::TQuGraphicControl(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // An owner that is a window control also becomes the parent; otherwise no parent is set here.
    if (TWinControl* parent = OwnerAsWinControl(AOwner))
        SetParent(parent);
    updateCount_ = 0;
    quInfo_ = SharedQuInfo();
}

void TQuGraphicControl::Loaded()
{
    TGraphicControl::Loaded();
    settingsHooks_.Open();
}

void TQuGraphicControl::EndUpdate()
{
    // Held at zero, so an EndUpdate without its BeginUpdate cannot leave the count negative. In
    // nested brackets only the outermost one reports: from 2 the first call gives 1 and stays
    // quiet, the second gives 0.
    updateCount_ = std::max(updateCount_ - 1, 0);
    if (updateCount_ == 0)
        Change();
}

void TQuGraphicControl::Invalidate()
{
    // Set before the base call, so a repaint that follows already finds the background marked as
    // stale.
    backgroundDirty_ = true;
    TGraphicControl::Invalidate();
}

void TQuGraphicControl::Change()
{
    // Changes inside an update bracket are dropped here; EndUpdate makes up for them with one
    // call.
    if (updateCount_ == 0)
        SettingsChanged(this);
}

void TQuGraphicControl::SettingsChanged(TObject* /*Sender*/) {}

// --- TQuCustomControl ------------------------------------------------------------------------

TQuCustomControl::TQuCustomControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    updateCount_ = 0;
    quInfo_ = SharedQuInfo();
}

void TQuCustomControl::Loaded()
{
    TCustomControl::Loaded();
    settingsHooks_.Open();
}

void TQuCustomControl::EndUpdate()
{
    updateCount_ = std::max(updateCount_ - 1, 0);
    // Unlike the graphic control, this only repaints: SettingsChanged is not run for changes made
    // inside the bracket.
    if (updateCount_ == 0)
        Invalidate();
}

void TQuCustomControl::Change()
{
    if (updateCount_ == 0)
        SettingsChanged(this);
}

void TQuCustomControl::SettingsChanged(TObject* /*Sender*/) {}

// Built only while a tool listens: the value pipelines stay as fast as before.
void NotifyAccessibleValue(QWidget* Control, float Value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(Control, Value);
    QAccessible::updateAccessibility(&event);
}

void NotifyAccessibleChecked(QWidget* Control)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // The event names the states that changed, not their new values, so this is true for
    // unchecking as well.
    changed.checked = true;
    QAccessibleStateChangeEvent event(Control, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace qu
