// Pictures of the drawing kit: the fourteen gradient styles, and flat and round bevels in every
// line mode and both styles. The gallery shows them on the "DrawingKit" page and writes them
// with --out as drawingkit-gradients.png and drawingkit-bevels.png.
#include "gallery/Gallery.h"
#include "library/drawing/_GClassDrawing.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Graphics.h"
#include <QLabel>
#include <QMetaEnum>
#include <QPixmap>

namespace {

using namespace qu;

// Callers pass the middle of the text as x with the default anchor, and its left edge with anchor
// 0. The font style is not set here, so code that switches to bold must switch back before the
// next caption.
void Caption(TCanvas* c, int x, int y, const QString& text, int anchor = 1)
{
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName("Arial");
    c->Font()->SetSize(8);
    c->Font()->SetColor(clBlack);
    DrawAnchoredText(c, x, y, text, anchor);
}

QImage GradientPicture()
{
    constexpr int CellW = 130, CellH = 112, Columns = 5, Rows = 3;
    TBitmap sheet(Columns * CellW + 10, Rows * CellH + 10);
    TCanvas* c = sheet.Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));
    const QMetaEnum styles = QMetaEnum::fromType<TGradientStyle>();
    // The styles come from the enum's meta data, so a new enumerator appears without a change
    // here. The grid has room for 15; a further one would need another row.
    for (int i = 0; i < styles.keyCount(); ++i) {
        const int x = 10 + (i % Columns) * CellW, y = 10 + (i / Columns) * CellH;
        // The 26 pixels left below the sample hold its caption. Sample 7 falls in column 2 of row
        // 1, so its corner is at 270, 122.
        TRect r = Bounds(x, y, CellW - 10, CellH - 26);
        // A lowered one-pixel frame round each sample, as a panel would hold it.
        TRect frame(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
        c->Frame3D(frame, clBtnShadow, clBtnHighlight, 1);
        // Uses the enumerator's value rather than the index i, so the picture and its caption
        // agree even if the values are not consecutive.
        DrawGradient(c, r, RGB(240, 244, 250), RGB(40, 70, 120), TGradientStyle(styles.value(i)));
        Caption(c, r.Left + r.Width() / 2, r.Bottom + 4, QString::fromLatin1(styles.key(i)));
    }
    return sheet.Image();
}

const char* LineName(TBevelLine line)
{
    switch (line) {
    case blNone: return "blNone";
    case blOuter: return "blOuter";
    case blInner: return "blInner";
    case blBoth: return "blBoth";
    }
    // Reached only for a value outside the four cases; the caption is then empty.
    return "";
}

// The bevel look of the pictures: a shadow ramp from dark to the button shadow and a highlight
// ramp from white to a light grey, three rings wide.
void Style(TQuSBevel& bevel, TBevelLine line, TBevelStyle style)
{
    // Settings common to flat and round bevels. RoundBevel replaces the shadow ramp afterwards, so
    // it must call this first or its own colours would be lost.
    bevel.SetWidth(3);
    bevel.SetSpacing(4);
    bevel.SetBevelLine(line);
    bevel.SetStyle(style);
    bevel.SetPenColor(RGB(40, 40, 40));
    bevel.SetColorHighLightFrom(clBtnHighlight);
    bevel.SetColorHighLightTo(RGB(228, 226, 222));
    bevel.SetColorShadowFrom(RGB(70, 70, 70));
    bevel.SetColorShadowTo(clBtnShadow);
}

// Works from the outside in: each DrawBevel call gets r, and the next step is placed by what r
// holds afterwards. The display window is centred in it, and the number in turn is centred in the
// window.
void FlatBevel(TCanvas* c, const TRect& area, TBevelLine line, TBevelStyle style)
{
    TQuSBevel bevel;
    Style(bevel, line, style);
    // Only the lowered variant gets a surface gradient; the raised one shows the bevel without it.
    // RoundBevel does it the other way round.
    if (style == bsLowered) {
        bevel.SurfaceGrad()->SetColorFrom(RGB(250, 250, 250));
        bevel.SurfaceGrad()->SetColorTo(RGB(190, 188, 184));
        bevel.SurfaceGrad()->SetStyle(gsHorizontal2);
        bevel.SurfaceGrad()->SetVisible(true);
    }
    TRect r = area;
    bevel.DrawBevel(c, r);
    // A small display window in the middle of the content rectangle.
    r = Bounds(r.Left + (r.Width() - 64) / 2, r.Top + (r.Height() - 30) / 2, 64, 30);
    TQuSBevel window;
    window.SetWidth(1);
    window.SetSpacing(0);
    window.SetStyle(bsLowered);
    window.SetColor(RGB(24, 40, 30));
    window.DrawBevel(c, r);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName("Arial");
    c->Font()->SetSize(10);
    c->Font()->SetStyle({fsBold});
    Draw3DText(c, r.Left + r.Width() / 2, r.Top + r.Height() / 2, clLime, RGB(0, 60, 0), RGB(0, 20, 0), "42.7",
               4, false);
    // The canvas is shared with the row captions that BevelPicture draws later, and Caption does
    // not clear bold itself.
    c->Font()->SetStyle({});
}

