#include "platform/graphics/Graphics.h"
#include "platform/graphics/Layer.h"
#include <gtest/gtest.h>
#include <QImage>
#include <functional>
#include <stdexcept>

using namespace qu;

namespace {

// Two pictures of one size and scale, each with a canvas in the same state, and a striped
// background that differs between them: what a layer puts back must not depend on it.
struct TwoPictures {
    QImage first, second;
    TCanvas a, b;

    explicit TwoPictures(int scale = 1, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
        : first(60 * scale, 50 * scale, format), second(first.size(), format)
    {
        for (QImage* image : {&first, &second}) {
            image->setDevicePixelRatio(scale);
            image->fill(image == &first ? Qt::white : Qt::darkCyan);
            for (int y = 0; y < image->height(); y += 3)
                for (int x = 0; x < image->width(); ++x)
                    image->setPixel(x, y, 0xFF000000u | uint(x * 4) << 8 | uint(y * 5));
        }
        a.SetTarget(&first);
        b.SetTarget(&second);
        for (TCanvas* c : {&a, &b}) {
            c->Pen()->SetWidth(3);
            c->Pen()->SetColor(clNavy);
            c->Brush()->SetColor(clYellow);
            c->SelectClipRgn(CreateRingRgn(Rect(5, 5, 55, 45), 9));
        }
    }
};

// Wide-pen pies through a ring clip, lines and a rectangle: drawing of every kind a kept layer
// is made of, which also changes the pen, the brush, the pen position and the clip.
void Drawing(TCanvas& c)
{
    c.Pie(5, 5, 55, 45, 55, 25, 30, 5);
    c.Brush()->SetColor(clLime);
    c.Pie(5, 5, 55, 45, 30, 5, 5, 25);
    c.ResetClip();
    c.MoveTo(2, 3);
    c.LineTo(50, 9); // a wide line: recorded on a work picture of its own inside the recording
    c.Pen()->SetWidth(1);
    c.Pen()->SetColor(clRed);
    c.MoveTo(2, 48);
    c.LineTo(58, 40);
    c.Brush()->SetStyle(bsClear);
    c.Rectangle(20, 18, 40, 32);
}

TEST(PixelLayer, PutsBackWhatTheDrawingDrewOnAnyBackground)
{
    for (const int scale : {1, 2}) {
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            // Recorded over the first background, put back on the second one, and compared with
            // the drawing done directly on an equal second picture.
            TwoPictures p(scale, format), direct(scale, format);
            const QImage untouched = p.first.copy();
            TPixelLayer layer;
            ASSERT_TRUE(layer.Record(p.a, Drawing));
            EXPECT_EQ(p.first, untouched) << "recording draws nothing on the canvas";
            EXPECT_EQ(p.a.Pen()->Width(), 3) << "nor changes its state";
            ASSERT_TRUE(layer.Fits(p.b));
            layer.Replay(p.b);
            Drawing(direct.b);
            EXPECT_EQ(p.second, direct.second) << "scale " << scale << " format " << format;

            // The state the drawing left.
            EXPECT_EQ(p.b.Pen()->Width(), 1);
            EXPECT_EQ(p.b.Pen()->Color(), clRed);
            EXPECT_EQ(p.b.Brush()->Style(), bsClear);
            EXPECT_EQ(p.b.Brush()->Color(), clLime);
            EXPECT_EQ(p.b.PenPos(), TPoint(58, 40));
            EXPECT_FALSE(p.b.HasClip());
        }
    }
}

TEST(PixelLayer, ReportsTheDrawnAreaOnEveryReplay)
{
    TwoPictures p;
    TRect direct;
    p.b.OnDrawn = [&](const TRect& r) { direct = direct.IsEmpty() ? r : Union(direct, r); };
    Drawing(p.b);
    TPixelLayer layer;
    ASSERT_TRUE(layer.Record(p.a, Drawing));
    int reports = 0;
    TRect replayed;
    p.a.OnDrawn = [&](const TRect& r) {
        ++reports;
        replayed = r;
    };
    layer.Replay(p.a);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(replayed, direct);
}

TEST(PixelLayer, FitsOnlyTheStateAndPictureItWasRecordedFrom)
{
    const struct {
        const char* what;
        std::function<void(TwoPictures&)> change;
    } cases[] = {
        {"pen width", [](TwoPictures& p) { p.b.Pen()->SetWidth(2); }},
        {"pen colour", [](TwoPictures& p) { p.b.Pen()->SetColor(clRed); }},
        {"pen style", [](TwoPictures& p) { p.b.Pen()->SetStyle(psDot); }},
        {"brush colour", [](TwoPictures& p) { p.b.Brush()->SetColor(clRed); }},
        {"brush style", [](TwoPictures& p) { p.b.Brush()->SetStyle(bsClear); }},
        {"font", [](TwoPictures& p) { p.b.Font()->SetHeight(-20); }},
        {"clip", [](TwoPictures& p) { p.b.ResetClip(); }},
        {"pen position", [](TwoPictures& p) { p.b.MoveTo(1, 1); }},
        {"picture size", [](TwoPictures& p) { p.second = QImage(61, 50, QImage::Format_ARGB32_Premultiplied); }},
        {"picture scale", [](TwoPictures& p) { p.second.setDevicePixelRatio(2); }},
    };
    for (const auto& c : cases) {
        TwoPictures p;
        TPixelLayer layer;
        ASSERT_TRUE(layer.Record(p.a, Drawing));
        EXPECT_TRUE(layer.Fits(p.b)) << c.what;
        c.change(p);
        EXPECT_FALSE(layer.Fits(p.b)) << c.what;
    }
    TwoPictures p;
    TPixelLayer layer;
    EXPECT_FALSE(layer.Fits(p.b)) << "nothing kept yet";
    ASSERT_TRUE(layer.Record(p.a, Drawing));
    layer.Clear();
    EXPECT_FALSE(layer.Fits(p.b)) << "cleared";
}

// Antialiased text blends with the pixels under it: kept over the same picture, it fits only
// while the pixels under the area it drew on stay as they were.
TEST(PixelLayer, BlendedDrawingFitsOnlyTheSamePixelsUnderIt)
{
    auto text = [](TCanvas& c) {
        c.ResetClip();
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetHeight(-16);
        c.TextOut(3, 3, QStringLiteral("Wg"));
        c.Pen()->SetWidth(3);
        c.MoveTo(5, 40);
        c.LineTo(50, 30);
    };
    for (const int scale : {1, 2}) {
        TwoPictures p(scale), direct(scale);
        TPixelLayer layer;
        ASSERT_TRUE(layer.Record(p.a, text, TPixelLayer::lbSamePicture));
        ASSERT_TRUE(layer.Fits(p.a));
        layer.Replay(p.a);
        text(direct.a);
        EXPECT_EQ(p.first, direct.first) << "scale " << scale;

        // Put back over itself: the same pixels under it, so it fits and changes nothing.
        TwoPictures again(scale);
        ASSERT_TRUE(layer.Fits(again.a));
        layer.Replay(again.a);
        EXPECT_EQ(again.first, direct.first);

        // A pixel far from the text and line changes nothing; one under the text does.
        TwoPictures moved(scale);
        moved.first.setPixel(58 * scale, 2 * scale, 0xFF123456u);
        EXPECT_TRUE(layer.Fits(moved.a));
        moved.first.setPixel(6 * scale, 8 * scale, 0xFF123456u);
        EXPECT_FALSE(layer.Fits(moved.a));
        // The other background differs everywhere.
        EXPECT_FALSE(layer.Fits(p.b));
    }
}

TEST(PixelLayer, RefusesDrawingThatBlendsWithWhatIsUnderIt)
{
    TwoPictures p;
    p.a.ResetClip();
    TPixelLayer layer;
    // Antialiased text leaves partly covered pixels.
    EXPECT_FALSE(layer.Record(p.a, [](TCanvas& c) {
        c.Brush()->SetStyle(bsClear);
        c.TextOut(3, 3, QStringLiteral("Wg"));
    }));
    EXPECT_FALSE(layer.Kept());
    EXPECT_FALSE(layer.Fits(p.a));
    // Nothing drawn at all is kept as nothing, and putting it back changes no pixel.
    const QImage before = p.first.copy();
    EXPECT_TRUE(layer.Record(p.a, [](TCanvas&) {}));
    layer.Replay(p.a);
    EXPECT_EQ(p.first, before);
}

// Recordings share a work picture: nothing of one may show in the next, also when a drawing
// stopped half way with an exception.
TEST(PixelLayer, ARecordingKeepsNothingOfTheOnesBefore)
{
    auto line = [](TCanvas& c) {
        c.ResetClip();
        c.MoveTo(10, 10);
        c.LineTo(30, 12);
    };
    const struct {
        const char* what;
        std::function<void(TCanvas&)> before;
    } cases[] = {
        {"a drawing", [](TCanvas& c) {
             c.ResetClip();
             c.Rectangle(0, 0, 60, 50);
         }},
        {"a drawing that throws", [](TCanvas& c) {
             c.ResetClip();
             c.Rectangle(0, 0, 60, 50);
             throw std::runtime_error("stopped");
         }},
    };
    for (const auto& c : cases) {
        TwoPictures p, direct;
        TPixelLayer first, second;
        try {
            first.Record(p.a, c.before);
        } catch (const std::runtime_error&) {
            EXPECT_FALSE(first.Kept()) << c.what;
        }
        ASSERT_TRUE(second.Record(p.a, line));
        second.Replay(p.b);
        line(direct.b);
        EXPECT_EQ(p.second, direct.second) << "after " << c.what;
    }
}

TEST(PixelLayer, WithoutAPictureOfWordsNothingIsKept)
{
    TCanvas none;
    TPixelLayer layer;
    EXPECT_FALSE(layer.Record(none, Drawing));
    layer.Replay(none); // does nothing
    EXPECT_FALSE(layer.Fits(none));
    // Pixels that are not 32-bit words are drawn in place by the caller.
    QImage grey(20, 20, QImage::Format_Grayscale8);
    TCanvas onGrey(&grey);
    EXPECT_FALSE(layer.Record(onGrey, Drawing));
}

} // namespace
