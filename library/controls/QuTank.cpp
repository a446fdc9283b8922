// The tank: shape, layers of the finished picture, and the liquid level.
#include "library/controls/QuTank.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace qu {

// --- TTankSettings ---------------------------------------------------------------------------

void TTankSettings::SetStyle(TTankStyle Value)
{
    // The range test relies on tsHorizontal being the first and tsRectangle the last enumerator; a
    // style added outside that span would be refused here.
    if (Value >= tsHorizontal && Value <= tsRectangle)
        style_ = Value;
    // A refused value notifies as well. The tank answers shapeChanged with a full repaint, because
    // the clip region has to be built again from the new style.
    Notify(&TTankSettings::shapeChanged, OnChange);
}

void TTankSettings::SetCraterWidth(int Value)
{
    // CraterPolygon takes half of this width as the height of the straight spout, so 1 gives a
    // spout of no height and 50 one of 25 rows.
    if (Value >= 1 && Value <= 50)
        craterWidth_ = Value;
    Notify(&TTankSettings::shapeChanged, OnChange);
}

void TTankSettings::SetBkColor(TColor Value)
{
    bkColor_ = Value;
    // Colours and pen go out through lookChanged, which the tank handles with Redraw: the pictures
    // are rebuilt while the region from the last paint stays in use.
    Notify(&TTankSettings::lookChanged, OnChange2);
}

void TTankSettings::SetColor(TColor Value)
{
    color_ = Value;
    Notify(&TTankSettings::lookChanged, OnChange2);
}

void TTankSettings::SetPenWidth(int Value)
{
    // 0 is a valid width and means no outline; BuildLayer then switches the pen to psClear.
    if (Value >= 0 && Value <= 10)
        penWidth_ = Value;
    Notify(&TTankSettings::lookChanged, OnChange2);
}

void TTankSettings::SetPenColor(TColor Value)
{
    penColor_ = Value;
    Notify(&TTankSettings::lookChanged, OnChange2);
}

// --- TQuTank ---------------------------------------------------------------------------------

TQuTank::TQuTank(TComponent* AOwner)
    : TQuAnalogGControl(AOwner), tankSettings_(std::make_unique<TTankSettings>(this)),
      bevelValue_(std::make_unique<TQuSBevel>(this))
{
    // The matching EndUpdate is in Loaded, so the settings made here fall inside one update block.
    BeginUpdate();
    // The two signals lead to different work: a shape change ends in Invalidate and a new region,
    // a look change or a changed bevel just rebuilds the pictures.
    ListenTo(tankSettings_.get(), &TTankSettings::shapeChanged, &TQuTank::SettingsChanged);
    ListenTo(tankSettings_.get(), &TTankSettings::lookChanged, &TQuTank::Redraw);
    ListenTo(bevelValue_.get(), &TQuSBevel::changed, &TQuTank::Redraw);
    // Holds ValueChanged back until Paint has built region_ and k_, which it needs for drawing.
    notPainted_ = true;
    bevelValue_->SetStyle(bsLowered);
    bevelValue_->SetWidth(2);
    bevelValue_->SetSpacing(0);
    bevelValue_->SetColor(clBtnShadow);
    bevelValue_->SetColorShadowFrom(clBlack);
    bevelValue_->SetColorShadowTo(clBlack);
    bevelValue_->SetColorHighLightFrom(clBtnFace);
    bevelValue_->SetColorHighLightTo(clBtnFace);
    options_ = {opValue, opUnit};
    Font()->SetColor(clBtnHighlight);
    Font()->SetName(QStringLiteral("System"));
    Font()->SetSize(10);
    fontUnitCol_ = clWhite;
    pphColor_ = clAqua;
    pph_ = 0;
    SetBounds(Left(), Top(), 164, 81);
    // At design time the constructor calls Loaded itself, which closes the update block opened
    // above.
    if (IsDesigning())
        Loaded();
}

TQuTank::~TQuTank()
{
    // The canvas has composed_ as its target, so it lets go of the picture before either member is
    // destroyed.
    composedCanvas_.SetTarget(nullptr);
}

void TQuTank::Loaded()
{
    TQuAnalogGControl::Loaded();
    EndUpdate();
}

void TQuTank::SetPPH(float Value)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused together
    // with values outside 0..100.
    if (!(Value >= 0 && Value <= 100) || Value == pph_)
        return;
    pph_ = Value;
    Redraw();
}

void TQuTank::SetPPHColor(TColor Value)
{
    if (Value == pphColor_)
        return;
    pphColor_ = Value;
    Redraw();
}

