#pragma once
// A bound on calls that wait for a database server. QtSql's calls block the calling thread until
// the server answers; a server that is stopped or frozen never does. The watchdog runs on a thread
// of its own and, when an armed call outlasts its bound, shuts the connection's socket down: the
// blocked call then fails at once and the caller reports a time-out.
#include <chrono>
#include <cstdint>

namespace qu {

class TServerWatchdog {
public:
    // Arms the bound for the socket until the guard goes; a bound of zero or less arms nothing.
    class TGuard {
    public:
        TGuard(int socket, std::chrono::milliseconds bound);
        ~TGuard();
        TGuard(const TGuard&) = delete;
        TGuard& operator=(const TGuard&) = delete;
        // The bound passed and the socket was shut down.
        bool Fired() const;

    private:
        std::uint64_t ticket_ = 0;
    };
};

} // namespace qu
