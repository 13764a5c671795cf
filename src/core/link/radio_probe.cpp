#include "core/link/radio_probe.h"

#include "core/link/frame_exchange.h"
#include "core/link/handshake.h"
#include "core/link/link_setup.h"
#include "core/link/stale_input.h"

namespace nvc {

namespace {
constexpr const char* kWakeUp = "02";
constexpr const char* kProgram = "41207D7026139F";
constexpr const char* kEnd = "45";
constexpr int kProbeTimeoutMs = 300;
}  // namespace

ProbeAnswer ProbeRadio(SerialControl& control, bool echoingCable) {
    FrameLog unlogged;
    SendFrame(control, kWakeUp);
    Delay(control.Clock(), kWakeUpSettleMs);
    // Whatever the wake-up raised (its echo, the identification of a radio left in a
    // session) is not the answer to the programming entry.
    DropStaleInput(control, unlogged, Drain::UntilQuiet);
    const int echo = echoingCable ? static_cast<int>(std::string(kProgram).size() / 2) : 0;
    const ExchangeResult reply = Exchange(control, kProgram, 1 + echo, kProbeTimeoutMs);
    if (reply.code == kExchangeHungUp || control.HungUp()) {
        CloseLink(control);
        return ProbeAnswer::LineLost;
    }
    if (reply.code != kExchangeOk || reply.reply.substr(2 * echo) != "06") return ProbeAnswer::NoRadio;
    // The radio is in a programming session now: end it, so that it waits as before.
    SendFrame(control, kEnd);
    DropStaleInput(control, unlogged, Drain::UntilQuiet);
    return ProbeAnswer::Radio;
}

}  // namespace nvc
