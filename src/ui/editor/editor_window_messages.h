#pragma once
// Catalogue numbers of the texts the editor's windows show: the main form, the channel
// table's commands and context menu, the channel dialog, the set-for-selected and fill
// dialogs, the undo history and the channel plan commands (import, export, print).
namespace nvc::ui {

// Main form: group captions, the labels of the lists and the check boxes.
inline constexpr int kMsgModel = 4001;
inline constexpr int kMsgKeySettings = 4003;
inline constexpr int kMsgMonitorKey = 4004;
inline constexpr int kMsgOptionalFunctions = 4005;
inline constexpr int kMsgTotTimer = 4006;
inline constexpr int kMsgPreAlert = 4007;
inline constexpr int kMsgRekeyTime = 4008;
inline constexpr int kMsgResetTime = 4009;
inline constexpr int kMsgSquelch = 4010;
inline constexpr int kMsgBandwidth = 4011;
inline constexpr int kMsgPower = 4012;
inline constexpr int kMsgScanGroup = 4013;
inline constexpr int kMsgScanFunction = 4014;
inline constexpr int kMsgPriority = 4015;
inline constexpr int kMsgRevert = 4016;
inline constexpr int kMsgTxPause = 4017;
inline constexpr int kMsgDwell = 4018;
inline constexpr int kMsgChannel = 4019;  // also the name of a channel edit in the undo history
inline constexpr int kMsgScan = 4026;
inline constexpr int kMsgInhibit = 4028;
inline constexpr int kMsgPowerSave = 4029;
inline constexpr int kMsgBeep = 4030;

// Channel dialog.
inline constexpr int kMsgRxFrequency = 4101;
inline constexpr int kMsgTxFrequency = 4102;
inline constexpr int kMsgDecode = 4103;
inline constexpr int kMsgEncode = 4104;
inline constexpr int kMsgBusyLockout = 4105;
inline constexpr int kMsgBeatShift = 4106;
inline constexpr int kMsgHighPower = 4107;
inline constexpr int kMsgInUse = 4108;
inline constexpr int kMsgTransmitAllowed = 4109;
inline constexpr int kMsgSaveAsDefault = 4110;
inline constexpr int kMsgDeleteAll = 4111;
inline constexpr int kMsgEditChannelCaption = 4112;

// Names in the undo history and the texts of its menu entries.
inline constexpr int kMsgOtherChange = 8101;
inline constexpr int kMsgUndoStep = 8102;   // "Undo %1"
inline constexpr int kMsgRedoStep = 8103;   // "Redo %1"
inline constexpr int kMsgPasteStep = 8104;
inline constexpr int kMsgClearStep = 8105;
inline constexpr int kMsgMoveStep = 8106;   // "Move channel %1"
inline constexpr int kMsgImportStep = 8822;

// The channel table's context menu.
inline constexpr int kMsgEditChannel = 8400;
inline constexpr int kMsgSetForSelected = 8401;
inline constexpr int kMsgFill = 8402;
inline constexpr int kMsgCut = 8403;
inline constexpr int kMsgCopy = 8404;
inline constexpr int kMsgPaste = 8405;
inline constexpr int kMsgDelete = 8406;
inline constexpr int kMsgSelectAll = 8407;
inline constexpr int kMsgMoveUp = 8408;
inline constexpr int kMsgMoveDown = 8409;
// What each of them does, in the status bar while the entry is highlighted.
inline constexpr int kPromptEditChannel = 8430;
inline constexpr int kPromptSetForSelected = 8431;
inline constexpr int kPromptFill = 8432;
inline constexpr int kPromptCut = 8433;
inline constexpr int kPromptCopy = 8434;
inline constexpr int kPromptPaste = 8435;
inline constexpr int kPromptDelete = 8436;
inline constexpr int kPromptSelectAll = 8437;
inline constexpr int kPromptMoveUp = 8438;
inline constexpr int kPromptMoveDown = 8439;

// Set for selected channels and fill frequencies.
inline constexpr int kMsgLeftUnchanged = 8417;
inline constexpr int kMsgNothingFilled = 8418;
inline constexpr int kMsgSetTitle = 8419;
inline constexpr int kMsgFillTitle = 8420;
inline constexpr int kMsgFirstFrequency = 8421;
inline constexpr int kMsgStep = 8422;
inline constexpr int kMsgSimplex = 8423;
inline constexpr int kMsgOffset = 8424;
inline constexpr int kMsgTwinOf = 8425;
inline constexpr int kMsgClearQuestion = 8427;

// Channel plan commands.
inline constexpr int kMsgNothingImported = 8820;  // "%1: %2; nothing imported."
inline constexpr int kMsgFileUnreadable = 8821;
inline constexpr int kMsgImportNotVerified = 8823;
inline constexpr int kMsgPrinterFailed = 8824;
inline constexpr int kMsgFileNotWritten = 8825;  // %1: the file
inline constexpr int kMsgCsvFilter = 8826;
inline constexpr int kMsgPdfFilter = 8827;

// The preview of an import.
inline constexpr int kMsgPreviewTitle = 8970;  // %1: the file
inline constexpr int kMsgPreviewRow = 8971;
inline constexpr int kMsgPreviewLocation = 8972;
inline constexpr int kMsgPreviewResult = 8973;
inline constexpr int kMsgPreviewTaken = 8974;
inline constexpr int kMsgPreviewCleared = 8975;
inline constexpr int kMsgPreviewRefused = 8976;         // %1: why
inline constexpr int kMsgPreviewLeftOut = 8977;
inline constexpr int kMsgPreviewLeftOutBecause = 8978;  // %1: why it could not be taken
inline constexpr int kMsgPlaceByLocation = 8979;
inline constexpr int kMsgPlaceInRowOrder = 8980;
inline constexpr int kMsgPlaceFromChannel = 8981;
inline constexpr int kMsgNumberedFromZero = 8982;
inline constexpr int kMsgImportButton = 8983;

}  // namespace nvc::ui
