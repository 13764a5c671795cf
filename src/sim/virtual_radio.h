#pragma once
// The radio's side of the programming protocol, over its own 1024-byte memory.
// Transport-free: whoever carries the bytes (a pty, an in-process fake port) hands
// it one frame at a time and sends back what it answers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nvc::sim {

using Memory = std::array<uint8_t, 1024>;
using Bytes = std::vector<uint8_t>;

struct RadioOptions {
    // Band whose identification the radio reports ("136" ... "custom").
    std::string bandKey = "custom";
    // Echo every received byte before answering (the norvista interface).
    bool echo = false;
    // Fault injection.
    int ignoreRequestsForAddress = -1;  // address whose first N 'R'/'W' requests go unanswered
    int ignoreCount = 0;
    bool nakWrites = false;             // answer 0x15 to every 'W' block
    bool unknownIdentification = false; // report an identification no band matches
    bool silent = false;                // answer nothing at all
};

class VirtualRadio {
public:
    VirtualRadio(RadioOptions options, const Memory& memory);

    // One frame from the computer; returns the bytes the radio sends back (echo included).
    Bytes HandleFrame(const Bytes& frame);

    const Memory& memory() const { return memory_; }
    const RadioOptions& options() const { return options_; }

private:
    RadioOptions options_;
    Memory memory_;
    // Protocol position and alignment state are private to the implementation.
    struct State;
    std::vector<std::string> log_;
};

}  // namespace nvc::sim
