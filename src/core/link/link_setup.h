#pragma once
// Preparing, opening and closing the serial control, and the protocol's fixed waits.
#include <string>

#include "core/app/app_state.h"
#include "core/link/serial_control.h"

namespace nvc {

inline constexpr const char* kLineSettings = "9600,n,8,1";
inline constexpr int kOpenSettleMs = 100;

enum class ModemLines { Leave, Raise };

// Sets the port (the device of state.PortName), "9600,n,8,1" and, with
// ModemLines::Raise, RTS and DTR.
void ConfigureLink(SerialControl& control, const AppState& state, ModemLines lines);
// Opens the port and waits 100 ms unless it is already open. Throws SerialError.
void OpenLink(SerialControl& control);
void CloseLink(SerialControl& control);
// Waits until more than `milliseconds` have passed on `clock`.
void Delay(LinkClock& clock, int milliseconds);

}  // namespace nvc
