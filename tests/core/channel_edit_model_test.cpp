// The channel edit dialog's rules without a window: frequency normalisation and raster
// flags, new channels, what a commit writes into the table row and the image, the main
// form's scan, priority, revert, bandwidth and power settings that follow the table,
// code combos and their setting, channel stepping, defaults and delete-all.
#include "core/editor/channel_edit_model.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/image/hex_codec.h"
#include "editor_fixture.h"
#include "scratch_dir.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::FlagsOf;
using testing::Record;

// Answers every question with `answer` and records the questions.
class AnsweringBoxes : public MessageBoxes {
public:
    explicit AnsweringBoxes(Answer answer) : answer_(answer) {}
    Answer Show(const MessageRequest& request) override {
        asked.push_back(request);
        return answer_;
    }
    std::vector<MessageRequest> asked;

private:
    Answer answer_;
};

class ChannelEditTest : public ::testing::Test {
protected:
    // Edition q-ax1: band 450-470 MHz.
    ChannelEditTest() : state(EditionState("q-ax1")), form(state) {}

    void UseEdition(const std::string& edition) { state = EditionState(edition); }

    // Shows the image in the main form and opens the editor on `row`.
    ChannelEditModel& Open(int row) {
        form.DecodeImage();
        form.OpenChannelEditor(row);
        editor = std::make_unique<ChannelEditModel>(form);
        editor->Initialise();
        return *editor;
    }

    void TypeRx(const std::string& text) {
        editor->rx.text = text;
        editor->OnRxLostFocus();
    }
    void Click(CheckControl& box) {
        box.checked = !box.checked;
        editor->OnSwitchClicked();
    }

    std::vector<std::string> Row(int r) const {
        std::vector<std::string> texts;
        for (int c = 1; c < kTableCols; ++c) texts.push_back(Cell(r, c));
        return texts;
    }
    std::string Cell(int row, int column) const { return form.Table().CellText(row, column); }
    std::string Image(Field field) const { return ReadField(state.CurrentImage, field); }
    std::string Msg(int number) const { return LoadMessage(state, number); }

    // Channels 1 (460.000) and 2 (460.050) in use, both wide and high, neither scanned;
    // power all high with switching allowed.
    void PutTwoChannels() {
        WriteChannelRecord(state.CurrentImage, 1, Record("00000046", "00000046", "FFFF", "FFFF", "FB"));
        WriteChannelRecord(state.CurrentImage, 2, Record("00500046", "00500046", "FFFF", "FFFF", "FB"));
        WriteField(state.CurrentImage, fields::PowerBits, "FB");
        state.SavedImage = state.CurrentImage;
    }

    AppState state;
    MainFormModel form;
    std::unique_ptr<ChannelEditModel> editor;
};

TEST_F(ChannelEditTest, TypedFrequenciesAreClampedSnappedAndColouredByTheBand) {
    const struct {
        const char* edition;
        const char* typed;
        const char* shown;
        int raster;
        bool red;
    } cases[] = {
        {"q-ax1", "438.1234", "438.12000", 0, true},  // 5 kHz point is nearer
        {"q-ax1", "438.125", "438.12500", 1, true},   // on the 6.25 kHz raster
        {"q-ax1", "438.13", "438.13000", 0, true},
        {"q-ax1", "50", "100.00000", 1, true},
        {"q-ax1", "1200", "999.00000", 1, true},
        {"q-ax1", " 460.0125 ", "460.01250", 1, false},
        // A tie between the raster points goes to 5 kHz; the shown text, normalised again by
        // the enabling rule, lies on both rasters and is reported as 6.25 kHz.
        {"q-ax1", "470.00001", "470.00000", 1, false},
        {"q-ax1", "136.026", "136.02500", 1, true},
        {"q-ax1", "145.0099", "145.00625", 1, true},
        {"nvc446", "5", "446.05625", 1, false},         // channel number 5
        {"nvc446", "446.1", "446.00625", 1, false},     // not a channel: channel 1
        {"nvc446", "446.05625", "446.05625", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.typed);
        UseEdition(c.edition);
        Open(1);
        TypeRx(c.typed);
        EXPECT_EQ(editor->rx.text, c.shown);
        EXPECT_EQ(editor->rxRaster, c.raster);
        EXPECT_EQ(editor->rx.red, c.red);
        const std::string record = ReadChannelRecord(state.CurrentImage, 1);
        const std::string shown = c.shown;
        EXPECT_EQ(record.substr(0, 8), EncodeFrequencyField(shown));
        EXPECT_EQ(record.substr(26, 2), c.raster ? "01" : "00");
        EXPECT_EQ(Cell(1, col::RxFrequency), shown);
        EXPECT_EQ(form.Table().CellOutOfBand(1, col::RxFrequency), c.red);
    }
}

