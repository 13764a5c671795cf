#pragma once
// A VirtualRadio behind a pseudo-terminal: the computer opens the slave device as if it
// were the serial port of a programming cable, and this side serves the radio's answers.
// POSIX only; errors are returned as text, nothing here prints or exits.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/virtual_radio.h"

namespace nvc::sim {

// How long one byte takes on the 9600 bit/s line (10 bits: start, 8 data, stop).
inline constexpr std::chrono::microseconds kByteTime{1042};

// The blocks of a transfer that move at line speed when only part of it is paced: the
// 'R' and 'W' block frames whose address lies from `first` to `last` (both included);
// `command` 0 takes both kinds, 'R' (0x52) or 'W' (0x57) only that one.
struct PaceWindow {
    int first = 0;
    int last = 0;
    uint8_t command = 0;

    bool Contains(const BlockRequest& block) const {
        return (command == 0 || command == block.command) && block.address >= first && block.address <= last;
    }
};

struct PtyOptions {
    // Send the answers at the speed of the real line and let the computer's bytes take
    // their time too; otherwise everything moves as fast as the pty allows.
    bool pace = false;
    // With `pace`: only this part of a transfer is paced, from the answer to the first
    // block frame inside the window up to the next block frame outside it (acknowledges and
    // repetitions in between included). A test that is about a few blocks waits only there.
    std::optional<PaceWindow> paceWindow;
    // With `pace`: once this file exists the line moves at pty speed for good, so that a
    // test that only needed a transfer still running lets it finish at once.
    std::string paceUntilFile;
    // A frame that may still grow (a few alignment frames, unknown bytes) ends when no
    // byte has come for this long.
    std::chrono::microseconds frameGap{3000};
    // A frame of known length that stops short is handed over as it is after this long.
    std::chrono::microseconds truncatedFrameWait{100000};
    // A programming session with no frame for this long is over. A radio waits for the
    // computer: a session also lasts while the user answers a question in the middle of it,
    // and ends otherwise only with "45" or a new programming entry.
    std::chrono::microseconds sessionTimeout{std::chrono::seconds(60)};
};

class PtyRadio {
public:
    using FrameCallback = std::function<void(const Bytes& frame, const Bytes& reply)>;

    PtyRadio(VirtualRadio& radio, PtyOptions options);
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    // Creates the pseudo-terminal in raw mode. Returns an error text, or nothing on success.
    std::optional<std::string> Open();
    // The device the computer opens, e.g. /dev/pts/3.
    const std::string& devicePath() const { return devicePath_; }

    // Serves frames until `stop` returns true (checked at least every `stopCheck`) or an
    // error occurs (returned as text). `afterFrame` runs after each frame was answered.
    std::optional<std::string> Serve(const std::function<bool()>& stop, const FrameCallback& afterFrame,
                                     std::chrono::milliseconds stopCheck = std::chrono::milliseconds(100));

private:
    using Clock = std::chrono::steady_clock;
    struct OutByte {
        uint8_t byte;
        Clock::time_point due;
    };

    bool ReadInput();
    // Whether the bytes moving now take the time of the wire.
    bool Paced() const { return linePaced_ && !released_; }
    // Follows the transfer in and out of the pace window, and notices the release file.
    void FollowPacing(const Bytes& frame);
    // The radio cut the line (a pulled cable): the computer's side of the pty hangs up.
    void HangUp();
    void TakeFrames(const FrameCallback& afterFrame);
    void Queue(const Bytes& bytes, Clock::time_point earliest);
    bool WriteDue();
    std::optional<Clock::time_point> NextDeadline() const;

    VirtualRadio& radio_;
    PtyOptions options_;
    int master_ = -1;
    int slaveKeeper_ = -1;  // keeps the line alive while the computer closes and reopens it
    std::string devicePath_;

    Bytes pending_;                                // received bytes not yet handled
    std::vector<Clock::time_point> pendingArrival_;  // when each of them has fully arrived
    Clock::time_point lastInput_{};      // when the last byte arrived
    std::optional<Clock::time_point> lastFrame_;  // when the last frame was complete
    Clock::time_point inputLineFree_{};  // paced: when the computer's last byte has fully arrived
    Clock::time_point outputLineFree_{}; // paced: when the radio's last byte has gone out
    std::deque<OutByte> outgoing_;
    bool linePaced_ = false;  // paced, and inside the pace window if there is one
    bool released_ = false;   // the release file has appeared
};

}  // namespace nvc::sim
