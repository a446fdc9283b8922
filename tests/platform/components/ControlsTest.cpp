/*
 * Drives the platform's controls with Qt events and checks their handlers, bounds, focus and
 * pixels. Recorder and KeyRecorder override the virtual handlers and append a line per call to a
 * journal, so one assertion compares a whole sequence including its order. The Window fixture
 * supplies an exposed form: Place puts a control on it, while Handle and At aim synthetic input at
 * the native window. Paint tests count Paint calls, inspect the control's own surface or read
 * window pixels, and the two pixel readers differ because one of them repaints the window itself.
 * Tests that change the palette, the picture scale or the cursor table put it back, since that
 * state would carry over to later tests in the process.
 */
#include "platform/components/Controls.h"
#include "platform/components/Application.h"
#include "platform/components/Menus.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace qu;

namespace {

using Journal = std::vector<std::string>;

// The letters come in the order of the table, not in the order of pressing: Shift with the left
// button gives "SL", and a left double click "LD". An empty set gives "-", so a journal line keeps
// the same number of words.
std::string ShiftText(TShiftState s)
{
    std::string t;
    const std::pair<TShiftStateMember, const char*> names[] = {
        {ssShift, "S"}, {ssAlt, "A"}, {ssCtrl, "C"}, {ssLeft, "L"}, {ssRight, "R"}, {ssMiddle, "M"}, {ssDouble, "D"}};
    for (const auto& [m, n] : names)
        if (s.Contains(m))
            t += n;
    return t.empty() ? "-" : t;
}

std::string Xy(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// Any value other than mbLeft and mbRight reads as "middle".
const char* ButtonText(TMouseButton b)
{
    return b == mbLeft ? "left" : b == mbRight ? "right" : "middle";
}

// Writes every virtual the platform calls into a journal.
template <typename Base>
class Recorder : public Base {
public:
    explicit Recorder(TComponent* owner = nullptr) : Base(owner) {}
    // Holds entries in call order. Setup such as SetFocus writes here too, so tests clear it
    // before the input they want to compare.
    Journal log;
    int paints = 0;
    // Off by default, so tests that list presses and keys need not account for pointer movement.
    bool recordMoves = false;
    bool recordHover = false;
    // The answer DoMouseWheel gives in place of the base's, which lets a test play a control that
    // leaves the wheel unhandled.
    bool wheelHandled = true;
    // Runs inside each Paint with the control's canvas. It is called again at every later paint,
    // so whatever it captures by reference has to outlive those paints. When empty, Paint only
    // counts.
    std::function<void(TCanvas*)> painter;

protected:
    void Paint() override
    {
        ++paints;
        if (painter)
            painter(this->Canvas());
    }
    // The entry is written before the base runs, so handlers that the base calls in turn appear
    // after it. The same order holds for the other handlers that forward.
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override
    {
        log.push_back(std::string("down ") + ButtonText(b) + " " + ShiftText(s) + " " + Xy(x, y));
        Base::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override
    {
        log.push_back(std::string("up ") + ButtonText(b) + " " + ShiftText(s) + " " + Xy(x, y));
        Base::MouseUp(b, s, x, y);
    }
    void MouseMove(TShiftState s, int x, int y) override
    {
        if (recordMoves)
            log.push_back("move " + ShiftText(s) + " " + Xy(x, y));
        Base::MouseMove(s, x, y);
    }
    void Click() override
    {
        log.push_back("click");
        Base::Click();
    }
    void DblClick() override
    {
        log.push_back("dblclick");
        Base::DblClick();
    }
    void MouseEnter() override
    {
        if (recordHover)
            log.push_back("enter");
    }
    void MouseLeave() override
    {
        if (recordHover)
            log.push_back("leave");
    }
    // The base still runs, but its result is dropped in favour of wheelHandled.
    bool DoMouseWheel(TShiftState s, int delta, TPoint pos) override
    {
        log.push_back("wheel " + std::to_string(delta));
        Base::DoMouseWheel(s, delta, pos);
        return wheelHandled;
    }
    // Reads the caption inside the notification, so the journal shows whether the new text was
    // already in place when the handler ran.
    void TextChanged() override { log.push_back("text " + this->Caption().toStdString()); }
    void WndProc(TMessage& m) override
    {
        // One message number is answered here and kept from the base. The result 42 differs from
        // the 0 of an unhandled message, so a caller can tell that the answer came from this
        // handler.
        if (m.Msg == WM_USER + 100) {
            log.push_back("message " + std::to_string(m.WParam) + " " + std::to_string(m.LParam));
            m.Result = 42;
            return;
        }
        Base::WndProc(m);
    }
};

// Adds keys and focus to the journal. It is built on the windowed control only, because a graphic
// control never takes the focus.
class KeyRecorder : public Recorder<TCustomControl> {
public:
    using Recorder::Recorder;
    bool swallowKeys = false;

protected:
    void KeyDown(uint16_t& key, TShiftState s) override
    {
        log.push_back("keydown " + std::to_string(key) + " " + ShiftText(s));
        // The key is a reference, so the zero reaches both the base and the caller, for whom it
        // means that the key was consumed. The entry above is written first and still shows the
        // original code.
        if (swallowKeys)
            key = 0;
        TCustomControl::KeyDown(key, s);
    }
    void KeyUp(uint16_t& key, TShiftState s) override
    {
        log.push_back("keyup " + std::to_string(key));
        TCustomControl::KeyUp(key, s);
    }
    void KeyPress(QChar& c) override
    {
        // The cast keeps a single byte, which is enough for the ASCII characters typed in these
        // tests.
        log.push_back(std::string("keypress ") + char(c.unicode()));
        TCustomControl::KeyPress(c);
    }
    void DoEnter() override
    {
        log.push_back("enter-focus");
        TCustomControl::DoEnter();
    }
    void DoExit() override
    {
        log.push_back("exit-focus");
        TCustomControl::DoExit();
    }
};

using Custom = Recorder<TCustomControl>;
using Graphic = Recorder<TGraphicControl>;

// A shown window (a windowed control without owner) that the test's controls live in. Synthetic
// input goes through the window, so Qt picks the receiver as it would for a real mouse.
class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 300, 200);
        form.show();
        // windowHandle() is null until the form has a native window, and paint events need an
        // exposed one. A fatal failure in SetUp makes the test framework skip the test body, so no
        // test runs against a missing window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Sets the parent before the bounds, because bounds are relative to the parent, then runs the
    // event loop so that the first paint is over on return. Tests that count paints rely on this.
    // Ownership stays with the owner given to the control's constructor.
    template <typename T>
    T* Place(T* control, int l, int t, int w, int h)
    {
        control->SetParent(&form);
        control->SetBounds(l, t, w, h);
        QApplication::processEvents();
        return control;
    }
    // Input sent to the native window passes through Qt's own hit testing, capture and focus
    // handling, which sending it straight to a widget would skip.
    QWindow* Handle() { return form.windowHandle(); }
    // A point of a control in window coordinates.
    static QPoint At(const TControl* c, int x, int y) { return c->mapTo(c->window(), QPoint(x, y)); }

    // A fresh form for each test. It owns the controls constructed with it as owner and frees them
    // when the fixture goes, after the test body.
    TWinControl form;
};

} // namespace

