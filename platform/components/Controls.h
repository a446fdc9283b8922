#pragma once
#include "platform/components/Application.h"
#include "platform/components/Classes.h"
#include "platform/components/Cursors.h"
#include "platform/components/Messages.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace qu {

class TCanvas;
class TControl;
class TFont;
class TPopupMenu;
class TWinControl;

// --- Input types ---------------------------------------------------------------------------------

enum TMouseButton : int { mbLeft, mbRight, mbMiddle };
enum TShiftStateMember : int { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateMember>;

// Where a control docks inside its parent (alNone: where its bounds put it). Named for forms.
namespace AlignKinds {
Q_NAMESPACE
enum TAlign : int { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)
} // namespace AlignKinds
using AlignKinds::TAlign;
using enum AlignKinds::TAlign;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;
// MousePos in screen coordinates; set Handled to stop the default handling.
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
// MousePos in client coordinates; set Handled to keep the popup menu from showing.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// One wheel notch, as the wheel delta counts it.
constexpr int WHEEL_DELTA = 120;

// An operation that the control's state does not allow (focusing a hidden control).
class EInvalidOperation : public Exception { public: using Exception::Exception; };

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The control that holds the mouse capture (pressed and not released, or MouseCapture set).
TControl* GetCaptureControl();

// --- TControl ------------------------------------------------------------------------------------

// A visual component: a QWidget and a TComponent at once. The Qt parent is the control's Parent;
// the owner (TComponent) frees it.
//
// Painting: the control keeps a surface image of its own size with a canvas on it (Canvas()).
// Invalidate() asks for a full Paint() at the next paint event; drawing on Canvas() outside
// Paint() goes to the surface at once and updates just the drawn rectangle on screen. The paint
// event runs a pending Paint() and copies the dirty part of the surface to the screen.
//
// Every Qt event entry catches exceptions and hands them to Application()->HandleException.
class TControl : public QWidget, public TComponent {
    Q_OBJECT
    // Published by every control; the others are published by the classes that show them.
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    explicit TControl(TComponent* AOwner = nullptr);
    ~TControl() override;

    void SetName(const QString& name) override;

    // --- Parent -------------------------------------------------------------------------------
    QWidget* Parent() const { return parentWidget(); }
    // The parent as a windowed control, or null.
    TWinControl* ParentControl() const;
    virtual void SetParent(QWidget* parent);

    // --- Geometry (position in the parent's client area) --------------------------------------
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    // Moves and sizes at once; negative sizes count as 0. The resize reaches Resize().
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual TRect ClientRect() const { return Rect(0, 0, Width(), Height()); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);

    // --- State --------------------------------------------------------------------------------
    // The control's own flag: a visible control shows when its parent does. A control without
    // parent stays off screen until it gets one, or until Show() makes it a window of its own.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show()
    {
        SetVisible(true);
        QWidget::show();
    }
    void Hide() { SetVisible(false); }
    // The control's own flag (a disabled parent disables its children on screen as well).
    virtual bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);