void TQuTank::SetOptions(TTankOptions Value)
{
    if (Value == options_)
        return;
    options_ = Value;
    Redraw();
}

void TQuTank::SetFontUnitCol(TColor Value)
{
    if (Value == fontUnitCol_)
        return;
    fontUnitCol_ = Value;
    Redraw();
}

void TQuTank::SetVIndOffsX(int Value)
{
    if (Value == vIndOffsX_)
        return;
    vIndOffsX_ = Value;
    Redraw();
}

void TQuTank::SetVIndOffsY(int Value)
{
    if (Value == vIndOffsY_)
        return;
    vIndOffsY_ = Value;
    Redraw();
}

void TQuTank::OwnFontChanged()
{
    Redraw();
}

void TQuTank::SettingsChanged(TObject* Sender)
{
    TQuAnalogGControl::SettingsChanged(Sender);
    Invalidate();
}

void TQuTank::Redraw()
{
    // If ValueChanged returns early, for instance while the tank is hidden, the flag stays false
    // and the next value change that gets through rebuilds the pictures.
    layersValid_ = false;
    ValueChanged();
}

TSize TQuTank::CornerOf(TTankStyle Style) const
{
    // The sizes are full ellipse axes, not radii. At 164 x 81 a lying tank gets 54 x 81, so each
    // end curves over 27 columns, and the round rectangle gets 27 x 27.
    const int w = Width(), h = Height();
    switch (Style) {
    case tsHorizontal:
        return {w / 3, h}; // a lying capsule
    case tsVertical:
        return {w, h / 3}; // a standing capsule
    case tsRoundRect: {
        const int c = std::min(w, h) / 3;
        return {c, c};
    }
    default:
        return {0, 0};
    }
}

std::array<TPoint, 6> TQuTank::CraterPolygon() const
{
    // Paint clips with these points and BuildLayer outlines them, so both must come from here to
    // coincide. At 164 x 81 with a spout of 20, m is 72: the walls run from the top corners to
    // (92, 71) and (72, 71), then straight down to row 81.
    const int w = Width(), h = Height(), cw = tankSettings_->CraterWidth();
    const int m = (w - cw) / 2;
    return {TPoint{0, 0}, {w, 0}, {m + cw, h - cw / 2}, {m + cw, h}, {m, h}, {m, h - cw / 2}};
}

void TQuTank::Paint()
{
    const int w = Width(), h = Height();
    // Rows per unit of PPT, where 1000 fills the height between the outlines. With 81 rows and a
    // pen of 2 it is 77 / 1000 = 0.077.
    k_ = static_cast<float>((h - 2LL * tankSettings_->PenWidth()) / 1000.0L);
    const TRect box(0, 0, w, h);
    const TTankStyle style = tankSettings_->Style();
    switch (style) {
    case tsHorizontal:
    case tsVertical:
    case tsRoundRect: {
        const TSize c = CornerOf(style);
        region_ = TRegion::FromRoundRect(box, c.cx, c.cy);
        break;
    }
    case tsEllipse:
        region_ = TRegion::FromEllipse(box);
        break;
    case tsCrater: {
        const auto p = CraterPolygon();
        region_ = TRegion::FromPolygon(p.data(), 6, pfWinding);
        break;
    }
    case tsRectangle:
        region_ = TRegion::FromRect(box);
        break;
    }
    // Must be cleared before the ValueChanged call below, which returns at once while it is set.
    notPainted_ = false;
    layersValid_ = false;
    // Without this ValueChanged would copy just the rows where the level moved; a paint needs the
    // whole tank.
    composedValid_ = false;
    ValueChanged();
}

