#include "core/link/transfers.h"

#include <chrono>

#include "core/alignment/band_table.h"
#include "core/app/edition.h"
#include "core/image/hex_codec.h"
#include "core/link/block_frames.h"
#include "core/link/logged_exchange.h"
#include "core/link/link_messages.h"
#include "core/link/link_texts.h"
#include "core/link/link_setup.h"
#include "core/link/pmr_frequency_check.h"
#include "core/link/port_failure.h"
#include "core/link/radio_backup.h"

namespace nvc {

namespace {

constexpr int kVerifyBlocks = kWriteBlocks;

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

// A failed Transact step: the hang-up text or message 3009 was shown, the port is closed.
TransferResult StepFailure(const TransactResult& step) {
    TransferResult result = Failure(step.hungUp ? 0 : kMsgLinkFailed);
    if (step.hungUp) result.text = kTextLineLost;
    return result;
}

// Shows `message` in the window's own box and ends the transfer with the port closed.
TransferResult CloseAndFail(LinkSession& session, int message) {
    CloseLink(session.control);
    ShowLinkMessage(session, message);
    return Failure(message);
}

// Shows one of the link's own texts and ends the transfer with the port closed.
TransferResult CloseAndFailWithText(LinkSession& session, const std::string& text, std::string detail = {}) {
    CloseLink(session.control);
    ShowLinkText(session, text);
    TransferResult result = Failure(0, std::move(detail));
    result.text = text;
    return result;
}

// A logged block exchange; the caller judges the reply once the attempts are over.
LoggedExchangeResult BlockExchange(LinkSession& session, const std::string& frame, int count,
                                   const ReplyAccepted& accepted) {
    return ExchangeLogged(session, frame, count, kBlockTimeoutMs, EditionEchoes(session.state), accepted);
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
                                    std::string* radioBandKey, const std::string& imageBandKey = {}) {
    switch (StartTransfer(session, slowTimeoutMs, kind, imageBandKey, radioBandKey)) {
    case HandshakeOutcome::Ready: return std::nullopt;
    case HandshakeOutcome::LinkFailed: return Failure(kMsgLinkFailed);
    case HandshakeOutcome::HungUp: return StepFailure(TransactResult{.hungUp = true});
    case HandshakeOutcome::Declined: return TransferResult{TransferStatus::Declined, kMsgBandDiffers, {}};
    case HandshakeOutcome::Refused:
        if (kind == TransferKind::Read) return Failure(kMsgBadIdentification);
        return TransferResult{TransferStatus::Refused, 0, {}};
    }
    return Failure(kMsgBadIdentification);
}

// Reads `count` blocks from address 0 on, each checked and acknowledged, onto the end of
// `memory`. A reply that is not the block asked for counts as a failed attempt. With
// `checkPmr` a block outside the PMR446 channels stops the read with message 3021 and
// leaves the port open. Nothing when all came; else how the read failed (port closed).
std::optional<TransferResult> ReadBlocks(LinkSession& session, int count, std::string& memory,
                                         bool checkPmr = false) {
    for (int i = 1; i <= count; ++i) {
        const int address = kBlockBytes * (i - 1);
        const LoggedExchangeResult block =
            BlockExchange(session, ReadFrame(address), kReadReplyBytes, AcceptsBlock(address));
        Report(session, i, count);
        if (block.HungUp()) return CloseAndFailWithText(session, kTextLineLost);
        if (block.exchange.code == kExchangeOddFrame) return CloseAndFail(session, kMsgBadIdentification);
        if (!block.accepted) return CloseAndFail(session, kMsgLinkFailed);
        const std::string data = block.exchange.reply.substr(kReplyDataOffset, kBlockDigits);
        memory += data;
        if (checkPmr && !PmrBlockPermitted(address, data)) {
            // The port stays open and no closing frames are sent.
            ShowLinkMessage(session, kMsgForbiddenFrequency);
            Report(session, 0, count);
            return Failure(kMsgForbiddenFrequency);
        }
        const TransactResult acknowledged = Transact(session, "06", 1, kAckTimeoutMs, "06");
        if (!acknowledged.ok) return StepFailure(acknowledged);
    }
    return std::nullopt;
}

// The 123 'W' blocks of `image`. Nothing when every block was taken; else how it failed.
std::optional<TransferResult> WriteBlocks(LinkSession& session, const std::string& image) {
    for (int i = 1; i <= kWriteBlocks; ++i) {
        const int address = kBlockBytes * (i - 1);
        // A reply of the wrong kind is judged below, not sent again.
        const LoggedExchangeResult reply =
            BlockExchange(session, WriteFrame(address, image, kBlockDigits * (i - 1)), 1,
                          [](const ExchangeResult& exchange) { return exchange.code != kExchangeTimeout; });
        Report(session, i, kWriteBlocks);
        if (reply.HungUp()) return CloseAndFailWithText(session, kTextLineLost);
        if (reply.exchange.code == kExchangeTimeout) return CloseAndFail(session, kMsgLinkFailed);
        if (reply.exchange.code == kExchangeOddFrame) return CloseAndFail(session, kMsgBadIdentification);
        if (reply.exchange.reply != "06") return CloseAndFail(session, kMsgWriteRefused);
    }
    return std::nullopt;
}

// Reads the whole radio and keeps it in `folder`; nothing when the copy is kept.
std::optional<TransferResult> KeepBackup(LinkSession& session, const std::string& folder, WriteResult& result) {
    std::string memory;
    memory.reserve(kReadBlocks * kBlockDigits);
    if (auto failed = ReadBlocks(session, kReadBlocks, memory)) return failed;
    const BackupResult backup = SaveBackup(folder, BandLabel(session.state, result.radioBandKey), memory);
    if (!backup.path) {
        EndTransfer(session);
        return CloseAndFailWithText(session, kTextBackupFailed + backup.error + kTextBackupFailedEnd, backup.error);
    }
    result.backupPath = backup.path;
    return std::nullopt;
}

// Reads back what the write sent; nothing when the radio holds exactly that.
std::optional<TransferResult> Verify(LinkSession& session, const std::string& image, WriteResult& result) {
    std::string memory;
    memory.reserve(kVerifyBlocks * kBlockDigits);
    if (auto failed = ReadBlocks(session, kVerifyBlocks, memory)) return failed;
    EndTransfer(session);
    result.differences = CompareImages(image, memory, fields::WritableArea);
    if (result.differences.empty()) {
        result.verified = true;
        return std::nullopt;
    }
    std::string names;
    std::string addresses;
    for (const AreaDifference& difference : result.differences) {
        session.log.AppendVerification(difference.Describe());
        names += (names.empty() ? "" : ", ") + difference.area.name;
        addresses += (addresses.empty() ? "" : "\n") + difference.Describe();
    }
    session.log.Show();
    return CloseAndFailWithText(session, kTextVerifyFailed + names + kTextVerifyFailedEnd, addresses);
}

// Transfers are timed on the control's clock, like their waits.
LinkClock::TimePoint Now(LinkSession& session) { return session.control.Clock().Now(); }

double SecondsSince(LinkSession& session, LinkClock::TimePoint start) {
    return std::chrono::duration<double>(Now(session) - start).count();
}

// Puts how the write ended into its result, keeping what the write found out so far.
WriteResult& Ended(LinkSession& session, WriteResult& result, const TransferResult& outcome,
                   LinkClock::TimePoint start) {
    const std::string band = result.radioBandKey;
    static_cast<TransferResult&>(result) = outcome;
    result.radioBandKey = band;
    result.seconds = SecondsSince(session, start);
    return result;
}

}  // namespace

ReadResult ReadRadio(LinkSession& session) {
    const LinkClock::TimePoint start = Now(session);
    if (auto failed = Open(session, kMsgPortNotOpened)) return {*failed, std::nullopt};
    std::string band;
    if (auto stopped = Start(session, TransferKind::Read, kSlowTimeoutReadWrite, &band))
        return {*stopped, std::nullopt};
    std::string image;
    image.reserve(kReadBlocks * kBlockDigits);
    if (auto failed = ReadBlocks(session, kReadBlocks, image, EditionProfile(session.state.EditionKey).pmr446))
        return {*failed, std::nullopt};
    EndTransfer(session);
    TransferResult done{TransferStatus::Completed, 0, {}};
    done.radioBandKey = band;
    done.seconds = SecondsSince(session, start);
    return {done, std::move(image)};
}

WriteResult WriteRadio(LinkSession& session, const std::string& image, const std::string& imageBandKey,
                       const WriteSafety& safety) {
    const LinkClock::TimePoint start = Now(session);
    WriteResult result;
    // A short or non-hex image would send truncated blocks and leave the radio
    // half written; refuse it before anything is sent.
    if (!ImageCovers(image, 0, kWriteBlocks * kBlockDigits)) {
        ShowLinkMessage(session, kMsgBadIdentification);
        return Ended(session, result, Failure(kMsgBadIdentification, "image too short or not hexadecimal"), start);
    }
    if (auto failed = Open(session, kMsgPortNotOpened)) return Ended(session, result, *failed, start);
    if (auto stopped = Start(session, TransferKind::Write, kSlowTimeoutReadWrite, &result.radioBandKey, imageBandKey))
        return Ended(session, result, *stopped, start);
    const std::string copy = image;
    // Each step runs only when the one before it went well.
    std::optional<TransferResult> failure;
    if (safety.backupFolder) failure = KeepBackup(session, *safety.backupFolder, result);
    if (!failure) failure = WriteBlocks(session, copy);
    if (!failure && safety.verify) failure = Verify(session, copy, result);
    else if (!failure) EndTransfer(session);
    if (failure) return Ended(session, result, *failure, start);
    return Ended(session, result, TransferResult{TransferStatus::Completed, 0, {}}, start);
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
    const LinkClock::TimePoint start = Now(session);
    ConfigureLink(session.control, session.state, ModemLines::Leave);
    if (auto failed = Open(session, kMsgTestPortFailed)) return *failed;
    std::string band;
    if (auto stopped = Start(session, TransferKind::TestData, kSlowTimeoutTestData, &band)) return *stopped;
    for (int i = 1; i <= kTestDataBlocks; ++i) {
        const int address = kTestDataAddress + kBlockBytes * (i - 1);
        const std::string frame = WriteFrame(address, image, 2 * static_cast<size_t>(address));
        const TransactResult written = Transact(session, frame, 1, kAckTimeoutMs, "06");
        Report(session, i, kTestDataBlocks);
        if (!written.ok) return StepFailure(written);
    }
    CloseLink(session.control);
    ShowLinkMessage(session, kMsgTestDataWritten);
    TransferResult done{TransferStatus::Completed, 0, {}};
    done.radioBandKey = band;
    done.seconds = SecondsSince(session, start);
    return done;
}

void AdoptReadImage(AppState& state, const std::string& image) {
    state.CurrentImage = image;
    state.SavedImage = image;
    state.ReadFromRadio = true;
    DetectBand(state, image);
    state.CurrentFilePath.clear();
}

}  // namespace nvc
