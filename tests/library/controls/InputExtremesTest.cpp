// Extreme settings on the four inputs: each is painted, changed and dragged afterwards. Errors
// the platform documents are allowed; a crash, a hang or a control that stops painting is not.
#include "library/controls/QuDial.h"
#include "library/controls/QuGearDial.h"
#include "library/controls/QuHSlide.h"
#include "library/controls/QuVSlide.h"
#include "tests/library/controls/InputTestSupport.h"
#include <chrono>
#include <cmath>
#include <limits>

using namespace qu;
using namespace qu::testing;

namespace {

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();
constexpr float Huge = 1e30f;
const float NaN = std::nanf("");

// The name is also used as the test's name, so it must be unique in the table and made of letters
// and digits only.
struct Extreme {
    const char* name;
    std::function<void(TQuAnalogCControl*)> apply;
};

// Lets an entry for one control class stand in the common table: on a control of another class it
// changes nothing, and that control just goes through the usual steps. T must be spelled out,
// since it cannot be deduced from a lambda.
template <typename T>
std::function<void(TQuAnalogCControl*)> On(std::function<void(T*)> f)
{
    return [f](TQuAnalogCControl* c) {
        if (auto* t = dynamic_cast<T*>(c))
            f(t);
    };
}

// Runs F, accepting the platform's documented errors.
template <typename F>
void Tolerant(F&& f)
{
    // Only the platform's Exception is accepted; anything else still fails the test. A throw also
    // skips the rest of F, so a later setter in the same entry may not run.
    try {
        f();
    } catch (const Exception&) {
    }
}

const Extreme extremes[] = {
    {"DigitalRangeHuge", [](TQuAnalogCControl* c) {
         // From -2147483647 to 2147483647 the span is 4294967294, which does not fit an int.
         c->SignalSettings()->SetDigitalFrom(Min + 1);
         c->SignalSettings()->SetDigitalTo(Max);
     }},
    {"DigitalEndsReversed", [](TQuAnalogCControl* c) {
         c->SignalSettings()->SetDigitalFrom(1000);
         c->SignalSettings()->SetDigitalTo(-1000);
     }},
    {"ValueRangeHuge", [](TQuAnalogCControl* c) {
         c->SignalSettings()->SetValueFrom(-Huge);
         c->SignalSettings()->SetValueTo(Huge);
     }},
    {"ValueEndsNaN", [](TQuAnalogCControl* c) {
         // NaN is unequal to everything, itself included, so a check that the two ends differ does
         // not stop it.
         c->SignalSettings()->SetValueFrom(NaN);
         c->SignalSettings()->SetValueTo(NaN);
     }},
    {"ValueInfinite", [](TQuAnalogCControl* c) { c->SetValue(std::numeric_limits<float>::infinity()); }},
    {"DigitExtremes", [](TQuAnalogCControl* c) {
         c->SetDigit(Max);
         c->SetDigit(Min);
     }},
    {"StepsHuge", [](TQuAnalogCControl* c) {
         // The negative of Min does not fit an int, so code that flips the sign of a step meets
         // its worst case here.
         c->SetChangeLarge(Max);
         c->SetChangeSmall(Min);
     }},
    {"LongTexts", [](TQuAnalogCControl* c) {
         const QString text(10000, QLatin1Char('W'));
         c->SignalSettings()->SetName1(text);
         c->SignalSettings()->SetValueUnit(text);
         c->SignalSettings()->SetValueFormat(QString(10000, QLatin1Char('0')));
     }},
    {"ButtonSizeHuge", On<TQuSlider>([](TQuSlider* s) { s->SetButtonSize(Max); })},
    {"ScaleFontHuge", On<TQuSlider>([](TQuSlider* s) { s->ScaleSettings()->Font()->SetSize(2000); })},
    {"DialScaleFontHuge", On<TQuDial>([](TQuDial* d) { d->ScaleSettings()->Font()->SetSize(2000); })},
    {"DialBevelHuge", On<TQuDial>([](TQuDial* d) { d->BevelDial()->SetWidth(100000000); })},
    {"RotAngleExtremes", On<TQuGearDial>([](TQuGearDial* d) {
         // The value changes between the two angles, so the control also has to work with the
         // extreme one in force.
         d->SetRotAngle(Max);
         d->SetValue(70);
         d->SetRotAngle(Min);
     })},
    {"StartAngleHuge", On<TQuGearDial>([](TQuGearDial* d) { d->SetStartAngle(Max); })},
    {"GearBevelHuge", On<TQuGearDial>([](TQuGearDial* d) { d->BevelGearDial()->SetWidth(100000000); })},
    {"Tiny", [](TQuAnalogCControl* c) { c->SetBounds(c->Left(), c->Top(), 1, 1); }},
    {"Empty", [](TQuAnalogCControl* c) { c->SetBounds(c->Left(), c->Top(), 0, 0); }},
};

// The parameter is an index into extremes. InputForm is already a ::testing::Test, so only the
// parameter interface is added; TestWithParam would bring in a second Test base.
class Extremes : public InputForm, public ::testing::WithParamInterface<int> {
protected:
    template <typename T>
    void Check(const Extreme& e)
    {
        SCOPED_TRACE(e.name);
        const auto start = std::chrono::steady_clock::now();
        auto* c = Make<T>();
        // Make has already loaded and painted the control, so the extreme hits a live control and
        // not one still being set up.
        Tolerant([&] { e.apply(c); });
        Tolerant([&] { PaintNow(c); });
        Tolerant([&] { c->SetValue(42); });
        Tolerant([&] { c->StepDigit(1, 0); });
        const TRect a = c->ActiveRect();
        // The drag starts in the middle of the active area, goes up and to the right, then down
        // and to the left, so the value is pulled both ways.
        const int x = a.Left + a.Width() / 2, y = a.Top + a.Height() / 2;
        Press(c, x, y);
        Move(c, x + 7, y - 9);
        Move(c, x - 30, y + 40);
        Release(c, x - 30, y + 40);
        // An ordinary size again, so that Tiny and Empty also end with something to paint.
        c->SetBounds(c->Left(), c->Top(), 120, 160);
        Tolerant([&] { PaintNow(c); });
        // A paint that is given up leaves the request pending, even where Tolerant has swallowed
        // its error.
        EXPECT_FALSE(c->PaintPending()) << "the control still paints";
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0) << "bounded work"; // generous: shared machines and sanitizers
        // Deleted before the form goes, so that the next class starts alone on the form at the
        // same place.
        delete c;
    }
};

} // namespace

TEST_P(Extremes, InputsSurviveAndStillPaint)
{
    const Extreme& e = extremes[GetParam()];
    Check<TQuVSlider>(e);
    Check<TQuHSlider>(e);
    Check<TQuDial>(e);
    Check<TQuGearDial>(e);
}

// Range leaves out its end, so the indexes run over exactly the entries of the table, and a new
// entry is tested without further changes.
INSTANTIATE_TEST_SUITE_P(Table, Extremes, ::testing::Range(0, int(std::size(extremes))),
                         [](const auto& info) { return std::string(extremes[info.param].name); });
