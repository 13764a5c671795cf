// The test-frequency form in the desktop program, driven as a person drives it: opened by
// command 206, cells edited by click, F2 or typing, Enter walking down, Escape giving up an
// edit and then the form, OK writing the table back and Cancel discarding it.
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/alignment/title.h"
#include "core/image/memory_map.h"
#include "core/image/test_channels.h"
#include "ui/alignment/test_freq_form.h"
#include "ui/alignment/test_frequency_model.h"
#include "ui/alignment/test_frequency_view.h"
#include "ui/app/command_ids.h"
#include "ui/editor/image_history.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

constexpr int kRx = 0;
constexpr int kTx = 1;

class TestFreqFormTest : public UiTest {
protected:
    // The program on the 146..174 MHz band of an edition that takes any frequency from
    // 100 to 999 MHz, so that typed VHF frequencies keep their value.
    void StartOnVhfBand() {
        Start();
        state.EditionKey = "nvc18";
        ApplyBand(state, state.CurrentImage, "146");
        DetectBand(state, state.CurrentImage);
        state.SavedImage = state.CurrentImage;
        Frame().History().Clear();  // as opening a file would
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        QApplication::setActiveWindow(&Frame());
    }

    CTestFreqFrm* OpenForm() {
        Frame().OnCommand(cmd::kTestFrequency);
        auto* form = Frame().findChild<CTestFreqFrm*>();
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        }
        return form;
    }

    static QModelIndex Index(CTestFreqFrm* form, int row, int column) { return form->Model()->index(row, column); }
    static QString Cell(CTestFreqFrm* form, int row, int column) {
        return Index(form, row, column).data().toString();
    }
    static QColor Colour(CTestFreqFrm* form, int row, int column) {
        return Index(form, row, column).data(Qt::ForegroundRole).value<QColor>();
    }
    // A click where the cell is drawn: it becomes current and its editor opens.
    static void ClickCell(CTestFreqFrm* form, int row, int column) {
        TestFrequencyView* view = form->View();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(Index(form, row, column)).center());
    }
    static void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Each character to the widget that has the focus then: the first one typed on a cell
    // opens its editor, which takes the rest.
    static void Type(const QString& text) {
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    // The open cell editor, or nullptr.
    static QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    std::string Record(int record) const { return ReadField(state.CurrentImage, TestChannelRecordField(record)); }
    void Settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(TestFreqFormTest, CommandOpensTheFormOnceWithItsHeadingsAndLayout) {
    StartOnVhfBand();
    Frame().setWindowTitle("changed");
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Frame().windowTitle().toStdString(), TitleText(state));
    QMdiSubWindow* window = Frame().FormWindow(cmd::kTestFrequency);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), Msg(5001));
    EXPECT_EQ(form->OkButton()->text().toStdString(), Msg(90000));
    EXPECT_EQ(form->CancelButton()->text().toStdString(), Msg(90001));

    TestFrequencyView* view = form->View();
    const QAbstractItemModel* model = view->model();
    EXPECT_EQ(model->rowCount(), 16);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(kRx, Qt::Horizontal).toString().toStdString(), Msg(5002));
    EXPECT_EQ(model->headerData(kTx, Qt::Horizontal).toString().toStdString(), Msg(5003));
    EXPECT_EQ(model->headerData(15, Qt::Vertical).toString(), "16");
    // Each heading is drawn whole inside its column, smaller where it must be.
    for (int column : {kRx, kTx}) {
        const QFont font = model->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>();
        const QString text = model->headerData(column, Qt::Horizontal).toString();
        EXPECT_LT(QFontMetrics(font).horizontalAdvance(text), view->columnWidth(column) - 4) << column;
    }
    auto* corner = view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->accessibleName().toStdString(), Msg(4019));
    EXPECT_EQ(Cell(form, 0, kRx), "162.10000");
    EXPECT_EQ(Cell(form, 0, kTx), "162.00000");
    EXPECT_EQ(Cell(form, 8, kRx), "");
    EXPECT_EQ(Index(form, 0, kRx).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    // The number column, the two frequency columns and every row as the form always had them.
    EXPECT_EQ(view->verticalHeader()->width(), 74);
    EXPECT_EQ(view->columnWidth(kRx), 80);
    EXPECT_EQ(view->columnWidth(kTx), 80);
    EXPECT_EQ(view->rowHeight(15), 20);
    EXPECT_EQ(view->horizontalHeader()->height(), 20);
    // Every row and column shows whole inside the table.
    EXPECT_LE(view->columnViewportPosition(kTx) + view->columnWidth(kTx), view->viewport()->width());
    EXPECT_LE(view->rowViewportPosition(15) + view->rowHeight(15), view->viewport()->height());
    // Placed down and to the right of the corner, whole inside the main window.
    QTest::qWait(20);
    EXPECT_EQ(window->pos(), QPoint(200, 50));
    EXPECT_TRUE(Frame().MdiArea()->viewport()->rect().contains(window->geometry()))
        << window->geometry().bottom() << " below " << Frame().MdiArea()->viewport()->rect().bottom();

    // A second command activates the open window.
    Frame().MdiArea()->setActiveSubWindow(Frame().MdiArea()->subWindowList().first());
    Frame().OnCommand(cmd::kTestFrequency);
    EXPECT_EQ(Frame().findChildren<CTestFreqFrm*>().size(), 1);
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), window);
}