// --- Geometry and state --------------------------------------------------------------------------

TEST(ControlGeometry, BoundsAndClientRectFollowSetBounds)
{
    Custom c;
    c.SetBounds(10, 20, 30, 40);
    // Right and Bottom are exclusive edges: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(c.BoundsRect(), Rect(10, 20, 40, 60));
    EXPECT_EQ(c.ClientRect(), Rect(0, 0, 30, 40));
    // A negative width becomes 0 instead of being refused, and the position stays. The rectangle
    // at the end therefore has equal left and right edges: 3 + 0 = 3, with 20 + 7 = 27 at the
    // bottom.
    c.SetWidth(-5);
    EXPECT_EQ(c.Width(), 0);
    c.SetLeft(3);
    c.SetHeight(7);
    EXPECT_EQ(c.BoundsRect(), Rect(3, 20, 3, 27));
}

TEST(ControlGeometry, ExtremeBoundsStayWithinWhatAWidgetCanHave)
{
    Custom parent;
    Custom c;
    // The parent makes this a child widget, which is held to Qt's widget limit. A control without
    // a parent is a window and falls under the smaller picture limit tested next.
    c.SetParent(&parent);
    c.SetBounds(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(c.Left(), QWIDGETSIZE_MAX);
    EXPECT_EQ(c.Top(), -QWIDGETSIZE_MAX);
    EXPECT_EQ(c.Width(), QWIDGETSIZE_MAX);
    // Position and size are limited separately, so the right edge may reach twice QWIDGETSIZE_MAX,
    // which still fits an int without overflow.
    EXPECT_EQ(c.BoundsRect().Right, c.Left() + c.Width()); // no edge beyond the coordinates
    c.SetLeft(INT_MIN);
    EXPECT_EQ(c.Left(), -QWIDGETSIZE_MAX);
    // The most negative width also ends at 0, and the valid height of 5 is kept: the bottom edge
    // is 2 + 5 = 7.
    c.SetBounds(1, 2, INT_MIN, 5);
    EXPECT_EQ(c.BoundsRect(), Rect(1, 2, 1, 7));
}

TEST(ControlGeometry, AWindowStaysWithinTheLargestPicture)
{
    // Qt gives a shown window a backing store of its whole size.
    Custom c;
    c.SetBounds(0, 0, 30, INT_MAX);
    EXPECT_EQ(c.Width(), 30);
    EXPECT_TRUE(PictureSizeAllowed(c.Width(), c.Height()));
    // Only the offending side is cut: the width of 30 passes through unchanged.
    EXPECT_EQ(c.Height(), MaxPictureSide);
    c.SetBounds(0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(c.Width(), MaxPictureSide);
    // With both sides too large the height is not compared with a fixed number. It only has to
    // form an allowed size together with the width.
    EXPECT_TRUE(PictureSizeAllowed(c.Width(), c.Height()));
    // An ordinary size must come through untouched, so the limit may not round or shrink it.
    c.SetBounds(0, 0, 576, 561);
    EXPECT_EQ(c.BoundsRect(), Rect(0, 0, 576, 561));
}

TEST_F(Window, BeyondTheLargestSurfaceAControlPaintsNothingAndGoesOnWorking)
{
    auto* c = Place(new Recorder<TCustomControl>(&form), 10, 10, 50, 40);
    // The painter draws in the oversized rounds as well, so drawing on the canvas has to be
    // harmless while there is no surface behind it.
    c->painter = [](TCanvas* canvas) { canvas->Rectangle(0, 0, 20, 20); };
    c->Repaint();
    EXPECT_FALSE(c->Surface().isNull());
    // The second size exceeds the side limit by a single pixel while its area stays small, so the
    // side has to be checked by itself. As a child, the control keeps such bounds and only loses
    // its surface.
    for (const QSize size : {QSize(227412, 113877), QSize(MaxPictureSide + 1, 10), QSize(20000, 20000)}) {
        c->SetBounds(10, 10, size.width(), size.height());
        c->Repaint();
        QApplication::processEvents();
        EXPECT_TRUE(c->Surface().isNull());
        EXPECT_FALSE(c->PaintPending()) << "Paint ran, on no surface";
    }
    // Counted after the loop, because the number of paints in the oversized rounds does not matter
    // here. Going back to 50 by 40 must then give exactly one more paint and a surface again.
    const int paints = c->paints;
    c->SetBounds(10, 10, 50, 40);
    c->Repaint();
    EXPECT_EQ(c->paints, paints + 1);
    EXPECT_EQ(c->Surface().size(), QSize(50, 40));
}

// Qt holds back the resize event of a hidden widget until it is shown, so the control has to
// report the change itself, within SetBounds.
TEST(ControlGeometry, ResizeRunsAtOnceEvenWhileHidden)
{
    Custom c;
    int resizes = 0;
    c.OnResize = [&](TObject* sender) {
        EXPECT_EQ(sender, &c);
        ++resizes;
    };
    // Width and height change together and count as one resize. The surface already has the new
    // size although nothing has been painted.
    c.SetBounds(0, 0, 50, 60);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(c.Surface().size(), QSize(50, 60));
    c.SetBounds(5, 5, 50, 60); // a move is not a resize
    EXPECT_EQ(resizes, 1);
}

TEST(ControlGeometry, AlignedChildrenShareTheParentsClientArea)
{
    TWinControl parent;
    parent.SetBounds(0, 0, 200, 100);
    auto* top = new Custom(&parent);
    auto* left = new Custom(&parent);
    auto* client = new Custom(&parent);
    for (TControl* c : {(TControl*)top, (TControl*)left, (TControl*)client}) {
        // The constructor argument sets only the owner. The parent is a separate link, and
        // ControlCount and Controls follow the parent, in the order in which the children were
        // added.
        c->SetParent(&parent);
        c->SetBounds(0, 0, 30, 20);
    }
    ASSERT_EQ(parent.ControlCount(), 3);
    EXPECT_EQ(parent.Controls(1), left);
    // The alignments are set in the reverse of the order in which they claim space. The result
    // must not depend on that: top takes the full width at its height of 20, left takes its width
    // of 30 below that, and client gets the rest, from (30, 20) to (200, 100).
    client->SetAlign(alClient);
    left->SetAlign(alLeft);
    top->SetAlign(alTop);
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 20, 30, 100));
    EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 200, 100));
    // Resizing the parent lays the children out again without further calls: the client's far
    // corner moves with the parent to (300, 120).
    parent.SetBounds(0, 0, 300, 120);
    EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 300, 120));
}

