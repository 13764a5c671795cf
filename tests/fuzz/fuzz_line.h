#pragma once
// A serial line between the program and the in-process virtual radio on which the input
// decides what becomes of each reply: delivered, lost, cut short, damaged, doubled,
// followed by a stray byte, replaced by bytes of the input, or the cable pulled. Once the
// input is used up every reply is delivered as the radio sent it. Time passes on a fake
// clock, so that time-outs cost nothing.
#include <memory>

#include "fuzz_support.h"
#include "sim/fake_clock.h"
#include "sim/in_process_control.h"
#include "sim/virtual_radio.h"

namespace nvc::fuzz {

// A radio memory holding `image` (a shorter image leaves the rest zero).
sim::Memory MemoryOf(const std::string& image);

class FuzzedLine {
public:
    FuzzedLine(FuzzInput& input, const sim::Memory& memory, bool echoingCable);

    sim::InProcessControl& control() { return *control_; }
    const sim::VirtualRadio& radio() const { return radio_; }
    // Some reply was damaged, or bytes were put on the line that the radio never sent:
    // what the program received may then be wrong in ways no check can see.
    bool forged() const { return forged_; }

private:
    ByteArray Reply(const ByteArray& frame);

    FuzzInput& input_;
    sim::VirtualRadio radio_;
    sim::FakeClock clock_;
    std::unique_ptr<sim::InProcessControl> control_;
    bool forged_ = false;
};

}  // namespace nvc::fuzz
