#include "core/link/link_setup.h"

#include <chrono>
#include <thread>

#include "core/link/port_names.h"

namespace nvc {

void ConfigureLink(SerialControl& control, const AppState& state, ModemLines lines) {
    control.SetCommPort(PortDevice(state, state.PortName));
    control.SetSettings(kLineSettings);
    control.SetInputMode(1);
    control.SetRThreshold(1);
    control.SetInputLen(0);
    if (lines == ModemLines::Raise) {
        control.SetRTSEnable(true);
        control.SetDTREnable(true);
    }
}

void OpenLink(SerialControl& control) {
    if (control.PortOpen()) return;
    control.SetPortOpen(true);
    Delay(kOpenSettleMs);
}

void CloseLink(SerialControl& control) { control.SetPortOpen(false); }

void Delay(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto wait = std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds);
    // Sleep rather than spin; a sleep may end early, so check the clock again.
    while (Clock::now() - start <= wait)
        std::this_thread::sleep_until(start + wait + std::chrono::microseconds(100));
}

}  // namespace nvc
