#pragma once
// How long the computer waits for each kind of answer before it sends the frame again:
// the protocol's figures, written here once. A session carries them (LinkSession::timeouts)
// so that a caller whose radio answers faster or slower than a real one can wait
// accordingly; everything else waits these.
namespace nvc {

inline constexpr int kHandshakeTimeoutMs = 300;     // wake-up, programming entry, closing frames
inline constexpr int kSlowTimeoutReadWrite = 500;   // identification and its acknowledge: read, write
inline constexpr int kSlowTimeoutTestData = 300;    // the same for the test data transfer
inline constexpr int kBlockTimeoutMs = 200;         // the answer to an 'R' or 'W' block
inline constexpr int kAckTimeoutMs = 300;           // the 06 after a block read; a test data block
inline constexpr int kAlignmentTimeoutMs = 300;     // each frame of the alignment mode

struct LinkTimeouts {
    int handshakeMs = kHandshakeTimeoutMs;
    int identificationMs = kSlowTimeoutReadWrite;
    int testDataIdentificationMs = kSlowTimeoutTestData;
    int blockMs = kBlockTimeoutMs;
    int acknowledgeMs = kAckTimeoutMs;
    int alignmentMs = kAlignmentTimeoutMs;

    // Every figure times `percent` / 100, at least 1 ms.
    LinkTimeouts Scaled(int percent) const;
    bool operator==(const LinkTimeouts&) const = default;
};

}  // namespace nvc
