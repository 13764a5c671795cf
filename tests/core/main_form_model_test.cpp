/*
 * Checks how MainFormModel turns the state's current image into the main window's list and check
 * controls and back again. DecodeImage fills the controls without changing the image, while the
 * On…Changed handlers and EncodeSettings write the controls' choices into state.CurrentImage.
 * OnBandChanged walks a band change through questions put to a host. ScriptedHost stands in for
 * the window: it answers from a queue and counts saves, custom band dialogs and title refreshes.
 * The band change tests decode once in SetUp and keep that image to show when nothing changed.
 */
#include "core/editor/main_form_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/image/custom_band_block.h"
#include "core/image/test_channels.h"
#include "editor_fixture.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::FlagsOf;
using testing::Record;
using testing::With;

// Answers questions from a script and records everything the form asked for.
class ScriptedHost : public MainFormHost {
public:
    // Answers are used in order. A question with none left fails the test and is answered Cancel,
    // so each test lists exactly the questions it expects.
    Answer Ask(const MessageRequest& request) override {
        asked.push_back(request);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << request.text;
            return Answer::Cancel;
        }
        const Answer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // onSave is how a test makes the save happen. Without it SavedImage is left alone, and the
    // form finds the save not done.
    void SaveFile() override {
        ++saves;
        if (onSave) onSave();
    }
    // With no customDialog set, the dialog counts as cancelled.
    bool RunCustomBandDialog() override {
        ++customDialogs;
        return customDialog && customDialog();
    }
    void RefreshTitle() override { ++titles; }

    std::vector<Answer> answers;
    std::vector<MessageRequest> asked;
    std::function<void()> onSave;
    std::function<bool()> customDialog;
    int saves = 0;
    int customDialogs = 0;
    int titles = 0;
};

class MainFormTest : public ::testing::Test {
protected:
    // state is declared before form, so it is built first and form is built from it.
    explicit MainFormTest(const std::string& edition = "q-ax1")
        : state(EditionState(edition)), form(state) {}

    std::string Msg(int number) const { return LoadMessage(state, number); }

    void UseEdition(const std::string& edition) {
        // Assigns into the existing state rather than replacing it, and the form's later calls see
        // the new edition; BandPositionsOfTheSixBandEdition relies on this.
        const AppState fresh = EditionState(edition);
        state = fresh;
    }

    // Channels 1, 2 and 3 in use, 1 and 3 in the scan list; scan time-operated, priority
    // channel 3, revert code 3 (list position 4), transmit pause 1.0 s.
    void PutScanningImage() {
        std::string& image = state.CurrentImage;
        WriteChannelRecord(image, 1, Record("00000046", "00000046", "FFFF", "FFFF", "FF"));
        WriteChannelRecord(image, 2, Record("00500046", "00500046", "FFFF", "FFFF", "DF"));
        WriteChannelRecord(image, 3, Record("00000047", "00000047", "FFFF", "FFFF", "FF"));
        WriteScanMember(image, 1, true);
        WriteScanMember(image, 3, true);
        WriteField(image, fields::ScanMode, "01");
        WriteField(image, fields::PriorityChannel, "03");
        WriteField(image, fields::RevertChannel, "03");
        WriteField(image, fields::TxPauseTime, "02");
        // SavedImage is set equal to the edited image, so the scanning image counts as saved and
        // an encode must reproduce it.
        state.SavedImage = image;
    }

    AppState state;
    MainFormModel form;
    ScriptedHost host;
};

