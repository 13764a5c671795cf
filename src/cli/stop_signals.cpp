#include "cli/stop_signals.h"

#include <atomic>

namespace nvc::cli {

namespace {

// Constant-initialised, so the handler touches nothing that is built at run time.
StopRequest signalStop;
std::atomic<int> signalCount{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler must be able to count");

extern "C" void RequestStopOnSignal(int) {
    signalStop.Request();
    signalCount.fetch_add(1, std::memory_order_relaxed);
}

void Catch(int signal, LaterSignals later, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = RequestStopOnSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESETHAND the signal has its usual effect again once caught: a second Ctrl+C
    // ends the process. Without SA_RESTART a question waiting on the terminal returns at
    // once (answered No).
    action.sa_flags = later == LaterSignals::EndProcess ? SA_RESETHAND : 0;
    sigaction(signal, &action, &previous);
}

}  // namespace

StopOnSignals::StopOnSignals(LaterSignals later) {
    signalStop.Clear();
    signalCount.store(0, std::memory_order_relaxed);
    Catch(SIGINT, later, previousInterrupt_);
    Catch(SIGTERM, later, previousTerminate_);
    Catch(SIGHUP, later, previousHangUp_);
}

StopOnSignals::~StopOnSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
    sigaction(SIGHUP, &previousHangUp_, nullptr);
}

const StopRequest& StopOnSignals::request() const { return signalStop; }

int StopOnSignals::count() const { return signalCount.load(std::memory_order_relaxed); }

}  // namespace nvc::cli
