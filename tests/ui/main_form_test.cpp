// The main form through its widgets: decoding crafted images into the lists, the check
// boxes and the channel table; the image bytes after each change; the bulk bandwidth and
// power changes; the scan rules; the band change paths; the channel editor key.
#include "core/alignment/default_image.h"
#include "ui/editor/main_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/alignment/band_table.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "ui/alignment/custom_band_dialog.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// The image is hex text with two characters per byte, so byte address a starts at character 2*a;
// for example 0x3C1 is at 1922.
int Byte(const std::string& image, int address) { return HexToInt(image.substr(2 * address, 2)); }
void SetByte(std::string& image, int address, int value) {
    // Only the two characters of this byte are replaced; the rest of the image string stays as it
    // was.
    image = ReplaceField(image, 2 * address, 2, ToHexField(value, 1));
}
std::string Record(const std::string& image, int channel) {
    // Channel records are 16 bytes from address 0x10, so channel n starts at byte 0x10 + 16*(n-1)
    // and spans 32 characters; channel 3 starts at byte 0x30, character 96.
    return image.substr(2 * (0x10 + 16 * (channel - 1)), 32);
}
void SetRecord(std::string& image, int channel, const std::string& record) {
    image = ReplaceField(image, 2 * (0x10 + 16 * (channel - 1)), 32, record);
}

// Channel 1: 446.00625 MHz both ways, wide, high, busy lockout and beat shift off, in the scan list.
const std::string kChannel1 = "2506604425066044FFFFFFFF23FFFFFF";
// Channel 2: 446.10000 MHz receive only, narrow, low, in the scan list.
const std::string kChannel2 = "00006144FFFFFFFFFFFFFFFF07FFFFFF";
// Channel 3: 450.00000 MHz, outside the 446 MHz band, wide, high, not scanned.
const std::string kChannel3 = "0000004500000045FFFFFFFF23FFFFFF";
// All F marks a channel record as unused: the table shows an empty row and the priority list
// leaves it out.
const std::string kUnused(32, 'F');

class MainFormTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
    }
    // Puts an image in place as Open does and shows it.
    void Show(const std::string& image) {
        // Current and saved images are set equal, so showing an image never counts as an unsaved
        // edit.
        state.CurrentImage = image;
        state.SavedImage = image;
        // The band must be known before decoding, since the table's out-of-band colouring depends
        // on it.
        DetectBand(state, image);
        Frame().MainForm()->DecodeImage();
    }
    // Starts from the image Start built, so bytes not set here keep their default values.
    std::string CraftedImage() {
        std::string image = state.CurrentImage;
        SetRecord(image, 1, kChannel1);
        SetRecord(image, 2, kChannel2);
        SetRecord(image, 3, kChannel3);
        for (int channel = 4; channel <= 16; ++channel) SetRecord(image, channel, kUnused);
        // Scan flags sit one byte per channel from 0x270; only channels 1 and 2 are set, two scan
        // channels, which is the least that keeps the scan lists enabled.
        for (int channel = 1; channel <= 16; ++channel)
            SetByte(image, 0x270 + channel - 1, channel <= 2 ? 1 : 0);
        SetByte(image, 0x3C0, 0x01);  // beep on, power save off
        SetByte(image, 0x3C1, 5);     // squelch
        SetByte(image, 0x3C2, 2);     // monitor key
        SetByte(image, 0x3C3, 3);     // time-out 90 s
        SetByte(image, 0x3C4, 0x01);  // power all high, switching not inhibited... bit 1 clear: inhibited
        SetByte(image, 0x3C5, 4);
        SetByte(image, 0x3C6, 7);
        SetByte(image, 0x3C7, 2);
        SetByte(image, 0x260, 1);  // time-operated scan
        SetByte(image, 0x261, 0);  // no priority channel
        SetByte(image, 0x262, 1);  // revert code 1: position 2
        SetByte(image, 0x263, 3);
        SetByte(image, 0x264, 4);
        return image;
    }
    QComboBox* List(const char* name) { return Find<QComboBox>(name); }
};

