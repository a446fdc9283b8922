// The sliders' knob.
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <cstdint>

namespace qu {

namespace {

// Far beyond any picture, and far from the ends of Integer: the knob's edges stay computable.
int Saturated(int64_t v)
{
    // Two clamped edges differ by at most 2^30, so a width or height taken from them still fits an
    // int.
    constexpr int64_t limit = int64_t(1) << 29;
    return static_cast<int>(std::clamp(v, -limit, limit));
}

} // namespace

void DrawSliderKnob(TCanvas* Canvas, int CX, int CY, int Size, bool Vertical, TColor Color)
{
    if (Canvas == nullptr)
        return;
    // Half extents about the centre: Size 50 with Vertical false gives hx 10 and hy 25, and the +
    // 1 on the right and bottom makes the box 21 by 51.
    const int64_t across = Size / 2;
    const int64_t along = Round64(0.2L * Size);
    const int64_t hx = Vertical ? across : along;
    const int64_t hy = Vertical ? along : across;
    // KnobColor passes clBtnShadow for a disabled control, which then gets a grey outline instead
    // of black.
    const TColor frame = Color == clBtnShadow ? clBtnShadow : clBlack;
    TRect r(Saturated(CX - hx), Saturated(CY - hy), Saturated(int64_t(CX) + hx + 1), Saturated(int64_t(CY) + hy + 1));

    TPen& pen = *Canvas->Pen();
    TBrush& brush = *Canvas->Brush();
    pen.SetWidth(1);
    pen.SetStyle(psSolid);
    pen.SetColor(clBtnFace);
    brush.SetStyle(bsSolid);
    brush.SetColor(clBtnFace);
    Canvas->Rectangle(r);

    // Each call shrinks r by its frame, nesting the second bevel inside the first.
    Canvas->Frame3D(r, clBtnShadow, frame, 1);
    Canvas->Frame3D(r, clBtnHighlight, clBtnShadow, 1);
    // Integer division: no inset below Size 25, 2 pixels at 50.
    const int inset = Size / 25;
    r = TRect(Saturated(int64_t(r.Left) + inset), Saturated(int64_t(r.Top) + inset), Saturated(int64_t(r.Right) - inset),
              Saturated(int64_t(r.Bottom) - inset));

    pen.SetColor(frame);
    brush.SetStyle(bsSolid);
    brush.SetColor(Color);
    Canvas->Rectangle(r);
}

} // namespace qu