TEST_F(Window, VisibleIsTheControlsOwnFlag)
{
    // Visible() is what was asked of the control, while isVisible() also depends on its parents.
    // The two differ until Place puts the control on the shown form.
    auto* before = new Custom(&form);
    EXPECT_TRUE(before->Visible());
    EXPECT_FALSE(before->isVisible()) << "no parent: not on screen";
    Place(before, 0, 0, 10, 10);
    EXPECT_TRUE(before->isVisible()) << "a parent that shows shows it";

    before->SetVisible(false);
    EXPECT_FALSE(before->isVisible());
    before->show(); // Qt's own calls keep the flag in step
    EXPECT_TRUE(before->Visible());

    // This parent is never shown, so the child keeps its own flag at true while Qt reports it as
    // not visible.
    TWinControl hiddenParent;
    auto* child = new Graphic(&hiddenParent);
    child->SetParent(&hiddenParent);
    EXPECT_TRUE(child->Visible());
    EXPECT_FALSE(child->isVisible());
}

TEST(ControlState, CaptionChangeNotifiesOnlyOnRealChange)
{
    Graphic c;
    c.SetCaption("Tank");
    c.SetCaption("Tank");
    c.SetCaption("");
    // Three calls leave two entries, because the repeated "Tank" is no change. Clearing the
    // caption is one, and its entry ends in the space before the empty text.
    EXPECT_EQ(c.log, (Journal{"text Tank", "text "}));
}

TEST_F(Window, ColorEnabledAndFontChangesAskForAFullPaint)
{
    auto* c = Place(new Custom(&form), 0, 0, 10, 10);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"color", [&] { c->SetColor(clRed); }},
        {"enabled", [&] { c->SetEnabled(false); }},
        {"font", [&] { c->Font()->SetSize(14); }},
    };
    for (const auto& [what, change] : changes) {
        // Each change starts from a control with nothing pending, otherwise the request left by
        // the previous change would satisfy the check. This also needs Repaint to work on the
        // disabled control, since the font changes after that.
        c->Repaint();
        ASSERT_FALSE(c->PaintPending());
        change();
        EXPECT_TRUE(c->PaintPending()) << what;
    }
    EXPECT_FALSE(c->Enabled());
    EXPECT_FALSE(c->isEnabled());
}

TEST_F(Window, APaletteChangeRepaintsInThePalettesFaceWhileColoursFollowIt)
{
    auto* c = Place(new Custom(&form), 0, 0, 10, 10);
    // The palette belongs to the whole application, so it is kept here and put back on the way and
    // at the end.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    // Qt tells every widget of a palette change once its event loop runs; here as Qt would.
    QEvent change(QEvent::ApplicationPaletteChange);
    c->Repaint();
    QApplication::setPalette(dark);
    QCoreApplication::sendEvent(c, &change);
    EXPECT_FALSE(c->PaintPending()) << "switch off: the classic colours do not change";
    QApplication::setPalette(saved);

    // With the switch on, the same palette and the same event must now lead to a paint. The
    // original palette was restored first, so that setting the dark one is a change again.
    SetSystemColorsFollowPalette(true);
    c->Repaint();
    QApplication::setPalette(dark);
    QCoreApplication::sendEvent(c, &change);
    EXPECT_TRUE(c->PaintPending());
    c->Repaint();
    EXPECT_EQ(c->Surface().pixel(5, 5), qRgb(50, 50, 50)) << "an opaque control fills with clBtnFace";
    SetSystemColorsFollowPalette(false);
    QApplication::setPalette(saved);
}

TEST_F(Window, AtPictureScaleTwoTheSurfaceHoldsDevicePixelsAndLayoutStaysLogical)
{
    SetPictureScale(2);
    auto* c = Place(new Custom(&form), 5, 5, 30, 20);
    c->Repaint();
    // Twice the logical 30 by 20. The width, the clip rectangle and thus drawing code keep using
    // logical units.
    EXPECT_EQ(c->Surface().size(), QSize(60, 40));
    EXPECT_EQ(c->Surface().devicePixelRatio(), 2.0);
    EXPECT_EQ(c->Width(), 30);
    EXPECT_EQ(c->Canvas()->ClipRect(), TRect(0, 0, 30, 20));
    EXPECT_EQ(c->ParentBackground().size(), QSize(60, 40));
    // Ends the scale of 2, also for the tests that follow. The surface is replaced when the
    // control paints, hence the Repaint before the size is checked.
    SetPictureScale(0);
    c->Repaint();
    EXPECT_EQ(c->Surface().size(), QSize(30, 20)) << "back to ratio 1 at the next paint";
}