TEST_F(MainFormTest, DecodeFillsListsChecksAndTable) {
    Show(CraftedImage());
    EXPECT_EQ(List("squelch_list")->currentIndex(), 5);
    EXPECT_EQ(List("monitor_key_list")->currentIndex(), 2);
    EXPECT_EQ(List("tot_timer_list")->currentText(), "90");
    EXPECT_EQ(List("pre_alert_list")->currentIndex(), 4);
    EXPECT_EQ(List("rekey_time_list")->currentIndex(), 7);
    EXPECT_EQ(List("reset_time_list")->currentIndex(), 2);
    EXPECT_TRUE(Find<QCheckBox>("beep_check")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("power_save_check")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("inhibit_check")->isChecked());
    EXPECT_EQ(List("power_list")->currentIndex(), 0);
    // Position 2 is the mixed setting, chosen because channel 1 is wide and channel 2 narrow.
    EXPECT_EQ(List("bandwidth_list")->currentIndex(), 2);  // wide and narrow channels
    EXPECT_EQ(List("scan_function_list")->currentIndex(), 1);
    EXPECT_TRUE(List("scan_function_list")->isEnabled());
    // Channels 4 to 16 are unused, so only channels 1 to 3 appear after the none entry.
    EXPECT_EQ(List("priority_list")->count(), 4);  // none + channels 1, 2, 3
    EXPECT_EQ(List("revert_list")->count(), 4);
    // Revert code 1 at 0x262 shows at position 2.
    EXPECT_EQ(List("revert_list")->currentIndex(), 2);
    EXPECT_EQ(List("tx_pause_list")->currentText(), "1.5");
    EXPECT_EQ(List("dwell_list")->currentText(), "2.0");

    // Table rows and colours: red text on the out-of-band cells.
    EXPECT_EQ(CellText(1, 1), "446.00625");
    EXPECT_EQ(CellText(1, 3), Msg(90020));
    EXPECT_EQ(CellText(1, 5), Msg(90004));
    EXPECT_EQ(CellText(1, 7), Msg(90003));
    EXPECT_EQ(CellText(1, 8), Msg(4047));
    EXPECT_EQ(CellText(1, 9), Msg(4049));
    // Channel 2 receives only; its transmit fields are all F and show as empty cells.
    EXPECT_EQ(CellText(2, 2), "");
    EXPECT_EQ(CellText(2, 4), "");
    EXPECT_EQ(CellText(2, 8), Msg(4048));
    EXPECT_EQ(CellText(2, 9), Msg(4050));
    EXPECT_EQ(CellText(4, 1), "");
    EXPECT_EQ(CellTextColour(1, 1), QColor(0, 0, 0));
    // Channel 3 lies outside the band, so its frequency cells turn red while in-band channel 1
    // stays black.
    EXPECT_EQ(CellTextColour(3, 1), QColor(255, 0, 0));
    EXPECT_EQ(CellTextColour(3, 2), QColor(255, 0, 0));
    EXPECT_EQ(state.CurrentImage, state.SavedImage);  // decoding writes nothing
}

