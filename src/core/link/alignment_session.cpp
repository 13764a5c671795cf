/*
 * Runs the alignment mode over a link session. Open reads the radio's channel area and test data
 * into a copy of the image, takes the sixteen values from it and sends the entry frames. The
 * receive, transmit and adjust calls then send their frames, many of them repeating the selected
 * channel and signalling, and Exit writes the kept values into CurrentImage. Every transaction
 * goes through Send, which marks the session over on the first failure, so later calls send
 * nothing. The adjust calls and PollReadBack share adjusting_, the item under adjustment, and
 * after Open only Confirm changes a kept value.
 */
#include "core/link/alignment_session.h"

#include <algorithm>

#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/test_channels.h"
#include "core/link/alignment_frames.h"
#include "core/link/block_frames.h"
#include "core/link/handshake.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"
#include "core/link/transfers.h"

namespace nvc {

namespace {

constexpr int kChannelAreaAddress = fields::ChannelBlock.address;
constexpr int kChannelAreaBlocks = 18;  // 0010..009F
// Exit reads this block once more before the values are stored; its reply is not judged.
constexpr const char* kExitReadFrame = "5203F808";
// Items 1 to 6 sit 50 kHz inside the band edges or above the middle.
constexpr double kBandEdgeMHz = 0.05;

int ClampValue(int value) { return std::clamp(value, 0, 255); }

}  // namespace

std::vector<AlignmentChannel> AlignmentChannels(const std::string& image) {
    std::vector<AlignmentChannel> channels;
    for (int record = 1; record <= kTestChannelCount; ++record) {
        const Field frequencies{TestChannelRecordField(record).address, 8};
        const std::string text = ReadField(image, frequencies);
        // Only the 8 frequency bytes are judged: a text that is not 16 characters long or is all F
        // is skipped, while all-0 records are listed, unlike in ParseTestChannelRecord.
        if (text.size() != 16 || text == RepeatText("F", 16)) continue;
        const auto rx = DecodeFrequency(text.substr(0, 8));
        const auto tx = DecodeFrequency(text.substr(8, 8));
        // number is the record number, not the list position: with records 1 and 3 filled, list
        // index 1 carries "3" and selects with "4303".
        channels.push_back({std::to_string(record), rx ? ShowMHz(*rx) : "", tx ? ShowMHz(*tx) : ""});
    }
    return channels;
}

std::optional<std::string> AlignmentBandFrequency(const AppState& state, int item) {
    const double lower = state.BandLowerLimit;
    const double upper = state.BandUpperLimit;
    switch (item) {
    // Example: a band of 400 to 470 MHz gives 400.05 for items 1 and 4, 435.05 for items 2 and 5,
    // and 469.95 for items 3 and 6.
    case 1:
    case 4: return FormatMHz(lower + kBandEdgeMHz);
    case 2:
    case 5: return FormatMHz((lower + upper) / 2 + kBandEdgeMHz);
    case 3:
    case 6: return FormatMHz(upper - kBandEdgeMHz);
    default: return std::nullopt;
    }
}

AlignmentSession::AlignmentSession(LinkSession& link, AppState& state)
    : link_(link), state_(state), channels_(AlignmentChannels(state.CurrentImage)) {
    channelIndex_ = channels_.empty() ? -1 : 0;
}

bool AlignmentSession::Open() {
    ConfigureLink(link_.control, state_, ModemLines::Raise);
    try {
        OpenLink(link_.control);
    } catch (const SerialError&) {
        ShowLinkMessage(link_, kMsgTestPortFailed);
        over_ = true;
        return false;
    }
    // The radio is judged as a read judges it: an unknown one is refused with message 3006.
    if (StartTransfer(link_, TransferKind::Read) != HandshakeOutcome::Ready) {
        over_ = true;
        return false;
    }
    // The reads fill a copy, so CurrentImage stays untouched until Exit stores the values.
    std::string radioImage = state_.CurrentImage;
    if (!ReadBlocks(kChannelAreaAddress, kChannelAreaBlocks, radioImage) ||
        !ReadBlocks(kTestDataAddress, kTestDataBlocks, radioImage))
        return false;
    for (int item = 0; item < kAlignmentItemCount; ++item)
        values_[static_cast<size_t>(item)] = ReadAlignmentValue(radioImage, item).value_or(0);
    return SendAll({align_frames::kEntry, "4B1601", "4B1602", "4B1601", ChannelFrame(),
                    align_frames::kSignallingOff});
}

void AlignmentSession::SelectChannel(int index) {
    channelIndex_ = index >= 0 && index < static_cast<int>(channels_.size()) ? index : -1;
}

void AlignmentSession::SelectSignalling(int index) { signallingIndex_ = index; }

bool AlignmentSession::Input() {
    if (!SendAll({ChannelFrame(), CurrentSignallingFrame(), align_frames::kStopTransmit})) return false;
    // The radio now receives whatever it did before; the receive flag follows it.
    receiving_ = true;
    return true;
}

bool AlignmentSession::Transmit() {
    // When already transmitting, nothing is sent and the call succeeds. The flag is cleared before
    // sending; a failed send ends the session anyway.
    if (!receiving_) return true;
    receiving_ = false;
    return SendAll({ChannelFrame(), CurrentSignallingFrame(), align_frames::kStartTransmit});
}

bool AlignmentSession::Receive() {
    if (receiving_) return true;
    receiving_ = true;
    return Send(align_frames::kStopTransmit);
}

bool AlignmentSession::Toggle() {
    const bool sent = receiving_
                          ? SendAll({ChannelFrame(), CurrentSignallingFrame(), align_frames::kStartTransmit})
                          : Send(align_frames::kStopTransmit);
    // The flag flips only when every frame went through.
    if (sent) receiving_ = !receiving_;
    return sent;
}

bool AlignmentSession::EnterAdjustMode() {
    if (adjustMode_) return true;
    if (!SendAll({ChannelFrame(), CurrentSignallingFrame()})) return false;
    adjustMode_ = true;
    return true;
}

void AlignmentSession::LeaveAdjustMode() {
    // Adjust mode stays on while an item is being adjusted.
    if (!adjusting_) adjustMode_ = false;
}

bool AlignmentSession::Adjust(int item) {
    // A call that does not apply sends nothing and reports only whether the session is still
    // alive.
    if (!adjustMode_ || adjusting_ || item < 0 || item >= kAlignmentItemCount) return !over_;
    const AlignmentCommand& definition = AlignmentCommandOf(item);
    if (IsReadBackItem(item)) {
        if (!Send(ReadBackFrame(item, "0A"))) return false;
        // Read-back items send only the start frame here; their readings come from PollReadBack
        // until Confirm.
        adjusting_ = item;
        return true;
    }
    if (!SendAll({ChannelFrame(), CurrentSignallingFrame(), ChannelFrame()}) || !SendBracket()) return false;
    if (definition.secondSet && !Send(align_frames::kSecondSet)) return false;
    for (int pair = 0; pair < definition.codePairs; ++pair)
        if (!SendAll({CodePairFrame(definition.code, 1), CodePairFrame(definition.code, 2)})) return false;
    // adjusting_ must be set before SendValue, which does nothing without an item.
    adjusting_ = item;
    return SendValue(values_[static_cast<size_t>(item)]);
}

bool AlignmentSession::SendValue(int value) {
    if (!adjusting_ || IsReadBackItem(*adjusting_)) return !over_;
    const int item = *adjusting_;
    const bool threeBytes = AlignmentCommandOf(item).reply == ValueReply::ThreeBytes;
    // Values are clamped to 0..255 (300 sends 255). Three-byte replies are read without judging
    // their content; other items must answer with the acknowledgement.
    return Send(ValueFrame(item, ClampValue(value)), threeBytes ? 3 : 1, threeBytes ? "" : align_frames::kAck);
}

bool AlignmentSession::Confirm(int value) {
    if (!adjusting_) return !over_;
    const int item = *adjusting_;
    if (IsReadBackItem(item)) {
        if (!Send(ReadBackFrame(item, "06"))) return false;
        values_[static_cast<size_t>(item)] = ClampValue(value);
        adjusting_.reset();
        return true;
    }
    // After Open only Confirm changes values_, so Cancel can resend the value the item had when
    // Adjust started.
    values_[static_cast<size_t>(item)] = ClampValue(value);
    return SendValue(value) && EndAdjustment();
}

bool AlignmentSession::Cancel() {
    if (!adjusting_ || IsReadBackItem(*adjusting_)) return !over_;
    return SendValue(values_[static_cast<size_t>(*adjusting_)]) && EndAdjustment();
}

std::optional<int> AlignmentSession::PollReadBack() {
    if (over_ || !adjusting_ || !IsReadBackItem(*adjusting_)) return std::nullopt;
    const TransactResult reading =
        TransactQuiet(link_, ReadBackFrame(*adjusting_, "0B"), 1, link_.timeouts.alignmentMs, "");
    if (!reading.ok) {
        over_ = true;
        return std::nullopt;
    }
    return HexToInt(reading.reply);
}

bool AlignmentSession::Exit() {
    if (over_) return false;
    // The exit read's reply is only counted, then acknowledged; the values are stored only after
    // both succeeded.
    const bool confirmed = Send(kExitReadFrame, kReadReplyBytes, "") && Send(align_frames::kAck);
    if (!confirmed) return false;
    for (int item = 0; item < kAlignmentItemCount; ++item)
        WriteAlignmentValue(state_.CurrentImage, item, values_[static_cast<size_t>(item)]);
    CloseLink(link_.control);
    over_ = true;
    return true;
}

bool AlignmentSession::Send(const std::string& frame, int count, const std::string& expected) {
    if (over_) return false;
    // Any failed transaction ends the session, so every later Send returns false at once.
    if (Transact(link_, frame, count, link_.timeouts.alignmentMs, expected).ok) return true;
    over_ = true;
    return false;
}

bool AlignmentSession::SendAll(std::initializer_list<std::string> frames) {
    for (const std::string& frame : frames)
        if (!Send(frame)) return false;
    return true;
}

bool AlignmentSession::ReadBlocks(int firstAddress, int blocks, std::string& radioImage) {
    for (int i = 0; i < blocks; ++i) {
        const int address = firstAddress + kBlockBytes * i;
        if (over_) return false;
        const TransactResult block = TransactBlockRead(link_, address, link_.timeouts.blockMs);
        if (!block.ok) {
            over_ = true;
            return false;
        }
        // The block's data follows the reply header at kReplyDataOffset and lands at its own
        // address in the copy; each block is acknowledged before the next is read.
        WriteField(radioImage, Field{address, kBlockBytes}, block.reply.substr(kReplyDataOffset));
        if (!Send(align_frames::kAck)) return false;
    }
    return true;
}

bool AlignmentSession::SendBracket() {
    for (const char* frame : align_frames::kBracket)
        if (!Send(frame)) return false;
    return true;
}

bool AlignmentSession::EndAdjustment() {
    // Cleared before sending, so a failed bracket still leaves no item adjusting.
    adjusting_.reset();
    return SendBracket() && Send(ChannelFrame());
}

std::string AlignmentSession::ChannelFrame() const {
    // With no channel selected, the frame is "43FF".
    if (channelIndex_ < 0) return SelectChannelFrame("");
    return SelectChannelFrame(channels_[static_cast<size_t>(channelIndex_)].number);
}

std::string AlignmentSession::CurrentSignallingFrame() const { return SignallingFrame(signallingIndex_); }

}  // namespace nvc
