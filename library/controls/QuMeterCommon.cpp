// The picture under the moving parts, the shared behaviour of the meters, and the linear meter
// along either axis.
#include "library/controls/QuMeterCommon.h"
#include "library/services/QuFlashT.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <cstring>

namespace qu {

// --- TMovingPicture --------------------------------------------------------------------------

TMovingPicture::TMovingPicture()
    : background_(1, 1, QImage::Format_ARGB32_Premultiplied), work_(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    // A new QImage holds undefined pixels, so both pictures are filled before anything can copy
    // from them.
    background_.fill(Qt::transparent);
    work_.fill(Qt::transparent);
    workCanvas_.SetTarget(&work_);
}

namespace {

// Copies the logical box Box of one picture to To at logical (At.X, At.Y), pixel for pixel,
// alpha included; both pictures have the scale s.
void CopyRows(const QImage& From, const TRect& Box, QImage& To, TPoint At, int s, bool Opaque = false)
{
    // Box and At are logical, the loops run in device pixels: a box 10 wide at scale 2 copies 20
    // pixels per row. Nothing is checked against the picture bounds here, so callers must clip
    // first.
    const int width = Box.Width() * s;
    // Row pointers from one detach: scanLine() checks for sharing on every call.
    const uchar* fromBits = From.constBits();
    uchar* toBits = To.bits();
    const qsizetype fromLine = From.bytesPerLine(), toLine = To.bytesPerLine();
    for (int y = 0; y < Box.Height() * s; ++y) {
        // At scale 2 with Box.Top 3, the second pass (y = 1) reads device row 7.
        const auto* from = reinterpret_cast<const QRgb*>(fromBits + (Box.Top * s + y) * fromLine) + Box.Left * s;
        auto* to = reinterpret_cast<QRgb*>(toBits + (At.Y * s + y) * toLine) + At.X * s;
        if (Opaque) {
            // An RGB32 surface expects its unused alpha byte to be 255. As the colours are
            // premultiplied, a fully transparent pixel comes out black.
            for (int x = 0; x < width; ++x)
                to[x] = from[x] | 0xFF000000u;
        } else {
            std::memcpy(to, from, sizeof(QRgb) * width);
        }
    }
}

// A transparent picture of the logical size at the given scale.
QImage ScaledPicture(QSize Size, int Scale)
{
    // The pixels are not initialised, and the image is null when it cannot be allocated; Capture
    // deals with both.
    QImage image(Size * Scale, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.setDevicePixelRatio(Scale);
    return image;
}

} // namespace

// Keeps what Source shows in Area as the background, gives the work picture the same size and
// scale, and forgets the parts drawn before. A side of zero becomes one pixel, which is why the
// meters test for a width below 2 before they draw.
void TMovingPicture::Capture(const TCanvas* Source, const TRect& Area)
{
    int width = std::max(Area.Width(), 0);
    int height = std::max(Area.Height(), 0);
    // The picture holds device pixels at the source's scale, so that its copies stay exact.
    const int scale = Source != nullptr ? Source->Scale() : 1;
    // Multiplied in 64 bits, so that a huge area is refused instead of wrapping round to a small
    // size.
    if (!PictureSizeAllowed(int64_t(width) * scale, int64_t(height) * scale))
        width = height = 0;
    // A zero size keeps one pixel: the picture is never null, and too narrow to be drawn on. The
    // pictures of the previous capture are reused when the size stays.
    const QSize size(std::max(width, 1), std::max(height, 1));
    // The canvas lets go of the work picture while that may be replaced, and gets it back once
    // both pictures are settled.
    workCanvas_.SetTarget(nullptr);
    // QImage::size() counts device pixels, so the scale must be compared too: 40 x 40 can be 40
    // logical pixels at scale 1 or 20 at scale 2.
    if (background_.size() != size * scale || ScaleOf(background_) != scale)
        background_ = ScaledPicture(size, scale);
    if (background_.isNull()) { // out of memory: the one-pixel picture
        background_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        width = height = 0;
    }
    const QImage* source = Source != nullptr ? Source->Target() : nullptr;
    const TRect visible = source != nullptr && width > 0 && height > 0 ? Intersection(Source->ClipRect(), Area) : TRect();
    // Pixels the copy below does not reach would otherwise be undefined or left from the previous
    // capture. When the whole area is visible every pixel is overwritten and the fill is saved.
    if (visible != Area || width == 0 || height == 0)
        background_.fill(Qt::transparent);
    if (!visible.IsEmpty()) {
        // CopyRows reads 32-bit premultiplied pixels, so a surface in another format is converted
        // first.
        const QImage readable = source->format() == QImage::Format_ARGB32_Premultiplied
                                    ? *source
                                    : source->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The visible part keeps its place within Area: with Area.Left 10 and visible.Left 12 it
        // lands at column 2.
        CopyRows(readable, visible, background_, Point(visible.Left - Area.Left, visible.Top - Area.Top), scale);
    }
    // Begin restores every area it hands out from the background: the work picture needs no copy.
    if (work_.size() != background_.size() || ScaleOf(work_) != ScaleOf(background_)) {
        work_ = QImage(background_.size(), QImage::Format_ARGB32_Premultiplied);
        work_.setDevicePixelRatio(background_.devicePixelRatio());
    }
    // Both pictures fall back together, because Begin copies between them with the same
    // coordinates and needs them equal in size.
    if (work_.isNull()) {
        background_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        background_.fill(Qt::transparent);
        work_ = background_.copy();
    }
    workCanvas_.SetTarget(&work_);
    // The remembered rectangles belong to the old picture. With partsShown_ false the next Begin
    // takes the marks into its area even if they have not moved.
    dirty_ = {};
    lastNeedle_ = {};
    lastMarks_ = {};
    partsShown_ = false;
}

TRect TMovingPicture::Clipped(const TRect& r) const
{
    // CopyRows has no bounds check, so the rectangles that Begin copies and End hands on pass
    // through here.
    return Intersection(r, TRect(0, 0, Width(), Height()));
}

// Starts one frame: restores the background where the parts were and where they will be, then
// hands out the canvas. The caller draws the marks and the needle on it and finishes with End. A
// needle that moves from 10..20 to 15..25 makes 10..25 dirty.
TCanvas* TMovingPicture::Begin(const TRect& Needle, const TRect& Marks, const TMarksLook& Look)
{
    const TRect needle = Clipped(Needle);
    const TRect marks = Clipped(Marks);
    TRect dirty = Union(lastNeedle_, needle);
    // Marks that stay put with the same look do not widen the area; they are still in the work
    // picture. A new position, colour or visibility adds both their old and their new box.
    if (!partsShown_ || marks != lastMarks_ || Look != lastLook_)
        dirty = Union(dirty, Union(lastMarks_, marks));
    lastLook_ = Look;
    dirty_ = Clipped(dirty);
    lastNeedle_ = needle;
    lastMarks_ = marks;
    partsShown_ = true;
    if (!dirty_.IsEmpty())
        CopyRows(background_, dirty_, work_, Point(dirty_.Left, dirty_.Top), ScaleOf(work_));
    TCanvas* canvas = &workCanvas_;
    // Pen and brush style are reset because the previous frame may have changed them. The brush
    // colour is left for the caller to set.
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsSolid);
    return canvas;
}

void TMovingPicture::DrawMark(const TPoint* Points, TColor Color)
{
    // A mark clear of the dirty area is still intact in the work picture. One that touches it was
    // partly erased by Begin and is drawn again whole.
    if (Intersection(BoxOfPoints(Points, 3, 1), dirty_).IsEmpty())
        return;
    workCanvas_.Brush()->SetColor(Color);
    workCanvas_.Polygon(Points, 3);
}

void TMovingPicture::End(TCanvas* Target, TPoint Origin)
{
    // An empty area means nothing changed inside the picture, for instance when the parts lie
    // wholly outside it.
    if (Target == nullptr || dirty_.IsEmpty())
        return;
    const TRect dest(dirty_.Left + Origin.X, dirty_.Top + Origin.Y, dirty_.Right + Origin.X, dirty_.Bottom + Origin.Y);
    QImage* surface = Target->Target();
    // Rows can be copied directly when the surface has the same scale, a 32-bit layout that
    // CopyRows can write, and no clip that a raw copy would ignore.
    const bool plain = surface != nullptr && !Target->HasClip() && Target->Scale() == ScaleOf(work_) &&
                       (surface->format() == QImage::Format_ARGB32_Premultiplied ||
                        surface->format() == QImage::Format_RGB32);
    // The slower way goes through the canvas, which handles clip, scale and format. Its copy mode
    // is put back because the target belongs to the caller.
    if (!plain) {
        const TCopyMode mode = Target->CopyMode();
        Target->SetCopyMode(cmSrcCopy);
        Target->CopyRect(dest, &workCanvas_, dirty_);
        Target->SetCopyMode(mode);
        return;
    }
    // A straight copy that keeps transparency: where the face under the parts is transparent, the
    // parent keeps showing through (a bitmap copy would make it opaque black).
    const TRect visible = Intersection(dest, Target->ClipRect());
    if (visible.IsEmpty())
        return;
    // Back from surface to picture coordinates: with Origin.X 10, a visible left edge of 15 is
    // column 5 of the work picture.
    const TRect from = OffsetRect(visible, -Origin.X, -Origin.Y);
    CopyRows(work_, from, *surface, Point(visible.Left, visible.Top), ScaleOf(work_),
             surface->format() == QImage::Format_RGB32);
    // The rows were written past the canvas's own drawing methods, so its listener has to be told
    // by hand which area changed.
    if (Target->OnDrawn)
        Target->OnDrawn(visible);
}

int ZeroPPTOf(const TSignalSettings& Signal)
{
    // A scale that cannot place the value 0 raises EInvalidOp; the start of the range then stands
    // in, so that the caller can go on.
    try {
        return Signal.ValueToPPT(0);
    } catch (const EInvalidOp&) {
        return 0;
    }
}

// The smallest rectangle around the points, widened by Margin. Right and Bottom get one more
// because they are exclusive: X from 4 to 8 with a margin of 1 gives Left 3 and Right 10. Callers
// use a margin of 1 to take in the outline.
TRect BoxOfPoints(const TPoint* Points, int Count, int Margin)
{
    if (Count <= 0)
        return {};
    TRect box(Points[0].X, Points[0].Y, Points[0].X, Points[0].Y);
    for (int i = 1; i < Count; ++i) {
        box.Left = std::min(box.Left, Points[i].X);
        box.Top = std::min(box.Top, Points[i].Y);
        box.Right = std::max(box.Right, Points[i].X);
        box.Bottom = std::max(box.Bottom, Points[i].Y);
    }
    return InsetRect(box, -int64_t(Margin), -int64_t(Margin), -1 - int64_t(Margin), -1 - int64_t(Margin));
}

// --- TQuIndicator --------------------------------------------------------------------------------

TQuIndicator::TQuIndicator(TComponent* AOwner)
    : TQuAnalogGControl(AOwner), bevelInner_(std::make_unique<TQuSBevel>(this)),
      bevelOuter_(std::make_unique<TQuSBevel>(this))
{
    autoSize_ = true;
    tooSmall_ = false;
    bevelInner_->SetStyle(bsLowered);
    bevelInner_->SetSpacing(5);
    bevelInner_->SetWidth(2);
    bevelInner_->SetBevelLine(blInner);
    bevelOuter_->SetStyle(bsRaised);
    bevelOuter_->SetSpacing(5);
    bevelOuter_->SetWidth(2);
    bevelOuter_->SetBevelLine(blOuter);
    alarm_ = false;
    flashColor_ = clRed;
    // Listening starts after the defaults are set, so the setters above do not reach
    // SettingsChanged during construction.
    ListenTo(bevelInner_.get());
    ListenTo(bevelOuter_.get());
}

TQuIndicator::~TQuIndicator()
{
    // Taken off the timer before the members go, so that no flash tick is sent to a control being
    // destroyed.
    FlashTimerRemove(this);
}

void TQuIndicator::SetAutoSize(bool Value)
{
    autoSize_ = Value;
    RequestRepaint();
}

void TQuIndicator::SettingsChanged(TObject* Sender)
{
    TQuAnalogGControl::SettingsChanged(Sender);
    RequestRepaint();
}

void TQuIndicator::OverflowChanged(int PPT)
{
    // The argument goes to the base class; the alarm test reads PPT() itself.
    TQuAnalogGControl::OverflowChanged(PPT);
    UpdateAlarm();
}

void TQuIndicator::LimitChanged()
{
    TQuAnalogGControl::LimitChanged();
    UpdateAlarm();
}

// Both ends of the scale count as in range: 0 and 1000 raise no alarm, -1 and 1001 do. Each cause
// counts only while its own option is on.
bool TQuIndicator::AlarmCondition() const
{
    // Runs before the pipeline clamps PPT, so the out-of-range position is seen here.
    return (ShowsOverflow() && (PPT() > 1000 || PPT() < 0)) ||
           (ShowsLimit() && (LowerLimitReached() || UpperLimitReached()));
}

// Overflow and limits share this one alarm, so a value that comes back within its limits keeps
// flashing as long as the overflow condition still holds. The timer answers with WM_FLASHTICK,
// which WndProc turns into FlashTick.
void TQuIndicator::UpdateAlarm()
{
    if (AlarmCondition()) {
        FlashTimerAdd(this, AlarmFlashDivider);
        alarm_ = true;
    } else {
        alarm_ = false;
        FlashTimerRemove(this);
    }
}

void TQuIndicator::WndProc(TMessage& Message)
{
    // The tick is used up here and not passed on; a nonzero LParam is the lit phase.
    if (Message.Msg == WM_FLASHTICK) {
        FlashTick(Message.LParam != 0);
        return;
    }
    TQuAnalogGControl::WndProc(Message);
}

// Must run before the names are drawn, since DrawNames places them by the sizes kept here.
void TQuIndicator::MeasureNames(TCanvas* Canvas)
{
    Canvas->SetFont(Font());
    const TSize name1 = Canvas->TextExtent(SignalSettings()->Name1());
    const TSize name2 = Canvas->TextExtent(SignalSettings()->Name2());
    name1Width_ = name1.cx, name1Height_ = name1.cy;
    name2Width_ = name2.cx, name2Height_ = name2.cy;
}

void TQuIndicator::DrawFrameAndNames(TCanvas* Canvas, TRect& R, bool ShowBevelOuter, bool ShowName1, bool ShowName2)
{
    int drop = 0;
    if (ShowBevelOuter) {
        BevelOuter()->DrawBevel(Canvas, R);
        // The names sink by half the bevel's spacing, 2 pixels for the default 5, into the free
        // strip along the bevel. R does not lose that amount.
        drop = BevelOuter()->Spacing() / 2;
    }
    DrawNames(Canvas, R, drop, ShowName1, ShowName2);
}

// Works from the bottom up: Name2 takes the lowest line, Name1 the one above, and R.Bottom rises
// past each so that R ends as the room for the meter. A name wider than R sticks out equally on
// both sides.
void TQuIndicator::DrawNames(TCanvas* Canvas, TRect& R, int Drop, bool ShowName1, bool ShowName2)
{
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetFont(Font());
    if (ShowName2) {
        R.Bottom -= name2Height_;
        Canvas->TextOut(R.Left + (R.Width() - name2Width_) / 2, R.Bottom + Drop, SignalSettings()->Name2());
    }
    if (ShowName1) {
        R.Bottom -= name1Height_;
        Canvas->TextOut(R.Left + (R.Width() - name1Width_) / 2, R.Bottom + Drop, SignalSettings()->Name1());
    }
}

TColor TQuIndicator::MarkColor(int PPT, TColor Own) const
{
    // The lookup gets a copy to write to, so that Own is still there to return when no sector
    // matches.
    TColor color = Own;
    if (MinMax()->UseSectorCol() && SectorSettings()->GetSectorColor(PPT, color))
        return color;
    return Own;
}

TMovingPicture::TMarksLook TQuIndicator::MarksLook(TColor MinColor, TColor MaxColor) const
{
    // Bit 0 stands for the min mark, bit 1 for the max mark. Begin compares the result with the
    // last one and so notices a mark that was recoloured or hidden without moving.
    const uint32_t visible = (MinMax()->MinVisible() ? 1u : 0u) | (MinMax()->MaxVisible() ? 2u : 0u);
    return {static_cast<uint32_t>(MinColor), static_cast<uint32_t>(MaxColor), visible};
}

void TQuIndicator::ApplyComputedSize(long long W, long long H, bool GrowOnly)
{
    // The computed size is a 16-bit quantity: whatever the settings ask for, no more.
    const int w = static_cast<int>(std::clamp(W, 0LL, 32767LL));
    const int h = static_cast<int>(std::clamp(H, 0LL, 32767LL));
    // Each side grows on its own: a control of 100 x 50 asked for 80 x 60 becomes 100 x 60. In
    // both modes the bounds are left alone when nothing has to change.
    if (GrowOnly) {
        if (Width() < w || Height() < h)
            SetBounds(Left(), Top(), std::max(Width(), w), std::max(Height(), h));
    } else if (w != Width() || h != Height()) {
        SetBounds(Left(), Top(), w, h);
    }
}

// --- TQuMeter --------------------------------------------------------------------------------

TQuMeter::TQuMeter(TComponent* AOwner)
    : TQuIndicator(AOwner), scaleSettings_(std::make_unique<TScaleSettings>(this))
{
    ListenTo(scaleSettings_.get());
}

void TQuMeter::LogScaleChanged()
{
    // The scale has a LogScale of its own, which must follow the control's so that ticks and
    // pointer agree.
    scaleSettings_->LogScale = LogScale();
    RequestRepaint();
}

// --- TValueBox -------------------------------------------------------------------------------

TValueBoxLook::TValueBoxLook(QObject* Control)
    : font_(std::make_unique<TFont>(Control)), bevel_(std::make_unique<TQuSBevel>(Control))
{
    font_->SetColor(clLime);
    font_->SetName(QStringLiteral("System"));
    font_->SetSize(10);
    bevel_->SetStyle(bsLowered);
    bevel_->SetSpacing(0);
    bevel_->SetWidth(2);
    bevel_->SetColor(clBlack);
    // Connected after the defaults, so that setting them sends nothing. From here on a change to
    // the font or the bevel goes out as a change of the box itself.
    connect(font_.get(), &TFont::changed, this, &TValueBoxLook::changed);
    connect(bevel_.get(), &TQuSBevel::changed, this, &TValueBoxLook::changed);
}

TValueBoxLook::~TValueBoxLook() = default;

TValueBox::TValueBox(QObject* Control) : TValueBoxLook(Control), bitmap_(std::make_unique<TBitmap>()) {}

TValueBox::~TValueBox() = default;

// Comes before DrawFrame and DrawFrameAtTop, which size and centre the box from these numbers. A
// hidden unit counts as 0 wide, so that the box is centred alone.
void TValueBox::Measure(TCanvas* Canvas, const QString& Sample, const QString& Unit, bool ShowUnit)
{
    Canvas->SetFont(Font());
    const TSize sample = Canvas->TextExtent(Sample);
    sampleWidth_ = sample.cx, sampleHeight_ = sample.cy;
    unitWidth_ = ShowUnit ? Canvas->TextWidth(Unit) : 0;
}

int TValueBox::DrawFrame(TCanvas* Canvas, int X, int Y, int D, TColor UnitColor, const QString& Unit, bool ShowUnit)
{
    const TQuSBevel& bevel = *Bevel();
    const long long bv = bevel.Thickness();
    const long long h = sampleHeight_ + 2 * bv;
    // Extreme settings could push a sum past what an int holds, so results are kept within a
    // million pixels either way before they are narrowed.
    const auto coord = [](long long v) { return static_cast<int>(std::clamp(v, -1000000LL, 1000000LL)); };
    // A sample of 40 x 16 with a bevel thickness of 2 and D = 3 gives a box of 50 x 20. D stays
    // free on either side of the value, and the height returned is 20.
    TRect box(X, Y, coord(X + sampleWidth_ + 2 * bv + 2LL * D), coord(Y + h));
    bevel.DrawBevel(Canvas, box);
    Canvas->Font()->SetColor(UnitColor);
    Canvas->Brush()->SetStyle(bsClear);
    if (ShowUnit)
        Canvas->TextOut(coord(static_cast<long long>(box.Right) + D), box.Top, Unit);
    valueRect_ = TRect(coord(static_cast<long long>(box.Left) + D), box.Top, coord(static_cast<long long>(box.Right) - D),
                       box.Bottom);
    return coord(h);
}

int TValueBox::DrawFrameAtTop(TCanvas* Canvas, const TRect& R, int D, TColor UnitColor, const QString& Unit,
                              bool ShowUnit)
{
    // Centres box and unit as one group. With R from 0 to 200, a sample of 40, a unit of 20 and D
    // = 4, x is 136 / 2 - 4 = 64.
    const long long x = R.Left + (static_cast<long long>(R.Right) - R.Left - sampleWidth_ - unitWidth_ - D) / 2 - D;
    return DrawFrame(Canvas, static_cast<int>(std::clamp(x, -1000000LL, 1000000LL)), R.Top, D, UnitColor, Unit,
                     ShowUnit);
}

void TValueBox::DrawValue(TCanvas* Canvas, const QString& Text)
{
    // Only the part of the box that can be seen is built.
    const TRect visible = Intersection(valueRect_, Canvas->ClipRect());
    if (visible.IsEmpty())
        return;
    TBitmap& b = *bitmap_;
    // The bitmap is kept from call to call and resized only when the visible part changes size.
    if (b.Width() != visible.Width() || b.Height() != visible.Height())
        b.SetSize(visible.Width(), visible.Height());
    TCanvas* c = b.Canvas();
    // The value is built off screen and copied once, so the control does not show an emptied box
    // between erasing and writing.
    c->SetFont(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Bevel()->Color());
    c->FillRect(TRect(0, 0, b.Width(), b.Height()));
    c->Brush()->SetStyle(bsClear);
    const int width = valueRect_.Width();
    int shownWidth = 0;
    const QString shown = FittingValueText(c, Text, width, &shownWidth);
    // Right-aligned in bitmap coordinates: with the box ending at 100, the visible part starting
    // at 60 and a text 30 wide, it starts at 10.
    c->TextOut(valueRect_.Right - visible.Left - shownWidth, valueRect_.Top - visible.Top, shown);
    Canvas->Draw(visible.Left, visible.Top, &b);
}

// Returns Text when it fits and otherwise a row of '#', because a number cut short could be read
// as a different value. ShownWidth may be null; if given, it receives the width of what is
// returned.
QString FittingValueText(const TCanvas* Canvas, const QString& Text, int Width, int* ShownWidth)
{
    const int textWidth = Canvas->TextWidth(Text);
    if (textWidth <= Width) {
        if (ShownWidth != nullptr)
            *ShownWidth = textWidth;
        return Text;
    }
    // At least 1, so the division below cannot be by zero. A width of 40 with marks 9 wide gives 4
    // of them.
    const int mark = std::max(Canvas->TextWidth(QStringLiteral("#")), 1);
    // At most as many marks as the box shows, however wide it claims to be.
    const int count = std::clamp(Width / mark, 0, 4096);
    QString marks(count, QLatin1Char('#'));
    if (ShownWidth != nullptr)
        *ShownWidth = Canvas->TextWidth(marks);
    return marks;
}

// --- TQuLinearMeter --------------------------------------------------------------------------

TQuLinearMeter::TQuLinearMeter(TComponent* AOwner, TAxis Axis) : TQuMeter(AOwner), axis_(Axis)
{
    if (Axis == TAxis::Horizontal)
        SetBounds(Left(), Top(), 263, 118);
    else
        SetBounds(Left(), Top(), 98, 273);
}

// Adds up the size that frame, names, value box and scale need with the current settings. Paint
// runs it first, since the placing steps rely on the name and scale sizes it leaves behind.
void TQuLinearMeter::Measure()
{
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    TScaleSettings& scale = *ScaleSettings();
    const bool vertical = axis_ == TAxis::Vertical;

    MeasureNames(canvas);
    const TSize text = MeasureText(canvas);
    if (vertical)
        scale.MeasureVertical(canvas, signal.ValueFrom(), signal.ValueTo());
    else
        scale.MeasureHorizontal(canvas, signal.ValueFrom(), signal.ValueTo());

    const int bo = BevelOuter()->Thickness(), bi = BevelInner()->Thickness();
    const int ob = Shows(mpBevelOuter) ? 2 * bo : 0;
    const int ib = Shows(mpBevelInner) ? 2 * bi : 0;
    const int t = scale.TickLength / 2;

    // Horizontal example: an outer bevel of thickness 9, a scale 30 high, ticks of 10 and labels
    // of 12 give 18 + 30 + 5 + 6 = 59, before names, value box and inner bevel are added.
    int h = vertical ? scale.ScaleHeight + (Shows(mpBevelOuter) ? 2 * bo + scale.TickLength : 0)
                     : ob + scale.ScaleHeight + t + scale.LabelHeight / 2;
    int w = ob;
    AddNamesRoom(w, h, ob, Shows(mpName1), Shows(mpName2));
    if (Shows(mpBevelInner)) {
        h += 2 * bi;
        w = std::max(w, ob + 2 * bi);
    }
    w = std::max(w, ob + ib + scale.ScaleWidth + (vertical ? t + 1 : 0));
    h += text.cy;
    w = std::max(w, text.cx);
    // This runs inside Paint, so the bounds are set only on a real difference; otherwise each
    // paint would resize the control again.
    if (AutoSize() && (w != Width() || h != Height()))
        SetBounds(Left(), Top(), w, h);
}

void TQuLinearMeter::Paint()
{
    Measure();
    TCanvas* canvas = Canvas();
    TScaleSettings& scale = *ScaleSettings();
    TRect r = ClientRect();

    // Each step takes its room off r before the next one uses it, so the order here is also the
    // layout from the frame inwards.
    DrawFrameAndNames(canvas, r, Shows(mpBevelOuter), Shows(mpName1), Shows(mpName2));
    LayOutValueBox(canvas, r);
    if (Shows(mpBevelInner))
        BevelInner()->DrawBevel(canvas, r);
    meterRect_ = r;
    const bool placed =
        axis_ == TAxis::Vertical ? PlaceVerticalScale(canvas, scale, r) : PlaceHorizontalScale(canvas, scale, r);
    // Without room for the scale the paint ends with frame, names and value box; no background is
    // captured and no pointer drawn.
    if (!placed)
        return;
    // Has to come after the still parts and before the pointer: a pointer caught in the background
    // would stay visible after it moved.
    CaptureBackgroundIfDirty();
    ValueChanged();
}

bool TQuLinearMeter::PlaceHorizontalScale(TCanvas* Canvas, TScaleSettings& Scale, TRect R)
{
    tooSmall_ = R.Width() < 2 || R.Height() < 2;
    if (tooSmall_)
        return false;

    const int tick = Scale.TickLength, subTick = Scale.SubTickLength, t = tick / 2;
    // Labels are centred on their ticks, so half the wider of label and tick is kept free at each
    // end. A label of 30 over a tick of 10 leaves 15 on the left and 16 on the right.
    const int m = std::max(Scale.LabelWidth, tick) / 2;
    const int unitHeight = UnitHeight();
    scaleRect_.Left = R.Left + m;
    scaleRect_.Right = R.Right - m - 1;
    if (Scale.PosLeftTop()) {
        // Scale on top, pointer below pointing up.
        scaleRect_.Top = R.Top + t;
        scaleRect_.Bottom = scaleRect_.Top + Scale.ScaleHeight;
        // With R.Top 20, ticks of 10 and a scale 30 high, the scale runs from 25 to 55 and the
        // pointer edges are 50 and 61.
        pointerEdge1_ = scaleRect_.Bottom - t;
        pointerEdge2_ = pointerEdge1_ + tick + 1;
        if (Shows(mpSector))
            DrawSectorStrip(TRect(scaleRect_.Left, scaleRect_.Bottom - subTick + 2, scaleRect_.Right, scaleRect_.Bottom + 1));
        Scale.DrawHorizontal(Canvas, scaleRect_);
        if (Shows(mpUnit))
            DrawUnit(pointerEdge2_ - unitHeight / 5);
    } else {
        // Unit on top, scale at the bottom, pointer above it pointing down.
        scaleRect_.Top = R.Top + t;
        if (Shows(mpUnit)) {
            DrawUnit(R.Top - unitHeight / 5);
            // The scale moves down by about half the unit's height: a unit 18 high and t = 5 give
            // 10 + 5 + 1 = 16 pixels below R.Top.
            scaleRect_.Top = R.Top + Round(unitHeight / 1.8L) + t + 1;
        }
        scaleRect_.Bottom = R.Top + Scale.ScaleHeight;
        pointerEdge1_ = scaleRect_.Top - t + 1;
        pointerEdge2_ = pointerEdge1_ + tick;
        if (Shows(mpSector))
            DrawSectorStrip(TRect(scaleRect_.Left, scaleRect_.Top, scaleRect_.Right, scaleRect_.Top + subTick));
        Scale.DrawHorizontal(Canvas, scaleRect_);
    }
    return true;
}

bool TQuLinearMeter::PlaceVerticalScale(TCanvas* Canvas, TScaleSettings& Scale, TRect R)
{
    const int tick = Scale.TickLength, subTick = Scale.SubTickLength, t = tick / 2;
    // Half a tick is kept free at both ends so the end ticks fit. The size test comes after this:
    // with ticks of 10 the room must be at least 5 + 6 + 2 = 13 pixels high.
    R.Top += t;
    R.Bottom -= t + 1;
    tooSmall_ = R.Width() < 2 || R.Height() < 2;
    if (tooSmall_)
        return false;

    // Centred on the control's whole width, not on the room left inside the bevels.
    const int x0 = (Width() - Scale.ScaleWidth - t) / 2;
    // In a control 98 wide with a scale of 40 and ticks of 10, x0 is 26. The scale then spans
    // 26..66 with pointer edges 61 and 71, or on the other side 31..71 with edges 26 and 36.
    if (Scale.PosLeftTop()) {
        scaleRect_ = TRect(x0, R.Top, x0 + Scale.ScaleWidth, R.Bottom);
        pointerEdge1_ = scaleRect_.Right - t;
        pointerEdge2_ = pointerEdge1_ + tick;
        if (Shows(mpSector))
            DrawSectorStrip(TRect(scaleRect_.Right - subTick + 1, R.Top, scaleRect_.Right, R.Bottom));
    } else {
        scaleRect_ = TRect(x0 + t, R.Top, x0 + t + Scale.ScaleWidth, R.Bottom);
        pointerEdge1_ = scaleRect_.Left - t;
        pointerEdge2_ = pointerEdge1_ + tick;
        if (Shows(mpSector))
            DrawSectorStrip(TRect(scaleRect_.Left, R.Top, scaleRect_.Left + subTick, R.Bottom));
    }
    // Ticks and labels lie on top of the sector strip.
    Scale.DrawVertical(Canvas, scaleRect_);
    return true;
}

// The sectors along the strip: from its left end, or up from its bottom.
void TQuLinearMeter::DrawSectorStrip(const TRect& Q)
{
    const bool vertical = axis_ == TAxis::Vertical;
    const TSectorSettings& s = *SectorSettings();
    // Pixels per thousandth of the range: a strip 200 long gives 0.2, so a sector from 250 to 500
    // covers pixels 50 to 100.
    const float k = static_cast<float>((vertical ? Q.Bottom - Q.Top : Q.Right - Q.Left) / 1000.0L);
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Pen()->SetStyle(psClear);
    const struct {
        int from, to;
        TColor color;
    } sectors[3] = {{s.Sector1From(), s.Sector1To(), s.Sector1Color()},
                    {s.Sector2From(), s.Sector2To(), s.Sector2Color()},
                    {s.Sector3From(), s.Sector3To(), s.Sector3Color()}};
    for (const auto& sector : sectors) {
        // Skips sectors that are empty, reversed or wholly outside 0..1000. The difference is
        // taken in 64 bits so that extreme settings cannot overflow it.
        if (!(static_cast<long long>(sector.to) - sector.from > 0 && sector.to > 0 && sector.from < 1000))
            continue;
        canvas->Brush()->SetColor(sector.color);
        // A sector that reaches past the scale is cut at its ends: -100 to 300 is drawn as 0 to
        // 300.
        const int from = Round(std::max(0, sector.from) * static_cast<long double>(k));
        const int to = Round(std::min(1000, sector.to) * static_cast<long double>(k));
        if (vertical) {
            canvas->Rectangle(Q.Left, Q.Bottom - to, Q.Right, Q.Bottom - from + 1);
        } else {
            canvas->Pen()->SetColor(sector.color);
            canvas->Rectangle(Q.Left + from, Q.Top, Q.Left + to + 1, Q.Bottom);
        }
    }
    // The pen was hidden for the strips; the scale is drawn next on the same canvas and needs
    // visible lines.
    canvas->Pen()->SetStyle(psSolid);
}

// Computes the three triangles from the current positions and the edges left by the last
// placement, relative to meterRect_. It draws nothing; DrawPointer shifts the points to where they
// are needed.
TQuLinearMeter::TPointerShapes TQuLinearMeter::LayoutPointer() const
{
    const TScaleSettings& scale = *ScaleSettings();
    const int tick = scale.TickLength, t2 = tick / 2;
    TPointerShapes s;
    if (axis_ == TAxis::Horizontal) {
        const int xL = scale.ScaleStart - meterRect_.Left;
        const int xR = scale.ScaleEnd - meterRect_.Left;
        const float k = static_cast<float>((xR - xL) / 1000.0L);
        // With the scale from 20 to 220, k is 0.2 and a position of 250 lies at 70.
        auto x = [&](int p) { return Round(p * static_cast<long double>(k)) + xL; };
        const int xP = x(PPT()), xMin = x(MinPPT()), xMax = x(MaxPPT());
        if (scale.PosLeftTop()) {
            const int yb = pointerEdge2_ - meterRect_.Top - 2;
            const int ym = pointerEdge1_ - meterRect_.Top - t2 - 3;
            // The min mark reaches to the low side of its position and the max mark to the high
            // side, so the two stay distinct even at the same value.
            s = {{{xP - t2, yb}, {xP + t2, yb}, {xP, yb - tick}},
                 {{xMin, ym}, {xMin - t2, ym}, {xMin, ym + tick}},
                 {{xMax, ym}, {xMax + t2, ym}, {xMax, ym + tick}}};
        } else {
            const int yb = pointerEdge1_ - meterRect_.Top;
            const int ym = pointerEdge2_ - meterRect_.Top + t2 + 3;
            s = {{{xP - t2, yb}, {xP + t2, yb}, {xP, yb + tick}},
                 {{xMin, ym}, {xMin - t2, ym}, {xMin, ym - tick}},
                 {{xMax, ym}, {xMax + t2, ym}, {xMax, ym - tick}}};
        }
        return s;
    }
    const int yB = scale.ScaleStart - meterRect_.Top;
    const int yT = scale.ScaleEnd - meterRect_.Top;
    const float k = static_cast<float>((yB - yT) / 1000.0L);
    // Counted up from the bottom, since Y grows downwards: with yB 220 and yT 20, a position of
    // 250 lies at 220 - 50 = 170.
    auto y = [&](int p) { return yB - Round(p * static_cast<long double>(k)); };
    const int yP = y(PPT()), yMin = y(MinPPT()), yMax = y(MaxPPT());
    if (scale.PosLeftTop()) {
        // Pointer right of the scale, tip pointing left; marks between tip and scale.
        const int x1 = pointerEdge2_ - 1 - meterRect_.Left;
        // With x1 = 60 and ticks of 10 the pointer's tip is at 50, while the marks start at 44 and
        // have their tips at 54.
        const int xm = x1 - 2 * tick + 4;
        s = {{{x1, yP + t2}, {x1, yP - t2}, {x1 - tick, yP}},
             {{xm, yMin}, {xm, yMin + t2}, {xm + tick, yMin}},
             {{xm, yMax}, {xm, yMax - t2}, {xm + tick, yMax}}};
    } else {
        const int x1 = pointerEdge1_ - meterRect_.Left;
        const int xm = x1 + tick - 4;
        s = {{{x1, yP - t2}, {x1, yP + t2}, {x1 + tick, yP}},
             {{xm, yMin}, {xm + tick, yMin + t2}, {xm + tick, yMin}},
             {{xm, yMax}, {xm + tick, yMax - t2}, {xm + tick, yMax}}};
    }
    return s;
}

void TQuLinearMeter::ValueChanged()
{
    TQuMeter::ValueChanged();
    // A hidden control keeps its new value without drawing; in the designer it is drawn all the
    // same. Paint ends in this method too, so both ways share one drawing path.
    if (!(Visible() || IsDesigning()))
        return;
    if (!tooSmall_)
        DrawValueText();
    DrawPointer(Canvas());
}

void TQuLinearMeter::CaptureBackgroundIfDirty()
{
    // While the flag is clear, the kept picture still matches the still parts and is used again.
    if (!BackgroundDirty())
        return;
    // Only the part that can be seen: the meter rectangle may reach far beyond the control.
    pictureRect_ = Intersection(meterRect_, Canvas()->ClipRect());
    picture_.Capture(Canvas(), pictureRect_);
    SetBackgroundDirty(false);
}

void TQuLinearMeter::DrawPointer(TCanvas* Canvas)
{
    // A picture less than 2 wide is the placeholder of a capture without room, so there is no
    // background to restore.
    if (tooSmall_ || picture_.Width() < 2)
        return;
    TPointerShapes s = LayoutPointer();
    // Kept in control coordinates for FlashTick, which recolours the pointer without a new layout.
    for (int i = 0; i < 3; ++i)
        pointerOnControl_[i] = TPoint(AddCoordinates(s.Pointer[i].X, meterRect_.Left),
                                      AddCoordinates(s.Pointer[i].Y, meterRect_.Top));
    // From meter rectangle to picture coordinates.
    const int64_t dx = int64_t(meterRect_.Left) - pictureRect_.Left, dy = int64_t(meterRect_.Top) - pictureRect_.Top;
    // The two origins differ when the meter reaches past the visible area: with meterRect_.Left
    // -50 and pictureRect_.Left 0, a point at 60 moves to 10.
    for (TPoint* shape : {s.Pointer, s.MinMark, s.MaxMark})
        for (int i = 0; i < 3; ++i)
            shape[i] = TPoint(AddCoordinates(shape[i].X, dx), AddCoordinates(shape[i].Y, dy));

    const TMinMax& minMax = *MinMax();
    const TRect pointerBox = BoxOfPoints(s.Pointer, 3, 1);
    TRect marksBox;
    // A hidden mark adds nothing to the box. If it was visible before, the changed look makes
    // Begin erase its old place.
    if (minMax.MinVisible())
        marksBox = Union(marksBox, BoxOfPoints(s.MinMark, 3, 1));
    if (minMax.MaxVisible())
        marksBox = Union(marksBox, BoxOfPoints(s.MaxMark, 3, 1));

    const TColor minColor = MarkColor(MinPPT(), minMax.MinColor());
    const TColor maxColor = MarkColor(MaxPPT(), minMax.MaxColor());
    TCanvas* g = picture_.Begin(pointerBox, marksBox, MarksLook(minColor, maxColor));
    if (minMax.MinVisible())
        picture_.DrawMark(s.MinMark, minColor);
    if (minMax.MaxVisible())
        picture_.DrawMark(s.MaxMark, maxColor);
    // Drawn last so that the pointer lies over the marks. During an alarm it takes the colour of
    // the latest flash phase, so a moving pointer does not fall out of step.
    g->Brush()->SetColor(alarm_ ? flashColor_ : ScaleSettings()->PointerColor());
    g->Polygon(s.Pointer, 3);
    picture_.End(Canvas, pictureRect_.TopLeft());
}

void TQuLinearMeter::UpdateAlarm()
{
    TQuMeter::UpdateAlarm();
    // When no alarm is on, the pointer is drawn again, since the last tick may have left it in a
    // flash colour.
    if (!alarm_ && Visible())
        DrawPointer(Canvas());
}

void TQuLinearMeter::FlashTick(bool On)
{
    if (tooSmall_ || !ShowsOverflow() || !Visible() || picture_.Width() < 2)
        return;
    // Remembered for DrawPointer, which needs it if the value moves before the next tick.
    flashColor_ = On ? FlashColorOn() : FlashColorOff();
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(flashColor_);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(1);
    // Painted straight onto the control without restoring the background: the triangle covers
    // exactly the one already there, in another colour.
    canvas->Polygon(pointerOnControl_, 3);
}

} // namespace qu
