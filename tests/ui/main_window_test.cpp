// The main window as a user handles it: the main form's window cannot be closed and the
// commands survive without it; the closing question dismissed keeps the program and its
// edits; the frame stays on the screen and scrolls a form that does not fit; the table
// grows with the window; Tab leaves the table.
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ui/app/command_ids.h"
#include "ui/app/qt_dialogs.h"
#include "ui/editor/main_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

class MainWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
    }
    void ShowFrame() {
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        Frame().activateWindow();
        QApplication::processEvents();
    }
    QMdiSubWindow* FormWindow() { return Frame().MdiArea()->subWindowList().first(); }
    void EditSomething() {
        auto* squelch = Find<QComboBox>("squelch_list");
        squelch->setCurrentIndex((squelch->currentIndex() + 1) % squelch->count());
        ASSERT_NE(state.CurrentImage, state.SavedImage);
    }
    // Resizes the frame and lets the layouts and the MDI area follow.
    void ResizeFrame(int width, int height) {
        Frame().resize(width, height);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
};

TEST_F(MainWindowTest, TheMainFormWindowRefusesEveryWayOfClosing) {
    ShowFrame();
    QMdiSubWindow* child = FormWindow();
    EXPECT_EQ(child->systemMenu(), nullptr);
    EXPECT_FALSE(child->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(child->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(child->close());
    Frame().MdiArea()->setActiveSubWindow(child);
    QTest::keyClick(child, Qt::Key_F4, Qt::ControlModifier);
    Frame().MdiArea()->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(Frame().MainForm(), nullptr);
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(child->isVisible());
}

TEST_F(MainWindowTest, NewAndOpenStaySafeShouldTheFormBeGone) {
    delete FormWindow();
    ASSERT_EQ(Frame().MainForm(), nullptr);
    const std::string defaults = state.CurrentImage;
    state.CurrentImage[100] = state.CurrentImage[100] == '0' ? '1' : '0';
    state.SavedImage = state.CurrentImage;
    Frame().OnCommand(cmd::kNew);
    EXPECT_EQ(state.CurrentImage, defaults);
    EXPECT_EQ(state.SavedImage, defaults);
    WriteFile("other.dat", QByteArray::fromStdString(state.CurrentImage));
    files.paths = {Path("other.dat").toStdString()};
    Frame().OnCommand(cmd::kOpen);
    EXPECT_EQ(state.CurrentFilePath, Path("other.dat").toStdString());
}

TEST_F(MainWindowTest, ClosingQuestionDismissedKeepsTheProgramAndItsEdits) {
    ShowFrame();
    EditSomething();
    const std::string edited = state.CurrentImage;
    messages.answers = {Answer::Cancel};  // what Escape or the box's close button answer
    EXPECT_FALSE(Frame().close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(state.CurrentImage, edited);
    EXPECT_TRUE(files.requests.empty());
    // Yes and No keep their meaning: No ends the program without saving.
    messages.answers = {Answer::No};
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(files.requests.empty());
}

// How the real message box answers when it is left by each way.
TEST(QtMessageBoxesTest, EscapeAndTheCloseBoxAnswerCancelNeverNo) {
    QtMessageBoxes boxes;
    struct Case {
        Buttons buttons;
        std::function<void(QMessageBox*)> act;
        Answer expected;
    };
    auto key = [](Qt::Key k) { return [k](QMessageBox* box) { QTest::keyClick(box, k); }; };
    auto press = [](QMessageBox::StandardButton b) { return [b](QMessageBox* box) { box->button(b)->click(); }; };
    const Case cases[] = {
        {Buttons::YesNo, key(Qt::Key_Escape), Answer::Cancel},
        {Buttons::YesNo, [](QMessageBox* box) { box->close(); }, Answer::Cancel},
        {Buttons::YesNo, press(QMessageBox::No), Answer::No},
        {Buttons::YesNo, press(QMessageBox::Yes), Answer::Yes},
        {Buttons::YesNoCancel, key(Qt::Key_Escape), Answer::Cancel},
        {Buttons::Ok, key(Qt::Key_Escape), Answer::Ok},
    };
    for (const Case& c : cases) {
        int visibleButtons = 0;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) visibleButtons += button->isVisible() ? 1 : 0;
            c.act(box);
        });
        EXPECT_EQ(boxes.Show({"question", "caption", c.buttons, Icon::Question, Answer::Yes}), c.expected);
        if (c.buttons == Buttons::YesNo) {
            EXPECT_EQ(visibleButtons, 2);  // still only Yes and No
        }
    }
}

// The buttons speak the interface's language: the catalogue's OK, Cancel, Yes and No.
TEST_F(MainWindowTest, MessageBoxButtonsCarryTheCatalogueTexts) {
    Start();
    state.LanguageOffset = kChineseOffset;
    QtMessageBoxes boxes;
    boxes.SetButtonTexts(ButtonTexts(state));
    for (Buttons buttons : {Buttons::YesNoCancel, Buttons::OkCancel}) {
        QStringList shown;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) shown << button->text();
            box->reject();
        });
        boxes.Show({"question", "caption", buttons, Icon::Question, Answer::Cancel});
        const QStringList expected = buttons == Buttons::OkCancel
                                         ? QStringList{"确定", "取消"}
                                         : QStringList{"是(&Y)", "否(&N)", "取消"};
        for (const QString& text : expected) EXPECT_TRUE(shown.contains(text)) << text.toStdString();
    }
}

