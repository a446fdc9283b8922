/*
 * Checks the conversions between TColor values, Qt colours and text. Plain colours pack their
 * bytes with red lowest, while system colours are indexes with the top bit set that ColorToRGB
 * must resolve. Resolution depends on a process-wide switch: off gives fixed classic values, on
 * reads the application palette. The fixture therefore installs a known palette before its test
 * and restores both palette and switch afterwards, so the other tests keep seeing the classic
 * values.
 */
#include "platform/graphics/Color.h"
#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace qu;

namespace {

TEST(Color, RgbKeepsRedInTheLowByte)
{
    // Blue lands in bits 16 to 23: 0x56 << 16 | 0x34 << 8 | 0x12 gives 0x563412.
    EXPECT_EQ(uint32_t(RGB(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(GetRValue(clRed), 255);
    EXPECT_EQ(GetBValue(clBlue), 255);
    EXPECT_EQ(uint32_t(clBtnFace), 0x8000000Fu);
}

TEST(Color, SystemColoursResolveThroughTheFixedPalette)
{
    struct Case {
        TColor color;
        TColor rgb;
    };
    const Case cases[] = {
        {clBtnFace, RGB(212, 208, 200)}, {clBtnShadow, RGB(128, 128, 128)}, {clBtnHighlight, RGB(255, 255, 255)},
        {clWindow, RGB(255, 255, 255)},  {clWindowText, RGB(0, 0, 0)},      {cl3DDkShadow, RGB(64, 64, 64)},
        {clLime, clLime},                {RGB(1, 2, 3), RGB(1, 2, 3)},
        {TColor(0x80000099), clBlack}, // an index beyond the palette
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << uint32_t(c.color);
    EXPECT_EQ(ToQRgb(clBtnShadow), qRgb(128, 128, 128));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

// The application palette replaced for one test, and the palette switch set, both undone after.
class CustomPalette : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QApplication::palette();
        QPalette p = saved;
        p.setColor(QPalette::Button, QColor(40, 44, 52));
        p.setColor(QPalette::Dark, QColor(20, 22, 26));
        p.setColor(QPalette::Light, QColor(90, 96, 110));
        p.setColor(QPalette::Base, QColor(30, 30, 30));
        p.setColor(QPalette::Text, QColor(230, 230, 230));
        p.setColor(QPalette::Highlight, QColor(42, 130, 218));
        // Must follow the Text call above, because setColor without a group writes every group and
        // would overwrite this disabled shade, which clGrayText is expected to return.
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
        QApplication::setPalette(p);
    }
    void TearDown() override
    {
        // Runs even when an ASSERT leaves the test body early, so the switch cannot stay on for
        // later tests.
        SetSystemColorsFollowPalette(false);
        QApplication::setPalette(saved);
    }
    QPalette saved;
};

TEST_F(CustomPalette, SwitchOnResolvesSystemColoursFromThePaletteAndLeavesExplicitColours)
{
    ASSERT_FALSE(SystemColorsFollowPalette()) << "off by default";
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200)) << "off: the classic value";
    SetSystemColorsFollowPalette(true);
    struct Case {
        TColor color;
        TColor rgb;
    };
    // RGB(212, 208, 200) equals the classic clBtnFace value but is explicit, so it must come back
    // unchanged rather than be mapped to the palette's button colour.
    const Case cases[] = {
        {clBtnFace, RGB(40, 44, 52)},    {clBtnShadow, RGB(20, 22, 26)},     {clBtnHighlight, RGB(90, 96, 110)},
        {clWindow, RGB(30, 30, 30)},     {clWindowText, RGB(230, 230, 230)}, {clHighlight, RGB(42, 130, 218)},
        {clGrayText, RGB(110, 110, 110)},
        {clLime, clLime},                {RGB(1, 2, 3), RGB(1, 2, 3)},       {RGB(212, 208, 200), RGB(212, 208, 200)},
        {clGradientActiveCaption, RGB(166, 202, 240)}, // no palette role: classic
        {TColor(0x80000099), clBlack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << uint32_t(c.color);
    // The custom palette is still installed here, so the classic results below show that the
    // switch alone decides.
    SetSystemColorsFollowPalette(false);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
}

TEST(Color, NamesRoundTripAndUnknownTextIsRefused)
{
    for (TColor c : {clBlack, clLime, clBtnFace, clSilver, clNone, cl3DLight, RGB(1, 2, 3)}) {
        // Starts as a colour absent from the list, so a parse that reports success without writing
        // its result fails the comparison.
        TColor back = clWhite;
        ASSERT_TRUE(IdentToColor(ColorToString(c), back)) << ColorToString(c).toStdString();
        EXPECT_EQ(back, c);
    }
    EXPECT_EQ(ColorToString(RGB(0x12, 0x34, 0x56)), "$00563412");
    TColor c = clRed;
    // 0x8000000F read as a signed 32-bit number is -2147483648 + 15 = -2147483633.
    EXPECT_TRUE(IdentToColor("-2147483633", c)) << "the signed form of clBtnFace";
    EXPECT_EQ(c, clBtnFace);
    c = clRed;
    EXPECT_FALSE(IdentToColor("clNoSuchColour", c));
    EXPECT_FALSE(IdentToColor("$XYZ", c));
    // Both refused parses must leave the output argument as it was.
    EXPECT_EQ(c, clRed);
}

} // namespace
