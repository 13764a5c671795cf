#include "core/link/port_names.h"

#include <cstdlib>

#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"

namespace nvc {

int PortNumber(const std::string& portName) {
    if (portName.size() < 4) return 0;
    return std::atoi(portName.c_str() + 3);
}

bool IsDevicePath(const std::string& portName) { return !portName.empty() && portName.front() == '/'; }

std::string PortDevice(const AppState& state, const std::string& portName) {
    if (IsDevicePath(portName)) return portName;
    const std::string name = LowerText(portName);
    if (name.rfind("com", 0) != 0) return {};
    const int number = PortNumber(name);
    if (number < 1 || number > kHighestPortNumber || name != "com" + std::to_string(number)) return {};
    const std::string mapped = ReadSetting(state, "ports", name);
    if (!mapped.empty()) return mapped;
    return "/dev/ttyS" + std::to_string(number - 1);
}

}  // namespace nvc
