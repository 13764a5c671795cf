// The channel-edit service: typed values in, one outcome per channel out. How each editor
// takes a frequency (the dialog's clamp, the hold of cells, pastes and imports, the exact
// rule of fill), what a new channel starts with, the codes, the refusals of empty and
// damaged channels, the scan list with its priority channel and scan settings, the power
// byte, and switches that never depend on the words the table shows.
#include "core/editor/channel_edits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/edition.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_cell_edit.h"
#include "core/editor/channel_edit_model.h"
#include "core/editor/main_form_model.h"
#include "core/image/radio_settings.h"
#include "editor_fixture.h"
#include "english_text.h"
#include "scratch_dir.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::English;
using testing::FlagsOf;
using testing::Record;

Frequency MHz(const std::string& text) { return *ParseFrequency(text, '.'); }
std::string Shown(const std::optional<Frequency>& frequency) {
    return frequency ? TrimText(FormatMHz(*frequency, '.')) : "off";
}

// The notes of an outcome in English, joined as the table shows them.
std::string Notes(const ChannelOutcome& outcome) {
    std::string text;
    for (const std::string& note : English(outcome.notes)) text += (text.empty() ? "" : "; ") + note;
    return text;
}

// q-ax1 (450-470 MHz) with the three channels of WriteThreeChannels: 1 simplex without
// codes (wide, high), 2 with D023N both ways (wide, low), 4 receive only with 88.5 Hz
// (narrow, high); 1 and 2 scanned, carrier-operated scan with priority channel 2.
class ChannelEditsTest : public ::testing::Test {
protected:
    ChannelEditsTest() : state(EditionState("q-ax1")), form(state) {
        testing::WriteThreeChannels(state.CurrentImage);
        form.DecodeImage();
    }

    std::string Raw(int channel) const { return ReadChannelRecord(state.CurrentImage, channel); }
    std::string Image(Field field) const { return ReadField(state.CurrentImage, field); }

    AppState state;
    MainFormModel form;
};

