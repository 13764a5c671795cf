/*
 * Turns what a user does to channel cells into ChannelEdit values and hands them to the
 * channel-edit service (EditChannel, EditChannels, TryChannelEdit). The inputs are typed text,
 * switch changes, bulk settings and fill plans. Typed codes go through the code-list normalisation
 * of ReadTypedCode, and frequencies through ReadShownFrequency. Refusals and notes come back as
 * ChannelOutcome and are worded in the catalogue's language through ShowText and FillMessage.
 * Block moves are built from repeated single-row MoveChannel calls.
 */
#include "core/editor/channel_cell_edit.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/app/core_text.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_table_edit.h"
#include "core/editor/code_combo.h"
#include "core/editor/code_tables.h"
#include "core/editor/main_form_model.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

// The two channel rasters.
constexpr Frequency kRasters[] = {Frequency::FromUnits(500), Frequency::FromUnits(625)};

// Channel rows are numbered 1 to kChannelCount.
bool IsChannel(int row) { return row >= 1 && row <= kChannelCount; }

// A text a frequency edit reads as a number: it begins with a digit or a decimal mark and a digit.
bool LooksLikeNumber(const std::string& text) {
    // The cast keeps isdigit defined for bytes above 127.
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (text.empty()) return false;
    if (digit(text[0])) return true;
    // ",5" and ".5" pass, while ".", "-5" and "x1" do not.
    return (text[0] == '.' || text[0] == ',') && text.size() > 1 && digit(text[1]);
}

// The frequency a typed text names, or nothing when it is not a number.
std::optional<Frequency> TypedFrequency(const std::string& text) {
    if (!LooksLikeNumber(text)) return std::nullopt;
    // A text that looks numeric but cannot be read becomes a zero Frequency, not nothing, so it
    // reaches the service instead of being refused here.
    return ReadShownFrequency(text).value_or(Frequency());
}

}  // namespace

std::optional<SquelchCode> ReadTypedCode(const AppState& state, const std::string& typed) {
    // The no-code label comes from the catalogue, so the comparison follows the current language.
    const std::string none = LoadMessage(state, kMsgNoCode);
    if (typed.empty() || SameIgnoringCase(typed, none)) return SquelchCode{};
    const std::vector<std::string> list = FullCodeList(none);
    // A text that normalises to the no-code label matched nothing on the list, so it is no code.
    const std::string text = TrimText(NormalizeCodeText(typed, list, AllowIllegalCodes(state), none).text);
    if (text == none) return std::nullopt;
    return ParseListedCode(text, none);
}

namespace {

// What an entry made of channel `row` without the service: refused, or (no refusal)
// nothing to do.
ChannelOutcome Outcome(int row, CoreText refusal = {}) {
    ChannelOutcome outcome;
    outcome.channel = row;
    outcome.refusal = std::move(refusal);
    return outcome;
}

// Maps each switch column to its field of the edit; any other column gives null.
std::optional<bool>* SwitchOf(ChannelEdit& edit, int column) {
    switch (column) {
        case col::BusyLockout: return &edit.busyLockout;
        case col::BeatShift: return &edit.beatShift;
        case col::Scan: return &edit.scan;
        case col::Bandwidth: return &edit.wide;
        case col::Power: return &edit.highPower;
        default: return nullptr;
    }
}

std::string Listed(const AppState& state, const ChannelOutcome& outcome) {
    // One line per refused channel, carrying the channel number and its refusal.
    return FillMessage(state, kMsgChannelRefusal, {std::to_string(outcome.channel), ShowText(state, outcome.refusal)});
}

}  // namespace

bool IsTextColumn(int column) { return column >= col::RxFrequency && column <= col::Encode; }
bool IsSwitchColumn(int column) { return column >= col::BusyLockout && column <= col::Power; }

std::string FillMessage(const AppState& state, int number, const std::vector<std::string>& args) {
    std::vector<CoreText> texts;
    // Each argument is wrapped as a literal, so it is inserted as written and not looked up in the
    // catalogue.
    for (const std::string& arg : args) texts.push_back(Lit(arg));
    return ShowText(state, Msg(number, std::move(texts)));
}

