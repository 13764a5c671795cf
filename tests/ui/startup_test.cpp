// Start-up: menus present, localised and pruned, gray entries, title, status panes,
// placement, the one child with the main form; the about box and the splash.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "ui/app/about_dialog.h"
#include "ui/app/command_ids.h"
#include "ui/app/splash_window.h"
#include "ui/editor/main_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// Collects the text of each menu-bar action that owns a menu, in bar order; plain actions on the
// bar are skipped, so index i here is the same menu that MenuAt returns for position i.
QStringList MenuTitles(CMainFrame& frame) {
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions())
        if (action->menu()) titles << action->text();
    return titles;
}

// Reads each entry's command id from its action data; separators are dropped, and an entry with no
// integer data gives 0, which is why the channel table's Edit entries appear as zeros below.
QList<int> MenuCommands(QMenu* menu) {
    QList<int> ids;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) ids << action->data().toInt();
    return ids;
}

// Counts positions over menus only, like MenuTitles, and returns nullptr for a position past the
// last menu.
QMenu* MenuAt(CMainFrame& frame, int position) {
    QList<QMenu*> menus;
    for (QAction* action : frame.menuBar()->actions())
        if (action->menu()) menus << action->menu();
    return position < menus.size() ? menus[position] : nullptr;
}

TEST_F(UiTest, WithoutDebugMarkerFiveLocalisedMenusAndTestCommandsGray) {
    Start();
    EXPECT_FALSE(state.DebugFlag);
    EXPECT_FALSE(state.TestUnlocked);
    // The five titles are catalogue messages 1, 7, 9, 11 and 16; the entries below use the numbers
    // between them, 2 to 6 under the first title, 8 under the second, and so on.
    const QStringList expected = {QString::fromStdString(Msg(1)), QString::fromStdString(Msg(7)),
                                  QString::fromStdString(Msg(9)), QString::fromStdString(Msg(11)),
                                  QString::fromStdString(Msg(16))};
    EXPECT_EQ(MenuTitles(Frame()), expected);
    EXPECT_FALSE(Frame().Action(cmd::kTestMode)->isEnabled());
    EXPECT_FALSE(Frame().Action(cmd::kBatchWrite)->isEnabled());
    // Entries take their catalogue texts.
    const std::pair<int, int> entries[] = {
        {cmd::kNew, 2},         {cmd::kOpen, 3},      {cmd::kSave, 4},           {cmd::kSaveAs, 5},
        {cmd::kExit, 6},        {cmd::kPortForm, 8},  {cmd::kTestFrequency, 10}, {cmd::kRead, 12},
        {cmd::kWrite, 13},      {cmd::kTestMode, 14}, {cmd::kBatchWrite, 19},    {cmd::kTestPassword, 15},
        {cmd::kHelpTopics, 17}, {cmd::kAbout, 18}};
    for (auto [id, message] : entries) {
        // Checking the text is non-empty first keeps an empty catalogue from making both sides of
        // the next comparison equal.
        EXPECT_FALSE(Msg(message).empty()) << message;
        EXPECT_EQ(Frame().Action(id)->text().toStdString(), Msg(message)) << id;
    }
}

TEST_F(UiTest, DebugMarkerAddsTestMenuAndEnablesTestCommands) {
    // An empty isdebug.txt is enough: only its presence matters, since it carries no content.
    WriteFile("isdebug.txt", "");
    Start();
    EXPECT_TRUE(state.DebugFlag);
    EXPECT_TRUE(state.TestUnlocked);
    // Asserted so that the index 5 on the next lines is in range.
    ASSERT_EQ(MenuTitles(Frame()).size(), 6);
    EXPECT_EQ(MenuTitles(Frame())[5], "Test");
    EXPECT_EQ(MenuCommands(MenuAt(Frame(), 5)), (QList<int>{cmd::kTest1, cmd::kTest2}));
    EXPECT_TRUE(Frame().Action(cmd::kTestMode)->isEnabled());
    EXPECT_TRUE(Frame().Action(cmd::kBatchWrite)->isEnabled());
}