TEST(ControlState, ParentFontFollowsTheParentUntilTheFontIsChanged)
{
    TWinControl parent;
    parent.Font()->SetName("Arial");
    parent.Font()->SetSize(12);
    auto* child = new Graphic(&parent);
    child->SetParent(&parent);
    EXPECT_TRUE(child->ParentFont());
    EXPECT_EQ(child->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(child->Font()->Size(), 12);

    // While ParentFont is true, a later change to the parent's font object reaches the child as
    // well, not just the font present when it was parented.
    parent.Font()->SetSize(14);
    EXPECT_EQ(child->Font()->Size(), 14);

    // Changing the child's own font object is enough to clear ParentFont, and from then on the
    // parent's size of 20 no longer arrives.
    child->Font()->SetSize(9);
    EXPECT_FALSE(child->ParentFont());
    parent.Font()->SetSize(20);
    EXPECT_EQ(child->Font()->Size(), 9);
}

TEST(ControlState, ShowHintComesFromTheParentUnlessSet)
{
    TWinControl parent;
    auto* child = new Graphic(&parent);
    child->SetParent(&parent);
    EXPECT_FALSE(child->HintShowing());
    parent.SetShowHint(true);
    EXPECT_TRUE(child->HintShowing());
    // Setting the flag, even to false, detaches the control from its parent. The parent still has
    // hints on, so the answer below comes from the control itself.
    child->SetShowHint(false);
    EXPECT_FALSE(child->ParentShowHint());
    EXPECT_FALSE(child->HintShowing());
}

TEST_F(Window, HintShowsAsTooltipOnlyWhileShowHintIsInEffect)
{
    auto* c = Place(new Graphic(&form), 10, 10, 40, 30);
    // The tooltip takes the part before the "|", and the carriage return in it becomes a line
    // feed.
    c->SetHint(QStringLiteral("Value= 50.0 %\rSignalName1|long text"));
    const auto ask = [&] {
        QHelpEvent request(QEvent::ToolTip, QPoint(5, 5), c->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(c, &request);
    };
    ask();
    EXPECT_FALSE(QToolTip::isVisible());
    form.SetShowHint(true);
    ask();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Value= 50.0 %\nSignalName1"));
    // The tooltip is shared by the application. Left open, it would upset a later check that none
    // is visible.
    QToolTip::hideText();
}

// --- Cursors ---------------------------------------------------------------------------------------

TEST(ScreenCursors, NumbersResolveThroughTheScreenTable)
{
    TWinControl parent;
    Graphic c;
    // A parent is needed for the last step, where crDefault hands the choice of cursor back to it.
    c.SetParent(&parent);
    const std::pair<TCursor, Qt::CursorShape> cases[] = {
        {crArrow, Qt::ArrowCursor},       {crCross, Qt::CrossCursor},   {crIBeam, Qt::IBeamCursor},
        {crHandPoint, Qt::PointingHandCursor}, {crSizeNS, Qt::SizeVerCursor}, {crHourGlass, Qt::WaitCursor},
        {777, Qt::ArrowCursor}, // nothing installed: the arrow
    };
    for (const auto& [number, shape] : cases) {
        c.SetCursor(number);
        // The control keeps the number it was given even when no cursor is installed under it, as
        // with 777. Only the shape shown falls back to the arrow.
        EXPECT_EQ(c.Cursor(), number);
        EXPECT_EQ(c.cursor().shape(), shape) << number;
    }
    c.SetCursor(crDefault);
    EXPECT_FALSE(c.testAttribute(Qt::WA_SetCursor)) << "crDefault takes the parent's cursor";
}

TEST(ScreenCursors, InstallingANumberReachesControlsThatShowIt)
{
    Graphic c;
    // The number is set before anything is installed under it. The control has to be updated when
    // the table changes, both at the installation and at the removal, without SetCursor being
    // called again.
    c.SetCursor(5);
    EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
    Screen()->SetCursors(5, QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(c.cursor().shape(), Qt::PointingHandCursor);
    Graphic later;
    later.SetCursor(5);
    EXPECT_EQ(later.cursor().shape(), Qt::PointingHandCursor);
    Screen()->RemoveCursor(5);
    EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
    Screen()->RemoveCursor(crArrow); // the stock cursors stay
    EXPECT_TRUE(Screen()->HasCursor(crArrow));
}

// --- Ownership of controls -------------------------------------------------------------------------

TEST(ControlOwnership, OwnerFreesChildrenThatAreAlsoItsQtChildrenOnce)
{
    auto* form = new TWinControl;
    auto* a = new Custom(form);
    auto* b = new Graphic(form);
    a->SetParent(form);
    // Deleting the form can now reach b in two ways: through the form's list of owned components
    // and as a Qt child of a. Whichever comes first has to take b out of the other.
    b->SetParent(a); // Qt parent differs from owner
    bool bGone = false;
    // The destroyed signal shows that b was freed at all, which the absence of a double free would
    // not prove.
    QObject::connect(b, &QObject::destroyed, [&] { bGone = true; });
    delete form; // the sanitizer build catches a double free here
    EXPECT_TRUE(bGone);
}

TEST(ControlOwnership, QtParentFreeingAControlTakesItOffItsOwnersList)
{
    TWinControl owner;
    // The host is a plain Qt widget that knows nothing of owners. Its destructor frees the
    // control, which must take itself off the owner's list, or the owner would free it a second
    // time.
    auto* host = new QWidget;
    auto* c = new Graphic(&owner);
    c->SetParent(host);
    delete host;
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(ControlOwnership, FreeingThePopupMenuClearsTheControlsReference)
{
    TWinControl form;
    auto* menu = new TPopupMenu(&form);
    auto* c = new Graphic(&form);
    c->SetPopupMenu(menu);
    // The menu goes while the control lives on, so the control has to drop its pointer instead of
    // returning one to freed memory.
    delete menu;
    EXPECT_EQ(c->PopupMenu(), nullptr);
}

TEST(ControlOwnership, OnlyAWindowedOwnerCanBeTakenAsParent)
{
    TWinControl windowed;
    Graphic graphic;
    EXPECT_EQ(OwnerAsWinControl(&windowed), &windowed);
    // A null owner passes through as null. Only an existing owner of the wrong kind raises.
    EXPECT_EQ(OwnerAsWinControl(nullptr), nullptr);
    EXPECT_THROW(OwnerAsWinControl(&graphic), EInvalidCast);
}

// --- Messages --------------------------------------------------------------------------------------

TEST(ControlMessages, PerformReachesTheHandlerSynchronously)
{
    Graphic c;
    // The arguments arrive as sent, including the sign of -1, and the 42 is the handler's m.Result
    // handed back as the return value.
    EXPECT_EQ(c.Perform(WM_USER + 100, 7, -1), 42);
    EXPECT_EQ(c.log, (Journal{"message 7 -1"}));
    EXPECT_EQ(c.Perform(CM_GETDATALINK), 0) << "unhandled messages answer 0";
}

// --- Mouse -----------------------------------------------------------------------------------------

TEST_F(Window, PressAndReleaseGiveDownClickUpWithButtonShiftAndPosition)
{
    auto* c = Place(new Custom(&form), 20, 30, 50, 40);
    QTest::mousePress(Handle(), Qt::LeftButton, Qt::ShiftModifier, At(c, 5, 6));
    // A press captures the mouse by itself, and the release ends that capture, as the last check
    // shows.
    EXPECT_EQ(GetCaptureControl(), c);
    QTest::mouseRelease(Handle(), Qt::LeftButton, Qt::ShiftModifier, At(c, 7, 8));
    QTest::mouseClick(Handle(), Qt::RightButton, Qt::ControlModifier, At(c, 1, 2));
    // The shift state holds the pressed button on the way down but no longer on the way up: "SL",
    // then "S". Click runs before MouseUp, and the right button gives no click.
    EXPECT_EQ(c->log, (Journal{"down left SL 5,6", "click", "up left S 7,8", "down right CR 1,2", "up right C 1,2"}));
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(Window, DoubleClickCallsDblClickThenMouseDownWithDouble)
{
    auto* c = Place(new Custom(&form), 20, 30, 50, 40);
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, At(c, 5, 5));
    // The helper sends two full press and release pairs. The second press gives DblClick and a
    // MouseDown with the double flag, and its release gives no second click.
    EXPECT_EQ(c->log, (Journal{"down left L 5,5", "click", "up left - 5,5", "dblclick", "down left LD 5,5",
                               "up left - 5,5"}));
}

TEST_F(Window, PressedControlKeepsTheMouseAndClicksOnlyWhenReleasedInside)
{
    auto* c = Place(new Custom(&form), 20, 30, 50, 40);
    QTest::mousePress(Handle(), Qt::LeftButton, {}, At(c, 5, 5));
    c->recordMoves = true;
    // The point lies outside the 50 by 40 control. Because of the capture, the move and the
    // release still arrive, in the control's own coordinates, and releasing there gives no click.
    QTest::mouseMove(Handle(), At(c, 100, 120));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, At(c, 100, 120));
    EXPECT_EQ(c->log, (Journal{"down left L 5,5", "move L 100,120", "up left - 100,120"}));
}

TEST_F(Window, MovesArriveWithoutButtonsAndEnterLeaveFollowThePointer)
{
    auto* c = Place(new Graphic(&form), 20, 30, 50, 40);
    c->recordMoves = true;
    c->recordHover = true;
    // Puts the pointer outside the control first, so that the next move is a real entry wherever
    // the pointer was before.
    QTest::mouseMove(Handle(), QPoint(200, 150));
    QTest::mouseMove(Handle(), At(c, 3, 4));
    QTest::mouseMove(Handle(), QPoint(200, 150));
    EXPECT_EQ(c->log, (Journal{"enter", "move - 3,4", "leave"}));
}

TEST_F(Window, WindowRegionKeepsPressesOutsideItFromTheControl)
{
    auto* c = Place(new Custom(&form), 20, 30, 50, 50);
    // The region is a circle of radius 25 around (25, 25). The corner point (1, 1) is about 34
    // away from the centre, so it falls outside although it is within the control's rectangle.
    c->SetWindowRegion(CreateEllipticRgn(0, 0, 50, 50));
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(c, 1, 1));
    EXPECT_TRUE(c->log.empty()) << "a corner outside the circle";
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(c, 25, 25));
    EXPECT_EQ(c->log, (Journal{"down left L 25,25", "click", "up left - 25,25"}));
    c->SetWindowRegion(TRegion());
    c->log.clear();
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(c, 1, 1));
    // The three entries are down, click and up.
    EXPECT_EQ(c->log.size(), 3u) << "an empty region removes the clip";
}

