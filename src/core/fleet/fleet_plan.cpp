#include "core/fleet/fleet_plan.h"

#include <algorithm>
#include <set>

#include "core/app/text_helpers.h"
#include "core/link/port_names.h"

namespace nvc {

namespace {

// True for a label that names no folder of its own: "", "." and "..".
bool NamesNoFolder(const std::string& label) {
    return label.find_first_not_of('.') == std::string::npos && label.size() <= 2;
}

std::string Separators(std::string text) {
    std::replace(text.begin(), text.end(), '/', '-');
    std::replace(text.begin(), text.end(), '\\', '-');
    return text;
}

}  // namespace

std::string PortLabel(const std::string& portName) {
    // Device names of either system, so that a label never holds a folder separator.
    std::string label;
    if (IsDevicePath(portName, PortConvention::Posix))
        label = portName.rfind("/dev/", 0) == 0 ? portName.substr(5) : portName.substr(1);
    else if (IsDevicePath(portName, PortConvention::Windows))
        label = portName.substr(4);  // after "\\.\"
    else
        label = portName;
    label = Separators(label);
    if (!NamesNoFolder(label)) return label;
    // Spelled out, with the folders before it: a folder name of dots alone is no folder of
    // its own, and Windows drops dots at the end of a name.
    const std::string spelled = label == "." ? "dot" : label == ".." ? "dotdot" : "port";
    const std::string whole = Separators(portName.substr(0, portName.size() - label.size())) + spelled;
    return whole.substr(std::min(whole.find_first_not_of('-'), whole.size()));
}

void LabelPorts(FleetPlan& plan) {
    std::set<std::string> taken;
    for (FleetPort& port : plan.ports) {
        const std::string base = PortLabel(port.name);
        std::string label = base;
        for (int n = 2; !taken.insert(LowerText(label)).second; ++n) label = base + "-" + std::to_string(n);
        port.label = label;
    }
}

}  // namespace nvc
