#include "core/editor/channel_cell_edit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/core_text.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_edit_model.h"
#include "core/editor/channel_table_edit.h"
#include "core/editor/code_tables.h"
#include "core/editor/main_form_model.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

// The two channel rasters.
constexpr Frequency kRasters[] = {Frequency::FromUnits(500), Frequency::FromUnits(625)};

bool IsChannel(int row) { return row >= 1 && row <= kTableRows - 1; }

// A text a frequency edit reads as a number: it begins with a digit or a decimal mark and a digit.
bool LooksLikeNumber(const std::string& text) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (text.empty()) return false;
    if (digit(text[0])) return true;
    return (text[0] == '.' || text[0] == ',') && text.size() > 1 && digit(text[1]);
}

std::string BandText(const AppState& state) {
    return FormatDouble("%g", state.BandLowerLimit) + "-" + FormatDouble("%g", state.BandUpperLimit) + " MHz";
}

// Why the radio cannot hold a frequency, or empty. With `exact`, a value the rules would
// move (off the raster, not a legal channel) is refused too.
std::string FrequencyRefusal(const AppState& state, Frequency given, bool exact) {
    const Frequency held = NormaliseFrequency(state, given).frequency;
    if (!InBand(state, held) || !InBand(state, given))
        return FillMessage(state, kMsgOutsideBand, {TrimText(ShowMHz(held)), BandText(state)});
    if (exact && held != given) return FillMessage(state, kMsgOffRaster, {TrimText(ShowMHz(given))});
    return {};
}

// The same for a typed text, which must begin with a number.
std::string FrequencyRefusal(const AppState& state, const std::string& typed) {
    if (!LooksLikeNumber(typed)) return FillMessage(state, kMsgNotAFrequency, {typed});
    return FrequencyRefusal(state, ReadShownFrequency(typed).value_or(Frequency()), false);
}

// The list entry a typed code becomes, or nullopt when it names no code the radio offers.
std::optional<std::string> HeldCode(const AppState& state, const std::string& typed) {
    const std::string none = LoadMessage(state, kMsgNoCode);
    if (typed.empty() || SameIgnoringCase(typed, none)) return none;
    const std::vector<std::string> list = FullCodeList(none);
    const NormalizedCode code = NormalizeCodeText(typed, list, AllowIllegalCodes(state), none);
    const std::string text = TrimText(code.text);
    if (text == none) return std::nullopt;
    return text;
}

// Runs `edit` on the dialog's model opened on `row`, closing it as the exit button does.
void EditRow(MainFormModel& form, int row, const std::function<void(ChannelEditModel&)>& edit) {
    form.Table().Grid().SetRow(row);
    form.OpenChannelEditor([&] {
        ChannelEditModel editor(form);
        editor.Initialise();
        edit(editor);
        editor.Exit();
    });
}

// Puts a code into a combo as the user does: a list entry by choosing it, anything else by typing.
void EnterCode(ChannelEditModel& editor, bool decode, const std::string& code) {
    CodeCombo& combo = decode ? editor.decode : editor.encode;
    const auto found = std::find(combo.items.begin(), combo.items.end(), code);
    if (found != combo.items.end()) {
        decode ? editor.OnDecodeSelected(static_cast<int>(found - combo.items.begin()))
               : editor.OnEncodeSelected(static_cast<int>(found - combo.items.begin()));
        return;
    }
    combo.text = code;
    decode ? editor.OnDecodeLostFocus() : editor.OnEncodeLostFocus();
}

CheckControl& SwitchOf(ChannelEditModel& editor, int column) {
    switch (column) {
        case col::BusyLockout: return editor.busyLockout;
        case col::BeatShift: return editor.beatShift;
        case col::Scan: return editor.scan;
        case col::Bandwidth: return editor.wide;
        default: return editor.highPower;
    }
}

void EnterSwitch(ChannelEditModel& editor, int column, bool on) {
    CheckControl& box = SwitchOf(editor, column);
    if (box.checked == on) return;
    box.checked = on;
    editor.OnSwitchClicked();
}

bool Transmits(MainFormModel& form, int row) {
    return !TrimText(form.Table().Grid().TextMatrix(row, col::TxFrequency)).empty();
}

