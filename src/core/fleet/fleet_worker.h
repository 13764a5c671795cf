#pragma once
// The worker of one port of a fleet run: runs the plan's job on the radio attached, and
// with `repeat` waits for each next radio. It talks to nobody but its own port and the
// board, so one port's failure never reaches another.
#include <cstddef>

#include "core/app/app_state.h"
#include "core/fleet/fleet_board.h"
#include "core/fleet/fleet_plan.h"
#include "core/link/serial_control.h"

namespace nvc {

// Runs on the calling thread until the job is done (without repeat) or a stop is asked.
// `state` is the worker's own copy (the catalogue and the edition are read from it).
// Ends with the port closed and the port's phase Finished.
void RunPortWorker(const AppState& state, const FleetPlan& plan, size_t port, SerialControl& control,
                   FleetBoard& board);

}  // namespace nvc
