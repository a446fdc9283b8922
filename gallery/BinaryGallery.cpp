// The binary controls in their characteristic states: pages "LED", "Switch" and "ColBitBtn"
// (files led-*.png, switch-*.png, colbitbtn-*.png with --out).
#include "gallery/Gallery.h"
#include "library/controls/QuCBitBt.h"
#include "library/controls/QuLED.h"
#include "library/controls/QuSwitch.h"
#include "library/services/QuFlashT.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

using namespace qu;

// A windowed panel over the whole host: it owns the controls, so groups work as on a form.
TWinControl* Panel(QWidget* host)
{
    // The panel has no component owner; it hangs under the host, where Place finds it again.
    auto* panel = new TWinControl(nullptr);
    panel->SetParent(host);
    panel->SetBounds(0, 0, host->width(), host->height());
    return panel;
}

// A control on the host's panel, configured, then loaded as streaming would load it.
template <typename T>
T* Place(QWidget* host, int x, int y, const std::function<void(T*)>& configure = {})
{
    // The first control placed on a host makes the panel, and later ones share it. Configure runs
    // before this function returns, so callers may capture their loop variables by reference.
    TWinControl* panel = host->findChild<TWinControl*>();
    if (!panel)
        panel = Panel(host);
    auto* c = new T(panel);
    // Only the position changes; the control keeps its start size unless configure sets other
    // bounds, which it may because it runs afterwards.
    c->SetBounds(x, y, c->Width(), c->Height());
    if (configure)
        configure(c);
    // Comes last, so that the settings made by configure are in place when the control is loaded,
    // as values read from a form would be.
    c->Loaded();
    return c;
}

// Shows one flash phase. The controls leave the flash list first, so that the library's own
// timer cannot change the phase before the picture is taken.
void Flash(QWidget* host, bool on)
{
    // Controls that are unchecked or not flashing are passed over, so a shot must set both states
    // for its phase to be forced.
    for (TQuBinGControl* c : host->findChildren<TQuBinGControl*>())
        if (c->Checked() && c->Flashing()) {
            FlashTimerRemove(c);
            // The last argument carries the phase: -1 for on, 0 for off.
            c->Perform(WM_FLASHTICK, 1, on ? -1 : 0);
        }
}

