#include "core/link/transfers.h"

#include "core/alignment/band_table.h"
#include "core/app/edition.h"
#include "core/image/hex_codec.h"
#include "core/link/logged_exchange.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"
#include "core/link/pmr_frequency_check.h"
#include "core/link/port_failure.h"

namespace nvc {

namespace {

constexpr int kBlockBytes = 8;
constexpr int kBlockDigits = 2 * kBlockBytes;
constexpr int kReadReplyBytes = 12;  // 57 A_hi A_lo 08 D0..D7
constexpr int kReplyDataOffset = 8;  // the data follow the four header bytes

std::string ReadFrame(int address) { return "52" + ToHexField(address, 2) + "08"; }

std::string WriteFrame(int address, const std::string& image, size_t offset) {
    const std::string data = offset < image.size() ? image.substr(offset, kBlockDigits) : std::string();
    return "57" + ToHexField(address, 2) + "08" + data;
}

// True when the image holds hex data for every digit from `first` up to `end`.
bool ImageCovers(const std::string& image, size_t first, size_t end) {
    return image.size() >= end && IsHexText(image.substr(first, end - first));
}

void Report(LinkSession& session, int position, int range) {
    if (session.onBlock) session.onBlock(BlockReport{position, range, session.log.text()});
}

TransferResult Failure(int message, std::string detail = {}) {
    return {TransferStatus::Failed, message, std::move(detail)};
}

// Shows `message` in the window's own box and ends the transfer with the port closed.
TransferResult CloseAndFail(LinkSession& session, int message) {
    CloseLink(session.control);
    ShowLinkMessage(session, message);
    return Failure(message);
}

// A logged block exchange: like Transact, but only a time-out is tried again and
// the caller judges the reply.
ExchangeResult BlockExchange(LinkSession& session, const std::string& frame, int count) {
    return ExchangeLogged(session, frame, count, kBlockTimeoutMs, EditionEchoes(session.state),
                          [](const ExchangeResult& exchange) { return exchange.code != kExchangeTimeout; })
        .exchange;
}

// Opens the port; the failure message when it cannot be opened.
std::optional<TransferResult> Open(LinkSession& session, int failureMessage) {
    try {
        OpenLink(session.control);
    } catch (const SerialError& error) {
        ShowPortFailure(session, failureMessage, error);
        return Failure(failureMessage, error.what());
    }
    return std::nullopt;
}

// Handshake and band decision; nothing when the transfer may go on.
std::optional<TransferResult> Start(LinkSession& session, TransferKind kind, int slowTimeoutMs,
                                    const std::string& imageBandKey = {}) {
    switch (StartTransfer(session, slowTimeoutMs, kind, imageBandKey)) {
    case HandshakeOutcome::Ready: return std::nullopt;
    case HandshakeOutcome::LinkFailed: return Failure(kMsgLinkFailed);
    case HandshakeOutcome::Declined: return TransferResult{TransferStatus::Declined, kMsgBandDiffers, {}};
    case HandshakeOutcome::Refused:
        if (kind == TransferKind::Read) return Failure(kMsgBadIdentification);
        return TransferResult{TransferStatus::Refused, 0, {}};
    }
    return Failure(kMsgBadIdentification);
}

}  // namespace

ReadResult ReadRadio(LinkSession& session) {
    if (auto failed = Open(session, kMsgPortNotOpened)) return {*failed, std::nullopt};
    if (auto stopped = Start(session, TransferKind::Read, kSlowTimeoutReadWrite))
        return {*stopped, std::nullopt};
    const bool checkPmr = EditionProfile(session.state.EditionKey).pmr446;
    std::string image;
    image.reserve(kReadBlocks * kBlockDigits);
    for (int i = 1; i <= kReadBlocks; ++i) {
        const int address = kBlockBytes * (i - 1);
        const ExchangeResult block = BlockExchange(session, ReadFrame(address), kReadReplyBytes);
        Report(session, i, kReadBlocks);
        if (block.code == kExchangeTimeout) return {CloseAndFail(session, kMsgLinkFailed), std::nullopt};
        if (block.code == kExchangeOddFrame)
            return {CloseAndFail(session, kMsgBadIdentification), std::nullopt};
        const std::string data = block.reply.substr(kReplyDataOffset, kBlockDigits);
        image += data;
        if (checkPmr && !PmrBlockPermitted(address, data)) {
            // The port stays open and no closing frames are sent.
            ShowLinkMessage(session, kMsgForbiddenFrequency);
            Report(session, 0, kReadBlocks);
            return {Failure(kMsgForbiddenFrequency), std::nullopt};
        }
        if (!Transact(session, "06", 1, kAckTimeoutMs, "06").ok)
            return {Failure(kMsgLinkFailed), std::nullopt};
    }
    EndTransfer(session);
    return {TransferResult{TransferStatus::Completed, 0, {}}, std::move(image)};
}

TransferResult WriteRadio(LinkSession& session, const std::string& image, const std::string& imageBandKey) {
    // A short or non-hex image would send truncated blocks and leave the radio
    // half written; refuse it before anything is sent.
    if (!ImageCovers(image, 0, kWriteBlocks * kBlockDigits)) {
        ShowLinkMessage(session, kMsgBadIdentification);
        return Failure(kMsgBadIdentification, "image too short or not hexadecimal");
    }
    if (auto failed = Open(session, kMsgPortNotOpened)) return *failed;
    if (auto stopped = Start(session, TransferKind::Write, kSlowTimeoutReadWrite, imageBandKey))
        return *stopped;
    const std::string copy = image;
    for (int i = 1; i <= kWriteBlocks; ++i) {
        const int address = kBlockBytes * (i - 1);
        const ExchangeResult reply =
            BlockExchange(session, WriteFrame(address, copy, kBlockDigits * (i - 1)), 1);
        Report(session, i, kWriteBlocks);
        if (reply.code == kExchangeTimeout) return CloseAndFail(session, kMsgLinkFailed);
        if (reply.code == kExchangeOddFrame) return CloseAndFail(session, kMsgBadIdentification);
        if (reply.reply != "06") return CloseAndFail(session, kMsgWriteRefused);
    }
    EndTransfer(session);
    return {TransferStatus::Completed, 0, {}};
}

void DryRunWrite(FrameLog& log, const BlockCallback& onBlock, const std::string& image) {
    for (int i = 1; i <= kWriteBlocks; ++i) {
        const int address = kBlockBytes * (i - 1);
        log.AppendSent(WriteFrame(address, image, kBlockDigits * (i - 1)));
        log.AppendReceived("06");
        log.Show();
        if (onBlock) onBlock(BlockReport{i, kWriteBlocks, log.text()});
    }
}

TransferResult WriteTestData(LinkSession& session, const std::string& image) {
    const size_t first = 2 * kTestDataAddress;
    if (!ImageCovers(image, first, first + kTestDataBlocks * kBlockDigits)) {
        ShowLinkMessage(session, kMsgBadIdentification);
        return Failure(kMsgBadIdentification, "image too short or not hexadecimal");
    }
    ConfigureLink(session.control, session.state, ModemLines::Leave);
    if (auto failed = Open(session, kMsgTestPortFailed)) return *failed;
    if (auto stopped = Start(session, TransferKind::TestData, kSlowTimeoutTestData)) return *stopped;
    for (int i = 1; i <= kTestDataBlocks; ++i) {
        const int address = kTestDataAddress + kBlockBytes * (i - 1);
        const std::string frame = WriteFrame(address, image, 2 * static_cast<size_t>(address));
        const bool written = Transact(session, frame, 1, kAckTimeoutMs, "06").ok;
        Report(session, i, kTestDataBlocks);
        if (!written) return Failure(kMsgLinkFailed);
    }
    CloseLink(session.control);
    ShowLinkMessage(session, kMsgTestDataWritten);
    return {TransferStatus::Completed, 0, {}};
}

void AdoptReadImage(AppState& state, const std::string& image) {
    state.CurrentImage = image;
    state.SavedImage = image;
    state.ReadFromRadio = true;
    DetectBand(state, image);
    state.CurrentFilePath.clear();
}

}  // namespace nvc
