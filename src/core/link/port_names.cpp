#include "core/link/port_names.h"

#include <cctype>
#include <cstdlib>

#include "core/app/settings_store.h"

namespace nvc {

namespace {
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

int PortNumber(const std::string& portName) {
    if (portName.size() < 4) return 0;
    return std::atoi(portName.c_str() + 3);
}

bool IsDevicePath(const std::string& portName) { return !portName.empty() && portName.front() == '/'; }

std::string PortDevice(const AppState& state, const std::string& portName) {
    if (IsDevicePath(portName)) return portName;
    const std::string name = Lower(portName);
    if (name.rfind("com", 0) != 0) return {};
    const int number = PortNumber(name);
    if (number < 1 || number > kHighestPortNumber || name != "com" + std::to_string(number)) return {};
    const std::string mapped = ReadSetting(state, "ports", name);
    if (!mapped.empty()) return mapped;
    return "/dev/ttyS" + std::to_string(number - 1);
}

}  // namespace nvc
