// New, Open, Save, Save As and closing: every unsaved-changes prompt with its text,
// caption and buttons, the file dialogs, the state afterwards and the status pane.
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "core/alignment/title.h"
#include "core/app/ini_file.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "ui/app/command_ids.h"
#include "ui/editor/main_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// Starts the main form with a default memory and keeps a copy, so the tests can tell a New apart
// from an image left as it was.
class FileCommandsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
        defaultImage_ = state.CurrentImage;
    }
    // One edit on the main form: the squelch level changes.
    void EditSomething() {
        auto* squelch = Find<QComboBox>("squelch_list");
        // Moves to the next squelch entry, wrapping from the last to the first, so the selection
        // changes whatever it was before.
        squelch->setCurrentIndex((squelch->currentIndex() + 1) % squelch->count());
        ASSERT_NE(state.CurrentImage, state.SavedImage);
    }
    // A file that cannot be opened fails the expectation and yields an empty string, so the
    // comparison that follows fails too.
    std::string ReadBack(const QString& name) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    // Checks the three-button unsaved-changes prompt used by New and Open; closing the window uses
    // another caption and only Yes and No.
    void ExpectSavePrompt(const MessageRequest& shown, const std::string& text) {
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.caption, Msg(90006));
        EXPECT_EQ(shown.buttons, Buttons::YesNoCancel);
        EXPECT_EQ(shown.icon, Icon::Question);
    }
    std::string defaultImage_;
};

TEST_F(FileCommandsTest, NewAfterSaveAsksNothingAndNewAfterAnEditAsksWithTheFileName) {
    EditSomething();
    // Each queued path answers one file dialog in turn; this first Save has no path yet, so it
    // must ask for one.
    files.paths.push_back(Path("first.dat").toStdString());
    Frame().OnCommand(cmd::kSave);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].first, "save");
    // The save filter ends in two bars, while the open filter checked in a later test ends in one.
    EXPECT_EQ(files.requests[0].second.filter, Msg(2013) + "(*.dat)|*.dat||");
    EXPECT_EQ(files.requests[0].second.defaultExtension, "dat");
    EXPECT_TRUE(files.requests[0].second.overwritePrompt);
    EXPECT_EQ(ReadBack("first.dat"), state.CurrentImage);
    EXPECT_EQ(Frame().StatusPaneText(0).toStdString(), Msg(2013) + ": " + Path("first.dat").toStdString());

    Frame().OnCommand(cmd::kNew);
    // Straight after a save the current image equals the saved one, so New replaces it without a
    // prompt.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(state.CurrentImage, defaultImage_);
    EXPECT_TRUE(state.CurrentFilePath.empty());
    EXPECT_EQ(Frame().StatusPaneText(0).toStdString(), Msg(90026));

    EditSomething();
    messages.answers = {Answer::Cancel};
    const std::string edited = state.CurrentImage;
    Frame().OnCommand(cmd::kNew);
    ASSERT_EQ(messages.shown.size(), 1u);
    // With no file path the prompt names the memory by the same text the status pane shows for an
    // unnamed memory.
    ExpectSavePrompt(messages.shown[0], Msg(90026) + " " + Msg(2004));
    EXPECT_EQ(state.CurrentImage, edited);  // Cancel abandons New

    messages.answers = {Answer::No};
    Frame().OnCommand(cmd::kNew);
    EXPECT_EQ(state.CurrentImage, defaultImage_);
    // No discards the edit: both the current and the saved image become the default.
    EXPECT_EQ(state.SavedImage, defaultImage_);
}

TEST_F(FileCommandsTest, YesSavesBeforeNewAndAFailedSaveKeepsTheImage) {
    EditSomething();
    const std::string edited = state.CurrentImage;
    // Yes, then the save dialog is cancelled: nothing is saved, so the edit stays.
    messages.answers = {Answer::Yes};
    // nullopt makes the save dialog come back without a path, so the save fails and New is
    // abandoned.
    files.paths = {std::nullopt};
    Frame().OnCommand(cmd::kNew);
    EXPECT_EQ(state.CurrentImage, edited);
    // Yes and a path: saved first, then the new image.
    messages.answers = {Answer::Yes};
    files.paths = {Path("kept.dat").toStdString()};
    Frame().OnCommand(cmd::kNew);
    // Yes saves the edited image first; only after that does New replace it.
    EXPECT_EQ(ReadBack("kept.dat"), edited);
    EXPECT_EQ(state.CurrentImage, defaultImage_);
    EXPECT_TRUE(state.CurrentFilePath.empty());
}