// A real press of the left button on the control (released when the host goes away).
void PressOn(TControl* c)
{
    // The middle of the control: a button of 90 x 33 is pressed at (45, 16.5). The control must
    // not be null.
    const QPointF at(c->Width() / 2.0, c->Height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    // Delivered before the call returns, which is why the event can live on the stack. No release
    // follows, so the control is left in its pressed state.
    QApplication::sendEvent(c, &press);
}

// Hands the control an enter event directly, so the hover state does not depend on where the real
// pointer is. As with PressOn, the control must not be null.
void HoverOn(TControl* c)
{
    const QPointF at(c->Width() / 2.0, c->Height() / 2.0);
    // The local point also serves as the scene position; only the global one is mapped.
    QEnterEvent enter(at, at, c->mapToGlobal(at));
    QApplication::sendEvent(c, &enter);
}

// Bundles a picture's name and size with the function that fills the host. The optional afterPaint
// is for states that need an event or a flash tick rather than a property.
gallery::Shot MakeShot(const char* name, QSize size, std::function<void(QWidget*)> build,
                       std::function<void(QWidget*)> afterPaint = {})
{
    return {QString::fromLatin1(name), size, std::move(build), std::move(afterPaint)};
}

// --- LED ---------------------------------------------------------------------------------------------

const char* ShapeName(TLEDShape s)
{
    // Without a default branch the compiler can warn when a new shape has no caption here.
    switch (s) {
    case sRound: return "Round";
    case sArrowLeft: return "Left";
    case sArrowRight: return "Right";
    case sArrowUp: return "Up";
    case sArrowDown: return "Down";
    case sRectangle: return "Rect";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// Lays out one LED per shape, three to a row. The flash pictures need both on and flashing,
// because Flash skips a control that lacks either.
void SixShapes(QWidget* host, bool on, bool flashing = false)
{
    // The two arrays run in step: shape i gets colour i. Both must keep as many entries as the
    // loop below counts.
    const TLEDShape shapes[] = {sRound, sArrowLeft, sArrowRight, sArrowUp, sArrowDown, sRectangle};
    const TColor colours[] = {clLime, clRed, clYellow, clAqua, clFuchsia, RGB(255, 128, 0)};
    // Columns are 95 apart and rows 38: i = 4 (sArrowDown) stands in column 1 of row 1, at x =
    // 103, y = 46.
    for (int i = 0; i < 6; ++i)
        Place<TQuLED>(host, 8 + (i % 3) * 95, 8 + (i / 3) * 38, [&](TQuLED* led) {
            led->SetCaption(QString::fromLatin1(ShapeName(shapes[i])));
            led->LED()->SetShape(shapes[i]);
            led->LED()->SetColorOn(colours[i]);
            led->SetFrequency(ff2Hz);
            led->SetFlashing(flashing);
            led->SetChecked(on);
        });
}

std::vector<gallery::Shot> LEDShots()
{
    // Wide enough for three columns and high enough for the two rows of SixShapes.
    const QSize sixSize(300, 88);
    return {
        MakeShot("shapes-off", sixSize, [](QWidget* h) { SixShapes(h, false); }),
        MakeShot("shapes-on", sixSize, [](QWidget* h) { SixShapes(h, true); }),
        MakeShot("flash-on", sixSize, [](QWidget* h) { SixShapes(h, true, true); },
                 [](QWidget* h) { Flash(h, true); }),
        MakeShot("flash-off", sixSize, [](QWidget* h) { SixShapes(h, true, true); },
                 [](QWidget* h) { Flash(h, false); }),
        MakeShot("positions", QSize(340, 70),
                 [](QWidget* h) {
                     // Kept inside the build function, which is called after LEDShots has
                     // returned; a reference to a local of LEDShots would dangle by then.
                     const TLEDPos positions[] = {lpLeft, lpRight, lpTop, lpBottom};
                     const char* names[] = {"lpLeft", "lpRight", "lpTop", "lpBottom"};
                     for (int i = 0; i < 4; ++i)
                         Place<TQuLED>(h, 6 + i * 83, 6, [&](TQuLED* led) {
                             // The first two entries put the LED beside the caption and need 33
                             // pixels of height; lpTop and lpBottom stack the two and get 58.
                             // Reordering positions means changing this test too.
                             led->SetBounds(led->Left(), led->Top(), 78, i < 2 ? 33 : 58);
                             led->SetCaption(QString::fromLatin1(names[i]));
                             led->SetLED_Position(positions[i]);
                             // Lights the LEDs at lpLeft and lpTop, so both states appear in the
                             // picture.
                             led->SetChecked(i % 2 == 0);
                         });
                 }),
        MakeShot("sizes", QSize(330, 50),
                 [](QWidget* h) {
                     // One case of the picture: the LED's shape and size, and the caption that
                     // states the size.
                     struct Size {
                         TLEDShape shape;
                         int w, hgt;
                         const char* text;
                     };
                     const Size sizes[] = {{sRound, 20, 10, "20x10"}, {sRectangle, 20, 10, "20x10"},
                                           {sRound, 4, 4, "4x4"}, {sRound, 30, 30, "30x30"}};
                     for (int i = 0; i < 4; ++i)
                         Place<TQuLED>(h, 6 + i * 80, 6, [&](TQuLED* led) {
                             // All four controls get equal bounds, 76 wide in steps of 80, so only
                             // the LED inside varies. The height of 38 leaves room for the 30 x 30
                             // one.
                             led->SetBounds(led->Left(), led->Top(), 76, 38);
                             led->SetCaption(QString::fromLatin1(sizes[i].text));
                             led->LED()->SetShape(sizes[i].shape);
                             led->LED()->SetWidth(sizes[i].w);
                             led->LED()->SetHeight(sizes[i].hgt);
                             led->SetChecked(true);
                         });
                 }),
        MakeShot("bitfield-10", QSize(310, 45),
                 [](QWidget* h) {
                     // Ends up as the LED of bit 0, the last one placed.
                     TQuLED* first = nullptr;
                     // Counts down so that the highest bit stands on the left, as in a written
                     // binary number: bit 3 at x = 6, bit 0 at x = 231.
                     for (int bit = 3; bit >= 0; --bit)
                         first = Place<TQuLED>(h, 6 + (3 - bit) * 75, 6, [&](TQuLED* led) {
                             led->SetCaption(QStringLiteral("bit %1").arg(bit));
                             // The shared group index joins the four LEDs; the status bit below
                             // says which bit of the group's number each one shows.
                             led->SetGroupIndex(1);
                             led->SetStatusBit(bit);
                             led->LED()->SetColorOn(clRed);
                         });
                     // Set only when all four LEDs are placed, so none misses the value. Bits 3
                     // and 1 are set in 10, which lights the first and third LED from the left.
                     first->SetStatusInt(10); // the whole group shows 1010
                 }),
    };
}

// --- Switches ----------------------------------------------------------------------------------------

void Rockers(QWidget* host, TBtnOrientation orientation)
{
    // One rocker of the picture; led is the height given to its lamp.
    struct State {
        bool checked, swap;
        int led;
    };
    // The second and fourth entries differ only in the lamp height, 8 against 0; the third swaps
    // the graphic while unchecked.
    const State states[] = {{false, false, 8}, {true, false, 8}, {false, true, 8}, {true, false, 0}};
    const bool upright = orientation == boVertical;
    // Upright rockers stand in one row, 45 apart. Lying ones form two rows of two: i = 3 goes to x
    // = 103, y = 53.
    for (int i = 0; i < 4; ++i)
        Place<TQuRockerSwitch>(host, upright ? 8 + i * 45 : 8 + (i % 2) * 95, upright ? 8 : 8 + (i / 2) * 45,
                               [&](TQuRockerSwitch* s) {
                                   s->SetOrientation(orientation);
                                   s->SetSwapGraphic(states[i].swap);
                                   s->SetLEDHeight(states[i].led);
                                   s->SetChecked(states[i].checked);
                               });
}

void Toggles(QWidget* host, TBtnOrientation orientation)
{
    struct State {
        bool checked, swap;
    };
    // All four combinations of checked and swapped, so the effect of each can be told apart.
    const State states[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    const bool upright = orientation == boVertical;
    // The same arrangement as the rockers with closer steps: upright toggles are 37 apart, and the
    // last lying one goes to x = 78, y = 43.
    for (int i = 0; i < 4; ++i)
        Place<TQuToggleSwitch>(host, upright ? 8 + i * 37 : 8 + (i % 2) * 70, upright ? 8 : 8 + (i / 2) * 35,
                               [&](TQuToggleSwitch* s) {
                                   s->SetOrientation(orientation);
                                   s->SetSwapGraphic(states[i].swap);
                                   s->SetChecked(states[i].checked);
                               });
}

std::vector<gallery::Shot> SwitchShots()
{
    // The picture sizes follow from the steps and start sizes used in Rockers and Toggles, so a
    // change there may cut off the last control here.
    return {
        MakeShot("rocker-upright", QSize(190, 97), [](QWidget* h) { Rockers(h, boVertical); }),
        MakeShot("rocker-lying", QSize(190, 94), [](QWidget* h) { Rockers(h, boHorizontal); }),
        MakeShot("toggle-upright", QSize(160, 73), [](QWidget* h) { Toggles(h, boVertical); }),
        MakeShot("toggle-lying", QSize(150, 78), [](QWidget* h) { Toggles(h, boHorizontal); }),
        MakeShot("disabled-and-colours", QSize(190, 97),
                 [](QWidget* h) {
                     // Disabled but checked, where the toggle at the end of this picture is
                     // disabled and unchecked.
                     Place<TQuRockerSwitch>(h, 8, 8, [](TQuRockerSwitch* s) {
                         s->SetEnabled(false);
                         s->SetChecked(true);
                     });
                     Place<TQuRockerSwitch>(h, 53, 8, [](TQuRockerSwitch* s) {
                         // Three reds that belong together: a middle one, a darker one and a
                         // lighter one. Changing just one would upset their contrast.
                         s->SetBtnColorFace(RGB(200, 60, 60));
                         s->SetBtnColorFaceSh(RGB(150, 40, 40));
                         s->SetBtnColorFaceHi(RGB(240, 110, 110));
                         s->SetLEDColorOn(clYellow);
                         s->SetChecked(true);
                     });
                     Place<TQuToggleSwitch>(h, 100, 8, [](TQuToggleSwitch* s) {
                         s->SetTextOn("I");
                         s->SetTextOff("O");
                         s->SetColorOn(clAqua);
                         s->SetBtnBevelWidth(3);
                         s->SetChecked(true);
                     });
                     Place<TQuToggleSwitch>(h, 135, 8, [](TQuToggleSwitch* s) { s->SetEnabled(false); });
                 }),
    };
}

// --- Colour bit button -------------------------------------------------------------------------------

// Three 16 x 16 images on a magenta ground (the transparent colour): a dark lamp (normal), a grey
// one (disabled) and a lit one (checked).
std::unique_ptr<TBitmap> LampGlyph()
{
    // The caller owns the strip. Image i covers x from 16 * i up to 16 * i + 16.
    auto strip = std::make_unique<TBitmap>(48, 16);
    TCanvas* c = strip->Canvas();
    // The ground is filled first, over the whole strip, because the lamps are drawn on top of it.
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(TRect(0, 0, 48, 16));
    // The order is that of the images: normal, disabled, checked.
    const TColor fills[] = {RGB(0, 90, 0), RGB(170, 170, 170), clLime};
    for (int i = 0; i < 3; ++i) {
        c->Pen()->SetColor(i == 1 ? RGB(128, 128, 128) : clBlack);
        c->Brush()->SetColor(fills[i]);
        // Leaves two pixels of ground around each lamp, so neighbouring images do not touch: the
        // second lamp spans x = 18 to 30.
        c->Ellipse(16 * i + 2, 2, 16 * i + 14, 14);
    }
    return strip;
}

// Places a button with the page's usual captions. They are set before configure runs, so a shot
// can replace them.
TQuColBitBtn* Button(QWidget* host, int x, int y, const std::function<void(TQuColBitBtn*)>& configure = {})
{
    return Place<TQuColBitBtn>(host, x, y, [&](TQuColBitBtn* b) {
        b->SetTextOff("Start");
        b->SetTextOn("Run");
        if (configure)
            configure(b);
    });
}

void WithGlyph(TQuColBitBtn* b)
{
    // The strip belongs to this function and is destroyed when it returns; SetGlyph is only lent
    // the pointer.
    const auto glyph = LampGlyph();
    b->SetGlyph(glyph.get());
    // Must agree with LampGlyph: a strip 48 wide holds three images of 16.
    b->SetNumGlyph(3);
    // Keeps the position and sets a fixed size, so a shot that wants another size must set its
    // bounds after calling WithGlyph.
    b->SetBounds(b->Left(), b->Top(), 90, 33);
}

std::vector<gallery::Shot> ButtonShots()
{
    // Holds one button of 90 x 33 placed at (8, 8).
    const QSize one(110, 49);
    return {
        MakeShot("off", one, [](QWidget* h) { Button(h, 8, 8, WithGlyph); }),
        MakeShot("pressed", one, [](QWidget* h) { Button(h, 8, 8, WithGlyph); },
                 [](QWidget* h) { PressOn(h->findChild<TQuColBitBtn*>()); }),
        MakeShot("checked", one, [](QWidget* h) {
            // Like every checked button on this page, this one is first put into mSwitch mode.
            Button(h, 8, 8, [](TQuColBitBtn* b) {
                WithGlyph(b);
                b->SetMode(mSwitch);
                b->SetChecked(true);
            });
        }),
        MakeShot("flash-on", one,
                 [](QWidget* h) {
                     // Must stay equal to the build function of flash-off, so that the two
                     // pictures differ in the flash phase alone.
                     Button(h, 8, 8, [](TQuColBitBtn* b) {
                         WithGlyph(b);
                         b->SetMode(mSwitch);
                         b->SetColorOn(RGB(255, 220, 120));
                         // The gradient is hidden wherever this page sets a face colour of its
                         // own.
                         b->GradBtnFace()->SetVisible(false);
                         b->SetChecked(true);
                         // Flash acts on this button only because it is both checked and flashing.
                         b->SetFlashing(true);
                     });
                 },
                 [](QWidget* h) { Flash(h, true); }),
        MakeShot("flash-off", one,
                 [](QWidget* h) {
                     // The same button as in flash-on; only the phase forced afterwards differs.
                     Button(h, 8, 8, [](TQuColBitBtn* b) {
                         WithGlyph(b);
                         b->SetMode(mSwitch);
                         b->SetColorOn(RGB(255, 220, 120));
                         b->GradBtnFace()->SetVisible(false);
                         b->SetChecked(true);
                         b->SetFlashing(true);
                     });
                 },
                 [](QWidget* h) { Flash(h, false); }),
        MakeShot("disabled", one, [](QWidget* h) {
            Button(h, 8, 8, [](TQuColBitBtn* b) {
                WithGlyph(b);
                // The glyph has an image of its own for this state, the grey lamp in the middle of
                // the strip.
                b->SetEnabled(false);
            });
        }),
        MakeShot("flat", one, [](QWidget* h) { Button(h, 8, 8, [](TQuColBitBtn* b) { b->SetFlat(true); }); }),
        MakeShot("flat-hover", one, [](QWidget* h) { Button(h, 8, 8, [](TQuColBitBtn* b) { b->SetFlat(true); }); },
                 [](QWidget* h) { HoverOn(h->findChild<TQuColBitBtn*>()); }),
        MakeShot("transparent", one, [](QWidget* h) {
            Button(h, 8, 8, [](TQuColBitBtn* b) {
                WithGlyph(b);
                b->SetTransparent(true);
            });
        }),
        MakeShot("plain-faces", QSize(160, 49), [](QWidget* h) {
            // An unchecked button that sets the off colours; its neighbour is checked and sets the
            // on colours.
            Button(h, 8, 8, [](TQuColBitBtn* b) {
                b->GradBtnFace()->SetVisible(false);
                b->SetText3D(false);
                b->SetColorOff(RGB(120, 0, 0));
                b->SetTextColOff(clWhite);
            });
            Button(h, 80, 8, [](TQuColBitBtn* b) {
                b->GradBtnFace()->SetVisible(false);
                b->SetMode(mSwitch);
                b->SetColorOn(RGB(200, 0, 0));
                b->SetTextColOn(clYellow);
                b->SetChecked(true);
            });
        }),
        MakeShot("glyph-positions", QSize(250, 140), [](QWidget* h) {
            // The order matters twice: it picks the cell of the 2 x 2 grid and, through i < 2
            // below, the height.
            const TPos positions[] = {pLeft, pRight, pTop, pBottom};
            for (int i = 0; i < 4; ++i)
                Button(h, 8 + (i % 2) * 120, 8 + (i / 2) * 65, [&](TQuColBitBtn* b) {
                    WithGlyph(b);
                    b->SetPosGlyph(positions[i]);
                    // Replaces the bounds set by WithGlyph. A glyph beside the text fits into 33
                    // pixels; one above or below it gets 58.
                    b->SetBounds(b->Left(), b->Top(), 110, i < 2 ? 33 : 58);
                });
        }),
        MakeShot("block-placement", QSize(250, 95), [](QWidget* h) {
            // i % 2 picks the side and i / 2 the edge, so each button stands in the cell that
            // matches its setting: i = 2 is phLeft with pvBottom, at the lower left.
            const TPosH hs[] = {phLeft, phRight};
            const TPosV vs[] = {pvTop, pvBottom};
            for (int i = 0; i < 4; ++i)
                Button(h, 8 + (i % 2) * 120, 8 + (i / 2) * 42, [&](TQuColBitBtn* b) {
                    WithGlyph(b);
                    b->SetPosHorizontal(hs[i % 2]);
                    b->SetPosVertical(vs[i / 2]);
                    // Larger than the 90 x 33 of WithGlyph, which gives the block of glyph and
                    // text room to shift; rows 42 apart leave a gap of 4.
                    b->SetBounds(b->Left(), b->Top(), 110, 38);
                });
        }),
    };
}

// These objects are constructed during static initialisation, in the order written. They pass the
// address of a page's function, and the functions themselves only describe shots, so no widget is
// made before the application object exists.
gallery::Registration led{{"LED", &LEDShots}};
gallery::Registration switches{{"Switch", &SwitchShots}};
gallery::Registration colBitBtn{{"ColBitBtn", &ButtonShots}};

} // namespace