TEST_F(MainFormTest, DecodesTheDefaultImageWithoutWritingIt) {
    const std::string before = state.CurrentImage;
    form.DecodeImage();
    EXPECT_EQ(state.CurrentImage, before);

    // The q-ax1 band list holds four fixed bands with the custom entry last; position 3 is the 450
    // band the default image holds.
    EXPECT_EQ(form.band.items, (std::vector<std::string>{"VHF:136-150MHz", "VHF:146-174MHz", "UHF:400-420MHz",
                                                         "UHF:450-470MHz", Msg(4027)}));
    EXPECT_EQ(form.band.selection, 3);
    EXPECT_EQ(form.modelLabel, "LM20S(2)");
    EXPECT_EQ(form.monitorKey.SelectedText(), Msg(4033));
    EXPECT_EQ(form.totTimer.SelectedText(), "60");
    // Time-out offers 11 entries ending at 300, and a stored value selects by position, as
    // ValuesOutOfRangeReadAsOffOrNoSelection shows.
    EXPECT_EQ(form.totTimer.items.size(), 11u);
    EXPECT_EQ(form.totTimer.items.back(), "300");
    EXPECT_EQ(form.preAlert.selection, 0);
    EXPECT_EQ(form.rekeyTime.items.size(), 61u);
    EXPECT_EQ(form.resetTime.items.back(), "15");
    EXPECT_EQ(form.squelch.SelectedText(), "9");
    EXPECT_EQ(form.bandwidth.selection, 0);
    EXPECT_EQ(form.power.selection, 2);
    EXPECT_TRUE(form.inhibit.checked);
    // Inhibit is checked but disabled at power selection 2; PowerAndFunctionBitsReadBack traces
    // the bits.
    EXPECT_FALSE(form.inhibit.enabled);
    EXPECT_TRUE(form.beep.checked);
    EXPECT_TRUE(form.powerSave.checked);
    EXPECT_EQ(form.scanFunction.selection, 0);
    EXPECT_FALSE(form.scanFunction.enabled);
    // With scanning off, priority offers only the none entry.
    EXPECT_EQ(form.priority.items, std::vector<std::string>{Msg(90020)});
    EXPECT_EQ(form.priority.selection, 0);
    EXPECT_FALSE(form.priority.enabled);
    // Without a priority channel the revert list has 4 entries; choosing one adds two more, as
    // ScanSettingsOfAScanningImage shows.
    EXPECT_EQ(form.revert.items.size(), 4u);
    EXPECT_EQ(form.revert.selection, 0);
    EXPECT_EQ(form.txPause.items.front(), "0.5");
    EXPECT_EQ(form.txPause.items.back(), "5.0");
    EXPECT_EQ(form.txPause.SelectedText(), "3.0");
    EXPECT_EQ(form.dwell.SelectedText(), "3.0");
    EXPECT_FALSE(form.dwell.enabled);

    // Every label the form knows gets a text.
    EXPECT_EQ(form.labels.size(), FormLabels().size());
    EXPECT_EQ(form.labels["beep"], Msg(4030));
    EXPECT_EQ(form.labels["modelGroup"], Msg(4001));
    EXPECT_EQ(form.DefaultChannel.rxText, "450.00000");
    EXPECT_EQ(form.DefaultChannel.txText, "450.00000");
    EXPECT_EQ(form.DefaultChannel.decodeText, Msg(90020));
    EXPECT_TRUE(form.DefaultChannel.wide);
    EXPECT_TRUE(form.DefaultChannel.highPower);
    EXPECT_FALSE(form.DefaultChannel.scan);
    // Row numbers are shown in decimal, so row 16 reads 16.
    EXPECT_EQ(form.Table().CellText(16, col::Number), "16");
}

TEST_F(MainFormTest, EveryEditionsDefaultImageSurvivesDecodeAndEncode) {
    const struct {
        const char* edition;
        size_t bands;
        int selection;
        const char* model;
        const char* defaultRx;
    } cases[] = {
        {"nvc446", 1, 0, "", "446.00625"},
        {"q-ax1", 5, 3, "LM20S(2)", "450.00000"},
        {"solvane16", 5, 3, "BV-40/V-40(2)", "450.00000"},
        {"norvista", 5, 1, "FR 150", "146.00000"},
        {"qrt11", 5, 3, "", "450.00000"},
        {"nvc18", 7, 5, "", "450.00000"},
    };
    for (const auto& c : cases) {
        UseEdition(c.edition);
        const std::string before = state.CurrentImage;
        // Decoding and then encoding must give back each edition's default image byte for byte.
        form.DecodeImage();
        form.EncodeSettings();
        EXPECT_EQ(state.CurrentImage, before) << c.edition;
        EXPECT_EQ(form.band.items.size(), c.bands) << c.edition;
        EXPECT_EQ(form.band.selection, c.selection) << c.edition;
        EXPECT_EQ(form.modelLabel, c.model) << c.edition;
        EXPECT_EQ(form.DefaultChannel.rxText, c.defaultRx) << c.edition;
    }
}

