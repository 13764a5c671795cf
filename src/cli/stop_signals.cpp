#include "cli/stop_signals.h"

namespace nvc::cli {

namespace {

// Constant-initialised, so the handler touches nothing that is built at run time.
StopRequest signalStop;

extern "C" void RequestStopOnSignal(int) { signalStop.Request(); }

void Catch(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = RequestStopOnSignal;
    sigemptyset(&action.sa_mask);
    // Once caught, the signal has its usual effect again: a second Ctrl+C ends the process.
    // Without SA_RESTART a question waiting on the terminal returns at once (answered No).
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, &previous);
}

}  // namespace

StopOnSignals::StopOnSignals() {
    signalStop.Clear();
    Catch(SIGINT, previousInterrupt_);
    Catch(SIGTERM, previousTerminate_);
    Catch(SIGHUP, previousHangUp_);
}

StopOnSignals::~StopOnSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
    sigaction(SIGHUP, &previousHangUp_, nullptr);
}

const StopRequest& StopOnSignals::request() const { return signalStop; }

}  // namespace nvc::cli
