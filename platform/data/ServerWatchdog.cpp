/*
 * Bounds blocking calls by shutting down their socket from a background thread. A TGuard arms a
 * ticket with a deadline and disarms it when destroyed; in between, the thread sleeps until the
 * earliest deadline and moves expired tickets from armed_ to fired_. One mutex covers both sets
 * and the stop flag. Fired() must be asked while the guard still lives, since disarming erases the
 * answer.
 */
#include "platform/data/ServerWatchdog.h"
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <thread>

namespace qu {

namespace {

using TClock = std::chrono::steady_clock;

// One thread for the process, started at the first armed call. A socket is shut down only while
// its call is armed, under the lock that disarming takes, so it is never a socket closed and
// reused since.
class TWatchdogThread {
public:
    static TWatchdogThread& Instance()
    {
        static TWatchdogThread instance;
        return instance;
    }

    std::uint64_t Arm(int socket, TClock::time_point deadline)
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        // Tickets start at 1, which leaves 0 to mean "nothing armed" in TGuard.
        const std::uint64_t ticket = ++lastTicket_;
        armed_.emplace(ticket, TEntry{socket, deadline});
        // The thread may be asleep until a later deadline, or with none at all, and must work out
        // its wait again.
        wake_.notify_one();
        return ticket;
    }

    void Disarm(std::uint64_t ticket)
    {
        std::lock_guard lock(mutex_);
        armed_.erase(ticket);
        fired_.erase(ticket);
    }

    bool Fired(std::uint64_t ticket)
    {
        std::lock_guard lock(mutex_);
        return fired_.count(ticket) > 0;
    }

    ~TWatchdogThread()
    {
        {
            // The lock is released before join(), since Run needs the mutex to wake up and see
            // stopping_.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_one();
        }
        if (thread_.joinable())
            thread_.join();
    }

private:
    struct TEntry {
        int socket;
        TClock::time_point deadline;
    };

    void Run()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            TClock::time_point next = TClock::time_point::max();
            const TClock::time_point now = TClock::now();
            for (auto it = armed_.begin(); it != armed_.end();) {
                if (it->second.deadline <= now) {
                    ::shutdown(it->second.socket, SHUT_RDWR);
                    fired_.insert(it->first);
                    it = armed_.erase(it);
                } else {
                    next = std::min(next, it->second.deadline);
                    ++it;
                }
            }
            // No deadline left, so sleep until notified. A spurious wake-up is harmless, as the
            // loop checks everything again.
            if (next == TClock::time_point::max())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, next);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    std::map<std::uint64_t, TEntry> armed_;
    std::set<std::uint64_t> fired_;
    std::uint64_t lastTicket_ = 0;
    bool stopping_ = false;
};

} // namespace

TServerWatchdog::TGuard::TGuard(int socket, std::chrono::milliseconds bound)
{
    if (socket >= 0 && bound.count() > 0)
        ticket_ = TWatchdogThread::Instance().Arm(socket, TClock::now() + bound);
}

TServerWatchdog::TGuard::~TGuard()
{
    if (ticket_)
        TWatchdogThread::Instance().Disarm(ticket_);
}

bool TServerWatchdog::TGuard::Fired() const
{
    return ticket_ && TWatchdogThread::Instance().Fired(ticket_);
}

} // namespace qu
