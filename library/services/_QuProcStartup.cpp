/*
 * Brings the library's shared services up with the Qt application object and takes them down with
 * it. The startup macro runs QuLibraryStartup while that object is constructed, and the post
 * routine registered there runs QuLibraryShutdown. Both count in one state record, so only the
 * first start creates things and only the last matching shutdown frees them. The directory getters
 * return references into that record, whose texts are cleared at the end.
 */
#include "library/services/_QuProc.h"

#include "library/controls/QuAccessible.h"
#include "library/controls/QuRegister.h"
#include "library/services/QuFlashT.h"
#include "library/services/_QuInfo.h"
#include "platform/components/Application.h"
#include "platform/components/Cursors.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace qu {

namespace {

constexpr int LibraryTimerPeriodMs = 50;
constexpr int HandCursorNumber = 5;

struct TLibraryState {
    int StartCount = 0;
    QString ExeDir;
    QString RootDir;
    QString LibDir;
    QTimer* Timer = nullptr;
};

TLibraryState& State()
{
    // Made on first use, so it is ready however early in the program's start a caller arrives.
    static TLibraryState state;
    return state;
}

QString ProgramDirectory()
{
    // Qt knows the program's directory only through the application object; without one the text
    // stays empty.
    if (!QCoreApplication::instance())
        return QString();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}

// The timer lives on the application's thread, so its ticks reach the dispatcher there.
void StartLibraryTimer()
{
    QCoreApplication* app = QCoreApplication::instance();
    // A QTimer ticks through the event loop of the thread that made it, so a start from another
    // thread gets no timer.
    if (!app || QThread::currentThread() != app->thread())
        return;
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(LibraryTimerPeriodMs);
    QObject::connect(timer, &QTimer::timeout, [] { GuardEventEntry(nullptr, FlashTimerTick); });
    timer->start();
    State().Timer = timer;
}

void StopLibraryTimer()
{
    delete State().Timer;
    State().Timer = nullptr;
}

// A program may carry its own hand as the resource ":/crHand"; otherwise the platform's hand.
void InstallHandCursor()
{
    // Pixmaps and cursors need a QGuiApplication; a console program with a plain QCoreApplication
    // skips this step.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QPixmap image(QStringLiteral(":/crHand"));
    Screen()->SetCursors(HandCursorNumber, image.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(image));
}

// Runs inside the application object's constructor; its post routine runs inside its destructor.
void StartWithApplication()
{
    QuLibraryStartup();
    qAddPostRoutine(QuLibraryShutdown);
}

Q_COREAPP_STARTUP_FUNCTION(StartWithApplication)

} // namespace

QString ReadRootDirSetting()
{
#ifdef Q_OS_WIN
    QSettings settings(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendal VCL"), QSettings::NativeFormat);
#else
    QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Quendal VCL"));
#endif
    return settings.value(QStringLiteral("RootDir")).toString();
}

QString LibDirOf(const QString& RootDir)
{
    // Without a RootDir setting this is still not empty: it is the separator followed by "D5".
    return RootDir + QDir::separator() + QStringLiteral("D5");
}

void QuLibraryStartup()
{
    TLibraryState& state = State();
    if (state.StartCount++ > 0)
        return;
    state.ExeDir = ProgramDirectory();
    state.RootDir = ReadRootDirSetting();
    state.LibDir = LibDirOf(state.RootDir);
    FlashListCreate();
    CreateSharedQuInfo();
    StartLibraryTimer();
    InstallHandCursor();
    RegisterLibraryClasses();
    InstallAccessibility();
}

void QuLibraryShutdown()
{
    TLibraryState& state = State();
    // The zero test comes first, so a shutdown without a start cannot drive the count below zero
    // and spoil the next start.
    if (state.StartCount == 0 || --state.StartCount > 0)
        return;
    // The timer stops before the flash list goes, so no tick finds it half freed.
    StopLibraryTimer();
    RemoveAccessibility();
    FlashListFree();
    FreeSharedQuInfo();
    state.ExeDir.clear();
    state.RootDir.clear();
    state.LibDir.clear();
}

int QuLibraryStartCount() { return State().StartCount; }
bool QuLibraryTimerActive() { return State().Timer && State().Timer->isActive(); }
const QString& ExeDir() { return State().ExeDir; }
const QString& RootDir() { return State().RootDir; }
const QString& LibDir() { return State().LibDir; }

} // namespace qu
