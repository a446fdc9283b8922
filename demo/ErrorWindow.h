#pragma once
// The demonstration's way of showing errors: every error that reaches an event entry (a failed
// move, post or refresh, a lost server) is shown on screen, not only on stderr.
#include <QString>

namespace demo {

// The message window's object name, for whoever looks for it.
inline const QString ErrorWindowName = QStringLiteral("DatabaseErrorWindow");

// Shows each error in one window that stays while the program runs (it shows the latest error
// and is dismissed by the user). Also written to stderr.
void ShowErrorsOnScreen();
// From now on each error is a modal message: for the time after the event loop has ended, when
// a window would never be seen (a change posted as the program ends).
void ShowErrorsModally();

} // namespace demo
