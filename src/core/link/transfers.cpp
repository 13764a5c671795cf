#include "core/link/transfers.h"

#include <chrono>

#include "core/alignment/band_table.h"
#include "core/app/edition.h"
#include "core/image/hex_codec.h"
#include "core/link/block_frames.h"
#include "core/link/logged_exchange.h"
#include "core/link/link_messages.h"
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

void Report(LinkSession& session, int position, int range, TransferPhase phase) {
    if (session.onBlock) session.onBlock(BlockReport{position, range, session.log.text(), phase});
}

TransferResult Failure(int message, std::string detail = {}) {
    return {TransferStatus::Failed, message, std::move(detail)};
}

// A failed Transact step: the hang-up text or message 3009 was shown, the port is closed.
TransferResult StepFailure(const LinkSession& session, const TransactResult& step) {
    TransferResult result = Failure(step.hungUp ? 0 : kMsgLinkFailed);
    if (step.hungUp) result.text = LinkText(session, Msg(kMsgLineLost));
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

// The echoing cable's echo is removed from every reply.
bool Echoes(LinkSession& session) { return EditionEchoes(session.state); }

// Opens the port; the failure message when it cannot be opened.
std::optional<TransferResult> Open(LinkSession& session, int failureMessage) {
    try {
        OpenLink(session.control);
    } catch (const SerialError& error) {
        ShowPortFailure(session, failureMessage, error);
        // The detail is what the message said about the device, not the port's own wording.
        return Failure(failureMessage, DescribePortFailure(session.state, error));
    }
    return std::nullopt;
}

// Handshake and band decision; nothing when the transfer may go on.
std::optional<TransferResult> Start(LinkSession& session, TransferKind kind, std::string* radioBandKey,
                                    const std::string& imageBandKey = {}) {
    switch (StartTransfer(session, kind, imageBandKey, radioBandKey)) {
    case HandshakeOutcome::Ready: return std::nullopt;
    case HandshakeOutcome::LinkFailed: return Failure(kMsgLinkFailed);
    case HandshakeOutcome::HungUp: return StepFailure(session, TransactResult{.hungUp = true});
    case HandshakeOutcome::Declined: return TransferResult{TransferStatus::Declined, kMsgBandDiffers, {}};
    case HandshakeOutcome::Refused:
        if (kind == TransferKind::Read) return Failure(kMsgBadIdentification);
        return TransferResult{TransferStatus::Refused, 0, {}};
    }
    return Failure(kMsgBadIdentification);
}

TransferResult StoppedResult() { return TransferResult{TransferStatus::Stopped, 0, {}}; }

// A stop requested before anything was sent: the port is not even opened.
std::optional<TransferResult> StoppedBeforeStart(LinkSession& session) {
    if (!StopRequested(session)) return std::nullopt;
    return StoppedResult();
}

// A stop requested between frames ends the radio's session with the closing frames, so
// that it leaves programming mode at once, and closes the port.
std::optional<TransferResult> StoppedBetweenFrames(LinkSession& session) {
    if (!StopRequested(session)) return std::nullopt;
    EndTransfer(session);
    return StoppedResult();
}

// The acknowledge after a block reply: its answer is the 06 behind any stray byte that followed
// the block. Sent again only when nothing at all answers it; an answer without a 06 ends it
// too (see ReadBlock). Its failure (three times unanswered, or a hung-up line) is reported
// as Transact reports it.
LoggedExchangeResult AcknowledgeBlock(LinkSession& session) {
    return ExchangeLogged(
        session, "06", 1, session.timeouts.acknowledgeMs, Echoes(session),
        [](const ExchangeResult& exchange) { return exchange.code == kExchangeOk || !exchange.reply.empty(); },
        StartOfText("06"));
}

// Reads the block at `address` into `data`: the 'R' frame until its reply is that block (bytes
// nobody asked for in front of it are dropped), then the acknowledge. An acknowledge answered
// only by something other than 06 means that the block's reply was garbled: the attempt failed
// and the block is asked for again. Up to kAttempts 'R' frames in all. With `checkPmr` a
// block outside the PMR446 channels stops the read with message 3021 before its acknowledge
// and leaves the port open. Nothing when the block came; else how the read failed.
std::optional<TransferResult> ReadBlock(LinkSession& session, int address, std::string& data, bool checkPmr) {
    session.log.ClearIfFull();
    Drain drain = Drain::Waiting;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const ExchangeResult block = LoggedAttempt(session, ReadFrame(address), kReadReplyBytes,
                                                   session.timeouts.blockMs, Echoes(session), drain,
                                                   StartOfBlock(address));
        if (block.code == kExchangeHungUp) return CloseAndFailWithText(session, LinkText(session, Msg(kMsgLineLost)));
        if (block.code == kExchangeOddFrame) return CloseAndFail(session, kMsgBadIdentification);
        if (block.code != kExchangeOk || !IsBlockReply(block.reply, address)) continue;
        data = block.reply.substr(kReplyDataOffset, kBlockDigits);
        if (checkPmr && !PmrBlockPermitted(address, data)) {
            // The port stays open and no closing frames are sent.
            ShowLinkMessage(session, kMsgForbiddenFrequency);
            return Failure(kMsgForbiddenFrequency);
        }
        const LoggedExchangeResult ack = AcknowledgeBlock(session);
        if (!ack.accepted || ack.HungUp()) {
            const TransactResult step{false, ack.exchange.reply, ack.HungUp(), ack.attempts};
            ReportTransactFailure(session, step);
            return StepFailure(session, step);
        }
        if (ack.exchange.code == kExchangeOk) {
            // A late 06 of an earlier attempt must not pass for the answer to a 'W' block
            // that may follow (the copy of the radio is read before the write).
            SettleAfterRetries(session, ack.attempts, ack.lastSent, session.timeouts.acknowledgeMs);
            return std::nullopt;
        }
        drain = Drain::UntilQuiet;
    }
    return CloseAndFail(session, kMsgLinkFailed);
}

