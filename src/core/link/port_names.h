#pragma once
// Port names as the settings keep them ("com1" .. "com16") and the devices they stand for.
#include <string>

#include "core/app/app_state.h"

namespace nvc {

inline constexpr int kHighestPortNumber = 16;

// Decimal value of the name from its fourth character on ("com12" -> 12);
// 0 for an empty or shorter name or one without digits there.
int PortNumber(const std::string& portName);
// True for a device path ("/dev/ttyUSB0", "/tmp/radio"): anything starting with '/'.
bool IsDevicePath(const std::string& portName);
// The device a port name stands for: a device path is itself; "comN" (N = 1..16,
// any case) is the value of key "comN" in settings section "ports" when present,
// else /dev/ttyS(N-1). Anything else gives the empty text (no port).
std::string PortDevice(const AppState& state, const std::string& portName);

}  // namespace nvc
