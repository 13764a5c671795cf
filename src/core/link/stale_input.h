#pragma once
// Input nobody asked for: a late answer, a stray byte, the rest of a reply that was
// judged wrong. It is dropped before each frame is sent, so that it cannot pass for
// the frame's reply, and shown in the frame log so that a trace explains itself.
#include "core/link/frame_log.h"
#include "core/link/serial_control.h"

namespace nvc {

// After a wrong or partial reply, how long the line must stay silent before the frame
// is sent again: the rest of that reply is still coming. Well above the gaps within one
// answer, also through a USB adapter that passes bytes on in bursts.
inline constexpr int kQuietLineMs = 50;
// After a frame that needed another attempt, the answers to its attempts may still be on
// their way: a busy radio answers late, past the time-out, and answers each repetition too.
// Such answers are awaited for this many times the reply time-out after the last attempt
// went out; an answer later than that is taken for none at all.
inline constexpr int kLateAnswerTimeouts = 2;
// A line that never falls silent is given up on after this long; the frame goes out anyway.
inline constexpr int kMostDrainMs = 1000;

enum class Drain {
    Waiting,   // only what is already waiting
    UntilQuiet  // also what comes until the line has been silent for kQuietLineMs
};

// Reads and drops the input; logs "D:" + the bytes when there were any.
void DropStaleInput(SerialControl& control, FrameLog& log, Drain drain);

// Reads and drops the input until kLateAnswerTimeouts × `timeoutMs` have passed since
// `lastSent` and the line has then been silent for kQuietLineMs (at most kMostDrainMs
// beyond that); logs "D:" + the bytes when there were any.
void DropLateAnswers(SerialControl& control, FrameLog& log, LinkClock::TimePoint lastSent, int timeoutMs);

}  // namespace nvc
