// Uses the installed library the way an application does: no start-up call of its own.
#include "library/QuVersion.h"
#include "library/controls/QuSwitch.h"
#include "library/controls/QuVMeter.h"
#include "library/services/_QuProc.h"
#include "platform/forms/ClassRegistry.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QWidget>
#include <cstdio>

// The 1 returned here becomes the exit status of main, which is how a failed check reaches the
// caller.
static int Fail(const char* what)
{
    std::fprintf(stderr, "consumer: %s\n", what);
    return 1;
}

int main(int argc, char** argv)
{
    // The application object must exist before the start count is read and before a widget is
    // made.
    QApplication app(argc, argv);
    if (qu::QuLibraryStartCount() != 1)
        return Fail("the library did not start with the application");
    if (!qu::FindComponentClass(QStringLiteral("TQuVMeter")))
        return Fail("the controls are not registered");

    QWidget panel;
    auto* layout = new QHBoxLayout(&panel);
    auto* meter = new qu::TQuVMeter;
    auto* pump = new qu::TQuToggleSwitch;
    // Adding a control to the layout makes the panel its parent, so the panel deletes both when it
    // leaves scope, before the application object does.
    layout->addWidget(meter);
    layout->addWidget(pump);
    meter->Loaded();
    pump->Loaded();
    meter->SetValue(75);
    pump->SetChecked(true);
    // grab() renders the panel and its children without showing a window.
    const QImage picture = panel.grab().toImage();
    if (picture.isNull() || meter->Value() != 75.0f || !pump->Checked())
        return Fail("the controls do not work");
    std::printf("Quendal %s: %d x %d panel\n", QUENDAL_VERSION_STRING, picture.width(), picture.height());
    return 0;
}
