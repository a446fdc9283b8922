#pragma once
#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtGui/qrgb.h>
#include <cstdint>

namespace qu {

// A 32-bit colour: an RGB value with red in the low byte (0x00BBGGRR), or, with the high bit
// set, a reference to a system colour (0x80000000 + index) resolved through one fixed palette.
// Plain integers convert only explicitly: TColor(0x00FF00) or RGB(0, 255, 0).
enum TColor : uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clLtGray = 0xC0C0C0,
    clDkGray = 0x808080,
    clWhite = 0xFFFFFF,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,

    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,

    // System colours: references resolved by ColorToRGB.
    clScrollBar = 0x80000000,
    clBackground = 0x80000001,
    clActiveCaption = 0x80000002,
    clInactiveCaption = 0x80000003,
    clMenu = 0x80000004,
    clWindow = 0x80000005,
    clWindowFrame = 0x80000006,
    clMenuText = 0x80000007,
    clWindowText = 0x80000008,
    clCaptionText = 0x80000009,
    clActiveBorder = 0x8000000A,
    clInactiveBorder = 0x8000000B,
    clAppWorkSpace = 0x8000000C,
    clHighlight = 0x8000000D,
    clHighlightText = 0x8000000E,
    clBtnFace = 0x8000000F,
    clBtnShadow = 0x80000010,
    clGrayText = 0x80000011,
    clBtnText = 0x80000012,
    clInactiveCaptionText = 0x80000013,
    clBtnHighlight = 0x80000014,
    cl3DDkShadow = 0x80000015,
    cl3DLight = 0x80000016,
    clInfoText = 0x80000017,
    clInfoBk = 0x80000018,
    clHotLight = 0x8000001A,
    clGradientActiveCaption = 0x8000001B,
    clGradientInactiveCaption = 0x8000001C,
    clMenuHighlight = 0x8000001D,
    clMenuBar = 0x8000001E,
};

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return TColor(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
}
constexpr uint8_t GetRValue(TColor c) { return uint8_t(uint32_t(c) & 0xFF); }
constexpr uint8_t GetGValue(TColor c) { return uint8_t((uint32_t(c) >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor c) { return uint8_t((uint32_t(c) >> 16) & 0xFF); }

constexpr bool IsSystemColor(TColor c) { return (uint32_t(c) & 0x80000000u) != 0; }

// Resolves a system colour through the fixed platform palette; an RGB value stays as it is
// (only its low 24 bits). An unknown system index resolves to black.
TColor ColorToRGB(TColor c);

// One library-wide switch, off by default: while on, the system colours that a Qt palette
// describes (button face, shadow, highlight, window, text, selection, tooltip) resolve from the
// application's QPalette, so controls match Fusion and dark themes; the others, and every
// explicit RGB colour, stay as they are. Controls repaint when the application palette changes;
// set the switch before they show (or invalidate them).
void SetSystemColorsFollowPalette(bool on);
bool SystemColorsFollowPalette();

// Conversions to Qt (always opaque) and back.
inline QRgb ToQRgb(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
inline QColor ToQColor(TColor c) { return QColor::fromRgb(ToQRgb(c)); }
inline TColor FromQRgb(QRgb rgb) { return RGB(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb))); }
inline TColor FromQColor(const QColor& c) { return FromQRgb(c.rgb()); }

// Colour names as forms write them: "clLime", "clBtnFace"; other values as "$00BBGGRR".
QString ColorToString(TColor c);
// Reads a colour name, "$hex" or a decimal number; returns false (and leaves c) when unknown.
bool IdentToColor(const QString& text, TColor& c);

} // namespace qu

Q_DECLARE_METATYPE(qu::TColor)
