/*
 * The channel-edit service behind every editor. Prepare starts from the table's record for the
 * channel, or from an empty record when clearing. It refuses out-of-range, empty or damaged
 * channels that get no receive frequency, then lets ApplyEdit apply each given value.
 * TryChannelEdit stops there. EditChannel also hands the result to StoreChannel, which writes the
 * record and scan byte into the current image and then brings the form's scan, priority, revert,
 * bandwidth and power controls and their bytes in step with the table.
 */
#include "core/editor/channel_edits.h"

#include <algorithm>

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/code_combo.h"
#include "core/editor/code_tables.h"
#include "core/editor/editor_messages.h"
#include "core/editor/main_form_model.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"

namespace nvc {

namespace {

// Channels are numbered from 1 to kChannelCount; both Prepare and StoreChannel reject anything
// else.
bool IsChannel(int channel) { return channel >= 1 && channel <= kChannelCount; }

// The priority list holds the no-code entry first, then the channel numbers in order.
void AddPriorityChannel(ListControl& list, int channel) {
    const std::string number = std::to_string(channel);
    // The search skips index 0, so only channel numbers are compared. A channel already listed, or
    // a list without even its first entry, is left as it is.
    if (list.items.empty() || std::find(list.items.begin() + 1, list.items.end(), number) != list.items.end())
        return;
    size_t at = 1;
    while (at < list.items.size() && ReadInteger(list.items[at]) <= channel) ++at;
    list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(at), number);
    if (list.selection >= static_cast<int>(at)) ++list.selection;
}

void RemovePriorityChannel(ListControl& list, int channel) {
    if (list.items.empty()) return;
    const auto found = std::find(list.items.begin() + 1, list.items.end(), std::to_string(channel));
    if (found == list.items.end()) return;
    const int at = static_cast<int>(found - list.items.begin());
    list.items.erase(found);
    // Removing the selected entry leaves no selection (-1); FollowScanList then falls back to the
    // first entry.
    if (list.selection == at)
        list.selection = -1;
    else if (list.selection > at)
        --list.selection;
}

// The scan function, bandwidth and power lists follow the channels.
void FollowSummaries(MainFormModel& form) {
    const ChannelTable& table = form.Table();
    // With fewer than two scan members the scan function is reset to its first choice, its rules
    // are applied, and it is disabled.
    if (table.CountScanChannels() < 2) {
        form.scanFunction.selection = 0;
        form.ApplyScanRules();
        form.scanFunction.enabled = false;
    } else {
        form.scanFunction.enabled = true;
    }
    form.bandwidth.selection = table.SummariseBandwidth();
    const int power = table.SummarisePower();
    // Inhibit and the encoded settings change only when the power summary itself changes. A
    // summary of 2 disables inhibit; any other value re-enables a disabled inhibit and checks it.
    if (form.power.selection != power) {
        form.power.selection = power;
        if (power == 2) {
            form.inhibit.enabled = false;
        } else if (!form.inhibit.enabled) {
            form.inhibit.checked = true;
            form.inhibit.enabled = true;
        }
        form.EncodeSettings();
    }
}

// The priority channel and the scan settings follow the channel's membership.
void FollowScanList(MainFormModel& form, int channel, bool member) {
    std::string& image = form.State().CurrentImage;
    if (member) {
        AddPriorityChannel(form.priority, channel);
        return;
    }
    RemovePriorityChannel(form.priority, channel);
    // The removed channel was the priority channel, so the priority falls back to the first entry
    // and 0 is written as the priority channel.
    if (form.priority.selection < 0) {
        form.priority.selection = form.priority.items.empty() ? -1 : 0;
        WritePriorityChannel(image, 0);
    }
    // Too few members left to scan: the scan mode byte, priority and revert position are reset to
    // 0 in both the form and the image.
    if (form.Table().CountScanChannels() < 2) {
        form.scanFunction.selection = 0;
        WriteByte(image, fields::ScanMode, 0);
        form.priority.selection = form.priority.items.empty() ? -1 : 0;
        form.RebuildRevertList();
        form.revert.selection = 0;
        WritePriorityChannel(image, 0);
        WriteRevertListPosition(image, 0);
    }
    form.ApplyScanRules();
}

// The frequency stored for one given, or why it is refused; `what` names whose it is.
std::optional<SnappedFrequency> TakeFrequency(const AppState& state, Frequency given, FrequencyEntry entry, int what,
                                              ChannelOutcome& outcome) {
    // Clamp never refuses and adds no notes: the normalised frequency is taken as it is.
    if (entry == FrequencyEntry::Clamp) return NormaliseFrequency(state, given);
    const FrequencyHold hold = HoldFrequency(state, given);
    if (!hold.refusal.Empty()) {
        outcome.refusal = Msg(what, {hold.refusal});
        return std::nullopt;
    }
    // Exact refuses any frequency the hold had to move onto the raster; Hold keeps the moved value
    // and notes it below.
    if (hold.held->frequency != given && entry == FrequencyEntry::Exact) {
        outcome.refusal = Msg(kMsgOffRaster, {Lit(TrimText(ShowMHz(given)))});
        return std::nullopt;
    }
    if (!hold.note.Empty()) outcome.notes.push_back(Msg(what, {hold.note}));
    return hold.held;
}

// The values a channel not in use starts with once it gets a receive frequency.
ChannelRecord NewChannel(SnappedFrequency rx) {
    // Fields not set here keep ChannelRecord's defaults; tx starts on the receive frequency and
    // raster.
    ChannelRecord record;
    record.inUse = true;
    record.rx = record.tx = rx.frequency;
    record.rxRaster = record.txRaster = rx.raster;
    record.decodeField = record.encodeField = "";
    record.wide = record.highPower = true;
    return record;
}

// Applies the edit's values to `record`; false, with the refusal set, when one cannot be taken.
bool ApplyEdit(const AppState& state, const ChannelEdit& edit, ChannelRecord& record, bool& scan, ChannelOutcome& outcome) {
    if (edit.rx) {
        const auto rx = TakeFrequency(state, *edit.rx, edit.entry, kMsgReceiveValue, outcome);
        if (!rx) return false;
        // An unused channel is rebuilt from the new receive frequency and leaves the scan list
        // unless the edit's scan switch, applied last, puts it back.
        if (!record.inUse) {
            record = NewChannel(*rx);
            scan = false;
        }
        record.rx = rx->frequency;
        record.rxRaster = rx->raster;
    }
    // An outer value holding a frequency sets transmit; an outer value holding nothing turns
    // transmit off.
    if (edit.tx && *edit.tx) {
        const auto tx = TakeFrequency(state, **edit.tx, edit.entry, kMsgTransmitValue, outcome);
        if (!tx) return false;
        record.tx = tx->frequency;
        record.txRaster = tx->raster;
    } else if (edit.tx) {
        // A channel that does not transmit sends no code.
        record.tx.reset();
        record.encode = {};
    }
    // Every given code is checked before any code is stored, so a refused code leaves decode and
    // encode unchanged.
    for (const std::optional<SquelchCode>* code : {&edit.decode, &edit.encode})
        if (*code) {
            outcome.refusal = CodeRefusal(state, **code);
            if (!outcome.refusal.Empty()) return false;
        }
    // record.tx already reflects this edit, so an edit that turns transmit off and also gives an
    // encode code is refused.
    if (edit.encode && !record.tx) {
        outcome.refusal = Msg(kMsgChannelNoTransmit, {Lit(outcome.channel)});
        return false;
    }
    if (edit.decode) {
        // A channel that sends no code yet sends the one it now listens for.
        if (record.tx && record.encode.IsNone() && !edit.encode) record.encode = *edit.decode;
        record.decode = *edit.decode;
    }
    if (edit.encode) record.encode = *edit.encode;
    // The switches come last, so a given scan value overrides the false set for a new channel.
    const std::pair<const std::optional<bool>*, bool*> switches[] = {
        {&edit.busyLockout, &record.busyLockout}, {&edit.beatShift, &record.beatShift},
        {&edit.wide, &record.wide}, {&edit.highPower, &record.highPower}, {&edit.scan, &scan}};
    for (auto [given, value] : switches)
        if (*given) *value = **given;
    return true;
}

}  // namespace

