#pragma once
// Catalogue numbers of the texts the link's windows show: read, write and compare, the
// port form, the batch write of test data and the fleet write. The messages of the link
// itself are in core/link/link_messages.h.
namespace nvc::ui {

// Read, write and compare windows.
inline constexpr int kMsgCloseWhenFinished = 3003;
inline constexpr int kMsgReadStart = 3004;   // the start buttons of the read and write windows
inline constexpr int kMsgWriteStart = 3005;
inline constexpr int kMsgReadCaption = 3017;
inline constexpr int kMsgWriteCaption = 3018;
inline constexpr int kMsgNotAMemoryFile = 8034;
inline constexpr int kMsgDryRun = 8440;
inline constexpr int kMsgCompareButton = 8441;
inline constexpr int kMsgCompareCaption = 8830;
inline constexpr int kMsgSameMemory = 8831;
inline constexpr int kMsgDifferencesCaption = 8832;
inline constexpr int kMsgCompareFirst = 8833;
inline constexpr int kMsgBackupFirst = 8834;
inline constexpr int kMsgStopButton = 8314;  // also the fleet write's
inline constexpr int kMsgCloseButton = 8318;  // also the fleet write's
// The progress bar: the part of the transfer and its block.
inline constexpr int kMsgConnecting = 8500;
inline constexpr int kMsgReadingBlock = 8501;
inline constexpr int kMsgCopyingBlock = 8502;
inline constexpr int kMsgWritingBlock = 8503;
inline constexpr int kMsgCheckingBlock = 8504;
inline constexpr int kMsgStoppingTransfer = 8505;
inline constexpr int kMsgDryRunBlock = 8514;
// The result line of a read.
inline constexpr int kMsgReadResult = 8506;  // band, seconds
inline constexpr int kMsgUnknownBand = 8507;
inline constexpr int kMsgReadStopped = 8508;
inline constexpr int kMsgReadFailed = 8509;  // why
// After a write stopped half way: what can be written instead.
inline constexpr int kMsgOfferCopyOrCurrent = 8510;
inline constexpr int kMsgOfferCurrent = 8511;
inline constexpr int kMsgCopyUnreadable = 8512;  // the copy's file
inline constexpr int kMsgCopyWrittenBack = 8513;
inline constexpr int kMsgWritingCopyBack = 8515;  // the copy's file

// Port form.
inline constexpr int kMsgPortCaption = 3008;

// Batch write of test data.
inline constexpr int kMsgBatchCaption = 7000;
inline constexpr int kMsgBatchItem = 7001;
inline constexpr int kMsgBatchValue = 7002;
inline constexpr int kMsgBatchNumber = 7003;

// Fleet write.
inline constexpr int kMsgFleetColumns = 8302;  // Port, Device, State, Progress, Result
inline constexpr int kMsgFleetMemory = 8307;
inline constexpr int kMsgVerify = 8308;        // also the write window's check box
inline constexpr int kMsgFleetBackup = 8309;
inline constexpr int kMsgFleetOtherBand = 8310;
inline constexpr int kMsgFleetRepeat = 8311;
inline constexpr int kMsgFleetRecord = 8312;
inline constexpr int kMsgFleetStart = 8313;
inline constexpr int kMsgFleetCaption = 8315;
inline constexpr int kMsgFleetChoose = 8316;
inline constexpr int kMsgFleetPhases = 8320;  // one per FleetPhase, in order
inline constexpr int kMsgPartlyWrittenState = 8317;
inline constexpr int kMsgWrittenVerified = 8330;
inline constexpr int kMsgWritten = 8331;
inline constexpr int kMsgSkippedBand = 8332;
inline constexpr int kMsgSkippedUnknown = 8333;
inline constexpr int kMsgFailed = 8334;
inline constexpr int kMsgSummary = 8335;
inline constexpr int kMsgTickPorts = 8336;
inline constexpr int kMsgStopping = 8337;
inline constexpr int kMsgRecordFilter = 8338;
inline constexpr int kMsgRecordFailed = 8339;
inline constexpr int kMsgStillRunning = 8340;
inline constexpr int kMsgStopped = 8341;
inline constexpr int kMsgSummaryStopped = 8342;

}  // namespace nvc::ui