// language=100000 selects the Chinese range, as the language test below shows; this is the start
// that prunes the menus.
TEST_F(UiTest, PrunedMenusKeepOnlyThePortInSettingsAndNoOptionOrKeyForms) {
    WriteFile("system.ini", "[language]\nlanguage=100000\n");
    Start();
    EXPECT_EQ(MenuCommands(MenuAt(Frame(), 1)), QList<int>{cmd::kPortForm});
    // actions() also counts separators, unlike MenuCommands, so a size of 1 shows the Settings
    // menu lost its separator as well.
    EXPECT_EQ(MenuAt(Frame(), 1)->actions().size(), 1);  // no separator left
    EXPECT_EQ(MenuCommands(MenuAt(Frame(), 0)),
              (QList<int>{cmd::kNew, cmd::kOpen, cmd::kSave, cmd::kSaveAs, cmd::kImportChannels, cmd::kExportChannels,
                          cmd::kPrintSheet, cmd::kExportSheetPdf, cmd::kExit}));
    // Edit: undo, redo, test frequency, then the channel table's ten entries (no command ids).
    EXPECT_EQ(MenuCommands(MenuAt(Frame(), 2)),
              (QList<int>{cmd::kUndo, cmd::kRedo, cmd::kTestFrequency, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(MenuCommands(MenuAt(Frame(), 3)),
              (QList<int>{cmd::kRead, cmd::kWrite, cmd::kCompareWithRadio, cmd::kFleetWrite, cmd::kTestMode,
                          cmd::kBatchWrite, cmd::kTestPassword}));
    EXPECT_EQ(MenuCommands(MenuAt(Frame(), 4)), (QList<int>{cmd::kHelpTopics, cmd::kAbout}));
    // The removed language entries still exist as commands.
    EXPECT_NE(Frame().Action(cmd::kEnglish), nullptr);
    EXPECT_NE(Frame().Action(cmd::kChinese), nullptr);
}

// The language commands store the choice; the next start reads it. Nothing stored, or a
// value that names no range, starts in English.
TEST_F(UiTest, StartUpTakesTheStoredLanguageChoice) {
    // Builds a bare AppState holding only the program directory and a range offset, then loads
    // message 1, the first menu title, from that range.
    auto fileMenuText = [&](int offset) {
        AppState range;
        range.ProgramDir = ProgramDir();
        range.LanguageOffset = offset;
        return LoadMessage(range, 1);
    };
    // If both ranges gave the same text, the menu check in the loop could not tell English from
    // Chinese.
    ASSERT_NE(fileMenuText(kChineseOffset), fileMenuText(kEnglishOffset));
    // Section and key names match regardless of case, and spaces around the value are trimmed; any
    // value other than 100000, whether 200000, 300000 or text, falls back to English.
    const struct {
        const char* settings;
        int offset;
    } cases[] = {{"", kEnglishOffset},
                 {"[language]\nlanguage=100000\n", kChineseOffset},
                 {"[Language]\nLANGUAGE = 100000 \n", kChineseOffset},
                 {"[language]\nlanguage=200000\n", kEnglishOffset},
                 {"[language]\nlanguage=chinese\n", kEnglishOffset},
                 {"[language]\nlanguage=300000\n", kEnglishOffset}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // Tearing down and starting again for each case means every settings file is read by a
        // fresh start.
        TearDown();
        WriteFile("system.ini", c.settings);
        Start();
        EXPECT_EQ(state.LanguageOffset, c.offset);
        // The menus show the texts of that range.
        EXPECT_EQ(MenuTitles(Frame()).value(0).toStdString(), fileMenuText(c.offset));
    }
}

TEST_F(UiTest, TitleStatusPanesAndPlacement) {
    WriteFile("system.ini", "[Computer]\ncom=com3\n");
    Start();
    EXPECT_EQ(state.PortName, "com3");
    EXPECT_EQ(Frame().windowTitle(), "NVC446 V2.13    [UHF:446MHz]");
    EXPECT_EQ(Frame().StatusPaneText(0).toStdString(), Msg(90026));
    // The stored port name comes back as "com3" in the state but is shown upper-cased in the
    // second status pane.
    EXPECT_EQ(Frame().StatusPaneText(1), "COM3");
    EXPECT_EQ(Frame().size(), QSize(kFrameWidth, kFrameHeight));
    // Both points fit a 790 by 596 window centred on the screen: (1024-790)/2 = 117, (768-596)/2 =
    // 86, (1920-790)/2 = 565 and (1080-596)/2 = 242.
    EXPECT_EQ(FramePosition(QSize(1024, 768)), QPoint(117, 86));
    EXPECT_EQ(FramePosition(QSize(1920, 1080)), QPoint(565, 242));
    // A fresh start counts as unmodified: the image equals its saved copy, no file path is set and
    // nothing has been read from a radio.
    EXPECT_TRUE(state.CurrentImage == state.SavedImage && state.CurrentFilePath.empty() &&
                !state.ReadFromRadio);
    EXPECT_EQ(state.CurrentImage.size(), 2048u);
}

TEST_F(UiTest, OneChildWindowHoldsTheMainFormWithEveryListFilled) {
    Start();
    const QList<QMdiSubWindow*> children = Frame().MdiArea()->subWindowList();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0]->widget(), Frame().MainForm());
    // The channel table: 16 channels numbered beside their rows, 9 columns.
    const QAbstractItemModel& table = *Table().model();
    EXPECT_EQ(table.rowCount(), 16);
    EXPECT_EQ(table.columnCount(), 9);
    for (int r = 1; r <= 16; ++r)
        EXPECT_EQ(table.headerData(r - 1, Qt::Vertical).toString().toStdString(), std::to_string(r));
    for (const char* list :
         {"band_list", "monitor_key_list", "tot_timer_list", "pre_alert_list", "rekey_time_list",
          "reset_time_list", "squelch_list", "bandwidth_list", "power_list", "scan_function_list",
          "priority_list", "revert_list", "tx_pause_list", "dwell_list"}) {
        // Asserted first, because the next line dereferences the combo.
        auto* combo = Find<QComboBox>(list);
        ASSERT_NE(combo, nullptr);
        EXPECT_GT(combo->count(), 0) << list;
    }
}

TEST_F(UiTest, ToolbarButtonsCarryTheirTextsAndEnglishSize) {
    Start();
    const std::pair<int, int> buttons[] = {{cmd::kNew, 1001},  {cmd::kOpen, 1002},  {cmd::kSave, 1003},
                                           {cmd::kRead, 1004}, {cmd::kWrite, 1005}, {cmd::kHelpTopics, 1006},
                                           {cmd::kExit, 1007}};
    for (auto [id, message] : buttons) {
        // Each button is found by an object name built from its command id, and its text comes
        // from messages 1001 to 1007 in toolbar order.
        auto* button = Find<QToolButton>(QString("toolbutton_%1").arg(id).toLatin1().constData());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), Msg(message));
        EXPECT_GE(button->minimumWidth(), 37);
        EXPECT_GE(button->minimumHeight(), 37);
    }
    // English mode shows no picture on the toolbar.
    EXPECT_EQ(Frame().findChild<QLabel*>(QString("toolbar_picture_%1").arg(cmd::kToolbarPicture)), nullptr);
}

