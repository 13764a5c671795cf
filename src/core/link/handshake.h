#pragma once
// The start and end of every transfer: wake-up, programming mode, the radio's
// identification and what each kind of transfer makes of its band.
#include <optional>
#include <string>

#include "core/link/transact.h"

namespace nvc {

inline constexpr int kWakeUpSettleMs = 40;

enum class TransferKind { Read, Write, TestData };

enum class BandDecision {
    Accept,
    Refuse,   // port closed; message shown as the kind demands (or none)
    Declined  // write: the user answered No to the band question; port closed
};

// What the transfer does with the radio's band (BandKeyFromIdentifier of the
// identification): read refuses an unknown band with message 3006; write asks
// message 3019 (Yes/No, No default) when it differs from `imageBandKey`; test
// data refuses an unknown band silently. Refusing closes the port.
BandDecision DecideBand(LinkSession& session, TransferKind kind, const std::string& radioBandKey,
                        const std::string& imageBandKey = {});
enum class HandshakeOutcome {
    Ready,       // the radio is in programming mode and its band was accepted
    LinkFailed,  // a step failed three times: message 3009 shown, port closed
    HungUp,      // the line hung up: the hang-up text shown, port closed
    Refused,     // DecideBand refused the radio's band; port closed
    Declined     // write: the band question was answered No; port closed
};

// "02", 40 ms, PROGRAM, "02" for the 8-byte identification, the band decision of
// the transfer kind, then "06". The identification is judged before it is
// acknowledged, so a refused radio gets no "06". After a step that needed another attempt,
// the late answers of its earlier attempts are dropped before the next step goes out.
// The radio's band goes to `radioBandKey`
// once the identification has come. The identification and its "06" wait the session's
// identification time-out of the kind (test data has its own).
HandshakeOutcome StartTransfer(LinkSession& session, TransferKind kind,
                               const std::string& imageBandKey = {}, std::string* radioBandKey = nullptr);
// "06" and "45" without awaiting replies, then closes the port.
void EndTransfer(LinkSession& session);

}  // namespace nvc