// Each editor's rule for a frequency it is given, for the receive and the transmit side.
TEST(ChannelEditEntryTest, ClampHoldAndExactTakeAFrequencyAsTheirEditorsDo) {
    using E = FrequencyEntry;
    const struct {
        const char* edition;
        E entry;
        const char* given;
        const char* stored;  // nullptr: refused
        // The note of a stored value or the refusal, in English; {side} is receive or transmit.
        const char* said;
    } cases[] = {
        {"q-ax1", E::Clamp, "460.0125", "460.01250", ""},
        {"q-ax1", E::Hold, "460.0125", "460.01250", ""},
        {"q-ax1", E::Exact, "460.0125", "460.01250", ""},
        // Off the raster: the dialog snaps without a word, a cell or a paste says so, fill refuses.
        {"q-ax1", E::Clamp, "460.1234", "460.12000", ""},
        {"q-ax1", E::Hold, "460.1234", "460.12000", "{side} 460.12340 stored as 460.12000"},
        {"q-ax1", E::Exact, "460.1234", nullptr, "460.12340 MHz is not on the channel raster of this radio."},
        // Outside the band: the dialog takes it (and paints it red); the others refuse it.
        {"q-ax1", E::Clamp, "480", "480.00000", ""},
        {"q-ax1", E::Hold, "480", nullptr, "{side} 480.00000 MHz lies outside the band 450-470 MHz"},
        {"q-ax1", E::Exact, "480", nullptr, "{side} 480.00000 MHz lies outside the band 450-470 MHz"},
        {"q-ax1", E::Clamp, "50", "100.00000", ""},
        {"q-ax1", E::Hold, "50", nullptr, "{side} 50.00000 MHz lies outside the band 450-470 MHz"},
        // The PMR446 edition: the dialog puts a frequency between the channels on channel 1.
        {"nvc446", E::Clamp, "446.10625", "446.00625", ""},
        {"nvc446", E::Hold, "446.10625", nullptr,
         "{side} 446.10625 MHz is not one of this radio's channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375"},
        {"nvc446", E::Exact, "446.10625", nullptr,
         "{side} 446.10625 MHz is not one of this radio's channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375"},
        // A channel number selects that channel.
        {"nvc446", E::Clamp, "5", "446.05625", ""},
        {"nvc446", E::Hold, "5", "446.05625", "{side} channel number 5 stored as 446.05625"},
        {"nvc446", E::Exact, "5", nullptr, "5.00000 MHz is not on the channel raster of this radio."},
        // Within half a raster step of a channel: that channel, said.
        {"nvc446", E::Hold, "446.057", "446.05625", "{side} 446.05700 stored as 446.05625"},
        {"nvc446", E::Exact, "446.05625", "446.05625", ""},
    };
    for (const auto& c : cases) {
        for (const bool receive : {true, false}) {
            SCOPED_TRACE(std::string(c.edition) + " " + c.given + (receive ? " rx " : " tx ") +
                         std::to_string(static_cast<int>(c.entry)));
            AppState state = EditionState(c.edition);
            MainFormModel form(state);
            form.DecodeImage();
            // Channel 1 in use on a frequency every rule takes as it is.
            ChannelEdit start;
            start.rx = MHz(EditionProfile(c.edition).pmr446 ? "446.00625" : "460.0");
            ASSERT_TRUE(EditChannel(form, 1, start).Stored());
            const std::string before = state.CurrentImage;

            ChannelEdit edit;
            edit.entry = c.entry;
            if (receive)
                edit.rx = MHz(c.given);
            else
                edit.tx = std::optional<Frequency>(MHz(c.given));
            const ChannelOutcome tried = TryChannelEdit(form, 1, edit);
            EXPECT_EQ(state.CurrentImage, before);
            const ChannelOutcome outcome = EditChannel(form, 1, edit);
            EXPECT_EQ(outcome.channel, 1);
            EXPECT_EQ(tried.refusal, outcome.refusal);
            EXPECT_EQ(tried.notes, outcome.notes);

            std::string said = c.said;
            if (const size_t side = said.find("{side}"); side != std::string::npos)
                said.replace(side, 6, receive ? "receive" : "transmit");
            const ChannelRecord record = form.Table().Record(1);
            if (c.stored) {
                EXPECT_TRUE(outcome.Stored()) << English(outcome.refusal);
                EXPECT_EQ(Notes(outcome), said);
                EXPECT_EQ(Shown(receive ? record.rx : record.tx), c.stored);
            } else {
                EXPECT_EQ(English(outcome.refusal), said);
                EXPECT_TRUE(outcome.notes.empty());
                EXPECT_EQ(state.CurrentImage, before);
            }
        }
    }
}

TEST_F(ChannelEditsTest, ANewChannelStartsSimplexWideAndHighWithEverythingElseOff) {
    // Channel 6's bytes are not a channel in use, but hold switches, codes and a scan byte.
    WriteChannelRecord(state.CurrentImage, 6, Record("FFFFFFFF", "00000046", "7006", "7006", "00"));
    WriteScanMember(state.CurrentImage, 6, true);
    form.DecodeImage();
    ChannelEdit edit;
    edit.rx = MHz("455.0");
    for (int channel : {3, 6}) {
        const ChannelOutcome outcome = EditChannel(form, channel, edit);
        EXPECT_TRUE(outcome.Stored());
        EXPECT_TRUE(outcome.notes.empty());
        EXPECT_EQ(Raw(channel), "0000504500005045FFFFFFFFFB0101FF") << channel;
        EXPECT_FALSE(ReadScanMember(state.CurrentImage, channel)) << channel;
    }
    // Values given with the receive frequency go over the new channel's defaults.
    ChannelEdit more = edit;
    more.tx = std::optional<Frequency>();
    more.decode = SquelchCode::Tone(885);
    more.busyLockout = true;
    more.highPower = false;
    more.scan = true;
    ASSERT_TRUE(EditChannel(form, 7, more).Stored());
    EXPECT_EQ(Raw(7), "00005045FFFFFFFF8508FFFFDA0101FF");
    EXPECT_TRUE(ReadScanMember(state.CurrentImage, 7));
}