TEST_F(MainFormTest, EachSettingChangeWritesItsBytes) {
    Show(CraftedImage());
    struct Case {
        const char* widget;
        int position;  // list position, or check state for a check box
        int address;
        int expected;
    };
    // Cases run in order on the accumulated image, so each expected byte includes earlier changes:
    // unchecking beep leaves 0x3C0 at 0x00, and checking power save then gives 0x02, not 0x03.
    // Some lists store their position plus one: tx pause 9 stores 10, dwell 0 stores 1, revert 3
    // stores 2.
    const Case cases[] = {
        {"squelch_list", 7, 0x3C1, 7},      {"monitor_key_list", 1, 0x3C2, 1},
        {"tot_timer_list", 10, 0x3C3, 10},  {"pre_alert_list", 0, 0x3C5, 0},
        {"rekey_time_list", 60, 0x3C6, 60}, {"reset_time_list", 15, 0x3C7, 15},
        {"tx_pause_list", 9, 0x263, 10},    {"dwell_list", 0, 0x264, 1},
        {"revert_list", 3, 0x262, 2},       {"scan_function_list", 2, 0x260, 2},
        {"beep_check", 0, 0x3C0, 0x00},     {"power_save_check", 1, 0x3C0, 0x02},
        {"inhibit_check", 0, 0x3C4, 0x03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        std::string expected = state.CurrentImage;
        SetByte(expected, c.address, c.expected);
        // A name that is no combo box is taken as a check box, with a nonzero position meaning
        // checked.
        if (auto* combo = Frame().findChild<QComboBox*>(c.widget))
            combo->setCurrentIndex(c.position);
        else
            Find<QCheckBox>(c.widget)->setChecked(c.position != 0);
        // Every change must reach the image at once, not only when saving.
        EXPECT_EQ(Byte(state.CurrentImage, c.address), c.expected);
        // The expected image differs from the previous one only at this byte, which proves the
        // change wrote nothing else.
        EXPECT_EQ(state.CurrentImage, expected);  // nothing else changed
    }
    // The changes leave the saved image behind, so the form counts as edited.
    EXPECT_NE(state.CurrentImage, state.SavedImage);
}

TEST_F(MainFormTest, PriorityChannelAddsRevertEntriesAndKeepsThePosition) {
    Show(CraftedImage());
    List("revert_list")->setCurrentIndex(3);
    List("priority_list")->setCurrentIndex(2);  // channel 2
    // The priority byte holds the channel number, 2 here.
    EXPECT_EQ(Byte(state.CurrentImage, 0x261), 2);
    // A priority channel adds two revert entries, taking the list from 4 to 6, and the selected
    // position 3 stays where it was.
    EXPECT_EQ(List("revert_list")->count(), 6);
    EXPECT_EQ(List("revert_list")->currentIndex(), 3);
    List("revert_list")->setCurrentIndex(5);
    // Position 5, one of the added entries, stores 4.
    EXPECT_EQ(Byte(state.CurrentImage, 0x262), 4);
    // Clearing the priority channel moves a revert position of 4 or 5 back to 0.
    List("priority_list")->setCurrentIndex(0);
    EXPECT_EQ(List("revert_list")->count(), 4);
    EXPECT_EQ(List("revert_list")->currentIndex(), 0);
    EXPECT_EQ(Byte(state.CurrentImage, 0x261), 0);
    // With position reset to 0 the stored revert byte becomes 5, not 0.
    EXPECT_EQ(Byte(state.CurrentImage, 0x262), 5);
}

TEST_F(MainFormTest, FewerThanTwoScanChannelsTurnScanOffAndDisableIt) {
    std::string image = CraftedImage();
    // Clearing channel 2's scan flag leaves one scanned channel, below the two scan needs.
    SetByte(image, 0x270 + 1, 0);  // only channel 1 scanned
    Show(image);
    EXPECT_EQ(List("scan_function_list")->currentIndex(), 0);
    EXPECT_FALSE(List("scan_function_list")->isEnabled());
    for (const char* name : {"priority_list", "revert_list", "tx_pause_list", "dwell_list"})
        EXPECT_FALSE(List(name)->isEnabled()) << name;
    EXPECT_EQ(Byte(state.CurrentImage, 0x260), 1);  // stored value unchanged until the next encode
}

TEST_F(MainFormTest, AllNarrowAndAllLowChangeUsedChannelsOnly) {
    Show(CraftedImage());
    const std::string before = state.CurrentImage;
    // Position 1 is all narrow; it rewrites every used channel and leaves unused records alone.
    List("bandwidth_list")->setCurrentIndex(1);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(CellText(row, 8), Msg(4048)) << row;
    EXPECT_EQ(CellText(4, 8), "");
    // In a record the byte at characters 24 and 25 holds bandwidth and power: narrow turns 23 into
    // 27, and channel 2, already narrow, stays 07.
    EXPECT_EQ(Record(state.CurrentImage, 1).substr(24, 2), "27");
    EXPECT_EQ(Record(state.CurrentImage, 2).substr(24, 2), "07");
    EXPECT_EQ(Record(state.CurrentImage, 3).substr(24, 2), "27");
    for (int channel = 4; channel <= 16; ++channel) EXPECT_EQ(Record(state.CurrentImage, channel), kUnused);

    // Selectable changes neither table nor image.
    const std::string narrow = state.CurrentImage;
    // Going back to the mixed setting only unlocks per-channel choice; channels already narrow
    // keep that value.
    List("bandwidth_list")->setCurrentIndex(2);
    EXPECT_EQ(state.CurrentImage, narrow);
    EXPECT_EQ(CellText(1, 8), Msg(4048));

    List("power_list")->setCurrentIndex(1);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(CellText(row, 9), Msg(4050)) << row;
    // Low power clears the same byte from 27 to 07; channel 2, already low, is not checked again.
    EXPECT_EQ(Record(state.CurrentImage, 1).substr(24, 2), "07");
    EXPECT_EQ(Record(state.CurrentImage, 3).substr(24, 2), "07");
    // All low also clears bit 0 of 0x3C4, and the inhibit box stays enabled for this setting.
    EXPECT_EQ(Byte(state.CurrentImage, 0x3C4) & 0x01, 0);
    EXPECT_TRUE(Find<QCheckBox>("inhibit_check")->isEnabled());
    for (int channel = 4; channel <= 16; ++channel) EXPECT_EQ(Record(state.CurrentImage, channel), kUnused);
    EXPECT_NE(before, state.CurrentImage);
}

TEST_F(MainFormTest, PowerSelectableDisablesTheInhibitBox) {
    Show(CraftedImage());
    List("power_list")->setCurrentIndex(2);
    EXPECT_FALSE(Find<QCheckBox>("inhibit_check")->isEnabled());
    // Selectable sets bit 2 of 0x3C4, and per-channel power switching makes the inhibit box
    // unavailable.
    EXPECT_EQ(Byte(state.CurrentImage, 0x3C4) & 0x04, 0x04);
}

TEST_F(MainFormTest, KeyCAndDoubleClickCaptureAndHighlightTheRow) {
    Show(CraftedImage());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    std::vector<int> editedRows;
    // The editor is replaced by a recorder of the selected row, so the test sees which channel the
    // key or click would edit.
    Frame().MainForm()->SetChannelEditor(
        [&] { editedRows.push_back(Frame().MainForm()->Model().Selection().SelectedRow); });
    // The row clicked in the table, then C typed in another control of the form.
    ClickCell(2, 3);
    Find<QWidget>("squelch_list")->setFocus();
    PressKey(Qt::Key_C);
    ASSERT_EQ(editedRows, std::vector<int>{2});
    EXPECT_EQ(CellText(editedRows[0], 1), "446.10000");
    EXPECT_EQ(Table().SelectedChannels(), std::vector<int>{2});

    // A double click on row 3 moves the highlight; its out-of-band cells stay red.
    const QPoint cell = Table().visualRect(TableCell(3, 4)).center();
    // Press and release select row 3 before the double click, as a real double click on a cell
    // does.
    QTest::mousePress(Table().viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(Table().viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(Table().viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(editedRows, (std::vector<int>{2, 3}));
    EXPECT_EQ(Table().SelectedChannels(), std::vector<int>{3});
    // Selecting row 3 must not repaint its out-of-band text in the highlight colour.
    EXPECT_EQ(CellTextColour(3, 1), QColor(255, 0, 0));
}

TEST_F(MainFormTest, KeyCOpensTheEditorOnceWhicheverControlHasTheFocus) {
    Show(CraftedImage());
    int edits = 0;
    Frame().MainForm()->SetChannelEditor([&] { ++edits; });
    Frame().show();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // Controls that ignore the letter pass the key on to their parents, which must not
    // open the editor again.
    const char* names[] = {"beep_check", "inhibit_check", "squelch_list", "channel_table", "main_form"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto* widget = Frame().findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
        // Reset for each widget so every control is judged alone; a count of 2 would mean a parent
        // handled the key again.
        edits = 0;
        QTest::keyClick(widget, Qt::Key_C);
        EXPECT_EQ(edits, 1);
    }
}

// Band changes need an edition with a band list.
class BandChangeTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // This edition has a five-entry band list; BuildDefaultImage rebuilds the image for it
        // before it is shown.
        state.EditionKey = "q-ax1";
        BuildDefaultImage(state, state.CurrentImage);
        Show(state.CurrentImage);
        // The title is refreshed so it already shows the starting band before it is recorded for
        // ExpectUnchanged.
        Frame().RefreshTitle();
        ASSERT_EQ(List("band_list")->count(), 5);
        oldPosition_ = List("band_list")->currentIndex();
        oldLabel_ = Find<QLabel>("model_label")->text();
        oldImage_ = state.CurrentImage;
        oldTitle_ = TitleAfterFileName(Frame());
    }
    // The band list, model label, image and title must all return to their recorded values after
    // any refused or cancelled change.
    void ExpectUnchanged() {
        EXPECT_EQ(List("band_list")->currentIndex(), oldPosition_);
        EXPECT_EQ(Find<QLabel>("model_label")->text(), oldLabel_);
        EXPECT_EQ(state.CurrentImage, oldImage_);
        EXPECT_EQ(TitleAfterFileName(Frame()), oldTitle_);
    }
    int oldPosition_ = -1;
    QString oldLabel_;
    std::string oldImage_;
    std::string oldTitle_;
};

TEST_F(BandChangeTest, NoPutsTheOldBandAndModelBack) {
    // Position 3 is the starting band, and position 4 is the custom band used in later tests.
    ASSERT_EQ(oldPosition_, 3);  // 450 MHz
    EXPECT_EQ(oldLabel_, "LM20S(2)");
    messages.answers = {Answer::No};
    List("band_list")->setCurrentIndex(0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(4051));
    EXPECT_EQ(messages.shown[0].caption, Msg(90006));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    // No is the default answer, so a plain Enter would keep the old band.
    EXPECT_EQ(messages.shown[0].defaultAnswer, Answer::No);
    ExpectUnchanged();
}

TEST_F(BandChangeTest, CancelAtTheSaveQuestionKeepsTheEditedImage) {
    // The edit makes the image unsaved, so the band change asks about saving; the recorded image
    // is taken after this edit, since Cancel must keep it.
    List("squelch_list")->setCurrentIndex(1);
    oldImage_ = state.CurrentImage;
    state.CurrentFilePath = "/tmp/kept.dat";
    // Yes to the band question, then Cancel at the save question, which names the current file
    // path.
    messages.answers = {Answer::Yes, Answer::Cancel};
    List("band_list")->setCurrentIndex(1);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "/tmp/kept.dat " + Msg(2004));
    EXPECT_EQ(messages.shown[1].buttons, Buttons::YesNoCancel);
    ExpectUnchanged();
}

TEST_F(BandChangeTest, YesRebuildsTheImageForTheNewBand) {
    state.CurrentFilePath = "/tmp/old.dat";
    messages.answers = {Answer::Yes};
    List("band_list")->setCurrentIndex(0);
    std::string expected;
    // The expected image is built from scratch for band 136, the same as what the change must
    // produce.
    ApplyBand(state, expected, "136");
    EXPECT_EQ(state.CurrentImage, expected);
    // The new image counts as saved, and the old file path is dropped, so the image belongs to no
    // file.
    EXPECT_EQ(state.SavedImage, expected);
    EXPECT_EQ(state.CurrentBandKey, "136");
    EXPECT_TRUE(state.CurrentFilePath.empty());
    EXPECT_EQ(TitleAfterFileName(Frame()), "Q-AX1 V2.13    [VHF:136-150MHz]");
    EXPECT_EQ(List("band_list")->currentIndex(), 0);
    EXPECT_EQ(Find<QLabel>("model_label")->text(), "LM10S(1)");
}

TEST_F(BandChangeTest, ConfirmedCustomBandKeepsTheDialogsLimits) {
    messages.answers = {Answer::Yes};
    // The dialog's limits, first IF and high-side choice are typed in and confirmed; the bytes
    // from 0x250 must then hold them.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<CCustomBandDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("lowest_edit")->setText("400.00000");
        dialog->findChild<QLineEdit*>("highest_edit")->setText("420.00000");
        dialog->findChild<QLineEdit*>("first_if_edit")->setText("45.25");
        dialog->findChild<QCheckBox*>("high_side_check")->setChecked(true);
        dialog->findChild<QPushButton*>("ok_button")->click();
    });
    List("band_list")->setCurrentIndex(4);
    EXPECT_EQ(state.CurrentBandKey, "custom");
    EXPECT_EQ(state.CurrentImage.substr(2 * 0x250, 26), "00000040000000422545FFFF01");
    EXPECT_EQ(TitleAfterFileName(Frame()), "Q-AX1 V2.13    [UHF:400-420MHz]");
    EXPECT_EQ(Find<QLabel>("model_label")->text(), "Custom Model");
    // A confirmed custom band also leaves the new image counted as saved.
    EXPECT_EQ(state.SavedImage, state.CurrentImage);
    // The default test table of the new limits: first record 400.15 / 400.05 MHz.
    EXPECT_EQ(state.CurrentImage.substr(2 * 0x110, 16), "0050014000500040");
}

TEST_F(BandChangeTest, CancelledCustomBandChangesNothing) {
    messages.answers = {Answer::Yes};
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<CCustomBandDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("lowest_edit")->setText("400.00000");
        // Only the lowest limit is changed before Cancel, so nothing typed may reach the image.
        dialog->findChild<QPushButton*>("cancel_button")->click();
    });
    List("band_list")->setCurrentIndex(4);
    ExpectUnchanged();
}

}  // namespace
}  // namespace nvc::ui::test