// Reads `count` blocks from address 0 on, each checked and acknowledged, onto the end of
// `memory`, reported as blocks of `phase`. Nothing when all came; else how the read ended
// (see ReadBlock; a stop request ends it between blocks).
std::optional<TransferResult> ReadBlocks(LinkSession& session, TransferPhase phase, int count, std::string& memory,
                                         bool checkPmr = false) {
    for (int i = 1; i <= count; ++i) {
        if (auto stopped = StoppedBetweenFrames(session)) return stopped;
        const int address = kBlockBytes * (i - 1);
        std::string data;
        auto failed = ReadBlock(session, address, data, checkPmr);
        Report(session, failed && failed->message == kMsgForbiddenFrequency ? 0 : i, count, phase);
        if (failed) return failed;
        memory += data;
    }
    return std::nullopt;
}

// The answers a 'W' block ends with: 06 taken, 15 refused. Anything else (a stray byte, the
// late answer to something earlier) and silence are failed attempts: the block goes again,
// which is harmless, since it writes the same bytes.
bool AcceptsWriteReply(const ExchangeResult& exchange) {
    return exchange.code == kExchangeOk && (exchange.reply == "06" || exchange.reply == "15");
}

// The 123 'W' blocks of `image`, counted into `result` as the radio acknowledges them.
// After a block that went more than once, the late answers of its attempts are dropped
// before the next block goes, so that none passes for that block's acknowledge.
// Nothing when every block was taken; else how it ended.
std::optional<TransferResult> WriteBlocks(LinkSession& session, const std::string& image, WriteResult& result) {
    result.blocksToWrite = kWriteBlocks;
    for (int i = 1; i <= kWriteBlocks; ++i) {
        if (auto stopped = StoppedBetweenFrames(session)) return stopped;
        const int address = kBlockBytes * (i - 1);
        result.radio = RadioContents::PartlyWritten;
        const LoggedExchangeResult reply = ExchangeLogged(
            session, WriteFrame(address, image, kBlockDigits * (i - 1)), 1, session.timeouts.blockMs, Echoes(session),
            AcceptsWriteReply);
        Report(session, i, kWriteBlocks, TransferPhase::Writing);
        if (reply.HungUp()) return CloseAndFailWithText(session, LinkText(session, Msg(kMsgLineLost)));
        if (reply.exchange.code == kExchangeOddFrame) return CloseAndFail(session, kMsgBadIdentification);
        if (!reply.accepted) return CloseAndFail(session, kMsgLinkFailed);
        if (reply.exchange.reply != "06") {
            // A refused block was not stored: before the first one taken, nothing was changed.
            if (result.blocksWritten == 0) result.radio = RadioContents::Untouched;
            return CloseAndFail(session, kMsgWriteRefused);
        }
        ++result.blocksWritten;
        SettleAfterRetries(session, reply.attempts, reply.lastSent, session.timeouts.blockMs);
    }
    result.radio = RadioContents::Written;
    return std::nullopt;
}

