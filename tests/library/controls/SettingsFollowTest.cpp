// A loaded control follows every change of the settings objects and fonts it owns, also when the
// user has put a handler of their own on a settings object: both hear the change.
#include "MeterTestSupport.h"
#include "library/controls/QuBar.h"
#include "library/controls/QuCBitBt.h"
#include "library/controls/QuDial.h"
#include "library/controls/QuGearDial.h"
#include "library/controls/QuGradient.h"
#include "library/controls/QuHBar.h"
#include "library/controls/QuHMeter.h"
#include "library/controls/QuHSlide.h"
#include "library/controls/QuLED.h"
#include "library/controls/QuRMeter.h"
#include "library/controls/QuSwitch.h"
#include "library/controls/QuTank.h"
#include "library/controls/QuThMet.h"
#include "library/controls/QuVInd.h"
#include "library/controls/QuVMeter.h"
#include "library/controls/QuVSlide.h"
#include "library/controls/_Arrow.h"
#include "library/drawing/_GClassDrawing.h"
#include <functional>
#include <memory>
#include <vector>

using namespace qu;
using namespace qu::testing;

namespace {

// Fixture that puts one control at a time on the form of MeterForm and gives it a painted picture.
// The table below stays independent of it: each row only holds functions, and receives the fixture
// when the test runs it.
class SettingsFollow : public MeterForm {
public:
    // Placed on the form (windowed controls too), loaded and painted.
    template <typename T>
    T* New()
    {
        // The form is passed to the constructor as well as set as parent, so windowed controls
        // have a parent window before they are placed and painted.
        auto* c = new T(&form);
        c->SetParent(&form);
        // Only the position changes; the width and height stay those the constructor chose, so
        // each control is tested at its default size.
        c->SetBounds(10, 10, c->Width(), c->Height());
        // No form file is read here, so the end of loading has to be signalled by hand. The test
        // is about loaded controls, and its changes come after this call.
        c->Loaded();
        // Gives Surface a first picture. Without it the first paint would itself count as a
        // difference, and the test could pass although the change was never shown.
        PaintNow(c);
        return c;
    }
};

// A control, the user's event of one of its settings objects, and a change of that object
// that shows in the control's picture.
struct TFollowCase {
    // Goes into the failure trace, the only way to tell which row of the shared loop failed.
    const char* Name;
    std::function<TControl*(SettingsFollow&)> Make;
    // Has to return a reference: the test assigns its handler through it, and a copy would leave
    // the settings object without one. That is why each lambda in the table spells out its return
    // type, since a deduced one would drop the reference.
    std::function<TNotifyEvent&(TControl*)> Event;
    // Has to set a value that differs from the default, visibly and in a single notification,
    // because the test expects one call of the handler and a changed picture.
    std::function<void(TControl*)> Change;
};

// The cast is unchecked. It is valid only while a row uses the same T here as in its Of<T>().
template <typename T>
T* As(TControl* c)
{
    return static_cast<T*>(c);
}

// Returns a maker instead of a control, because the table is set up before any fixture or form
// exists. The control comes into being when the test calls the maker with itself.
template <typename T>
std::function<TControl*(SettingsFollow&)> Of()
{
    return [](SettingsFollow& f) -> TControl* { return f.New<T>(); };
}

// Both lambdas of a row must reach the same settings object. For nested objects, such as the
// scale's font or the bar's bevel, that is the inner object, not the one that holds it. The tank's
// settings have two events: the colour row listens to OnChange2 and the style row to OnChange, so
// a new tank row has to pick the one its property raises.
const TFollowCase FollowCases[] = {
    {"vertical meter, value font", Of<TQuVMeter>(), [](TControl* c) -> TNotifyEvent& { return As<TQuVMeter>(c)->FontValue()->OnChange; },
     [](TControl* c) { As<TQuVMeter>(c)->FontValue()->SetColor(clRed); }},
    {"vertical meter, value bevel", Of<TQuVMeter>(), [](TControl* c) -> TNotifyEvent& { return As<TQuVMeter>(c)->BevelValue()->OnChange; },
     [](TControl* c) { As<TQuVMeter>(c)->BevelValue()->SetColor(clRed); }},
    {"vertical meter, scale", Of<TQuVMeter>(), [](TControl* c) -> TNotifyEvent& { return As<TQuVMeter>(c)->ScaleSettings()->OnChange; },
     [](TControl* c) { As<TQuVMeter>(c)->ScaleSettings()->SetColor(clRed); }},
    {"vertical meter, scale font", Of<TQuVMeter>(), [](TControl* c) -> TNotifyEvent& { return As<TQuVMeter>(c)->ScaleSettings()->Font()->OnChange; },
     [](TControl* c) { As<TQuVMeter>(c)->ScaleSettings()->Font()->SetColor(clRed); }},
    {"vertical meter, sectors", Of<TQuVMeter>(), [](TControl* c) -> TNotifyEvent& { return As<TQuVMeter>(c)->SectorSettings()->OnChange; },
     [](TControl* c) { As<TQuVMeter>(c)->SectorSettings()->SetSector2Color(clBlue); }},
    {"vertical meter, outer bevel", Of<TQuVMeter>(), [](TControl* c) -> TNotifyEvent& { return As<TQuVMeter>(c)->BevelOuter()->OnChange; },
     [](TControl* c) { As<TQuVMeter>(c)->BevelOuter()->SetColor(clRed); }},
    {"horizontal meter, unit font", Of<TQuHMeter>(), [](TControl* c) -> TNotifyEvent& { return As<TQuHMeter>(c)->FontUnit()->OnChange; },
     [](TControl* c) { As<TQuHMeter>(c)->FontUnit()->SetColor(clRed); }},
    {"round meter, needle", Of<TQu270Meter>(), [](TControl* c) -> TNotifyEvent& { return As<TQu270Meter>(c)->ArrowSettings()->OnChange; },
     [](TControl* c) { As<TQu270Meter>(c)->ArrowSettings()->SetColorPen(clRed); }},
    {"round meter, unit font", Of<TQu270Meter>(), [](TControl* c) -> TNotifyEvent& { return As<TQu270Meter>(c)->FontUnit()->OnChange; },
     [](TControl* c) { As<TQu270Meter>(c)->FontUnit()->SetColor(clRed); }},
    {"value indicator, value bevel", Of<TQuValueInd>(), [](TControl* c) -> TNotifyEvent& { return As<TQuValueInd>(c)->BevelValue()->OnChange; },
     [](TControl* c) { As<TQuValueInd>(c)->BevelValue()->SetColor(clRed); }},
    {"bar indicator, bar", Of<TQuHBar>(), [](TControl* c) -> TNotifyEvent& { return As<TQuHBar>(c)->BarSettings()->OnChange; },
     [](TControl* c) { As<TQuHBar>(c)->BarSettings()->SetColor(clRed); }},
    {"bar indicator, the bar's bevel", Of<TQuHBar>(), [](TControl* c) -> TNotifyEvent& { return As<TQuHBar>(c)->BarSettings()->Bevel()->OnChange; },
     [](TControl* c) { As<TQuHBar>(c)->BarSettings()->Bevel()->SetColor(clRed); }},
    {"bar, bar", Of<TQuBar>(), [](TControl* c) -> TNotifyEvent& { return As<TQuBar>(c)->BarSettings()->OnChange; },
     [](TControl* c) { As<TQuBar>(c)->BarSettings()->SetBkColor(clRed); }},
    {"thermometer, bar", Of<TQuThermometer>(), [](TControl* c) -> TNotifyEvent& { return As<TQuThermometer>(c)->BarSettings()->OnChange; },
     [](TControl* c) { As<TQuThermometer>(c)->BarSettings()->SetColor(clRed); }},
    {"tank, vessel colour", Of<TQuTank>(), [](TControl* c) -> TNotifyEvent& { return As<TQuTank>(c)->TankSettings()->OnChange2; },
     [](TControl* c) { As<TQuTank>(c)->TankSettings()->SetColor(clRed); }},
    {"tank, vessel shape", Of<TQuTank>(), [](TControl* c) -> TNotifyEvent& { return As<TQuTank>(c)->TankSettings()->OnChange; },
     [](TControl* c) { As<TQuTank>(c)->TankSettings()->SetStyle(tsEllipse); }},
    {"tank, font", Of<TQuTank>(), [](TControl* c) -> TNotifyEvent& { return c->Font()->OnChange; },
     [](TControl* c) { c->Font()->SetColor(clRed); }},
    {"dial, knob bevel", Of<TQuDial>(), [](TControl* c) -> TNotifyEvent& { return As<TQuDial>(c)->BevelDial()->OnChange; },
     [](TControl* c) { As<TQuDial>(c)->BevelDial()->SetColor(clRed); }},
    {"gear dial, bevel", Of<TQuGearDial>(), [](TControl* c) -> TNotifyEvent& { return As<TQuGearDial>(c)->BevelGearDial()->OnChange; },
     [](TControl* c) { As<TQuGearDial>(c)->BevelGearDial()->SetColor(clRed); }},
    {"vertical slider, value bevel", Of<TQuVSlider>(), [](TControl* c) -> TNotifyEvent& { return As<TQuVSlider>(c)->BevelValue()->OnChange; },
     [](TControl* c) { As<TQuVSlider>(c)->BevelValue()->SetColor(clRed); }},
    {"horizontal slider, scale", Of<TQuHSlider>(), [](TControl* c) -> TNotifyEvent& { return As<TQuHSlider>(c)->ScaleSettings()->OnChange; },
     [](TControl* c) { As<TQuHSlider>(c)->ScaleSettings()->SetColor(clRed); }},
    {"gradient, gradient", Of<TQuGradient>(), [](TControl* c) -> TNotifyEvent& { return As<TQuGradient>(c)->GradSettings()->OnChange; },
     [](TControl* c) { As<TQuGradient>(c)->GradSettings()->SetColorFrom(clRed); }},
    {"switch, frame", Of<TQuRockerSwitch>(), [](TControl* c) -> TNotifyEvent& { return As<TQuRockerSwitch>(c)->BevelOuter()->OnChange; },
     [](TControl* c) { As<TQuRockerSwitch>(c)->BevelOuter()->SetColor(clRed); }},
    {"colour button, face", Of<TQuColBitBtn>(), [](TControl* c) -> TNotifyEvent& { return As<TQuColBitBtn>(c)->GradBtnFace()->OnChange; },
     [](TControl* c) { As<TQuColBitBtn>(c)->GradBtnFace()->SetColorFrom(clRed); }},
    {"LED, lamp", Of<TQuLED>(), [](TControl* c) -> TNotifyEvent& { return As<TQuLED>(c)->LED()->OnChange; },
     [](TControl* c) { As<TQuLED>(c)->LED()->SetColorOff(clRed); }},
};

// The user's handler is assigned after loading, when the control has already set up its own way of
// hearing changes. If the control relied on the same public event, the assignment would replace
// its handler and the picture would stay as it was.
TEST_F(SettingsFollow, TheControlAndTheUsersHandlerBothHearAChange)
{
    for (const TFollowCase& row : FollowCases) {
        SCOPED_TRACE(row.Name);
        // The control is deleted at the end of its row, so the next one, placed at the same spot,
        // has the form to itself.
        std::unique_ptr<TControl> c(row.Make(*this));
        std::vector<TObject*> heard;
        row.Event(c.get()) = [&](TObject* sender) { heard.push_back(sender); };
        // A separate copy of the pixels, which the later paint into the surface cannot alter.
        const QImage before = c->Surface().copy();
        row.Change(c.get());
        // Without this paint the surface could still hold the old picture when it is compared.
        PaintNow(c.get());
        // Two calls fail as well as none, so a change that is passed on twice is caught too.
        EXPECT_EQ(heard.size(), 1u) << "the user's handler runs once";
        // QImage compares contents, so one differing pixel is enough; which part of the control
        // changed is not checked.
        EXPECT_TRUE(c->Surface() != before) << "the control shows the change";
    }
}

} // namespace
