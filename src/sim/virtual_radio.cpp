/*
 * Simulates the radio's end of the programming and alignment protocols. HandleFrame records each
 * frame, then Answer picks a reply from the mode (idle, programming, alignment) and from the
 * acknowledge step left pending by the previous answer. Block reads and writes go to memory_, and
 * alignment value commands write straight into it through kValueItems. ExpectedFrameLength tells
 * the caller how many buffered bytes make one frame. Options inject faults: ignored requests and
 * steps, late replies through replyDelayMs_, stray bytes, NAKs and a cut line. Each fault is
 * limited by its own counter, so it fires only a set number of times.
 */
#include "sim/virtual_radio.h"

#include <algorithm>

#include "core/alignment/band_table.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/link/frame_exchange.h"

namespace nvc::sim {
namespace {

constexpr uint8_t kWake = 0x02;  // wake-up, later the identification request
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;
constexpr uint8_t kRead = 0x52;
constexpr uint8_t kWrite = 0x57;
constexpr uint8_t kEnd = 0x45;
// The length byte at index 3 of every block frame; a frame with any other value there is not taken
// as a block frame.
constexpr uint8_t kBlockLength = 0x08;
// A stray byte that looks like the start of a block reply: the worst case for a reader
// that takes whatever twelve bytes come.
constexpr uint8_t kStrayByte = 0x57;
// Data bytes per block, so a write frame and a read reply are each 4 + 8 = 12 bytes long.
constexpr size_t kBlockBytes = 8;

// Compared whole against incoming frames; ExpectedFrameLength gives 7 to frames that begin with
// the first byte of either entry.
const Bytes kProgramEntry = {0x41, 0x20, 0x7D, 0x70, 0x26, 0x13, 0x9F};
const Bytes kAlignmentEntry = {0x0C, 0x94, 0x9A, 0x95, 0x0C, 0x2A, 0x37};

// Alignment frames.
constexpr uint8_t kSelectChannel = 0x43;  // 43 cc
constexpr uint8_t kSignalling = 0x53;     // 53 ssss; also the value command of item 3
constexpr uint8_t kCodePair = 0x4B;       // 4B code 01|02
constexpr uint8_t kSecondSet = 0x6E;      // prefix of items 12 and 13
constexpr uint8_t kTransmitCode = 0x11;
constexpr uint8_t kReadBackStart = 0x0A;
constexpr uint8_t kReadBackValue = 0x0B;
constexpr uint8_t kReadBackConfirm = 0x06;

// Where each alignment value lives in the memory, by value command. Commands 51 and 44
// serve two items each: after the "6E" prefix they address the second item.
struct ValueItem {
    uint8_t command;
    // The item number shown as item= in the state report.
    int item;
    // An index into memory_.
    int address;
    int secondItem;     // -1 when the command serves one item
    int secondAddress;
    bool readBack;      // read back live instead of set (items 14, 15)
    bool longReply;     // answered with three bytes (items 7 to 9)
};
// Commands 0x52 and 0x53 equal kRead and kSignalling; Answer and AnswerAlignment check the block
// and signalling shapes first, so these reach ValueFrame only as two-byte frames.
constexpr ValueItem kValueItems[] = {
    {0x66, 0, 0x3F7, -1, -1, false, false},     {0x50, 1, 0x3FB, -1, -1, false, false},
    {0x52, 2, 0x3FA, -1, -1, false, false},     {0x53, 3, 0x3F3, -1, -1, false, false},
    {0x70, 4, 0x3FE, -1, -1, false, false},     {0x72, 5, 0x3FD, -1, -1, false, false},
    {0x73, 6, 0x3FC, -1, -1, false, false},     {0x42, 7, 0x3F0, -1, -1, false, true},
    {0x4D, 8, 0x3F1, -1, -1, false, true},      {0x6D, 9, 0x3F2, -1, -1, false, true},
    {0x51, 10, 0x3F4, 12, 0x3F8, false, false}, {0x44, 11, 0x3F5, 13, 0x3F9, false, false},
    {0x74, 14, 0x3EE, -1, -1, true, false},     {0x75, 15, 0x3EF, -1, -1, true, false},
};

// A linear scan where the first match wins; null for any command not in the table.
const ValueItem* FindValueItem(uint8_t command) {
    for (const auto& item : kValueItems)
        if (item.command == command) return &item;
    return nullptr;
}

// A live reading wanders a little around the stored value, so that a technician
// watching the read-back sees it move.
constexpr int kDrift[] = {0, 1, 2, 1, 0, -1, -2, -1};

// An identification with the model code of the UHF radios and no band byte.
const Bytes kUnknownIdentification = {0x51, 0x37, 0x58, 0x32, 0x30, 0x00, 0x00, 0x00};

// The address is big-endian in bytes 1 and 2: a frame 52 01 20 08 gives 0x0120, which is 288.
int BlockAddress(const Bytes& frame) { return (frame[1] << 8) | frame[2]; }

bool IsBlockFrame(const Bytes& frame, uint8_t command, size_t size) {
    // The size is checked first, so frame[3] is only read once the frame is known to hold 4 or 12
    // bytes.
    return frame.size() == size && frame[0] == command && frame[3] == kBlockLength;
}

}  // namespace

// Gives callers the command and address of a read or write block frame, and nothing for any other
// frame.
std::optional<BlockRequest> BlockRequestOf(const Bytes& frame) {
    if (IsBlockFrame(frame, kRead, 4) || IsBlockFrame(frame, kWrite, 4 + kBlockBytes))
        return BlockRequest{frame[0], BlockAddress(frame)};
    return std::nullopt;
}

VirtualRadio::VirtualRadio(RadioOptions options, const Memory& memory)
    : options_(std::move(options)), memory_(memory) {}

Bytes VirtualRadio::HandleFrame(const Bytes& frame) {
    // Only the last kFramesKept frames are kept as hex text, and the oldest is dropped first.
    if (lastFrames_.size() == kFramesKept) lastFrames_.pop_front();
    lastFrames_.push_back(BytesToHex(frame.data(), frame.size()));
    ++framesReceived_;
    // The delay is reset for each frame and set again only by this frame's answer. The late-write
    // flag moves one frame forward, so repeatOfLateWrite_ is true only for the frame right after a
    // delayed write.
    replyDelayMs_ = 0;
    repeatOfLateWrite_ = lateWriteRepeatable_;
    lateWriteRepeatable_ = false;
    // Once lineCut_ is set, every later frame gets an empty reply, the echo included.
    if (lineCut_) return {};
    // The echo comes first, so the reply is the frame followed by the answer; a silent radio still
    // echoes.
    Bytes reply = options_.echo ? frame : Bytes{};
    if (frame.empty() || options_.silent) return reply;
    const Bytes answer = Answer(frame);
    // Answer can cut the line on this very frame, and then even the echo is dropped.
    if (lineCut_) return {};
    reply.insert(reply.end(), answer.begin(), answer.end());
    return reply;
}

size_t VirtualRadio::CompleteFrameLength(const Bytes& pending) const {
    const size_t length = ExpectedFrameLength(pending);
    // For example, pending bytes starting with 57 give 0 while only 5 bytes are buffered, and 12
    // once 12 are.
    return length != 0 && pending.size() >= length ? length : 0;
}

size_t VirtualRadio::ExpectedFrameLength(const Bytes& pending) const {
    // A result of 0 means the frame is unknown or its length cannot be decided yet.
    if (pending.empty()) return 0;
    const bool alignment = mode_ == RadioMode::Alignment;
    size_t length = 0;
    switch (pending[0]) {
    case kWake:
    case kAck:
    case kEnd:
    case kSecondSet: length = 1; break;
    case 0x41:  // PROGRAM
    case 0x0C:  // alignment entry code
        length = 7;
        break;
    case kWrite: length = 12; break;
    // In alignment mode a leading 52 stays undecided until four bytes arrive; outside that mode it
    // is 4 at once.
    case kRead: length = alignment ? (pending.size() >= 4 ? 4 : 0) : 4; break;
    // Outside alignment mode a leading 53 gets no length at all.
    case kSignalling: length = alignment && pending.size() >= 3 ? 3 : 0; break;
    case kSelectChannel: length = 2; break;
    case kCodePair: length = 3; break;
    // Any command from kValueItems is a two-byte frame: the command followed by its value.
    default: length = FindValueItem(pending[0]) ? 2 : 0; break;
    }
    return length;
}

Bytes VirtualRadio::Identification() const {
    if (options_.unknownIdentification) return kUnknownIdentification;
    std::string key = options_.bandKey;
    // With no band given, the band comes from the hex text of the memory's band identifier field.
    if (key.empty()) {
        const Field field = fields::BandIdField;
        key = BandKeyFromIdentifier(BytesToHex(memory_.data() + field.address, field.length));
    }
    const std::string identifier = IdentifierOfBand(key);
    if (identifier.empty()) return kUnknownIdentification;
    // Four zero digits are appended to the identifier text before FrameBytes turns it into the
    // reply.
    return FrameBytes(identifier + "0000");
}

uint8_t VirtualRadio::ReadBackValue(uint8_t command) const {
    const ValueItem* item = FindValueItem(command);
    if (!item || !item->readBack) return 0;
    const int base = memory_[item->address];
    // readBackCount_ walks kDrift cyclically: counts 0 to 7 give 0, 1, 2, 1, 0, -1, -2, -1, and
    // then the pattern repeats.
    const int drift = kDrift[readBackCount_ % std::size(kDrift)];
    // Near either end of the scale the reading wanders inwards, so it moves there too.
    const int value = base + drift < 0 || base + drift > 255 ? base - drift : base + drift;
    return static_cast<uint8_t>(value);
}

void VirtualRadio::AbandonSession() {
    // Alignment mode waits on the technician for as long as it takes.
    if (mode_ != RadioMode::Programming) return;
    // Leaving programming disarms identification, so a new session needs the programming entry
    // again.
    mode_ = RadioMode::Idle;
    identificationArmed_ = false;
    ackStep_ = ProtocolStep::None;
}

Bytes VirtualRadio::Answer(const Bytes& frame) {
    const bool ack = frame.size() == 1 && frame[0] == kAck;
    // An ignored acknowledge returns before ackStep_ is cleared, so a repeated acknowledge can
    // still be answered.
    if (ack && ackStep_ != ProtocolStep::None && IgnoreStep(ackStep_)) return {};
    if (frame == kProgramEntry) {
        // An ignored entry leaves the mode and the session state as they were.
        if (IgnoreStep(ProtocolStep::Program)) return {};
        // A new session: whatever the last one left behind is forgotten.
        mode_ = RadioMode::Programming;
        identificationArmed_ = true;
        ackStep_ = ProtocolStep::None;
        transmitting_ = false;
        secondSet_ = false;
        return WithStepFaults(ProtocolStep::Program, -1, {kAck});
    }
    if (frame.size() == 1 && frame[0] == kWake) {
        // After the programming entry (and on its repetitions) "02" asks who the radio
        // is; any other time it only wakes the radio up.
        if (mode_ == RadioMode::Idle || !identificationArmed_) return {};
        if (IgnoreStep(ProtocolStep::Identify)) return {};
        // The next frame, if it is an acknowledge, acknowledges the identification.
        ackStep_ = ProtocolStep::IdentifyAck;
        return WithStepFaults(ProtocolStep::Identify, -1, Identification());
    }
    // Any frame other than the entry or a wake disarms identification, so a later 02 only wakes
    // the radio.
    identificationArmed_ = false;
    // Because of this return, the alignment entry further down is only accepted from programming
    // or alignment mode.
    if (mode_ == RadioMode::Idle) return {};

    // The pending step is used up by whatever frame comes next, so any frame that is not an
    // acknowledge cancels it.
    const ProtocolStep step = ackStep_;
    ackStep_ = ProtocolStep::None;
    // lastReadAddress_ goes along as the address, so block-step faults can match the block that
    // was last read.
    if (ack) return WithStepFaults(step, lastReadAddress_, AcknowledgeStep(step));
    if (frame.size() == 1 && frame[0] == kEnd) {
        mode_ = RadioMode::Idle;
        return {};
    }
    const bool blockFrame = IsBlockFrame(frame, kRead, 4) || IsBlockFrame(frame, kWrite, 4 + kBlockBytes);
    // A hangUpCommand of 0 cuts the line on either a read or a write at that address.
    if (blockFrame && BlockAddress(frame) == options_.hangUpAtAddress &&
        (options_.hangUpCommand == 0 || options_.hangUpCommand == frame[0])) {
        lineCut_ = true;
        return {};
    }
    if (IsBlockFrame(frame, kRead, 4)) {
        const int address = BlockAddress(frame);
        // The stray byte after the answer is added first; the step faults can then put another one
        // in front, so a block can end up with stray bytes on both sides.
        return WithStepFaults(ProtocolStep::BlockReply, address, WithStrayByte(address, ReadBlock(address)));
    }
    // Write answers do not go through WithStepFaults, so step faults never change them.
    if (IsBlockFrame(frame, kWrite, 4 + kBlockBytes))
        return WithStrayByte(BlockAddress(frame), WriteBlock(BlockAddress(frame), frame));
    if (frame == kAlignmentEntry) {
        mode_ = RadioMode::Alignment;
        return {kAck};
    }
    if (mode_ == RadioMode::Alignment) return AnswerAlignment(frame);
    return {};
}

Bytes VirtualRadio::AcknowledgeStep(ProtocolStep step) {
    if (step == ProtocolStep::None) return {};
    // Every step other than BlockAck gets a plain ACK.
    if (step != ProtocolStep::BlockAck) return {kAck};
    // Lateness is decided on the first acknowledge of each block read, for up to lateAckCount
    // blocks. ReadBlock clears ackOfThisBlockLate_, so repeated acknowledges of the same block
    // stay late.
    if (!ackOfThisBlockLate_ && lateAcksSoFar_ < options_.lateAckCount) {
        ++lateAcksSoFar_;
        ackOfThisBlockLate_ = true;
    }
    if (ackOfThisBlockLate_) {
        replyDelayMs_ = options_.lateAckMs;
        // Still busy with the first one, the radio takes a repetition for a new acknowledge.
        ackStep_ = ProtocolStep::BlockAck;
    }
    // The stray byte after an acknowledge is sent once at most, and only for the acknowledge of
    // the block read at strayByteAfterAckOf.
    if (strayByteSent_ || lastReadAddress_ != options_.strayByteAfterAckOf) return {kAck};
    strayByteSent_ = true;
    return {kAck, kStrayByte};
}

Bytes VirtualRadio::AnswerAlignment(const Bytes& frame) {
    const uint8_t command = frame[0];
    if (command == kSelectChannel && frame.size() == 2) {
        testChannel_ = frame[1];
        // Selecting a channel drops the 6E prefix, so later value commands address their first
        // item again.
        secondSet_ = false;
        return {kAck};
    }
    if (command == kSignalling && frame.size() == 3) {
        // The two bytes are kept as hex text: 53 12 34 stores "1234".
        signalling_ = BytesToHex(frame.data() + 1, 2);
        return {kAck};
    }
    if (command == kCodePair && frame.size() == 3 && (frame[2] == 0x01 || frame[2] == 0x02)) {
        // Only the transmit code changes state, 01 switching it on and 02 off; other codes with 01
        // or 02 are acknowledged with no effect.
        if (frame[1] == kTransmitCode) transmitting_ = frame[2] == 0x01;
        return {kAck};
    }
    if (command == kSecondSet && frame.size() == 1) {
        secondSet_ = true;
        return {kAck};
    }
    // Any other two-byte frame is taken as a value command; an unknown command gets no answer.
    if (frame.size() == 2) return ValueFrame(command, frame[1]);
    return {};
}

Bytes VirtualRadio::ValueFrame(uint8_t command, uint8_t value) {
    const ValueItem* item = FindValueItem(command);
    if (!item) return {};
    if (item->readBack) return ReadBackFrame(command, value);
    // The radio works with the new value at once and keeps it in its memory.
    const bool second = secondSet_ && item->secondItem >= 0;
    const int address = second ? item->secondAddress : item->address;
    memory_[address] = value;
    adjustedItem_ = second ? item->secondItem : item->item;
    adjustedByte_ = value;
    // The long reply repeats the command and the value: 42 80 is answered with 06 42 80.
    if (item->longReply) return {kAck, command, value};
    return {kAck};
}

Bytes VirtualRadio::ReadBackFrame(uint8_t command, uint8_t operation) {
    // This is only reached from ValueFrame for an item marked readBack, so item is never null
    // here.
    const ValueItem* item = FindValueItem(command);
    adjustedItem_ = item->item;
    switch (operation) {
    case kReadBackStart:
        // Starting a read-back restarts the drift and shows the stored byte unchanged.
        readBackCount_ = 0;
        adjustedByte_ = memory_[item->address];
        return {kAck};
    case kReadBackValue: {
        const uint8_t value = ReadBackValue(command);
        ++readBackCount_;
        adjustedByte_ = value;
        return {value};
    }
    case kReadBackConfirm: {
        // The value confirmed is the one last shown to the technician.
        if (readBackCount_ > 0) --readBackCount_;
        memory_[item->address] = ReadBackValue(command);
        adjustedByte_ = memory_[item->address];
        readBackCount_ = 0;
        return {kAck};
    }
    default: return {};
    }
}

std::string VirtualRadio::StateReport() const {
    // Negative values mean nothing has been set yet and are reported as "none".
    auto byte = [](int value) { return value < 0 ? std::string("none") : ToHexField(value, 1); };
    const char* mode = mode_ == RadioMode::Alignment ? "alignment" : mode_ == RadioMode::Programming ? "programming" : "idle";
    return std::string("mode=") + mode + "\nchannel=" + byte(testChannel_) +
           "\nsignalling=" + (signalling_.empty() ? "none" : signalling_) +
           "\ntransmitting=" + (transmitting_ ? "yes" : "no") +
           "\nitem=" + (adjustedItem_ < 0 ? "none" : std::to_string(adjustedItem_)) +
           "\nbyte=" + byte(adjustedByte_) + "\n";
}

bool VirtualRadio::IgnoreRequest(uint8_t command, int address) {
    // A request is ignored only at ignoreRequestsForAddress, for at most ignoreCount requests; an
    // ignoreCommand of 0 matches both reads and writes.
    if (address != options_.ignoreRequestsForAddress || ignoredSoFar_ >= options_.ignoreCount) return false;
    if (options_.ignoreCommand != 0 && options_.ignoreCommand != command) return false;
    ++ignoredSoFar_;
    return true;
}

bool VirtualRadio::IgnoreStep(ProtocolStep step) {
    if (step != options_.ignoreStep || stepsIgnoredSoFar_ >= options_.ignoreStepCount) return false;
    ++stepsIgnoredSoFar_;
    return true;
}

Bytes VirtualRadio::ReadBlock(int address) {
    if (IgnoreRequest(kRead, address)) return {};
    // The reply repeats the address in the shape of a write frame, with its length byte.
    Bytes reply = {kWrite, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF),
                   kBlockLength};
    // Addresses beyond the memory read as erased bytes.
    for (size_t i = 0; i < kBlockBytes; ++i) {
        const size_t at = static_cast<size_t>(address) + i;
        // A read at the last four addresses of memory_ returns four stored bytes and then four FF.
        reply.push_back(at < memory_.size() ? memory_[at] : 0xFF);
    }
    // This arms BlockAck, so the next acknowledge goes through the block rules in AcknowledgeStep.
    ackStep_ = ProtocolStep::BlockAck;
    lastReadAddress_ = address;
    ackOfThisBlockLate_ = false;
    return reply;
}

