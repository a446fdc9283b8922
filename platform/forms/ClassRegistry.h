#pragma once
// The registry of component classes that forms can create by name. The library registers every
// control at start-up; a form reader, a designer or a test walks the list instead of naming
// classes itself, so a new control is covered the moment it is registered.
#include "platform/rtl/Exceptions.h"
#include <QString>
#include <functional>
#include <vector>

struct QMetaObject;

namespace qu {

class TComponent;

// Makes a new instance owned by owner (which may be null).
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

struct TRegisteredClass {
    QString Name;                    // "TQuVMeter": the class name without namespace
    const QMetaObject* MetaObject;   // for properties and enumerations
    TComponentFactory Create;
};

// A class name that nobody registered.
class EClassNotFound : public Exception { public: using Exception::Exception; };
// A second, different class under a name that is taken.
class EDuplicateClass : public Exception { public: using Exception::Exception; };

// The class name as forms spell it: the meta-object's name without its namespace.
QString ClassNameOf(const QMetaObject* meta);

// Registers a class; registering the same meta-object again changes nothing. Another class
// under a name that is taken raises EDuplicateClass.
void RegisterComponentClass(const QMetaObject* meta, TComponentFactory create);

// Case-insensitive, as form files are; nullptr for an unknown name.
const TRegisteredClass* FindComponentClass(const QString& name);
// Raises EClassNotFound naming the class.
const TRegisteredClass& GetComponentClass(const QString& name);
// In registration order.
const std::vector<TRegisteredClass>& RegisteredComponentClasses();

template <typename T>
void RegisterClass()
{
    RegisterComponentClass(&T::staticMetaObject, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

template <typename... T>
void RegisterClasses()
{
    (RegisterClass<T>(), ...);
}

} // namespace qu
