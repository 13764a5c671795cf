#include "core/link/link_setup.h"

#include <chrono>

#include "core/link/port_names.h"

namespace nvc {

void ConfigureLink(SerialControl& control, const AppState& state, ModemLines lines) {
    control.SetCommPort(PortDevice(state, state.PortName));
    control.SetSettings(kLineSettings);
    if (lines == ModemLines::Raise) {
        control.SetRTSEnable(true);
        control.SetDTREnable(true);
    }
}

void OpenLink(SerialControl& control) {
    if (control.PortOpen()) return;
    control.SetPortOpen(true);
    Delay(control.Clock(), kOpenSettleMs);
}

void CloseLink(SerialControl& control) { control.SetPortOpen(false); }

void Delay(LinkClock& clock, int milliseconds) {
    const auto wait = std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds);
    // "More than": a point just past the wait, so that a wait of 0 still lets the clock move.
    clock.SleepUntil(clock.Now() + wait + std::chrono::microseconds(100));
}

}  // namespace nvc
