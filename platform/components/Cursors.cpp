/*
 * Maps cursor numbers to Qt cursors and drives the application-wide override cursor. One lazily
 * created screen object holds the table, filled with the stock shapes on construction. Both a
 * control's cursor refresh and the override go through that object, and a number without an entry
 * resolves to the arrow.
 */
#include "platform/components/Cursors.h"
#include "platform/components/Controls.h"
#include <QApplication>
#include <QGuiApplication>

namespace qu {

TScreen::TScreen()
{
    // The stock cursors, as Qt's shapes.
    const std::pair<TCursor, Qt::CursorShape> stock[] = {
        {crNone, Qt::BlankCursor},         {crArrow, Qt::ArrowCursor},
        {crCross, Qt::CrossCursor},        {crIBeam, Qt::IBeamCursor},
        {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},
        {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},
        {crUpArrow, Qt::UpArrowCursor},    {crHourGlass, Qt::WaitCursor},
        {crDrag, Qt::DragCopyCursor},      {crNoDrop, Qt::ForbiddenCursor},
        {crHSplit, Qt::SplitHCursor},      {crVSplit, Qt::SplitVCursor},
        {crMultiDrag, Qt::DragCopyCursor}, {crSQLWait, Qt::WaitCursor},
        {crNo, Qt::ForbiddenCursor},       {crAppStart, Qt::BusyCursor},
        {crHelp, Qt::WhatsThisCursor},     {crHandPoint, Qt::PointingHandCursor},
        {crSizeAll, Qt::SizeAllCursor},
    };
    // crSize equals crSizeAll (-22), so one entry serves both; crDefault (0) gets none.
    for (const auto& [index, shape] : stock)
        cursors_.emplace(index, QCursor(shape));
}

QCursor TScreen::Cursors(TCursor index) const
{
    const auto it = cursors_.find(index);
    return it == cursors_.end() ? QCursor(Qt::ArrowCursor) : it->second;
}

bool TScreen::HasCursor(TCursor index) const
{
    return cursors_.find(index) != cursors_.end();
}

void TScreen::SetCursors(TCursor index, const QCursor& cursor)
{
    // The table must change before the loop, so that controls resolving the number again find the
    // new cursor.
    cursors_[index] = cursor;
    // Controls resolve their number when it is set; those showing this one take the new cursor.
    if (!qApp)
        return;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* control = qobject_cast<TControl*>(w); control && control->Cursor() == index)
            control->ApplyCursor();
}

void TScreen::RemoveCursor(TCursor index)
{
    if (index < 0 || !HasCursor(index))
        return; // the stock cursors stay
    cursors_.erase(index);
    // Installing the arrow for a moment makes the controls showing this number refresh; the second
    // erase then makes HasCursor answer false again.
    SetCursors(index, QCursor(Qt::ArrowCursor));
    cursors_.erase(index);
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    // Qt stacks override cursors, so at most one entry is kept: crHourGlass pushes, a following
    // crSQLWait replaces it, and crDefault pops it.
    const bool wasOverriding = cursor_ != crDefault;
    cursor_ = cursor;
    if (!qGuiApp)
        return;
    if (cursor == crDefault)
        QGuiApplication::restoreOverrideCursor();
    else if (wasOverriding)
        QGuiApplication::changeOverrideCursor(Cursors(cursor));
    else
        QGuiApplication::setOverrideCursor(Cursors(cursor));
}

TScreen* Screen()
{
    // Never destroyed: its cursors must not outlive the GUI application in a static destructor.
    static TScreen* screen = new TScreen;
    return screen;
}

} // namespace qu
