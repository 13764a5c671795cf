#pragma once
// Catalogue numbers of the texts the alignment windows show: the test-frequency form, the
// custom band dialog and the adjust (alignment) dialog.
namespace nvc::ui {

// Test-frequency form.
inline constexpr int kMsgTestFrequencyTitle = 5001;  // also its step in the undo history
inline constexpr int kMsgDiscardTestFrequencies = 5004;
inline constexpr int kMsgReceive = 5002;
inline constexpr int kMsgTransmit = 5003;

// Custom band dialog.
inline constexpr int kMsgLowestFrequency = 4301;
inline constexpr int kMsgHighestFrequency = 4302;
inline constexpr int kMsgFirstIf = 4303;
inline constexpr int kMsgHighSideOscillator = 4304;

// Adjust dialog.
inline constexpr int kMsgAlignmentTitle = 6826;
inline constexpr int kMsgAlignmentValues = 8100;  // the undo step that leaving the mode stores
inline constexpr int kMsgEnterAdjustMode = 6816;
inline constexpr int kMsgLeaveAdjustMode = 6817;
inline constexpr int kMsgAdjust = 6819;
inline constexpr int kMsgTestChannel = 6820;
inline constexpr int kMsgSignalling = 6821;
inline constexpr int kMsgToggle = 6822;
inline constexpr int kMsgInput = 6823;
inline constexpr int kMsgNoItemSelected = 6825;
inline constexpr int kMsgChannelModeStatus = 6827;
inline constexpr int kMsgAdjustModeStatus = 6828;
inline constexpr int kMsgAdjustingStatus = 6829;

}  // namespace nvc::ui
