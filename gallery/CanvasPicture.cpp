/*
 * Paints a sheet of labelled sample cells, where each cell exercises one group of canvas
 * operations, and returns it as an image. PaintCanvasPicture walks a table of captions and painter
 * functions, turns the running index into a grid position and hands the painter the drawing area
 * of its cell. The painters share one canvas, so pen, brush, font, clip and copy mode carry over
 * from one to the next unless something sets them back. Reset therefore runs before and after each
 * painter, and CellCaption draws the label and border last.
 */
#include "gallery/CanvasPicture.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Numbers.h"
#include <cmath>
#include <numbers>

namespace qu {

namespace {

// With these sizes the area handed to a painter is 110 - 8 = 102 pixels wide and 96 - 14 - 6 = 76
// high. The painters use fixed offsets that count on this, so a smaller cell would let their
// shapes run over the border.
constexpr int CellW = 110;
constexpr int CellH = 96;
constexpr int Columns = 4;
constexpr int Rows = 4;
constexpr int Caption = 14;

// The drawing area of cell (column, row), below its caption.
TRect CellArea(int column, int row)
{
    return Bounds(column * CellW + 4, row * CellH + Caption + 2, CellW - 8, CellH - Caption - 6);
}

// Runs after the painter, so the brush must be clear when the border is drawn, or the rectangle
// would fill over the finished sample. It sets name, size, style and colour of the font itself
// because Reset leaves the font alone.
void CellCaption(TCanvas* c, int column, int row, const QString& text)
{
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName("Arial");
    c->Font()->SetSize(8);
    c->Font()->SetStyle({});
    c->Font()->SetColor(clNavy);
    c->TextOut(column * CellW + 4, row * CellH + 2, text);
    c->Pen()->SetColor(clSilver);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetStyle(bsClear);
    // The extra pixel makes neighbours share a border line: column 0 spans x 0 to 111 and column 1
    // starts at 110.
    c->Rectangle(column * CellW, row * CellH, column * CellW + CellW + 1, row * CellH + CellH + 1);
}

// Font and polygon fill mode are not covered here, so a painter that changes the fill mode has to
// put it back. Only the brush colour is assigned; as in the VCL, that also turns a clear brush
// solid again.
void Reset(TCanvas* c)
{
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetColor(clWhite);
    c->SetCopyMode(cmSrcCopy);
    c->ResetClip();
}

void Lines(TCanvas* c, const TRect& a)
{
    const TPoint centre(a.Left + 40, a.Top + a.Height() / 2);
    const TColor colors[] = {clRed, clGreen, clBlue, clPurple};
    for (int i = 0; i < 16; ++i) {
        // Steps of 22.5 degrees. The sine is subtracted because y grows downwards, so the spokes
        // run counterclockwise: i = 4 gives 90 degrees and ends 34 pixels straight above the
        // centre. With i % 4 as colour index, spokes at right angles to each other share a colour.
        const double angle = i * std::numbers::pi / 8;
        c->Pen()->SetColor(colors[i % 4]);
        c->MoveTo(centre.X, centre.Y);
        c->LineTo(centre.X + Round(36 * std::cos(angle)), centre.Y - Round(34 * std::sin(angle)));
    }
    // Wide pens with round ends.
    for (int w = 2; w <= 4; ++w) {
        c->Pen()->SetColor(clTeal);
        c->Pen()->SetWidth(w);
        // Puts the three strokes at offsets 82, 90 and 98, to the right of the spokes, which reach
        // offset 76 at most.
        const int x = a.Left + 82 + (w - 2) * 8;
        c->MoveTo(x, a.Top + 6);
        c->LineTo(x, a.Bottom - 6);
    }
}

void Rectangles(TCanvas* c, const TRect& a)
{
    c->Brush()->SetColor(clYellow);
    c->Rectangle(a.Left + 2, a.Top + 2, a.Left + 40, a.Top + 30);
    // Same 38 by 28 box as the outlined one before it, so the two show how the covered area
    // differs when no pen draws the edge. The style must return to solid before the later outline.
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetColor(clLime);
    c->Rectangle(a.Left + 48, a.Top + 2, a.Left + 86, a.Top + 30);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetColor(clAqua);
    c->FillRect(Bounds(a.Left + 2, a.Top + 38, 38, 28));
    c->Brush()->SetColor(clRed);
    // FrameRect takes its colour from the brush, not the pen, which is why the brush turns red
    // here.
    c->FrameRect(Bounds(a.Left + 48, a.Top + 38, 38, 28));
    c->Pen()->SetWidth(3);
    c->Pen()->SetColor(clNavy);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(a.Left + 56, a.Top + 46, a.Left + 79, a.Top + 60);
}

void RoundRects(TCanvas* c, const TRect& a)
{
    c->Brush()->SetColor(clSkyBlue);
    c->RoundRect(a.Left + 2, a.Top + 2, a.Left + 48, a.Top + 30, 12, 12);
    c->Brush()->SetColor(clMoneyGreen);
    // The corner ellipse of 46 by 28 is as large as the box itself, so the straight sides vanish
    // and the shape becomes a full ellipse. The next call goes to the other extreme with corners
    // of 2 by 2.
    c->RoundRect(a.Left + 54, a.Top + 2, a.Left + 100, a.Top + 30, 46, 28);
    c->Brush()->SetColor(clCream);
    c->RoundRect(a.Left + 2, a.Top + 38, a.Left + 48, a.Top + 72, 2, 2);
    c->Pen()->SetWidth(4);
    c->Pen()->SetColor(clMaroon);
    c->Brush()->SetColor(clSilver);
    c->RoundRect(a.Left + 58, a.Top + 40, a.Left + 98, a.Top + 70, 16, 16);
}

void Ellipses(TCanvas* c, const TRect& a)
{
    c->Brush()->SetColor(clYellow);
    int x = a.Left + 2;
    // Small circles show rounding errors best, so the diameters cover even and odd values from 2
    // to 9. Each step leaves a gap of 2 pixels: the left offsets are 2, 6, 11, 17 and so on up to
    // 51, and the last circle ends at 60.
    for (int size = 2; size <= 9; ++size) {
        c->Ellipse(x, a.Top + 2, x + size, a.Top + 2 + size);
        x += size + 2;
    }
    c->Brush()->SetColor(clFuchsia);
    c->Ellipse(a.Left + 2, a.Top + 16, a.Left + 42, a.Top + 56);
    c->Brush()->SetColor(clAqua);
    c->Ellipse(a.Left + 46, a.Top + 16, a.Left + 101, a.Top + 41);
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetColor(clGreen);
    c->Ellipse(a.Left + 46, a.Top + 46, a.Left + 101, a.Top + 74);
}

void Arcs(TCanvas* c, const TRect& a)
{
    const TRect box = Bounds(a.Left + 4, a.Top + 4, 64, 64);
    const int cx = box.Left + 32, cy = box.Top + 32;
    const TColor colors[] = {clRed, clGreen, clBlue, clFuchsia};
    // Four quarters, each counterclockwise from one axis ray to the next.
    const TPoint rays[] = {{cx + 100, cy}, {cx, cy - 100}, {cx - 100, cy}, {cx, cy + 100}};
    for (int i = 0; i < 4; ++i) {
        c->Pen()->SetColor(colors[i]);
        // The points lie well outside the box because only their direction from its centre counts.
        // For i = 0 the arc goes from the right ray to the upper one, the top right quarter; the
        // modulo lets the last quarter end on the first ray.
        const TPoint s = rays[i], e = rays[(i + 1) % 4];
        c->Arc(box.Left, box.Top, box.Right, box.Bottom, s.X, s.Y, e.X, e.Y);
    }
    c->Pen()->SetColor(clBlack);
    // Starts up and to the right of the centre, passes over the top and ends on the left just
    // below the centre, about 127 degrees in all.
    c->Arc(box.Left + 10, box.Top + 10, box.Right - 10, box.Bottom - 10, cx + 10, cy - 30, cx - 30, cy + 10);
    c->Pen()->SetWidth(3);
    c->Pen()->SetColor(clTeal);
    c->Arc(a.Left + 74, a.Top + 10, a.Left + 100, a.Top + 60, a.Left + 200, a.Top + 35, a.Left + 87, a.Top - 100);
}

void Pies(TCanvas* c, const TRect& a)
{
    const TRect box = Bounds(a.Left + 2, a.Top + 2, 70, 70);
    const int cx = box.Left + 35, cy = box.Top + 35;
    const TColor colors[] = {clRed, clYellow, clLime, clAqua, clBlue};
    // Bearings are in degrees clockwise from the top, one more than there are sectors, since
    // sector i lies between entries i and i + 1. The closing 360 gives the same ray as 0, so the
    // five sectors fill the circle.
    const double bearings[] = {0, 60, 150, 200, 290, 360};
    for (int i = 0; i < 5; ++i) {
        // Counterclockwise from the later bearing to the earlier one.
        auto ray = [&](double bearing) {
            const double r = bearing * std::numbers::pi / 180;
            return TPoint(cx + Round(100 * std::sin(r)), cy - Round(100 * std::cos(r)));
        };
        // Pie runs counterclockwise while the bearings grow clockwise, hence the swap. Sector 1
        // starts at bearing 150 and goes back to 60; with the ends exchanged it would cover the
        // other 270 degrees.
        const TPoint s = ray(bearings[i + 1]), e = ray(bearings[i]);
        c->Pen()->SetColor(colors[i]);
        c->Brush()->SetColor(colors[i]);
        c->Pie(box.Left, box.Top, box.Right, box.Bottom, s.X, s.Y, e.X, e.Y);
    }
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clSilver);
    // Start and end ray are the same, which in GDI means the whole ellipse and not an empty
    // sector.
    c->Pie(a.Left + 76, a.Top + 2, a.Left + 100, a.Top + 26, a.Left + 200, a.Top + 14, a.Left + 200, a.Top + 14);
    c->Brush()->SetColor(clYellow);
    // The rays pass through the two upper corners of a box that is not square, so this is the top
    // sector of a tall ellipse.
    c->Pie(a.Left + 76, a.Top + 34, a.Left + 100, a.Top + 72, a.Left + 100, a.Top + 34, a.Left + 76, a.Top + 34);
}

void Polygons(TCanvas* c, const TRect& a)
{
    // The five tips are listed in the order of one unbroken stroke, so the edges cross and the
    // middle is enclosed twice. The alternate rule leaves that middle empty and the winding rule
    // fills it, which is the difference the two stars show.
    auto star = [&](int x0) {
        return std::vector<TPoint>{{x0 + 24, a.Top + 2}, {x0 + 39, a.Top + 70}, {x0 + 2, a.Top + 26},
                                   {x0 + 46, a.Top + 26}, {x0 + 9, a.Top + 70}};
    };
    c->Brush()->SetColor(clOlive);
    c->SetPolyFillMode(pfAlternate);
    c->Polygon(star(a.Left));
    c->SetPolyFillMode(pfWinding);
    c->Brush()->SetColor(clTeal);
    c->Polygon(star(a.Left + 52));
    // Reset does not touch the fill mode, so it is put back here for whatever is drawn next.
    c->SetPolyFillMode(pfAlternate);
}

void Polylines(TCanvas* c, const TRect& a)
{
    const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};
    for (int i = 0; i < 5; ++i) {
        c->Pen()->SetStyle(styles[i]);
        c->MoveTo(a.Left + 2, a.Top + 4 + i * 6);
        c->LineTo(a.Right - 2, a.Top + 4 + i * 6);
    }
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(clRed);
    std::vector<TPoint> zigzag;
    // Even points lie low and odd ones high; eleven points make ten strokes, from offset 2 to
    // offset 102.
    for (int i = 0; i <= 10; ++i)
        zigzag.push_back({a.Left + 2 + i * 10, a.Top + (i % 2 ? 40 : 66)});
    c->Polyline(zigzag);
    c->Pen()->SetColor(clBlue);
    c->Pen()->SetWidth(2);
    c->Polyline({{a.Left + 2, a.Bottom - 2}, {a.Left + 50, a.Top + 34}, {a.Right - 2, a.Bottom - 2}});
}

