#pragma once
// The serial port as the protocol sees it: a handful of properties set before
// opening, open/close, and byte arrays in and out. The desktop program and the
// command line use a real port; tests put a virtual radio behind the same interface.
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/link/link_clock.h"

namespace nvc {

using ByteArray = std::vector<uint8_t>;

// Why a port could not be opened.
enum class PortFault { Other, NoDevice, Missing, Busy, PermissionDenied };

// Raised when a port cannot be opened (missing, in use, no device named).
class SerialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    SerialError(PortFault fault, std::string device, const std::string& what)
        : std::runtime_error(what), fault_(fault), device_(std::move(device)) {}
    PortFault fault() const { return fault_; }
    // The device that was to be opened; empty when none was named.
    const std::string& device() const { return device_; }

private:
    PortFault fault_ = PortFault::Other;
    std::string device_;
};

class SerialControl {
public:
    virtual ~SerialControl() = default;

    // The device to open: a path such as "/dev/ttyUSB0" (see port_names.h for
    // turning "com3" into one). Empty means no port; opening it then fails.
    virtual void SetCommPort(const std::string& device) = 0;
    virtual std::string CommPort() const = 0;
    // Line settings as "baud,parity,data,stop", e.g. "9600,n,8,1".
    virtual void SetSettings(const std::string& settings) = 0;
    virtual void SetRTSEnable(bool enable) = 0;
    virtual void SetDTREnable(bool enable) = 0;

    virtual bool PortOpen() const = 0;
    // true opens the port and throws SerialError on failure; false closes it.
    virtual void SetPortOpen(bool open) = 0;

    // Number of received bytes waiting to be read.
    virtual int InBufferCount() = 0;
    // Transmits all bytes, in order, unchanged.
    virtual void Output(const ByteArray& bytes) = 0;
    // Everything received so far, in arrival order; reading removes it.
    virtual ByteArray Input() = 0;
    // Blocks until input is waiting or the time-out passes; true when input is waiting.
    // Returns at once, false, when the line has hung up.
    virtual bool WaitForInput(std::chrono::milliseconds timeout) = 0;
    // The clock that WaitForInput spends its time on; reply time-outs and the
    // protocol's fixed waits are measured with it.
    virtual LinkClock& Clock() { return SteadyLinkClock(); }
    // True once the line has hung up while the port was open (cable or adapter pulled:
    // end of file on the device, or the device gone). Nothing more will arrive; closing
    // the port and opening it again, once the cable is back, starts afresh.
    virtual bool HungUp() const { return false; }
};

}  // namespace nvc
