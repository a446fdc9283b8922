/*
 * Drives TBitmap through its canvas, its QImage and its stored bytes, and reads pixels back to see
 * what each step left. Sizes that cannot be held, negative or too large, give an empty bitmap on
 * which drawing has no effect, while stored data that cannot be taken raises EInvalidGraphic and
 * leaves the old picture. A bitmap made at picture scale 2 has twice as many pixels per side in
 * its image as its width and height say. That scale is process-wide, so the test that sets it puts
 * it back.
 */
#include "platform/graphics/Bitmap.h"
#include <QBuffer>
#include <QImageWriter>
#include <cstring>
#include <gtest/gtest.h>

using namespace qu;

namespace {

TEST(Bitmap, NewPixelsAreWhiteAndResizingKeepsWhatFits)
{
    TBitmap bitmap(4, 3);
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 2), clWhite);
    bitmap.Canvas()->SetPixels(1, 1, clRed);
    bitmap.SetSize(8, 8);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(7, 7), clWhite);
    // A negative side counts as no size at all: the width reads 0 and the bitmap is empty,
    // although the height asked for is valid.
    bitmap.SetSize(-3, 5);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.Canvas()->Rectangle(0, 0, 5, 5); // draws nothing, no crash
}

TEST(Bitmap, CanvasFollowsTheBitmapThroughResizes)
{
    TBitmap bitmap;
    bitmap.SetWidth(10);
    bitmap.SetHeight(5);
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->FillRect(Rect(0, 0, 10, 5));
    EXPECT_EQ(bitmap.Canvas()->Pixels(9, 4), clBlue);
    EXPECT_EQ(bitmap.Canvas()->ClipRect(), Rect(0, 0, 10, 5));
}

TEST(Bitmap, AssignCopiesPictureAndTransparencyIndependently)
{
    TBitmap source(3, 3);
    // (0, 2) is the bottom-left pixel of a 3 x 3 picture, which supplies the transparent colour
    // until one is set. The copy must therefore report lime without being told.
    source.Canvas()->SetPixels(0, 2, clLime);
    source.SetTransparent(true);
    TBitmap copy;
    int changes = 0;
    copy.OnChange = [&](QObject*) { ++changes; };
    copy.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentColor(), clLime);
    copy.Canvas()->SetPixels(0, 2, clRed);
    EXPECT_EQ(source.Canvas()->Pixels(0, 2), clLime) << "drawing on the copy leaves the source";
    copy.SetTransparentColor(clWhite);
    EXPECT_EQ(copy.TransparentColor(), clWhite);
}

TEST(Bitmap, AssigningAnotherClassFails)
{
    TBitmap bitmap(2, 2);
    TFont font;
    EXPECT_THROW(bitmap.Assign(&font), EConvertError);
    EXPECT_EQ(bitmap.Width(), 2);
}

TEST(Bitmap, ImagesWithAlphaBecomeOpaqueOverWhite)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    TBitmap bitmap;
    bitmap.SetImage(image);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clRed);
}

TEST(Bitmap, BeyondTheLargestPictureItStaysEmptyAndDrawingDoesNothing)
{
    for (const QSize size : {QSize(MaxPictureSide + 1, 1), QSize(227412, 113877), QSize(20000, 20000)}) {
        TBitmap bitmap(size.width(), size.height());
        EXPECT_TRUE(bitmap.Empty()) << size.width() << " x " << size.height();
        bitmap.Canvas()->Rectangle(0, 0, 100, 100); // nothing to draw on
        TBitmap target(10, 10);
        target.Canvas()->Draw(0, 0, &bitmap);
        EXPECT_EQ(target.Canvas()->Pixels(5, 5), clWhite);
    }
    TBitmap bitmap(100, 100);
    bitmap.SetSize(MaxPictureSide + 1, 100);
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetSize(100, 100);
    EXPECT_FALSE(bitmap.Empty());
}

TEST(Bitmap, StoredPictureDataRoundTripsAndWhatIsNoPictureIsRefused)
{
    TBitmap bitmap(3, 2);
    bitmap.Canvas()->SetPixels(2, 1, clRed);
    TBitmap copy;
    copy.SetData(bitmap.Data());
    EXPECT_EQ(copy.Image(), bitmap.Image());
    EXPECT_TRUE(copy.IsDataStored());

    EXPECT_THROW(copy.SetData(QByteArray("not a picture")), EInvalidGraphic);
    EXPECT_EQ(copy.Image(), bitmap.Image()); // a refused picture leaves the bitmap as it was
    // A header that claims a huge picture is refused before anything is allocated.
    QImage small(1, 1, QImage::Format_RGB32);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "bmp").write(small);
    const qint32 huge = 1000000;
    // The width sits at byte 18 of a BMP file: 14 bytes of file header, then the 4-byte size of
    // the info header. Copying a qint32 as it lies in memory fits the format on little-endian
    // machines, since BMP stores its numbers low byte first.
    std::memcpy(data.data() + 18, &huge, sizeof huge); // the width in the info header
    EXPECT_THROW(copy.SetData(data), EInvalidGraphic);
    copy.SetData(QByteArray());
    EXPECT_TRUE(copy.Empty());
    EXPECT_FALSE(copy.IsDataStored());
}

} // namespace

TEST(BitmapScale, ABitmapHoldsDevicePixelsAndStoresItsLogicalPicture)
{
    SetPictureScale(2);
    TBitmap b(10, 6);
    // The scale matters only while the bitmap is being made. Setting it back at once shows that
    // the bitmap keeps its 20 x 12 pixels, and lets the second bitmap load at scale 1.
    SetPictureScale(0);
    EXPECT_EQ(b.Width(), 10);
    EXPECT_EQ(b.Image().size(), QSize(20, 12));
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(TRect(0, 0, 5, 6));
    TBitmap back;
    back.SetData(b.Data());
    EXPECT_EQ(back.Width(), 10);
    EXPECT_EQ(back.Image().size(), QSize(10, 6)) << "forms keep the logical picture";
    EXPECT_EQ(back.Canvas()->Pixels(2, 3), clRed);
    EXPECT_EQ(back.Canvas()->Pixels(7, 3), clWhite);
}