TEST_F(Window, ExplicitMouseCaptureLastsUntilReleased)
{
    auto* c = Place(new Custom(&form), 20, 30, 50, 40);
    c->SetMouseCapture(true);
    EXPECT_TRUE(c->MouseCapture());
    // The point is outside the control. Its press and release would end the capture a press makes,
    // but not one that was asked for by name.
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, QPoint(250, 180));
    EXPECT_TRUE(c->MouseCapture()) << "a click does not end an explicit capture";
    c->SetMouseCapture(false);
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(Window, WheelNotchesArriveAsDeltasOf120AndUnhandledOnesGoToTheParent)
{
    auto* c = Place(new Custom(&form), 20, 30, 100, 100);
    for (int delta : {120, -120}) {
        // Qt counts one wheel notch as an angle of 120, and that number must arrive unscaled and
        // with its sign.
        QWheelEvent e(QPointF(5, 5), QPointF(At(c, 5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &e);
        EXPECT_TRUE(e.isAccepted());
    }
    EXPECT_EQ(c->log, (Journal{"wheel 120", "wheel -120"}));

    c->wheelHandled = false;
    c->log.clear();
    QWheelEvent e(QPointF(5, 5), QPointF(At(c, 5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(c, &e);
    EXPECT_EQ(c->log, (Journal{"wheel 120"}));
    // The result of DoMouseWheel decides whether the event is accepted, and Qt offers only ignored
    // wheel events to the parent.
    EXPECT_FALSE(e.isAccepted()) << "Qt passes an ignored wheel on to the parent";
}

TEST_F(Window, ContextRequestAsksOnContextPopupThenShowsThePopupMenu)
{
    auto* c = Place(new Custom(&form), 20, 30, 50, 40);
    auto* menu = new TPopupMenu(&form);
    c->SetPopupMenu(menu);
    int popups = 0;
    menu->OnPopup = [&](TObject*) { ++popups; };
    bool handle = true;
    TPoint asked;
    // The position comes in the control's coordinates. Setting handled to true keeps the popup
    // menu from opening, and false lets it open.
    c->OnContextPopup = [&](TObject*, TPoint pos, bool& handled) {
        asked = pos;
        handled = handle;
    };
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 6), At(c, 4, 6));
    QApplication::sendEvent(c, &request);
    EXPECT_EQ(asked, Point(4, 6));
    EXPECT_EQ(popups, 0) << "handled by OnContextPopup";
    handle = false;
    QApplication::sendEvent(c, &request);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu->PopupComponent(), c);
    // The menu opens without blocking, so it is still up when sendEvent returns and has to be
    // closed before the next test sends input.
    menu->Menu()->close();
}

// --- Keys and focus --------------------------------------------------------------------------------

TEST(VirtualKeys, QtKeysMapToTheClassicCodes)
{
    // The flag says that the key came from the keypad. It matters for digits, where 7 becomes
    // VK_NUMPAD0 + 7, but not for Home, which is the same key in both places. F keys count up from
    // VK_F1, so F5 is VK_F1 + 4. An unknown key gives 0, which also stands for no key.
    const std::tuple<int, bool, uint16_t> cases[] = {
        {Qt::Key_PageUp, false, VK_PRIOR}, {Qt::Key_PageDown, false, VK_NEXT}, {Qt::Key_Home, false, VK_HOME},
        {Qt::Key_End, false, VK_END},      {Qt::Key_Left, false, VK_LEFT},     {Qt::Key_Up, false, VK_UP},
        {Qt::Key_Right, false, VK_RIGHT},  {Qt::Key_Down, false, VK_DOWN},     {Qt::Key_A, false, 'A'},
        {Qt::Key_7, false, '7'},           {Qt::Key_7, true, VK_NUMPAD0 + 7},  {Qt::Key_Home, true, VK_HOME},
        {Qt::Key_F5, false, VK_F1 + 4},    {Qt::Key_Enter, true, VK_RETURN},   {Qt::Key_Escape, false, VK_ESCAPE},
        {Qt::Key_unknown, false, 0},
    };
    for (const auto& [qt, keypad, vk] : cases)
        EXPECT_EQ(VirtualKeyFromQt(qt, keypad), vk) << qt;
}

TEST_F(Window, FocusedControlGetsNavigationKeysAndCharacters)
{
    auto* c = Place(new KeyRecorder(&form), 10, 10, 50, 50);
    c->SetTabStop(true);
    c->SetFocus();
    ASSERT_TRUE(c->Focused());
    // Drops the "enter-focus" entry that SetFocus has just written.
    c->log.clear();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                        Qt::Key_Home, Qt::Key_End})
        QTest::keyPress(Handle(), key);
    QTest::keyClick(Handle(), 'A');
    QTest::keyPress(Handle(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    // The navigation keys were pressed without release and give only "keydown". The letter adds a
    // character and a release. For the last key the test library first presses Shift (16) and
    // Control (17) themselves, so the state grows from "S" to "SC" before the arrow arrives.
    EXPECT_EQ(c->log, (Journal{"keydown 37 -", "keydown 38 -", "keydown 39 -", "keydown 40 -", "keydown 33 -",
                               "keydown 34 -", "keydown 36 -", "keydown 35 -", "keydown 65 -", "keypress A",
                               "keyup 65", "keydown 16 S", "keydown 17 SC", "keydown 39 SC"}));
    EXPECT_TRUE(c->Focused()) << "arrow keys do not move the focus";
}

TEST_F(Window, KeyZeroedInKeyDownTypesNothingAndRepeatsDoNotRelease)
{
    auto* c = Place(new KeyRecorder(&form), 10, 10, 50, 50);
    c->SetFocus();
    // KeyDown now sets the key to 0, so no "keypress" follows. The release is reported all the
    // same.
    c->swallowKeys = true;
    c->log.clear();
    QTest::keyClick(Handle(), Qt::Key_B);
    QTest::keyRelease(Handle(), Qt::Key_B, {}); // stands in for an auto-repeat below
    // The last argument marks this release as an auto-repeat, and it leaves no entry for key 67.
    // The plain release before it does count, although no press preceded it.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c", true);
    QApplication::sendEvent(c, &repeat);
    EXPECT_EQ(c->log, (Journal{"keydown 66 -", "keyup 66", "keyup 66"}));
}

TEST_F(Window, EnterAndExitFollowTheFocusBetweenControls)
{
    auto* a = Place(new KeyRecorder(&form), 10, 10, 30, 30);
    auto* b = Place(new KeyRecorder(&form), 50, 10, 30, 30);
    a->SetFocus();
    b->SetFocus();
    // Each control has a journal of its own, so the order between a's exit and b's entry is not
    // checked here.
    EXPECT_EQ(a->log, (Journal{"enter-focus", "exit-focus"}));
    EXPECT_EQ(b->log, (Journal{"enter-focus"}));
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Focused());
}

TEST_F(Window, TabStopsFollowTabOrder)
{
    auto* a = Place(new KeyRecorder(&form), 10, 10, 30, 30);
    auto* b = Place(new KeyRecorder(&form), 50, 10, 30, 30);
    auto* c = Place(new KeyRecorder(&form), 90, 10, 30, 30);
    auto* g = Place(new Graphic(&form), 130, 10, 30, 30);
    for (TWinControl* w : {(TWinControl*)a, (TWinControl*)b, (TWinControl*)c})
        w->SetTabStop(true);
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(c->TabOrder(), 2);
    // Moving c from 2 to 0 shifts the others up by one instead of giving two controls the same
    // number: a goes from 0 to 1 and b from 1 to 2.
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 2);

    c->SetFocus();
    QTest::keyClick(Handle(), Qt::Key_Tab);
    EXPECT_TRUE(a->Focused());
    QTest::keyClick(Handle(), Qt::Key_Tab);
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(g->focusPolicy(), Qt::NoFocus) << "a graphic control is never focused";
}

