/*
 * Keeps one shared list of set types, built on first use, that converts a set between QVariant and
 * bits, and finds where a class's form properties begin.
 */
#include "platform/forms/FormTypes.h"

#include "platform/graphics/Font.h"
#include <vector>

namespace qu {

namespace {

std::vector<TSetTypeInfo>& SetTypes()
{
    // The platform's own set types are known from the start.
    static std::vector<TSetTypeInfo> types = [] {
        std::vector<TSetTypeInfo> list;
        list.push_back({QMetaType::fromType<TFontStyles>(), QMetaEnum::fromType<TFontStyle>(),
                        [](const QVariant& v) { return v.value<TFontStyles>().Bits(); },
                        [](uint32_t bits) { return QVariant::fromValue(TFontStyles::FromBits(bits)); }});
        return list;
    }();
    return types;
}

} // namespace

void RegisterSetType(const TSetTypeInfo& info)
{
    if (!FindSetType(info.Type))
        SetTypes().push_back(info);
}

int FirstPublishedProperty(const QMetaObject* meta)
{
    // propertyCount() includes inherited properties, so the count at the nearest Q class is the
    // index of the next class's first property.
    for (const QMetaObject* m = meta; m; m = m->superClass())
        if (m->className()[0] == 'Q')
            return m->propertyCount();
    return 0;
}

const TSetTypeInfo* FindSetType(QMetaType type)
{
    // The result points into the vector, so it holds only until another type is registered.
    for (const TSetTypeInfo& info : SetTypes())
        if (info.Type == type)
            return &info;
    return nullptr;
}

} // namespace qu