// Why `row` cannot take a value of `column` at all, or empty.
std::string RowRefusal(MainFormModel& form, int row, int column) {
    const AppState& state = form.State();
    const std::string number = std::to_string(row);
    if (!IsChannel(row)) return FillMessage(state, kMsgChannelEmpty, {number});
    if (column != col::RxFrequency && !form.Table().RowInUse(row)) return FillMessage(state, kMsgChannelEmpty, {number});
    if (column == col::Encode && !Transmits(form, row)) return FillMessage(state, kMsgChannelNoTransmit, {number});
    return {};
}

std::string Listed(const AppState& state, int row, const std::string& why) {
    return FillMessage(state, kMsgChannelRefusal, {std::to_string(row), why});
}

}  // namespace

bool IsTextColumn(int column) { return column >= col::RxFrequency && column <= col::Encode; }
bool IsSwitchColumn(int column) { return column >= col::BusyLockout && column <= col::Power; }

std::string FillMessage(const AppState& state, int number, const std::vector<std::string>& args) {
    std::vector<CoreText> texts;
    for (const std::string& arg : args) texts.push_back(Lit(arg));
    return FormatText(Msg(number, std::move(texts)), CatalogueLookup(state));
}

std::string EnterChannelText(MainFormModel& form, int row, int column, const std::string& typed) {
    const AppState& state = form.State();
    const std::string text = TrimText(typed);
    if (!IsTextColumn(column)) return FillMessage(state, kMsgNotAFrequency, {text});
    if (std::string why = RowRefusal(form, row, column); !why.empty()) return why;
    switch (column) {
        case col::RxFrequency:
            if (!text.empty())
                if (std::string why = FrequencyRefusal(state, text); !why.empty()) return why;
            EditRow(form, row, [&](ChannelEditModel& editor) {
                editor.rx.text = text;
                editor.OnRxLostFocus();
            });
            return {};
        case col::TxFrequency:
            // An empty transmit frequency turns transmit off.
            if (!text.empty())
                if (std::string why = FrequencyRefusal(state, text); !why.empty()) return why;
            EditRow(form, row, [&](ChannelEditModel& editor) {
                editor.tx.text = text;
                editor.OnTxLostFocus();
            });
            return {};
        default: {
            const std::optional<std::string> code = HeldCode(state, text);
            if (!code) return FillMessage(state, kMsgNotACode, {text});
            EditRow(form, row, [&](ChannelEditModel& editor) { EnterCode(editor, column == col::Decode, *code); });
            return {};
        }
    }
}

std::string SetChannelSwitch(MainFormModel& form, int row, int column, bool on) {
    if (!IsSwitchColumn(column)) return FillMessage(form.State(), kMsgNotAFrequency, {});
    if (std::string why = RowRefusal(form, row, column); !why.empty()) return why;
    EditRow(form, row, [&](ChannelEditModel& editor) { EnterSwitch(editor, column, on); });
    return {};
}

std::string ToggleChannelSwitch(MainFormModel& form, int row, int column) {
    const AppState& state = form.State();
    const int onText = column == col::Bandwidth ? kMsgWide : column == col::Power ? kMsgHigh : kMsgOn;
    const bool on = form.Table().Grid().TextMatrix(row, column) == LoadMessage(state, onText);
    return SetChannelSwitch(form, row, column, !on);
}