// A click, F2 and a typed character each open the cell's editor: a click and F2 with the
// cell's text selected, a character with itself replacing the text. Enter stores and moves
// down. The letters that are one-key commands of the menus are the table's too.
TEST_F(TestFreqFormTest, ClickF2AndTypingEditTheCellAndEnterStoresAndMovesDown) {
    StartOnVhfBand();
    state.CurrentFilePath = "kept.dat";
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ClickCell(form, 2, kTx);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "173.97500");
    EXPECT_EQ(Editor()->selectedText(), "173.97500");
    Key(Qt::Key_Escape);  // gives up the edit only
    ASSERT_EQ(QApplication::focusWidget(), form->View());

    const struct {
        const char* name;
        int row, column;
        std::function<void()> edit;
        const char* rx;
        const char* tx;
        bool red;
    } cases[] = {
        {"digits typed on a cell", 8, kRx, [] { Type("145.0031"); }, "145.00000", "145.00000", true},
        {"F2, then a new text", 9, kTx,
         [] {
             Key(Qt::Key_F2);
             Type("145.007");
         },
         "145.00625", "145.00625", true},
        {"F2 at the end of the text", 0, kRx,
         [] {
             Key(Qt::Key_F2);
             Key(Qt::Key_End);
             for (int i = 0; i < 4; ++i) Key(Qt::Key_Backspace);
             Type("25");
         },
         "162.12500", "162.00000", false},
        {"a click, then a new text", 10, kRx, [] { Type("150.0125"); }, "150.01250", "150.01250", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name).rfind("a click", 0) == 0)
            ClickCell(form, c.row, c.column);
        else
            form->View()->setCurrentIndex(Index(form, c.row, c.column));
        c.edit();
        ASSERT_NE(Editor(), nullptr);
        Key(Qt::Key_Return);
        EXPECT_EQ(Cell(form, c.row, kRx), c.rx);
        EXPECT_EQ(Cell(form, c.row, kTx), c.tx);
        EXPECT_EQ(Colour(form, c.row, kRx), c.red ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_EQ(QApplication::focusWidget(), form->View());
        EXPECT_EQ(form->View()->currentIndex(), Index(form, c.row + 1, c.column));
    }
    // "n" is File > New and "s" Save elsewhere: on a cell they are typed into it.
    Type("n");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "n");
    Type("s");
    EXPECT_EQ(Editor()->text(), "ns");
    Key(Qt::Key_Escape);
    EXPECT_EQ(state.CurrentFilePath, "kept.dat");
    EXPECT_TRUE(messages.shown.empty());
    // Nothing reaches the image before OK.
    EXPECT_EQ(state.CurrentImage, state.SavedImage);
}

// Enter walks down a column, from its last row to the top of the next column and from the
// last cell to the first, whether or not an editor is open.
TEST_F(TestFreqFormTest, EnterWalksDownEachColumnAndWraps) {
    StartOnVhfBand();
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    const struct {
        int row, column;
        bool editing;
        int nextRow, nextColumn;
    } cases[] = {{3, kRx, false, 4, kRx}, {3, kTx, true, 4, kTx}, {15, kRx, true, 0, kTx}, {15, kTx, false, 0, kRx}};
    for (const auto& c : cases) {
        form->View()->setFocus();
        form->View()->setCurrentIndex(Index(form, c.row, c.column));
        if (c.editing) Key(Qt::Key_F2);
        Key(Qt::Key_Enter);
        EXPECT_EQ(form->View()->currentIndex(), Index(form, c.nextRow, c.nextColumn)) << c.row << "," << c.column;
        EXPECT_FALSE(form->View()->Editing());
    }
    // Tab leaves the table for OK.
    form->View()->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->OkButton());
}

