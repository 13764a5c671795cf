#pragma once
// Ctrl+C (SIGINT), SIGTERM and a closed terminal (SIGHUP) during a transfer: instead of
// killing the process at once, with the radio half written and the port's lock file left
// behind, they ask the transfer to stop after the frame in flight. A second signal of the
// same kind ends the process as usual.
#include <csignal>

#include "core/link/stop_request.h"

namespace nvc::cli {

// Exit code of a command stopped by a signal, as shells report an interrupted program.
inline constexpr int kExitStopped = 130;

class StopOnSignals {
public:
    // Catches SIGINT, SIGTERM and SIGHUP for as long as it lives.
    StopOnSignals();
    // Puts back what was there before.
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // Requested once either signal came.
    const StopRequest& request() const;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
    struct sigaction previousHangUp_ {};
};

}  // namespace nvc::cli
