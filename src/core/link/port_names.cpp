/*
 * Maps a port name to the device to open. A path in the system's own form is used as it is. A
 * "comN" name is looked up in the "ports" settings, else given the default device. Anything else
 * gives no port.
 */
#include "core/link/port_names.h"

#include <cstdlib>

#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"

namespace nvc {

namespace {
constexpr int kHighestWindowsPort = 256;
constexpr const char* kWindowsDevicePrefix = "\\\\.\\";
}  // namespace

int PortNumber(const std::string& portName) {
    if (portName.size() < 4) return 0;
    // Reads the digits after the three-letter prefix, so "com12" gives 12; atoi stops at the first
    // non-digit and gives 0 when there is none.
    return std::atoi(portName.c_str() + 3);
}

int HighestPortName(PortConvention convention) {
    return convention == PortConvention::Windows ? kHighestWindowsPort : kHighestPortNumber;
}

bool IsDevicePath(const std::string& portName, PortConvention convention) {
    if (convention == PortConvention::Windows) return portName.rfind(kWindowsDevicePrefix, 0) == 0 && portName.size() > 4;
    return !portName.empty() && portName.front() == '/';
}

std::string DefaultPortDevice(int number, PortConvention convention) {
    if (convention == PortConvention::Windows) return "COM" + std::to_string(number);
    // Numbering on POSIX starts at zero, so com1 is /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(number - 1);
}

std::string PortDevice(const AppState& state, const std::string& portName, PortConvention convention) {
    if (IsDevicePath(portName, convention)) return portName;
    const std::string name = LowerText(portName);
    if (name.rfind("com", 0) != 0) return {};
    const int number = PortNumber(name);
    // Rejects any name that the number does not spell back: "com01" and "com1x" both read as 1,
    // but neither equals "com1".
    if (number < 1 || number > HighestPortName(convention) || name != "com" + std::to_string(number)) return {};
    const std::string mapped = ReadSetting(state, "ports", name);
    if (!mapped.empty()) return mapped;
    return DefaultPortDevice(number, convention);
}

}  // namespace nvc