TEST_F(Window, TabOrdersAskedWhileLoadingAreTakenTogetherOnceLoaded)
{
    auto* a = Place(new KeyRecorder(&form), 10, 10, 30, 30);
    auto* b = Place(new KeyRecorder(&form), 50, 10, 30, 30);
    auto* c = Place(new KeyRecorder(&form), 90, 10, 30, 30);
    const std::vector<KeyRecorder*> all{a, b, c};
    for (KeyRecorder* w : all) {
        w->SetTabStop(true);
        // Marks the controls as still loading, so that the tab orders set next are requests to be
        // settled by Loaded.
        w->SetLoading(true);
    }
    // The requests reverse the order of placement, and they are neither made nor completed in the
    // order asked for. The numbers are checked only after the last control is loaded.
    c->SetTabOrder(0);
    a->SetTabOrder(2);
    b->SetTabOrder(1);
    for (KeyRecorder* w : all)
        w->Loaded();
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    EXPECT_EQ(a->TabOrder(), 2);
    c->SetFocus();
    QTest::keyClick(Handle(), Qt::Key_Tab);
    EXPECT_TRUE(b->Focused()) << "the Tab key follows the order";
    QTest::keyClick(Handle(), Qt::Key_Tab);
    EXPECT_TRUE(a->Focused());

    // A control that goes closes the gap; one that comes is last.
    delete b;
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    auto* d = Place(new KeyRecorder(&form), 130, 10, 30, 30);
    EXPECT_EQ(d->TabOrder(), 2);
    // The newcomer moves from last to first: d becomes 0, and c and a each go up by one.
    d->SetTabOrder(0);
    EXPECT_EQ(d->TabOrder(), 0);
    EXPECT_EQ(c->TabOrder(), 1);
    EXPECT_EQ(a->TabOrder(), 2);
}

TEST_F(Window, SetFocusOnAHiddenOrDisabledControlRaises)
{
    auto* c = Place(new KeyRecorder(&form), 10, 10, 30, 30);
    c->SetVisible(false);
    EXPECT_FALSE(c->CanFocus());
    EXPECT_THROW(c->SetFocus(), EInvalidOperation);
    c->SetVisible(true);
    // The control itself is visible and enabled here. A disabled parent is enough to refuse the
    // focus.
    form.SetEnabled(false);
    EXPECT_THROW(c->SetFocus(), EInvalidOperation);
    form.SetEnabled(true);
    EXPECT_NO_THROW(c->SetFocus());
}

// --- Painting --------------------------------------------------------------------------------------

namespace {

// Records the regions of the paint events a widget receives.
class PaintRegions : public QObject {
public:
    // The widget does not own the filter, and Qt removes it when either of them is destroyed, so a
    // local object in a test will do.
    explicit PaintRegions(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRegion> regions;

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(e)->region());
        // False passes the event on, so the widget still paints after its region is noted.
        return false;
    }
};

QRgb ScreenPixel(QWidget& window, const TControl* c, int x, int y)
{
    // grab() renders the whole window anew, which paints the controls again and shows what they
    // would draw, not what is on the screen. The position is logical and used as a pixel index, so
    // it fits only at a ratio of 1.
    return window.grab().toImage().pixel(c->mapTo(&window, QPoint(x, y)));
}

