#include "library/services/QuFlashT.h"

#include "platform/components/Controls.h"
#include "platform/components/Cursors.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <functional>
#include <memory>
#include <vector>

namespace qu {
namespace {

struct TDelivery {
    uint32_t Tick;
    intptr_t LParam;
    bool operator==(const TDelivery&) const = default;
};

// A control that records the flash messages it receives; OnFlash runs inside the delivery.
class TFlashProbe : public TGraphicControl {
public:
    std::vector<TDelivery> Received;
    std::function<void()> OnFlash;

protected:
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_FLASHTICK) {
            Received.push_back({static_cast<uint32_t>(Message.WParam), Message.LParam});
            if (OnFlash)
                OnFlash();
            return;
        }
        TGraphicControl::WndProc(Message);
    }
};

// Every test starts with a fresh list and a clock that only moves when the test moves it.
class FlashTimer : public ::testing::Test {
protected:
    void SetUp() override
    {
        FlashListFree();
        FlashListCreate();
        previousClock_ = SetFlashClock([this] { return now_; });
    }
    void TearDown() override
    {
        SetFlashClock(previousClock_);
        // Leave a fresh list for whatever runs next in this program.
        FlashListFree();
        FlashListCreate();
    }

    TFlashProbe* NewProbe()
    {
        probes_.push_back(std::make_unique<TFlashProbe>());
        return probes_.back().get();
    }
    // One library timer tick, ms later than the previous one.
    void Tick(uint32_t ms = 50)
    {
        now_ += ms;
        FlashTimerTick();
    }
    void SetNow(uint32_t ms) { now_ = ms; }

private:
    uint32_t now_ = 0;
    TFlashClock previousClock_;
    std::vector<std::unique_ptr<TFlashProbe>> probes_;
};

std::vector<TDelivery> From(const std::vector<TDelivery>& all, uint32_t firstTick)
{
    std::vector<TDelivery> result;
    for (const TDelivery& d : all)
        if (d.Tick >= firstTick)
            result.push_back(d);
    return result;
}

TEST_F(FlashTimer, ControlsOfOneDividerBlinkInStepWhenEverTheyWereAdded)
{
    TFlashProbe* early = NewProbe();
    TFlashProbe* late = NewProbe();
    FlashTimerAdd(early, 8);
    for (int i = 0; i < 3; ++i)
        Tick();
    FlashTimerAdd(late, 8);
    for (int i = 0; i < 40; ++i)
        Tick();

    // The first tick after registering may deliver at once; from then on both follow bit 3 of
    // the shared tick count.
    const std::vector<TDelivery> expected = {{8, -1}, {16, 0}, {24, -1}, {32, 0}, {40, -1}};
    EXPECT_EQ(From(early->Received, 5), expected);
    EXPECT_EQ(From(late->Received, 5), expected);
    ASSERT_FALSE(late->Received.empty());
    EXPECT_EQ(late->Received.front().Tick, 4u);
}

TEST_F(FlashTimer, DividerOneDeliversEveryTickAlternatingOnAndOff)
{
    TFlashProbe* probe = NewProbe();
    FlashTimerAdd(probe, 1);
    for (int i = 0; i < 9; ++i)
        Tick();
    const std::vector<TDelivery> expected = {{2, 0},  {3, -1}, {4, 0},  {5, -1},
                                             {6, 0},  {7, -1}, {8, 0},  {9, -1}};
    EXPECT_EQ(From(probe->Received, 2), expected);
}

TEST_F(FlashTimer, RegisteringAgainChangesTheDividerInPlace)
{
    TFlashProbe* a = NewProbe();
    TFlashProbe* b = NewProbe();
    FlashTimerAdd(a, 4);
    FlashTimerAdd(b, 8);
    FlashTimerAdd(a, 2);
    EXPECT_EQ(FlashEntryCount(), 2);
    EXPECT_EQ(FlashDividerOf(a), 2);
    EXPECT_EQ(FlashDividerOf(b), 8);
}

