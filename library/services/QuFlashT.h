#pragma once
// The flash timer service: one process-wide dispatcher that makes every flashing control blink in
// step. Controls register with a divider; the library's 50 ms timer calls FlashTimerTick, which
// sends each listed control WM_FLASHTICK whenever its phase changes.
#include <QObject>
#include <cstdint>
#include <functional>

namespace qu {

class TControl;

// WM_USER + 100. WParam: the tick count. LParam: -1 (on) or 0 (off) in phase mode, 0 once a
// second, the lateness correction in ms in interval mode. Receivers treat non-zero as on.
constexpr unsigned WM_FLASHTICK = 1124;

// The flash rates of the binary controls. Q_NAMESPACE gives the enumeration its meta-object, so
// a control publishes it as Q_PROPERTY(qu::QuFlashT::TFlashFreq Frequency ...).
namespace QuFlashT {
Q_NAMESPACE
enum TFlashFreq : int { ff8Hz, ff4Hz, ff2Hz, ff1Hz, ff05Hz };
Q_ENUM_NS(TFlashFreq)
} // namespace QuFlashT
using QuFlashT::TFlashFreq;
using enum QuFlashT::TFlashFreq;

// The divider a rate registers with: ff8Hz 1, ff4Hz 2, ff2Hz 4, ff1Hz 8, ff05Hz 16.
int FlashDivider(TFlashFreq Frequency);

// Dividers 1..16 select phase mode (the phase is a bit of the tick count), 32 once a second,
// anything else an interval in milliseconds.
constexpr int FlashDividerOnceASecond = 32;

// A receiver that is not a control. Counter is the tick count; Phase is -1/0 in phase mode and 0
// in the other modes.
using TFlashCallback = void (*)(uint32_t Counter, int32_t Phase);

// Registers Control with Divider, or changes the divider of its entry in place. Null is ignored.
// A control destroyed while listed leaves the list on its own.
void FlashTimerAdd(TControl* Control, int Divider);
// Removes the entry of Control; a control without an entry is ignored.
void FlashTimerRemove(TControl* Control);
// The same for callback receivers (identified by the function).
void FlashTimerAdd(TFlashCallback Callback, int Divider);
void FlashTimerRemove(TFlashCallback Callback);
// The dispatcher: one call per library timer tick.
void FlashTimerTick();

// The service's millisecond clock (wraps after about 49.7 days). Tests replace it to drive ticks
// without waiting; an empty function restores the system clock. Returns the previous clock.
using TFlashClock = std::function<uint32_t()>;
TFlashClock SetFlashClock(TFlashClock Clock);
uint32_t FlashClock();

// State for inspection and for the library's start-up.
uint32_t FlashTickCount();
int FlashEntryCount();
// Divider of the entry of Control, or 0 when it has none.
int FlashDividerOf(const TControl* Control);

// The list lives from library start-up to shut-down (after the timer has stopped). Without a list
// adding, removing and ticking do nothing. Creating resets the tick count and the next second.
void FlashListCreate();
void FlashListFree();
bool FlashListExists();

} // namespace qu
