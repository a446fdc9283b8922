#pragma once
// What assistive tools see of the library's controls: a role (slider, dial, indicator, check box,
// button), a name from the signal names or the caption, the value with its unit, the range, and
// for inputs the value changes and presses that a tool asks for. Library start-up installs the
// factory, so QAccessible::queryAccessibleInterface answers for every control.
#include <QString>

class QAccessibleInterface;
class QObject;

namespace qu {

// Qt's interface factory for the library's controls; null for any other object.
QAccessibleInterface* QuAccessibleFactory(const QString& ClassName, QObject* Object);

// Installs and removes the factory (installing twice changes nothing).
void InstallAccessibility();
void RemoveAccessibility();

} // namespace qu
