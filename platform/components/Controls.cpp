/*
 * Gives controls an off-screen picture to draw on and turns Qt's widget events into virtual
 * methods and On... handlers. Drawing goes through Canvas into surface_; paintEvent first runs a
 * pending Paint and then copies the picture to the screen, so drawing done outside Paint stays
 * until the next full paint. Mouse and key events are translated and passed on inside a guard.
 * Windowed controls add tab order, alignment and focus. Flags such as inPaint_, paintPending_ and
 * reparenting_ link these paths and decide what a resize or a drawing call does.
 */
#include "platform/components/Controls.h"
#include "platform/components/Menus.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/Numbers.h"
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QToolTip>
#include <QDynamicPropertyChangeEvent>
#include <QMetaProperty>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

namespace qu {

namespace {

// The control that holds the mouse, shared by all controls. A press takes it implicitly and the
// release of the last button gives it up. SetMouseCapture sets captureExplicit, and then button
// releases no longer end the capture.
QPointer<TControl> captureControl;
bool captureExplicit = false;

TPoint EventPoint(const QPointF& p)
{
    return {Round(p.x()), Round(p.y())};
}

bool ButtonFromQt(Qt::MouseButton qt, TMouseButton& button)
{
    switch (qt) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
    }
}

// The part of a hint before "|" is the tooltip; lines are separated by carriage returns.
QString ShortHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    QString text = bar < 0 ? hint : hint.left(bar);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Whether no pixel of the image lets anything show through (an empty image covers nothing).
bool AllOpaque(const QImage& image)
{
    if (image.isNull())
        return false;
    if (!image.hasAlphaChannel())
        return true;
    // Other formats with alpha are reported as not opaque without a look at their pixels. That is
    // the cautious answer: the control is then blended instead of copied.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return false;
    // The pixels ANDed together, sixteen at a time in four independent words of four: the alpha
    // byte of the result is 0xFF only when that of every pixel is. Rows of 32-bit pixels follow
    // each other without padding, so a band of sixteen rows is one run; a transparent pixel
    // ends the search at the end of its band.
    using Word = uint32_t __attribute__((vector_size(16)));
    const uchar* bits = image.constBits();
    const qsizetype rowBytes = image.bytesPerLine();
    const bool packed = rowBytes == qsizetype(image.width()) * 4; // else a row at a time
    const int bandRows = packed ? 16 : 1;
    for (int y = 0; y < image.height(); y += bandRows) {
        const uchar* p = bits + y * rowBytes;
        // Number of pixels in this band. A packed picture of 100 by 40 is read as bands of 16, 16
        // and 8 rows, that is 1600, 1600 and 800 pixels.
        const qsizetype n = qsizetype(std::min(bandRows, image.height() - y)) * image.width();
        Word a = {~0u, ~0u, ~0u, ~0u}, b = a, c = a, d = a;
        qsizetype i = 0;
        for (; i + 16 <= n; i += 16) {
            Word w[4];
            // memcpy because the rows need not be aligned for the vector type.
            std::memcpy(w, p + 4 * i, sizeof w);
            a &= w[0];
            b &= w[1];
            c &= w[2];
            d &= w[3];
        }
        a &= b & c & d;
        uint32_t all = a[0] & a[1] & a[2] & a[3];
        // The pixels left after the blocks of sixteen: of 100 pixels the loop above takes 96 and
        // this one the last four.
        for (; i < n; ++i) {
            uint32_t q;
            std::memcpy(&q, p + 4 * i, sizeof q);
            all &= q;
        }
        // Read as a 32-bit number, a pixel of these formats has its alpha in the top byte on any
        // machine.
        if ((all >> 24) != 0xFFu)
            return false;
    }
    return true;
}

} // namespace

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s;
    if (modifiers & Qt::ShiftModifier)
        s.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        s.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        s.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        s.Include(ssLeft);
    if (buttons & Qt::RightButton)
        s.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        s.Include(ssMiddle);
    return s;
}

TControl* GetCaptureControl()
{
    return captureControl.data();
}

TWinControl* OwnerAsWinControl(TComponent* owner)
{
    if (!owner)
        return nullptr;
    auto* control = dynamic_cast<TWinControl*>(owner);
    if (!control)
        throw EInvalidCast(QStringLiteral("Invalid class typecast: a %1 is not a windowed control")
                               .arg(owner->ClassName()));
    return control;
}

// --- TControl ------------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner)
    : QWidget(nullptr), TComponent(AOwner), canvas_(std::make_unique<TCanvas>()),
      font_(std::make_unique<TFont>())
{
    // The owner deletes the control, so closing its window must not do it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true); // moves arrive without a button pressed, as MouseMove expects
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    canvas_->OnDrawn = [this](const TRect& r) { SurfaceDrawn(r); };
    font_->OnChange = [this](TObject*) {
        // A change made while adoptingFont_ is set comes from the parent and keeps the link to it;
        // any other change ends the link. Either way the children are asked next, and so a new
        // font runs down the tree.
        if (!adoptingFont_)
            parentFont_ = false;
        FontChanged();
        NotifyChildrenFontChanged();
    };
}

