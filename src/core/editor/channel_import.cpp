#include "core/editor/channel_import.h"

#include <algorithm>
#include <map>

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_edit_model.h"
#include "core/editor/code_tables.h"
#include "core/editor/image_diff.h"
#include "core/editor/main_form_model.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

// A frequency as a user types it from the file: six decimals, the process's decimal point.
std::string TypedMHz(double mhz) { return FormatDouble("%.6f", mhz); }

// The frequency the dialog stores for the one given, or why the radio cannot hold it.
std::string HoldFrequency(const AppState& state, const std::string& what, double given, double& stored,
                          std::vector<std::string>& notes) {
    const FrequencyHold hold = HoldFrequency(state, given);
    if (!hold.refusal.empty()) return what + " " + hold.refusal;
    stored = ReadDecimal(hold.text);
    if (!hold.note.empty()) notes.push_back(what + " " + hold.note);
    return {};
}

// A transmit frequency in one of the radio's other bands: a plan for a cross-band repeater
// or a radio of another band.
bool InAnotherBand(const AppState& state, double mhz) {
    const std::string key = FixedBandHolding(mhz);
    return !key.empty() && key != state.CurrentBandKey;
}

std::string CodeName(const std::string& code) {
    return code.front() == 'D' ? "DCS code " + code : "tone " + code + " Hz";
}

// The code the dialog keeps for a typed one, or why the radio does not offer it.
std::string HoldCode(const AppState& state, const std::string& code) {
    if (code.empty()) return {};
    const std::string none = LoadMessage(state, kMsgNoCode);
    const std::vector<std::string> list = FullCodeList(none);
    if (std::find(list.begin(), list.end(), code) != list.end()) return {};
    const bool allow = AllowIllegalCodes(state);
    if (allow && TrimText(NormalizeCodeText(code, list, true, none).text) == code) return {};
    return CodeName(code) + " is not one this radio offers";
}

std::string Describe(int line, int channel, const std::string& what) {
    return "line " + std::to_string(line) + ": channel " + std::to_string(channel) + " " + what;
}

std::string DescribeSkipped(int line, int channel, const std::string& reason) {
    const std::string keeps = channel > 0 ? ", channel " + std::to_string(channel) + " keeps what it had" : "";
    return "line " + std::to_string(line) + ": skipped" + keeps + ": " + reason;
}

// Enters a code into a combo: a list entry by selecting it, anything else by typing it.
void EnterCode(ChannelEditModel& editor, bool decode, const std::string& code, const std::string& none) {
    CodeCombo& combo = decode ? editor.decode : editor.encode;
    const std::string text = code.empty() ? none : code;
    const auto found = std::find(combo.items.begin(), combo.items.end(), text);
    if (found != combo.items.end()) {
        const int index = static_cast<int>(found - combo.items.begin());
        if (combo.selection == index && combo.text == text) return;
        decode ? editor.OnDecodeSelected(index) : editor.OnEncodeSelected(index);
    } else {
        combo.text = text;
        decode ? editor.OnDecodeLostFocus() : editor.OnEncodeLostFocus();
    }
}

void EnterSwitch(ChannelEditModel& editor, CheckControl& box, bool on) {
    if (box.checked == on) return;
    box.checked = on;
    editor.OnSwitchClicked();
}

// Types the channel into the dialog's model, in the dialog's order.
void EnterChannel(ChannelEditModel& editor, const PlanChannel& channel, const std::string& none) {
    if (channel.empty) {
        editor.rx.text.clear();
        editor.OnRxLostFocus();
        return;
    }
    editor.rx.text = TypedMHz(channel.rxMHz);
    editor.OnRxLostFocus();
    if (channel.txMHz) {
        editor.tx.text = TypedMHz(*channel.txMHz);
        editor.OnTxLostFocus();
    } else if (editor.transmit.checked) {
        editor.transmit.checked = false;
        editor.OnTransmitClicked();
    }
    EnterCode(editor, true, channel.decode, none);
    if (channel.txMHz) EnterCode(editor, false, channel.encode, none);
    EnterSwitch(editor, editor.wide, channel.wide);
    EnterSwitch(editor, editor.highPower, channel.highPower);
    EnterSwitch(editor, editor.scan, channel.scan);
}