TEST_F(MainFormTest, BandPositionsOfTheSixBandEdition) {
    UseEdition("nvc18");
    const char* keys[] = {"136", "146", "350", "370", "400", "450", "custom"};
    // nvc18 has six bands plus custom at position 6. An unknown key gives -1, and a position past
    // the end gives an empty key.
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(form.BandPosition(keys[p]), p);
        EXPECT_EQ(form.BandKeyAt(p), keys[p]);
    }
    EXPECT_EQ(form.BandPosition(""), -1);
    EXPECT_EQ(form.BandKeyAt(7), "");
    UseEdition("q-ax1");
    // 350 exists only in the nvc18 band list.
    EXPECT_EQ(form.BandPosition("350"), -1);
}

TEST_F(MainFormTest, ValuesOutOfRangeReadAsOffOrNoSelection) {
    // Worked readings: time-out 0B is one past its 11 entries and reads as 0, and reset 0F reads
    // as 15 while 10 reads as 0. Revert 00 reads as 0 and 06 as 1. Dwell 0A reads as 9, the stored
    // value minus one, while 0B gives no selection.
    const struct {
        Field field;
        const char* stored;
        ListControl MainFormModel::*list;
        int selection;
    } cases[] = {
        {fields::TotTimer, "0B", &MainFormModel::totTimer, 0},
        {fields::TotPreAlert, "0B", &MainFormModel::preAlert, 0},
        {fields::TotRekeyTime, "3D", &MainFormModel::rekeyTime, 0},
        {fields::TotResetTime, "10", &MainFormModel::resetTime, 0},
        {fields::TotResetTime, "0F", &MainFormModel::resetTime, 15},
        {fields::MonitorKey, "04", &MainFormModel::monitorKey, -1},
        {fields::SquelchLevel, "0A", &MainFormModel::squelch, -1},
        {fields::RevertChannel, "00", &MainFormModel::revert, 0},
        {fields::RevertChannel, "06", &MainFormModel::revert, 1},
        {fields::TxPauseTime, "00", &MainFormModel::txPause, -1},
        {fields::ScanDwellTime, "0A", &MainFormModel::dwell, 9},
        {fields::ScanDwellTime, "0B", &MainFormModel::dwell, -1},
    };
    // Each case starts from a fresh default image, so the one stored byte is the only change.
    for (const auto& c : cases) {
        state = EditionState("q-ax1");
        WriteField(state.CurrentImage, c.field, c.stored);
        form.DecodeImage();
        EXPECT_EQ((form.*c.list).selection, c.selection) << c.stored << " at " << std::hex << c.field.address;
    }
}

TEST_F(MainFormTest, PowerAndFunctionBitsReadBack) {
    // Power comes from bits 0 and 2. With bit 2 set, as in FD and FF, power is 2; otherwise bit 0
    // picks it, so 03 gives 0 and 00 gives 1. Inhibit is checked when bit 1 is clear, as in FD and
    // 00, and can only be changed when power is not 2.
    const struct {
        const char* powerBits;
        int power;
        bool inhibit, inhibitEnabled;
    } cases[] = {
        {"FD", 2, true, false},
        {"FF", 2, false, false},
        {"03", 0, false, true},
        {"00", 1, true, true},
    };
    for (const auto& c : cases) {
        state = EditionState("q-ax1");
        WriteField(state.CurrentImage, fields::PowerBits, c.powerBits);
        // Function bits 7D in every case: bit 0 set keeps beep on and bit 1 clear keeps power save
        // off.
        WriteField(state.CurrentImage, fields::FunctionBits, "7D");
        form.DecodeImage();
        EXPECT_EQ(form.power.selection, c.power) << c.powerBits;
        EXPECT_EQ(form.inhibit.checked, c.inhibit) << c.powerBits;
        EXPECT_EQ(form.inhibit.enabled, c.inhibitEnabled) << c.powerBits;
        EXPECT_TRUE(form.beep.checked);
        EXPECT_FALSE(form.powerSave.checked);
    }
}