TEST_F(ChannelEditTest, ANewChannelTransmitsOnItsReceiveFrequencyWideAndHigh) {
    Open(5);
    EXPECT_FALSE(editor->inUse.checked);
    EXPECT_FALSE(editor->tx.enabled);
    EXPECT_FALSE(editor->busyLockout.enabled);
    EXPECT_FALSE(editor->saveDefaultEnabled);

    TypeRx("460.0125");
    EXPECT_TRUE(editor->inUse.checked);
    EXPECT_TRUE(editor->transmit.checked);
    EXPECT_EQ(editor->tx.text, "460.01250");
    EXPECT_TRUE(editor->wide.checked);
    EXPECT_TRUE(editor->highPower.checked);
    EXPECT_TRUE(editor->busyLockout.enabled);
    EXPECT_TRUE(editor->encode.enabled);
    EXPECT_TRUE(editor->saveDefaultEnabled);

    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 5), "5012004650120046FFFFFFFFFB0101FF");
    EXPECT_EQ(Image(ScanMemberField(5)), "00");
    EXPECT_EQ(Row(5), (std::vector<std::string>{"460.01250", "460.01250", Msg(90020), Msg(90020), Msg(90004),
                                                Msg(90004), Msg(90004), Msg(4047), Msg(4049)}));
    // The table is now all high: the power list follows, and the inhibit box, disabled
    // while the list showed "selectable", is checked and enabled.
    EXPECT_EQ(form.power.selection, 0);
    EXPECT_TRUE(form.inhibit.enabled);
    EXPECT_TRUE(form.inhibit.checked);
    EXPECT_EQ(Image(fields::PowerBits), "F9");
    EXPECT_EQ(form.bandwidth.selection, 0);
}

TEST_F(ChannelEditTest, ClearingTheReceiveFrequencyEmptiesTheChannel) {
    PutTwoChannels();
    WriteScanMember(state.CurrentImage, 2, true);
    Open(2);
    ASSERT_TRUE(editor->inUse.checked);
    ASSERT_TRUE(editor->scan.checked);
    TypeRx("   ");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2), std::string(32, 'F'));
    EXPECT_EQ(Image(ScanMemberField(2)), "00");
    EXPECT_EQ(Row(2), std::vector<std::string>(9, ""));
    EXPECT_FALSE(editor->inUse.checked);
    EXPECT_FALSE(editor->scan.checked);
    EXPECT_FALSE(editor->tx.enabled);
    EXPECT_FALSE(editor->decode.enabled);
    EXPECT_EQ(editor->decode.selection, 0);
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020), "1"}));
    // The other channel keeps its record.
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1), Record("00000046", "00000046", "FFFF", "FFFF", "FB"));
}

