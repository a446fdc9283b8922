/*
 * Exercises a registry that finds component classes by name, creates instances through the entry
 * found and raises on unknown or clashing names. The probe types are real QObject classes because
 * the lookup test compares the entry's meta-object with the class's own, so the moc output
 * included at the end is needed. Neither test unregisters what it adds, so each uses class names
 * of its own.
 */
#include "platform/forms/ClassRegistry.h"

#include "platform/components/Classes.h"
#include <QObject>
#include <gtest/gtest.h>

namespace qu {
namespace {

class TRegistryProbe : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TRegistryProbe(TComponent* owner = nullptr) : TComponent(owner) {}
};

namespace first {
class TClash : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TClash(TComponent* owner = nullptr) : TComponent(owner) {}
};
} // namespace first

namespace second {
class TClash : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TClash(TComponent* owner = nullptr) : TComponent(owner) {}
};
} // namespace second

TEST(ClassRegistry, FindsRegisteredClassesCaseInsensitivelyAndCreatesThem)
{
    RegisterClass<TRegistryProbe>();
    RegisterClass<TRegistryProbe>(); // again: no duplicate
    const TRegisteredClass* entry = FindComponentClass(QStringLiteral("tregistryprobe"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Name, QStringLiteral("TRegistryProbe"));
    EXPECT_EQ(entry->MetaObject, &TRegistryProbe::staticMetaObject);
    int count = 0;
    // Each comparison adds 0 or 1, so an entry appended by the second registration would make the
    // count 2.
    for (const TRegisteredClass& c : RegisteredComponentClasses())
        count += c.Name == QStringLiteral("TRegistryProbe");
    EXPECT_EQ(count, 1);

    // Created without an owner, so the test deletes the instance itself.
    TComponent* made = entry->Create(nullptr);
    EXPECT_NE(dynamic_cast<TRegistryProbe*>(made), nullptr);
    delete made;
}

TEST(ClassRegistry, UnknownNamesAndClashesRaise)
{
    EXPECT_EQ(FindComponentClass(QStringLiteral("TNoSuchClass")), nullptr);
    try {
        GetComponentClass(QStringLiteral("TNoSuchClass"));
        FAIL() << "no error";
    } catch (const EClassNotFound& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TNoSuchClass")));
    }
    // Two classes that forms would both call TClash.
    RegisterClass<first::TClash>();
    EXPECT_THROW(RegisterClass<second::TClash>(), EDuplicateClass);
}

} // namespace
} // namespace qu

#include "ClassRegistryTest.moc"
