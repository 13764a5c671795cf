#pragma once
// The radio's side of the programming protocol, over its own 1024-byte memory.
// Transport-free: whoever carries the bytes (a pty, an in-process fake port) hands
// it one frame at a time and sends back what it answers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace nvc::sim {

using Memory = std::array<uint8_t, 1024>;
using Bytes = std::vector<uint8_t>;

// An 'R' or 'W' block frame of the programming protocol: its command byte and address.
struct BlockRequest {
    uint8_t command;
    int address;
};

// The block a frame asks to read or write, or nothing for any other frame.
std::optional<BlockRequest> BlockRequestOf(const Bytes& frame);

// A step of the handshake or of a block read that a fault can leave unanswered.
enum class ProtocolStep {
    None,
    Program,      // the programming entry
    Identify,     // the "02" that asks for the identification
    IdentifyAck,  // the "06" after the identification
    BlockAck,     // the "06" after an 'R' block
    BlockReply,   // an 'R' block (for faults of its reply)
};

struct RadioOptions {
    // Band whose identification the radio reports ("136" ... "custom"); empty: the band
    // named by the identifier field at 03D0 of the radio's memory when it is asked.
    std::string bandKey = {};
    // Echo every received byte before answering (the norvista interface).
    bool echo = false;
    // Fault injection.
    int ignoreRequestsForAddress = -1;  // address whose first N 'R'/'W' requests go unanswered
    int ignoreCount = 0;
    uint8_t ignoreCommand = 0;           // 'R' (0x52) or 'W' (0x57): only those requests; 0 both
    bool nakWrites = false;              // answer 0x15 to every 'W' block, and keep the memory
    bool unknownIdentification = false;  // report an identification no band matches
    bool silent = false;                 // answer nothing at all (an echoing interface still echoes)
    // The first N times `ignoreStep` comes, the radio does not hear it: no answer, no change.
    ProtocolStep ignoreStep = ProtocolStep::None;
    int ignoreStepCount = 0;
    // One stray byte follows the first acknowledge of the 'R' block at this address.
    int strayByteAfterAckOf = -1;
    // One stray byte follows the radio's first answer to the 'R' or 'W' block at this
    // address: the block reply of an 'R', the acknowledge of a 'W'.
    int strayByteAfterAnswerTo = -1;
    // The acknowledges of the first `lateAckCount` 'R' blocks leave `lateAckMs` late; the
    // computer's repetition of such an acknowledge is answered (late) as well.
    int lateAckMs = 0;
    int lateAckCount = 0;
    // The line goes dead when the 'R' or 'W' block for this address arrives (a pulled cable).
    int hangUpAtAddress = -1;
    uint8_t hangUpCommand = 0;  // 'R' or 'W': only that kind of block cuts it; 0 either
    // The 'W' block for this address is acknowledged but never stored.
    int forgetWriteAt = -1;
    // The first 'W' block for this address is stored at once but acknowledged
    // `lateWriteAckMs` late; a repetition of it that comes next (the computer gave up
    // waiting) is stored again and acknowledged `lateRepeatAckMs` after it came.
    int lateWriteAckAt = -1;
    int lateWriteAckMs = 0;
    int lateRepeatAckMs = 0;
    // The answers to the first `lateStepCount` times `lateStep` (program, identify or
    // identify-ack) comes leave `lateStepMs` late; a repetition the computer sends meanwhile
    // is answered too, as a busy radio does.
    ProtocolStep lateStep = ProtocolStep::None;
    int lateStepMs = 0;
    int lateStepCount = 0;
    // The first `strayBeforeCount` answers to `strayBeforeStep` begin with a stray byte (one
    // that lagged behind the radio's previous answer); for BlockReply and BlockAck only the
    // answers about the 'R' block at `strayBeforeAddress`.
    ProtocolStep strayBeforeStep = ProtocolStep::None;
    int strayBeforeAddress = -1;
    int strayBeforeCount = 0;
};

// Where the radio stands in a session.
enum class RadioMode {
    Idle,         // waiting for the wake-up and the programming entry
    Programming,  // programming entry acknowledged: identification, 'R', 'W', 'E'
    Alignment,    // alignment entry code acknowledged: test channel, codes and values too
};

class VirtualRadio {
public:
    VirtualRadio(RadioOptions options, const Memory& memory);

    // One frame from the computer; returns the bytes the radio sends back (echo included).
    Bytes HandleFrame(const Bytes& frame);