// Escape in an editor gives up that edit only, the cell keeps its value and the form stays;
// Escape outside an editor is Cancel, asked first once cells were changed: No keeps the
// form and its edits, Yes closes it with the image as it was. Untouched, it closes at once.
TEST_F(TestFreqFormTest, OneEscapeGivesUpTheEditASecondAsksThenCloses) {
    StartOnVhfBand();
    const std::string before = state.CurrentImage;
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ClickCell(form, 4, kRx);
    Type("170");
    Key(Qt::Key_Return);
    ASSERT_EQ(Cell(form, 4, kRx), "170.00000");
    const QString kept = Cell(form, 5, kRx);
    Type("171");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(form, 5, kRx), kept);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NE(Frame().FormWindow(cmd::kTestFrequency), nullptr);

    messages.answers = {Answer::No, Answer::Yes};
    Key(Qt::Key_Escape);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(5004));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.shown[0].defaultAnswer, Answer::No);
    Settle();
    ASSERT_NE(Frame().FormWindow(cmd::kTestFrequency), nullptr);
    EXPECT_EQ(Cell(form, 4, kRx), "170.00000");
    Key(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Frame().FormWindow(cmd::kTestFrequency), nullptr);
    EXPECT_EQ(state.CurrentImage, before);

    // Nothing changed: Escape closes without a question.
    messages.shown.clear();
    form = OpenForm();
    ASSERT_NE(form, nullptr);
    form->View()->setFocus();
    Key(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Frame().FormWindow(cmd::kTestFrequency), nullptr);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(TestFreqFormTest, OkOnAnUntouchedTableKeepsTheImage) {
    StartOnVhfBand();
    const std::string before = state.CurrentImage;
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ClickCell(form, 1, kRx);  // looking is not changing
    Key(Qt::Key_Return);
    Frame().setWindowTitle("changed");
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(Frame().FormWindow(cmd::kTestFrequency), nullptr);
    EXPECT_EQ(Frame().windowTitle().toStdString(), TitleText(state));
}

// OK stores every edit, the one still in its editor too, clearing a cell clears its row
// (Delete on a cell as well), and one undo step takes it all back.
TEST_F(TestFreqFormTest, OkWritesTheEditsIncludingTheOpenCell) {
    StartOnVhfBand();
    const std::string before = state.CurrentImage;
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ClickCell(form, 11, kRx);
    Type("163");
    Key(Qt::Key_Return);
    ClickCell(form, 1, kTx);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Delete);  // on a cell (no editor): clears its row
    EXPECT_EQ(Cell(form, 1, kRx), "");
    ClickCell(form, 11, kTx);
    EXPECT_EQ(Editor()->text(), "163.00000");  // the partner took the receive frequency
    Type("164.5");  // still open when OK is pressed
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Record(12), "0000301600004516FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Record(2), std::string(32, 'F'));
    EXPECT_EQ(state.CurrentImage.size(), size_t(kImageChars));
    EXPECT_NE(state.CurrentImage, state.SavedImage);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Frame(), Qt::Key_Z,
                    Qt::ControlModifier);
    EXPECT_EQ(state.CurrentImage, before);
}

TEST_F(TestFreqFormTest, CancelAndTheCloseBoxDiscardTheEdits) {
    StartOnVhfBand();
    const std::string before = state.CurrentImage;
    for (const bool closeBox : {false, true}) {
        CTestFreqFrm* form = OpenForm();
        ASSERT_NE(form, nullptr);
        ClickCell(form, 0, kRx);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Return);
        ClickCell(form, 4, kTx);
        Type("170");
        Key(Qt::Key_Return);
        EXPECT_EQ(Cell(form, 0, kRx), "");
        Frame().setWindowTitle("changed");
        if (closeBox)
            Frame().FormWindow(cmd::kTestFrequency)->close();
        else
            QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
        Settle();
        EXPECT_EQ(state.CurrentImage, before) << closeBox;
        EXPECT_EQ(Frame().FormWindow(cmd::kTestFrequency), nullptr) << closeBox;
        EXPECT_EQ(Frame().windowTitle().toStdString(), TitleText(state)) << closeBox;
    }
}

}  // namespace
}  // namespace nvc::ui::test