TEST_F(ChannelEditTest, ADecodeChoiceIsCopiedToTheEncodeComboOnlyWhileItHasNoCode) {
    Open(1);
    TypeRx("460.0");
    editor->OnDecodeSelected(12);  // 100.0
    EXPECT_EQ(editor->encode.selection, 12);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(16, 8), "00100010");

    editor->OnEncodeSelected(39);  // D023N
    editor->OnDecodeSelected(1);   // 67.0
    EXPECT_EQ(editor->encode.text, "D023N");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(16, 8), "70062380");
    EXPECT_EQ(Cell(1, col::Decode), "67.0");
    EXPECT_EQ(Cell(1, col::Encode), "D023N");

    // A receive-only channel keeps its encode combo on "no code".
    editor->transmit.checked = false;
    editor->OnTransmitClicked();
    editor->OnDecodeSelected(2);
    EXPECT_EQ(editor->encode.selection, -1);
    EXPECT_EQ(Cell(1, col::Encode), "");
}

TEST_F(ChannelEditTest, TheTransmitBoxTakesTheDefaultTransmitFrequencyOrRemovesIt) {
    Open(1);
    TypeRx("460.0");
    editor->OnEncodeSelected(39);
    editor->transmit.checked = false;
    editor->OnTransmitClicked();
    EXPECT_EQ(editor->tx.text, "");
    EXPECT_FALSE(editor->tx.enabled);
    EXPECT_FALSE(editor->encode.enabled);
    EXPECT_EQ(editor->encode.selection, -1);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(8, 8), "FFFFFFFF");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(20, 4), "FFFF");
    EXPECT_EQ(Cell(1, col::TxFrequency), "");

    editor->transmit.checked = true;
    editor->OnTransmitClicked();
    EXPECT_EQ(editor->tx.text, form.DefaultChannel.txText);
    EXPECT_EQ(editor->encode.selection, 0);
    EXPECT_TRUE(editor->tx.enabled);
    EXPECT_EQ(Cell(1, col::TxFrequency), "450.00000");

    // Typing zero into the transmit edit also removes transmit.
    editor->tx.text = "0.9";
    editor->OnTxLostFocus();
    EXPECT_FALSE(editor->transmit.checked);
    EXPECT_EQ(editor->tx.text, "");
    EXPECT_FALSE(editor->encode.enabled);
}

TEST_F(ChannelEditTest, ATypedTransmitFrequencyIsNormalisedWithItsOwnRasterFlag) {
    Open(1);
    TypeRx("460.0125");  // 6.25 kHz raster
    editor->tx.text = "465.005";
    editor->OnTxLostFocus();
    EXPECT_EQ(editor->tx.text, "465.00500");
    EXPECT_EQ(editor->txRaster, 0);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(8, 8), "00055046");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(26, 4), "0100");
}

TEST_F(ChannelEditTest, AClickElsewhereKeepsTheStoredRasterBytes) {
    // 460.0125 MHz both ways, stored on the 6.25 kHz raster.
    WriteChannelRecord(state.CurrentImage, 1, "5012004650120046FFFFFFFFFB0101FF");
    Open(1);
    Click(editor->beatShift);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1), "5012004650120046FFFFFFFFF90101FF");
}

// Band limits of 0 (an unrecognised band identifier): the default transmit frequency and
// the clicks that take it go through the clamp of a typed value, never storing 0 MHz.
TEST_F(ChannelEditTest, WithoutBandLimitsTheDefaultFrequenciesAreHeldLikeTypedOnes) {
    state.CurrentBandKey.clear();
    state.BandLowerLimit = state.BandUpperLimit = 0;
    Open(1);
    EXPECT_EQ(form.DefaultChannel.txText, "100.00000");
    editor->inUse.checked = true;
    editor->OnInUseClicked();
    EXPECT_EQ(editor->tx.text, "100.00000");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(0, 16), "0000001000000010");

    // A default that holds 0 MHz (as one taken before this rule) is clamped on the click too.
    form.DefaultChannel.txText = "  0.00000";
    editor->transmit.checked = false;
    editor->OnTransmitClicked();
    editor->transmit.checked = true;
    editor->OnTransmitClicked();
    EXPECT_EQ(editor->tx.text, "100.00000");
    EXPECT_EQ(editor->txRaster, 1);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(8, 8), "00000010");
    EXPECT_EQ(Cell(1, col::TxFrequency), "100.00000");
}

