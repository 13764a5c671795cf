#pragma once
// Fleet workers on QThreads: a serial port object needs a thread that Qt knows, with an
// event dispatcher of its own, to watch its device (a plain thread gets warnings and no
// notifications).
#include "core/fleet/fleet_run.h"

namespace nvc {

ThreadLauncher QtThreads();

}  // namespace nvc
