#pragma once
// Catalogue numbers of the messages the link shows; the link's own texts with their English
// (what the command line shows when its catalogue lacks them).
#include "core/app/core_text.h"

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
inline constexpr int kMsgFailedWhileChecking = 8205;    // written, the check not completed
// A pulled cable, a verification or a copy of the radio that failed.
inline constexpr int kMsgLineLost = 8600;
inline constexpr int kMsgVerifyFailed = 8601;          // %1: the names of the areas that differ
inline constexpr int kMsgBackupFailed = 8602;          // %1: why
inline constexpr int kMsgBackupNoFolder = 8603;        // %1 folder, %2 the system's reason
inline constexpr int kMsgBackupNotWritten = 8604;      // %1 file
// The one line a finished transfer is reported in: "written and verified: band
// UHF:450-470MHz, 5.3 s".
inline constexpr int kMsgTransferSummary = 8680;       // %1 what was done, %2 band, %3 time
inline constexpr int kMsgSummaryBand = 8681;           // %1 band label
inline constexpr int kMsgSummaryUnknownBand = 8682;
inline constexpr int kMsgSummarySeconds = 8683;        // %1 seconds, one decimal
inline constexpr int kMsgDoneRead = 8684;
inline constexpr int kMsgDoneWritten = 8685;
inline constexpr int kMsgDoneWrittenAndVerified = 8686;
inline constexpr int kMsgDoneNotWritten = 8687;
inline constexpr int kMsgSummaryWithCopy = 8688;       // %1 summary, %2 where the copy of the radio is

inline constexpr EnglishText kLinkTexts[] = {
    {kMsgLineLost,
     "The connection to the radio was lost: the cable or adapter was disconnected. "
     "The transfer has stopped. Connect it again and start anew."},
    {kMsgVerifyFailed,
     "The radio does not hold what was written. It differs in: %1. The frame log lists the addresses. Write again."},
    {kMsgBackupFailed, "The copy of the radio could not be kept (%1). Nothing was written."},
    {kMsgBackupNoFolder, "cannot create the folder %1: %2"},
    {kMsgBackupNotWritten, "cannot write %1"},
    {kMsgTransferSummary, "%1: %2, %3"},
    {kMsgSummaryBand, "band %1"},
    {kMsgSummaryUnknownBand, "unknown band"},
    {kMsgSummarySeconds, "%1 s"},
    {kMsgDoneRead, "read"},
    {kMsgDoneWritten, "written"},
    {kMsgDoneWrittenAndVerified, "written and verified"},
    {kMsgDoneNotWritten, "not written"},
    {kMsgSummaryWithCopy, "%1, copy of the radio in %2"},
};

}  // namespace nvc
