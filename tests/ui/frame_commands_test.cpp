// The test password gate, Test mode and Batch write gates, help, the debug commands,
// the language switch and opening or activating child forms.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "ui/app/command_ids.h"
#include "ui/app/password_dialog.h"
#include "ui/app/qt_dialogs.h"
#include "core/app/program_places.h"
#include "ui/app/user_manual.h"
#include "ui/editor/main_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// Entered exactly as it stands, this value unlocks the gate; the lowercased copy in the
// wrong-password test shows that the comparison keeps case.
constexpr const char* kPassword = "WZLHBTQMVC859";

// Types the password into the gate's dialog and confirms (or cancels) it.
void AnswerPassword(const QString& typed, bool confirm, QString* caption = nullptr, QString* prompt = nullptr,
                    QLineEdit::EchoMode* echo = nullptr) {
    // WhenModal only queues this handler for the next modal dialog, so each call must come before
    // the command that opens the dialog; if the command ran first, nothing would answer the
    // dialog.
    WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<CPasswordDlg*>(modal);
        // A different modal here means the command opened some other dialog, and the pointer casts
        // below would be null.
        ASSERT_NE(dialog, nullptr);
        if (caption) *caption = dialog->windowTitle();
        // Prompt, edit and buttons are found by object name, so renaming them in the dialog breaks
        // every password test.
        if (prompt) *prompt = dialog->findChild<QLabel*>("password_prompt")->text();
        auto* edit = dialog->findChild<QLineEdit*>("password_edit");
        if (echo) *echo = edit->echoMode();
        // Each opening of the gate must start with an empty field, so nothing typed earlier is
        // offered again.
        EXPECT_TRUE(edit->text().isEmpty());
        edit->setText(typed);
        // The one helper covers both outcomes by picking the button's object name from confirm.
        dialog->findChild<QPushButton*>(confirm ? "ok_button" : "cancel_button")->click();
    });
}

TEST_F(UiTest, RightPasswordUnlocksTestModeAndBatchWrite) {
    Start();
    QString caption, prompt;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    AnswerPassword(kPassword, true, &caption, &prompt, &echo);
    // Only here does the dialog open and the queued answer run, so caption, prompt and echo are
    // filled in after this line.
    Frame().OnCommand(cmd::kTestPassword);
    EXPECT_EQ(caption.toStdString(), Msg(5201));
    EXPECT_EQ(prompt.toStdString(), Msg(5203));
    // Password echo masks the typed characters rather than showing them.
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_TRUE(state.TestUnlocked);
    EXPECT_TRUE(Frame().Action(cmd::kTestMode)->isEnabled());
    EXPECT_TRUE(Frame().Action(cmd::kBatchWrite)->isEnabled());
    // A right answer unlocks without any message box; only failures speak.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UiTest, WrongPasswordGraysTheTestCommandsEvenWithTheDebugMarker) {
    // With the debug marker file in the working directory, the test commands start enabled, which
    // the ASSERT below checks before the wrong answer.
    WriteFile("isdebug.txt", "x");
    Start();
    ASSERT_TRUE(Frame().Action(cmd::kTestMode)->isEnabled());
    // Case matters.
    AnswerPassword(QString(kPassword).toLower(), true);
    Frame().OnCommand(cmd::kTestPassword);
    EXPECT_FALSE(state.TestUnlocked);
    EXPECT_FALSE(Frame().Action(cmd::kTestMode)->isEnabled());
    EXPECT_FALSE(Frame().Action(cmd::kBatchWrite)->isEnabled());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(5202));
    // A null caption means the message box falls back to its default title.
    EXPECT_EQ(messages.shown[0].caption, std::nullopt);
}