TEST_F(ChannelEditsTest, CodesFollowTheTransmitSideAndTheDecodeFillsAnUnusedEncode) {
    const struct {
        int channel;
        std::optional<SquelchCode> decode, encode;
        bool transmitOff;
        const char* codes;    // the record's decode and encode fields afterwards
        const char* refusal;  // English; "" when stored
    } cases[] = {
        // No encode code yet: the channel sends what it now listens for.
        {1, SquelchCode::Tone(885), std::nullopt, false, "85088508", ""},
        // An encode code of its own stays.
        {2, SquelchCode::Tone(670), std::nullopt, false, "70062380", ""},
        // Receive only: nothing to send.
        {4, SquelchCode::Tone(670), std::nullopt, false, "7006FFFF", ""},
        {1, SquelchCode::Tone(885), SquelchCode::Tone(670), false, "85087006", ""},
        {1, std::nullopt, SquelchCode::Tone(670), false, "FFFF7006", ""},
        {2, SquelchCode{}, std::nullopt, false, "FFFF2380", ""},
        // Turning transmit off takes the encode code with it.
        {2, std::nullopt, std::nullopt, true, "2380FFFF", ""},
        {4, std::nullopt, SquelchCode::Tone(670), false, nullptr,
         "Channel 4 does not transmit: enter its transmit frequency first."},
        {1, std::nullopt, SquelchCode::Tone(670), true, nullptr,
         "Channel 1 does not transmit: enter its transmit frequency first."},
        {1, SquelchCode::Tone(693), std::nullopt, false, nullptr, "tone 69.3 Hz is not one this radio offers"},
        {2, std::nullopt, SquelchCode::Dqt(0x024, false), false, nullptr,
         "DCS code D024N is not one this radio offers"},
        {3, SquelchCode::Tone(885), std::nullopt, false, nullptr,
         "Channel 3 is empty: enter its receive frequency first."},
    };
    const std::string start = state.CurrentImage;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channel) + " " + (c.decode ? FormatSquelchCode(*c.decode) : "-") + " " +
                     (c.encode ? FormatSquelchCode(*c.encode) : "-"));
        state.CurrentImage = start;
        form.DecodeImage();
        ChannelEdit edit;
        edit.decode = c.decode;
        edit.encode = c.encode;
        if (c.transmitOff) edit.tx = std::optional<Frequency>();
        const ChannelOutcome outcome = EditChannel(form, c.channel, edit);
        if (c.codes) {
            EXPECT_TRUE(outcome.Stored()) << English(outcome.refusal);
            EXPECT_EQ(Raw(c.channel).substr(16, 8), c.codes);
            EXPECT_EQ(Raw(c.channel).substr(8, 8) == "FFFFFFFF", c.transmitOff || c.channel == 4);
        } else {
            EXPECT_EQ(English(outcome.refusal), c.refusal);
            EXPECT_EQ(state.CurrentImage, start);
        }
    }
}

TEST_F(ChannelEditsTest, AnEmptyChannelTakesNothingButAReceiveFrequency) {
    const std::string before = state.CurrentImage;
    ChannelEdit tx, code, on, scan;
    tx.tx = MHz("460.0");
    code.encode = SquelchCode::Tone(885);
    on.busyLockout = true;
    scan.scan = true;
    for (const ChannelEdit& edit : {tx, code, on, scan}) {
        const ChannelOutcome outcome = EditChannel(form, 3, edit);
        EXPECT_EQ(English(outcome.refusal), "Channel 3 is empty: enter its receive frequency first.");
    }
    ChannelEdit beyond;
    beyond.rx = MHz("460.0");
    EXPECT_EQ(English(EditChannel(form, 17, beyond).refusal), "channel 17: this radio has channels 1 to 16");
    EXPECT_EQ(English(EditChannel(form, 0, beyond).refusal), "channel 0: this radio has channels 1 to 16");
    EXPECT_EQ(state.CurrentImage, before);
}

