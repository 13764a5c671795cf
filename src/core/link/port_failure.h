#pragma once
// The message a window shows when its port cannot be opened: the catalogue text of the
// window, then which device and why (missing, busy, permission denied with the hint to
// join the dialout group, or the system's own reason).
#include <string>

#include "core/link/serial_control.h"
#include "core/link/transact.h"

namespace nvc {

// "Device /dev/ttyUSB0 does not exist. ..." and the like, from the catalogue.
std::string DescribePortFailure(const AppState& state, const SerialError& error);
// Shows message `number` followed by the description of the failure.
void ShowPortFailure(LinkSession& session, int number, const SerialError& error);

}  // namespace nvc
