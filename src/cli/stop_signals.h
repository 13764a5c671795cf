#pragma once
// Ctrl+C, SIGTERM and a closed terminal during a transfer: instead of killing the process at
// once, with the radio half written and the port's lock file left behind, they ask the
// transfer to stop after the frame in flight. A second signal of the same kind ends the
// process as usual, unless the command asks to keep catching them. On POSIX systems these
// are SIGINT, SIGTERM and SIGHUP; on Windows the console's Ctrl+C, Ctrl+Break and close
// events.
#include <csignal>

#include "core/link/stop_request.h"

namespace nvc::cli {

// Exit code of a command stopped by a signal, as shells report an interrupted program.
inline constexpr int kExitStopped = 130;

// What a signal after the first one does.
enum class LaterSignals {
    EndProcess,  // its usual effect: the process ends at once
    Counted      // caught and counted: the stop already asked for runs to its end
};

class StopOnSignals {
public:
    // Catches the signals (or console events) for as long as it lives.
    explicit StopOnSignals(LaterSignals later = LaterSignals::EndProcess);
    // Puts back what was there before.
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // Requested once a signal or console event came.
    const StopRequest& request() const;
    // How many signals came.
    int count() const;

private:
#ifndef _WIN32
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
    struct sigaction previousHangUp_ {};
#endif
};

}  // namespace nvc::cli
