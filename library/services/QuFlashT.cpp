#include "library/services/QuFlashT.h"

#include "platform/components/Controls.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace qu {

namespace {

struct TFlashEntry {
    TControl* Control = nullptr;
    TFlashCallback Callback = nullptr;
    int32_t Divider = 0;
    // Phase mode: the tick count at the previous tick. Interval mode: the due time in ms.
    uint32_t Last = 0;
    // Tells the entry apart from one that moved into its place while its receiver ran.
    uint64_t Id = 0;
    // Removes the entry when its control is destroyed without removing itself.
    QMetaObject::Connection Watch;
};

// The dispatcher counts the entries in a 16-bit signed integer.
constexpr int MaxServedEntries = 32767;
constexpr uint32_t MaxClockLead = 2147483647u;
constexpr uint32_t MaxLatenessCorrection = 1000u;

struct TFlashService {
    std::vector<TFlashEntry> List;
    uint32_t TickCount = 0;
    uint32_t NextSecond = 0;
    uint64_t NextId = 1;
};

std::unique_ptr<TFlashService> Service;

uint32_t SystemClock()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

TFlashClock& ClockFunction()
{
    static TFlashClock clock;
    return clock;
}

bool IsPhaseDivider(int32_t divider) { return divider >= 1 && divider <= 16; }

// Due when now has reached Last; a Last more than 2^31-1 ms ahead counts as reached (the clock
// wrapped since it was set).
bool IntervalDue(uint32_t now, uint32_t last)
{
    const uint32_t ahead = last - now;
    return ahead == 0 || ahead > MaxClockLead;
}

// A receiver's failure is swallowed: it must not keep the others from blinking, and the entry's
// bookkeeping goes on as if the message had been handled.
// A callback's Phase is the phase in phase mode and 0 otherwise; only a control's message carries
// the lateness correction.
void Deliver(const TFlashEntry& entry, uint32_t tickCount, int32_t phase)
{
    try {
        if (entry.Control)
            entry.Control->Perform(WM_FLASHTICK, tickCount, phase);
        else
            entry.Callback(tickCount, IsPhaseDivider(entry.Divider) ? phase : 0);
    } catch (...) {
    }
}

TFlashEntry* FindControl(TControl* control)
{
    for (TFlashEntry& e : Service->List)
        if (e.Control == control)
            return &e;
    return nullptr;
}

TFlashEntry* FindCallback(TFlashCallback callback)
{
    for (TFlashEntry& e : Service->List)
        if (!e.Control && e.Callback == callback)
            return &e;
    return nullptr;
}

TFlashEntry& Append()
{
    TFlashEntry& e = Service->List.emplace_back();
    e.Id = Service->NextId++;
    return e;
}

void Erase(std::vector<TFlashEntry>::iterator it)
{
    QObject::disconnect(it->Watch);
    Service->List.erase(it);
}

// One step of the dispatcher for the entry at index; the entry may leave or move during delivery.
void ServeEntry(size_t index, uint32_t now, bool secondDue)
{
    TFlashEntry& entry = Service->List[index];
    if (!entry.Control && !entry.Callback)
        return;
    const uint32_t tickCount = Service->TickCount;
    if (IsPhaseDivider(entry.Divider)) {
        const uint32_t mask = static_cast<uint32_t>(entry.Divider);
        const uint64_t id = entry.Id;
        if ((entry.Last & mask) != (tickCount & mask))
            Deliver(entry, tickCount, (tickCount & mask) != 0 ? -1 : 0);
        // The list may have changed under the receiver: touch the entry only if it is still here.
        if (!Service)
            return;
        auto& list = Service->List;
        if (index < list.size() && list[index].Id == id)
            list[index].Last = tickCount;
    } else if (entry.Divider == FlashDividerOnceASecond) {
        if (secondDue)
            Deliver(entry, tickCount, 0);
    } else if (IntervalDue(now, entry.Last)) {
        const uint32_t late = now - entry.Last;
        const uint32_t correction = late <= MaxLatenessCorrection ? late : 0;
        entry.Last = now + static_cast<uint32_t>(entry.Divider) - correction;
        Deliver(entry, tickCount, static_cast<int32_t>(correction));
    }
}

} // namespace

int FlashDivider(TFlashFreq Frequency)
{
    switch (Frequency) {
    case ff8Hz: return 1;
    case ff4Hz: return 2;
    case ff2Hz: return 4;
    case ff1Hz: return 8;
    case ff05Hz: return 16;
    }
    return 4;
}

void FlashListCreate()
{
    if (!Service)
        Service = std::make_unique<TFlashService>();
}

void FlashListFree()
{
    if (!Service)
        return;
    for (TFlashEntry& e : Service->List)
        QObject::disconnect(e.Watch);
    Service.reset();
}

bool FlashListExists() { return Service != nullptr; }

void FlashTimerAdd(TControl* Control, int Divider)
{
    if (!Control || !Service)
        return;
    const uint32_t last = FlashClock() + static_cast<uint32_t>(Divider);
    if (TFlashEntry* e = FindControl(Control)) {
        e->Divider = Divider;
        e->Last = last;
        return;
    }
    TFlashEntry& e = Append();
    e.Control = Control;
    e.Divider = Divider;
    e.Last = last;
    e.Watch = QObject::connect(Control, &QObject::destroyed, [Control] { FlashTimerRemove(Control); });
}

void FlashTimerRemove(TControl* Control)
{
    if (!Control || !Service)
        return;
    auto& list = Service->List;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Control == Control) {
            Erase(it);
            return;
        }
}

void FlashTimerAdd(TFlashCallback Callback, int Divider)
{
    if (!Callback || !Service)
        return;
    const uint32_t last = FlashClock() + static_cast<uint32_t>(Divider);
    TFlashEntry* e = FindCallback(Callback);
    if (!e) {
        e = &Append();
        e->Callback = Callback;
    }
    e->Divider = Divider;
    e->Last = last;
}

void FlashTimerRemove(TFlashCallback Callback)
{
    if (!Callback || !Service)
        return;
    auto& list = Service->List;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (!it->Control && it->Callback == Callback) {
            Erase(it);
            return;
        }
}

void FlashTimerTick()
{
    if (!Service)
        return;
    ++Service->TickCount;
    const uint32_t now = FlashClock();
    bool secondDue = false;
    if (now >= Service->NextSecond) {
        Service->NextSecond = now + 1000u;
        secondDue = true;
    }
    const size_t count = std::min<size_t>(Service->List.size(), MaxServedEntries);
    for (size_t i = 0; i < count; ++i) {
        // A receiver may have shortened the list (or freed the service on shut-down).
        if (!Service || i >= Service->List.size())
            break;
        ServeEntry(i, now, secondDue);
    }
}

TFlashClock SetFlashClock(TFlashClock Clock)
{
    TFlashClock previous = std::move(ClockFunction());
    ClockFunction() = std::move(Clock);
    return previous;
}

uint32_t FlashClock()
{
    const TFlashClock& clock = ClockFunction();
    return clock ? clock() : SystemClock();
}

uint32_t FlashTickCount() { return Service ? Service->TickCount : 0; }

int FlashEntryCount() { return Service ? static_cast<int>(Service->List.size()) : 0; }

int FlashDividerOf(const TControl* Control)
{
    if (!Service)
        return 0;
    for (const TFlashEntry& e : Service->List)
        if (e.Control == Control)
            return e.Divider;
    return 0;
}

} // namespace qu
