/*
 * Holds an opaque picture with its logical size and transparency, and turns it into stored bytes
 * and back. The size is kept apart from the image, which may have several device pixels per
 * logical one or be empty, so whatever replaces the image must update both. Stored data passes
 * through SetData into SetImage, which removes alpha. The canvas is bound to the image member
 * itself, so it goes on drawing on whatever picture is put there.
 */
#include "platform/graphics/Bitmap.h"
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

namespace qu {

TBitmap::TBitmap(QObject* parent) : QObject(parent), canvas_(std::make_unique<TCanvas>(&image_)) {}

TBitmap::TBitmap(int width, int height, QObject* parent) : TBitmap(parent)
{
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    // Recorded before the picture is made, so the requested size survives an empty image:
    // SetWidth(40) then SetHeight(30) on a new bitmap passes through 40 x 0 and ends at 40 x 30.
    width_ = width;
    height_ = height;
    if (width == 0 || height == 0 || !PictureSizeAllowed(width, height)) {
        image_ = QImage(); // beyond the largest picture: empty, drawing does nothing
    } else {
        QImage resized = NewPicture(width, height, QImage::Format_RGB32);
        if (resized.isNull()) { // out of memory: an empty picture rather than a crash
            image_ = QImage();
            Changed();
            return;
        }
        resized.fill(Qt::white);
        if (!image_.isNull()) {
            // This block ends the painter before the image it paints on is moved away.
            QPainter p(&resized);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPointF(0, 0), image_); // in logical pixels, whatever the two scales
        }
        image_ = std::move(resized);
    }
    Changed();
}

void TBitmap::SetTransparent(bool on)
{
    if (on == transparent_)
        return;
    transparent_ = on;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (transparentColor_ != clDefault)
        return transparentColor_;
    if (image_.isNull())
        return clDefault;
    // Counted in device pixels: a picture 10 logical pixels high at scale 2 is read at row 19, not
    // 9.
    return FromQRgb(image_.pixel(0, image_.height() - 1));
}

void TBitmap::SetTransparentColor(TColor color)
{
    if (color == transparentColor_)
        return;
    transparentColor_ = color;
    Changed();
}

void TBitmap::SetImage(const QImage& image)
{
    // The logical size: a picture of another scale keeps its scale.
    const int scale = image.isNull() ? 1 : ScaleOf(image);
    width_ = image.width() / scale;
    height_ = image.height() / scale;
    if (image.isNull())
        image_ = QImage();
    else if (image.hasAlphaChannel()) {
        // Pixels with alpha are shown over white, as an opaque picture would be.
        QImage opaque(image.size(), QImage::Format_RGB32);
        // Set before painting, so that both pictures have the same ratio and pixels land one to
        // one.
        opaque.setDevicePixelRatio(image.devicePixelRatio());
        opaque.fill(Qt::white);
        QPainter p(&opaque);
        p.drawImage(0, 0, image);
        p.end();
        image_ = std::move(opaque);
    } else
        image_ = image.convertToFormat(QImage::Format_RGB32);
    Changed();
}

QByteArray TBitmap::Data() const
{
    if (Empty())
        return QByteArray();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Forms store the logical picture, so that it reads back at its size on any screen.
    if (ScaleOf(image_) != 1) {
        QImage logical = image_.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        logical.setDevicePixelRatio(1);
        writer.write(logical);
    } else {
        writer.write(image_);
    }
    return data;
}

void TBitmap::SetData(const QByteArray& data)
{
    if (data.isEmpty()) {
        SetImage(QImage());
        return;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "bmp")
        throw EInvalidGraphic(QStringLiteral("Picture data is neither PNG nor BMP"));
    // The size is checked before the pixels are decoded, so an oversized picture costs no
    // decoding; a side of 4096 passes, 4097 does not.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxDataSide || size.height() > MaxDataSide)
        throw EInvalidGraphic(QStringLiteral("Picture size out of range"));
    QImage image;
    if (!reader.read(&image) || image.size() != size)
        throw EInvalidGraphic(QStringLiteral("Picture data is damaged: %1").arg(reader.errorString()));
    // The bitmap is first touched here, after the last throw.
    SetImage(image);
}

void TBitmap::Assign(const TPersistent* source)
{
    // A null source clears the picture but keeps the transparency settings.
    if (source == nullptr) {
        image_ = QImage();
        width_ = height_ = 0;
        Changed();
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        if (bitmap == this)
            return;
        // QImage shares pixels until one side writes, so the copy is cheap and the bitmaps stay
        // independent.
        image_ = bitmap->image_;
        width_ = bitmap->width_;
        height_ = bitmap->height_;
        transparent_ = bitmap->transparent_;
        transparentColor_ = bitmap->transparentColor_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

// Called once the fields are updated, so a handler sees picture and size in agreement.
void TBitmap::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace qu