TControl::~TControl()
{
    Destroying();
    if (captureControl == this) {
        captureControl = nullptr;
        captureExplicit = false;
    }
    // The canvas and the font are members and outlive this body. Their callbacks into the control
    // are cut here, and the canvas lets go of surface_ before either is destroyed.
    canvas_->OnDrawn = nullptr;
    canvas_->SetTarget(nullptr);
    font_->OnChange = nullptr;
}

void TControl::SetName(const QString& name)
{
    TComponent::SetName(name);
    // Comes after the base call, which throws for a refused name; Qt's object name then stays in
    // step with Name.
    setObjectName(name);
}

TWinControl* TControl::ParentControl() const
{
    return qobject_cast<TWinControl*>(parentWidget());
}

void TControl::SetParent(QWidget* parent)
{
    if (parent == parentWidget())
        return;
    setParent(parent); // ParentChanged follows through the ParentChange event
    if (parent && visible_)
        QWidget::setVisible(true); // Qt leaves a widget that changed parent hidden
}

void TControl::ParentChanged()
{
    QWidget* parent = parentWidget();
    if (auto* self = qobject_cast<TWinControl*>(this)) {
        // Last in the new parent's tab order.
        self->requestedTabOrder_ = -1;
        if (auto* windowed = qobject_cast<TWinControl*>(parent)) {
            // Taking the next key spares a walk over the siblings for each new child. Keys only
            // have to rise; SettleTabOrder turns them into positions later.
            self->tabOrder_ = windowed->nextTabKey_++;
        } else {
            // Other parents keep no key counter, so the key is one more than the largest among the
            // siblings.
            int next = 0;
            if (parent)
                for (QObject* o : parent->children())
                    if (auto* sibling = qobject_cast<TWinControl*>(o); sibling && sibling != self)
                        next = std::max(next, sibling->tabOrder_ + 1);
            self->tabOrder_ = parent ? next : -1;
        }
    }
    AdoptParentFont();
    if (auto* p = ParentControl(); p && align_ != alNone)
        p->Realign();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Qt keeps sizes within QWIDGETSIZE_MAX and computes Left + Width - 1: positions stay within
    // the same range, so that no edge of a control leaves the coordinate range.
    AWidth = std::clamp(AWidth, 0, QWIDGETSIZE_MAX);
    AHeight = std::clamp(AHeight, 0, QWIDGETSIZE_MAX);
    ALeft = std::clamp(ALeft, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ATop = std::clamp(ATop, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (isWindow()) {
        // A window gets a backing store of its size from Qt: keep it within the largest picture.
        AWidth = std::min(AWidth, MaxPictureSide);
        // At a width of W no more than MaxPicturePixels / W rows fit. A width of 0 counts as 1,
        // which avoids a division by zero.
        AHeight = std::min(AHeight, int(std::min<int64_t>(MaxPictureSide, MaxPicturePixels / std::max(AWidth, 1))));
    }
    // Compared after the limits are applied, so a request beyond the range that ends at the
    // present bounds does nothing.
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height())
        return;
    const QSize oldSize = size();
    setGeometry(ALeft, ATop, AWidth, AHeight);
    // Qt keeps the resize of a hidden widget until it shows; the control reacts now.
    if (testAttribute(Qt::WA_PendingResizeEvent) && oldSize != size()) {
        // Cleared first, otherwise Qt would deliver the same resize again when the control shows.
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent event(size(), oldSize);
        QCoreApplication::sendEvent(this, &event);
    }
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    return FromQPoint(mapToGlobal(ToQPoint(p)));
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    return FromQPoint(mapFromGlobal(ToQPoint(p)));
}

void TControl::SetAlign(TAlign value)
{
    // A form may name any number: only the members of the enumeration are taken.
    if (value == align_ || value < alNone || value > alClient)
        return;
    align_ = value;
    if (auto* p = ParentControl())
        p->Realign();
}

void TControl::SetVisible(bool value)
{
    if (value == visible_)
        return;
    VisibleChanging();
    // Records the wish, not what can be seen: below a hidden parent it stays true while
    // isVisible() is false.
    visible_ = value;
    QWidget::setVisible(value);
}

void TControl::setVisible(bool visible)
{
    // Without this test a move to another parent would clear visible_, and SetParent would then
    // leave the control hidden.
    if (!reparenting_) // Qt hides a widget on its own while it changes parent
        visible_ = visible;
    QWidget::setVisible(visible);
}

void TControl::SetEnabled(bool value)
{
    if (value == enabled_)
        return;
    enabled_ = value;
    setEnabled(value);
    EnabledChanged();
}

void TControl::EnabledChanged()
{
    Invalidate();
}

void TControl::SetShowHint(bool value)
{
    showHint_ = value;
    // A value of its own ends the link to the parent's setting.
    parentShowHint_ = false;
}

bool TControl::HintShowing() const
{
    // Walks up as long as each control follows its parent. The first one with a setting of its own
    // decides, or the last one whose parent is not a TControl.
    if (parentShowHint_)
        if (auto* parent = qobject_cast<TControl*>(parentWidget()))
            return parent->HintShowing();
    return showHint_;
}

void TControl::SetCursor(TCursor value)
{
    cursor_ = value;
    ApplyCursor();
}

void TControl::ApplyCursor()
{
    if (cursor_ == crDefault)
        unsetCursor();
    else
        setCursor(Screen()->Cursors(cursor_));
}

void TControl::SetCaption(const QString& value)
{
    if (value == caption_)
        return;
    caption_ = value;
    TextChanged();
}

void TControl::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    ColorChanged();
}