void TQuTank::BuildLayer(QImage& Layer, TColor Fill)
{
    const int w = Width(), h = Height();
    // Layers hold device pixels at the surface's scale, so that rows copy straight across.
    const int scale = Canvas()->Scale();
    // A layer that already fits in size and scale is filled again in place instead of being
    // allocated anew.
    if (Layer.width() != w * scale || Layer.height() != h * scale || ScaleOf(Layer) != scale) {
        Layer = QImage(w * scale, h * scale, QImage::Format_RGB32);
        Layer.setDevicePixelRatio(scale);
    }
    Layer.fill(ToQRgb(Fill)); // the whole layer in one colour: Qt's fill, not the span writer
    TCanvas g(&Layer);

    const TTankSettings& t = *tankSettings_;
    g.Pen()->SetColor(t.PenColor());
    g.Pen()->SetWidth(2 * t.PenWidth());
    // Width 0 has to hide the outline explicitly, since a solid pen of width 0 may still draw a
    // thin line.
    g.Pen()->SetStyle(t.PenWidth() > 0 ? psSolid : psClear);
    g.Brush()->SetStyle(bsClear);
    // The outer half of the doubled pen falls outside the shape: the outline shows PenWidth wide.
    switch (t.Style()) {
    case tsHorizontal:
    case tsVertical:
    case tsRoundRect: {
        const TSize c = CornerOf(t.Style());
        g.RoundRect(0, 0, w, h, c.cx, c.cy);
        break;
    }
    case tsEllipse:
        g.Ellipse(0, 0, w, h);
        break;
    case tsCrater: {
        const auto p = CraterPolygon();
        g.Polygon(p.data(), 6);
        break;
    }
    case tsRectangle:
        g.Rectangle(0, 0, w + 1, h + 1);
        break;
    }
    // The doubled outline pen must not carry over into the value box drawn next.
    g.Pen()->SetWidth(1);
    g.Pen()->SetStyle(psSolid);

    // The unit belongs to the value box, so opUnit has no effect without opValue. valueRect_ keeps
    // its old content here, and ValueChanged reads it just when opValue is set.
    if (!options_.Contains(opValue))
        return;
    // The value box floating in the middle, moved by the offsets.
    g.SetFont(Font());
    // The box is measured with the format sample, not the current value, so it keeps its place and
    // width while the number changes.
    const QString& sample = SignalSettings()->FormatSample();
    const QString& unit = SignalSettings()->ValueUnit();
    const long long sw = g.TextWidth(sample), sh = g.TextHeight(sample);
    const long long uw = options_.Contains(opUnit) ? g.TextWidth(unit) : 0;
    const long long bv = bevelValue_->Thickness();
    // d, a third of the text height, is the padding. With sw 60, sh 15, uw 20 and bv 2 in a tank
    // of 164 x 81, d is 5, x is 79 / 2 - 5 = 34, y is 31, and the frame is 60 + 4 + 10 = 74 wide.
    const long long bh = sh + 2 * bv, d = sh / 3;
    const long long x = (w - sw - uw - d) / 2 - d + vIndOffsX_;
    const long long y = (h - bh) / 2 + vIndOffsY_;
    TRect frame(Coord(x), Coord(y), Coord(x + sw + 2 * bv + 2 * d), Coord(y + bh));
    bevelValue_->DrawBevel(&g, frame);
    g.Font()->SetColor(fontUnitCol_);
    g.Brush()->SetStyle(bsClear);
    if (options_.Contains(opUnit))
        g.TextOut(Coord(frame.Right + d), frame.Top, unit);
    // Fill plays no part in this rectangle, so the three layers yield the same one and their boxes
    // line up.
    valueRect_ = TRect(Coord(frame.Left + d), frame.Top, Coord(frame.Right - d), frame.Bottom);
}

bool TQuTank::EnsureLayers(TColor Liquid, QSize Size)
{
    // Pictures of another size (the control was resized since) are never copied from.
    if (layers_[0].size() != Size)
        layersValid_ = false;
    // The empty and lower band layers depend on settings alone; the liquid layer can also change
    // colour with the value and is therefore tracked by liquidColor_.
    if (!layersValid_) {
        BuildLayer(layers_[0], tankSettings_->BkColor());
        BuildLayer(layers_[2], pphColor_);
        // An empty optional differs from every colour, so the test below is sure to build the
        // liquid layer too.
        liquidColor_.reset();
        layersValid_ = true;
        composedValid_ = false;
    }
    if (liquidColor_ != Liquid) {
        BuildLayer(layers_[1], Liquid);
        liquidColor_ = Liquid;
        // Rows already composed still show the former liquid colour, so moving the level alone
        // would leave them behind.
        composedValid_ = false;
    }
    // A QImage that could not be allocated is null and has size 0 x 0, so it fails this test and
    // ValueChanged draws nothing.
    return std::all_of(layers_.begin(), layers_.end(), [Size](const QImage& l) { return l.size() == Size; });
}