TEST_F(UiTest, CancelledPasswordChangesNothing) {
    Start();
    AnswerPassword(kPassword, false);
    Frame().OnCommand(cmd::kTestPassword);
    EXPECT_FALSE(state.TestUnlocked);
    EXPECT_FALSE(Frame().Action(cmd::kTestMode)->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UiTest, TestModeAndBatchWriteNeedTheUnlockAndARadioRead) {
    Start();
    int runs = 0;
    // Counting by 1 and by 10 lets one total show which handler ran and how often: 11 means each
    // ran once.
    Frame().SetCommandHandler(cmd::kTestMode, [&] { ++runs; });
    Frame().SetCommandHandler(cmd::kBatchWrite, [&] { runs += 10; });
    // While locked, the gate gives no message, which tells this case apart from the unlocked one
    // below.
    Frame().OnCommand(cmd::kTestMode);  // locked: nothing
    EXPECT_TRUE(messages.shown.empty());
    state.TestUnlocked = true;
    Frame().OnCommand(cmd::kTestMode);
    Frame().OnCommand(cmd::kBatchWrite);
    // Unlocked but without a read from the radio, both commands show message 6801 and their
    // handlers do not run.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, Msg(6801));
    EXPECT_EQ(messages.shown[1].text, Msg(6801));
    EXPECT_EQ(runs, 0);
    state.ReadFromRadio = true;
    Frame().OnCommand(cmd::kTestMode);
    Frame().OnCommand(cmd::kBatchWrite);
    // With both conditions set, each handler runs once: 1 + 10 = 11.
    EXPECT_EQ(runs, 11);
}

TEST_F(UiTest, HelpOpensTheEditionsFileAsOneArgumentWhenItIsThere) {
    // A program directory with blanks and shell characters stays one path.
    const QString dir = Path("a dir; rm -rf x");
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile(dir + "/nvc446e.chm").open(QIODevice::WriteOnly);
    Start();
    // Program and data directories both point at the new directory, so the edition's help file is
    // looked for only there.
    state.ProgramDir = dir.toStdString();
    state.DataDirs = {state.ProgramDir};
    Frame().OnCommand(cmd::kHelpTopics);
    ASSERT_EQ(openedDocuments.size(), 1u);
    // The file is opened by its full path, not through the manual fallback.
    EXPECT_EQ(openedDocuments[0], dir + "/nvc446e.chm");
    EXPECT_TRUE(messages.shown.empty());
}

// Without the edition's file, or when nothing opens it, Help and F1 open the HTML manual
// installed beside the program; when that cannot be opened either, a message gives its path.
TEST_F(UiTest, HelpFallsBackToTheManualAndNamesItWhenNothingOpensIt) {
    Start();
    const QString manual = FindUserManual(state);
    ASSERT_FALSE(manual.isEmpty()) << "the build puts help/index.html beside the program";
    // Position 0 is the working directory and position 1 is beside the executable, as the
    // place-order test below shows; finding the manual at 1 means the working directory holds
    // none.
    ASSERT_GE(UserManualPlaces(state).size(), 2);
    EXPECT_EQ(manual, UserManualPlaces(state)[1]);  // nothing in the working directory
    QFile page(manual);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Each anchor or word is a section the manual must keep; a missing one fails with its name.
    for (const char* topic : {"id=\"start\"", "id=\"read\"", "id=\"edit\"", "id=\"write\"", "id=\"files\"",
                              "id=\"test\"", "id=\"trouble\"", "dialout"})
        EXPECT_TRUE(html.contains(topic)) << topic;

    Frame().OnCommand(cmd::kHelpTopics);  // no nvc446e.chm here
    ASSERT_EQ(openedDocuments.size(), 1u);
    EXPECT_EQ(openedDocuments[0], manual);
    EXPECT_TRUE(messages.shown.empty());

    // The edition's file exists but nothing opens it: the manual is tried next.
    WriteFile("nvc446e.chm", "");
    // With document opening turned off, every open attempt is still recorded but fails, so both
    // the edition's file and the manual are tried in turn.
    documentsOpen = false;
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    Frame().activateWindow();
    // Pressing F1 on the main form has to reach the same help command, so the frame is shown and
    // made active first.
    QTest::keyClick(Frame().MainForm(), Qt::Key_F1);
    // One entry from the first command plus two attempts now gives three.
    ASSERT_EQ(openedDocuments.size(), 3u);
    EXPECT_EQ(openedDocuments[1], Path("nvc446e.chm"));
    EXPECT_EQ(openedDocuments[2], manual);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Message 8040 takes the manual's path as its argument.
    EXPECT_EQ(messages.shown[0].text, QString::fromStdString(Msg(8040)).arg(manual).toStdString());
}

// A manual of the technician's own in the working directory comes before the one beside
// the executable, which comes before the installed one.
TEST(UserManualTest, WorkingDirectoryIsTheFirstPlace) {
    QTemporaryDir dir;
    AppState state;
    // Working directory, binary directory and install directory become the three manual places, in
    // that order.
    PlaceProgramFiles(state, ProgramPlaces{dir.path().toStdString(), NVC_BIN_DIR, "/usr/share/nvc11", {}});
    const QStringList places = UserManualPlaces(state);
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[0], dir.filePath("help/index.html"));
    EXPECT_EQ(places[1], QDir(NVC_BIN_DIR).filePath("help/index.html"));
    EXPECT_EQ(places[2], "/usr/share/nvc11/help/index.html");
    // The build puts a manual beside the binary, so without one in the working directory the
    // second place wins.
    EXPECT_EQ(FindUserManual(state), places[1]);
    ASSERT_TRUE(QDir(dir.path()).mkpath("help"));
    // An empty file is enough to be found; only its existence counts.
    QFile(places[0]).open(QIODevice::WriteOnly);
    EXPECT_EQ(FindUserManual(state), places[0]);
}

