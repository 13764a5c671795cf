#pragma once
// Catalogue numbers of the messages the link shows.
namespace nvc {

inline constexpr int kMsgBadIdentification = 3006;  // unrecognised radio / odd frame
inline constexpr int kMsgLinkFailed = 3009;         // no or wrong reply, three times
inline constexpr int kMsgPortNotOpened = 3012;
inline constexpr int kMsgWriteRefused = 3013;        // 'W' block answered other than 06
inline constexpr int kMsgBandDiffers = 3019;         // question before writing another band
inline constexpr int kMsgTestPortFailed = 3020;      // test data: port set-up or opening failed
inline constexpr int kMsgForbiddenFrequency = 3021;  // nvc446: frequency outside the eight channels
inline constexpr int kMsgTestDataWritten = 7004;
// What the radio holds after a transfer that was stopped or failed half way.
inline constexpr int kMsgStoppedUntouched = 8200;       // nothing in the radio was changed
inline constexpr int kMsgStoppedPartlyWritten = 8201;   // %1 of %2 blocks
inline constexpr int kMsgStoppedWhileChecking = 8202;   // written, not read back
inline constexpr int kMsgCopyTakenFirst = 8203;         // %1: the copy of the radio
inline constexpr int kMsgFailedPartlyWritten = 8204;    // %1 of %2 blocks

}  // namespace nvc
