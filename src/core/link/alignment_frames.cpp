/*
 * Builds the hex frame texts of the alignment mode. For each item, kCommands holds the code pair,
 * the value command, the pair count, the second-set flag and the reply kind. It is indexed by the
 * same item numbers as AlignmentItems, so ValueFrame takes its command from one table and the byte
 * coding from the other. The item-indexed functions expect 0..15 and do not check it.
 */
#include "core/link/alignment_frames.h"

#include <cstdio>

#include "core/editor/code_tables.h"
#include "core/image/hex_codec.h"
#include "core/image/test_data.h"

namespace nvc {

namespace {

constexpr AlignmentCommand kCommands[kAlignmentItemCount] = {
    {"17", "66", 1, false, ValueReply::Ack},        {"11", "50", 1, false, ValueReply::Ack},
    {"11", "52", 1, false, ValueReply::Ack},        {"11", "53", 1, false, ValueReply::Ack},
    {"11", "70", 1, false, ValueReply::Ack},        {"11", "72", 1, false, ValueReply::Ack},
    {"11", "73", 1, false, ValueReply::Ack},        {"16", "42", 1, false, ValueReply::ThreeBytes},
    {"12", "4D", 1, false, ValueReply::ThreeBytes}, {"12", "6D", 2, false, ValueReply::ThreeBytes},
    {"14", "51", 1, false, ValueReply::Ack},        {"15", "44", 1, false, ValueReply::Ack},
    {"14", "51", 1, true, ValueReply::Ack},         {"15", "44", 1, true, ValueReply::Ack},
    {"", "74", 0, false, ValueReply::ReadBack},     {"", "75", 0, false, ValueReply::ReadBack},
};

// The one signalling that is a DQT code, and the frame digits it is sent with.
constexpr const char* kDqtSignallingDigits = "8023";

}  // namespace

const AlignmentCommand& AlignmentCommandOf(int item) { return kCommands[item]; }

std::string SelectChannelFrame(const std::string& channelText) {
    if (channelText.empty()) return "43FF";
    // A text of three or more digits keeps only its last two: "123" gives "4323".
    const std::string padded = "00" + channelText;
    return "43" + padded.substr(padded.size() - 2);
}

std::string SignallingFrame(int signallingIndex) {
    const auto& tones = QtTones();
    const int toneCount = static_cast<int>(tones.size());
    // Index 1..N picks QtTones entry index-1, printed as four decimal digits; N+1 is the DQT
    // signalling; 0, negatives and anything larger switch signalling off.
    if (signallingIndex >= 1 && signallingIndex <= toneCount) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d", tones[static_cast<size_t>(signallingIndex - 1)]);
        return std::string("53") + digits;
    }
    if (signallingIndex == toneCount + 1) return std::string("53") + kDqtSignallingDigits;
    return align_frames::kSignallingOff;
}

// half is written as one byte, so 1 and 2 give "01" and "02".
std::string CodePairFrame(const std::string& code, int half) { return "4B" + code + ToHexField(half, 1); }

std::string ValueFrame(int item, int value) {
    const AlignmentItem& stored = AlignmentItems()[static_cast<size_t>(item)];
    return kCommands[item].valueCommand + ToHexField(StoredAlignmentByte(stored, value), 1);
}

std::string ReadBackFrame(int item, const char* operation) {
    return kCommands[item].valueCommand + std::string(operation);
}

}  // namespace nvc
