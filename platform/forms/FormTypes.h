#pragma once
// The value types that forms can hold beyond Qt's own: the set types over registered
// enumerations. A set property of an unregistered type cannot be read or written.
#include "platform/rtl/Sets.h"
#include <QMetaEnum>
#include <QMetaType>
#include <QVariant>
#include <cstdint>

namespace qu {

struct TSetTypeInfo {
    QMetaType Type;          // the TSet<E> type
    QMetaEnum Enumeration;   // its members
    uint32_t (*ToBits)(const QVariant& value);
    QVariant (*FromBits)(uint32_t bits);
};

void RegisterSetType(const TSetTypeInfo& info);

// The index of the first property that a class of ours declares: Qt's own classes (QObject,
// QWidget and the like) publish properties that forms neither read nor write.
int FirstPublishedProperty(const QMetaObject* meta);
// nullptr for a type that is not a registered set type.
const TSetTypeInfo* FindSetType(QMetaType type);

// Registers TSet<E> for an enumeration declared with Q_ENUM.
template <typename E>
void RegisterSetType()
{
    RegisterSetType(TSetTypeInfo{
        QMetaType::fromType<TSet<E>>(), QMetaEnum::fromType<E>(),
        [](const QVariant& v) { return v.value<TSet<E>>().Bits(); },
        [](uint32_t bits) { return QVariant::fromValue(TSet<E>::FromBits(bits)); }});
}

} // namespace qu