void TControl::ColorChanged()
{
    Invalidate();
}

void TControl::SetFont(const TFont* value)
{
    font_->Assign(value);
}

void TControl::FontChanged()
{
    Invalidate();
}

void TControl::SetParentFont(bool value)
{
    // Switching the link off keeps the font last taken over; switching it on copies the parent's
    // font at once.
    parentFont_ = value;
    if (value)
        AdoptParentFont();
}

void TControl::AdoptParentFont()
{
    auto* parent = qobject_cast<TControl*>(parentWidget());
    if (!parentFont_ || !parent)
        return;
    adoptingFont_ = true;
    // Left set after an exception, adoptingFont_ would make the program's own later font changes
    // look like the parent's.
    try {
        font_->Assign(parent->Font());
    } catch (...) {
        adoptingFont_ = false;
        throw;
    }
    adoptingFont_ = false;
}

void TControl::NotifyChildrenFontChanged()
{
    // Reaches direct children only; those further down follow when the OnChange of their parent's
    // font runs.
    for (QObject* o : children())
        if (auto* child = qobject_cast<TControl*>(o))
            child->AdoptParentFont();
}

void TControl::SetPopupMenu(TPopupMenu* value)
{
    popupMenu_ = value;
    // Makes the menu send its removal notice here, where Notification clears popupMenu_. Without
    // the link the pointer would outlive the menu.
    if (value)
        value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && popupMenu_ && AComponent == static_cast<TComponent*>(popupMenu_))
        popupMenu_ = nullptr;
}

void TControl::SetOpaque(bool value)
{
    if (value == opaque_)
        return;
    opaque_ = value;
    // For an opaque control the attribute stays on and SetCovers returns early. covers_ matters
    // only for the others and starts again at false.
    covers_ = false;
    setAttribute(Qt::WA_OpaquePaintEvent, value);
    Invalidate();
}

void TControl::SetCovers(bool value)
{
    if (opaque_ || value == covers_)
        return;
    covers_ = value;
    // Qt then leaves out the parent and the siblings below when it paints this control's area.
    setAttribute(Qt::WA_OpaquePaintEvent, value);
}

void TControl::SetPaintPending()
{
    paintPending_ = true;
    // Until Paint has run nobody knows which pixels will be filled, so the control must not claim
    // to hide what lies below it.
    SetCovers(false);
}

QSize TControl::sizeHint() const
{
    return size().isEmpty() ? QWidget::sizeHint() : size();
}

// --- Painting ------------------------------------------------------------------------------------

TCanvas* TControl::Canvas() const
{
    // Reading the property may have to make the surface first, hence the cast. Callers then draw
    // on a picture of the control's present size.
    const_cast<TControl*>(this)->EnsureSurface();
    return canvas_.get();
}

void TControl::EnsureSurface()
{
    const QImage::Format format = opaque_ ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    // Beyond the largest picture the control has no surface: it paints nothing and goes on working.
    const QSize wanted = PictureSizeAllowed(width(), height()) ? size() : QSize(0, 0);
    // The surface is kept while its size, format and scale still match what is wanted. For an
    // empty size it is enough that there is none.
    if (wanted.isEmpty() ? surface_.isNull()
                         : (surface_.deviceIndependentSize() == QSizeF(wanted) && surface_.format() == format &&
                            ScaleOf(surface_) == SurfaceScale(wanted)))
        return;
    // The canvas must let go before the picture it points at is replaced. It gets the new one
    // already cleared, and as everything drawn before is gone, a full paint is asked for.
    canvas_->SetTarget(nullptr);
    surface_ = wanted.isEmpty() ? QImage() : NewPicture(wanted.width(), wanted.height(), format);
    ClearSurface();
    canvas_->SetTarget(surface_.isNull() ? nullptr : &surface_);
    SetPaintPending();
}

