/*
 * Runs a transfer's opening as a fixed chain of Transact steps: wake-up, programming entry,
 * identification, band decision, acknowledge. The chain stops at the first step that fails, and
 * any failed step maps to HungUp or LinkFailed. DecideBand closes the port whenever it does not
 * accept, and EndTransfer sends the closing pair and always closes the port.
 */
#include "core/link/handshake.h"

#include "core/alignment/band_table.h"
#include "core/app/settings_store.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"

namespace nvc {

namespace {
constexpr const char* kWakeUp = "02";
constexpr const char* kProgram = "41207D7026139F";
constexpr const char* kAck = "06";
constexpr const char* kEnd = "45";
constexpr int kIdentificationBytes = 8;
}  // namespace

BandDecision DecideBand(LinkSession& session, TransferKind kind, const std::string& radioBandKey,
                        const std::string& imageBandKey) {
    // An empty key from BandKeyFromIdentifier is how an unrecognised radio shows up.
    switch (kind) {
    case TransferKind::Read:
        if (!radioBandKey.empty()) return BandDecision::Accept;
        CloseLink(session.control);
        ShowLinkMessage(session, kMsgBadIdentification);
        return BandDecision::Refuse;
    case TransferKind::Write: {
        // Equal keys are accepted without asking, even when both are empty. An unknown radio band
        // that differs from the image's goes to the question instead of being refused.
        if (radioBandKey == imageBandKey) return BandDecision::Accept;
        MessageRequest question;
        question.text = LoadMessage(session.state, kMsgBandDiffers);
        question.caption = LoadMessage(session.state, kMsgQuestionCaption);
        question.buttons = Buttons::YesNo;
        question.icon = Icon::Question;
        question.defaultAnswer = Answer::No;
        // Only Yes proceeds; any other answer closes the port and returns Declined, with no
        // message.
        if (session.boxes.Show(question) == Answer::Yes) return BandDecision::Accept;
        CloseLink(session.control);
        return BandDecision::Declined;
    }
    case TransferKind::TestData:
        if (!radioBandKey.empty()) return BandDecision::Accept;
        CloseLink(session.control);
        return BandDecision::Refuse;
    }
    // Reached only for a kind outside the three enumerators, and the port is left open.
    return BandDecision::Refuse;
}

HandshakeOutcome StartTransfer(LinkSession& session, TransferKind kind,
                               const std::string& imageBandKey, std::string* radioBandKey) {
    // One time-out is chosen here and serves the identification, its acknowledge and both settle
    // waits.
    const int slowTimeoutMs = kind == TransferKind::TestData ? session.timeouts.testDataIdentificationMs
                                                             : session.timeouts.identificationMs;
    // A TransactResult with hungUp set is reported as HungUp; any other failure is reported as
    // LinkFailed.
    auto failed = [](const TransactResult& step) {
        return step.hungUp ? HandshakeOutcome::HungUp : HandshakeOutcome::LinkFailed;
    };
    // The wake-up awaits no reply except the echo of an echoing cable; when even
    // that fails the port is already closed and the transfer cannot go on.
    const TransactResult wakeUp = Transact(session, kWakeUp, 0, session.timeouts.handshakeMs, "");
    if (!wakeUp.ok) return failed(wakeUp);
    // The pause lets the radio settle after the wake-up before the programming frame goes out.
    Delay(session.control.Clock(), kWakeUpSettleMs);
    const TransactResult program = Transact(session, kProgram, 1, session.timeouts.handshakeMs, kAck);
    if (!program.ok) return failed(program);
    // A late answer to an earlier attempt would stand in front of the identification.
    SettleAfterStep(session, program, session.timeouts.handshakeMs);
    const TransactResult identification = Transact(session, kWakeUp, kIdentificationBytes, slowTimeoutMs, "");
    if (!identification.ok) return failed(identification);
    SettleAfterStep(session, identification, slowTimeoutMs);
    // The band key is written before the decision, so the caller gets it even when the radio is
    // refused or declined.
    const std::string band = BandKeyFromIdentifier(identification.reply);
    if (radioBandKey) *radioBandKey = band;
    switch (DecideBand(session, kind, band, imageBandKey)) {
    case BandDecision::Accept: break;
    case BandDecision::Refuse: return HandshakeOutcome::Refused;
    case BandDecision::Declined: return HandshakeOutcome::Declined;
    }
    // The acknowledge is sent only after an Accept, so a refused radio never receives "06".
    const TransactResult acknowledged = Transact(session, kAck, 1, slowTimeoutMs, kAck);
    if (!acknowledged.ok) return failed(acknowledged);
    SettleAfterStep(session, acknowledged, slowTimeoutMs);
    return HandshakeOutcome::Ready;
}

void EndTransfer(LinkSession& session) {
    // A failed "06" has closed the port already; sending "45" then would only fail again.
    if (Transact(session, kAck, 0, session.timeouts.handshakeMs, "").ok)
        Transact(session, kEnd, 0, session.timeouts.handshakeMs, "");
    // Reached whether or not the closing frames succeeded, so the port always ends up closed.
    CloseLink(session.control);
}

}  // namespace nvc
