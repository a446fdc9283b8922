#pragma once
// Enumerations published through the meta-object system: a value that arrives as an integer
// (from a form, a designer or Qt's property system) may name no member at all.
#include "platform/rtl/Exceptions.h"
#include <QMetaEnum>
#include <type_traits>

namespace qu {

// Whether Value is a member of its enumeration. Enumerations without meta-object (colours, which
// take any value) count every value as named.
template <typename E>
bool IsNamedValue(E Value)
{
    static_assert(std::is_enum_v<E>);
    if constexpr (QtPrivate::IsQEnumHelper<E>::Value) {
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        return meta.valueToKey(static_cast<int>(Value)) != nullptr;
    } else {
        return true;
    }
}

// Value itself, or ERangeError for a value that the enumeration does not name: setters call it
// first, so a refused value leaves the object as it was.
template <typename E>
E CheckedEnum(E Value)
{
    if (!IsNamedValue(Value)) {
        const char* name = "enumeration";
        if constexpr (QtPrivate::IsQEnumHelper<E>::Value)
            name = QMetaEnum::fromType<E>().enumName();
        throw ERangeError(QStringLiteral("%1 is not a value of %2").arg(static_cast<long long>(Value)).arg(QLatin1String(name)));
    }
    return Value;
}

} // namespace qu