// Reads the whole radio and keeps it in `folder`; nothing when the copy is kept.
std::optional<TransferResult> KeepBackup(LinkSession& session, const std::string& folder, WriteResult& result) {
    std::string memory;
    memory.reserve(kReadBlocks * kBlockDigits);
    if (auto failed = ReadBlocks(session, TransferPhase::CopyingRadio, kReadBlocks, memory)) return failed;
    const BackupResult backup = SaveBackup(folder, BandLabel(session.state, result.radioBandKey), memory);
    if (!backup.path) {
        EndTransfer(session);
        const std::string reason = LinkText(session, backup.error);
        return CloseAndFailWithText(session, LinkText(session, Msg(kMsgBackupFailed, {Lit(reason)})), reason);
    }
    result.backupPath = backup.path;
    return std::nullopt;
}

// Reads back what the write sent; nothing when the radio holds exactly that.
std::optional<TransferResult> Verify(LinkSession& session, const std::string& image, WriteResult& result) {
    std::string memory;
    memory.reserve(kVerifyBlocks * kBlockDigits);
    if (auto failed = ReadBlocks(session, TransferPhase::Checking, kVerifyBlocks, memory)) {
        result.checkCut = true;
        return failed;
    }
    EndTransfer(session);
    result.differences = CompareImages(image, memory, fields::WritableArea);
    if (result.differences.empty()) {
        result.verified = true;
        return std::nullopt;
    }
    const MessageLookup lookup = LinkLookup(session);
    std::string names;
    std::string addresses;
    for (const AreaDifference& difference : result.differences) {
        const std::string described = difference.Describe(lookup);
        session.log.AppendVerification(described);
        names += (names.empty() ? "" : ", ") + FormatText(difference.area.name, lookup);
        addresses += (addresses.empty() ? "" : "\n") + described;
    }
    session.log.Show();
    return CloseAndFailWithText(session, LinkText(session, Msg(kMsgVerifyFailed, {Lit(names)})), addresses);
}

// Transfers are timed on the control's clock, like their waits.
LinkClock::TimePoint Now(LinkSession& session) { return session.control.Clock().Now(); }

double SecondsSince(LinkSession& session, LinkClock::TimePoint start) {
    return std::chrono::duration<double>(Now(session) - start).count();
}

// Puts how a transfer ended into its result, keeping what it found out and did so far.
template <typename Result>
Result& Ended(LinkSession& session, Result& result, const TransferResult& outcome, LinkClock::TimePoint start) {
    result.status = outcome.status;
    result.message = outcome.message;
    result.detail = outcome.detail;
    result.text = outcome.text;
    result.seconds = SecondsSince(session, start);
    return result;
}

}  // namespace