    const QString& Hint() const { return hint_; }
    void SetHint(const QString& value) { hint_ = value; }
    // The hint shows as a tooltip when ShowHint is on (or, with ParentShowHint, the parent's).
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value) { parentShowHint_ = value; }
    bool HintShowing() const; // ShowHint in effect

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);

    const QString& Caption() const { return caption_; }
    // Stores the text and calls TextChanged when it differs.
    void SetCaption(const QString& value);

    TColor Color() const { return color_; }
    void SetColor(TColor value);

    // The control's own font. Its OnChange starts as the control's FontChanged (which clears
    // ParentFont and invalidates); a control may assign its own handler instead.
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont* value); // Assign
    // The font follows the parent control's font while on; changing the font turns it off.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    // Forms keep the font only when it is the control's own.
    Q_INVOKABLE bool IsFontStored() const { return !parentFont_; }

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* value);

    // Opaque: the surface is filled with Color before each full Paint and covers the parent.
    // Not opaque: the surface starts transparent and the parent shows where Paint draws nothing.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool value);
    // The last full Paint of a control that is not opaque left no pixel transparent: until the
    // next full Paint the parent is not painted under it and the surface is copied, not blended.
    bool CoversParent() const { return covers_; }

    // --- Painting -----------------------------------------------------------------------------
    TCanvas* Canvas() const;
    // Full Paint() at the next paint event.
    virtual void Invalidate();
    // Invalidate and paint now.
    void Repaint();
    // Paints whatever is pending for this control now (a pending full Paint or drawn areas).
    void Update();
    // The surface (what Paint and out-of-paint drawing produced), for capture and tests. It holds
    // device pixels at the picture scale (its device pixel ratio); 1 unless the screens ask more.
    const QImage& Surface() const { return surface_; }
    // What lies under the control: its parent's background and the siblings below it, as they
    // paint now, in an opaque image of the control's size (black where nothing paints).
    QImage ParentBackground() const;
    bool PaintPending() const { return paintPending_; }

    // --- Mouse capture ------------------------------------------------------------------------
    bool MouseCapture() const { return GetCaptureControl() == this; }
    void SetMouseCapture(bool value);

    // --- User input -------------------------------------------------------------------------
    // True while this control handles the user's own input: a mouse, key or wheel event, or an
    // action of an assistive tool. Changes made then are the user's edits (Qt's "edited"
    // signals); changes by code, by a data link or by a group partner are not.
    bool HandlingUserInput() const { return userInput_ > 0; }
    // Marks Control as handling the user's input for the scope's lifetime.
    class TUserInputScope {
    public:
        explicit TUserInputScope(TControl* Control) : control_(Control) { ++control_->userInput_; }
        ~TUserInputScope() { --control_->userInput_; }
        TUserInputScope(const TUserInputScope&) = delete;
        TUserInputScope& operator=(const TUserInputScope&) = delete;

    private:
        TControl* control_;
    };

    // --- Messages -----------------------------------------------------------------------------
    // Delivers the message to WndProc synchronously and returns its Result. Exceptions of the
    // handler reach the caller.
    intptr_t Perform(uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);

    // --- Events -------------------------------------------------------------------------------
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TContextPopupEvent OnContextPopup;
    TNotifyEvent OnResize;

    QSize sizeHint() const override;
    // Qt's show and hide keep Visible in step.
    void setVisible(bool visible) override;

protected:
    // --- Overridable behaviour (call the inherited version where the base does something) ----
    // Draws the whole control on Canvas(); runs inside the paint event after Invalidate.
    virtual void Paint() {}
    // Fire OnMouseDown, OnMouseUp, OnMouseMove. X and Y are client coordinates.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    // A left press and release inside the control; fires OnClick.
    virtual void Click();
    // A left double click; fires OnDblClick (MouseDown with ssDouble follows).
    virtual void DblClick();
    // Fires OnMouseWheel; returns whether the wheel was handled (otherwise the parent gets it).
    // WheelDelta is +120 per notch away from the user, -120 towards; MousePos in screen pixels.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    // The mouse entered or left the control; fire OnMouseEnter and OnMouseLeave.
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Fires OnContextPopup; the popup menu shows unless Handled.
    virtual void DoContextPopup(TPoint MousePos, bool& Handled);
    // Caption changed (base: nothing).
    virtual void TextChanged() {}
    // Enabled changed (base: Invalidate).
    virtual void EnabledChanged();
    // Color changed (base: Invalidate).
    virtual void ColorChanged();
    // Font changed through the control's own handler (base: Invalidate).
    virtual void FontChanged();
    // Visible is about to change (base: nothing).
    virtual void VisibleChanging() {}
    // The size changed (base: fires OnResize).
    virtual void Resize();
    // Receives Perform's messages. Base: Result 0. Override, handle yours, pass the rest on.
    virtual void WndProc(TMessage& Message);
    // Removal of the popup menu clears PopupMenu.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    const QObject* PersistentObject() const override { return this; }

    // Runs body as an event entry (exceptions go to Application()->HandleException).
    template <typename Body>
    void Guarded(Body&& body) noexcept;
    // The same for an entry of the user's input (see HandlingUserInput).
    template <typename Body>
    void GuardedInput(Body&& body) noexcept
    {
        TUserInputScope scope(this);
        Guarded(std::forward<Body>(body));
    }

    // --- Qt event entries ---------------------------------------------------------------------
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void EnsureSurface();
    // The scale of a surface of that size: the picture scale, or 1 where that would be too large.
    static int SurfaceScale(QSize size);
    void ClearSurface();
    void SurfaceDrawn(const TRect& r);
    // A full Paint is due: until it ran, the parent paints under the control again.
    void SetPaintPending();
    void SetCovers(bool value);
    void RunPendingPaint();
    void ApplyCursor();
    void AdoptParentFont();
    void ParentChanged();
    void NotifyChildrenFontChanged();
    friend class TScreen;
    friend class TWinControl;

    QImage surface_;
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<TFont> font_;
    QRect dirty_; // drawn outside Paint and not yet on screen
    QString hint_;
    QString caption_;
    TPopupMenu* popupMenu_ = nullptr;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    bool parentFont_ = true;
    bool adoptingFont_ = false;
    bool opaque_ = false;
    bool covers_ = false;
    bool paintPending_ = true;
    bool inPaint_ = false;
    bool resizedInPaint_ = false;
    bool reparenting_ = false;
    bool clicked_ = false;
    int userInput_ = 0;
};

