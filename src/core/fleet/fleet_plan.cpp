#include "core/fleet/fleet_plan.h"

#include <algorithm>

#include "core/link/port_names.h"

namespace nvc {

std::string PortLabel(const std::string& portName) {
    if (!IsDevicePath(portName)) return portName;
    std::string label = portName.rfind("/dev/", 0) == 0 ? portName.substr(5) : portName.substr(1);
    std::replace(label.begin(), label.end(), '/', '-');
    return label;
}

}  // namespace nvc
