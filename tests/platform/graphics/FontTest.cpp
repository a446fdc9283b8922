/*
 * Checks fonts on their own and through a canvas: point sizes turn into pixel heights, face names
 * resolve to families, and the setters and Assign report to OnChange. The width and height tests
 * measure text on a canvas that has no picture. Results depend on the installed fonts, so
 * Liberation Sans must be present.
 */
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include <QFontInfo>
#include <gtest/gtest.h>
#include <climits>

using namespace qu;

namespace {

TEST(Font, PointsAreTakenAt96PixelsPerInch)
{
    struct Case {
        int size, height;
    };
    // Heights are size * 96 / 72, rounded and negated: 8 points are 10.67 pixels, so -11, and 10
    // points are 13.33, so -13. Size() must still return 10, though 13 pixels are only 9.75
    // points.
    for (const Case c : {Case{8, -11}, Case{10, -13}, Case{12, -16}, Case{14, -19}, Case{24, -32}}) {
        TFont font;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.size;
        EXPECT_EQ(font.Size(), c.size);
        EXPECT_EQ(font.PixelSize(), -c.height);
    }
}

TEST(Font, ClassicFaceNamesMapToInstalledFamilies)
{
    for (const char* name : {"Arial", "MS Sans Serif", "System", "arial"}) {
        TFont font;
        font.SetName(name);
        // QFontInfo tells the family really matched, not the one asked for; "arial" shows that
        // case does not matter.
        EXPECT_EQ(QFontInfo(font.Handle()).family(), "Liberation Sans") << name;
    }
    EXPECT_EQ(SubstituteFontName("DejaVu Sans"), "DejaVu Sans");
}

TEST(Font, ArialCellsAreNarrowerThanTheFallbackFamily)
{
    // Without the substitution fontconfig picks a much wider family for "MS Sans Serif".
    TCanvas canvas;
    canvas.Font()->SetName("MS Sans Serif");
    const int mapped = canvas.TextWidth("Temperature 123.4");
    canvas.Font()->SetName("DejaVu Sans");
    EXPECT_LT(mapped, canvas.TextWidth("Temperature 123.4"));
}

TEST(Font, ChangesNotifyOnceAndOnlyWhenSomethingChanged)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    };
    font.SetSize(8); // the default already
    font.SetName("MS Sans Serif");
    EXPECT_EQ(changes, 0);
    font.SetStyle({fsBold});
    font.SetColor(clRed);
    EXPECT_EQ(changes, 2);
    TFont other;
    other.SetName("Arial");
    other.SetSize(14);
    // Assign takes over name, size, style and colour together but reports once, so the count goes
    // from 2 to 3.
    font.Assign(&other);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.Height(), -19);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(font.Color(), other.Color());
    EXPECT_FALSE(font.Handle().bold());
}

TEST(Font, AssigningAnotherClassFailsAndChangesNothing)
{
    TFont font;
    TPen pen;
    int changes = 0;
    font.OnChange = [&](QObject*) { ++changes; };
    EXPECT_THROW(font.Assign(&pen), EConvertError);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(font.Name(), "MS Sans Serif");
}

TEST(Font, WholePixelAdvancesAddUp)
{
    // Full hinting: the width of a text is the sum of its characters' widths.
    TCanvas canvas;
    canvas.Font()->SetName("Arial");
    for (int size : {8, 10, 14}) {
        canvas.Font()->SetSize(size);
        int sum = 0;
        for (QChar ch : QString("Value 0.25"))
            sum += canvas.TextWidth(QString(ch));
        EXPECT_EQ(canvas.TextWidth("Value 0.25"), sum) << size;
    }
}

TEST(Font, ExtremeSizesGiveBoundedGlyphsWithoutOverflow)
{
    // 100000000 * 96 no longer fits in 32 bits, and QFont refuses pixel sizes of zero or less, so
    // both ends need a bound.
    for (int size : {INT_MAX, INT_MIN, -705494919, 100000000, 0, -1}) {
        TFont font;
        font.SetSize(size);
        const int px = font.Handle().pixelSize();
        EXPECT_GE(px, 1) << size;
        EXPECT_LE(px, 2048) << size;
        TCanvas canvas;
        canvas.SetFont(&font);
        EXPECT_GE(canvas.TextHeight(QStringLiteral("A")), 0) << size;
    }
}

} // namespace
