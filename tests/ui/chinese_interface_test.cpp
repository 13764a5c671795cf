// The desktop program with the Chinese interface (language 100000): every window, dialog
// and menu is opened and every text a user sees there is collected; no English word may be
// among them but the technical abbreviations a Chinese technician uses as they are.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <set>

#include "core/app/edition.h"
#include "sim/fake_clock.h"
#include "sim/in_process_control.h"
#include "sim/radio_memory_file.h"
#include "sim/virtual_radio.h"
#include "ui/alignment/adjust_dialog.h"
#include "ui/alignment/custom_band_dialog.h"
#include "ui/app/command_ids.h"
#include "ui/editor/channel_edit_dialog.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// Abbreviations and units that stay as they are in a Chinese interface, and the words of
// a serial device's path ("/dev/ttyS0") that the port form shows beside each port.
const std::set<QString> kAllowedWords = {"MHz", "kHz", "QT",  "DQT", "CSV", "PDF", "COM", "ID",
                                         "RX",  "TX",  "TOT", "PMR", "UHF", "VHF", "dev", "ttyS"};

// The words of the edition's own lines (product and model names, release and owner lines):
// data of the edition profile, shown as they stand in either language.
std::set<QString> EditionWords(const std::string& key) {
    std::set<QString> words;
    const Edition* edition = FindEdition(key);
    if (!edition) return words;
    const QRegularExpression word("[A-Za-z]{2,}");
    for (const char* text : {edition->titleName, edition->productName, edition->modelLine, edition->releaseLine,
                             edition->ownerLine}) {
        auto it = word.globalMatch(QString::fromUtf8(text));
        while (it.hasNext()) words.insert(it.next().captured());
    }
    return words;
}

class ChineseInterfaceTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The debug marker shows the test menu and unlocks test mode and batch write.
        WriteFile("isdebug.txt", "");
        WriteFile("system.ini", "[language]\nlanguage=100000\n[computer]\ncom=com1\n");
        serialControls = [this]() -> std::unique_ptr<SerialControl> {
            return std::make_unique<sim::InProcessControl>(radio_ ? sim::RadioResponder(*radio_) : nullptr, clock_);
        };
    }

    void Add(const QString& where, const QString& text) {
        if (!text.trimmed().isEmpty()) texts_.emplace_back(where, text);
    }

    void AddAction(const QString& where, QAction* action) {
        if (action->isSeparator()) return;
        Add(where, action->text());
        Add(where, action->toolTip());
        Add(where, action->statusTip());
        if (action->menu()) CollectMenu(action->menu());
    }

    void CollectMenu(QMenu* menu) {
        Add("menu", menu->title());
        for (QAction* action : menu->actions()) AddAction("menu " + menu->objectName(), action);
    }

    // The texts of a window and every control of it that the user can see.
    void Collect(QWidget* window) {
        const QString where = window->objectName();
        Add(where, window->windowTitle());
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            if (widget != window && !widget->isVisibleTo(window)) continue;
            const QString name = where + "/" + widget->objectName();
            Add(name, widget->toolTip());
            // What a screen reader says: the accessible name, and a toolbar's title, which
            // is also its name in the menu of toolbars.
            Add(name, widget->accessibleName());
            if (qobject_cast<QToolBar*>(widget)) Add(name, widget->windowTitle());
            for (QAction* action : widget->actions()) AddAction(name, action);
            if (auto* label = qobject_cast<QLabel*>(widget)) Add(name, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) Add(name, button->text());
            if (auto* group = qobject_cast<QGroupBox*>(widget)) Add(name, group->title());
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) Add(name, edit->placeholderText());
            if (auto* combo = qobject_cast<QComboBox*>(widget))
                for (int i = 0; i < combo->count(); ++i) Add(name, combo->itemText(i));
            if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) CollectModel(name, *view->model());
        }
    }

    // The cells of a list or table with their tips, and its column and row titles.
    void CollectModel(const QString& where, const QAbstractItemModel& model) {
        for (int c = 0; c < model.columnCount(); ++c) {
            Add(where, model.headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < model.rowCount(); ++r) {
                const QModelIndex cell = model.index(r, c);
                Add(where, cell.data().toString());
                Add(where, cell.data(Qt::ToolTipRole).toString());
            }
        }
        for (int r = 0; r < model.rowCount(); ++r) {
            Add(where, model.headerData(r, Qt::Vertical).toString());
            Add(where, model.headerData(r, Qt::Vertical, Qt::ToolTipRole).toString());
        }
    }

    // Runs a command whose window is modal, collects the window's texts and closes it.
    void CollectModal(const std::function<void()>& open) {
        bool seen = false;
        WhenModal([&](QWidget* modal) {
            seen = true;
            Collect(modal);
            static_cast<QDialog*>(modal)->reject();
        });
        open();
        EXPECT_TRUE(seen);
    }

    // The collected texts with an English word outside the allowed ones.
    std::vector<std::string> EnglishTexts() const {
        std::set<QString> allowed = kAllowedWords;
        for (const QString& word : EditionWords(state.EditionKey)) allowed.insert(word);
        const QRegularExpression word("[A-Za-z]{2,}");
        std::vector<std::string> found;
        for (const auto& [where, text] : texts_) {
            auto it = word.globalMatch(text);
            while (it.hasNext()) {
                if (allowed.count(it.next().captured())) continue;
                found.push_back((where + ": " + text).toStdString());
                break;
            }
        }
        return found;
    }

    std::vector<std::pair<QString, QString>> texts_;
    sim::FakeClock clock_;
    std::unique_ptr<sim::VirtualRadio> radio_;
};

