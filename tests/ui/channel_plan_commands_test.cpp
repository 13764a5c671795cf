// The channel plan commands of the desktop program: channels exported as CSV, the channel
// sheet as PDF (its texts read back with pdftotext when that is installed), and a folder
// that cannot be written giving a message.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "core/alignment/band_table.h"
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

// The File menu's import runs the core import: its report names the refused PMR446
// channels, their legal choices and that they keep what they had.
TEST_F(ChannelPlanCommandsTest, ImportReportsTheChannelsThisEditionCannotHold) {
    files.paths = {std::string(NVC_SOURCE_DIR) + "/tests/fixtures/plans/pmr446-16.csv"};
    messages.answers = {Answer::Ok};
    Frame().OnCommand(cmd::kImportChannels);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The summary above, the report line by line beneath it.
    const std::string& report = messages.shown[0].text;
    EXPECT_EQ(report.rfind("8 taken, 8 skipped\n\n", 0), 0u) << report;
    EXPECT_NE(report.find("line 9: channel 8 taken\nline 10: skipped, channel 9 keeps what it had: receive 446.10625 "
                          "MHz is not one of this radio's channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\n\nline 2: channel 1 taken\n"), std::string::npos) << report;
    EXPECT_EQ(Frame().MainForm()->Grid().TextMatrix(8, 1), "446.09375");
    EXPECT_EQ(Frame().MainForm()->Grid().TextMatrix(9, 1), "");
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