int TControl::SurfaceScale(QSize size)
{
    const int scale = PictureScale();
    // At scale 2 a control of 300 by 200 needs a picture of 600 by 400. If that is more than
    // allowed, the surface falls back to scale 1 and paintEvent enlarges it. The products are
    // formed in 64 bits so that they cannot overflow.
    return PictureSizeAllowed(int64_t(size.width()) * scale, int64_t(size.height()) * scale) ? scale : 1;
}

void TControl::ClearSurface()
{
    if (surface_.isNull())
        return;
    if (opaque_)
        surface_.fill(ToQRgb(color_));
    else
        surface_.fill(Qt::transparent);
}

void TControl::SurfaceDrawn(const TRect& r)
{
    // Inside Paint, or with a full paint pending, the whole surface goes to the screen anyway.
    if (inPaint_ || paintPending_ || !isVisible())
        return;
    const QRect rect = ToQRect(r);
    dirty_ |= rect; // a bounding box is enough for Update: the surface holds every pixel
    update(rect);
}

QImage TControl::ParentBackground() const
{
    // Nothing beyond the largest picture, as for the surface.
    if (size().isEmpty() || !PictureSizeAllowed(width(), height()))
        return QImage();
    QImage image = NewPicture(width(), height(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    QWidget* parent = parentWidget();
    // Nothing lies behind a control without a parent: the picture stays black.
    if (!parent)
        return image;
    QPainter painter(&image);
    // The parent alone (no children), then the siblings that lie below this control.
    parent->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    for (QObject* o : parent->children()) {
        if (o == this)
            break; // children are kept bottom to top
        auto* sibling = qobject_cast<QWidget*>(o);
        if (!sibling || sibling->isWindow() || sibling->isHidden() || !sibling->geometry().intersects(geometry()))
            continue;
        // Without DrawWindowBackground: a sibling that does not fill its area lets the parent show.
        sibling->render(&painter, sibling->pos() - pos(), QRegion(), QWidget::DrawChildren);
    }
    return image;
}

void TControl::Invalidate()
{
    SetPaintPending();
    update();
}

void TControl::Repaint()
{
    // Invalidate marks the whole picture for painting and Update carries it out before returning.
    Invalidate();
    Update();
}

void TControl::Update()
{
    // Qt does not allow a repaint from within a paint event. A hidden control keeps paintPending_
    // set and is painted when it shows.
    if (inPaint_ || !isVisible())
        return;
    // A pending full paint includes the dirty rectangle. With drawing alone the surface is already
    // right and only that part is sent to the screen.
    if (paintPending_)
        repaint();
    else if (!dirty_.isEmpty())
        repaint(dirty_);
}

void TControl::RunPendingPaint()
{
    EnsureSurface();
    if (!paintPending_)
        return;
    // Cleared before Paint runs, so that an Invalidate made by Paint itself asks for another round
    // instead of being wiped out afterwards.
    paintPending_ = false;
    ClearSurface();
    // Resets inPaint_ on every way out. Left set after an exception, it would make Update and
    // SurfaceDrawn do nothing from then on.
    struct PaintScope {
        TControl* control;
        explicit PaintScope(TControl* c) : control(c) { control->inPaint_ = true; }
        ~PaintScope() { control->inPaint_ = false; }
    };
    bool resized = false;
    {
        PaintScope scope(this);
        try {
            Paint();
        } catch (...) {
            // A resize during Paint only set the flag and left the surface at its old size. It has
            // to be served here as well, before the exception travels on to the guard in
            // paintEvent.
            resized = resizedInPaint_;
            resizedInPaint_ = false;
            if (resized) {
                EnsureSurface();
                SetPaintPending();
                update();
            }
            throw;
        }
    }
    resized = resizedInPaint_;
    resizedInPaint_ = false;
    if (resized) {
        // The control changed its own size while painting: paint again at the new size.
        EnsureSurface();
        Invalidate();
    } else if (!opaque_) {
        // If Paint filled every pixel, Qt may leave out what lies below from the next paint on.
        // Opaque controls have the attribute set for good and need no test.
        SetCovers(AllOpaque(surface_));
    }
}

void TControl::paintEvent(QPaintEvent* e)
{
    // An exception in Paint ends inside the guard, so whatever the surface holds is still copied
    // to the screen below.
    Guarded([this] { RunPendingPaint(); });
    // Forgotten only when this paint covers the dirty rectangle completely; a smaller exposed part
    // leaves it for the next Update.
    if (!dirty_.isEmpty() && QRegion(dirty_).subtracted(e->region()).isEmpty())
        dirty_ = QRect();
    if (surface_.isNull())
        return;
    QPainter painter(this);
    // Every pixel of a covering surface is opaque: read as a picture without alpha (the same
    // pixels, no copy) it goes to the screen as rows copied, not blended.
    QImage opaqueView;
    if (covers_) {
        // The view borrows the memory of surface_, so it must not be used beyond this call.
        // constBits avoids the copy that bits could cause.
        opaqueView = QImage(surface_.constBits(), surface_.width(), surface_.height(), surface_.bytesPerLine(),
                            QImage::Format_RGB32);
        opaqueView.setDevicePixelRatio(surface_.devicePixelRatio());
    }
    const QImage& source = covers_ ? opaqueView : surface_;
    const int scale = ScaleOf(surface_);
    // A surface at another ratio than the screen's (a fractional screen) is scaled smoothly.
    if (!qFuzzyCompare(devicePixelRatioF(), qreal(scale)))
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is in widget coordinates, the source in picture pixels: at scale 2 the part at
    // 10, 20 of 30 by 40 is read from 20, 40 with 60 by 80 pixels.
    for (const QRect& r : e->region())
        painter.drawImage(QRectF(r), source, QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale));
}

void TControl::resizeEvent(QResizeEvent*)
{
    Guarded([this] {
        if (inPaint_) {
            resizedInPaint_ = true; // the surface is in use; renewed after Paint
        } else {
            // While a form is read a control is resized several times; its surface is made once,
            // when it is first drawn on.
            if (!IsLoading())
                EnsureSurface();
            Invalidate();
        }
        // Runs in both cases, so OnResize can be called in the middle of Paint if Paint changes
        // the size.
        Resize();
    });
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

// --- Mouse ---------------------------------------------------------------------------------------

void TControl::SetMouseCapture(bool value)
{
    if (value) {
        captureControl = this;
        captureExplicit = true;
        // Qt can grab the mouse only for a visible widget; for a hidden one just the record is
        // kept.
        if (isVisible())
            grabMouse();
    } else if (captureControl == this) {
        // The real grab may never have been made or may have passed to another widget, so only one
        // held by this control is released.
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
        captureControl = nullptr;
        captureExplicit = false;
    }
}

void TControl::mousePressEvent(QMouseEvent* e)
{
    // Accepted for every button, also those ignored below; otherwise Qt would offer the press to
    // the parent.
    e->accept();
    TMouseButton button;
    if (!ButtonFromQt(e->button(), button))
        return;
    if (!captureControl)
        captureControl = this;
    // First half of a click. The second is a release of the left button inside the client area, so
    // a press that is dragged out and let go there does not click.
    if (button == mbLeft)
        clicked_ = true;
    const TPoint p = EventPoint(e->position());
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    GuardedInput([&] { MouseDown(button, shift, p.X, p.Y); });
}

void TControl::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    TMouseButton button;
    if (ButtonFromQt(e->button(), button)) {
        const TPoint p = EventPoint(e->position());
        const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
        const bool click = button == mbLeft && clicked_ && ClientRect().Contains(p.X, p.Y);
        // Cleared before the handlers run, since a handler may run an event loop of its own in
        // which new presses arrive.
        if (button == mbLeft)
            clicked_ = false;
        // Click comes before MouseUp. Both share one guard, so if Click throws, MouseUp is not
        // called for this release.
        GuardedInput([&] {
            if (click)
                Click();
            MouseUp(button, shift, p.X, p.Y);
        });
    }
    // An implicit capture ends with the last button: press left, press right, release left, and it
    // lasts until the right button comes up. One made by SetMouseCapture is left alone.
    if (e->buttons() == Qt::NoButton && captureControl == this && !captureExplicit)
        captureControl = nullptr;
}

// Qt sends this event in place of the second press, so it does the work of a press too. clicked_
// is not set, so the second release does not click: a double click gives MouseDown, Click,
// MouseUp, DblClick, MouseDown, MouseUp.
void TControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    TMouseButton button;
    if (!ButtonFromQt(e->button(), button))
        return;
    if (!captureControl)
        captureControl = this;
    const TPoint p = EventPoint(e->position());
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons()) + TShiftState{ssDouble};
    GuardedInput([&] {
        if (button == mbLeft)
            DblClick();
        MouseDown(button, shift, p.X, p.Y);
    });
}