// A no-code value is always accepted; so is any code in the full list. With illegal codes allowed,
// a code is also accepted when normalising its text leaves it unchanged. Otherwise the refusal is
// named after the code's kind.
CoreText CodeRefusal(const AppState& state, const SquelchCode& code) {
    if (code.IsNone()) return {};
    const std::string text = FormatSquelchCode(code);
    const std::string none = LoadMessage(state, kMsgNoCode);
    const std::vector<std::string> list = FullCodeList(none);
    if (std::find(list.begin(), list.end(), text) != list.end()) return {};
    if (AllowIllegalCodes(state) && TrimText(NormalizeCodeText(text, list, true, none).text) == text) return {};
    const int name = code.kind == SquelchCode::Kind::Dqt ? kMsgDcsCodeName : kMsgToneName;
    return Msg(kMsgCodeNotOffered, {Msg(name, {Lit(text)})});
}

void StoreChannel(MainFormModel& form, int channel, const ChannelRecord& values, bool scan) {
    if (!IsChannel(channel)) return;
    std::string& image = form.State().CurrentImage;
    const std::string record = BuildChannelRecord(values);
    // A record of nothing but 'F' is an empty channel, and an empty channel is never written as a
    // scan member.
    const bool empty = record == RepeatText("F", kChannelRecordChars);
    WriteChannelRecord(image, channel, record);
    WriteScanMember(image, channel, scan && !empty);

    // The summaries and scan rules read the table, so they run only after the record and scan byte
    // are written.
    FollowSummaries(form);
    FollowScanList(form, channel, scan && !empty);
    PowerSettings power;
    power.choice = PowerChoiceAt(form.power.selection);
    power.inhibitSwitching = form.inhibit.checked;
    WritePowerSettings(image, power);
    // The scan mode byte is written only while the scan function has a selection.
    if (form.scanFunction.selection >= 0) WriteByte(image, fields::ScanMode, form.scanFunction.selection);
}