TEST_F(UiTest, SecondDebugCommandShowsTheRepeatedDigits) {
    WriteFile("isdebug.txt", "");
    Start();
    Frame().Action(cmd::kTest2)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    // This debug command shows a fixed digit string with no caption, and only when the debug
    // marker is present.
    EXPECT_EQ(messages.shown[0].text, "1231231231");
    EXPECT_EQ(messages.shown[0].caption, std::nullopt);
}

TEST_F(UiTest, LanguageSwitchAsksClosesStoresAndRestarts) {
    Start();
    Frame().show();
    // Cancel at the language question must leave the window, the restart list and the stored
    // language untouched.
    messages.answers = {Answer::Cancel};
    Frame().Action(cmd::kChinese)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Language has changed, you need to restart the software.");
    EXPECT_EQ(messages.shown[0].caption, "Information");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(messages.shown[0].icon, Icon::Question);
    EXPECT_TRUE(restartedIn.empty());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(ReadSetting(state, "language", "language"), "");

    // OK: the closing prompt (an edit is pending: answered No), the setting, the restart.
    state.CurrentImage[0] = state.CurrentImage[0] == '0' ? '1' : '0';
    // The answers are used in order: OK to the language question, then No to the save question at
    // closing.
    messages.answers = {Answer::Ok, Answer::No};
    Frame().Action(cmd::kChinese)->trigger();
    // One message from the cancelled attempt plus the two now gives three.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].caption, Msg(90005));
    EXPECT_EQ(ReadSetting(state, "language", "language"), "100000");
    ASSERT_EQ(restartedIn.size(), 1u);
    // The restart happens in the program directory, and the frame is closed before that.
    EXPECT_EQ(restartedIn[0].toStdString(), ProgramDir());
    EXPECT_FALSE(Frame().isVisible());
}

TEST_F(UiTest, FormCommandsOpenOnceAndActivateTheOpenWindow) {
    Start();
    int created = 0;
    // The factory counts its calls, so a second creation for the same command would show.
    Frame().SetFormFactory(cmd::kTestFrequency, [&] {
        ++created;
        auto* form = new QLabel("test frequencies");
        return form;
    });
    // A changed title lets the check below show that opening a form refreshes it.
    Frame().setWindowTitle("changed");
    Frame().OnCommand(cmd::kTestFrequency);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Frame().windowTitle().toStdString(), "NVC446 V2.13    [UHF:446MHz]");  // title refreshed
    QMdiSubWindow* window = Frame().FormWindow(cmd::kTestFrequency);
    ASSERT_NE(window, nullptr);
    // Activating the first child, the main form, makes the form window inactive, so a second
    // command must reactivate it rather than only leave it as it was.
    Frame().MdiArea()->setActiveSubWindow(Frame().MdiArea()->subWindowList().first());
    Frame().OnCommand(cmd::kTestFrequency);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), window);
    // Two children mean the main form and the one form; no duplicate was made.
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
    // Closing the window lets the next command create a new one.
    window->close();
    // Closing only schedules deletion; flushing the deferred deletes destroys the window, and only
    // then does the frame forget it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().FormWindow(cmd::kTestFrequency), nullptr);
    Frame().OnCommand(cmd::kTestFrequency);
    EXPECT_EQ(created, 2);
}

}  // namespace
}  // namespace nvc::ui::test

namespace nvc::ui::test {
namespace {

TEST_F(UiTest, AboutCommandShowsTheAboutBoxAndExitCloses) {
    Start();
    Frame().show();
    QString title;
    // The About box is modal, so the handler must be queued before the action opens it and accepts
    // it to let the trigger return.
    WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        EXPECT_EQ(modal->objectName(), "about_dialog");
        static_cast<QDialog*>(modal)->accept();
    });
    Frame().Action(cmd::kAbout)->trigger();
    EXPECT_EQ(title.toStdString(), Msg(90040) + " NVC446");
    Frame().Action(cmd::kExit)->trigger();
    EXPECT_FALSE(Frame().isVisible());
    // Exit closes the frame directly when the image is unchanged.
    EXPECT_TRUE(messages.shown.empty());  // nothing unsaved: no question
}

TEST(QtDialogsTest, PairedFiltersBecomeQtFilters) {
    // A description that already holds its pattern stays as it is, and the trailing empty pair
    // adds no entry.
    EXPECT_EQ(QtFilterList("Parameter files(*.dat)|*.dat||"), QStringList{"Parameter files(*.dat)"});
    // A bare description gets its pattern appended after a space in parentheses, one entry per
    // description and pattern pair.
    EXPECT_EQ(QtFilterList("Parameter files|*.dat|All|*.*|"),
              (QStringList{"Parameter files (*.dat)", "All (*.*)"}));
    EXPECT_TRUE(QtFilterList("").isEmpty());
}

}  // namespace
}  // namespace nvc::ui::test