// A record in use whose receive field does not read shows 0.00000: the dialog's rules would
// store their clamped value for it, so only a new receive frequency (or clearing) is taken.
TEST_F(ChannelEditsTest, ADamagedRecordTakesOnlyANewReceiveFrequency) {
    WriteChannelRecord(state.CurrentImage, 5, "DDDDDDDD0000004670067006FE0000FF");
    form.DecodeImage();
    ASSERT_TRUE(form.Table().RowDamaged(5));
    EXPECT_EQ(form.Table().CellText(5, col::RxFrequency), "  0.00000");
    const std::string before = state.CurrentImage;

    ChannelEdit lockout, code, tx, scan;
    lockout.busyLockout = false;
    code.decode = SquelchCode::Tone(885);
    tx.tx = MHz("461.0");
    scan.scan = true;
    for (const ChannelEdit& edit : {lockout, code, tx, scan}) {
        EXPECT_EQ(English(EditChannel(form, 5, edit).refusal),
                  "Channel 5 is damaged (its receive frequency does not read): enter a receive frequency first.");
        EXPECT_EQ(state.CurrentImage, before);
    }
    EXPECT_EQ(ToggleChannelSwitch(form, 5, col::Power).refusal, Msg(kMsgChannelDamaged, {Lit(5)}));
    EXPECT_EQ(state.CurrentImage, before);

    // A new receive frequency mends it; everything else of the record stays.
    ChannelEdit rx;
    rx.rx = MHz("455.0");
    EXPECT_TRUE(EditChannel(form, 5, rx).Stored());
    EXPECT_EQ(Raw(5), "000050450000004670067006FE0100FF");
    EXPECT_FALSE(form.Table().RowDamaged(5));

    WriteChannelRecord(state.CurrentImage, 5, "DDDDDDDD0000004670067006FE0000FF");
    ChannelEdit clear;
    clear.clear = true;
    EXPECT_TRUE(EditChannel(form, 5, clear).Stored());
    EXPECT_EQ(Raw(5), std::string(32, 'F'));
}

TEST_F(ChannelEditsTest, ScanMembershipKeepsThePriorityChannelAndFewerThanTwoMembersResetTheScan) {
    const std::string none = LoadMessage(state, kMsgNoCode);
    WriteField(state.CurrentImage, fields::RevertChannel, "03");
    form.DecodeImage();
    ChannelEdit in, out, clear;
    in.scan = true;
    out.scan = false;
    clear.clear = true;

    // The form lists every channel in use; a channel out of the scan list leaves it, and
    // comes back in channel order.
    ASSERT_EQ(form.priority.items, (std::vector<std::string>{none, "1", "2", "4"}));
    ASSERT_TRUE(EditChannel(form, 4, out).Stored());
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{none, "1", "2"}));
    EXPECT_EQ(form.priority.SelectedText(), "2");
    ASSERT_TRUE(EditChannel(form, 4, in).Stored());
    EXPECT_TRUE(ReadScanMember(state.CurrentImage, 4));
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{none, "1", "2", "4"}));
    EXPECT_EQ(form.priority.SelectedText(), "2");
    EXPECT_EQ(Image(fields::ScanMode) + Image(fields::PriorityChannel), "0202");

    // The priority channel leaves the list: no priority channel, the scan goes on with 1 and 4.
    ASSERT_TRUE(EditChannel(form, 2, out).Stored());
    EXPECT_FALSE(ReadScanMember(state.CurrentImage, 2));
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{none, "1", "4"}));
    EXPECT_EQ(form.priority.selection, 0);
    EXPECT_EQ(Image(fields::ScanMode) + Image(fields::PriorityChannel) + Image(fields::RevertChannel), "020003");
    EXPECT_TRUE(form.scanFunction.enabled);

    // One member left: scan off, and priority and revert channel back to their first entries.
    ASSERT_TRUE(EditChannel(form, 1, clear).Stored());
    EXPECT_EQ(Raw(1), std::string(32, 'F'));
    EXPECT_FALSE(ReadScanMember(state.CurrentImage, 1));
    EXPECT_EQ(form.scanFunction.selection, 0);
    EXPECT_FALSE(form.scanFunction.enabled);
    EXPECT_EQ(form.revert.selection, 0);
    EXPECT_EQ(Image(fields::ScanMode) + Image(fields::PriorityChannel) + Image(fields::RevertChannel), "000005");
    EXPECT_EQ(form.priority.items, (std::vector<std::string>{none, "4"}));
}