TEST_F(MainFormTest, EachSettingChangeWritesItsFieldOnly) {
    // Worked encodings: time-out position 10 stores 0A, while pause position 0 stores 01 and dwell
    // position 9 stores 0A, one more than the position. Revert position 3 stores 02. Beep off
    // clears bit 0 of FF to FE, and power save off clears bit 1 to FD.
    const struct {
        const char* what;
        std::function<void(MainFormModel&)> change;
        Field field;
        const char* expected;
    } cases[] = {
        {"monitor key", [](MainFormModel& f) { f.monitorKey.selection = 1; }, fields::MonitorKey, "01"},
        {"time-out", [](MainFormModel& f) { f.totTimer.selection = 10; }, fields::TotTimer, "0A"},
        {"pre-alert", [](MainFormModel& f) { f.preAlert.selection = 3; }, fields::TotPreAlert, "03"},
        {"re-key", [](MainFormModel& f) { f.rekeyTime.selection = 60; }, fields::TotRekeyTime, "3C"},
        {"reset", [](MainFormModel& f) { f.resetTime.selection = 15; }, fields::TotResetTime, "0F"},
        {"squelch", [](MainFormModel& f) { f.squelch.selection = 0; }, fields::SquelchLevel, "00"},
        {"beep", [](MainFormModel& f) { f.beep.checked = false; }, fields::FunctionBits, "FE"},
        {"power save", [](MainFormModel& f) { f.powerSave.checked = false; }, fields::FunctionBits, "FD"},
        {"inhibit", [](MainFormModel& f) { f.inhibit.checked = false; }, fields::PowerBits, "FF"},
        {"pause", [](MainFormModel& f) { f.txPause.selection = 0; }, fields::TxPauseTime, "01"},
        {"dwell", [](MainFormModel& f) { f.dwell.selection = 9; }, fields::ScanDwellTime, "0A"},
        {"revert", [](MainFormModel& f) { f.revert.selection = 3; }, fields::RevertChannel, "02"},
    };
    for (const auto& c : cases) {
        state = EditionState("q-ax1");
        form.DecodeImage();
        const std::string before = state.CurrentImage;
        c.change(form);
        form.OnSettingChanged();
        // With replaces only the named field of the image taken before the change, so any other
        // byte that moved fails the case.
        EXPECT_EQ(state.CurrentImage, With(before, c.field, c.expected)) << c.what;
    }
}

TEST_F(MainFormTest, FunctionBitsKeepTheBitsNoSettingNames) {
    // 7C has bits 0 and 1 clear, so beep and power save start off. The other bits, bit 7 clear
    // among them, must come back as they were: 7C with both bits set is 7F.
    WriteField(state.CurrentImage, fields::FunctionBits, "7C");
    form.DecodeImage();
    EXPECT_FALSE(form.beep.checked);
    form.beep.checked = form.powerSave.checked = true;
    form.OnSettingChanged();
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::FunctionBits), "7F");
}

TEST_F(MainFormTest, ScanSettingsOfAScanningImage) {
    PutScanningImage();
    form.DecodeImage();
    EXPECT_EQ(form.scanFunction.selection, 1);
    EXPECT_TRUE(form.scanFunction.enabled);
    // Priority offers none and every channel in use, 1 to 3, although channel 2 is not in the scan
    // list. Revert gains the two priority entries, and stored 03 is position 4.
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020), "1", "2", "3"}));
    EXPECT_EQ(form.priority.SelectedText(), "3");
    EXPECT_EQ(form.revert.items.size(), 6u);
    EXPECT_EQ(form.revert.selection, 4);
    // Stored pause 01 is 0.5 s and each step adds 0.5 s, so 02 reads as 1.0.
    EXPECT_EQ(form.txPause.SelectedText(), "1.0");
    for (const ListControl* list : {&form.priority, &form.revert, &form.txPause, &form.dwell})
        EXPECT_TRUE(list->enabled);
    form.EncodeSettings();
    EXPECT_EQ(state.CurrentImage, state.SavedImage);
}

