#pragma once
// Drawing kit procedures: geometry, gradient fills, bevels and 3D text.
// Sections are owned by topic; sources are split by topic (_QuProcDrawing*.cpp).
#include "platform/graphics/Color.h"
#include "platform/graphics/Types.h"
#include <QObject>
#include <QString>
#include <array>

class QImage;

namespace qu {

// --- Geometry --------------------------------------------------------------------------------

int IntMin(int A, int B);
int IntMax(int A, int B);
// D := the overlap of R1 and R2; true when it is not inverted (zero width or height counts).
bool IntersectRects(const TRect& R1, const TRect& R2, TRect& D);
// Left <= X < Right and Top <= Y <= Bottom: the bottom edge counts, the right edge does not.
bool PointInRect(int X, int Y, const TRect& R);
// In the circle whose diameter is the width of R, centred on R's centre (the height is ignored).
bool PointInCircle(int X, int Y, const TRect& R);
// Moves every side inward by D (outward when negative).
void ShrinkRect(TRect& R, int D);
void ShrinkRectBy(TRect& R, int DLeft, int DTop, int DRight, int DBottom);
void RectCentre(const TRect& R, TPoint& P);
TPoint RectCentre(const TRect& R);
// P turned about C by Angle degrees; Clockwise as seen on the screen (Y grows downward).
void RotatePoint(const TPoint& P, const TPoint& C, bool Clockwise, float Angle, TPoint& Q);
TPoint RotatePoint(const TPoint& P, const TPoint& C, bool Clockwise, float Angle);
// Bearing of P seen from C, clockwise from 12 o'clock: 0 up, 90 right, 180 down, 270 left.
float BearingOf(const TPoint& P, const TPoint& C);

// A needle outline: element 0 is a header whose lowest byte is the count N (2..8), element 1 the
// rotation centre, elements 2..N the corners of the polygon.
using TShapeRecord = std::array<TPoint, 9>;
int ShapePointCount(const TShapeRecord& Shape);

class TCanvas;

// A filled circle of Radius about C with a sunken rim.
void DrawRecess(TCanvas* Canvas, const TPoint& C, int Radius, TColor FillColor);
// Fills the wedge of the ellipse inscribed in R from bearing Start to Start + Sweep.
void DrawPieSegment(TCanvas* Canvas, const TRect& R, float Start, float Sweep);
// Work := Shape with its corners turned about its centre by Angle; fills that polygon.
void DrawRotatedPolygon(TCanvas* Canvas, const TShapeRecord& Shape, float Angle, TShapeRecord& Work,
                        bool Clockwise);

// --- Gradient fills --------------------------------------------------------------------------

// The fourteen gradient shapes, stored as one byte (0..13).
namespace QuGradient {
Q_NAMESPACE
enum TGradientStyle : int {
    gsHorizontal1, // bands, ColorFrom at the top
    gsHorizontal2, // ColorFrom on the middle row, ColorTo at top and bottom
    gsHorizontal3, // ColorFrom on the row at one third
    gsVertical1,
    gsVertical2,
    gsVertical3,
    gsElliptic1, // concentric ellipses, the largest inscribed in the rectangle
    gsElliptic2,
    gsElliptic3, // off-centre towards the top left
    gsRectangle, // concentric rectangles, ColorFrom in the centre pixel
    gsDiamond1,
    gsDiamond2,
    gsTopLeft, // diagonal, ColorFrom at the top-left corner
    gsTopRight,
};
Q_ENUM_NS(TGradientStyle)
} // namespace QuGradient
using QuGradient::TGradientStyle;
using enum QuGradient::TGradientStyle;

// Paints all of R with a two-colour gradient of the given shape. Everything is drawn on a work
// bitmap of R's size that is copied to R in one step; the canvas's pen, brush and font stay as
// they were. An empty or inverted R draws nothing.
void DrawGradient(TCanvas* Canvas, const TRect& R, TColor ColorFrom, TColor ColorTo, TGradientStyle Style);
// The two ways of making the W x H work picture, open to the tests that hold them equal. Shapes:
// the style's rows, bands, rings or lines drawn over one another on a fresh (white) picture,
// which defines the gradient. Pixels: the colour the shapes leave in each pixel, written once;
// false, with the picture untouched, where only the shapes make the picture (smooth edges,
// diagonal lines).
void DrawGradientShapes(TCanvas* Work, int W, int H, TColor ColorFrom, TColor ColorTo, TGradientStyle Style);
bool DrawGradientPixels(QImage& Work, int W, int H, TColor ColorFrom, TColor ColorTo, TGradientStyle Style);

// --- Bevels and 3D text ----------------------------------------------------------------------

// Colour number Index of a ramp of Steps steps (0 counts as 1) from FromColor to ToColor, channel
// by channel with ties rounded to even. When both resolve to the same RGB value the result is
// FromColor unchanged, so a system colour stays a reference.
TColor ColorStep(TColor FromColor, TColor ToColor, int Steps, int Index);

// Writes Text in the canvas font and brush so that the anchor point of its box lies at (X, Y).
// Anchor = 3 v + h: h 0 left, 1 centre, 2 right; v 0 top, 1 middle, 2 bottom. Values outside
// 0..8 count as 0.
void DrawAnchoredText(TCanvas* Canvas, int X, int Y, const QString& Text, int Anchor);

// Text with a one-pixel 3D outline: with ThreeD, LowerRightColor one pixel down and right and
// UpperLeftColor one pixel up and left, then TextColor on top. Leaves the font in TextColor.
void Draw3DText(TCanvas* Canvas, int X, int Y, TColor TextColor, TColor UpperLeftColor, TColor LowerRightColor,
                const QString& Text, int Anchor, bool ThreeD);

// --- Disabled looks --------------------------------------------------------------------------

// Color faded halfway towards the button face: the lamps, tracks and edges of a disabled control
// keep their hue but lose their contrast, so they no longer look live.
TColor DimmedColor(TColor Color);
// Captions and texts of a disabled control.
inline constexpr TColor DisabledTextColor = clGrayText;

// --- Slider knob -----------------------------------------------------------------------------

// The sliders' knob centred on (CX, CY): a button face Size across the travel and 0.4 Size along
// it, with a 3D rim and a coloured centre. Vertical: the knob of a vertical slider (wide and
// flat). A knob in clBtnShadow (disabled) gets a clBtnShadow outline instead of black.
void DrawSliderKnob(TCanvas* Canvas, int CX, int CY, int Size, bool Vertical, TColor Color);

} // namespace qu