// A tone from elsewhere above 399.9 Hz (546.8 Hz, stored 6854) has no encoding of its own:
// a commit of another change, or passing through its combo, keeps the stored bytes.
TEST_F(ChannelEditTest, AStoredCodeTheEditorDidNotTouchIsKeptExactly) {
    WriteChannelRecord(state.CurrentImage, 1, "00000046000000466854" "6854" "FB0101FF");
    Open(1);
    EXPECT_EQ(editor->decode.text, "546.8");
    Click(editor->wide);
    editor->OnDecodeLostFocus();
    editor->OnEncodeLostFocus();
    EXPECT_EQ(editor->decode.text, "546.8");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1), "00000046000000466854" "6854" "FF0101FF");

    // A code the user chooses is encoded as usual; the other side keeps its bytes.
    editor->OnDecodeSelected(8);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(16, 8), "85086854");
}

TEST_F(ChannelEditTest, ScanMembersFillThePriorityListAndTheLastButOneResetsTheScanSettings) {
    PutTwoChannels();
    Open(2);
    Click(editor->scan);
    EXPECT_EQ(Image(ScanMemberField(2)), "01");
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020), "1", "2"}));
    EXPECT_FALSE(form.scanFunction.enabled);  // one scan channel is not enough

    editor->OnSpin(-1);
    Click(editor->scan);
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020), "1", "2"}));
    EXPECT_TRUE(form.scanFunction.enabled);

    // The user turns scanning on with channel 2 as priority channel in the main form.
    form.scanFunction.selection = 1;
    form.OnScanFunctionChanged();
    form.priority.selection = 2;
    form.OnPriorityChanged();
    form.revert.selection = 5;
    form.OnSettingChanged();
    ASSERT_EQ(Image(fields::ScanMode) + Image(fields::PriorityChannel) + Image(fields::RevertChannel), "010204");

    // Channel 2 leaves the scan list: its priority entry goes, and with one scan channel
    // left the scan function, priority and revert channel go back to their first entries.
    editor->OnSpin(+1);
    Click(editor->scan);
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020), "1"}));
    EXPECT_EQ(form.priority.selection, 0);
    EXPECT_EQ(form.scanFunction.selection, 0);
    EXPECT_FALSE(form.scanFunction.enabled);
    EXPECT_EQ(form.revert.selection, 0);
    EXPECT_EQ(form.revert.items.size(), 4u);
    EXPECT_FALSE(form.priority.enabled);
    EXPECT_EQ(Image(fields::ScanMode) + Image(fields::PriorityChannel) + Image(fields::RevertChannel), "000005");
    EXPECT_EQ(Image(ScanMemberField(1)) + Image(ScanMemberField(2)), "0100");
}

TEST_F(ChannelEditTest, APriorityEntryIsInsertedInNumberOrderAndKeepsTheSelection) {
    for (int channel : {3, 12, 16}) {
        WriteChannelRecord(state.CurrentImage, channel, Record("00000046", "00000046", "FFFF", "FFFF", "FB"));
        WriteScanMember(state.CurrentImage, channel, true);
    }
    WriteChannelRecord(state.CurrentImage, 10, Record("00000046", "00000046", "FFFF", "FFFF", "FB"));
    WriteField(state.CurrentImage, fields::ScanMode, "01");
    WriteField(state.CurrentImage, fields::PriorityChannel, "0C");
    Open(10);
    ASSERT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020), "3", "10", "12", "16"}));
    ASSERT_EQ(form.priority.SelectedText(), "12");
    Click(editor->scan);  // on: already listed as a used channel
    Click(editor->scan);  // off: leaves the list
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020), "3", "12", "16"}));
    EXPECT_EQ(form.priority.SelectedText(), "12");
    Click(editor->scan);  // on again: back between 3 and 12
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020), "3", "10", "12", "16"}));
    EXPECT_EQ(form.priority.SelectedText(), "12");
    EXPECT_EQ(Image(fields::PriorityChannel), "0C");
}