TEST_F(FileCommandsTest, OpenAfterARadioReadAsksWithTheReadMessageEvenWithoutEdits) {
    // A memory read from the radio counts as unsaved, so Open asks with the read message although
    // nothing was edited.
    state.ReadFromRadio = true;
    WriteFile("other.dat", QByteArray::fromStdString(std::string(2048, '0')));
    messages.answers = {Answer::No};
    files.paths = {Path("other.dat").toStdString()};
    Frame().OnCommand(cmd::kOpen);
    ASSERT_EQ(messages.shown.size(), 1u);
    ExpectSavePrompt(messages.shown[0], Msg(2002));
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].first, "open");
    EXPECT_EQ(files.requests[0].second.filter, Msg(2013) + "(*.dat)|*.dat|");
    EXPECT_TRUE(files.requests[0].second.mustExist);
    // The opened file is taken as it is: current and saved image both hold its 2048 characters,
    // the radio flag clears, and the path and the status pane name the file.
    EXPECT_EQ(state.CurrentImage, std::string(2048, '0'));
    EXPECT_EQ(state.SavedImage, state.CurrentImage);
    EXPECT_FALSE(state.ReadFromRadio);
    EXPECT_EQ(state.CurrentFilePath, Path("other.dat").toStdString());
    EXPECT_EQ(Frame().StatusPaneText(0).toStdString(), Msg(2013) + ": " + state.CurrentFilePath);
}

TEST_F(FileCommandsTest, OpenDetectsTheBandAndShowsTheImage) {
    // The default image with channel 1 at 446.00625 MHz and beep off.
    std::string image = defaultImage_;
    WriteField(image, ChannelRecordField(1), "25066044250660442380238023FFFFFF");
    WriteBit(image, fields::FunctionBits, 0, 0);
    WriteFile("radio.dat", QByteArray::fromStdString(image));
    files.paths = {Path("radio.dat").toStdString()};
    Frame().OnCommand(cmd::kOpen);
    EXPECT_EQ(state.CurrentImage, image);
    // The title after the file name matches what TitleText builds from the state after the open,
    // so the band found in the file is already in the state.
    EXPECT_EQ(TitleAfterFileName(Frame()), TitleText(state));
    EXPECT_EQ(CellText(1, 1), "446.00625");
    EXPECT_FALSE(Find<QCheckBox>("beep_check")->isChecked());
}

TEST_F(FileCommandsTest, OpenFailuresShowTheirMessagesAndKeepTheImage) {
    struct Case {
        const char* name;
        QByteArray content;  // empty: no file at all
        std::vector<std::string> texts;
    };
    QByteArray badRecord =
        QByteArray::fromHex("446976617A417669726F") + QByteArray::fromHex("520010080102030405060708");
    const Case cases[] = {
        {"missing.dat", {}, {Msg(2011)}},
        {"bad_record.dat", badRecord, {Msg(2015)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty content writes no file, so the open meets a path that does not exist.
        if (!c.content.isEmpty()) WriteFile(c.name, c.content);
        // Cleared each round, so the count below holds only the messages for this file.
        messages.shown.clear();
        files.paths = {Path(c.name).toStdString()};
        Frame().OnCommand(cmd::kOpen);
        ASSERT_EQ(messages.shown.size(), c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(messages.shown[i].text, c.texts[i]);
            // Open failures show their message without a caption.
            EXPECT_EQ(messages.shown[i].caption, std::nullopt);
        }
        // A failed open keeps the default image and leaves no file path.
        EXPECT_EQ(state.CurrentImage, defaultImage_);
        EXPECT_TRUE(state.CurrentFilePath.empty());
    }
}

TEST_F(FileCommandsTest, SaveAsCancelledLeavesNoPathAndTheNextSaveAsksAgain) {
    files.paths = {Path("a.dat").toStdString()};
    Frame().OnCommand(cmd::kSave);
    // The first Save asked for a path and keeps it.
    ASSERT_EQ(state.CurrentFilePath, Path("a.dat").toStdString());
    files.paths = {std::nullopt};
    Frame().OnCommand(cmd::kSaveAs);
    // A cancelled Save As drops the path kept so far, and the status pane returns to the unnamed
    // text.
    EXPECT_TRUE(state.CurrentFilePath.empty());
    EXPECT_EQ(Frame().StatusPaneText(0).toStdString(), Msg(90026));
    files.paths = {Path("b.dat").toStdString()};
    Frame().OnCommand(cmd::kSave);
    // Three dialogs in all: the first Save, the cancelled Save As, and this Save, which has to ask
    // again.
    EXPECT_EQ(files.requests.size(), 3u);
    EXPECT_EQ(state.CurrentFilePath, Path("b.dat").toStdString());
    // With a path, Save asks nothing.
    Frame().OnCommand(cmd::kSave);
    EXPECT_EQ(files.requests.size(), 3u);
}

TEST_F(FileCommandsTest, SaveFailureShowsItsMessageAndKeepsTheFileState) {
    EditSomething();
    state.ReadFromRadio = true;
    const std::string saved = state.SavedImage;
    // A path inside folders that do not exist makes the write fail.
    files.paths = {Path("no/such/dir/x.dat").toStdString()};
    Frame().OnCommand(cmd::kSave);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(2014));
    // A failed save changes none of the file state: still no path, the radio flag still set and
    // the saved image as before.
    EXPECT_TRUE(state.CurrentFilePath.empty());
    EXPECT_TRUE(state.ReadFromRadio);
    EXPECT_EQ(state.SavedImage, saved);
}

// A file marked read-only is not replaced by Save (the key S on the main form): the message
// says why, the file and the file state stay as they were.
TEST_F(FileCommandsTest, SaveLeavesAReadOnlyFileAsItIsAndSaysWhy) {
    // The window is shown and made active so that the key S reaches the form as its accelerator.
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    Frame().activateWindow();
    const QString path = Path("ro.dat");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("OLD");
    }
    // Only read permissions are left on the file, so the save below cannot replace it.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    state.CurrentFilePath = path.toStdString();
    EditSomething();
    const std::string saved = state.SavedImage;
    // S on a switch cell, where a letter starts no edit.
    ClickCell(1, col::Power);
    PressKey(Qt::Key_S);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              Msg(2014) + "\n\n" + QString::fromStdString(Msg(8619)).arg(path).toStdString());
    // Owner write is given back once the save has been tried; the checks that follow only read the
    // file and list its folder.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadBack("ro.dat"), "OLD");
    EXPECT_EQ(state.SavedImage, saved);
    EXPECT_NE(state.CurrentImage, state.SavedImage);
    // No other file whose name starts with ro.dat lies beside it, so the refused save left no
    // second file behind.
    EXPECT_EQ(QDir(Path(".")).entryList({"ro.dat*"}, QDir::Files), QStringList{"ro.dat"});
}