Bytes VirtualRadio::WriteBlock(int address, const Bytes& frame) {
    if (IgnoreRequest(kWrite, address)) return {};
    // nakWrites refuses every write that is not ignored.
    if (options_.nakWrites) return {kNak};
    // A block that does not fit in the memory is refused rather than cut.
    if (static_cast<size_t>(address) + kBlockBytes > memory_.size()) return {kNak};
    // A write at forgetWriteAt is acknowledged, but the memory and blocksWritten_ stay unchanged.
    if (address == options_.forgetWriteAt) return {kAck};
    // The eight data bytes after the four-byte header are copied.
    std::copy(frame.begin() + 4, frame.end(), memory_.begin() + address);
    ++blocksWritten_;
    DelayLateWrite(address);
    return {kAck};
}

void VirtualRadio::DelayLateWrite(int address) {
    // The first write to lateWriteAckAt is delayed by lateWriteAckMs. A write there on the very
    // next frame, a repeat, is delayed by lateRepeatAckMs, and later writes there get no delay.
    if (address != options_.lateWriteAckAt) return;
    if (!lateWriteDone_) {
        lateWriteDone_ = true;
        replyDelayMs_ = options_.lateWriteAckMs;
        lateWriteRepeatable_ = true;
    } else if (repeatOfLateWrite_) {
        replyDelayMs_ = options_.lateRepeatAckMs;
    }
}