    // How many of the leading bytes of `pending` (bytes received, not yet handled) make a
    // complete frame that can be handled now; 0 when more bytes may still belong to it.
    // The frames of the programming protocol tell their length by their first byte; a few
    // alignment frames share a first byte with a longer frame ("52 vv" and "52 A A 08",
    // "53 vv" and "53 ssss") and, like bytes no frame starts with, end only at an idle gap.
    size_t CompleteFrameLength(const Bytes& pending) const;
    // The length of the frame `pending` begins, as far as its first bytes tell; 0 when only
    // an idle gap can end it.
    size_t ExpectedFrameLength(const Bytes& pending) const;

    // The computer went quiet in the middle of a programming session (a refused radio gets
    // no acknowledge, a failed transfer stops anywhere): the radio drops back to idle, so
    // the next session's wake-up is not taken for an identification request.
    void AbandonSession();

    const Memory& memory() const { return memory_; }
    const RadioOptions& options() const { return options_; }
    RadioMode mode() const { return mode_; }
    // How many of the frames received last are kept: a radio served for hours must not
    // keep every frame.
    static constexpr size_t kFramesKept = 256;
    // The last frames received (at most kFramesKept), upper-case hex, oldest first.
    const std::deque<std::string>& receivedFrames() const { return lastFrames_; }
    // Every frame received so far, counted.
    size_t framesReceived() const { return framesReceived_; }
    // Number of 'W' blocks stored in memory so far.
    int blocksWritten() const { return blocksWritten_; }
    // How long the answer to the frame just handled waits before it leaves (a late radio).
    int replyDelayMs() const { return replyDelayMs_; }
    // True once the line has gone dead (hangUpAtAddress): nothing more is answered.
    bool lineCut() const { return lineCut_; }

    // The 8 identification bytes the radio reports now.
    Bytes Identification() const;
    // The value the radio reads back now for item 14 (command 74) or 15 (command 75).
    uint8_t ReadBackValue(uint8_t command) const;

    // Alignment state the technician would see on the bench.
    int testChannel() const { return testChannel_; }
    bool transmitting() const { return transmitting_; }
    // The signalling last set, as its four hex digits ("FFFF" none, "0885", "8023"); empty
    // before any.
    const std::string& signalling() const { return signalling_; }
    // The item whose value frame or read-back came last (0..15), -1 before any, and the
    // byte it now works with.
    int adjustedItem() const { return adjustedItem_; }
    int adjustedByte() const { return adjustedByte_; }
    // The live state as "key=value" lines: mode, channel, signalling, transmitting, item, byte.
    std::string StateReport() const;

private:
    Bytes Answer(const Bytes& frame);
    Bytes AcknowledgeStep(ProtocolStep step);
    Bytes AnswerAlignment(const Bytes& frame);
    Bytes ReadBlock(int address);
    Bytes WriteBlock(int address, const Bytes& frame);
    Bytes WithStrayByte(int address, Bytes answer);
    // Applies the late-step and stray-before faults to the answer to `step` (about the 'R'
    // block at `address` for the block steps).
    Bytes WithStepFaults(ProtocolStep step, int address, Bytes answer);
    void DelayLateWrite(int address);
    bool IgnoreRequest(uint8_t command, int address);
    bool IgnoreStep(ProtocolStep step);
    Bytes ValueFrame(uint8_t command, uint8_t value);
    Bytes ReadBackFrame(uint8_t command, uint8_t operation);

    RadioOptions options_;
    Memory memory_;
    RadioMode mode_ = RadioMode::Idle;
    bool identificationArmed_ = false;  // a "02" now asks for the identification
    ProtocolStep ackStep_ = ProtocolStep::None;  // the step a "06" now completes, if any
    int ignoredSoFar_ = 0;
    int stepsIgnoredSoFar_ = 0;
    int blocksWritten_ = 0;
    int lastReadAddress_ = -1;
    bool strayByteSent_ = false;
    bool strayAfterAnswerSent_ = false;
    bool lateWriteDone_ = false;
    bool lateWriteRepeatable_ = false;  // the frame just handled was the late 'W' block
    bool repeatOfLateWrite_ = false;    // and this one comes right after it
    int lateAcksSoFar_ = 0;
    int lateStepsSoFar_ = 0;
    int straysBeforeSoFar_ = 0;
    bool ackOfThisBlockLate_ = false;
    int replyDelayMs_ = 0;
    bool lineCut_ = false;
    int testChannel_ = -1;
    bool transmitting_ = false;
    std::string signalling_;
    int adjustedItem_ = -1;
    int adjustedByte_ = -1;
    bool secondSet_ = false;  // "6E" seen: commands 51 and 44 adjust items 12 and 13
    unsigned readBackCount_ = 0;
    std::deque<std::string> lastFrames_;
    size_t framesReceived_ = 0;
};

}  // namespace nvc::sim