void TQuTank::ValueChanged()
{
    TQuAnalogGControl::ValueChanged();
    if (!(Visible() || IsDesigning()) || notPainted_)
        return;
    TCanvas* canvas = Canvas();
    const QImage* surface = canvas->Target();
    const int w = Width(), h = Height();
    const int scale = canvas->Scale();
    // A resize leaves a full paint pending: until it has run, the surface and the pictures of
    // the tank differ in size, and the paint draws the new level anyway.
    if (surface == nullptr || surface->width() != w * scale || surface->height() != h * scale || PaintPending())
        return;

    const bool inSector = InSector1() || InSector2() || InSector3();
    // The sector colour needs both the option and a value inside a sector; otherwise the tank's
    // own colour is used.
    const TColor liquid = options_.Contains(opUseSectorColors) && inSector ? SectorColor() : tankSettings_->Color();
    if (!EnsureLayers(liquid, surface->size()))
        return;

    // The level and the top of the lower band; rows above the level are empty.
    const long long yb = h - tankSettings_->PenWidth();
    // With 81 rows, a pen of 2 and k_ 0.077, yb is 79. PPT 1000 puts the level at row 2, and a PPH
    // of 25 puts the band at 79 - 19 = 60.
    const long long level = yb - Round64(PPT() * static_cast<long double>(k_));
    const long long band = yb - Round64(PPT() * static_cast<long double>(pph_) * 0.01L * static_cast<long double>(k_));
    const int newLevel = static_cast<int>(std::clamp(level, 0LL, static_cast<long long>(h)));
    // The maximum keeps the band from starting above the liquid. At PPT -40 the level would be 82
    // and the band 80; both end up at 81, the height, and the tank shows empty.
    const int newBand = static_cast<int>(std::clamp(std::max(band, level), 0LL, static_cast<long long>(h)));

    TRect dirty;
    if (!composedValid_ || composed_.size() != surface->size()) {
        // The canvas is detached while its target image is replaced, then attached to the new one.
        composedCanvas_.SetTarget(nullptr);
        composed_ = layers_[0].copy();
        composedCanvas_.SetTarget(&composed_);
        dirty = TRect(0, 0, w, h);
        levelY_ = h;
        bandY_ = h;
        composedValid_ = true;
    }
    // Rows whose layer changed: between the old and the new level, and the old and new band.
    if (dirty.IsEmpty()) {
        // A level moving from row 40 to 30 gives rows 30 to 39. The union may also cover unchanged
        // rows between level and band, which does no harm as each row is chosen afresh below.
        const auto span = [w](int a, int b) { return TRect(0, std::min(a, b), w, std::max(a, b)); };
        dirty = Union(span(levelY_, newLevel), span(bandY_, newBand));
    }
    const size_t rowBytes = static_cast<size_t>(w) * scale * sizeof(QRgb);
    for (int y = dirty.Top; y < dirty.Bottom; ++y) {
        const QImage& layer = y < newLevel ? layers_[0] : y < newBand ? layers_[1] : layers_[2];
        // One logical row covers scale device rows: at scale 2, row 30 is copied as 60 and 61.
        for (int row = y * scale; row < (y + 1) * scale; ++row)
            std::memcpy(composed_.scanLine(row), layer.constScanLine(row), rowBytes);
    }
    // Stored once the rows are copied, so that the next change measures its difference from what
    // composed_ really holds.
    levelY_ = newLevel;
    bandY_ = newBand;

    if (options_.Contains(opValue)) {
        // The offsets can push the box over the edge, and the raw row copies below must stay
        // inside the picture.
        const TRect box = Intersection(valueRect_, TRect(0, 0, w, h));
        if (!box.IsEmpty()) {
            // Wipes the old number. The box comes from the empty layer at any level, so liquid
            // copied above does not remain in it.
            for (int y = box.Top * scale; y < box.Bottom * scale; ++y)
                std::memcpy(reinterpret_cast<QRgb*>(composed_.scanLine(y)) + box.Left * scale,
                            reinterpret_cast<const QRgb*>(layers_[0].constScanLine(y)) + box.Left * scale,
                            static_cast<size_t>(box.Width()) * scale * sizeof(QRgb));
            TCanvas* g = &composedCanvas_;
            g->SetFont(Font());
            g->Brush()->SetStyle(bsClear);
            const QString& text = IsDesigning() ? SignalSettings()->FormatSample() : ValueText();
            // A number wider than the box shows the overflow mark, never its last digits alone.
            DrawAnchoredText(g, valueRect_.Right, valueRect_.Top, FittingValueText(g, text, valueRect_.Width()), 2);
            // The number is drawn again even when the level stays on its row, so the box always
            // joins the copied area.
            dirty = Union(dirty, box);
        }
    }

    // Through the shape, in one copy.
    const std::optional<TRegion> clip = canvas->ClipRegion();
    // Keeps the copy inside the vessel, so the surroundings stay untouched; the caller's clip and
    // copy mode are put back afterwards.
    canvas->SetClipRegion(region_);
    const TCopyMode mode = canvas->CopyMode();
    canvas->SetCopyMode(cmSrcCopy);
    canvas->CopyRect(dirty, &composedCanvas_, dirty);
    canvas->SetCopyMode(mode);
    canvas->SetClipRegion(clip);
}

} // namespace qu
