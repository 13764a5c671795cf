/*
 * Each constant is a catalogue number whose text has numbered placeholders that callers fill in
 * order, and kEditorTexts gives the English for each one. Reports are built by nesting: a refusal
 * reason goes into kMsgChannelRefusal, a note into kMsgReportWithNote, and words such as
 * kMsgWordHigh into other texts' placeholders. image_diff.cpp picks the kMsgDiff words, several of
 * them by the position of a stored value in a list, so their meaning there depends on that list
 * order. EditorEnglish merges kEditorTexts with the CSV, image and alignment tables into the
 * lookup the command line uses.
 */
#pragma once
// Catalogue numbers of the texts the editor returns (import and paste reports, the reasons
// a channel row is skipped, what differs between two images, the sheet's labels), with
// their English: what the command line shows; the window takes the catalogue's text for
// the language chosen.
#include "core/alignment/alignment_messages.h"
#include "core/app/core_text.h"
#include "core/image/image_messages.h"

namespace nvc {

// Why a channel edit was refused.
inline constexpr int kMsgNotAFrequency = 8762;      // %1 the text
inline constexpr int kMsgChannelEmpty = 8763;       // %1 channel
inline constexpr int kMsgChannelNoTransmit = 8764;  // %1 channel
inline constexpr int kMsgNotACode = 8765;           // %1 the code
inline constexpr int kMsgOffRaster = 8766;          // %1 MHz
// Takes no placeholder. The English names the two accepted step bases.
inline constexpr int kMsgBadStep = 8767;
// %2 holds a whole reason text, which then reads after the channel number and a colon.
inline constexpr int kMsgChannelRefusal = 8768;     // %1 channel, %2 reason
inline constexpr int kMsgChannelDamaged = 8769;     // %1 channel

// Import and paste reports.
inline constexpr int kMsgReportTaken = 8630;          // %1 line, %2 channel
inline constexpr int kMsgReportCleared = 8631;        // %1 line, %2 channel
// The English joins the report line and the note with "; ".
inline constexpr int kMsgReportWithNote = 8632;       // %1 the line so far, %2 a note
inline constexpr int kMsgReportSkipped = 8633;        // %1 line, %2 reason
inline constexpr int kMsgReportSkippedKeeps = 8634;   // %1 line, %2 channel, %3 reason
inline constexpr int kMsgReportAlsoChanged = 8635;    // %1 a difference
inline constexpr int kMsgImportSummary = 8636;        // %1 taken, %2 skipped
// The layout texts kMsgSemicolonText, kMsgTabText and kMsgCommaText take no placeholders of their
// own.
inline constexpr int kMsgReadAs = 8637;               // %1 a layout
inline constexpr int kMsgSemicolonText = 8638;
inline constexpr int kMsgTabText = 8639;
inline constexpr int kMsgCommaText = 8640;
// Besides the layout, the English states the column order assumed when a file has no header line.
inline constexpr int kMsgWithoutHeader = 8641;        // %1 a layout
// Has no placeholder. Its English starts with "but", so it reads as a note after a report line.
inline constexpr int kMsgNotHeldAsEntered = 8642;
// %2 takes the word text of kMsgWordHigh or kMsgWordLow.
inline constexpr int kMsgPowerTakenAs = 8643;         // %1 the cell, %2 high or low
inline constexpr int kMsgReceiveValue = 8644;         // %1 what about the receive frequency
inline constexpr int kMsgTransmitValue = 8645;
inline constexpr int kMsgSplitAcrossBands = 8646;     // %1 reason
// The English puts "is not one this radio offers" after %1, so %1 is a named code such as
// kMsgDcsCodeName or kMsgToneName gives.
inline constexpr int kMsgCodeNotOffered = 8647;       // %1 the code by name
// The English of these two takes one placeholder each: the DCS code or the tone in Hz.
inline constexpr int kMsgDcsCodeName = 8648;
inline constexpr int kMsgToneName = 8649;
// Why a row of a channel plan does not read.
inline constexpr int kMsgNoTransmitInOffset = 8650;
inline constexpr int kMsgTransmitNotAboveZero = 8651;
inline constexpr int kMsgCellNotNumber = 8652;        // %1 column, %2 cell
inline constexpr int kMsgCellNotTone = 8653;
inline constexpr int kMsgCellNotDcs = 8654;
// The English expects the cell to be two letters, each N or R.
inline constexpr int kMsgBadPolarity = 8655;          // %1 cell
inline constexpr int kMsgCellNotSupported = 8656;     // %1 column, %2 cell
inline constexpr int kMsgBadPower = 8657;
inline constexpr int kMsgBadMode = 8658;
inline constexpr int kMsgBadSkip = 8659;
// %2 is the top channel number, since the English reads "channels 1 to %2".
inline constexpr int kMsgRowBeyondChannels = 8660;    // %1 row, %2 channel count
inline constexpr int kMsgBadLocation = 8661;
inline constexpr int kMsgChannelBeyond = 8662;        // %1 channel, %2 channel count
// %2 is the line already taken for that channel, so later lines for it are reported against this
// one.
inline constexpr int kMsgChannelGivenAgain = 8663;    // %1 channel, %2 line taken
inline constexpr int kMsgFrequencyNotAboveZero = 8664;
inline constexpr int kMsgNotCsvFile = 8665;           // %1 why
inline constexpr int kMsgFileEmpty = 8666;
inline constexpr int kMsgNoFrequencyColumn = 8667;    // %1 line
inline constexpr int kMsgNoChannelRows = 8668;
// The form with a reason. kMsgNoChannelRows has no placeholder.
inline constexpr int kMsgNoChannelRowsBecause = 8669; // %1 the first row's reason
inline constexpr int kMsgNothingPasted = 8670;        // %1 why
inline constexpr int kMsgNoChannelSelected = 8671;
inline constexpr int kMsgNoSelectedChannelLeft = 8672;
// These two words fill the high-or-low placeholders of the power texts. ChannelSummary and
// CompareChannel in image_diff.cpp use them too.
inline constexpr int kMsgWordHigh = 8673;
inline constexpr int kMsgWordLow = 8674;
// A complete note with no placeholder.
inline constexpr int kMsgPasteKeepsSwitches = 8675;
// Layouts read by the meaning of their columns, and power levels of other radios.
inline constexpr int kMsgColumnsNotRead = 8790;       // %1 the header names
inline constexpr int kMsgColumnsByMeaning = 8791;     // %1 the header names
// The English gives "88.5" and "D023N" as examples of the accepted tone and DCS forms.
inline constexpr int kMsgCellNotToneOrDcs = 8792;     // %1 column, %2 cell
inline constexpr int kMsgPowerFolded = 8793;          // %1 one or more kMsgPowerRowsTakenAs
// Several of these can fill kMsgPowerFolded's single placeholder.
inline constexpr int kMsgPowerRowsTakenAs = 8794;     // %1 rows, %2 the cell, %3 high or low
// The single-row form writes "1 row" in its English, so its placeholders start one place earlier
// than in kMsgPowerRowsTakenAs.
inline constexpr int kMsgPowerRowTakenAs = 8795;      // %1 the cell, %2 high or low

// What differs between two images.
inline constexpr int kMsgDiffSetting = 8700;          // %1 what, %2 from, %3 to
// CompareIn fills the owner with a channel or test channel name and the what with a word such as
// kMsgDiffReceive.
inline constexpr int kMsgDiffValue = 8701;            // %1 owner, %2 what, %3 from, %4 to
// Differ::Finish fills %1 with an area word and %2 with one address or a "first-last" range.
inline constexpr int kMsgDiffBytes = 8702;            // %1 area, %2 addresses
// ChannelSummary fills its seven placeholders in order: receive, transmit, decode, encode, scan on
// or off, width word and power word.
inline constexpr int kMsgDiffChannelSummary = 8704;
// Stands for a whole channel that is not in use.
inline constexpr int kMsgDiffEmpty = 8705;
inline constexpr int kMsgDiffOn = 8706;
inline constexpr int kMsgDiffOff = 8707;
// Shown for an absent frequency, code, priority channel or half-second time.
inline constexpr int kMsgDiffNone = 8708;
inline constexpr int kMsgDiffWide = 8709;
inline constexpr int kMsgDiffNarrow = 8710;
// ChoiceText's fallback when a stored value lies beyond its list of words. %1 is the raw number.
inline constexpr int kMsgDiffValueNumber = 8711;
// BandText shows this when the band identifier has no label.
inline constexpr int kMsgDiffUnknown = 8712;
// These two words describe whether power switching is inhibited.
inline constexpr int kMsgDiffInhibited = 8713;
inline constexpr int kMsgDiffAllowed = 8714;
// OffOrSeconds and HalfSeconds put the already scaled number into %1.
inline constexpr int kMsgDiffSeconds = 8715;
// These four words name the value compared in channel and test channel lines.
inline constexpr int kMsgDiffReceive = 8716;
inline constexpr int kMsgDiffTransmit = 8717;
inline constexpr int kMsgDiffDecode = 8718;
inline constexpr int kMsgDiffEncode = 8719;
inline constexpr int kMsgDiffBusyLockout = 8720;
inline constexpr int kMsgDiffBeatShift = 8721;
inline constexpr int kMsgDiffScan = 8722;
inline constexpr int kMsgDiffBandwidth = 8723;
// Used for a channel's power and for the power setting.
inline constexpr int kMsgDiffPower = 8724;
inline constexpr int kMsgDiffBand = 8725;
inline constexpr int kMsgDiffScanMode = 8726;
inline constexpr int kMsgDiffPriorityChannel = 8727;
inline constexpr int kMsgDiffRevertChannel = 8728;
inline constexpr int kMsgDiffTransmitPause = 8729;
inline constexpr int kMsgDiffScanDwell = 8730;
inline constexpr int kMsgDiffKeyBeep = 8731;
inline constexpr int kMsgDiffPowerSave = 8732;
inline constexpr int kMsgDiffSquelchLevel = 8733;
inline constexpr int kMsgDiffMonitorKey = 8734;
inline constexpr int kMsgDiffTotTimer = 8735;
inline constexpr int kMsgDiffTotPreAlert = 8736;
inline constexpr int kMsgDiffTotRekey = 8737;
inline constexpr int kMsgDiffTotReset = 8738;
inline constexpr int kMsgDiffPowerSwitching = 8739;
inline constexpr int kMsgDiffCustomLower = 8740;
inline constexpr int kMsgDiffCustomUpper = 8741;
inline constexpr int kMsgDiffFirstIf = 8742;
// With kMsgDiffOff these follow ChoiceText's order for scan mode: stored 0 is off, 1
// time-operated, 2 carrier-operated.
inline constexpr int kMsgDiffHighSideLo = 8743;
inline constexpr int kMsgDiffTimeOperated = 8744;
inline constexpr int kMsgDiffCarrierOperated = 8745;
// The revert choices are listed in stored order 0 to 5, from selected through priority with talk
// back.
inline constexpr int kMsgDiffRevertSelected = 8746;
inline constexpr int kMsgDiffRevertSelectedTalkBack = 8747;
inline constexpr int kMsgDiffRevertLastCalled = 8748;
inline constexpr int kMsgDiffRevertLastUsed = 8749;
inline constexpr int kMsgDiffRevertPriority = 8750;
inline constexpr int kMsgDiffRevertPriorityTalkBack = 8751;
// With kMsgDiffOff for 0, stored 1 to 3 map to momentary, latched and squelch off.
inline constexpr int kMsgDiffMonitorMomentary = 8752;
inline constexpr int kMsgDiffMonitorLatched = 8753;
inline constexpr int kMsgDiffMonitorSquelchOff = 8754;
// Stored power choices 0, 1 and 2 map to these three words in this order.
inline constexpr int kMsgDiffPowerAllHigh = 8755;
inline constexpr int kMsgDiffPowerAllLow = 8756;
inline constexpr int kMsgDiffPowerPerChannel = 8757;
// Area words for unexplained changed bytes. Bytes in the channel records are also reported with
// their own DiffKind.
inline constexpr int kMsgDiffChannelRecords = 8758;
inline constexpr int kMsgDiffTestChannels = 8759;
inline constexpr int kMsgDiffSettings = 8760;
// Covers changed bytes in no named area.
inline constexpr int kMsgDiffUnusedBytes = 8761;

// The labels of the printed sheet's heading.
inline constexpr int kMsgSheetBand = 8770;
inline constexpr int kMsgSheetFile = 8771;
inline constexpr int kMsgSheetDate = 8772;

// Each English text must keep the placeholders its constant's comment lists, because callers fill
// them by position.
inline constexpr EnglishText kEditorTexts[] = {
    {kMsgNotAFrequency, "%1 is not a frequency."},
    {kMsgChannelEmpty, "Channel %1 is empty: enter its receive frequency first."},
    {kMsgChannelNoTransmit, "Channel %1 does not transmit: enter its transmit frequency first."},
    {kMsgNotACode, "%1 is not a code this radio offers."},
    {kMsgOffRaster, "%1 MHz is not on the channel raster of this radio."},
    {kMsgBadStep, "The step must be a positive multiple of 5 kHz or 6.25 kHz."},
    {kMsgChannelRefusal, "Channel %1: %2"},
    {kMsgChannelDamaged, "Channel %1 is damaged (its receive frequency does not read): enter a receive frequency first."},
    {kMsgReportTaken, "line %1: channel %2 taken"},
    {kMsgPasteKeepsSwitches, "busy lockout and beat shift: the text has no column for them, the channels keep their own"},
    {kMsgReportCleared, "line %1: channel %2 cleared"},
    {kMsgReportWithNote, "%1; %2"},
    {kMsgReportSkipped, "line %1: skipped: %2"},
    {kMsgReportSkippedKeeps, "line %1: skipped, channel %2 keeps what it had: %3"},
    {kMsgReportAlsoChanged, "also changed: %1"},
    {kMsgImportSummary, "%1 taken, %2 skipped"},
    {kMsgReadAs, "read as %1"},
    {kMsgSemicolonText, "semicolon-separated text (decimal comma or point)"},
    {kMsgTabText, "TAB-separated text (decimal comma or point)"},
    {kMsgCommaText, "comma-separated text"},
    {kMsgWithoutHeader, "%1 without a header line, columns in the order Location, Name, Frequency, Duplex, ..."},
    {kMsgNotHeldAsEntered, "but the image does not hold it as entered"},
    {kMsgPowerTakenAs, "power %1 taken as %2"},
    {kMsgReceiveValue, "receive %1"},
    {kMsgTransmitValue, "transmit %1"},
    {kMsgSplitAcrossBands, "split across bands: %1"},
    {kMsgCodeNotOffered, "%1 is not one this radio offers"},
    {kMsgDcsCodeName, "DCS code %1"},
    {kMsgToneName, "tone %1 Hz"},
    {kMsgNoTransmitInOffset, "split without a transmit frequency in Offset"},
    {kMsgTransmitNotAboveZero, "the transmit frequency is not above 0 MHz"},
    {kMsgCellNotNumber, "%1 \"%2\" is not a number"},
    {kMsgCellNotTone, "%1 \"%2\" is not a tone"},
    {kMsgCellNotDcs, "%1 \"%2\" is not a DCS code"},
    {kMsgBadPolarity, "DtcsPolarity \"%1\" is not two letters N or R"},
    {kMsgCellNotSupported, "%1 \"%2\" is not supported"},
    {kMsgBadPower, "Power \"%1\" is not a power level (High, Mid, Low, L1, ... or watts)"},
    {kMsgBadMode, "Mode \"%1\" is neither FM nor NFM"},
    {kMsgBadSkip, "Skip \"%1\" is not S or empty"},
    {kMsgRowBeyondChannels, "row %1 of the file: this radio has channels 1 to %2"},
    {kMsgBadLocation, "Location \"%1\" is not a channel number"},
    {kMsgChannelBeyond, "channel %1: this radio has channels 1 to %2"},
    {kMsgChannelGivenAgain, "channel %1 is given again (line %2 is taken for it)"},
    {kMsgFrequencyNotAboveZero, "Frequency \"%1\" is not above 0 MHz"},
    {kMsgNotCsvFile, "not a CSV file: %1"},
    {kMsgFileEmpty, "the file is empty"},
    {kMsgNoFrequencyColumn, "line %1: no Frequency column in the header"},
    {kMsgNoChannelRows, "no channel rows"},
    {kMsgNoChannelRowsBecause, "no channel rows: %1"},
    {kMsgNothingPasted, "Nothing pasted: %1."},
    {kMsgNoChannelSelected, "no channel is selected"},
    {kMsgNoSelectedChannelLeft, "no selected channel left for it"},
    {kMsgWordHigh, "high"},
    {kMsgWordLow, "low"},
    {kMsgColumnsNotRead, "columns this program cannot read hold values: %1"},
    {kMsgColumnsByMeaning, "columns %1 read by their meaning"},
    {kMsgCellNotToneOrDcs, "%1 \"%2\" is neither a tone (88.5) nor a DCS code (D023N)"},
    {kMsgPowerFolded, "power: %1"},
    {kMsgPowerRowsTakenAs, "%1 rows of %2 taken as %3"},
    {kMsgPowerRowTakenAs, "1 row of %1 taken as %2"},

    {kMsgDiffSetting, "%1: %2 -> %3"},
    {kMsgDiffValue, "%1: %2 %3 -> %4"},
    {kMsgDiffBytes, "%1 differ at %2"},
    {kMsgDiffChannelSummary, "receive %1, transmit %2, decode %3, encode %4, scan %5, %6, %7 power"},
    {kMsgDiffEmpty, "empty"},
    {kMsgDiffOn, "on"},
    {kMsgDiffOff, "off"},
    {kMsgDiffNone, "none"},
    {kMsgDiffWide, "wide"},
    {kMsgDiffNarrow, "narrow"},
    {kMsgDiffValueNumber, "value %1"},
    {kMsgDiffUnknown, "unknown"},
    {kMsgDiffInhibited, "inhibited"},
    {kMsgDiffAllowed, "allowed"},
    {kMsgDiffSeconds, "%1 s"},
    {kMsgDiffReceive, "receive"},
    {kMsgDiffTransmit, "transmit"},
    {kMsgDiffDecode, "decode"},
    {kMsgDiffEncode, "encode"},
    {kMsgDiffBusyLockout, "busy lockout"},
    {kMsgDiffBeatShift, "beat shift"},
    {kMsgDiffScan, "scan"},
    {kMsgDiffBandwidth, "bandwidth"},
    {kMsgDiffPower, "power"},
    {kMsgDiffBand, "band"},
    {kMsgDiffScanMode, "scan mode"},
    {kMsgDiffPriorityChannel, "priority channel"},
    {kMsgDiffRevertChannel, "revert channel"},
    {kMsgDiffTransmitPause, "transmit pause"},
    {kMsgDiffScanDwell, "scan dwell"},
    {kMsgDiffKeyBeep, "key beep"},
    {kMsgDiffPowerSave, "power save"},
    {kMsgDiffSquelchLevel, "squelch level"},
    {kMsgDiffMonitorKey, "monitor key"},
    {kMsgDiffTotTimer, "time-out timer"},
    {kMsgDiffTotPreAlert, "time-out pre-alert"},
    {kMsgDiffTotRekey, "time-out re-key"},
    {kMsgDiffTotReset, "time-out reset"},
    {kMsgDiffPowerSwitching, "power switching"},
    {kMsgDiffCustomLower, "custom band lower limit"},
    {kMsgDiffCustomUpper, "custom band upper limit"},
    {kMsgDiffFirstIf, "first IF"},
    {kMsgDiffHighSideLo, "high-side LO"},
    {kMsgDiffTimeOperated, "time-operated"},
    {kMsgDiffCarrierOperated, "carrier-operated"},
    {kMsgDiffRevertSelected, "selected"},
    {kMsgDiffRevertSelectedTalkBack, "selected + talk back"},
    {kMsgDiffRevertLastCalled, "last called"},
    {kMsgDiffRevertLastUsed, "last used"},
    {kMsgDiffRevertPriority, "priority"},
    {kMsgDiffRevertPriorityTalkBack, "priority + talk back"},
    {kMsgDiffMonitorMomentary, "momentary"},
    {kMsgDiffMonitorLatched, "latched"},
    {kMsgDiffMonitorSquelchOff, "squelch off"},
    {kMsgDiffPowerAllHigh, "all high"},
    {kMsgDiffPowerAllLow, "all low"},
    {kMsgDiffPowerPerChannel, "per channel"},
    {kMsgDiffChannelRecords, "channel records"},
    {kMsgDiffTestChannels, "test channels"},
    {kMsgDiffSettings, "settings"},
    {kMsgDiffUnusedBytes, "unused bytes"},

    {kMsgSheetBand, "Band"},
    {kMsgSheetFile, "File"},
    {kMsgSheetDate, "Date"},
};

// The English of the editor's texts and of those of the layers below it (memory areas,
// frequency rules) that its reports carry: what the command line shows.
MessageLookup EditorEnglish();

}  // namespace nvc