void Texts(TCanvas* c, const TRect& a)
{
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clBlack);
    c->Font()->SetName("Arial");
    c->Font()->SetSize(8);
    c->TextOut(a.Left + 2, a.Top + 1, "Arial 8 pt 0123");
    c->Font()->SetName("MS Sans Serif");
    c->Font()->SetSize(10);
    c->Font()->SetStyle({fsBold});
    c->TextOut(a.Left + 2, a.Top + 15, "Sans 10 bold");
    c->Font()->SetStyle({fsItalic});
    c->Font()->SetColor(clMaroon);
    c->Font()->SetName("System");
    c->Font()->SetSize(14);
    c->TextOut(a.Left + 2, a.Top + 31, "System 14");
    c->Font()->SetStyle({});
    c->Font()->SetSize(8);
    c->Font()->SetColor(clWhite);
    // Giving the clear brush a colour makes it solid, so the white text gets a navy background; on
    // the white sheet it would otherwise not show.
    c->Brush()->SetColor(clNavy);
    const int y = a.Top + 56;
    c->TextOut(a.Left + 2, y, "opaque cell");
    // The cell height marked beside it.
    const TSize size = c->TextExtent("opaque cell");
    c->Pen()->SetColor(clRed);
    c->MoveTo(a.Left + 6 + size.cx, y);
    c->LineTo(a.Left + 6 + size.cx, y + size.cy);
}

