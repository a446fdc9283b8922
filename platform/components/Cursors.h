#pragma once
#include <QCursor>
#include <map>

namespace qu {

// A cursor is a number resolved through the screen's cursor table. The negative numbers are the
// platform's stock cursors; applications install their own under positive numbers (the library
// puts its hand under 5).
using TCursor = int;

constexpr TCursor crDefault = 0; // the parent's cursor
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = -22;

// The process-wide screen: its cursor table and the application-wide busy cursor.
class TScreen {
public:
    TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    // The cursor of a number; numbers that nothing is installed under give the arrow.
    QCursor Cursors(TCursor index) const;
    // Installs (or replaces) a cursor; controls that show this number take it at once.
    void SetCursors(TCursor index, const QCursor& cursor);
    // Removes an installed cursor; the number falls back to the arrow.
    void RemoveCursor(TCursor index);
    bool HasCursor(TCursor index) const;

    // Overrides every control's cursor while not crDefault (e.g. crHourGlass during a long step).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

private:
    std::map<TCursor, QCursor> cursors_;
    TCursor cursor_ = crDefault;
};

// The one screen object of the process.
TScreen* Screen();

} // namespace qu
