#pragma once
// Port names as the settings keep them ("com1" .. "com16") and the devices they stand for.
#include <string>

#include "core/app/app_state.h"
#include "core/app/platform_files.h"

namespace nvc {

// The ports the port form offers.
inline constexpr int kHighestPortNumber = 16;

// How the system names serial devices: POSIX device files, or Windows COM ports.
enum class PortConvention { Posix, Windows };
inline constexpr PortConvention kHostPortConvention = kWindowsHost ? PortConvention::Windows : PortConvention::Posix;

// Decimal value of the name from its fourth character on ("com12" -> 12);
// 0 for an empty or shorter name or one without digits there.
int PortNumber(const std::string& portName);
// The highest "comN" a name may give: 16 on POSIX (/dev/ttyS0 .. /dev/ttyS15), 256 on
// Windows (COM1 .. COM256, what Windows numbers).
int HighestPortName(PortConvention convention = kHostPortConvention);
// True for a device named in the system's own form: anything starting with '/' on POSIX
// ("/dev/ttyUSB0", "/tmp/radio"); on Windows a device path "\\.\COM10".
bool IsDevicePath(const std::string& portName, PortConvention convention = kHostPortConvention);
// The device of "comN" when the settings name none: /dev/ttyS(N-1) on POSIX (the usual
// convention of Windows programs run on Linux), COMN on Windows.
std::string DefaultPortDevice(int number, PortConvention convention = kHostPortConvention);
// The device a port name stands for: a device path is itself; "comN" (any case, N from 1
// to HighestPortName) is the value of key "comN" in settings section "ports" when present,
// else DefaultPortDevice. Anything else gives the empty text (no port).
std::string PortDevice(const AppState& state, const std::string& portName,
                       PortConvention convention = kHostPortConvention);

}  // namespace nvc