ReadResult ReadRadio(LinkSession& session) {
    const LinkClock::TimePoint start = Now(session);
    if (auto stopped = StoppedBeforeStart(session)) return {*stopped, std::nullopt};
    if (auto failed = Open(session, kMsgPortNotOpened)) return {*failed, std::nullopt};
    std::string band;
    if (auto stopped = Start(session, TransferKind::Read, &band))
        return {*stopped, std::nullopt};
    std::string image;
    image.reserve(kReadBlocks * kBlockDigits);
    if (auto failed = ReadBlocks(session, TransferPhase::Reading, kReadBlocks, image,
                                 EditionProfile(session.state.EditionKey).pmr446))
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
    if (auto stopped = StoppedBeforeStart(session)) return Ended(session, result, *stopped, start);
    if (auto failed = Open(session, kMsgPortNotOpened)) return Ended(session, result, *failed, start);
    if (auto ended = Start(session, TransferKind::Write, &result.radioBandKey, imageBandKey)) {
        // A stop asked for while the band question was open (Ctrl+C at the prompt) is a stop.
        if (ended->status == TransferStatus::Declined && StopRequested(session)) ended = StoppedResult();
        return Ended(session, result, *ended, start);
    }
    const std::string copy = image;
    // Each step runs only when the one before it went well.
    std::optional<TransferResult> failure;
    if (safety.backupFolder) failure = KeepBackup(session, *safety.backupFolder, result);
    if (!failure) failure = WriteBlocks(session, copy, result);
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
        if (onBlock) onBlock(BlockReport{i, kWriteBlocks, log.text(), TransferPhase::Writing});
    }
}

TransferResult WriteTestData(LinkSession& session, const std::string& image) {
    const size_t first = 2 * kTestDataAddress;
    if (!ImageCovers(image, first, first + kTestDataBlocks * kBlockDigits)) {
        ShowLinkMessage(session, kMsgBadIdentification);
        return Failure(kMsgBadIdentification, "image too short or not hexadecimal");
    }
    const LinkClock::TimePoint start = Now(session);
    TransferResult result;
    if (auto stopped = StoppedBeforeStart(session)) return Ended(session, result, *stopped, start);
    ConfigureLink(session.control, session.state, ModemLines::Leave);
    if (auto failed = Open(session, kMsgTestPortFailed)) return Ended(session, result, *failed, start);
    if (auto stopped = Start(session, TransferKind::TestData, &result.radioBandKey))
        return Ended(session, result, *stopped, start);
    result.blocksToWrite = kTestDataBlocks;
    for (int i = 1; i <= kTestDataBlocks; ++i) {
        if (auto stopped = StoppedBetweenFrames(session)) return Ended(session, result, *stopped, start);
        const int address = kTestDataAddress + kBlockBytes * (i - 1);
        const std::string frame = WriteFrame(address, image, 2 * static_cast<size_t>(address));
        result.radio = RadioContents::PartlyWritten;
        const TransactResult written = Transact(session, frame, 1, session.timeouts.acknowledgeMs, "06");
        Report(session, i, kTestDataBlocks, TransferPhase::Writing);
        if (!written.ok) return Ended(session, result, StepFailure(session, written), start);
        ++result.blocksWritten;
        SettleAfterStep(session, written, session.timeouts.acknowledgeMs);
    }
    result.radio = RadioContents::Written;
    CloseLink(session.control);
    ShowLinkMessage(session, kMsgTestDataWritten);
    return Ended(session, result, TransferResult{TransferStatus::Completed, 0, {}}, start);
}

void AdoptReadImage(AppState& state, const std::string& image) {
    state.CurrentImage = image;
    state.SavedImage = image;
    state.ReadFromRadio = true;
    DetectBand(state, image);
    state.CurrentFilePath.clear();
}

}  // namespace nvc