void Bitmaps(TCanvas* c, const TRect& a)
{
    TBitmap glyph(12, 12);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(Rect(0, 0, 12, 12));
    glyph.Canvas()->Brush()->SetColor(clYellow);
    glyph.Canvas()->Pen()->SetColor(clMaroon);
    glyph.Canvas()->Ellipse(1, 1, 11, 11);
    // The blue square marks the top left corner, so a mirrored or turned copy can be recognised:
    // in the 180 degree copy it sits at the bottom right. It leaves the bottom left pixel fuchsia,
    // the one the VCL takes as transparent colour by default.
    glyph.Canvas()->Brush()->SetColor(clBlue);
    glyph.Canvas()->FillRect(Rect(0, 0, 4, 4));
    c->Brush()->SetColor(clSilver);
    // The silver strip lies under both small copies, so the transparent one lets silver through
    // where the opaque one shows fuchsia.
    c->FillRect(Bounds(a.Left + 2, a.Top + 2, 50, 16));
    c->Draw(a.Left + 4, a.Top + 4, &glyph);
    glyph.SetTransparent(true);
    c->Draw(a.Left + 22, a.Top + 4, &glyph);
    glyph.SetTransparent(false);
    c->StretchDraw(Bounds(a.Left + 2, a.Top + 24, 36, 36), &glyph);
    // Mirrored box: turned by 180 degrees.
    c->StretchDraw(Rect(a.Left + 80, a.Top + 60, a.Left + 44, a.Top + 24), &glyph);
    // Source and target are the same canvas: this copies the top left part of the enlarged glyph,
    // so it has to follow that StretchDraw. The two boxes do not overlap.
    c->CopyRect(Bounds(a.Left + 84, a.Top + 4, 16, 16), c, Bounds(a.Left + 2, a.Top + 24, 16, 16));
}

