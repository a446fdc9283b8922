/*
 * Runs over the registered component classes and checks two things: that each published property
 * has a type forms can hold, and that a control survives being written as form text and read back.
 * The round trip first pushes a fresh instance's properties off their defaults with Perturb, then
 * writes it, reads the text into a second instance and writes that one too. The two texts are
 * compared, so a property counts as kept when the writer emits it the same way again.
 */
#include "library/controls/QuRegister.h"

#include "platform/components/Classes.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/FormTypes.h"
#include "platform/forms/FormWriter.h"
#include "platform/graphics/Color.h"
#include <QMetaProperty>
#include <gtest/gtest.h>
#include <memory>

namespace qu {
namespace {

// Moves every writable published property away from its default, so that the writer has
// something to write: flipped flags, shifted numbers, another colour, member or set.
void Perturb(QObject* object, int depth)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = FirstPublishedProperty(meta); i < meta->propertyCount(); ++i) {
        const QMetaProperty prop = meta->property(i);
        const QString name = QString::fromLatin1(prop.name());
        // Name must stay as the test set it: the string case below would otherwise replace "Probe"
        // with text holding a quote and a blank.
        if (name == QLatin1String("Name") || name == QLatin1String("Visible"))
            continue;
        const QVariant value = prop.read(object);
        try {
            // Pointers come before the isWritable test, so a sub-object is entered even when its
            // property has no setter. The pointer itself is not replaced.
            if (prop.metaType().flags() & QMetaType::PointerToQObject) {
                QObject* sub = value.value<QObject*>();
                // Other components are only referred to here and are left alone. Starting from
                // depth 0, the limit lets the walk change objects down to depth 3, which also ends
                // any cycle of references.
                if (sub && !dynamic_cast<TComponent*>(sub) && depth < 3)
                    Perturb(sub, depth + 1);
                continue;
            }
            if (!prop.isWritable())
                continue;
            if (const TSetTypeInfo* set = FindSetType(prop.metaType())) {
                // Toggles the lowest bit, so one member enters or leaves and the rest stay: bits
                // 101 become 100, and an empty set becomes 1.
                prop.write(object, set->FromBits(set->ToBits(value) ^ 1u));
            } else if (prop.metaType() == QMetaType::fromType<TColor>()) {
                prop.write(object, QVariant::fromValue(value.value<TColor>() == clTeal ? clNavy : clTeal));
            } else if (prop.isEnumType()) {
                const QMetaEnum e = prop.enumerator();
                // The last member listed is taken. QVariant holds it as an int at first, so it is
                // converted to the property's own enum type before the write.
                QVariant next(e.value(e.keyCount() - 1));
                next.convert(prop.metaType());
                prop.write(object, next);
            } else {
                switch (prop.metaType().id()) {
                case QMetaType::Bool: prop.write(object, !value.toBool()); break;
                case QMetaType::Int: prop.write(object, value.toInt() + 3); break;
                case QMetaType::Float: prop.write(object, value.toFloat() + 1.5f); break;
                case QMetaType::Double: prop.write(object, value.toDouble() + 0.25); break;
                case QMetaType::QString: prop.write(object, QStringLiteral("it's #1 \u00b0C")); break;
                default: break;
                }
            }
        } catch (const std::exception&) {
            // a setter that refuses the value keeps the old one
        }
    }
}

TEST(QuRegister, EveryPublishedPropertyHasATypeThatFormsHold)
{
    // An empty registry would let the loop pass without checking anything.
    ASSERT_FALSE(RegisteredComponentClasses().empty());
    for (const TRegisteredClass& entry : RegisteredComponentClasses()) {
        const QMetaObject* meta = entry.MetaObject;
        for (int i = FirstPublishedProperty(meta); i < meta->propertyCount(); ++i)
            EXPECT_TRUE(IsFormPropertyType(meta->property(i)))
                << entry.Name.toStdString() << "." << meta->property(i).name() << " of type "
                << meta->property(i).metaType().name();
    }
}

TEST(QuRegister, EveryControlWrittenAndReadBackIsEqual)
{
    for (const TRegisteredClass& entry : RegisteredComponentClasses()) {
        SCOPED_TRACE(entry.Name.toStdString());
        // Created without an owner, so the unique_ptr alone deletes it.
        std::unique_ptr<TComponent> original(entry.Create(nullptr));
        original->SetName(QStringLiteral("Probe"));
        Perturb(dynamic_cast<QObject*>(original.get()), 0);
        const QString written = WriteComponent(original.get());
        std::unique_ptr<TComponent> back;
        try {
            back.reset(ReadComponent(written));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << written.toStdString();
            // With nothing read back there is nothing to compare, but the remaining classes still
            // get their turn.
            continue;
        }
        EXPECT_EQ(WriteComponent(back.get()).toStdString(), written.toStdString());
    }
}

} // namespace
} // namespace qu
