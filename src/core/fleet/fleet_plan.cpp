#include "core/fleet/fleet_plan.h"

#include <algorithm>

#include "core/link/port_names.h"

namespace nvc {

std::string PortLabel(const std::string& portName) {
    // Device names of either system, so that a label never holds a folder separator.
    std::string label;
    if (IsDevicePath(portName, PortConvention::Posix))
        label = portName.rfind("/dev/", 0) == 0 ? portName.substr(5) : portName.substr(1);
    else if (IsDevicePath(portName, PortConvention::Windows))
        label = portName.substr(4);  // after "\\.\"
    else
        return portName;
    std::replace(label.begin(), label.end(), '/', '-');
    std::replace(label.begin(), label.end(), '\\', '-');
    return label;
}

}  // namespace nvc