// A report's lines stand, already shown, in a scrolling area beneath the summary.
TEST(QtMessageBoxesTest, DetailsAreShownAtOnceBeneathTheText) {
    QtMessageBoxes boxes;
    QString shownText, shownDetails;
    bool detailsVisible = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownDetails = box->detailedText();
        for (QTextEdit* area : box->findChildren<QTextEdit*>()) detailsVisible = detailsVisible || area->isVisible();
        box->button(QMessageBox::Ok)->click();
    });
    std::string report;
    for (int n = 1; n <= 40; ++n) report += "line " + std::to_string(n) + "\n";
    EXPECT_EQ(boxes.ShowWithDetails({"40 taken, 0 skipped", std::nullopt, Buttons::Ok, Icon::Information, Answer::Ok}, report),
              Answer::Ok);
    EXPECT_EQ(shownText, "40 taken, 0 skipped");
    EXPECT_EQ(shownDetails.toStdString(), report);
    EXPECT_TRUE(detailsVisible);
}

TEST(FramePlacementTest, FormulaFirstThenInsideTheAvailableArea) {
    struct Case {
        QSize screen;
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        // Room enough: the formula as it stands.
        {{1024, 768}, {0, 0, 1024, 740}, {117, 86, 790, 572}},
        // A panel at the top pushes the frame below it, and the window leaves room for its
        // title bar and borders within the rest.
        {{800, 600}, {0, 24, 800, 576}, {5, 24, 790, 548}},
        // Scale factor 2 on 1280 x 1024: the window with room for its decorations fills the
        // screen from its corner.
        {{640, 512}, {0, 0, 640, 512}, {0, 0, 636, 484}},
    };
    for (const Case& c : cases) EXPECT_EQ(FrameRect(c.screen, c.available), c.expected);
}

TEST_F(MainWindowTest, FrameOutsideTheScreenIsPulledInsideAndTheFormScrolls) {
    ShowFrame();
    Frame().move(-150, -84);
    KeepFrameInside(Frame(), QRect(0, 0, 640, 512));
    const QRect outer = Frame().frameGeometry();
    EXPECT_TRUE(QRect(0, 0, 640, 512).contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width()
                                                       << "x" << outer.height();
    ResizeFrame(400, 300);
    QMdiSubWindow* child = FormWindow();
    // The form keeps the size it needs; the area scrolls to show the rest.
    EXPECT_GE(child->width(), child->minimumSizeHint().width());
    EXPECT_GE(child->height(), child->minimumSizeHint().height());
    EXPECT_GT(Frame().MdiArea()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(Frame().MdiArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(Frame().MdiArea()->verticalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, TheChannelTableTakesTheRoomOfALargerWindow) {
    ShowFrame();
    ChannelTableView& table = Table();
    const QSize before = table.size();
    ResizeFrame(1200, 900);
    QWidget* viewport = Frame().MdiArea()->viewport();
    EXPECT_EQ(FormWindow()->size(), viewport->size());
    EXPECT_GT(table.width(), before.width() + 300);
    EXPECT_GT(table.height(), before.height() + 250);
    const auto rowsHeight = [&table] {
        int rows = 0;
        for (int r = 0; r < table.model()->rowCount(); ++r) rows += table.rowHeight(r);
        return rows;
    };
    int columns = 0;
    for (int c = 0; c < table.model()->columnCount(); ++c) columns += table.columnWidth(c);
    EXPECT_EQ(columns, table.viewport()->width());
    EXPECT_EQ(rowsHeight(), table.viewport()->height());
    // Back to the default size, every row is whole again.
    ResizeFrame(kFrameWidth, kFrameHeight);
    EXPECT_LE(rowsHeight(), table.viewport()->height());
    EXPECT_EQ(FormWindow()->pos(), QPoint(0, 0));
}

TEST_F(MainWindowTest, TabLeavesTheChannelTableAndArrowsMoveInsideIt) {
    ShowFrame();
    std::vector<int> edited;
    Frame().MainForm()->SetChannelEditor(
        [&] { edited.push_back(Frame().MainForm()->Model().Selection().SelectedRow); });
    ClickCell(1, col::RxFrequency);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Table().CurrentChannel(), 3);
    PressKey(Qt::Key_C);
    EXPECT_EQ(edited, std::vector<int>{3});  // the row the keys moved to
    for (auto modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        ClickCell(3, col::RxFrequency);
        ASSERT_TRUE(Table().hasFocus());
        PressKey(modifier == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, modifier);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, &Table());
        EXPECT_TRUE(Frame().MainForm()->isAncestorOf(focus)) << focus->objectName().toStdString();
    }
}

}  // namespace
}  // namespace nvc::ui::test
