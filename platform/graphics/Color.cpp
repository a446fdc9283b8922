/*
 * Resolves colour values to plain RGB and converts them to and from text. A value with the high
 * bit set is looked up by its low byte in a fixed table, or first in the application's Qt palette
 * while a switch is on; other values are only cut to 24 bits. Writing and reading text share one
 * name table, scanned front to back. The switch is the one piece of state that changes, and it is
 * read again at each lookup, so RGB values a caller resolved earlier do not follow it.
 */
#include "platform/graphics/Color.h"
#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <atomic>
#include <iterator>
#include <optional>

namespace qu {

namespace {

// The fixed system palette (a classic standard scheme), indexed by the low byte of the
// system-colour reference.
constexpr std::array<TColor, 31> SystemPalette = {
    RGB(212, 208, 200), // clScrollBar
    RGB(58, 110, 165),  // clBackground
    RGB(10, 36, 106),   // clActiveCaption
    RGB(128, 128, 128), // clInactiveCaption
    RGB(212, 208, 200), // clMenu
    RGB(255, 255, 255), // clWindow
    RGB(0, 0, 0),       // clWindowFrame
    RGB(0, 0, 0),       // clMenuText
    RGB(0, 0, 0),       // clWindowText
    RGB(255, 255, 255), // clCaptionText
    RGB(212, 208, 200), // clActiveBorder
    RGB(212, 208, 200), // clInactiveBorder
    RGB(128, 128, 128), // clAppWorkSpace
    RGB(10, 36, 106),   // clHighlight
    RGB(255, 255, 255), // clHighlightText
    RGB(212, 208, 200), // clBtnFace
    RGB(128, 128, 128), // clBtnShadow
    RGB(128, 128, 128), // clGrayText
    RGB(0, 0, 0),       // clBtnText
    RGB(212, 208, 200), // clInactiveCaptionText
    RGB(255, 255, 255), // clBtnHighlight
    RGB(64, 64, 64),    // cl3DDkShadow
    RGB(212, 208, 200), // cl3DLight
    RGB(0, 0, 0),       // clInfoText
    RGB(255, 255, 225), // clInfoBk
    RGB(181, 181, 181), // (unused index 25)
    RGB(0, 0, 128),     // clHotLight
    RGB(166, 202, 240), // clGradientActiveCaption
    RGB(192, 192, 192), // clGradientInactiveCaption
    RGB(49, 106, 197),  // clMenuHighlight
    RGB(212, 208, 200), // clMenuBar
};

// Two entries may hold the same colour. The first one is written, yet both are read: 0x808080
// comes out as "clGray", while "clDkGray" still reads back as 0x808080.
struct ColorName {
    TColor color;
    const char* name;
};

// Names in the order a writer prefers them (clSilver before its alias clLtGray).
constexpr ColorName ColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
    {clNone, "clNone"}, {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"}, {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"}, {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"}, {clMenuBar, "clMenuBar"},
};

// Relaxed access is enough because no other data is published through this flag.
std::atomic<bool> followPalette{false};

// Where a Qt palette keeps a system colour.
struct PaletteSlot {
    TColor color;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Rows may share a role, as clMenu and clMenuBar do. A system colour without a row, such as
// clBackground, keeps its entry in SystemPalette even while the switch is on.
constexpr PaletteSlot PaletteSlots[] = {
    {clBtnFace, QPalette::Active, QPalette::Button},
    {clBtnShadow, QPalette::Active, QPalette::Dark},
    {clBtnHighlight, QPalette::Active, QPalette::Light},
    {cl3DDkShadow, QPalette::Active, QPalette::Shadow},
    {cl3DLight, QPalette::Active, QPalette::Midlight},
    {clBtnText, QPalette::Active, QPalette::ButtonText},
    {clWindow, QPalette::Active, QPalette::Base},
    {clWindowText, QPalette::Active, QPalette::Text},
    {clGrayText, QPalette::Disabled, QPalette::Text},
    {clHighlight, QPalette::Active, QPalette::Highlight},
    {clHighlightText, QPalette::Active, QPalette::HighlightedText},
    {clMenu, QPalette::Active, QPalette::Window},
    {clMenuBar, QPalette::Active, QPalette::Window},
    {clMenuText, QPalette::Active, QPalette::WindowText},
    {clMenuHighlight, QPalette::Active, QPalette::Highlight},
    {clScrollBar, QPalette::Active, QPalette::Button},
    {clActiveBorder, QPalette::Active, QPalette::Button},
    {clInactiveBorder, QPalette::Active, QPalette::Button},
    {clAppWorkSpace, QPalette::Active, QPalette::Mid},
    {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
    {clInfoText, QPalette::Active, QPalette::ToolTipText},
    {clHotLight, QPalette::Active, QPalette::Link},
};

// An empty result tells ColorToRGB to use the fixed table. The palette is fetched on each call, so
// a changed theme shows at the next lookup. FromQColor drops alpha and gives a plain RGB value, so
// the result never needs resolving again.
std::optional<TColor> FromApplicationPalette(TColor c)
{
    // Without an application object there is no palette to ask.
    if (qGuiApp == nullptr)
        return std::nullopt;
    for (const PaletteSlot& slot : PaletteSlots)
        if (slot.color == c)
            return FromQColor(QGuiApplication::palette().color(slot.group, slot.role));
    return std::nullopt;
}

} // namespace

TColor ColorToRGB(TColor c)
{
    // The special values have a clear high bit and are cut like any other: clNone (0x1FFFFFFF)
    // becomes white and clDefault (0x20000000) becomes black. A caller that gives them a meaning
    // must test for them before resolving.
    if (!IsSystemColor(c))
        return TColor(uint32_t(c) & 0x00FFFFFFu);
    const uint32_t index = uint32_t(c) & 0xFFu;
    // Bits 8 to 30 of a reference must be zero. 0x80000105 gives black although its low byte is 5,
    // and 0x8000001F gives black because index 31 is one past the table. This check also guards
    // the array read below.
    if ((uint32_t(c) & 0x7FFFFF00u) != 0 || index >= SystemPalette.size())
        return clBlack;
    if (followPalette.load(std::memory_order_relaxed))
        if (const std::optional<TColor> fromPalette = FromApplicationPalette(c))
            return *fromPalette;
    return SystemPalette[index];
}

// Only stores the flag; nothing is told or repainted from here.
void SetSystemColorsFollowPalette(bool on)
{
    followPalette.store(on, std::memory_order_relaxed);
}

bool SystemColorsFollowPalette()
{
    return followPalette.load(std::memory_order_relaxed);
}

QString ColorToString(TColor c)
{
    for (const ColorName& n : ColorNames)
        if (n.color == c)
            return QString::fromLatin1(n.name);
    // Writes all 32 bits, padded to eight digits, so IdentToColor reads back the same value:
    // 0xABCDEF gives "$00ABCDEF", and the nameless reference 0x80000019 gives "$80000019".
    return QStringLiteral("$%1").arg(uint32_t(c), 8, 16, QLatin1Char('0')).toUpper();
}

bool IdentToColor(const QString& text, TColor& c)
{
    const QString t = text.trimmed();
    // Names are tried before numbers and ignore case, so " cllime " is read as clLime.
    for (const ColorName& n : ColorNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            c = n.color;
            return true;
        }
    bool ok = false;
    // 64 bits hold both the signed and the unsigned way of writing a 32-bit colour.
    qlonglong value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    // Negative decimals are accepted down to INT32_MIN and wrap: -2147483633 becomes 0x8000000F,
    // which is clBtnFace. Empty text or a lone "$" fails the conversion, and c is still untouched
    // at this point.
    if (!ok || value < INT32_MIN || value > qlonglong(UINT32_MAX))
        return false;
    c = TColor(uint32_t(value));
    return true;
}

} // namespace qu
