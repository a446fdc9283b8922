// A form made in Qt Designer, compiled by uic: the controls it creates paint exactly as the same
// controls made by code.
#include "library/Quendal.h"
#include "ui_UiForm.h"
#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace qu;

namespace {

// The same panel by code: what the .ui file says, property by property and in its order (the
// min/max record of a meter remembers the order).
void BuildByCode(QWidget* panel)
{
    auto* meter = new TQuVMeter(panel);
    meter->setGeometry(10, 10, 90, 200);
    meter->SignalSettings()->SetValueUnit(QStringLiteral("bar"));
    meter->SignalSettings()->SetValueTo(200);
    meter->SetValue(62.5f);
    auto* slider = new TQuVSlider(panel);
    slider->setGeometry(110, 10, 60, 200);
    slider->SetValue(40);
    auto* toggle = new TQuToggleSwitch(panel);
    toggle->setGeometry(190, 10, 33, 81);
    toggle->SetChecked(true);
    toggle->SetTextOn(QStringLiteral("ON"));
    auto* led = new TQuLED(panel);
    led->setGeometry(190, 110, 80, 20);
    led->SetCaption(QStringLiteral("Pump"));
    led->SetChecked(true);
}

QImage Picture(QWidget* panel)
{
    panel->resize(300, 230);
    return panel->grab().toImage();
}

} // namespace

TEST(UiForm, UicBuiltFormPaintsLikeCode)
{
    QWidget designed;
    Ui::Panel ui;
    ui.setupUi(&designed);
    QWidget coded;
    BuildByCode(&coded);

    EXPECT_EQ(ui.meter->Value(), 62.5f);
    EXPECT_EQ(ui.meter->SignalSettings()->ValueUnit(), QStringLiteral("bar"));
    EXPECT_EQ(ui.meter->SignalSettings()->ValueTo(), 200.0f);
    EXPECT_TRUE(ui.toggle->Checked());
    EXPECT_EQ(ui.led->Caption(), QStringLiteral("Pump"));

    const QImage a = Picture(&designed);
    const QImage b = Picture(&coded);
    ASSERT_EQ(a.size(), b.size());
    if (a != b && qEnvironmentVariableIsSet("QU_UIFORM_DUMP")) {
        a.save(QStringLiteral("/tmp/uiform-designed.png"));
        b.save(QStringLiteral("/tmp/uiform-coded.png"));
    }
    EXPECT_TRUE(a == b) << "the designed form differs from the coded one";
}