bool SameChannel(const PlanChannel& a, const PlanChannel& b) {
    if (a.empty || b.empty) return a.empty == b.empty;
    const auto mhz = [](const std::optional<double>& v) { return v ? FormatMHz(*v) : std::string(); };
    return FormatMHz(a.rxMHz) == FormatMHz(b.rxMHz) && mhz(a.txMHz) == mhz(b.txMHz) && a.decode == b.decode &&
           (!a.txMHz || a.encode == b.encode) && a.wide == b.wide && a.highPower == b.highPower &&
           a.scan == b.scan;
}

}  // namespace

HeldChannel HoldChannel(const AppState& state, const PlanChannel& channel) {
    HeldChannel held;
    held.stored = channel;
    if (channel.empty) return held;
    held.reason = HoldFrequency(state, "receive", channel.rxMHz, held.stored.rxMHz, held.notes);
    if (held.reason.empty() && channel.txMHz) {
        double tx = 0;
        held.reason = HoldFrequency(state, "transmit", *channel.txMHz, tx, held.notes);
        if (!held.reason.empty() && InAnotherBand(state, *channel.txMHz)) held.reason = "split across bands: " + held.reason;
        held.stored.txMHz = tx;
    }
    if (held.reason.empty()) held.reason = HoldCode(state, channel.decode);
    if (held.reason.empty() && channel.txMHz) held.reason = HoldCode(state, channel.encode);
    if (!channel.txMHz) held.stored.encode.clear();
    return held;
}

std::string ImportSummary(const ImportOutcome& outcome) {
    return std::to_string(outcome.taken) + " taken, " + std::to_string(outcome.skipped) + " skipped";
}

ImportOutcome ImportChannelRows(MainFormModel& form, const ChannelCsv& csv) {
    AppState& state = form.State();
    const std::string none = LoadMessage(state, kMsgNoCode);
    const std::string before = state.CurrentImage;
    ImportOutcome outcome;
    std::map<int, std::string> lines;  // report by line of the text
    for (const SkippedRow& row : csv.skipped) lines[row.line] = DescribeSkipped(row.line, row.channel, row.reason);
    outcome.skipped = static_cast<int>(csv.skipped.size());

    // Rows that keep or add scan members go first, so that the scan settings do not fall
    // back to "off" while members are only being exchanged.
    std::vector<ChannelCsvRow> rows = csv.rows;
    std::stable_sort(rows.begin(), rows.end(), [](const ChannelCsvRow& a, const ChannelCsvRow& b) {
        return (!a.channel.empty && a.channel.scan) > (!b.channel.empty && b.channel.scan);
    });
    for (const ChannelCsvRow& row : rows) {
        const HeldChannel held = HoldChannel(state, row.channel);
        if (!held.reason.empty()) {
            lines[row.line] = DescribeSkipped(row.line, row.channel.location, held.reason);
            ++outcome.skipped;
            continue;
        }
        form.Table().Grid().SetRow(row.channel.location);
        form.OpenChannelEditor([&] {
            ChannelEditModel editor(form);
            editor.Initialise();
            EnterChannel(editor, held.stored, none);
            editor.Exit();
        });
        const bool same = SameChannel(ReadPlanChannel(state.CurrentImage, row.channel.location), held.stored);
        outcome.verified = outcome.verified && same;
        std::string text = row.channel.empty ? "cleared" : "taken";
        std::vector<std::string> notes = row.notes;
        notes.insert(notes.end(), held.notes.begin(), held.notes.end());
        if (!same) notes.push_back("but the image does not hold it as entered");
        for (const std::string& note : notes) text += "; " + note;
        lines[row.line] = Describe(row.line, row.channel.location, text);
        ++outcome.taken;
    }
    if (!csv.layout.empty()) outcome.report.push_back(csv.layout);
    for (auto& [line, text] : lines) outcome.report.push_back(text);
    // What the dialog's rules changed beyond the channels themselves.
    for (const std::string& change : DescribeImageDifferences(state, before, state.CurrentImage))
        if (change.rfind("channel ", 0) != 0) outcome.report.push_back("also changed: " + change);
    return outcome;
}

}  // namespace nvc
