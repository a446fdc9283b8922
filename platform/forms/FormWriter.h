#pragma once
// Writes a component and everything it owns as a text form. A property is written when it is
// stored: its STORED flag, then its IsXStored() method when the class has one, otherwise when
// it differs from a default instance of the nearest registered class. Controls nest under their
// parent, other components under the root, in creation order. Only what the reader can make
// again is written: owned components of a class that is not registered are left out, and so are
// references to them and to components outside the root.
#include <QString>

class QMetaProperty;

namespace qu {

class TComponent;

QString WriteComponent(const TComponent* root);

// Whether forms can hold the property's type (sub-objects and references included).
bool IsFormPropertyType(const QMetaProperty& prop);

} // namespace qu
