#pragma once
// Where each port of a fleet run stands, as the live table and the window show it.
#include <string>

namespace nvc {

enum class FleetPhase {
    Starting,         // the worker has not begun yet
    WaitingForRadio,  // repeat: looking for a radio about once a second
    PortUnavailable,  // repeat: the port cannot be opened now; tried again each second
    Connecting,       // handshake
    CopyingRadio,     // the backup read before the write
    Writing,
    Verifying,
    Reading,
    RemoveRadio,      // repeat: this radio is done; waiting for it to be taken off
    Finished,         // the worker has ended
};

// "waiting for a radio", "writing", ...
const char* PhaseText(FleetPhase phase);

struct FleetPortStatus {
    std::string port;  // the name given
    FleetPhase phase = FleetPhase::Starting;
    int percent = 0;         // of the current radio's job, 0..100
    std::string band;        // band (label) of the radio on the port now (or last), empty if unknown
    std::string result;      // how the last radio ended, empty before the first
    bool lastOk = false;     // the last radio's job succeeded
    int radiosOk = 0;        // radios done as asked on this port
    int radiosNotOk = 0;     // radios failed or skipped
    std::string portError;   // why the port cannot be opened (PortUnavailable)
    bool partlyWritten = false;  // the last radio took only part of the new data
};

// True once a radio left partly written is no longer being worked on (the port waits for
// it to go, or has ended): the port's state is then "partly written", not its phase.
bool ShowsPartlyWritten(const FleetPortStatus& status);
// "partly written" where ShowsPartlyWritten, else PhaseText.
const char* PortStateText(const FleetPortStatus& status);

}  // namespace nvc