TEST_F(ChannelEditTest, MixedPowerDisablesTheInhibitBoxAndUniformPowerChecksIt) {
    PutTwoChannels();
    Open(2);
    ASSERT_EQ(form.power.selection, 0);
    ASSERT_FALSE(form.inhibit.checked);
    Click(editor->highPower);
    EXPECT_EQ(form.power.selection, 2);
    EXPECT_FALSE(form.inhibit.enabled);
    EXPECT_EQ(Image(fields::PowerBits), "FF");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 2), "DB");
    EXPECT_EQ(Cell(2, col::Power), Msg(4050));

    Click(editor->highPower);
    EXPECT_EQ(form.power.selection, 0);
    EXPECT_TRUE(form.inhibit.enabled);
    EXPECT_TRUE(form.inhibit.checked);
    EXPECT_EQ(Image(fields::PowerBits), "F9");

    Click(editor->wide);
    EXPECT_EQ(form.bandwidth.selection, 2);
    EXPECT_EQ(FlagsOf(state.CurrentImage, 2), "FF");
}

TEST_F(ChannelEditTest, TheSpinWrapsAndATypedNumberIsHeldToTheTable) {
    PutTwoChannels();
    Open(16);
    editor->OnSpin(+1);
    EXPECT_EQ(editor->channel, 1);
    EXPECT_EQ(form.Selection().SelectedRow, 1);
    EXPECT_EQ(editor->rx.text, "460.00000");
    editor->OnSpin(-1);
    EXPECT_EQ(editor->channel, 16);
    EXPECT_FALSE(editor->inUse.checked);

    const struct {
        const char* typed;
        int channel;
    } typed[] = {{"0", 1}, {"99", 16}, {"2x", 2}, {"-4", 1}, {"", 1}};
    for (const auto& t : typed) {
        editor->OnChannelNumberTyped(t.typed);
        EXPECT_EQ(editor->channel, t.channel) << t.typed;
    }
    // The main form follows the channel the dialog shows.
    EXPECT_EQ(form.Selection().SelectedRow, 1);
}

TEST_F(ChannelEditTest, SavedDefaultsAreWhatTheInUseBoxGivesANewChannel) {
    Open(1);
    TypeRx("460.5");
    editor->OnDecodeSelected(39);  // D023N, copied to encode
    editor->OnEncodeSelected(1);   // 67.0
    Click(editor->beatShift);
    Click(editor->wide);
    editor->SaveAsDefault();

    editor->OnSpin(+1);
    ASSERT_FALSE(editor->inUse.checked);
    editor->inUse.checked = true;
    editor->OnInUseClicked();
    EXPECT_EQ(editor->rx.text, "460.50000");
    EXPECT_EQ(editor->tx.text, "460.50000");
    EXPECT_EQ(editor->decode.selection, 39);
    EXPECT_EQ(editor->encode.selection, 1);
    EXPECT_TRUE(editor->beatShift.checked);
    EXPECT_FALSE(editor->wide.checked);
    EXPECT_TRUE(editor->busyLockout.enabled);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2), "000005460000054623807006FD0101FF");

    // Clearing the box empties the channel again.
    editor->inUse.checked = false;
    editor->OnInUseClicked();
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2), std::string(32, 'F'));
    EXPECT_EQ(Row(2), std::vector<std::string>(9, ""));
}

