#pragma once
// A program directory of its own for every test, the desktop program started in it with
// recording message boxes and file dialogs, helpers that answer modal dialogs and that use
// the channel table with clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/app_state.h"
#include "core/image/channel_record.h"
#include "core/app/settings_store.h"
#include "ui/app/application.h"
#include "ui/app/main_frame.h"
#include "ui/editor/channel_table_view.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"

namespace nvc::ui::test {

// Answers in the order queued; records every request. With no answer queued the box
// counts as unexpected and answers Cancel (or No / Ok where that is the only way out).
class ScriptedMessages : public MessageBoxes {
public:
    Answer Show(const MessageRequest& request) override {
        shown.push_back(request);
        if (answers.empty()) {
            ++unexpected;
            if (request.buttons == Buttons::Ok) return Answer::Ok;
            return request.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        }
        Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<Answer> answers;
    std::vector<MessageRequest> shown;
    int unexpected = 0;
};

class ScriptedFiles : public FileChooser {
public:
    std::optional<std::string> ChooseOpen(const FileRequest& request) override {
        return Next(request, "open");
    }
    std::optional<std::string> ChooseSave(const FileRequest& request) override {
        return Next(request, "save");
    }

    // nullopt: the user cancels.
    std::deque<std::optional<std::string>> paths;
    std::vector<std::pair<std::string, FileRequest>> requests;

private:
    std::optional<std::string> Next(const FileRequest& request, const char* kind) {
        requests.emplace_back(kind, request);
        if (paths.empty()) return std::nullopt;
        auto path = paths.front();
        paths.pop_front();
        return path;
    }
};

// The window title without the file name and unsaved mark that may stand before it:
// the text of RefreshTitle.
inline std::string TitleAfterFileName(const QWidget& frame) {
    const QString title = frame.windowTitle();
    const qsizetype dash = title.lastIndexOf(" - ");
    return (dash < 0 ? title : title.mid(dash + 3)).toStdString();
}

// Runs `act` on the next modal dialog as soon as it is shown.
inline void WhenModal(std::function<void(QWidget*)> act, int attempts = 200) {
    QTimer::singleShot(0, [act, attempts] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
        } else if (attempts > 0) {
            QTimer::singleShot(5, [act, attempts] { WhenModal(act, attempts - 1); });
        }
    });
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFile::copy(QDir(NVC_BIN_DIR).filePath("language.sys"), Path("language.sys")));
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    std::string ProgramDir() const { return dir_.path().toStdString(); }
    void WriteFile(const QString& name, const QByteArray& content) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Starts the program as main() does, in the test's own program directory.
    void Start() {
        services_ = DesktopServices{&messages, &files,
                                    [this](const QString& path) {
                                        openedDocuments.push_back(path);
                                        return documentsOpen;
                                    },
                                    [this](const QString& dir) {
                                        restartedIn.push_back(dir);
                                        return true;
                                    }};
        if (serialControls) services_.makeSerialControl = serialControls;
        services_.linkTimeouts = linkTimeouts;
        app_ = std::make_unique<CNvc11App>(state, services_);
        ASSERT_TRUE(app_->InitInstance(ProgramDir(), false));
    }
    CMainFrame& Frame() { return *app_->MainFrame(); }
    // Starts the program on edition q-ax1's 450 MHz band with these channel records (nothing
    // unsaved) and waits until its window is on the screen.
    void StartOnQax1(const std::vector<std::pair<int, std::string>>& channels) {
        Start();
        state.EditionKey = "q-ax1";
        BuildDefaultImage(state, state.CurrentImage);
        for (const auto& [channel, record] : channels) WriteChannelRecord(state.CurrentImage, channel, record);
        DetectBand(state, state.CurrentImage);
        state.SavedImage = state.CurrentImage;
        // As opening a file would: the image and a fresh history.
        Frame().History().Clear();
        Frame().MainForm()->DecodeImage();
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }
    std::string Msg(int number) const { return LoadMessage(state, number); }
    // The message with its %n filled by the arguments, as the core fills them.
    std::string Msg(int number, const std::vector<std::string>& arguments) const {
        std::vector<CoreText> texts;
        for (const std::string& argument : arguments) texts.push_back(Lit(argument));
        return FormatText(nvc::Msg(number, texts), CatalogueLookup(state));
    }

    // The main form's channel table as a person uses it: channel 1..16, table column 1..9.
    ChannelTableView& Table() { return Frame().MainForm()->Table(); }
    QModelIndex TableCell(int channel, int column) { return Table().model()->index(channel - 1, column - 1); }
    // The text the cell shows.
    std::string CellText(int channel, int column) { return TableCell(channel, column).data().toString().toStdString(); }
    // The colour the cell's text is drawn in.
    QColor CellTextColour(int channel, int column) {
        const QVariant brush = TableCell(channel, column).data(Qt::ForegroundRole);
        return brush.isValid() ? brush.value<QBrush>().color() : Table().palette().color(QPalette::Text);
    }
    // A click where the cell is drawn; as a window manager does, the click first makes
    // the table's window the active one.
    void ClickCell(int channel, int column, Qt::KeyboardModifiers keys = {}) {
        if (QApplication::activeWindow() != Table().window()) {
            Table().window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(Table().window()));
        }
        QTest::mouseClick(Table().viewport(), Qt::LeftButton, keys, Table().visualRect(TableCell(channel, column)).center());
    }
    // A key as the keyboard sends it: to the widget that has the focus.
    void PressKey(int key, Qt::KeyboardModifiers keys = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), keys);
        QApplication::processEvents();
    }
    // Channels first..last selected as a person does: a click on the first, then Shift+Down.
    void SelectChannelsWithKeys(int first, int last) {
        ClickCell(first, col::RxFrequency);
        for (int channel = first; channel < last; ++channel) PressKey(Qt::Key_Down, Qt::ShiftModifier);
    }

    template <typename T>
    T* Find(const char* name) {
        T* widget = Frame().findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void TearDown() override {
        if (app_ && app_->MainFrame()) {
            // Leave without the closing prompt.
            state.SavedImage = state.CurrentImage;
            app_->MainFrame()->hide();
        }
        app_.reset();
    }

    QTemporaryDir dir_;
    AppState state;
    ScriptedMessages messages;
    ScriptedFiles files;
    std::vector<QString> openedDocuments;
    // What the desktop's document opener answers.
    bool documentsOpen = true;
    std::vector<QString> restartedIn;
    // Set before Start() to give the windows other serial controls than real ports.
    std::function<std::unique_ptr<SerialControl>()> serialControls;
    // The time-outs the windows' links wait; the protocol's unless a test sets quicker ones.
    LinkTimeouts linkTimeouts;
    DesktopServices services_;
    std::unique_ptr<CNvc11App> app_;
};

}  // namespace nvc::ui::test