void XorText(TCanvas* c, const TRect& a)
{
    TBitmap bar(a.Width() - 4, 26);
    bar.Canvas()->Brush()->SetColor(clNavy);
    bar.Canvas()->FillRect(Rect(0, 0, bar.Width(), 26));
    bar.Canvas()->Brush()->SetColor(clLime);
    bar.Canvas()->FillRect(Rect(0, 0, bar.Width() * 3 / 5, 26));
    TBitmap text(bar.Width(), 26);
    // Black is the neutral value for XOR, so only the letters change the bar. White letters invert
    // what they cover: lime turns to fuchsia, navy to a light yellow.
    text.Canvas()->Brush()->SetColor(clBlack);
    text.Canvas()->FillRect(Rect(0, 0, text.Width(), 26));
    text.Canvas()->Brush()->SetStyle(bsClear);
    text.Canvas()->Font()->SetName("Arial");
    text.Canvas()->Font()->SetSize(12);
    text.Canvas()->Font()->SetStyle({fsBold});
    text.Canvas()->Font()->SetColor(clBtnHighlight);
    // Smoothed edges would hold grey values, and XOR with grey gives stray colours along the
    // letters instead of a plain inversion.
    text.Canvas()->SetTextAntialias(false);
    const QString label = "62.5 %";
    text.Canvas()->TextOut((text.Width() - text.Canvas()->TextWidth(label)) / 2,
                           (26 - text.Canvas()->TextHeight(label)) / 2, label);
    // The copy mode belongs to the canvas drawn on, so it is set on the bar. The sheet keeps its
    // plain copy mode and receives the finished result.
    bar.Canvas()->SetCopyMode(cmSrcInvert);
    bar.Canvas()->Draw(0, 0, &text);
    c->Draw(a.Left + 2, a.Top + 4, &bar);
    // Drawn twice, XOR gives back the picture.
    bar.Canvas()->Draw(0, 0, &text);
    c->Draw(a.Left + 2, a.Top + 40, &bar);
}

void Stripes(TCanvas* c, const TRect& r)
{
    // The last band may pass the right edge: a width of 102 gives 26 bands, the last from 100 to
    // 104. The callers' clip regions cut that off.
    for (int x = r.Left; x < r.Right; x += 4) {
        c->Brush()->SetColor(((x - r.Left) / 4) % 2 ? clRed : clYellow);
        c->FillRect(Rect(x, r.Top, x + 4, r.Bottom));
    }
}