void TControl::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    const TPoint p = EventPoint(e->position());
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    GuardedInput([&] { MouseMove(shift, p.X, p.Y); });
}

void TControl::wheelEvent(QWheelEvent* e)
{
    // A purely horizontal turn gives 0 here; the event then stays unaccepted and Qt offers it to
    // the parent.
    const int delta = e->angleDelta().y();
    bool handled = false;
    if (delta != 0) {
        // In screen coordinates, unlike the positions passed to MouseDown, MouseUp and MouseMove.
        const TPoint pos = EventPoint(e->globalPosition());
        const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
        handled = true; // an exception counts as handled: the parent must not act on it too
        GuardedInput([&] { handled = DoMouseWheel(shift, delta, pos); });
    }
    e->setAccepted(handled);
}

void TControl::enterEvent(QEnterEvent*)
{
    Guarded([this] { MouseEnter(); });
}

void TControl::leaveEvent(QEvent*)
{
    Guarded([this] { MouseLeave(); });
}

void TControl::contextMenuEvent(QContextMenuEvent* e)
{
    bool handled = false;
    const TPoint pos = FromQPoint(e->pos());
    const QPoint global = e->globalPos();
    Guarded([&] {
        // Asked first, so a handler can set handled and keep the menu from opening. If nobody
        // handles the event it is left unaccepted, and Qt offers it to the parent. The handler
        // gets a position in the control, the menu one on the screen.
        DoContextPopup(pos, handled);
        if (!handled && popupMenu_ && popupMenu_->AutoPopup()) {
            popupMenu_->SetPopupComponent(this);
            popupMenu_->Popup(global.x(), global.y());
            handled = true;
        }
    });
    e->setAccepted(handled);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

void TControl::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TControl::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled)
{
    if (OnContextPopup)
        OnContextPopup(this, MousePos, Handled);
}