TEST_F(MainFormTest, PriorityChangesKeepOrResetTheRevertChoice) {
    PutScanningImage();
    form.DecodeImage();

    // Clearing the priority channel drops the two priority entries; position 4 falls back to 0.
    form.priority.selection = 0;
    form.OnPriorityChanged();
    EXPECT_EQ(form.revert.items.size(), 4u);
    EXPECT_EQ(form.revert.selection, 0);
    // Clearing the priority writes 00, and revert position 0 stores 05.
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::PriorityChannel), "00");
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::RevertChannel), "05");

    // Choosing one adds them again and keeps the position.
    form.revert.selection = 2;
    form.priority.selection = 2;  // channel 2
    form.OnPriorityChanged();
    EXPECT_EQ(form.revert.items.size(), 6u);
    EXPECT_EQ(form.revert.selection, 2);
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::PriorityChannel), "02");
    // Channel 2 is stored as 02, and revert position 2 stores 01.
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::RevertChannel), "01");

    form.revert.selection = 5;
    form.OnSettingChanged();
    // Position 5, one of the two priority entries, stores 04.
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::RevertChannel), "04");

    // A position of 3 or less survives clearing the priority channel.
    form.revert.selection = 3;
    form.priority.selection = 0;
    form.OnPriorityChanged();
    EXPECT_EQ(form.revert.selection, 3);
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::RevertChannel), "02");
}

TEST_F(MainFormTest, Channel16IsStoredAsHex10) {
    WriteChannelRecord(state.CurrentImage, 1, Record("00000046", "00000046", "FFFF", "FFFF", "FF"));
    WriteChannelRecord(state.CurrentImage, 16, Record("00500046", "00500046", "FFFF", "FFFF", "FF"));
    WriteScanMember(state.CurrentImage, 1, true);
    WriteScanMember(state.CurrentImage, 16, true);
    WriteField(state.CurrentImage, fields::ScanMode, "02");
    form.DecodeImage();
    EXPECT_EQ(form.priority.items.back(), "16");
    // Priority items are none, 1 and 16, so position 2 is channel 16. It is stored as hex 10 and
    // read back as 16.
    form.priority.selection = 2;
    form.OnPriorityChanged();
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::PriorityChannel), "10");
    form.DecodeImage();
    EXPECT_EQ(form.priority.SelectedText(), "16");
}

TEST_F(MainFormTest, ScanFunctionOffDisablesTheScanLists) {
    PutScanningImage();
    form.DecodeImage();
    form.scanFunction.selection = 0;
    form.OnScanFunctionChanged();
    for (const ListControl* list : {&form.priority, &form.revert, &form.txPause, &form.dwell})
        EXPECT_FALSE(list->enabled);
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::ScanMode), "00");

    // Mode 2 enables the lists again and writes 02.
    form.scanFunction.selection = 2;
    form.OnScanFunctionChanged();
    for (const ListControl* list : {&form.priority, &form.revert, &form.txPause, &form.dwell})
        EXPECT_TRUE(list->enabled);
    EXPECT_EQ(form.revert.selection, 4);  // priority channel 3 still chosen
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::ScanMode), "02");
}

TEST_F(MainFormTest, FewerThanTwoScanChannelsShowScanOffUntilTheNextEncode) {
    PutScanningImage();
    WriteScanMember(state.CurrentImage, 3, false);
    WriteField(state.CurrentImage, fields::ScanMode, "02");
    form.DecodeImage();
    EXPECT_EQ(form.scanFunction.selection, 0);
    EXPECT_FALSE(form.scanFunction.enabled);
    EXPECT_FALSE(form.priority.enabled);
    // Decoding shows scan off but leaves the stored 02; the next setting change encodes the shown
    // 0 as 00.
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::ScanMode), "02");

    form.squelch.selection = 4;
    form.OnSettingChanged();
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::ScanMode), "00");
}

TEST_F(MainFormTest, PriorityChannelNotInUseLeavesNoSelectionAndKeepsTheByte) {
    PutScanningImage();
    WriteField(state.CurrentImage, fields::PriorityChannel, "05");
    form.DecodeImage();
    // Channel 5 is not in use, so no entry matches and the selection is -1. The revert list still
    // has the priority entries, and an encode keeps 05.
    EXPECT_EQ(form.priority.selection, -1);
    EXPECT_EQ(form.revert.items.size(), 6u);  // no selection is not "none"
    form.OnSettingChanged();
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::PriorityChannel), "05");

    WriteField(state.CurrentImage, fields::PriorityChannel, "11");  // 17 reads as none
    form.DecodeImage();
    EXPECT_EQ(form.priority.selection, 0);
}

