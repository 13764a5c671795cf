// The channel plan commands of the desktop program: channels exported as CSV, the channel
// sheet as PDF (its texts read back with pdftotext when that is installed), and a folder
// that cannot be written giving a message.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include "core/alignment/band_table.h"
#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_csv.h"
#include "core/image/channel_record.h"
#include "ui/app/command_ids.h"
#include "ui/editor/main_form.h"
#include "ui/editor/editor_window_messages.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

class ChannelPlanCommandsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
        WriteChannelRecord(state.CurrentImage, 2, "25066044250660442380FFFFFB0100FF");
        WriteChannelRecord(state.CurrentImage, 5, "75436044FFFFFFFF8508FFFFDF0101FF");
        state.SavedImage = state.CurrentImage;
        state.CurrentFilePath = "/somewhere/shop-radio.dat";
        Frame().MainForm()->DecodeImage();
    }
};

TEST_F(ChannelPlanCommandsTest, ExportChannelsWritesTheUsedChannelsAsCsv) {
    files.paths = {Path("plan.csv").toStdString()};
    Frame().OnCommand(cmd::kExportChannels);
    QFile file(Path("plan.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ChannelCsv csv = ReadChannelCsv(file.readAll().toStdString());
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.rows[0].channel.location, 2);
    EXPECT_EQ(FormatSquelchCode(csv.rows[0].channel.decode), "D023N");
    EXPECT_EQ(csv.rows[1].channel.location, 5);
    EXPECT_FALSE(csv.rows[1].channel.tx.has_value());
    EXPECT_EQ(files.requests.at(0).second.defaultExtension, "csv");
    EXPECT_TRUE(messages.shown.empty());
}

// The layout has no column for busy lockout or beat shift: the window says so after saving.
TEST_F(ChannelPlanCommandsTest, ExportSaysWhichChannelsLoseBusyLockoutAndBeatShift) {
    WriteChannelFlag(state.CurrentImage, 5, ChannelFlag::BusyLockoutOff, false);
    WriteChannelFlag(state.CurrentImage, 2, ChannelFlag::BeatShiftOff, false);
    files.paths = {Path("plan.csv").toStdString()};
    messages.answers = {Answer::Ok};
    Frame().OnCommand(cmd::kExportChannels);
    EXPECT_TRUE(QFile::exists(Path("plan.csv")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(8150, {"5"}) + "\n\n" + Msg(8151, {"2"}));
}

// The import preview as a person uses it: opened from the File menu with the keyboard,
// rows ticked with clicks and Space, the placement chosen, Import or Cancel pressed.
class ImportPreviewTest : public UiTest {
protected:
    // Opens File > Import channels... for this plan and runs `act` on the preview once it
    // is on the screen; returns when the preview has closed.
    void OpenPreview(const std::string& plan, std::function<void(QDialog&)> act) {
        files.paths = {std::string(NVC_SOURCE_DIR) + "/tests/fixtures/plans/" + plan};
        bool shown = false;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), "import_preview_dialog");
            // As a window manager does with a new dialog: keys go to it, not to the main window.
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
            shown = true;
            act(*dialog);
            if (dialog->isVisible()) dialog->reject();  // a failed step must not leave the test waiting
        });
        QTest::keyClick(&Frame(), Qt::Key_F, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_I);
        EXPECT_TRUE(shown);
    }

    static QTableView& Rows(QDialog& dialog) { return *dialog.findChild<QTableView*>("rows"); }
    static QString Summary(QDialog& dialog) { return dialog.findChild<QLabel*>("summary")->text(); }
    static QString Notes(QDialog& dialog) { return dialog.findChild<QLabel*>("notes")->text(); }
    // What the preview shows in a cell: row 1..n of the plan, column as the header names it.
    static QString Cell(QDialog& dialog, int row, int column) {
        return Rows(dialog).model()->index(row - 1, column).data().toString();
    }
    static bool Ticked(QDialog& dialog, int row) {
        return Rows(dialog).model()->index(row - 1, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    static std::vector<int> TickedRows(QDialog& dialog) {
        std::vector<int> rows;
        for (int row = 1; row <= Rows(dialog).model()->rowCount(); ++row)
            if (Ticked(dialog, row)) rows.push_back(row);
        return rows;
    }
    static void ClickCell(QDialog& dialog, int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        QTableView& view = Rows(dialog);
        const QModelIndex index = view.model()->index(row - 1, column);
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(index).center());
    }
    // A click on the tick box of a row, where the style draws it.
    static void ClickTick(QDialog& dialog, int row) {
        QTableView& view = Rows(dialog);
        const QModelIndex index = view.model()->index(row - 1, 0);
        view.scrollTo(index);
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = index.data().toString();
        const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
    }
    static void Click(QDialog& dialog, const char* name) {
        QWidget* widget = dialog.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    std::string Rx(int channel) { return TrimText(CellText(channel, 1)); }
};

// A 40-row plan of which the user wants the eight site B rows (20-27) in channels 5-12:
// placed in file order from channel 5, every row unticked with Space, 20-27 selected with
// a click and a shift-click and ticked with Space, a tick clicked on and off again. Import
// enters exactly those rows, and one Undo takes them all back.
TEST_F(ImportPreviewTest, TheTickedRowsGoInFileOrderFromTheChosenChannelAsOneStep) {
    StartOnQax1({});
    OpenPreview("event-40.csv", [&](QDialog& dialog) {
        ASSERT_EQ(Rows(dialog).model()->rowCount(), 40);
        // By Location only the first sixteen rows have a channel.
        EXPECT_EQ(Summary(dialog).toStdString(), "16 taken, 0 skipped");
        EXPECT_EQ(Cell(dialog, 17, 7).toStdString(), "not chosen: channel 17: this radio has channels 1 to 16");
        EXPECT_EQ(Cell(dialog, 3, 6).toStdString(), "3");

        Click(dialog, "from_channel");
        QSpinBox* first = dialog.findChild<QSpinBox*>("first_channel");
        QTest::mouseDClick(first->findChild<QLineEdit*>(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "5");
        EXPECT_EQ(first->value(), 5);
        EXPECT_EQ(TickedRows(dialog), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

        ClickCell(dialog, 1, 3);
        QTest::keyClick(&Rows(dialog), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&Rows(dialog), Qt::Key_Space);  // some unticked: ticks every row
        EXPECT_EQ(TickedRows(dialog).size(), 40u);
        QTest::keyClick(&Rows(dialog), Qt::Key_Space);  // all ticked: unticks them
        EXPECT_TRUE(TickedRows(dialog).empty());
        EXPECT_EQ(Summary(dialog).toStdString(), "0 taken, 0 skipped");
        EXPECT_FALSE(dialog.findChild<QPushButton*>("import")->isEnabled());

        ClickCell(dialog, 20, 3);
        ClickCell(dialog, 27, 3, Qt::ShiftModifier);
        QTest::keyClick(&Rows(dialog), Qt::Key_Space);
        EXPECT_EQ(TickedRows(dialog), (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27}));
        EXPECT_EQ(Cell(dialog, 20, 6).toStdString(), "5");
        EXPECT_EQ(Cell(dialog, 27, 6).toStdString(), "12");
        EXPECT_EQ(Cell(dialog, 27, 7).toStdString(), "taken");
        EXPECT_EQ(Summary(dialog).toStdString(), "8 taken, 0 skipped");
        EXPECT_EQ(Notes(dialog).toStdString(), "power: 8 rows of 4W taken as high\nalso changed: power: per channel -> all high");

        ClickTick(dialog, 30);
        EXPECT_EQ(Cell(dialog, 30, 6).toStdString(), "13");
        EXPECT_EQ(Summary(dialog).toStdString(), "9 taken, 0 skipped");
        ClickTick(dialog, 30);
        EXPECT_EQ(Summary(dialog).toStdString(), "8 taken, 0 skipped");
        EXPECT_EQ(state.CurrentImage, state.SavedImage);  // nothing changes before Import
        Click(dialog, "import");
    });
    for (int channel = 1; channel <= 16; ++channel) {
        const bool siteB = channel >= 5 && channel <= 12;
        EXPECT_EQ(Rx(channel), siteB ? FormatDouble("%9.5f", 461.0375 + 0.025 * (channel - 5)) : "") << channel;
    }
    EXPECT_EQ(TrimText(CellText(11, 3)), "85.4");
    Frame().activateWindow();  // as the window manager does when the dialog closes
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &Frame(); }));
    QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.CurrentImage, state.SavedImage);
}