TEST_F(ChineseInterfaceTest, EveryWindowDialogAndMenuSpeaksChinese) {
    Start();
    ASSERT_EQ(state.LanguageOffset, kChineseOffset);
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    sim::Memory memory{};
    ASSERT_TRUE(sim::MemoryFromImage(state.CurrentImage, memory));
    radio_ = std::make_unique<sim::VirtualRadio>(sim::RadioOptions{}, memory);

    // The main window with its menus (also the entries that start-up removes), toolbar,
    // status bar, main form and channel table.
    Collect(&Frame());
    for (QAction* action : Frame().menuBar()->actions()) AddAction("menu bar", action);
    for (QMenu* menu : Frame().findChildren<QMenu*>()) CollectMenu(menu);
    for (int id : {cmd::kOptionForm, cmd::kKeyForm, cmd::kChinese, cmd::kEnglish})
        AddAction("removed entry", Frame().Action(id));

    // The channel table's context menu, opened from the keyboard.
    ClickCell(1, col::RxFrequency);
    PressKey(Qt::Key_F10, Qt::ShiftModifier);
    auto* tableMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(tableMenu, nullptr);
    EXPECT_EQ(tableMenu->objectName(), "channel_table_menu");
    CollectMenu(tableMenu);
    QTest::keyClick(tableMenu, Qt::Key_Escape);

    // The child forms.
    for (int id : {cmd::kPortForm, cmd::kTestFrequency, cmd::kOptionForm, cmd::kKeyForm, cmd::kFleetWrite}) {
        Frame().OnCommand(id);
        QMdiSubWindow* window = Frame().FormWindow(id);
        ASSERT_NE(window, nullptr) << id;
        Collect(window);
    }

    // The modal windows of the menus.
    for (int id : {cmd::kRead, cmd::kWrite, cmd::kCompareWithRadio, cmd::kBatchWrite, cmd::kTestPassword,
                   cmd::kAbout, cmd::kTest1}) {
        SCOPED_TRACE(id);
        // Batch write needs a radio read first; a read then asks about that unsaved image.
        state.ReadFromRadio = id == cmd::kBatchWrite;
        CollectModal([&] { Frame().OnCommand(id); });
    }
    // The alignment window, on the radio in this process.
    {
        CAdjustDlg adjust(Frame(), &Frame(), std::chrono::milliseconds(20));
        ASSERT_TRUE(adjust.OnInitDialog());
        adjust.show();
        Collect(&adjust);
        adjust.OnExit();
    }
    // The dialogs of the channel table and the custom band.
    ClickCell(1, col::RxFrequency);
    CollectModal([&] { PressKey(Qt::Key_E, Qt::ControlModifier); });
    ClickCell(1, col::RxFrequency);
    CollectModal([&] { PressKey(Qt::Key_D, Qt::ControlModifier); });
    {
        CChannelEditDlg dialog(*Frame().MainForm(), messages, &Frame());
        dialog.show();
        Collect(&dialog);
    }
    {
        int confirmed = 0;
        CCustomBandDlg dialog(state, confirmed, &Frame());
        dialog.show();
        Collect(&dialog);
    }
    // What the message boxes of all this said.
    for (const MessageRequest& shown : messages.shown) {
        Add("message box", QString::fromStdString(shown.text));
        Add("message box caption", QString::fromStdString(shown.caption.value_or("")));
    }

    EXPECT_GT(texts_.size(), 300u);
    const std::vector<std::string> english = EnglishTexts();
    EXPECT_TRUE(english.empty()) << english.size() << " texts in English";
    for (const std::string& text : english) ADD_FAILURE() << text;
}

}  // namespace
}  // namespace nvc::ui::test
