#pragma once
// The three transfers the windows and the command line run: read the whole memory,
// write 0000-03D7, write the 24 test data bytes; and the write's dry run.
// Each shows its messages through the session's message boxes and returns what
// happened as a value; progress goes to the session's block callback.
#include <optional>
#include <string>

#include "core/link/handshake.h"

namespace nvc {

inline constexpr int kReadBlocks = 128;    // 0000 .. 03F8
inline constexpr int kWriteBlocks = 123;   // 0000 .. 03D0
inline constexpr int kTestDataBlocks = 3;  // 03E8, 03F0, 03F8
inline constexpr int kTestDataAddress = 0x03E8;
inline constexpr int kBlockTimeoutMs = 200;
inline constexpr int kAckTimeoutMs = 300;

enum class TransferStatus {
    Completed,
    Failed,    // a message was shown (see `message`), the port is closed unless noted
    Declined,  // write: band question answered No
    Refused    // test data: unrecognised radio, nothing shown
};

struct TransferResult {
    TransferStatus status = TransferStatus::Failed;
    int message = 0;     // catalogue number shown for the failure, 0 if none
    std::string detail;  // e.g. the port error text
    bool ok() const { return status == TransferStatus::Completed; }
};

struct ReadResult {
    TransferResult result;
    // The complete new image (2048 characters); only present when the read completed.
    std::optional<std::string> image;
};

// Opens the port (message 3012 if it cannot be opened), handshake, 128 'R' blocks
// each acknowledged, closing frames. A PMR446 edition stops with message 3021
// on a channel frequency outside its eight channels, leaving the port open.
ReadResult ReadRadio(LinkSession& session);
// Opens the port (3012), handshake and band question, 123 'W' blocks of `image`
// from 0000, closing frames. A reply other than 06 stops with message 3013.
TransferResult WriteRadio(LinkSession& session, const std::string& image, const std::string& imageBandKey);
// Logs the frames a write of `image` would send, each answered "R:06", and reports
// every block; needs no port.
void DryRunWrite(FrameLog& log, const BlockCallback& onBlock, const std::string& image);
// Configures the port without RTS/DTR and opens it (message 3020 on failure),
// handshake, the three test data blocks of `image`, port closed, message 7004.
TransferResult WriteTestData(LinkSession& session, const std::string& image);

// What a completed read does to the program: the image becomes current and saved,
// is marked as read from the radio, has no file, and its band is detected.
void AdoptReadImage(AppState& state, const std::string& image);

}  // namespace nvc
