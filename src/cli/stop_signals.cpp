#include "cli/stop_signals.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#endif

namespace nvc::cli {

namespace {

// Constant-initialised, so the handler touches nothing that is built at run time.
StopRequest signalStop;
std::atomic<int> signalCount{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler must be able to count");

#ifdef _WIN32

std::atomic<bool> countLaterSignals{false};

// How long a closing console window waits for the transfer to end the radio's session:
// Windows ends the process when the handler returns, and at the latest after 5 s.
constexpr DWORD kCloseGraceMs = 4000;

// Runs on a thread of its own that Windows starts for the event. The first Ctrl+C or
// Ctrl+Break asks for the stop; a later one falls through to the default handler, which
// ends the process, unless later ones are counted. A closed window, a log-off or a
// shut-down ask for the stop and give the transfer the time Windows allows before it ends
// the process.
BOOL WINAPI RequestStopOnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            if (signalStop.Requested() && !countLaterSignals.load(std::memory_order_relaxed)) return FALSE;
            signalStop.Request();
            signalCount.fetch_add(1, std::memory_order_relaxed);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            signalStop.Request();
            signalCount.fetch_add(1, std::memory_order_relaxed);
            Sleep(kCloseGraceMs);
            return TRUE;
        default:
            return FALSE;
    }
}

#else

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

#endif

}  // namespace

#ifdef _WIN32

StopOnSignals::StopOnSignals(LaterSignals later) {
    signalStop.Clear();
    signalCount.store(0, std::memory_order_relaxed);
    countLaterSignals.store(later == LaterSignals::Counted, std::memory_order_relaxed);
    SetConsoleCtrlHandler(RequestStopOnConsoleEvent, TRUE);
}

StopOnSignals::~StopOnSignals() { SetConsoleCtrlHandler(RequestStopOnConsoleEvent, FALSE); }

#else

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

#endif

const StopRequest& StopOnSignals::request() const { return signalStop; }

int StopOnSignals::count() const { return signalCount.load(std::memory_order_relaxed); }

}  // namespace nvc::cli
