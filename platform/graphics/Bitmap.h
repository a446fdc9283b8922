#pragma once
#include "platform/components/Classes.h"
#include "platform/graphics/Canvas.h"
#include <QImage>
#include <QObject>
#include <memory>

namespace qu {

// Picture data that cannot be read.
class EInvalidGraphic : public Exception { public: using Exception::Exception; };

// An opaque RGB32 picture with a canvas on it. New areas are white. When Transparent is set,
// Draw leaves out the pixels of TransparentColor (by default the bottom-left pixel's colour).
class TBitmap : public QObject, public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(qu::TColor TransparentColor READ TransparentColor WRITE SetTransparentColor)
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData STORED true)

public:
    explicit TBitmap(QObject* parent = nullptr);
    TBitmap(int width, int height, QObject* parent = nullptr);
    ~TBitmap() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return image_.isNull(); }
    // Keeps the pixels that still fit; new pixels are white. Negative sizes count as 0.
    void SetSize(int width, int height);
    // A width without a height (or the reverse) is kept until the other arrives.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    TCanvas* Canvas() const { return canvas_.get(); }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // The fixed transparent colour, or while none was set (clDefault) the bottom-left pixel's.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    // The picture (RGB32).
    const QImage& Image() const { return image_; }
    // Takes a copy of image, converted to opaque RGB32.
    void SetImage(const QImage& image);

    // The picture as stored in forms: PNG data, empty for an empty bitmap. SetData takes PNG or
    // BMP data; anything else, or a picture beyond MaxDataSide pixels a side, raises
    // EInvalidGraphic and leaves the bitmap as it was.
    static constexpr int MaxDataSide = 4096;
    QByteArray Data() const;
    void SetData(const QByteArray& data);
    Q_INVOKABLE bool IsDataStored() const { return !Empty(); }

    TNotifyEvent OnChange;

    // Copies picture and transparency from another TBitmap; other sources raise EConvertError.
    void Assign(const TPersistent* source) override;

protected:
    virtual void Changed();
    const QObject* PersistentObject() const override { return this; }

private:
    QImage image_;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<TCanvas> canvas_;
    bool transparent_ = false;
    TColor transparentColor_ = clDefault;
};

} // namespace qu