TEST_F(FlashTimer, RemovingIgnoresControlsWithoutAnEntryAndNull)
{
    TFlashProbe* listed = NewProbe();
    TFlashProbe* other = NewProbe();
    FlashTimerAdd(listed, 4);
    FlashTimerAdd(static_cast<TControl*>(nullptr), 4);
    FlashTimerRemove(other);
    FlashTimerRemove(static_cast<TControl*>(nullptr));
    EXPECT_EQ(FlashEntryCount(), 1);
    FlashTimerRemove(listed);
    EXPECT_EQ(FlashEntryCount(), 0);
    EXPECT_EQ(FlashDividerOf(listed), 0);
}

TEST_F(FlashTimer, OnceASecondDeliversOnTheFirstTickAndThenAfterEachFullSecond)
{
    SetNow(5000);
    TFlashProbe* probe = NewProbe();
    FlashTimerAdd(probe, FlashDividerOnceASecond);
    Tick(50);     // 5050: the service's first tick finds the second due at once
    for (int i = 0; i < 20; ++i)
        Tick(50); // up to 6050: due again on the 21st tick
    Tick(990);    // 7040: not yet
    Tick(10);     // 7050
    const std::vector<TDelivery> expected = {{1, 0}, {21, 0}, {23, 0}};
    EXPECT_EQ(probe->Received, expected);
}

TEST_F(FlashTimer, IntervalDeliversWithItsLatenessAndCatchesUp)
{
    SetNow(0);
    TFlashProbe* probe = NewProbe();
    FlashTimerAdd(probe, 100); // due at 100
    Tick(50);                  // 50: not yet
    Tick(50);                  // 100: on time, next at 200
    Tick(130);                 // 230: 30 late, next at 300 (corrected)
    Tick(50);                  // 280: not yet
    Tick(20);                  // 300: on time, next at 400
    Tick(1601);                // 1901: 1501 late, too late to correct: next at 2001
    Tick(100);                 // 2001: on time
    const std::vector<TDelivery> expected = {{2, 0}, {3, 30}, {5, 0}, {6, 0}, {7, 0}};
    EXPECT_EQ(probe->Received, expected);
}

TEST_F(FlashTimer, IntervalSurvivesTheClockWrapping)
{
    SetNow(0xFFFFFFFFu - 120);
    TFlashProbe* probe = NewProbe();
    FlashTimerAdd(probe, 100); // due 20 ms before the clock wraps
    Tick(50);
    Tick(50);                  // due: the next time lies 79 ms after the wrap
    Tick(50);                  // 29 ms after the wrap: not yet
    Tick(100);                 // 129 ms after the wrap: 50 late
    const std::vector<TDelivery> expected = {{2, 0}, {4, 50}};
    EXPECT_EQ(probe->Received, expected);
}

TEST_F(FlashTimer, AReceiverThatRemovesItselfIsNotCalledAgainAndTheOthersAreServed)
{
    TFlashProbe* leaving = NewProbe();
    TFlashProbe* second = NewProbe();
    TFlashProbe* third = NewProbe();
    for (TFlashProbe* p : {leaving, second, third})
        FlashTimerAdd(p, 1);
    Tick();
    Tick(); // every entry delivers from here on
    leaving->OnFlash = [leaving] { FlashTimerRemove(leaving); };
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(leaving->Received, (std::vector<TDelivery>{{2, 0}, {3, -1}}));
    EXPECT_EQ(FlashEntryCount(), 2);
    // The entry that moved into the freed place is passed over once and picks up its phase on
    // a later tick; the one behind it is served on every tick.
    EXPECT_EQ(second->Received.back(), (TDelivery{5, -1}));
    EXPECT_EQ(From(third->Received, 3), (std::vector<TDelivery>{{3, -1}, {4, 0}, {5, -1}}));
}

TEST_F(FlashTimer, AReceiverThatFailsDoesNotStopTheOthers)
{
    TFlashProbe* failing = NewProbe();
    TFlashProbe* next = NewProbe();
    FlashTimerAdd(failing, 1);
    FlashTimerAdd(next, 1);
    failing->OnFlash = [] { throw EInvalidOp(QStringLiteral("receiver failed")); };
    for (int i = 0; i < 4; ++i)
        EXPECT_NO_THROW(Tick());
    EXPECT_EQ(failing->Received.size(), 3u);
    EXPECT_EQ(next->Received.size(), 3u);
}