TEST_F(UiTest, AboutBoxShowsTheBuiltEdition) {
    Start();
    CAboutDlg about(state);
    auto line = [&](const char* name) { return about.findChild<QLabel*>(name)->text().toStdString(); };
    EXPECT_EQ(about.windowTitle().toStdString(), Msg(90040) + " NVC446");
    EXPECT_EQ(line("about_name"), Msg(7202) + " NVC446 " + Msg(7208));
    EXPECT_EQ(line("about_version"), Msg(7204) + " 2.13");
    EXPECT_EQ(line("about_model"), "For: LM-20(K2)/LM-46");
    EXPECT_EQ(line("about_release"), "Release: 08/01/2005");
    EXPECT_FALSE(line("about_owner").empty());
    // Another edition's table row.
    state.EditionKey = "norvista";
    CAboutDlg other(state);
    EXPECT_EQ(other.windowTitle().toStdString(), Msg(90040) + " HLX11");
    EXPECT_EQ(other.findChild<QLabel*>("about_name")->text().toStdString(),
              Msg(7202) + " NorVista " + Msg(7208));
}

TEST_F(UiTest, SplashShowsEditionLinesAndSwallowsTheFirstPress) {
    Start();
    Frame().show();
    auto* splash = new CSplashWnd(state, &Frame());
    splash->show();
    // The guard goes null if the splash deletes itself, so the later checks accept either a
    // deleted or a hidden splash.
    QPointer<CSplashWnd> guard(splash);
    EXPECT_EQ(splash->size(), QSize(600, 450));
    EXPECT_EQ(splash->findChild<QLabel*>("splash_model")->text(), "For: LM-20(K2)/LM-46");
    EXPECT_EQ(splash->findChild<QLabel*>("splash_model")->geometry(), QRect(300, 373, 240, 18));
    // A click on the main form's channel table closes the splash and never reaches the table.
    int clicks = 0;
    QObject::connect(&Table(), &QAbstractItemView::clicked, [&] { ++clicks; });
    // The first click closes the splash; the table must not count it as a click.
    ClickCell(3, col::TxFrequency);
    // Lets any deferred closing of the splash finish before its state is checked.
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(clicks, 0);
    // The next click does reach it.
    ClickCell(3, col::TxFrequency);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Table().CurrentChannel(), 3);
}