// --- Messages and the event entry ----------------------------------------------------------------

intptr_t TControl::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam)
{
    // Goes straight to WndProc without a queue, so Result holds the answer on return. The base
    // WndProc answers 0.
    TMessage message;
    message.Msg = Msg;
    message.WParam = WParam;
    message.LParam = LParam;
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& Message)
{
    Message.Result = 0;
}

namespace {

// A dotted name set as a dynamic property ("SignalSettings.ValueTo", by uic's setProperty or by
// Designer's property editor) goes on to that settings object; the dynamic property then shows
// what the settings kept, since they refuse or limit some values. Colours travel as QColor, the
// type that Qt's tools edit. Components that a property refers to are never reached this way.
void ApplyDottedProperty(QObject* control, const QByteArray& path)
{
    // Writing the kept value back below raises the same change event again; this flag, shared by
    // all controls, ends the round there.
    static bool applying = false;
    const QVariant value = control->property(path.constData());
    // An invalid value means that the dynamic property was removed, and there is nothing to pass
    // on.
    if (applying || !value.isValid())
        return;
    const QList<QByteArray> parts = path.split('.');
    QObject* target = control;
    // Walks all parts but the last. For "SignalSettings.ValueTo" it steps once, into
    // SignalSettings, and ValueTo is left to be written below. A part that is unknown or not an
    // object ends the attempt without a change.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int index = target->metaObject()->indexOfProperty(parts[i].constData());
        if (index < 0)
            return;
        const QMetaProperty p = target->metaObject()->property(index);
        if (!(p.metaType().flags() & QMetaType::PointerToQObject))
            return;
        QObject* sub = p.read(target).value<QObject*>();
        if (!sub || dynamic_cast<TComponent*>(sub))
            return;
        target = sub;
    }
    const int index = target->metaObject()->indexOfProperty(parts.last().constData());
    if (index < 0)
        return;
    const QMetaProperty p = target->metaObject()->property(index);
    if (!p.isWritable())
        return;
    const bool colour = p.metaType() == QMetaType::fromType<TColor>();
    if (colour && value.canConvert<QColor>())
        p.write(target, QVariant::fromValue(FromQColor(value.value<QColor>())));
    else
        p.write(target, value);
    QVariant kept = p.read(target);
    // Brings the kept value into the outer types, QColor and double, so that a value taken over
    // unchanged can compare equal to the one set and needs no writing back.
    if (colour)
        kept = ToQColor(kept.value<TColor>());
    else if (kept.metaType().id() == QMetaType::Float)
        kept = kept.toDouble();
    if (kept == value)
        return;
    applying = true;
    control->setProperty(path.constData(), kept);
    applying = false;
}

} // namespace