void Clips(TCanvas* c, const TRect& a)
{
    // Each sample selects a new region and then stripes the whole area, so the bands keep the same
    // phase and only the clip shapes them. The region found on entry goes back at the end.
    const auto saved = c->ClipRegion();
    c->SelectClipRgn(CreateEllipticRgn(a.Left + 2, a.Top + 2, a.Left + 40, a.Top + 40));
    Stripes(c, a);
    c->SelectClipRgn(CreateRingRgn(Bounds(a.Left + 48, a.Top + 2, 40, 40), 8));
    Stripes(c, a);
    c->SelectClipRgn(CreateRoundRectRgn(a.Left + 2, a.Top + 46, a.Left + 48, a.Top + 74, 14, 14));
    Stripes(c, a);
    const TPoint triangle[] = {{a.Left + 54, a.Top + 74}, {a.Left + 78, a.Top + 46}, {a.Left + 102, a.Top + 74}};
    c->SelectClipRgn(CombineRgn(CreatePolygonRgn(triangle, 3, pfAlternate),
                                CreateEllipticRgn(a.Left + 70, a.Top + 56, a.Left + 87, a.Top + 73), rcDiff));
    Stripes(c, a);
    c->SetClipRegion(saved);
}

void Frames(TCanvas* c, const TRect& a)
{
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(a);
    TRect raised = Bounds(a.Left + 4, a.Top + 4, 44, 30);
    c->Frame3D(raised, clBtnHighlight, clBtnShadow, 2);
    TRect lowered = Bounds(a.Left + 54, a.Top + 4, 44, 30);
    c->Frame3D(lowered, clBtnShadow, clBtnHighlight, 2);
    TRect single = Bounds(a.Left + 4, a.Top + 40, 94, 30);
    c->Frame3D(single, clBlack, clRed, 1);
    // As in the VCL, Frame3D shrinks the rectangle it is given by the frame width. The second call
    // therefore draws its ring directly inside the first, on 92 by 28 instead of 94 by 30.
    c->Frame3D(single, clBtnShadow, clBtnHighlight, 1);
}

void SystemColors(TCanvas* c, const TRect& a)
{
    const TColor colors[] = {clBtnFace,   clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight, clWindow,
                             clWindowText, clHighlight, clInfoBk,      clGrayText,   clActiveCaption, clMenu};
    c->Pen()->SetColor(clBlack);
    // Six swatches to a row, and the bound of 12 must match the array. Index 7, for example, lands
    // in column 1 of row 1, at offset 19, 24.
    for (int i = 0; i < 12; ++i) {
        c->Brush()->SetColor(colors[i]);
        const int x = a.Left + 2 + (i % 6) * 17, y = a.Top + 4 + (i / 6) * 20;
        c->Rectangle(x, y, x + 15, y + 16);
    }
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName("Arial");
    c->Font()->SetSize(8);
    c->Font()->SetColor(clBtnText);
    c->TextOut(a.Left + 2, a.Top + 46, "fixed palette");
}

void Pixels(TCanvas* c, const TRect& a)
{
    // Samples lie two pixels apart and odd rows shift by one, so single pixels stay visible
    // against the white. The colour never wraps: red and green reach 248, and blue falls no lower
    // than 255 - 124 - 124 = 7.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            c->SetPixels(a.Left + 2 + x * 2 + (y % 2), a.Top + 2 + y * 2,
                         RGB(uint8_t(x * 8), uint8_t(y * 8), uint8_t(255 - x * 4 - y * 4)));
}

} // namespace

QImage PaintCanvasPicture()
{
    // One pixel more than the cells need, for the right and bottom border lines of the outer
    // cells.
    TBitmap sheet(Columns * CellW + 1, Rows * CellH + 1);
    TCanvas* c = sheet.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));
    struct Cell {
        const char* caption;
        void (*paint)(TCanvas*, const TRect&);
    };
    // Filled row by row; the 15 entries leave the last of the 16 places blank. More than 16
    // entries need a larger Rows, or the extra cells fall below the sheet.
    const Cell cells[] = {
        {"Lines, 16 directions", Lines},     {"Rectangle, FillRect", Rectangles},
        {"RoundRect", RoundRects},           {"Ellipse, even and odd", Ellipses},
        {"Arc, four quarters", Arcs},        {"Pie, sectors", Pies},
        {"Polygon fill rules", Polygons}, {"Polyline, pen styles", Polylines},
        {"TextOut, fonts", Texts},           {"Draw, Stretch, mirror", Bitmaps},
        {"CopyMode XOR", XorText},           {"Clip regions", Clips},
        {"Frame3D", Frames},                 {"System colours", SystemColors},
        {"Pixels", Pixels},
    };
    int index = 0;
    for (const Cell& cell : cells) {
        const int column = index % Columns, row = index / Columns;
        Reset(c);
        cell.paint(c, CellArea(column, row));
        // Drops the clip, pen and copy mode the painter left behind, so that they cannot affect
        // the caption and border.
        Reset(c);
        CellCaption(c, column, row, QString::fromLatin1(cell.caption));
        ++index;
    }
    return sheet.Image();
}

} // namespace qu
