#pragma once
// Drawing kit procedures: geometry, gradient fills, bevels and 3D text.
// Sections are owned by topic; sources are split by topic (_QuProcDrawing*.cpp).
#include "platform/graphics/Color.h"
#include "platform/graphics/Types.h"
#include <array>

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

// --- Bevels and 3D text ----------------------------------------------------------------------

} // namespace qu