std::string ShowText(const AppState& state, const CoreText& text) { return FormatText(text, CatalogueLookup(state)); }

std::string DescribeOutcome(const AppState& state, const ChannelOutcome& outcome) {
    // An outcome that was not stored shows only its refusal. A stored one joins its notes, which
    // is empty when there are none.
    if (!outcome.Stored()) return ShowText(state, outcome.refusal);
    std::string text;
    for (const CoreText& note : outcome.notes) text += (text.empty() ? "" : "; ") + ShowText(state, note);
    return text;
}

ChannelOutcome EnterChannelText(MainFormModel& form, int row, int column, const std::string& typed) {
    const AppState& state = form.State();
    const std::string text = TrimText(typed);
    ChannelEdit edit;
    if (column == col::RxFrequency || column == col::TxFrequency) {
        // Empty: the channel is emptied (receive) or stops transmitting.
        const std::optional<Frequency> frequency = TypedFrequency(text);
        // Text that is not empty and not a number is refused before any edit is made.
        if (!text.empty() && !frequency) return Outcome(row, Msg(kMsgNotAFrequency, {Lit(text)}));
        // On transmit, the optional is passed as it stands. On receive, empty text clears only a
        // row in use; for an unused row the outcome has no refusal and nothing changes.
        if (column == col::TxFrequency)
            edit.tx = frequency;
        else if (frequency)
            edit.rx = frequency;
        else if (form.Table().RowInUse(row))
            edit.clear = true;
        else
            return Outcome(row);
    } else if (column == col::Decode || column == col::Encode) {
        const std::optional<SquelchCode> code = ReadTypedCode(state, text);
        if (!code) return Outcome(row, Msg(kMsgNotACode, {Lit(text)}));
        (column == col::Decode ? edit.decode : edit.encode) = code;
    } else {
        // Any column other than the four text columns is refused with the not-a-frequency message.
        return Outcome(row, Msg(kMsgNotAFrequency, {Lit(text)}));
    }
    return EditChannel(form, row, edit);
}

ChannelOutcome SetChannelSwitch(MainFormModel& form, int row, int column, bool on) {
    ChannelEdit edit;
    std::optional<bool>* value = SwitchOf(edit, column);
    // A column that is not a switch is refused, with an empty text in the message.
    if (!value) return Outcome(row, Msg(kMsgNotAFrequency, {Lit("")}));
    *value = on;
    return EditChannel(form, row, edit);
}

ChannelOutcome ToggleChannelSwitch(MainFormModel& form, int row, int column) {
    // The new value is the opposite of what the table reads for that row and column.
    return SetChannelSwitch(form, row, column, !form.Table().SwitchOn(row, column));
}

BulkOutcome SetForChannels(MainFormModel& form, const std::vector<int>& rows, const ChannelChanges& changes) {
    const AppState& state = form.State();
    BulkOutcome outcome;
    ChannelEdit edit;
    // Decode and encode are read before any channel is touched. The first unreadable code ends the
    // bulk change with that one line, and nothing is edited.
    for (auto [given, code] : {std::pair{&changes.decode, &edit.decode}, std::pair{&changes.encode, &edit.encode}}) {
        if (!*given) continue;
        *code = ReadTypedCode(state, TrimText(**given));
        if (!*code) {
            outcome.refused.push_back(FillMessage(state, kMsgNotACode, {**given}));
            return outcome;
        }
    }
    edit.wide = changes.wide;
    edit.highPower = changes.highPower;
    edit.scan = changes.scan;
    edit.busyLockout = changes.busyLockout;
    edit.beatShift = changes.beatShift;
    for (const ChannelOutcome& channel : EditChannels(form, rows, edit)) {
        if (channel.Stored())
            ++outcome.changed;
        else
            outcome.refused.push_back(Listed(state, channel));
    }
    // Refusal lines are sorted as plain text.
    std::sort(outcome.refused.begin(), outcome.refused.end());
    return outcome;
}

