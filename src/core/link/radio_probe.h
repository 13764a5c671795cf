#pragma once
// A gentle look at whether a radio is on the cable: the wake-up and the programming
// entry, and at once the end of the session it opened. Nothing is read or written and
// nothing is shown; a port waiting for the next radio asks it about once a second.
#include "core/link/serial_control.h"

namespace nvc {

enum class ProbeAnswer {
    Radio,     // the radio acknowledged the programming entry
    NoRadio,   // nothing (or something else) came within the time-out
    LineLost   // the line hung up: the port has been closed
};

// Needs an open port. `echoingCable`: the cable returns every byte sent first.
ProbeAnswer ProbeRadio(SerialControl& control, bool echoingCable);

}  // namespace nvc