TEST_F(FlashTimer, AReceiverMayRegisterOthersDuringDeliveryWithoutBeingMovedOrLost)
{
    TFlashProbe* adder = NewProbe();
    std::vector<TFlashProbe*> added;
    FlashTimerAdd(adder, 1);
    adder->OnFlash = [&] {
        for (int i = 0; i < 50; ++i) { // enough to make the list grow under the dispatcher
            added.push_back(NewProbe());
            FlashTimerAdd(added.back(), 2);
        }
    };
    Tick();
    Tick();
    adder->OnFlash = nullptr;
    EXPECT_EQ(FlashEntryCount(), 51);
    Tick();
    Tick();
    EXPECT_EQ(adder->Received.size(), 3u);
    EXPECT_EQ(added.front()->Received, (std::vector<TDelivery>{{4, 0}}));
}

TEST_F(FlashTimer, ADestroyedControlLeavesTheList)
{
    auto probe = std::make_unique<TFlashProbe>();
    FlashTimerAdd(probe.get(), 1);
    EXPECT_EQ(FlashEntryCount(), 1);
    probe.reset();
    EXPECT_EQ(FlashEntryCount(), 0);
    EXPECT_NO_THROW(Tick());
}

std::vector<std::pair<uint32_t, int32_t>> CallbackCalls;
void RecordCall(uint32_t counter, int32_t phase) { CallbackCalls.push_back({counter, phase}); }

TEST_F(FlashTimer, CallbackEntriesFollowTheSameRules)
{
    CallbackCalls.clear();
    FlashTimerAdd(&RecordCall, 4);
    FlashTimerAdd(&RecordCall, 2);
    EXPECT_EQ(FlashEntryCount(), 1);
    for (int i = 0; i < 6; ++i)
        Tick();
    const std::vector<std::pair<uint32_t, int32_t>> expected = {{2, -1}, {4, 0}, {6, -1}};
    EXPECT_EQ(std::vector(CallbackCalls.begin() + (CallbackCalls.size() - 3), CallbackCalls.end()), expected);
    FlashTimerRemove(&RecordCall);
    EXPECT_EQ(FlashEntryCount(), 0);
}

TEST_F(FlashTimer, CallbacksGetAPhaseOnlyInPhaseMode)
{
    // Interval and once-a-second entries give a callback 0, never the lateness correction.
    SetNow(0);
    CallbackCalls.clear();
    FlashTimerAdd(&RecordCall, 100);
    Tick(100); // on time
    Tick(130); // 30 ms late
    Tick(70);
    EXPECT_EQ(CallbackCalls.size(), 3u);
    for (const auto& [counter, phase] : CallbackCalls)
        EXPECT_EQ(phase, 0) << counter;
    FlashTimerRemove(&RecordCall);
    CallbackCalls.clear();
    FlashTimerAdd(&RecordCall, FlashDividerOnceASecond);
    Tick(1000);
    ASSERT_FALSE(CallbackCalls.empty());
    EXPECT_EQ(CallbackCalls.back().second, 0);
    FlashTimerRemove(&RecordCall);
}

// This program never calls the library's start-up: it comes with the application object.
TEST(FlashService, IsReadyFromTheStartOfEveryProgramThatLinksTheLibrary)
{
    EXPECT_TRUE(FlashListExists());
    EXPECT_TRUE(Screen()->HasCursor(5));
}

TEST(FlashFrequency, DividersOfTheRates)
{
    EXPECT_EQ(FlashDivider(ff8Hz), 1);
    EXPECT_EQ(FlashDivider(ff4Hz), 2);
    EXPECT_EQ(FlashDivider(ff2Hz), 4);
    EXPECT_EQ(FlashDivider(ff1Hz), 8);
    EXPECT_EQ(FlashDivider(ff05Hz), 16);
}

TEST(FlashFrequency, NamesAreKnownToTheMetaObjectSystemForForms)
{
    const QMetaEnum meta = QMetaEnum::fromType<TFlashFreq>();
    EXPECT_STREQ(meta.valueToKey(ff2Hz), "ff2Hz");
    EXPECT_EQ(meta.keyToValue("ff05Hz"), int(ff05Hz));
    EXPECT_EQ(meta.keyCount(), 5);
}

} // namespace
} // namespace qu