Bytes VirtualRadio::WithStrayByte(int address, Bytes answer) {
    // The stray byte is added once at most, and only to a non-empty answer for
    // strayByteAfterAnswerTo.
    if (answer.empty() || strayAfterAnswerSent_ || address != options_.strayByteAfterAnswerTo) return answer;
    strayAfterAnswerSent_ = true;
    answer.push_back(kStrayByte);
    return answer;
}

Bytes VirtualRadio::WithStepFaults(ProtocolStep step, int address, Bytes answer) {
    // Empty answers, such as ignored requests, get no faults and use up none of the counters.
    if (answer.empty()) return answer;
    if (step == options_.lateStep && lateStepsSoFar_ < options_.lateStepCount) {
        ++lateStepsSoFar_;
        replyDelayMs_ = options_.lateStepMs;
    }
    // Block steps must also match strayBeforeAddress; other steps match at any address.
    const bool blockStep = step == ProtocolStep::BlockAck || step == ProtocolStep::BlockReply;
    if (step == options_.strayBeforeStep && (!blockStep || address == options_.strayBeforeAddress) &&
        straysBeforeSoFar_ < options_.strayBeforeCount) {
        ++straysBeforeSoFar_;
        answer.insert(answer.begin(), kStrayByte);
    }
    return answer;
}

}  // namespace nvc::sim