// --- Windowed controls ---------------------------------------------------------------------------

// A control that can take the keyboard focus and hold child controls.
class TWinControl : public TControl {
    Q_OBJECT
public:
    explicit TWinControl(TComponent* AOwner = nullptr);
    ~TWinControl() override;

    // Tab key stops here (focus by Tab); SetFocus works either way.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // Position in the parent's tab sequence, 0 first; setting it moves the others along. While the
    // control is loading, the position is taken when it has been loaded: the positions a form
    // asks for are applied together, each control where it asked to be.
    int TabOrder() const;
    void SetTabOrder(int value);

    void Loaded() override;

    // Visible and enabled, with every parent.
    bool CanFocus() const;
    // Raises EInvalidOperation when the control cannot take the focus.
    void SetFocus();
    bool Focused() const { return hasFocus(); }

    // Clips the control's shape: nothing outside the region shows, and presses outside it do
    // not reach the control. An empty region removes the clip.
    void SetWindowRegion(const TRegion& region);
    const TRegion& WindowRegion() const { return windowRegion_; }

    // The child controls, in creation order.
    int ControlCount() const;
    TControl* Controls(int index) const;

    // Places the children that have an Align.
    void Realign();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    // The focus arrived from another control of the window (or at the window's first
    // activation); fires OnEnter. Switching windows does not count.
    virtual void DoEnter();
    // The focus moved to another control; fires OnExit.
    virtual void DoExit();
    // Key pressed (repeats while held) and released. Key is a virtual key code (VK_...);
    // setting it to 0 ends its handling. The arrow keys arrive here too.
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    // The character a key press types; fires OnKeyPress.
    virtual void KeyPress(QChar& Key);

    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void childEvent(QChildEvent* e) override;

private:
    std::vector<TWinControl*> TabList() const;
    void ApplyTabOrder(std::vector<TWinControl*> list);
    // Makes the children's tab keys their positions again and applies the positions asked for
    // while loading: once after a change, not at every question.
    void SettleTabOrder();
    friend class TControl;

    TRegion windowRegion_;
    int tabOrder_ = -1;          // the key that orders the control among its parent's windowed children
    int requestedTabOrder_ = -1; // asked while loading, not yet applied
    // Of the windowed children: the key the next one gets, whether every key is the child's
    // position, and whether a child asked for a position while loading.
    int nextTabKey_ = 0;
    bool tabKeysArePositions_ = true;
    bool tabOrderRequested_ = false;
    bool tabStop_ = false;
    bool entered_ = false;
};

// A windowed control that paints itself: opaque, focusable, with the arrow keys delivered.
class TCustomControl : public TWinControl {
    Q_OBJECT
public:
    explicit TCustomControl(TComponent* AOwner = nullptr);
};

// A control without a window of its own: not opaque (the parent shows through where it does
// not paint) and never focused.
class TGraphicControl : public TControl {
    Q_OBJECT
public:
    explicit TGraphicControl(TComponent* AOwner = nullptr);
};

template <typename Body>
void TControl::Guarded(Body&& body) noexcept
{
    GuardEventEntry(this, std::forward<Body>(body));
}

// The owner taken as a windowed control (null stays null); any other owner raises EInvalidCast.
TWinControl* OwnerAsWinControl(TComponent* owner);

} // namespace qu
