#pragma once
// The start and end of every transfer: wake-up, programming mode, the radio's
// identification and what each kind of transfer makes of its band.
#include <optional>
#include <string>

#include "core/link/transact.h"

namespace nvc {

inline constexpr int kWakeUpSettleMs = 40;
inline constexpr int kSlowTimeoutReadWrite = 500;
inline constexpr int kSlowTimeoutTestData = 300;

enum class TransferKind { Read, Write, TestData };

enum class BandDecision {
    Accept,
    Refuse,   // port closed; message shown as the kind demands (or none)
    Declined  // write: the user answered No to the band question; port closed
};

// "02", 40 ms, PROGRAM, "02" for the 8-byte identification, "06". Returns the
// 16 hex digits of the identification, or nothing when a step failed (message
// 3009 shown, port closed).
std::optional<std::string> StartTransfer(LinkSession& session, int slowTimeoutMs);
// What the transfer does with the radio's band (BandKeyFromIdentifier of the
// identification): read refuses an unknown band with message 3006; write asks
// message 3019 (Yes/No, No default) when it differs from `imageBandKey`; test
// data refuses an unknown band silently. Refusing closes the port.
BandDecision DecideBand(LinkSession& session, TransferKind kind, const std::string& radioBandKey,
                        const std::string& imageBandKey = {});
// "06" and "45" without awaiting replies, then closes the port.
void EndTransfer(LinkSession& session);

}  // namespace nvc
