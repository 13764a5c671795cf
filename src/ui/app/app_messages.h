#pragma once
// Catalogue numbers of the texts the application shell shows: the buttons every dialog
// shares, the main frame's menus, toolbar and prompts, the file commands, the password
// gate, the about box and the splash screen.
namespace nvc::ui {

// Buttons and captions shared by the dialogs of every subsystem.
inline constexpr int kMsgConfirm = 90000;  // OK
inline constexpr int kMsgCancel = 90001;
inline constexpr int kMsgExit = 90005;     // also the caption of the closing question
inline constexpr int kMsgStart = 90037;
inline constexpr int kMsgStop = 90039;
inline constexpr int kMsgAbout = 90040;
inline constexpr int kMsgYes = 8815;
inline constexpr int kMsgNo = 8816;

// Menu titles.
inline constexpr int kMsgFileMenu = 1;
inline constexpr int kMsgSettingsMenu = 7;
inline constexpr int kMsgEditMenu = 9;
inline constexpr int kMsgToolsMenu = 11;
inline constexpr int kMsgHelpMenu = 16;
inline constexpr int kMsgTestMenu = 8809;

// Menu entries.
inline constexpr int kMsgNew = 2;
inline constexpr int kMsgOpen = 3;
inline constexpr int kMsgSave = 4;
inline constexpr int kMsgSaveAs = 5;
inline constexpr int kMsgExitEntry = 6;
inline constexpr int kMsgPortForm = 8;
inline constexpr int kMsgTestFrequency = 10;
inline constexpr int kMsgRead = 12;
inline constexpr int kMsgWrite = 13;
inline constexpr int kMsgTestMode = 14;
inline constexpr int kMsgTestPassword = 15;
inline constexpr int kMsgHelpTopics = 17;
inline constexpr int kMsgAboutEntry = 18;
inline constexpr int kMsgBatchWrite = 19;
inline constexpr int kMsgFleetWrite = 8301;
inline constexpr int kMsgImportChannels = 8800;
inline constexpr int kMsgExportChannels = 8801;
inline constexpr int kMsgPrintSheet = 8802;
inline constexpr int kMsgExportSheetPdf = 8803;
inline constexpr int kMsgCompareWithRadio = 8804;
inline constexpr int kMsgOptionForm = 8805;
inline constexpr int kMsgKeyForm = 8806;
inline constexpr int kMsgChinese = 8807;
inline constexpr int kMsgEnglish = 8808;
inline constexpr int kMsgTest1 = 8810;  // also the caption of the link test dialog
inline constexpr int kMsgTest2 = 8811;

// Toolbar button texts.
inline constexpr int kMsgNewButton = 1001;
inline constexpr int kMsgOpenButton = 1002;
inline constexpr int kMsgSaveButton = 1003;
inline constexpr int kMsgReadButton = 1004;
inline constexpr int kMsgWriteButton = 1005;
inline constexpr int kMsgHelpButton = 1006;
inline constexpr int kMsgExitButton = 1007;
// The toolbar's own name: what screen readers say and the toolbar menu lists.
inline constexpr int kMsgToolbarName = 1008;

// Status-bar prompts and tooltips of the commands.
inline constexpr int kPromptNew = 8001;
inline constexpr int kPromptOpen = 8002;
inline constexpr int kPromptSave = 8003;
inline constexpr int kPromptSaveAs = 8004;
inline constexpr int kPromptExit = 8005;
inline constexpr int kPromptPortForm = 8006;
inline constexpr int kPromptTestFrequency = 8007;
inline constexpr int kPromptRead = 8008;
inline constexpr int kPromptWrite = 8009;
inline constexpr int kPromptTestMode = 8010;
inline constexpr int kPromptBatchWrite = 8011;
inline constexpr int kPromptTestPassword = 8012;
inline constexpr int kPromptHelpTopics = 8013;
inline constexpr int kPromptAbout = 8014;
inline constexpr int kPromptOptionForm = 8015;
inline constexpr int kPromptKeyForm = 8016;
inline constexpr int kPromptRecentFile = 8017;
inline constexpr int kPromptImportChannels = 8018;
inline constexpr int kPromptExportChannels = 8019;
inline constexpr int kPromptPrintSheet = 8021;
inline constexpr int kPromptExportSheetPdf = 8022;
inline constexpr int kPromptCompareWithRadio = 8023;
inline constexpr int kPromptUndo = 8024;
inline constexpr int kPromptRedo = 8025;
inline constexpr int kPromptFleetWrite = 8300;

// The frame and its commands.
inline constexpr int kMsgChannelEdit = 8814;  // the title before the edition's title replaces it
inline constexpr int kMsgTestNeedsRead = 6801;
inline constexpr int kMsgLanguageQuestion = 8812;
inline constexpr int kMsgLanguageCaption = 8813;
// The warning after opening a file that is not a radio memory.
inline constexpr int kMsgNotAMemory = 8030;
inline constexpr int kMsgMemoryLength = 8031;
inline constexpr int kMsgFirstNonHex = 8032;
inline constexpr int kMsgLoadedAsItStands = 8033;
// Help when the user manual cannot be opened, or is not where it belongs.
inline constexpr int kMsgManualNotOpened = 8040;
inline constexpr int kMsgManualMissing = 8041;

// Password gate.
inline constexpr int kMsgPasswordCaption = 5201;
inline constexpr int kMsgWrongPassword = 5202;
inline constexpr int kMsgPasswordPrompt = 5203;

// About box and splash screen.
inline constexpr int kMsgSoftwareFor = 7202;  // "Programming software for" <model> "radios"
inline constexpr int kMsgVersion = 7204;
inline constexpr int kMsgRadios = 7208;
inline constexpr int kMsgSplashSubtitle = 8840;

}  // namespace nvc::ui