void Fill(TCanvas* canvas, const TRect& r, TColor color)
{
    // The colour stays set on the canvas's brush after the call.
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
}

} // namespace

TEST_F(Window, InvalidatePaintsOnceAtTheNextPaintEvent)
{
    auto* c = Place(new Custom(&form), 10, 10, 40, 30);
    // Relies on Place having run the event loop, which delivered the first paint.
    ASSERT_EQ(c->paints, 1);
    c->Invalidate();
    c->Invalidate();
    EXPECT_EQ(c->paints, 1) << "not at once";
    QApplication::processEvents();
    // The two requests are merged into a single paint.
    EXPECT_EQ(c->paints, 2);
    c->Repaint();
    EXPECT_EQ(c->paints, 3) << "Repaint paints now";
}

TEST_F(Window, DrawingOutsidePaintUpdatesJustTheDrawnRectangle)
{
    auto* c = Place(new Custom(&form), 10, 10, 60, 50);
    c->painter = [](TCanvas* canvas) { Fill(canvas, Rect(0, 0, 60, 50), clNavy); };
    c->Repaint();
    const int paints = c->paints;
    // Installed after the full Repaint, so it sees only the events caused by the drawing below.
    PaintRegions seen(c);
    Fill(c->Canvas(), Rect(5, 6, 15, 20), clLime);
    Fill(c->Canvas(), Rect(40, 30, 43, 33), clRed);
    QApplication::processEvents();
    ASSERT_EQ(seen.regions.size(), 1u);
    // Both drawings arrive in one event as two separate rectangles: 5 to 15 by 6 to 20 is 10 wide
    // and 14 high, and the second is 3 by 3. The area between them is not part of the region.
    EXPECT_EQ(seen.regions[0], QRegion(5, 6, 10, 14) + QRegion(40, 30, 3, 3));
    EXPECT_EQ(c->paints, paints) << "no full Paint";
    EXPECT_EQ(ScreenPixel(form, c, 5, 6), qRgb(0, 255, 0));
    EXPECT_EQ(ScreenPixel(form, c, 14, 19), qRgb(0, 255, 0));
    // Column 15 is the exclusive right edge of the lime rectangle, so the navy from the last Paint
    // must still be there.
    EXPECT_EQ(ScreenPixel(form, c, 15, 19), qRgb(0, 0, 128));
    EXPECT_EQ(ScreenPixel(form, c, 42, 32), qRgb(255, 0, 0));

    seen.regions.clear(); // grabbing the screen painted everything
    Fill(c->Canvas(), Rect(1, 1, 3, 3), clWhite);
    c->Update(); // processes the drawn area now
    ASSERT_EQ(seen.regions.size(), 1u);
    EXPECT_EQ(seen.regions[0], QRegion(1, 1, 2, 2));
    EXPECT_EQ(c->paints, paints);
}