TEST_F(ChannelEditTest, DeleteAllAsksThenEmptiesEveryChannelAndTheScanArea) {
    PutTwoChannels();
    WriteScanMember(state.CurrentImage, 1, true);
    WriteScanMember(state.CurrentImage, 2, true);
    WriteField(state.CurrentImage, fields::ScanMode, "02");
    Open(2);
    const std::string before = state.CurrentImage;

    AnsweringBoxes cancel(Answer::Cancel);
    EXPECT_FALSE(editor->DeleteAllChannels(cancel));
    ASSERT_EQ(cancel.asked.size(), 1u);
    EXPECT_EQ(cancel.asked[0].text, Msg(4113));
    EXPECT_EQ(cancel.asked[0].caption, Msg(90006));
    EXPECT_EQ(cancel.asked[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(cancel.asked[0].icon, Icon::Question);
    EXPECT_EQ(cancel.asked[0].defaultAnswer, Answer::Cancel);
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(Cell(1, col::RxFrequency), "460.00000");

    AnsweringBoxes ok(Answer::Ok);
    EXPECT_TRUE(editor->DeleteAllChannels(ok));
    EXPECT_EQ(Image(fields::ChannelBlock), std::string(512, 'F'));
    EXPECT_EQ(Image(fields::ScanArea), std::string(512, '0'));
    for (int r = 1; r <= 16; ++r) EXPECT_EQ(Row(r), std::vector<std::string>(9, "")) << r;
    EXPECT_EQ(form.scanFunction.selection, 0);
    EXPECT_FALSE(form.scanFunction.enabled);
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{Msg(90020)}));
    EXPECT_FALSE(form.priority.enabled);
    EXPECT_FALSE(form.revert.enabled);
    EXPECT_FALSE(form.txPause.enabled);
    EXPECT_FALSE(form.dwell.enabled);
    // The dialog shows the emptied channel: nothing of the old one is left to write back.
    EXPECT_FALSE(editor->inUse.checked);
    EXPECT_EQ(editor->rx.text, "");
    EXPECT_FALSE(editor->beatShift.enabled);
    editor->inUse.checked = false;
    editor->OnInUseClicked();
    EXPECT_EQ(Image(fields::ChannelBlock), std::string(512, 'F'));
}

TEST_F(ChannelEditTest, TheTableMarksTheDialogsOutOfBandFrequencyInItsOwnCellOnly) {
    Open(3);
    TypeRx("430.0");
    editor->tx.text = "460.0";
    editor->OnTxLostFocus();
    EXPECT_TRUE(editor->rx.red);
    EXPECT_FALSE(editor->tx.red);
    EXPECT_TRUE(form.Table().CellOutOfBand(3, col::RxFrequency));
    EXPECT_FALSE(form.Table().CellOutOfBand(3, col::TxFrequency));
    EXPECT_FALSE(form.Table().CellOutOfBand(3, col::Decode));
}

// The code combos with and without "allow_illegal_qtdqt" in the settings file.
class CodeComboTest : public testing::ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        std::filesystem::copy_file(NVC_SOURCE_DIR "/res/language.sys", Path("language.sys"));
        state = EditionState("q-ax1");
        state.ProgramDir = dir_.string();
        FillCodeCombo(combo, state);
    }
    void Allow(const std::string& value) { WriteBytes("system.ini", "[option]\nallow_illegal_qtdqt=" + value + "\n"); }
    std::string Typed(const std::string& text) {
        combo.text = text;
        NormalizeCodeText(combo, state);
        return combo.text;
    }

    // The channel editor on channel 1 of the state's image, opened as the main form opens it.
    struct OpenEditor {
        explicit OpenEditor(AppState& state) : form(state), editor(form) {
            form.DecodeImage();
            form.OpenChannelEditor(1);
            editor.Initialise();
        }
        MainFormModel form;
        ChannelEditModel editor;
    };

    AppState state;
    CodeCombo combo;
};

TEST_F(CodeComboTest, WithoutTheSettingATypedCodeBecomesAListEntry) {
    EXPECT_EQ(combo.items.size(), 205u);
    const struct {
        const char* typed;
        const char* shown;
        int selection;
    } cases[] = {{"88", "88.5", 8}, {"xyz", "None", 0}, {"d03", "D031N", 42}, {"d754i", "D754I", 204}, {"", "None", 0}};
    for (const char* setting : {"", "YES", "no"}) {
        Allow(setting);
        for (const auto& c : cases) {
            EXPECT_EQ(Typed(c.typed), c.shown) << setting << " " << c.typed;
            EXPECT_EQ(combo.selection, c.selection) << setting << " " << c.typed;
        }
    }
}