BulkOutcome SetForChannels(MainFormModel& form, const std::vector<int>& rows, const ChannelChanges& changes) {
    const AppState& state = form.State();
    BulkOutcome outcome;
    std::optional<std::string> decode, encode;
    for (auto [given, held] : {std::pair{&changes.decode, &decode}, std::pair{&changes.encode, &encode}}) {
        if (!*given) continue;
        *held = HeldCode(state, TrimText(**given));
        if (!*held) {
            outcome.refused.push_back(FillMessage(state, kMsgNotACode, {**given}));
            return outcome;
        }
    }
    for (int row : rows) {
        std::string why = RowRefusal(form, row, encode ? col::Encode : col::Decode);
        if (!why.empty()) {
            outcome.refused.push_back(Listed(state, row, why));
            continue;
        }
        EditRow(form, row, [&](ChannelEditModel& editor) {
            if (decode) EnterCode(editor, true, *decode);
            if (encode) EnterCode(editor, false, *encode);
            const std::pair<const std::optional<bool>*, int> switches[] = {
                {&changes.busyLockout, col::BusyLockout}, {&changes.beatShift, col::BeatShift},
                {&changes.scan, col::Scan},               {&changes.wide, col::Bandwidth},
                {&changes.highPower, col::Power}};
            for (auto [value, column] : switches)
                if (*value) EnterSwitch(editor, column, **value);
        });
        ++outcome.changed;
    }
    std::sort(outcome.refused.begin(), outcome.refused.end());
    return outcome;
}

BulkOutcome FillFrequencies(MainFormModel& form, const std::vector<int>& rows, const FillPlan& plan) {
    const AppState& state = form.State();
    BulkOutcome outcome;
    const std::string first = TrimText(plan.firstMHz);
    if (!LooksLikeNumber(first)) {
        outcome.refused.push_back(FillMessage(state, kMsgNotAFrequency, {first}));
        return outcome;
    }
    const bool onRaster = plan.step && std::any_of(std::begin(kRasters), std::end(kRasters), [&](Frequency raster) {
        return plan.step->Units() % raster.Units() == 0;
    });
    if (!onRaster || *plan.step <= Frequency()) {
        outcome.refused.push_back(LoadMessage(state, kMsgBadStep));
        return outcome;
    }
    const Frequency step = *plan.step;
    const Frequency firstRx = ReadShownFrequency(first).value_or(Frequency());
    const Frequency offset = plan.offset;

    std::vector<std::pair<int, Frequency>> planned;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Frequency rx = firstRx + Frequency::FromUnits(step.Units() * static_cast<std::int64_t>(i));
        std::string why = IsChannel(rows[i]) ? FrequencyRefusal(state, rx, true)
                                             : FillMessage(state, kMsgChannelEmpty, {std::to_string(rows[i])});
        if (why.empty()) why = FrequencyRefusal(state, rx + offset, true);
        if (!why.empty()) outcome.refused.push_back(Listed(state, rows[i], why));
        planned.emplace_back(rows[i], rx);
    }
    if (!outcome.refused.empty()) return outcome;
    for (const auto& [row, plannedRx] : planned) {
        const Frequency rx = plannedRx;  // a lambda may not capture a structured binding before C++20 in clang 14
        EditRow(form, row, [&](ChannelEditModel& editor) {
            editor.rx.text = ShowMHz(rx);
            editor.OnRxLostFocus();
            editor.tx.text = ShowMHz(rx + offset);
            editor.OnTxLostFocus();
        });
        ++outcome.changed;
    }
    return outcome;
}

std::optional<Frequency> ReadStepKHz(const std::string& typed) {
    // Read in micro-hertz (nine decimals of kHz), so that a step a hair beside a whole
    // number of 10 Hz ("6.2500001") is no step rather than rounded onto one.
    constexpr int kDecimals = 9;
    constexpr std::int64_t kMicrohertzPerUnit = 10'000'000;
    const std::int64_t microhertz = ParseScaledDecimal(typed, DisplayDecimalMark(), kDecimals, std::numeric_limits<std::int64_t>::max()).value_or(0);
    if (microhertz % kMicrohertzPerUnit != 0) return std::nullopt;
    return Frequency::FromUnits(microhertz / kMicrohertzPerUnit);
}

bool MoveChannelBlock(MainFormModel& form, int first, int last, int to) {
    if (!IsChannel(first) || !IsChannel(last) || !IsChannel(to) || first > last) return false;
    int moved = 0;
    // One row at a time past the block, so that every channel keeps its own scan byte and
    // the priority channel follows the channel it names.
    for (; to < first; --first, --last, ++moved)
        for (int row = first; row <= last; ++row) MoveChannel(form, row, -1);
    for (; to > last; ++first, ++last, ++moved)
        for (int row = last; row >= first; --row) MoveChannel(form, row, +1);
    return moved > 0;
}

}  // namespace nvc
