#pragma once
// In-process radios for fleet tests: a rack of cable ends by device name, each holding a
// virtual radio or none, and ports that reach the radio on their device. Radios can be
// attached and taken off while a run goes on; every port waits on a fake clock of its own.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "sim/fake_clock.h"
#include "sim/in_process_control.h"
#include "sim/virtual_radio.h"

namespace nvc::testing {

class RadioRack {
public:
    // Puts a radio (or none) on the cable of `device`.
    void Attach(const std::string& device, std::unique_ptr<sim::VirtualRadio> radio) {
        std::lock_guard lock(mutex_);
        slots_[device] = std::move(radio);
    }
    void Detach(const std::string& device) { Attach(device, nullptr); }
    // The cable of this device cannot be opened.
    void Unplug(const std::string& device) {
        std::lock_guard lock(mutex_);
        unplugged_[device] = true;
    }
    bool Unplugged(const std::string& device) {
        std::lock_guard lock(mutex_);
        return unplugged_[device];
    }
    // The memory of the radio on `device` now (empty when none).
    sim::Memory MemoryOn(const std::string& device) {
        std::lock_guard lock(mutex_);
        const auto& radio = slots_[device];
        return radio ? radio->memory() : sim::Memory{};
    }
    // The radio's answer; `lineCut` is set once the radio has cut the line (a pulled cable).
    sim::Bytes Answer(const std::string& device, const sim::Bytes& frame, bool& lineCut) {
        std::lock_guard lock(mutex_);
        const auto& radio = slots_[device];
        if (!radio) return {};
        sim::Bytes reply = radio->HandleFrame(frame);
        lineCut = radio->lineCut();
        return reply;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<sim::VirtualRadio>> slots_;
    std::map<std::string, bool> unplugged_;
};

struct OwnClock {
    sim::FakeClock clock;
};

// A port whose frames go to the radio of the rack on its device.
class RackPort : private OwnClock, public sim::InProcessControl {
public:
    explicit RackPort(RadioRack& rack)
        : InProcessControl(
              [this](const ByteArray& frame) {
                  bool lineCut = false;
                  ByteArray reply = rack_.Answer(CommPort(), frame, lineCut);
                  if (lineCut) HangUp();
                  return reply;
              },
              clock),
          rack_(rack) {}
    void SetPortOpen(bool open) override {
        failOpen = open && rack_.Unplugged(CommPort());
        InProcessControl::SetPortOpen(open);
    }

private:
    RadioRack& rack_;
};

}  // namespace nvc::testing