bool TControl::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::DynamicPropertyChange: {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        if (name.contains('.'))
            Guarded([&] { ApplyDottedProperty(this, name); });
        break;
    }
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(e);
        Guarded([&] {
            if (HintShowing() && !hint_.isEmpty())
                QToolTip::showText(help->globalPos(), ShortHint(hint_), this);
            else
                QToolTip::hideText();
        });
        return true;
    }
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
        // System colours may come from the palette: the picture has to be made again.
        if (SystemColorsFollowPalette())
            Invalidate();
        break;
    case QEvent::ParentAboutToChange:
        // From here until ParentChange, setVisible leaves visible_ alone.
        reparenting_ = true;
        break;
    case QEvent::ParentChange: {
        reparenting_ = false;
        // Qt finishes its own handling first; ParentChanged then works with the new parent in
        // place. The result is returned here so that Qt does not see the event twice.
        const bool result = QWidget::event(e);
        Guarded([this] { ParentChanged(); });
        return result;
    }
    default:
        break;
    }
    // The handlers above catch their own exceptions; this catches those of derived classes that
    // override Qt's handlers directly.
    try {
        return QWidget::event(e);
    } catch (...) {
        // Returning true marks the event as handled, so a failed one is not offered to the parent
        // as well.
        Application()->HandleException(this);
        return true;
    }
}

// --- TWinControl ---------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner)
{
    // Windowed controls fill their own area, so their surface needs no alpha and starts out in
    // their colour.
    SetOpaque(true);
}

TWinControl::~TWinControl()
{
    // Called here because in ~TControl the object has already lost its TWinControl part, and a
    // cast to that class would fail for whoever hears the notice.
    Destroying();
}

void TWinControl::SetTabStop(bool value)
{
    tabStop_ = value;
    // Only the Tab key moves the focus by itself. A mouse press does not, and code can call
    // SetFocus under either policy.
    setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

std::vector<TWinControl*> TWinControl::TabList() const
{
    std::vector<TWinControl*> list;
    if (QWidget* parent = parentWidget())
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<TWinControl*>(o))
                list.push_back(w);
    // Stable, so siblings with equal keys keep the order in which the parent lists them.
    std::stable_sort(list.begin(), list.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    return list;
}

int TWinControl::TabOrder() const
{
    // A TWinControl parent first turns the keys into positions 0, 1, 2 and so on. Below any other
    // parent keys may have gaps, so the place in the sorted list is counted instead.
    if (auto* parent = qobject_cast<TWinControl*>(parentWidget())) {
        parent->SettleTabOrder();
        return tabOrder_;
    }
    const std::vector<TWinControl*> list = TabList();
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    auto* parent = qobject_cast<TWinControl*>(parentWidget());
    // While a form is read, siblings still to come would shift any position set now. The wish is
    // noted and SettleTabOrder places all children together later.
    if (parent && IsLoading()) {
        requestedTabOrder_ = value;
        parent->tabOrderRequested_ = true;
        return;
    }
    if (parent)
        parent->SettleTabOrder();
    std::vector<TWinControl*> list = TabList();
    if (list.empty())
        return;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Limited after this control was taken out of the list: among four siblings a value of 9
    // becomes 3, the last place, and a negative value becomes 0.
    const size_t position = static_cast<size_t>(std::clamp(value, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), this);
    ApplyTabOrder(std::move(list));
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // The first sibling to get here settles the whole row; the ones after it return at once unless
    // a new request or a removal came in between.
    if (auto* parent = ParentControl())
        parent->SettleTabOrder();
}

void TWinControl::SettleTabOrder()
{
    if (tabKeysArePositions_ && !tabOrderRequested_)
        return;
    std::vector<TWinControl*> list;
    for (QObject* o : children())
        if (auto* w = qobject_cast<TWinControl*>(o))
            list.push_back(w);
    std::stable_sort(list.begin(), list.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    if (tabOrderRequested_) {
        // Each child that asked goes where it asked; the others keep their place, and among
        // equals the earlier stays first. A form's own orders end exactly as written.
        std::vector<std::pair<int64_t, TWinControl*>> wanted;
        wanted.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            TWinControl* c = list[i];
            // With A, B and C in this order, where A asked for 2, C for 0 and B for nothing, the
            // keys are 2, 1 and 0 and the result is C, B, A. The request is then cleared so that
            // it counts once.
            wanted.emplace_back(c->requestedTabOrder_ >= 0 ? c->requestedTabOrder_ : int64_t(i), c);
            c->requestedTabOrder_ = -1;
        }
        std::stable_sort(wanted.begin(), wanted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = wanted[i].second;
        tabOrderRequested_ = false;
    }
    // ApplyTabOrder reaches the parent through the first child, so with no children these two
    // fields have to be set here.
    nextTabKey_ = static_cast<int>(list.size());
    tabKeysArePositions_ = true;
    ApplyTabOrder(std::move(list));
}

void TWinControl::ApplyTabOrder(std::vector<TWinControl*> list)
{
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->tabOrder_ = static_cast<int>(i);
        // Qt takes the order in pairs, each putting the second widget after the first: A, B, C
        // needs A with B and then B with C, in that sequence.
        if (i > 0)
            QWidget::setTabOrder(list[i - 1], list[i]);
    }
    if (auto* parent = list.empty() ? nullptr : list.front()->ParentControl()) {
        parent->nextTabKey_ = static_cast<int>(list.size());
        parent->tabKeysArePositions_ = true;
    }
}

void TWinControl::childEvent(QChildEvent* e)
{
    // A child that leaves leaves a gap among the tab keys.
    if (e->removed())
        tabKeysArePositions_ = false;
    TControl::childEvent(e);
}

bool TWinControl::CanFocus() const
{
    for (const QWidget* w = this; w; w = w->parentWidget()) {
        if (w->isHidden() || !w->isEnabled())
            return false;
        // The walk ends at the window: a dialog is judged by itself, not by the state of the form
        // behind it.
        if (w->isWindow())
            break;
    }
    return isVisible();
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetWindowRegion(const TRegion& region)
{
    windowRegion_ = region;
    // An empty region stands for the plain rectangle: the mask is taken away instead of hiding the
    // whole control.
    if (region.IsEmpty())
        clearMask();
    else
        setMask(region.Handle());
}

int TWinControl::ControlCount() const
{
    int count = 0;
    for (QObject* o : children())
        if (qobject_cast<TControl*>(o))
            ++count;
    return count;
}

TControl* TWinControl::Controls(int index) const
{
    // Counts only children that are TControl, in the parent's own order. With a plain QWidget
    // first and two controls after it, index 0 is the first control.
    int i = 0;
    for (QObject* o : children())
        if (auto* c = qobject_cast<TControl*>(o)) {
            if (i == index)
                return c;
            ++i;
        }
    throw EInvalidOperation(QStringLiteral("Control index out of bounds (%1)").arg(index));
}

void TWinControl::Realign()
{
    // The room still free, from which each aligned child takes its strip. In an area of 200 by 100
    // a top child of height 20 gets the full width, a left child of width 50 then gets a height of
    // 80, and a client child gets 150 by 80 at 50, 20. Changing the sequence of alignments would
    // change who owns the corners.
    TRect r = ClientRect();
    const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign align : order) {
        for (QObject* o : children()) {
            auto* c = qobject_cast<TControl*>(o);
            if (!c || c->Align() != align || !c->Visible())
                continue;
            switch (align) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                // The height is read again after SetBounds, which may have limited it.
                r.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                r.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                r.Right -= c->Width();
                break;
            case alClient:
                // Takes nothing off r, so several client children all get the same rectangle and
                // lie on top of each other.
                c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            case alNone:
                break;
            }
        }
    }
}

