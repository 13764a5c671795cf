/*
 * Gives the text a port's state shows, reporting a partly written radio in place of its phase once
 * the port is no longer working on that radio.
 */
#include "core/fleet/fleet_status.h"

namespace nvc {

const char* PhaseText(FleetPhase phase) {
    switch (phase) {
    case FleetPhase::Starting: return "starting";
    case FleetPhase::WaitingForRadio: return "waiting for a radio";
    case FleetPhase::PortUnavailable: return "port unavailable";
    case FleetPhase::Connecting: return "connecting";
    case FleetPhase::CopyingRadio: return "copying the radio";
    case FleetPhase::Writing: return "writing";
    case FleetPhase::Verifying: return "verifying";
    case FleetPhase::Reading: return "reading";
    case FleetPhase::RemoveRadio: return "done: change the radio";
    case FleetPhase::Finished: return "finished";
    }
    // Reached only for a value outside the listed phases, giving an empty text.
    return "";
}

bool ShowsPartlyWritten(const FleetPortStatus& status) {
    // A partly written radio still in Writing or Verifying shows its phase; only RemoveRadio or
    // Finished shows "partly written".
    return status.partlyWritten && (status.phase == FleetPhase::RemoveRadio || status.phase == FleetPhase::Finished);
}

const char* PortStateText(const FleetPortStatus& status) {
    return ShowsPartlyWritten(status) ? "partly written" : PhaseText(status.phase);
}

}  // namespace nvc
