// What a user expects of the main frame beyond its commands: a prompt and a tooltip on
// every command, the file name and an unsaved mark in the title, the recently used files
// in the File menu, and an immediate warning when an opened file is not a radio memory.
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include "core/app/recent_files.h"
#include "ui/app/command_ids.h"
#include "ui/link/write_dialog.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

constexpr const char* kTitle = "NVC446 V2.13    [UHF:446MHz]";

class FrameHabitsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
    }
    void EditSomething() {
        auto* squelch = Find<QComboBox>("squelch_list");
        squelch->setCurrentIndex((squelch->currentIndex() + 1) % squelch->count());
        ASSERT_NE(state.CurrentImage, state.SavedImage);
    }
    std::string Title() {
        Frame().RefreshStatusPanes();  // as the idle update does
        return Frame().windowTitle().toStdString();
    }
    void SaveAs(const char* name) {
        files.paths = {Path(name).toStdString()};
        Frame().OnCommand(cmd::kSaveAs);
    }
    void Open(const char* name) {
        files.paths = {Path(name).toStdString()};
        Frame().OnCommand(cmd::kOpen);
    }
    QStringList RecentEntries() {
        QStringList entries;
        for (QAction* action : Frame().findChild<QMenu*>("menu_file")->actions())
            if (action->objectName().startsWith("recent_file_")) entries << action->toolTip();
        return entries;
    }
};

TEST_F(FrameHabitsTest, EveryCommandHasACataloguePromptAndTooltip) {
    const std::pair<int, int> prompts[] = {
        {cmd::kNew, 8001},        {cmd::kOpen, 8002},         {cmd::kSave, 8003},       {cmd::kSaveAs, 8004},
        {cmd::kExit, 8005},       {cmd::kPortForm, 8006},     {cmd::kRead, 8008},       {cmd::kWrite, 8009},
        {cmd::kBatchWrite, 8011}, {cmd::kTestPassword, 8012}, {cmd::kHelpTopics, 8013}, {cmd::kAbout, 8014},
        {cmd::kTestFrequency, 8007}, {cmd::kTestMode, 8010}, {cmd::kOptionForm, 8015}, {cmd::kKeyForm, 8016},
        {cmd::kImportChannels, 8018}, {cmd::kExportChannels, 8019}, {cmd::kPrintSheet, 8021},
        {cmd::kExportSheetPdf, 8022}, {cmd::kCompareWithRadio, 8023},
    };
    for (auto [id, message] : prompts) {
        SCOPED_TRACE(id);
        const std::string prompt = Msg(message);
        ASSERT_FALSE(prompt.empty());
        EXPECT_EQ(Frame().Action(id)->statusTip().toStdString(), prompt);
        EXPECT_EQ(Frame().Action(id)->toolTip().toStdString(), prompt);
        if (auto* button = Frame().ToolBar()->findChild<QAction*>(QString("toolbar_%1").arg(id))) {
            EXPECT_EQ(button->statusTip().toStdString(), prompt);
            EXPECT_EQ(button->toolTip().toStdString(), prompt);
        }
    }
    EXPECT_EQ(Frame().findChild<QAction*>("action_undo")->statusTip().toStdString(), Msg(8024));
    EXPECT_EQ(Frame().findChild<QAction*>("action_redo")->toolTip().toStdString(), Msg(8025));
    // The English interface shows no placeholder and no text of the other range.
    for (QAction* action : Frame().findChildren<QAction*>()) {
        const QString tip = action->statusTip();
        EXPECT_NE(tip, "aaa");
        for (QChar c : tip) EXPECT_LT(c.unicode(), 0x2E80) << tip.toStdString();
    }
}

TEST_F(FrameHabitsTest, TitleShowsTheFileNameAndAnUnsavedMark) {
    EXPECT_EQ(Title(), kTitle);
    EditSomething();
    EXPECT_EQ(Title(), Msg(90026) + "* - " + kTitle);
    SaveAs("radio.dat");
    EXPECT_EQ(Title(), std::string("radio.dat - ") + kTitle);
    EditSomething();
    EXPECT_EQ(Title(), std::string("radio.dat* - ") + kTitle);
    messages.answers = {Answer::No};
    Frame().OnCommand(cmd::kNew);
    EXPECT_EQ(Title(), kTitle);
    // Data read from the radio and not yet saved count as unsaved.
    state.ReadFromRadio = true;
    EXPECT_EQ(Title(), Msg(90026) + "* - " + kTitle);
}

