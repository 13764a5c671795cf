#pragma once
// A serial control without a port: every Output() goes to a responder in the same
// process (a VirtualRadio, or a script in a test) and its answer waits to be read.
// It records what was sent and how the control was set, for tests to inspect.
#include <functional>
#include <string>
#include <vector>

#include "core/link/serial_control.h"
#include "sim/virtual_radio.h"

namespace nvc::sim {

class InProcessControl : public SerialControl {
public:
    using Responder = std::function<ByteArray(const ByteArray& frame)>;

    // Waits pass on `clock`: the real one by default, or a FakeClock that lets a
    // time-out pass at once.
    explicit InProcessControl(Responder responder, LinkClock& clock = SteadyLinkClock());

    void SetCommPort(const std::string& device) override { device_ = device; }
    std::string CommPort() const override { return device_; }
    void SetSettings(const std::string& settings) override { settings_ = settings; }
    void SetRTSEnable(bool enable) override { rts_ = enable; }
    void SetDTREnable(bool enable) override { dtr_ = enable; }

    bool PortOpen() const override { return open_; }
    // Opening fails (SerialError) when no device is set or failOpen is set.
    void SetPortOpen(bool open) override;

    int InBufferCount() override { return static_cast<int>(pending_.size()); }
    // Ignored while the port is closed, as a real port would send nothing.
    void Output(const ByteArray& bytes) override;
    ByteArray Input() override;
    // Returns at once when input waits or the line hung up; otherwise spends the whole
    // time-out on the clock.
    bool WaitForInput(std::chrono::milliseconds timeout) override;
    LinkClock& Clock() override { return clock_; }
    bool HungUp() const override { return hungUp_; }

    // Bytes that arrive without a request (a late answer, line noise).
    void Inject(const ByteArray& bytes) { pending_.insert(pending_.end(), bytes.begin(), bytes.end()); }
    // The cable is pulled: nothing more arrives until the port is closed and opened again.
    void HangUp() { hungUp_ = true; }

    // What was done to the control.
    bool failOpen = false;
    std::vector<std::string> sentFrames;  // hex, one per Output()
    int opens = 0;
    int closes = 0;
    const std::string& settings() const { return settings_; }
    bool rts() const { return rts_; }
    bool dtr() const { return dtr_; }

private:
    Responder responder_;
    LinkClock& clock_;
    ByteArray pending_;
    std::string device_;
    std::string settings_;
    bool rts_ = false;
    bool dtr_ = false;
    bool open_ = false;
    bool hungUp_ = false;
};

// A responder that hands each frame to `radio`.
inline InProcessControl::Responder RadioResponder(VirtualRadio& radio) {
    return [&radio](const ByteArray& frame) { return radio.HandleFrame(frame); };
}

}  // namespace nvc::sim