TEST_F(Window, GraphicControlShowsItsParentWhereItDoesNotPaint)
{
    form.SetColor(clYellow);
    auto* g = Place(new Graphic(&form), 10, 10, 40, 30);
    g->painter = [](TCanvas* canvas) { Fill(canvas, Rect(0, 0, 10, 10), clBlue); };
    auto* c = Place(new Custom(&form), 100, 10, 40, 30);
    c->SetColor(clAqua);
    g->Repaint();
    c->Repaint();
    QApplication::processEvents();
    EXPECT_EQ(ScreenPixel(form, g, 5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(ScreenPixel(form, g, 20, 20), qRgb(255, 255, 0)) << "the parent shows through";
    // The surface itself stays transparent where nothing was drawn. The yellow comes from the
    // parent below and is not copied into the surface.
    EXPECT_EQ(qAlpha(g->Surface().pixel(20, 20)), 0);
    EXPECT_EQ(ScreenPixel(form, c, 20, 20), qRgb(0, 255, 255)) << "an opaque control fills with Color";

    Fill(g->Canvas(), Rect(30, 20, 32, 22), clRed); // outside Paint on the transparent surface
    QApplication::processEvents();
    EXPECT_EQ(ScreenPixel(form, g, 31, 21), qRgb(255, 0, 0));
    EXPECT_EQ(ScreenPixel(form, g, 33, 21), qRgb(255, 255, 0));
}

// What the window's backing store holds: what reached the screen, unlike grab(), which paints
// everything again.
QRgb BackingStorePixel(QWidget& window, const TControl* c, int x, int y)
{
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    return shown.pixel(c->mapTo(&window, QPoint(x, y)));
}

TEST_F(Window, GraphicControlCoversItsParentOnlyWhileItsLastPaintFilledEveryPixel)
{
    form.SetColor(clYellow);
    // Brings the yellow to the screen first, so that the backing store has a known colour under
    // the control.
    form.Repaint();
    auto* g = Place(new Graphic(&form), 10, 10, 40, 30);
    g->painter = [](TCanvas* canvas) { Fill(canvas, Rect(0, 0, 40, 30), clBlue); };
    g->Repaint();
    QApplication::processEvents();
    EXPECT_TRUE(g->CoversParent());
    EXPECT_EQ(BackingStorePixel(form, g, 20, 20), qRgb(0, 0, 255));

    // The next Paint leaves part of the surface transparent: the parent shows there again, on
    // the screen as well, not what the control covered before.
    g->painter = [](TCanvas* canvas) { Fill(canvas, Rect(0, 0, 10, 10), clBlue); };
    g->Repaint();
    QApplication::processEvents();
    EXPECT_FALSE(g->CoversParent());
    EXPECT_EQ(BackingStorePixel(form, g, 5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(BackingStorePixel(form, g, 20, 20), qRgb(255, 255, 0)) << "the parent shows through";
    Fill(g->Canvas(), Rect(30, 20, 32, 22), clRed); // drawing outside Paint keeps the parent under it
    QApplication::processEvents();
    EXPECT_EQ(BackingStorePixel(form, g, 31, 21), qRgb(255, 0, 0));
    EXPECT_EQ(BackingStorePixel(form, g, 33, 21), qRgb(255, 255, 0));

    // A pixel of the full picture that is transparent by a hair keeps the parent painted.
    g->painter = [](TCanvas* canvas) {
        Fill(canvas, Rect(0, 0, 40, 30), clBlue);
        // Writes straight into the image after the fill, because drawing with a transparent colour
        // would blend and leave the blue. Coverage must therefore come from the finished pixels,
        // not from the rectangles that were drawn.
        canvas->Target()->setPixel(39, 29, qRgba(0, 0, 0, 0));
    };
    g->Repaint();
    EXPECT_FALSE(g->CoversParent());
    EXPECT_EQ(BackingStorePixel(form, g, 39, 29), qRgb(255, 255, 0));
}

// Wherever the one transparent pixel is (first, last, at the end of a band of rows, in a width
// that is no multiple of the words checked together), the control does not cover.
TEST_F(Window, OneTransparentPixelAnywhereKeepsTheParentPainted)
{
    const struct {
        int width, height, x, y;
    } cases[] = {{40, 30, 0, 0}, {40, 30, 39, 29}, {37, 33, 36, 32}, {37, 33, 5, 15}, {37, 33, 5, 16},
                 {1, 1, 0, 0},   {3, 70, 2, 69},  {300, 2, 299, 0}};
    for (const auto& c : cases) {
        auto* g = Place(new Graphic(&form), 10, 10, c.width, c.height);
        // The painter refers to the loop's case, which is fine because the control is deleted at
        // the end of each round. The deletion also keeps the next control from lying on top of
        // this one.
        g->painter = [&](TCanvas* canvas) { Fill(canvas, Rect(0, 0, c.width, c.height), clBlue); };
        g->Repaint();
        EXPECT_TRUE(g->CoversParent()) << c.width << "x" << c.height;
        g->painter = [&](TCanvas* canvas) {
            Fill(canvas, Rect(0, 0, c.width, c.height), clBlue);
            canvas->Target()->setPixel(c.x, c.y, qRgba(0, 0, 0, 0));
        };
        g->Repaint();
        EXPECT_FALSE(g->CoversParent()) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        delete g;
    }
}

TEST_F(Window, CoveringControlLetsTheParentShowAgainWhenItShrinks)
{
    form.SetColor(clYellow);
    form.Repaint();
    auto* g = Place(new Graphic(&form), 10, 10, 40, 30);
    // Fills whatever size the control has at the time, so after shrinking it still covers its
    // parent completely.
    g->painter = [g](TCanvas* canvas) { Fill(canvas, g->ClientRect(), clBlue); };
    g->Repaint();
    EXPECT_TRUE(g->CoversParent());
    g->SetBounds(10, 10, 20, 30);
    QApplication::processEvents();
    // Column 30 was inside the control at a width of 40 and is outside at 20, so the form must
    // have painted there again.
    EXPECT_EQ(BackingStorePixel(form, g, 30, 20), qRgb(255, 255, 0)) << "where the control was";
    EXPECT_EQ(BackingStorePixel(form, g, 10, 20), qRgb(0, 0, 255));
    EXPECT_TRUE(g->CoversParent());
}

TEST_F(Window, ControlThatResizesItselfWhilePaintingPaintsAgainAtTheNewSize)
{
    auto* c = Place(new Custom(&form), 10, 10, 20, 20);
    std::vector<QSize> painted;
    c->painter = [&](TCanvas* canvas) {
        painted.push_back(canvas->Target()->size());
        // Only the first paint resizes. At a width of 50 the condition fails, which keeps the
        // control from asking for paints without end.
        if (c->Width() < 50)
            c->SetBounds(c->Left(), c->Top(), 50, 40); // as an auto-sizing meter does
        Fill(canvas, c->ClientRect(), clGreen);
    };
    painted.clear();
    c->Invalidate();
    QApplication::processEvents();
    // The resize happens during a paint, so the paint it asks for may need another turn of the
    // event loop.
    QApplication::processEvents();
    EXPECT_EQ(painted, (std::vector<QSize>{QSize(20, 20), QSize(50, 40)}));
    EXPECT_EQ(c->Surface().size(), QSize(50, 40));
    // The point lies outside the old 20 by 20 area, so it can be green only if the second paint
    // reached the screen.
    EXPECT_EQ(ScreenPixel(form, c, 45, 35), qRgb(0, 128, 0));
}

TEST_F(Window, ParentBackgroundShowsTheParentAndTheSiblingsBelow)
{
    form.SetColor(clYellow);
    auto* below = Place(new Graphic(&form), 10, 10, 40, 40);
    below->painter = [](TCanvas* canvas) { Fill(canvas, Rect(0, 0, 20, 20), clBlue); };
    // The painter was set after the first paint in Place, so the surface needs another one to hold
    // the blue.
    below->Invalidate();
    auto* button = Place(new Graphic(&form), 20, 20, 40, 40);
    auto* above = Place(new Custom(&form), 50, 50, 40, 40); // over the button: not under it
    above->SetColor(clRed);
    QApplication::processEvents();
    // The button's (0, 0) is the form's (20, 20), which is blue in the sibling below. Its (15, 15)
    // is the sibling's (25, 25), where nothing is drawn. Its (35, 35) is the form's (55, 55),
    // under the red control, which lies above and must not appear.
    const QImage under = button->ParentBackground();
    ASSERT_EQ(under.size(), QSize(40, 40));
    EXPECT_EQ(under.pixel(0, 0), qRgb(0, 0, 255)) << "the sibling below, at its (10, 10)";
    EXPECT_EQ(under.pixel(15, 15), qRgb(255, 255, 0)) << "the parent where the sibling draws nothing";
    EXPECT_EQ(under.pixel(35, 35), qRgb(255, 255, 0)) << "the sibling above is left out";

    QImage duringPaint; // where a button takes it: inside its own Paint
    button->painter = [&](TCanvas*) { duringPaint = button->ParentBackground(); };
    button->Repaint();
    // Asking from within the control's own Paint must give the same picture, without the control
    // itself in it.
    EXPECT_EQ(duringPaint, under);
}

namespace {

// A window whose one control fails in its paint, shown and painted through Qt's event loop.
void ShowAControlWhosePaintFails()
{
    TWinControl form;
    form.SetBounds(0, 0, 100, 100);
    auto* c = new Custom(&form);
    c->SetParent(&form);
    c->SetBounds(10, 10, 40, 40);
    // Thrown on the painter's call, below Qt's event delivery, so the functions that show the form
    // and run the loop do not see it.
    c->painter = [](TCanvas*) { throw EInvalidOp(QStringLiteral("Invalid floating point operation")); };
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    QApplication::processEvents();
}

} // namespace

// The exception never reaches the caller (Qt's event loop is in between), so the tests' own
// main turns the application's report of it into a failure of the running test.
TEST(PaintFailures, AnExceptionInAPaintFailsTheTestThatCausedIt)
{
    // The macro passes only if the statement produces exactly one non-fatal failure containing
    // this text, so a paint failure that is reported twice or not at all fails the test.
    EXPECT_NONFATAL_FAILURE(ShowAControlWhosePaintFails(), "EInvalidOp: Invalid floating point operation");
}
