/*
 * Checks the shared information object: its texts can be read as Qt properties that are neither
 * stored nor writable, and one instance outlives a second creation until it is freed.
 */
#include "library/services/_QuInfo.h"
#include <QMetaProperty>
#include <QVariant>
#include <gtest/gtest.h>

using namespace qu;

namespace {

TEST(QuInfo, TextsArePublishedAndNeverStored)
{
    TQuInfo* info = SharedQuInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->pName(), QStringLiteral("Quendal VCL"));
    EXPECT_EQ(info->pVersion(), QStringLiteral("V 2.40"));
    EXPECT_FALSE(info->Copyright().isEmpty());
    EXPECT_TRUE(info->Mail().contains(QLatin1Char('@')));
    EXPECT_FALSE(info->WWW().isEmpty());
    const QMetaObject* mo = info->metaObject();
    // indexOfProperty gives -1 for an undeclared name, so the ASSERT stops the test before
    // property() is asked with that index.
    for (const char* name : {"pName", "pVersion", "Copyright", "Mail", "WWW"}) {
        const int index = mo->indexOfProperty(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_FALSE(mo->property(index).isStored()) << name;
        EXPECT_FALSE(mo->property(index).isWritable()) << name;
    }
}

TEST(QuInfo, OneSharedObjectUntilFreed)
{
    CreateSharedQuInfo();
    TQuInfo* first = SharedQuInfo();
    CreateSharedQuInfo(); // a second start-up keeps the object
    EXPECT_EQ(SharedQuInfo(), first);
    FreeSharedQuInfo();
    EXPECT_NE(SharedQuInfo(), nullptr); // created again on demand
}

} // namespace