// Cancel changes nothing; the preview shows the PMR446 channels this edition cannot hold
// unticked, with the eight channels it has.
TEST_F(ImportPreviewTest, CancelChangesNothingAndRefusedRowsAreShownUnticked) {
    Start();
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    const std::string before = state.CurrentImage;
    OpenPreview("pmr446-16.csv", [&](QDialog& dialog) {
        EXPECT_EQ(TickedRows(dialog), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(Cell(dialog, 9, 7).toStdString(),
                  "not chosen: receive 446.10625 MHz is not one of this radio's channels: 446.00625, 446.01875, "
                  "446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375");
        EXPECT_EQ(Summary(dialog).toStdString(), "8 taken, 0 skipped");
        ClickTick(dialog, 9);
        EXPECT_EQ(Cell(dialog, 9, 7).toStdString().rfind("refused: receive 446.10625 MHz", 0), 0u);
        EXPECT_EQ(Summary(dialog).toStdString(), "8 taken, 1 skipped");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(Rx(1), "");
    EXPECT_FALSE(Frame().findChild<QAction*>("action_undo")->isEnabled());
}

// A plan numbered from 0 says so under the rows; placed from channel 1 with the keyboard,
// its first row lands in channel 1.
TEST_F(ImportPreviewTest, APlanNumberedFromZeroIsPlacedFromChannelOne) {
    StartOnQax1({});
    OpenPreview("zero-numbered.csv", [&](QDialog& dialog) {
        EXPECT_NE(Notes(dialog).toStdString().find(Msg(kMsgNumberedFromZero)), std::string::npos) << Notes(dialog).toStdString();
        EXPECT_EQ(Summary(dialog).toStdString(), "6 taken, 0 skipped");
        dialog.findChild<QRadioButton*>("by_location")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // the next radio button of the group
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("from_channel")->isChecked());
        EXPECT_EQ(Notes(dialog).toStdString().find(Msg(kMsgNumberedFromZero)), std::string::npos);
        EXPECT_EQ(Summary(dialog).toStdString(), "7 taken, 0 skipped");
        EXPECT_EQ(Cell(dialog, 8, 7).toStdString(), "not chosen: receive 151.82000 MHz lies outside the band 450-470 MHz");
        Click(dialog, "import");
    });
    EXPECT_EQ(Rx(1), "462.56250");
    EXPECT_EQ(Rx(7), "462.70000");
    EXPECT_EQ(Rx(8), "");
}

TEST_F(ChannelPlanCommandsTest, SheetAsPdfHoldsTheChannelTexts) {
    files.paths = {Path("sheet.pdf").toStdString()};
    Frame().OnCommand(cmd::kExportSheetPdf);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    QFile file(Path("sheet.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QProcess extract;
    extract.start(pdftotext, {"-layout", Path("sheet.pdf"), "-"});
    ASSERT_TRUE(extract.waitForFinished(30000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    for (const QString& expected : {QString("NVC446"), QString("shop-radio.dat"), QString("446.00625"),
                                   QString("446.04375"), QString("D023N"), QString("88.5"),
                                   QString::fromStdString(Msg(4019)), QString::fromStdString(Msg(4010))})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in\n" << text.toStdString();
}

TEST_F(ChannelPlanCommandsTest, AFolderThatCannotBeWrittenGivesAMessage) {
    files.paths = {Path("missing/folder/sheet.pdf").toStdString(), Path("missing/folder/plan.csv").toStdString()};
    Frame().OnCommand(cmd::kExportSheetPdf);
    Frame().OnCommand(cmd::kExportChannels);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromStdString(Msg(kMsgFileNotWritten)).arg(Path("missing/folder/sheet.pdf")).toStdString());
    EXPECT_EQ(messages.shown[1].text, Msg(2014));
}

}  // namespace
}  // namespace nvc::ui::test