TEST_F(FileCommandsTest, ClosingAsksYesOrNoAndStoresTheOpenedPath) {
    WriteFile("opened.dat", QByteArray::fromStdString(defaultImage_));
    files.paths = {Path("opened.dat").toStdString()};
    Frame().OnCommand(cmd::kOpen);
    EditSomething();
    messages.answers = {Answer::No};
    // No lets the window close without saving, so close() returns true.
    EXPECT_TRUE(Frame().close());
    ASSERT_EQ(messages.shown.size(), 1u);
    // With a file open the prompt names its path instead of the unnamed text.
    EXPECT_EQ(messages.shown[0].text, Path("opened.dat").toStdString() + " " + Msg(2004));
    EXPECT_EQ(messages.shown[0].caption, Msg(90005));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.shown[0].icon, Icon::Question);
    // On close the path of the opened file is written to the settings under file and file_path.
    EXPECT_EQ(ReadSetting(state, "file", "file_path"), Path("opened.dat").toStdString());
    EXPECT_EQ(ReadBack("opened.dat"), defaultImage_);  // No: not saved
}

TEST_F(FileCommandsTest, ClosingAfterARadioReadStoresNoPathAndAsksOnlyAboutEdits) {
    // The memory came from the radio and a path is set, but nothing was edited, so closing asks
    // nothing and stores an empty path, while Open asks after a radio read.
    state.ReadFromRadio = true;
    state.CurrentFilePath = Path("earlier.dat").toStdString();
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ReadSetting(state, "file", "file_path"), "");
}

TEST_F(FileCommandsTest, ClosingWithYesSavesAndAFailedSaveKeepsTheWindowOpen) {
    EditSomething();
    messages.answers = {Answer::Yes};
    files.paths = {std::nullopt};
    // Yes with a cancelled save dialog makes close() return false, so the window stays open and
    // keeps the edit.
    EXPECT_FALSE(Frame().close());
    messages.answers = {Answer::Yes};
    files.paths = {Path("closing.dat").toStdString()};
    EXPECT_TRUE(Frame().close());
    EXPECT_EQ(ReadBack("closing.dat"), state.CurrentImage);
    // After the save on closing, the stored path is the file just written.
    EXPECT_EQ(ReadSetting(state, "file", "file_path"), Path("closing.dat").toStdString());
}

TEST_F(FileCommandsTest, LetterAcceleratorsActOnTheMainFormButNotInADialogEdit) {
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    Frame().activateWindow();
    EditSomething();
    // On a switch cell of the table no letter starts an edit.
    ClickCell(1, col::Power);
    messages.answers = {Answer::Cancel};
    // N runs New as an accelerator, and the queued Cancel ends it at the prompt.
    PressKey(Qt::Key_N);
    ASSERT_EQ(messages.shown.size(), 1u);  // N ran New, which asked first
    EXPECT_EQ(messages.shown[0].text, Msg(90026) + " " + Msg(2004));
    // In a dialog's edit the letters are text.
    QDialog dialog(&Frame());
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    edit->setFocus();
    // The letters N, O, S, A and R go into the edit as text; none of them runs a command, so no
    // further prompt and no file dialog appear.
    QTest::keyClicks(edit, "NOSAR");
    EXPECT_EQ(edit->text(), "NOSAR");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(files.requests.empty());
}

}  // namespace
}  // namespace nvc::ui::test
