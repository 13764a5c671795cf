// The probe a waiting fleet port sends about once a second: it finds a radio without
// changing it and leaves the radio idle, also behind an echoing cable or when the radio
// was left in a programming session; an empty cable or a mute radio is no radio.
#include <gtest/gtest.h>

#include "core/link/radio_probe.h"
#include "sim/fake_clock.h"
#include "sim/in_process_control.h"
#include "sim/virtual_radio.h"

namespace nvc {
namespace {

struct ProbeCase {
    const char* name;
    bool radio;
    bool echo;
    bool silent;
    bool leftInSession;
    ProbeAnswer expected;
};

TEST(RadioProbeTest, FindsARadioAndLeavesItIdle) {
    const ProbeCase cases[] = {
        {"radio", true, false, false, false, ProbeAnswer::Radio},
        {"echoing cable", true, true, false, false, ProbeAnswer::Radio},
        {"left in a session", true, false, false, true, ProbeAnswer::Radio},
        {"mute radio", true, false, true, false, ProbeAnswer::NoRadio},
        {"empty cable", false, false, false, false, ProbeAnswer::NoRadio},
        {"empty echoing cable", false, true, false, false, ProbeAnswer::NoRadio},
    };
    for (const ProbeCase& c : cases) {
        sim::RadioOptions options;
        options.echo = c.echo;
        options.silent = c.silent;
        sim::VirtualRadio radio(options, sim::Memory{});
        if (c.leftInSession) radio.HandleFrame({0x41, 0x20, 0x7D, 0x70, 0x26, 0x13, 0x9F});
        sim::FakeClock clock;
        sim::InProcessControl control(
            [&](const ByteArray& frame) {
                if (c.radio) return radio.HandleFrame(frame);
                return c.echo ? frame : ByteArray{};  // an echoing cable echoes even without a radio
            },
            clock);
        control.SetCommPort("/dev/fake");
        control.SetPortOpen(true);
        const sim::Memory before = radio.memory();
        EXPECT_EQ(ProbeRadio(control, c.echo), c.expected) << c.name;
        EXPECT_EQ(radio.mode(), sim::RadioMode::Idle) << c.name;
        EXPECT_EQ(radio.memory(), before) << c.name;
        EXPECT_EQ(control.InBufferCount(), 0) << c.name;
        for (const std::string& frame : control.sentFrames)
            EXPECT_TRUE(frame == "02" || frame == "41207D7026139F" || frame == "45") << c.name << ": " << frame;
    }
}

TEST(RadioProbeTest, APulledCableClosesThePort) {
    sim::FakeClock clock;
    sim::InProcessControl control(nullptr, clock);
    control.SetCommPort("/dev/fake");
    control.SetPortOpen(true);
    control.HangUp();
    EXPECT_EQ(ProbeRadio(control, false), ProbeAnswer::LineLost);
    EXPECT_FALSE(control.PortOpen());
}

}  // namespace
}  // namespace nvc