BulkOutcome FillFrequencies(MainFormModel& form, const std::vector<int>& rows, const FillPlan& plan) {
    const AppState& state = form.State();
    BulkOutcome outcome;
    const std::string first = TrimText(plan.firstMHz);
    const std::optional<Frequency> firstRx = TypedFrequency(first);
    if (!firstRx) {
        outcome.refused.push_back(FillMessage(state, kMsgNotAFrequency, {first}));
        return outcome;
    }
    // The step must be a multiple of one of the rasters. For example, 1250 units fits both rasters
    // and 750 units fits neither; a missing step also fails.
    const bool onRaster = plan.step && std::any_of(std::begin(kRasters), std::end(kRasters), [&](Frequency raster) {
        return plan.step->Units() % raster.Units() == 0;
    });
    // Zero passes the raster test (0 % 500 is 0), so zero and negative steps are refused here.
    if (!onRaster || *plan.step <= Frequency()) {
        outcome.refused.push_back(LoadMessage(state, kMsgBadStep));
        return outcome;
    }
    std::vector<std::pair<int, ChannelEdit>> planned;
    for (size_t i = 0; i < rows.size(); ++i) {
        ChannelEdit edit;
        edit.entry = FrequencyEntry::Exact;
        // Row i receives first plus i steps, multiplied in 64 bits; with a step of 625 units, i =
        // 3 adds 1875 units.
        edit.rx = *firstRx + Frequency::FromUnits(plan.step->Units() * static_cast<std::int64_t>(i));
        edit.tx = *edit.rx + plan.offset;
        // Every row is checked with TryChannelEdit first. The storing loop runs only when no row
        // was refused, which makes the fill all or nothing.
        const ChannelOutcome check = TryChannelEdit(form, rows[i], edit);
        if (!check.Stored()) outcome.refused.push_back(Listed(state, check));
        planned.emplace_back(rows[i], edit);
    }
    if (!outcome.refused.empty()) return outcome;
    for (const auto& [row, edit] : planned)
        if (EditChannel(form, row, edit).Stored()) ++outcome.changed;
    return outcome;
}

std::optional<Frequency> ReadStepKHz(const std::string& typed) {
    // Read in micro-hertz (nine decimals of kHz), so that a step a hair beside a whole
    // number of 10 Hz ("6.2500001") is no step rather than rounded onto one.
    constexpr int kDecimals = 9;
    // One unit is 10 Hz, which is 10,000,000 micro-hertz.
    constexpr std::int64_t kMicrohertzPerUnit = 10'000'000;
    // Unreadable text reads as 0, which becomes a zero step.
    const std::int64_t microhertz = ParseScaledDecimal(typed, DisplayDecimalMark(), kDecimals, std::numeric_limits<std::int64_t>::max()).value_or(0);
    // For example, "6.25" gives 6,250,000,000 µHz, which is 625 units, while "6.2500001" leaves a
    // remainder and gives nothing.
    if (microhertz % kMicrohertzPerUnit != 0) return std::nullopt;
    return Frequency::FromUnits(microhertz / kMicrohertzPerUnit);
}

bool MoveChannelBlock(MainFormModel& form, int first, int last, int to) {
    // All three rows must be channels, and the block must not be reversed.
    if (!IsChannel(first) || !IsChannel(last) || !IsChannel(to) || first > last) return false;
    int moved = 0;
    // One row at a time past the block, so that every channel keeps its own scan byte and
    // the priority channel follows the channel it names.
    for (; to < first; --first, --last, ++moved)
        for (int row = first; row <= last; ++row) MoveChannel(form, row, -1);
    for (; to > last; ++first, ++last, ++moved)
        for (int row = last; row >= first; --row) MoveChannel(form, row, +1);
    // A target inside the block makes no pass, so the result is false.
    return moved > 0;
}

}  // namespace nvc