TEST_F(FrameHabitsTest, RecentFilesKeepTheLastFourInTheSettingsAndReopen) {
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"}) SaveAs(name);
    const auto path = [this](const char* name) { return Path(name); };
    EXPECT_EQ(RecentEntries(), (QStringList{path("e.dat"), path("d.dat"), path("c.dat"), path("b.dat")}));
    EXPECT_EQ(ReadSetting(state, "recent", "file1"), path("e.dat").toStdString());
    EXPECT_EQ(ReadSetting(state, "recent", "file4"), path("b.dat").toStdString());

    // An entry opens its file (after the usual question) and moves to the top, once.
    EditSomething();
    messages.answers = {Answer::No};
    Frame().findChild<QAction*>("recent_file_3")->trigger();
    EXPECT_EQ(state.CurrentFilePath, path("c.dat").toStdString());
    EXPECT_EQ(state.CurrentImage, state.SavedImage);
    EXPECT_EQ(RecentEntries(), (QStringList{path("c.dat"), path("e.dat"), path("d.dat"), path("b.dat")}));

    // A file that is gone shows the open failure and leaves the list.
    QFile::remove(path("e.dat"));
    messages.shown.clear();
    Frame().findChild<QAction*>("recent_file_2")->trigger();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, Msg(2011));
    EXPECT_EQ(state.CurrentFilePath, path("c.dat").toStdString());
    EXPECT_EQ(RecentEntries(), (QStringList{path("c.dat"), path("d.dat"), path("b.dat")}));
    EXPECT_EQ(ReadRecentFiles(state).size(), 3u);

    // A file that fails to load, or that holds no radio memory, does not enter the list.
    messages.shown.clear();
    Open("missing.dat");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, Msg(2011));
    WriteFile("hello.txt", "hello world");
    Open("hello.txt");
    EXPECT_EQ(state.CurrentFilePath, path("hello.txt").toStdString());
    EXPECT_EQ(RecentEntries(), (QStringList{path("c.dat"), path("d.dat"), path("b.dat")}));
    // An entry whose file no longer holds a radio memory leaves it when opened.
    WriteFile("d.dat", "overwritten by something else");
    Frame().findChild<QAction*>("recent_file_2")->trigger();
    EXPECT_EQ(state.CurrentFilePath, path("d.dat").toStdString());
    EXPECT_EQ(RecentEntries(), (QStringList{path("c.dat"), path("b.dat")}));
    EXPECT_EQ(ReadRecentFiles(state).size(), 2u);
}

TEST_F(FrameHabitsTest, ATextFileIsLoadedWithAWarningAndTheWriteBlamesTheFile) {
    WriteFile("hello.txt", "hello world");
    Open("hello.txt");
    // Loaded as it stands, and the user is told at once what was found.
    EXPECT_EQ(state.CurrentImage, "hello world");
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string warning = messages.shown[0].text;
    EXPECT_NE(warning.find(Msg(8030)), std::string::npos);
    EXPECT_NE(warning.find(QString::fromStdString(Msg(8031)).arg(11).toStdString()), std::string::npos);
    EXPECT_NE(warning.find(QString::fromStdString(Msg(8032)).arg("\"h\"").arg(1).toStdString()), std::string::npos);
    EXPECT_EQ(messages.shown[0].icon, Icon::Warning);

    // A text of the right length with one bad character names that character and place.
    std::string almost(2048, 'F');
    almost[2047] = '\n';
    WriteFile("almost.dat", QByteArray::fromStdString(almost));
    messages.shown.clear();
    Open("almost.dat");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(QString::fromStdString(Msg(8032)).arg("0x0A").arg(2048).toStdString()),
              std::string::npos);

    // The write window refuses the text file and names it; nothing goes to the port.
    Open("hello.txt");
    messages.shown.clear();
    CWriteRadioDlg window(Frame(), &Frame());
    window.show();
    window.StartButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromStdString(Msg(8034)).arg(Path("hello.txt")).toStdString());
    EXPECT_FALSE(window.Control().PortOpen());
    EXPECT_TRUE(window.Log().text().empty());
    window.done(0);

    // A parameter file opens without a word.
    Frame().OnCommand(cmd::kNew);
    WriteFile("good.dat", QByteArray::fromStdString(state.CurrentImage));
    messages.shown.clear();
    Open("good.dat");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrameHabitsTest, NewMessagesExistInBothRanges) {
    for (int n : {8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8010, 8011, 8012, 8013, 8014, 8015,
                  8016, 8017, 8018, 8019, 8021, 8022, 8023, 8024, 8025, 8030, 8031, 8032, 8033, 8034, 8040, 8041, 8050, 8051, 8052, 8053, 8054}) {
        AppState chinese = state;
        chinese.LanguageOffset = kChineseOffset;
        EXPECT_FALSE(LoadMessage(chinese, n).empty()) << n;
        EXPECT_FALSE(Msg(n).empty()) << n;
        EXPECT_NE(LoadMessage(chinese, n), Msg(n)) << n;
    }
}

}  // namespace
}  // namespace nvc::ui::test