TEST_F(ChannelEditsTest, ThePowerByteAndTheListsFollowTheChannels) {
    ASSERT_EQ(form.power.selection, 2);  // 1 and 4 high, 2 low
    ASSERT_EQ(form.bandwidth.selection, 2);
    ChannelEdit high, low, wide;
    high.highPower = true;
    low.highPower = false;
    wide.wide = true;

    ASSERT_TRUE(EditChannel(form, 2, high).Stored());
    EXPECT_EQ(form.power.selection, 0);
    EXPECT_TRUE(form.inhibit.enabled);
    PowerSettings power = ReadPowerSettings(state.CurrentImage);
    EXPECT_EQ(power.choice, PowerChoice::AllHigh);
    EXPECT_TRUE(power.inhibitSwitching);
    EXPECT_EQ(FlagsOf(state.CurrentImage, 2), "FB");

    const std::vector<ChannelOutcome> outcomes = EditChannels(form, {4, 3, 1, 2}, low);
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ((std::vector<int>{outcomes[0].channel, outcomes[1].channel, outcomes[2].channel, outcomes[3].channel}),
              (std::vector<int>{4, 3, 1, 2}));
    EXPECT_FALSE(outcomes[1].Stored());  // channel 3 is empty
    EXPECT_EQ(ReadPowerSettings(state.CurrentImage).choice, PowerChoice::AllLow);
    EXPECT_EQ(form.power.selection, 1);

    ASSERT_TRUE(EditChannel(form, 4, high).Stored());
    EXPECT_EQ(ReadPowerSettings(state.CurrentImage).choice, PowerChoice::Selectable);
    EXPECT_FALSE(form.inhibit.enabled);

    ASSERT_TRUE(EditChannel(form, 4, wide).Stored());
    EXPECT_EQ(form.bandwidth.selection, 0);
}

// A user's own translation in the program folder, with other words for "High" and "On".
class OwnCatalogueEditsTest : public testing::ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        std::ifstream in(NVC_SOURCE_DIR "/res/language.sys", std::ios::binary);
        catalogue_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        state = EditionState("q-ax1");
        state.ProgramDir = dir_.string();
    }

    // The catalogue with the English words for high power and on replaced.
    void WriteCatalogue(const std::string& high, const std::string& on) {
        std::string text = catalogue_;
        for (const auto& [key, word] : {std::pair{"204049=", high}, std::pair{"290003=", on}}) {
            const size_t at = text.find(std::string("\n") + key);
            EXPECT_NE(at, std::string::npos) << key;
            const size_t value = at + 1 + std::string(key).size();
            text.replace(value, text.find_first_of("\r\n", value) - value, word);
        }
        WriteBytes("language.sys", text);
    }

    AppState state;

private:
    std::string catalogue_;
};

// The switches of a channel come from its record: whatever the table's words, a new receive
// frequency keeps busy lockout and high power as the record has them.
TEST_F(OwnCatalogueEditsTest, ANewReceiveFrequencyKeepsTheSwitchesWhateverTheWords) {
    WriteCatalogue("Hi-Pwr", "Yes");
    // Channel 1 high power, busy lockout on.
    WriteChannelRecord(state.CurrentImage, 1, Record("00000046", "00000046", "FFFF", "FFFF", "FE"));
    MainFormModel form(state);
    form.DecodeImage();
    ASSERT_EQ(form.Table().CellText(1, col::Power), "Hi-Pwr");
    ASSERT_EQ(form.Table().CellText(1, col::BusyLockout), "Yes");

    ASSERT_TRUE(EnterChannelText(form, 1, col::RxFrequency, "455").Stored());
    ChannelRecord record = form.Table().Record(1);
    EXPECT_TRUE(record.busyLockout);
    EXPECT_TRUE(record.highPower);
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "FE");

    // The catalogue edited while the program runs: the words change again, the channel not.
    WriteCatalogue("Strong", "Engaged");
    ASSERT_EQ(form.Table().CellText(1, col::BusyLockout), "Engaged");
    ASSERT_TRUE(EnterChannelText(form, 1, col::RxFrequency, "456").Stored());
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "FE");
    // The dialog opens with the record's switches too.
    form.OpenChannelEditor(1);
    ChannelEditModel editor(form);
    editor.Initialise();
    EXPECT_TRUE(editor.busyLockout.checked);
    EXPECT_TRUE(editor.highPower.checked);
    // A click on a switch cell turns the record's state over.
    ASSERT_TRUE(ToggleChannelSwitch(form, 1, col::BusyLockout).Stored());
    EXPECT_FALSE(form.Table().Record(1).busyLockout);
    EXPECT_TRUE(form.Table().Record(1).highPower);
    EXPECT_EQ(form.power.selection, 0);
}

}  // namespace
}  // namespace nvc
