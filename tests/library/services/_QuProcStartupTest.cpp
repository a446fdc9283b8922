#include "library/services/_QuProc.h"

#include "library/services/QuFlashT.h"
#include "library/services/_QuInfo.h"
#include "platform/components/Cursors.h"
#include "platform/forms/ClassRegistry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace qu {
namespace {

// The system-wide settings of this program point at a scratch directory, so the tests control
// whether the installation directory is recorded.
class LibraryStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settingsDir_.path());
    }
    void TearDown() override
    {
        // Leave the library started once, as the application object expects at its end.
        while (QuLibraryStartCount() > 1)
            QuLibraryShutdown();
        if (QuLibraryStartCount() == 0)
            QuLibraryStartup();
    }
    QString SettingsFile() const { return settingsDir_.filePath(QStringLiteral("Quendal VCL.conf")); }
    void RecordRootDir(const QString& dir)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Quendal VCL"));
        settings.setValue(QStringLiteral("RootDir"), dir);
    }
    // Shut down and start again, so start-up reads the settings as they are now.
    void Restart()
    {
        while (QuLibraryStartCount() > 0)
            QuLibraryShutdown();
        QuLibraryStartup();
    }

private:
    QTemporaryDir settingsDir_;
};

TEST_F(LibraryStartup, RunsWithTheApplicationObject)
{
    EXPECT_EQ(QuLibraryStartCount(), 1);
    EXPECT_TRUE(QuLibraryTimerActive());
    EXPECT_TRUE(FlashListExists());
    EXPECT_TRUE(Screen()->HasCursor(5));
    EXPECT_EQ(Screen()->Cursors(5).shape(), Qt::PointingHandCursor);
    // Every control can be made by name from the start.
    EXPECT_NE(FindComponentClass(QStringLiteral("TQuVMeter")), nullptr);
    EXPECT_NE(FindComponentClass(QStringLiteral("TQuColBitBtn")), nullptr);
    EXPECT_EQ(ExeDir(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator());
}

TEST_F(LibraryStartup, RepeatedStartsCountUntilAsManyShutDownsHaveRun)
{
    QuLibraryStartup();
    EXPECT_EQ(QuLibraryStartCount(), 2);
    QuLibraryShutdown();
    EXPECT_EQ(QuLibraryStartCount(), 1);
    EXPECT_TRUE(QuLibraryTimerActive());
    EXPECT_TRUE(FlashListExists());
    EXPECT_FALSE(ExeDir().isEmpty());
}

TEST_F(LibraryStartup, ShutDownStopsTheTimerFreesTheListAndClearsTheDirectories)
{
    QuLibraryShutdown();
    EXPECT_EQ(QuLibraryStartCount(), 0);
    EXPECT_FALSE(QuLibraryTimerActive());
    EXPECT_FALSE(FlashListExists());
    EXPECT_TRUE(ExeDir().isEmpty());
    EXPECT_TRUE(LibDir().isEmpty());
    // A shut-down too many changes nothing.
    QuLibraryShutdown();
    EXPECT_EQ(QuLibraryStartCount(), 0);

    QuLibraryStartup();
    EXPECT_TRUE(QuLibraryTimerActive());
    EXPECT_TRUE(FlashListExists());
}

TEST_F(LibraryStartup, WithoutTheSettingRootDirIsEmptyAndNothingIsCreated)
{
    Restart();
    EXPECT_EQ(RootDir(), QString());
    EXPECT_EQ(LibDir(), QString(QDir::separator()) + QStringLiteral("D5"));
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}

TEST_F(LibraryStartup, LibDirFollowsTheRecordedRootDir)
{
    const QString root = QDir::toNativeSeparators(QStringLiteral("/opt/quendal"));
    RecordRootDir(root);
    Restart();
    EXPECT_EQ(RootDir(), root);
    EXPECT_EQ(LibDir(), root + QDir::separator() + QStringLiteral("D5"));
}

} // namespace
} // namespace qu
