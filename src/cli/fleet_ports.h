#pragma once
// The ports of a fleet command: "--ports com1,/dev/ttyUSB1,..." by name or device path as
// --port takes them, or every serial device of the machine (--ports-all). No two may
// reach one device, because two workers on one port would garble each other's frames.
#include <optional>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/fleet/fleet_plan.h"

namespace nvc::cli {

// The ports of a comma-separated list; nothing (with the reason in `error`) for an empty
// list, a name that is no port, or two names of one device.
std::optional<std::vector<FleetPort>> PortsOfList(const AppState& state, const std::string& list, std::string& error);
// Every serial device the system reports, by path.
std::vector<FleetPort> AllSerialPorts();

}  // namespace nvc::cli