namespace {

// The record and scan membership the edit makes of the channel, or the refusal.
ChannelOutcome Prepare(const MainFormModel& form, int channel, const ChannelEdit& edit, ChannelRecord& record, bool& scan) {
    ChannelOutcome outcome;
    outcome.channel = channel;
    if (!IsChannel(channel)) {
        outcome.refusal = Msg(kMsgChannelBeyond, {Lit(channel), Lit(kChannelCount)});
        return outcome;
    }
    const ChannelTable& table = form.Table();
    // Clearing starts from a default record outside the scan list and needs no further checks.
    record = edit.clear ? ChannelRecord{} : table.Record(channel);
    scan = !edit.clear && table.ScanMember(channel);
    if (edit.clear) return outcome;
    if (!record.inUse && !edit.rx) {
        outcome.refusal = Msg(kMsgChannelEmpty, {Lit(channel)});
        return outcome;
    }
    // A damaged record holds no frequency to keep: the dialog's rules would store their
    // clamped value (100 MHz) in its place.
    if (table.RowDamaged(channel) && !edit.rx) {
        outcome.refusal = Msg(kMsgChannelDamaged, {Lit(channel)});
        return outcome;
    }
    // A refused outcome keeps only its refusal; notes gathered before the refusal are dropped.
    if (!ApplyEdit(form.State(), edit, record, scan, outcome)) outcome.notes.clear();
    return outcome;
}

}  // namespace

// Prepare fills only these locals, so the form and its image stay untouched.
ChannelOutcome TryChannelEdit(const MainFormModel& form, int channel, const ChannelEdit& edit) {
    ChannelRecord record;
    bool scan = false;
    return Prepare(form, channel, edit, record, scan);
}

ChannelOutcome EditChannel(MainFormModel& form, int channel, const ChannelEdit& edit) {
    ChannelRecord record;
    bool scan = false;
    ChannelOutcome outcome = Prepare(form, channel, edit, record, scan);
    // Only an outcome without a refusal is written.
    if (outcome.Stored()) StoreChannel(form, channel, record, scan);
    return outcome;
}

std::vector<ChannelOutcome> EditChannels(MainFormModel& form, const std::vector<int>& channels, const ChannelEdit& edit) {
    std::vector<ChannelOutcome> outcomes;
    // Channels are edited one after another, so each later edit sees the stores before it. A
    // refused channel does not stop the rest.
    for (int channel : channels) outcomes.push_back(EditChannel(form, channel, edit));
    return outcomes;
}

}  // namespace nvc