TEST_F(UiTest, SplashSwallowsTheFirstKeyNeitherAcceleratorNorFormSeesIt) {
    Start();
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    ChannelTableView& table = Table();
    int edits = 0;
    Frame().MainForm()->SetChannelEditor([&] { ++edits; });
    // A keystroke reaches the focused control first as a shortcut override, which decides
    // whether the accelerators see it, then as a key press. O is the Open accelerator, C the
    // form's channel editor key.
    for (Qt::Key key : {Qt::Key_O, Qt::Key_C}) {
        SCOPED_TRACE(key);
        auto* splash = new CSplashWnd(state, &Frame());
        splash->show();
        QPointer<CSplashWnd> guard(splash);
        // Ignored before sending, so isAccepted afterwards can only mean a handler took the
        // override and kept the accelerators from seeing the key.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier, QString(QChar(key)).toLower());
        override.ignore();
        QApplication::sendEvent(&table, &override);
        EXPECT_TRUE(override.isAccepted());  // taken: no accelerator runs
        // The matching key press, which must not reach the form's channel editor either.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)).toLower());
        QApplication::sendEvent(&table, &press);
        EXPECT_EQ(edits, 0);
        EXPECT_TRUE(guard.isNull() || !guard->isVisible());
        // Finishes the closing of this splash before the next key gets a new one.
        QApplication::processEvents();
    }
    // No file request means the O never reached the Open accelerator.
    EXPECT_TRUE(files.requests.empty());
    // Once the splash is gone the keys act again.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // On a switch cell, where no letter starts an edit.
    ClickCell(1, col::Scan);
    PressKey(Qt::Key_C);
    EXPECT_EQ(edits, 1);
    PressKey(Qt::Key_O);
    // Exactly one request, an "open", shows that O ran its accelerator once.
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].first, "open");
}

}  // namespace
}  // namespace nvc::ui::test