TEST_F(MainFormTest, PowerAllLowClearsBit0AndMarksUsedRowsLow) {
    PutScanningImage();
    form.DecodeImage();
    EXPECT_FALSE(form.inhibit.enabled);
    form.power.selection = 1;
    form.OnPowerChanged();
    EXPECT_TRUE(form.inhibit.enabled);
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::PowerBits), "F8");  // bits 0 and 2 cleared
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(form.Table().CellText(r, col::Power), Msg(4050));
    EXPECT_EQ(form.Table().CellText(4, col::Power), "");
    // Used records get 0x20 cleared in their flags: channel 1's FF becomes DF, and channel 2 was
    // already DF. The unused record 4 stays all F.
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "DF");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 2), "DF");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 4), std::string(32, 'F'));

    form.power.selection = 0;
    form.OnPowerChanged();
    // Power 0 sets bit 0 again, giving F9, and sets 0x20 in the used records, so channel 2 reads
    // FF although the image had it as DF.
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::PowerBits), "F9");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 2), "FF");

    form.power.selection = 2;
    form.OnPowerChanged();
    EXPECT_FALSE(form.inhibit.enabled);
    // Power 2 sets bit 2 again, giving FD, and inhibit is disabled once more.
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::PowerBits), "FD");
}

TEST_F(MainFormTest, BandwidthListRewritesUsedRecordsOnly) {
    PutScanningImage();
    // Record 9 has a transmit frequency and flags 00 but no receive frequency. It counts as unused
    // and must keep its flags.
    WriteChannelRecord(state.CurrentImage, 9, Record("FFFFFFFF", "00000046", "FFFF", "FFFF", "00"));
    form.DecodeImage();
    const std::string before = state.CurrentImage;
    form.bandwidth.selection = 2;
    form.OnBandwidthChanged();
    // Bandwidth position 2 rewrites nothing.
    EXPECT_EQ(state.CurrentImage, before);

    form.bandwidth.selection = 0;
    form.OnBandwidthChanged();
    // Position 0 clears 0x04 in used records: FF becomes FB and DF becomes DB.
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "FB");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 2), "DB");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 9), "00");
    EXPECT_EQ(form.Table().CellText(3, col::Bandwidth), Msg(4047));
}

// ---- Band change -------------------------------------------------------------------

class BandChangeTest : public MainFormTest {
protected:
    // Decodes once so the band list and model label match the default image; original is what
    // every refused change must leave.
    void SetUp() override {
        form.DecodeImage();
        original = state.CurrentImage;
    }

    // The image ApplyBand builds from nothing for a key, which is what a confirmed band change
    // must produce.
    std::string BandImage(const std::string& key) const {
        std::string image;
        ApplyBand(state, image, key);
        return image;
    }

    void ExpectUnchanged() {
        EXPECT_EQ(state.CurrentImage, original);
        EXPECT_EQ(state.CurrentBandKey, "450");
        EXPECT_EQ(form.band.selection, 3);
        EXPECT_EQ(form.modelLabel, "LM20S(2)");
        // A refused change refreshes no title.
        EXPECT_EQ(host.titles, 0);
    }

    std::string original;
};

TEST_F(BandChangeTest, NoPutsTheListAndModelBack) {
    form.band.selection = 0;
    // The first question asks whether to change band, with No as its default. No restores
    // selection 3 and the LM20S(2) label.
    host.answers = {Answer::No};
    form.OnBandChanged(host);
    ASSERT_EQ(host.asked.size(), 1u);
    const MessageRequest& asked = host.asked[0];
    EXPECT_EQ(asked.text, Msg(4051));
    EXPECT_EQ(asked.caption, Msg(90006));
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.icon, Icon::Question);
    EXPECT_EQ(asked.defaultAnswer, Answer::No);
    ExpectUnchanged();
}

