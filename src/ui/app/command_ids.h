#pragma once
// Command ids of the menus, toolbar and accelerators of the main frame.
namespace nvc::ui::cmd {

inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kExit = 57665;
inline constexpr int kPortForm = 200;
inline constexpr int kEnglish = 202;
inline constexpr int kChinese = 203;
inline constexpr int kOptionForm = 204;
inline constexpr int kKeyForm = 205;
inline constexpr int kTestFrequency = 206;
inline constexpr int kRead = 207;
inline constexpr int kWrite = 208;
inline constexpr int kTestMode = 209;
inline constexpr int kTestPassword = 210;
inline constexpr int kHelpTopics = 211;
inline constexpr int kBatchWrite = 32780;
inline constexpr int kAbout = 57664;
inline constexpr int kTest1 = 32776;
inline constexpr int kTest2 = 32779;
// Edit menu: undo and redo of image changes.
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
// Channel plans: CSV import and export, the printable channel sheet, compare with a radio.
inline constexpr int kImportChannels = 33001;
inline constexpr int kExportChannels = 33002;
inline constexpr int kPrintSheet = 33003;
inline constexpr int kExportSheetPdf = 33004;
inline constexpr int kCompareWithRadio = 33005;
// Tools menu: one memory into the radios on many ports at once.
inline constexpr int kFleetWrite = 33020;
// Toolbar placeholder of the picture shown in Chinese mode.
inline constexpr int kToolbarPicture = 32777;


}  // namespace nvc::ui::cmd
