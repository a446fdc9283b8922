/*
 * Blends colours channel by channel and places text relative to an anchor point. The dimmed colour
 * is simply the midpoint of such a blend, while outlined text is up to three passes through the
 * anchored writer, which draws in whatever font colour the pass before it has set.
 */
#include "library/drawing/_QuProcDrawing.h"
#include "library/services/_QuProc.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"

namespace qu {

TColor ColorStep(TColor FromColor, TColor ToColor, int Steps, int Index)
{
    const TColor f = ColorToRGB(FromColor), t = ColorToRGB(ToColor);
    if (f == t)
        return FromColor;
    if (Steps == 0)
        Steps = 1;
    auto channel = [&](uint8_t from, uint8_t to) {
        // From 0 to 255 with Steps 2 and Index 1 the step is 127.5, rounded to 128. An Index
        // beyond Steps extrapolates, and the mask then wraps: 200 to 250, Steps 1, Index 2 gives
        // 300, stored as 44.
        const long double step = (static_cast<long double>(to) - from) / Steps * Index;
        return uint8_t((from + Round(step)) & 0xFF);
    };
    return RGB(channel(GetRValue(f), GetRValue(t)), channel(GetGValue(f), GetGValue(t)),
               channel(GetBValue(f), GetBValue(t)));
}

TColor DimmedColor(TColor Color)
{
    return ColorStep(Color, clBtnFace, 2, 1);
}

void DrawAnchoredText(TCanvas* Canvas, int X, int Y, const QString& Text, int Anchor)
{
    if (Canvas == nullptr)
        return;
    int w = 0, h = 0;
    TPoint half;
    TextSize(Canvas, w, h, half, Text);
    if (Anchor < 0 || Anchor > 8)
        Anchor = 0;
    // Anchor 5 gives column 2 and row 1: the text moves left by its full width and up by half.Y.
    const int column = Anchor % 3, row = Anchor / 3;
    const int x0 = column == 0 ? X : AddCoordinates(X, -int64_t(column == 1 ? half.X : w));
    const int y0 = row == 0 ? Y : AddCoordinates(Y, -int64_t(row == 1 ? half.Y : h));
    Canvas->TextOut(x0, y0, Text);
}

void Draw3DText(TCanvas* Canvas, int X, int Y, TColor TextColor, TColor UpperLeftColor, TColor LowerRightColor,
                const QString& Text, int Anchor, bool ThreeD)
{
    if (Canvas == nullptr)
        return;
    // The offset copies must come first, so that the final text covers them where they overlap.
    if (ThreeD) {
        Canvas->Font()->SetColor(LowerRightColor);
        DrawAnchoredText(Canvas, AddCoordinates(X, 1), AddCoordinates(Y, 1), Text, Anchor);
        Canvas->Font()->SetColor(UpperLeftColor);
        DrawAnchoredText(Canvas, AddCoordinates(X, -1), AddCoordinates(Y, -1), Text, Anchor);
    }
    Canvas->Font()->SetColor(TextColor);
    DrawAnchoredText(Canvas, X, Y, Text, Anchor);
}

} // namespace qu