void TWinControl::resizeEvent(QResizeEvent* e)
{
    // The surface is renewed and OnResize runs before the children are placed, so sizes or
    // alignments the handler sets are taken into account.
    TControl::resizeEvent(e);
    Guarded([this] { Realign(); });
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

void TWinControl::keyPressEvent(QKeyEvent* e)
{
    const uint16_t original = VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    // Passed by reference, so that KeyDown can set it to 0 and swallow the key.
    uint16_t key = original;
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), Qt::NoButton);
    const QString text = e->text();
    GuardedInput([&] {
        if (key != 0)
            KeyDown(key, shift);
        // original tells a swallowed key from one that has no virtual key code: the latter was 0
        // from the start, and its text still goes to KeyPress.
        if (key == 0 && original != 0)
            return; // handled by KeyDown
        if (!text.isEmpty()) {
            // Only the first UTF-16 unit of the text is passed on. What KeyPress writes into this
            // copy is not used here.
            QChar c = text.at(0);
            KeyPress(c);
        }
    });
    e->accept(); // keys belong to the focused control alone, as classic windows have them
}

void TWinControl::keyReleaseEvent(QKeyEvent* e)
{
    e->accept();
    if (e->isAutoRepeat())
        return; // a held key repeats KeyDown only
    uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    const TShiftState shift = ShiftStateFromQt(e->modifiers(), Qt::NoButton);
    // A key without a virtual key code gives no KeyUp, just as it gave no KeyDown.
    if (key != 0)
        GuardedInput([&] { KeyUp(key, shift); });
}

void TWinControl::focusInEvent(QFocusEvent*)
{
    if (entered_)
        return; // the window came back: the control never lost its place
    // Pairs the two notices: DoExit runs only after a DoEnter. It is set before the handler, which
    // may itself move the focus on and so bring focusOutEvent in.
    entered_ = true;
    Guarded([this] { DoEnter(); });
}

void TWinControl::focusOutEvent(QFocusEvent* e)
{
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return; // another window or a popup took the keyboard; the focus stays here
    if (!entered_)
        return;
    entered_ = false;
    Guarded([this] { DoExit(); });
}

// --- TCustomControl, TGraphicControl -------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner)
{
    // Unlike a windowed control this one is not made opaque: where Paint leaves pixels clear, the
    // parent shows through.
    setFocusPolicy(Qt::NoFocus);
}

} // namespace qu
