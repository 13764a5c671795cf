// The reports of the channel table in the Chinese interface: the window formats the core's
// entries with the catalogue and picks the lines to show by their kind, so a paste shows
// the same lines in either language.
#include <QClipboard>
#include <QTest>
#include <QUndoStack>

#include "core/app/app_state.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

class ChineseReportTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        StartOnQax1({});
    }

    // Pastes `text` onto channel 5 and its neighbours below; the box shown for it.
    std::string PasteOnChannel5(const QString& text) {
        ClickCell(5, col::RxFrequency);
        QApplication::clipboard()->setText(text);
        messages.shown.clear();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        EXPECT_EQ(messages.shown.size(), 1u);
        return messages.shown.empty() ? std::string() : messages.shown.back().text;
    }
};

// Three spreadsheet rows: one taken as it stands, one whose values are stored differently,
// one the radio cannot take; all high power, so the radio-wide power setting follows. The
// box shows the summary and, in row order, all but the row taken as it stands; last, the
// switches the text has no column for.
TEST_F(ChineseReportTest, APasteShowsTheAdjustedAndSkippedRowsInTheInterfaceLanguage) {
    const QString rows = "Location\tFrequency\tPower\tMode\n"
                         "1\t455.0\tHigh\tFM\n"
                         "2\t455.003\tMid\tFM\n"
                         "3\t455.0\tHigh\tAM\n";
    EXPECT_EQ(PasteOnChannel5(rows),
              "2 taken, 1 skipped\n\n"
              "power: 1 row of Mid taken as high\n"
              "line 3: channel 6 taken; receive 455.00300 stored as 455.00000; transmit 455.00300 stored as 455.00000\n"
              "line 4: skipped, channel 7 keeps what it had: Mode \"AM\" is neither FM nor NFM\n"
              "also changed: power: per channel -> all high\n"
              "busy lockout and beat shift: the text has no column for them, the channels keep their own\n");
    Frame().History().Stack().undo();

    state.LanguageOffset = kChineseOffset;
    EXPECT_EQ(PasteOnChannel5(rows),
              "导入 2 行，跳过 1 行\n\n"
              "功率：1 行的 Mid 按高处理\n"
              "第 3 行：信道 6 已导入；接收 455.00300 存为 455.00000；发射 455.00300 存为 455.00000\n"
              "第 4 行：已跳过，信道 7 保持原有数据：Mode 列的“AM”既不是 FM 也不是 NFM\n"
              "另有改动：功率：可任选 -> 全部高功率\n"
              "繁忙锁定和移频：文本中没有这两列，信道保留原有设置\n");
}

}  // namespace
}  // namespace nvc::ui::test
