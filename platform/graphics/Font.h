#pragma once
#include "platform/components/Classes.h"
#include "platform/graphics/Color.h"
#include <QFont>
#include <QObject>
#include <QString>

namespace qu {

// Fonts are sized in points at a fixed 96 pixels per inch, whatever the screen.
inline constexpr int FontPixelsPerInch = 96;

// Maps a classic face name to an installed family: "Arial", "MS Sans Serif" and "System" map to
// Liberation Sans (metric-compatible with Arial); unknown names pass through unchanged.
QString SubstituteFontName(const QString& name);

// A font with change notification. Height < 0 is the character height in pixels (the em size,
// as Size gives it), Height > 0 the cell height (ascent + descent).
class TFont : public QObject, public TPersistent {
    Q_OBJECT
public:
    enum TFontStyle : int { fsBold, fsItalic, fsUnderline, fsStrikeOut };
    Q_ENUM(TFontStyle)
    using TFontStyles = TSet<TFontStyle>;

private:
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qu::TFont::TFontStyles Style READ Style WRITE SetStyle)

public:
    explicit TFont(QObject* parent = nullptr);

    // Defaults: "MS Sans Serif", 8 points (Height -11), clWindowText, no style.
    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    // Points: Size = -Height * 72 / 96 rounded; setting it sets Height = -(Size * 96 / 72) rounded.
    int Size() const;
    void SetSize(int size);
    int Height() const { return height_; }
    void SetHeight(int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    // Called after the changed signal.
    TNotifyEvent OnChange;

    // Copies name, height, colour and style from another TFont (one OnChange); other sources
    // raise EConvertError.
    void Assign(const TPersistent* source) override;

    // The Qt font for drawing: substituted family, pixel size, full hinting. Cached.
    const QFont& Handle() const;
    // Handle() drawn without anti-aliasing. Cached.
    const QFont& AliasedHandle() const;
    // The em size in pixels that Handle() uses.
    int PixelSize() const;

Q_SIGNALS:
    void changed(QObject* Sender);

protected:
    virtual void Changed();
    const QObject* PersistentObject() const override { return this; }

private:
    void Invalidate();

    QString name_;
    int height_;
    TColor color_;
    TFontStyles style_;
    mutable QFont handle_;
    mutable bool handleValid_ = false;
    mutable QFont aliased_;
    mutable bool aliasedValid_ = false;
};

using TFontStyle = TFont::TFontStyle;
using TFontStyles = TFont::TFontStyles;
inline constexpr TFontStyle fsBold = TFont::fsBold;
inline constexpr TFontStyle fsItalic = TFont::fsItalic;
inline constexpr TFontStyle fsUnderline = TFont::fsUnderline;
inline constexpr TFontStyle fsStrikeOut = TFont::fsStrikeOut;

} // namespace qu

Q_DECLARE_METATYPE(qu::TFont::TFontStyles)