TEST_F(CodeComboTest, WithTheSettingATypedCodeIsTidiedAndKeptWithoutChangingTheSelection) {
    Allow("yes");
    combo.Select(5);
    EXPECT_EQ(Typed("d23"), "D023N");
    EXPECT_EQ(Typed("69.3"), " 69.3");
    EXPECT_EQ(Typed("300"), "254.1");
    EXPECT_EQ(combo.selection, 5);
    EXPECT_EQ(Typed("None"), "None");

    CodeCombo signalling;
    FillSignallingCombo(signalling, state);
    EXPECT_EQ(signalling.items.size(), 40u);
    EXPECT_EQ(signalling.items.back(), "D023N");
}

TEST_F(CodeComboTest, TheDialogStoresATypedCodeAndMakesItTheDefault) {
    Allow("yes");
    OpenEditor open(state);
    ChannelEditModel& editor = open.editor;
    editor.rx.text = "460";
    editor.OnRxLostFocus();
    editor.decode.text = "69.3";
    editor.OnDecodeLostFocus();
    // The encode combo had no code: it takes the decode text.
    EXPECT_EQ(editor.encode.text, " 69.3");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(16, 8), "93069306");
    EXPECT_EQ(open.form.Table().CellText(1, col::Decode), "69.3");

    // A default with a code outside the list gives that code to a new channel.
    editor.SaveAsDefault();
    editor.OnSpin(+1);
    editor.inUse.checked = true;
    editor.OnInUseClicked();
    EXPECT_EQ(editor.decode.selection, -1);
    EXPECT_EQ(editor.decode.text, " 69.3");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2).substr(16, 8), "93069306");
}

// With typed codes allowed, leaving the decode combo of a receive-only channel gives its
// unused encode field nothing (as a list selection does not), so the record stays as it was.
TEST_F(CodeComboTest, LeavingTheDecodeComboOfAReceiveOnlyChannelLeavesTheEncodeFieldAlone) {
    Allow("yes");
    WriteChannelRecord(state.CurrentImage, 1, "00000046FFFFFFFFFFFFFFFFFB0101FF");
    OpenEditor open(state);
    ChannelEditModel& editor = open.editor;
    editor.decode.text = "69.3";
    editor.OnDecodeLostFocus();
    EXPECT_EQ(editor.decode.text, " 69.3");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1), "00000046FFFFFFFF9306FFFFFB0101FF");
}

// Sets LC_NUMERIC to a locale whose decimal separator is a comma for one test.
class CommaLocale {
public:
    CommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8",
                                 "German_Germany.1252", "de-DE"})
            if (std::setlocale(LC_NUMERIC, name)) {
                active_ = true;
                return;
            }
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

TEST_F(ChannelEditTest, InADecimalCommaLocaleFrequenciesAreTypedAndShownWithAComma) {
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    Open(1);
    TypeRx("438,125");
    EXPECT_EQ(editor->rx.text, "438,12500");
    EXPECT_EQ(editor->rxRaster, 1);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(0, 16), "0025814300258143");
    EXPECT_TRUE(form.Table().CellOutOfBand(1, col::RxFrequency));

    // A point ends the number there.
    editor->tx.text = "460.0125";
    editor->OnTxLostFocus();
    EXPECT_EQ(editor->tx.text, "460,00000");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(8, 8), "00000046");
    EXPECT_FALSE(form.Table().CellOutOfBand(1, col::TxFrequency));

    // The tone list is written with the locale's separator too.
    EXPECT_EQ(editor->decode.items[8], "88,5");
    editor->decode.text = "88,5";
    editor->OnDecodeLostFocus();
    EXPECT_EQ(editor->decode.selection, 8);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(16, 8), "85088508");
}

}  // namespace
}  // namespace nvc