void RoundBevel(TCanvas* c, const TRect& area, TBevelLine line, TBevelStyle style)
{
    TQuSBevel bevel;
    bevel.SetRoundMode(true);
    Style(bevel, line, style);
    // Replaces the shadow ramp from Style with one from near white to dark grey, for the round
    // shape only.
    bevel.SetColorShadowFrom(RGB(250, 250, 250));
    bevel.SetColorShadowTo(RGB(60, 60, 60));
    bevel.SetColor(RGB(200, 198, 194));
    if (style == bsRaised) {
        bevel.SurfaceGrad()->SetColorFrom(RGB(252, 252, 252));
        bevel.SurfaceGrad()->SetColorTo(RGB(150, 148, 144));
        bevel.SurfaceGrad()->SetStyle(gsElliptic3);
        bevel.SurfaceGrad()->SetVisible(true);
    }
    // Puts back the clip from before DrawRoundBevel, so that the recess and the cells that follow
    // are not cut by a region left on the shared canvas.
    const auto saved = c->ClipRegion();
    TRect r = area;
    bevel.DrawRoundBevel(c, r, 0, 0);
    c->SetClipRegion(saved);
    // A finger recess on the face, as the dials have it.
    const TPoint centre(r.Left + r.Width() / 2, r.Top + r.Height() / 5);
    DrawRecess(c, centre, 4, RGB(180, 178, 174));
}

QImage BevelPicture()
{
    // Left and Top reserve the margins for row and column captions. The sheet is 86 + 4 * 140 + 6
    // = 652 pixels wide and 24 + 4 * 112 + 6 = 478 high.
    constexpr int CellW = 140, CellH = 112, Left = 86, Top = 24;
    const TBevelLine lines[] = {blNone, blOuter, blInner, blBoth};
    const TBevelStyle styles[] = {bsRaised, bsLowered};
    TBitmap sheet(Left + 4 * CellW + 6, Top + 4 * CellH + 6);
    TCanvas* c = sheet.Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));
    for (int col = 0; col < 4; ++col)
        Caption(c, Left + col * CellW + CellW / 2, 6, LineName(lines[col]));
    for (int row = 0; row < 4; ++row) {
        // Rows 0 and 1 are flat, 2 and 3 round, and within each pair raised comes before lowered.
        // Row 3 is thus round and lowered, and the four line modes run across the columns.
        const bool round = row >= 2;
        const TBevelStyle style = styles[row % 2];
        const int y = Top + row * CellH;
        Caption(c, 6, y + CellH / 2 - 12, round ? "DrawRoundBevel" : "DrawBevel", 0);
        Caption(c, 6, y + CellH / 2 + 2, style == bsRaised ? "bsRaised" : "bsLowered", 0);
        for (int col = 0; col < 4; ++col) {
            const int x = Left + col * CellW;
            if (round)
                RoundBevel(c, Bounds(x + (CellW - 100) / 2, y + 3, 100, 100), lines[col], style);
            else
                FlatBevel(c, Bounds(x + 4, y + 12, CellW - 12, CellH - 24), lines[col], style);
        }
    }
    return sheet.Image();
}

// Paints at once, because the host size has to be known from the picture. The callback holds its
// own QImage, so it can run after this function has returned; the label it creates belongs to the
// host, which deletes it.
gallery::Shot PictureShot(const QString& name, QImage (*paint)())
{
    const QImage picture = paint();
    gallery::Shot shot;
    shot.name = name;
    shot.hostSize = picture.size();
    shot.build = [picture](QWidget* host) {
        auto* label = new QLabel(host);
        label->setPixmap(QPixmap::fromImage(picture));
        label->resize(picture.size());
    };
    return shot;
}

std::vector<gallery::Shot> DrawingKitShots()
{
    return {PictureShot("gradients", GradientPicture), PictureShot("bevels", BevelPicture)};
}

// Passes the function and not its result, so the painting waits until the function is called.
const gallery::Registration registration{{"DrawingKit", &DrawingKitShots}};

} // namespace