TEST_F(BandChangeTest, YesOnASavedImageBuildsTheNewBand) {
    state.CurrentFilePath = "/tmp/radio.dat";
    form.band.selection = 0;
    // The default image is saved as it stands, so Yes needs no save question. The new band's image
    // becomes current and saved, the file path is dropped, and the title refreshes once.
    host.answers = {Answer::Yes};
    form.OnBandChanged(host);
    EXPECT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(state.CurrentImage, BandImage("136"));
    EXPECT_EQ(state.SavedImage, state.CurrentImage);
    EXPECT_EQ(state.CurrentFilePath, "");
    EXPECT_EQ(state.CurrentBandKey, "136");
    EXPECT_EQ(state.BandLowerLimit, 136.0);
    EXPECT_EQ(state.BandUpperLimit, 150.0);
    EXPECT_EQ(host.titles, 1);
    EXPECT_EQ(form.band.selection, 0);
    EXPECT_EQ(form.modelLabel, "LM10S(1)");
    EXPECT_EQ(form.DefaultChannel.rxText, "136.00000");
}

TEST_F(BandChangeTest, CancelAtTheSaveQuestionKeepsTheImage) {
    // An edited channel makes the image differ from SavedImage, so a second question, naming the
    // file, asks about saving first.
    WriteChannelRecord(state.CurrentImage, 1, Record("00000046", "00000046", "FFFF", "FFFF", "FF"));
    original = state.CurrentImage;
    state.CurrentFilePath = "/tmp/radio.dat";
    form.band.selection = 0;
    host.answers = {Answer::Yes, Answer::Cancel};
    form.OnBandChanged(host);
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[1].text, "/tmp/radio.dat " + Msg(2004));
    EXPECT_EQ(host.asked[1].caption, Msg(90006));
    EXPECT_EQ(host.asked[1].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(host.asked[1].icon, Icon::Question);
    EXPECT_EQ(host.saves, 0);
    ExpectUnchanged();
    EXPECT_EQ(state.CurrentFilePath, "/tmp/radio.dat");
}

TEST_F(BandChangeTest, YesAtTheSaveQuestionSavesFirst) {
    WriteField(state.CurrentImage, fields::SquelchLevel, "03");
    form.band.selection = 2;
    host.answers = {Answer::Yes, Answer::Yes};
    std::string savedBeforeChange;
    // With no file path the question names the image with Msg(90026). onSave records what was
    // saved and marks it saved, so the change goes ahead.
    host.onSave = [&] {
        savedBeforeChange = state.CurrentImage;
        state.SavedImage = state.CurrentImage;
        state.CurrentFilePath = "/tmp/saved.dat";
    };
    form.OnBandChanged(host);
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[1].text, Msg(90026) + " " + Msg(2004));
    EXPECT_EQ(host.saves, 1);
    // The save happens before the band change, with the edited squelch still in the image.
    EXPECT_EQ(testing::Byte(savedBeforeChange, fields::SquelchLevel), "03");
    EXPECT_EQ(state.CurrentImage, BandImage("400"));
    EXPECT_EQ(state.CurrentFilePath, "");
}

TEST_F(BandChangeTest, ASaveThatDidNotHappenStopsTheChange) {
    WriteField(state.CurrentImage, fields::SquelchLevel, "03");
    original = state.CurrentImage;
    form.band.selection = 2;
    host.answers = {Answer::Yes, Answer::Yes};
    form.OnBandChanged(host);  // the save is cancelled or fails: SavedImage stays different
    EXPECT_EQ(host.saves, 1);
    ExpectUnchanged();
}

TEST_F(BandChangeTest, AnImageReadFromTheRadioAsksItsOwnQuestion) {
    // A read image gets Msg(2002) as its second question instead. No there skips the save and
    // still changes the band.
    state.ReadFromRadio = true;
    form.band.selection = 1;
    host.answers = {Answer::Yes, Answer::No};
    form.OnBandChanged(host);
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[1].text, Msg(2002));
    EXPECT_EQ(host.asked[1].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(host.saves, 0);
    EXPECT_EQ(state.CurrentImage, BandImage("146"));
    EXPECT_EQ(state.CurrentBandKey, "146");
}

TEST_F(BandChangeTest, ConfirmedCustomBandKeepsTheDialogsLimits) {
    form.band.selection = 4;
    host.answers = {Answer::Yes};
    // The dialog runs while CustomBandConfirmed is non-zero and writes the 400 to 420 MHz limits
    // itself; returning true confirms it.
    host.customDialog = [&] {
        EXPECT_NE(form.CustomBandConfirmed, 0);
        WriteCustomBand(state.CurrentImage, "400.00000", "420.00000", 45.25, true);
        return true;
    };
    form.OnBandChanged(host);
    EXPECT_EQ(host.customDialogs, 1);
    EXPECT_EQ(state.CurrentBandKey, "custom");
    EXPECT_NEAR(state.BandLowerLimit, 400.0, 1e-9);
    EXPECT_NEAR(state.BandUpperLimit, 420.0, 1e-9);
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::BandIdField), "0000FC3032583751");
    const std::string block = testing::Byte(state.CurrentImage, fields::CustomBandBlock);
    EXPECT_EQ(block.substr(0, 16), "0000004000000042");
    EXPECT_EQ(block.substr(16, 4), "2545");
    EXPECT_EQ(block.substr(24, 2), "01");

    // Three test channels follow the limits: one near the lower limit, one in the middle and one
    // near the upper limit, each receiving 0.1 MHz above its transmit frequency. Record 4 stays
    // empty.
    const struct {
        int record;
        double rx, tx;
    } tests[] = {{1, 400.15, 400.05}, {2, 410.15, 410.05}, {3, 419.95, 419.85}};
    for (const auto& t : tests) {
        const TestChannel channel = ReadTestChannel(state.CurrentImage, t.record);
        ASSERT_TRUE(channel.rx && channel.tx) << t.record;
        EXPECT_EQ(channel.rx, Frequency::FromMHz(t.rx));
        EXPECT_EQ(channel.tx, Frequency::FromMHz(t.tx));
    }
    EXPECT_TRUE(ReadTestChannel(state.CurrentImage, 4).empty);
    // The custom band image is saved as it stands.
    EXPECT_EQ(state.SavedImage, state.CurrentImage);
    EXPECT_EQ(form.band.selection, 4);
    EXPECT_EQ(form.modelLabel, "Custom Model");
    EXPECT_EQ(host.titles, 1);
}

TEST_F(BandChangeTest, CancelledCustomBandChangesNothing) {
    form.band.selection = 4;
    host.answers = {Answer::Yes};
    form.OnBandChanged(host);
    EXPECT_EQ(host.customDialogs, 1);
    // Cancelling leaves CustomBandConfirmed at 0 and the image untouched.
    EXPECT_EQ(form.CustomBandConfirmed, 0);
    ExpectUnchanged();
}

TEST_F(MainFormTest, ThePmrEditionHasOneBandAndNoBandChange) {
    UseEdition("nvc446");
    form.DecodeImage();
    const std::string before = state.CurrentImage;
    EXPECT_EQ(form.band.items, std::vector<std::string>{"UHF:446MHz"});
    form.band.selection = 0;
    // With one band there is nothing to change: no question and no write.
    form.OnBandChanged(host);
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(host.titles, 0);
}

TEST_F(MainFormTest, AnUnknownBandIdentifierIsKeptByTheEncoder) {
    // An identifier that matches no band leaves no selection and no model label, and an encode
    // writes it back unchanged.
    WriteField(state.CurrentImage, fields::BandIdField, "0102030405060708");
    state.CurrentBandKey.clear();
    form.DecodeImage();
    EXPECT_EQ(form.band.selection, -1);
    EXPECT_EQ(form.modelLabel, "");
    form.squelch.selection = 1;
    form.OnSettingChanged();
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::BandIdField), "0102030405060708");
}

TEST_F(MainFormTest, ChoosingAnotherBandWritesItsIdentifierWhenSettingsAreEncoded) {
    form.DecodeImage();
    form.band.selection = 1;
    // EncodeSettings writes the chosen band's identifier and key without asking; the questions
    // belong to OnBandChanged.
    form.EncodeSettings();
    EXPECT_EQ(state.CurrentBandKey, "146");
    EXPECT_EQ(testing::Byte(state.CurrentImage, fields::BandIdField), "0000F03032583651");
}

}  // namespace
}  // namespace nvc
