/*
 * Holds the control states of the channel dialog for the selected table row: frequency edits, code
 * combos and check boxes. Initialise loads them from the stored record and runs ApplyEnablingRule.
 * The event handlers adjust texts, ticks and enabling, and most of them end in Commit, which
 * builds a record from the controls and stores it into the form. The loaded record (opened_), the
 * stored code fields (storedCodes_) and the two raster values are shared between loading and
 * committing, so a commit writes back what the user did not change.
 */
#include "core/editor/channel_edit_model.h"

#include <algorithm>

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_edits.h"
#include "core/editor/code_tables.h"
#include "core/image/channel_record.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"

namespace nvc {

namespace {

constexpr int kFirstChannel = 1;
// Channel numbers run from 1 to kTableRows - 1; a typed number is clamped into this range, and the
// spinner wraps around within it.
constexpr int kLastChannel = kTableRows - 1;

}  // namespace

ChannelEditModel::ChannelEditModel(MainFormModel& form)
    : form_(form), state_(form.State()), table_(form.Table()) {}

std::string ChannelEditModel::Message(int number) const { return LoadMessage(state_, number); }

void ChannelEditModel::Initialise() {
    FillCodeCombo(decode, state_);
    FillCodeCombo(encode, state_);
    channel = form_.Selection().SelectedRow;

    const ChannelRecord stored = table_.Record(channel);
    // ApplyEnablingRule reads opened_ to tick In use and Transmit for a channel that was stored in
    // use.
    opened_ = stored;
    const std::string none = Message(kMsgNoCode);
    const auto codeText = [&](const SquelchCode& code) { return StripLeadingBlanks(FormatListedCode(code, none)); };
    // An unused channel shows empty texts and unticked boxes, whatever its record holds.
    SetFrequency(rx, stored.inUse ? ShowMHz(stored.rx.value_or(Frequency())) : "");
    SetFrequency(tx, stored.inUse && stored.tx ? ShowMHz(*stored.tx) : "");
    decode.SetText(stored.inUse ? codeText(stored.decode) : "");
    encode.SetText(stored.inUse && stored.tx ? codeText(stored.encode) : "");
    busyLockout.checked = stored.inUse && stored.busyLockout;
    beatShift.checked = stored.inUse && stored.beatShift;
    scan.checked = stored.inUse && table_.ScanMember(channel);
    wide.checked = stored.inUse && stored.wide;
    highPower.checked = stored.inUse && stored.highPower;

    // The raster bytes the channel has now: a commit that changes neither frequency must
    // write them back unchanged.
    rxRaster = stored.rxRaster ? 1 : 0;
    txRaster = stored.txRaster ? 1 : 0;
    // Its codes as they are stored, so that a commit of another change writes back a code
    // that encoding its text would not give again (a tone above 399.9 Hz).
    storedCodes_.clear();
    // Each pair holds a code as the combo shows it and the raw stored field; KeptCodeField returns
    // the field while the combo text still matches.
    if (stored.inUse) {
        storedCodes_.emplace_back(FormatListedCode(stored.decode, none), stored.decodeField);
        if (stored.tx) storedCodes_.emplace_back(FormatListedCode(stored.encode, none), stored.encodeField);
    }
    ApplyEnablingRule();
}

void ChannelEditModel::SetFrequency(FrequencyEdit& edit, const std::string& text) {
    edit.text = text;
    // Only a non-empty text can be marked red; a text that does not read is checked as a zero
    // frequency.
    edit.red = !TrimText(text).empty() && OutOfBand(state_, ReadShownFrequency(text).value_or(Frequency()));
}

void ChannelEditModel::NormaliseFrequency(FrequencyEdit& edit, int& raster) {
    // The snapped raster goes into the referenced rxRaster or txRaster, so that Commit writes the
    // raster of the frequency now shown.
    const SnappedFrequency held = NormaliseFrequencyText(state_, TrimText(edit.text));
    raster = held.raster;
    SetFrequency(edit, ShowMHz(held.frequency));
}

void ChannelEditModel::SetDetailsEnabled(bool enabled) {
    // Every detail control is covered except the receive edit and In use, which stay usable so
    // that a channel can be started.
    tx.enabled = decode.enabled = encode.enabled = enabled;
    for (CheckControl* box : {&busyLockout, &beatShift, &scan, &wide, &highPower, &transmit})
        box->enabled = enabled;
    saveDefaultEnabled = enabled;
}

void ChannelEditModel::ApplyEnablingRule() {
    if (opened_.inUse) inUse.checked = true;
    if (opened_.inUse && opened_.tx) transmit.checked = true;

    if (!TrimText(rx.text).empty()) {
        NormaliseFrequency(rx, rxRaster);
        tx.enabled = true;
        inUse.checked = transmit.checked = true;
        // A disabled busy lockout box means the details were off; they are switched on only then,
        // and the transmit check below sets the encode combo either way.
        if (!busyLockout.enabled) SetDetailsEnabled(true);
    } else {
        // An empty receive frequency clears the whole channel: texts, code choices and every tick.
        SetDetailsEnabled(false);
        SetFrequency(rx, "");
        SetFrequency(tx, "");
        decode.Select(0);
        encode.Select(0);
        for (CheckControl* box : {&busyLockout, &beatShift, &scan, &wide, &highPower, &inUse, &transmit})
            box->checked = false;
    }

    // Transmit and the encode combo follow whether a transmit text is present.
    if (!TrimText(tx.text).empty()) {
        transmit.checked = true;
        encode.enabled = true;
    } else {
        transmit.checked = false;
        encode.enabled = false;
        encode.Select(0);
    }
}

void ChannelEditModel::OnRxLostFocus() {
    rx.text = TrimText(rx.text);
    if (!rx.text.empty()) {
        NormaliseFrequency(rx, rxRaster);
        // In use is still unticked here only for a channel that had no receive frequency, because
        // ApplyEnablingRule runs after this.
        if (!inUse.checked) {
            // A new channel transmits on its receive frequency.
            SetFrequency(tx, rx.text);
            txRaster = rxRaster;
            transmit.checked = true;
            encode.enabled = true;
            // Wide and high power are ticked only when the details were disabled before, that is,
            // when the channel had no receive frequency.
            if (!busyLockout.enabled) wide.checked = highPower.checked = true;
        }
    } else {
        inUse.checked = false;
    }
    ApplyEnablingRule();
    // The rule runs before Commit so that the stored record matches the cleared or enabled
    // controls.
    Commit();
}

void ChannelEditModel::OnTxLostFocus() {
    // A text that ReadInteger reads as 0 removes the transmit frequency.
    if (ReadInteger(tx.text) != 0) {
        NormaliseFrequency(tx, txRaster);
        transmit.checked = true;
    } else {
        SetFrequency(tx, "");
        transmit.checked = false;
    }
    encode.enabled = transmit.checked;
    Commit();
}

void ChannelEditModel::OnDecodeSelected(int index) {
    decode.Select(index);
    // A decode choice is copied to encode only when the channel transmits and encode still shows
    // its first entry.
    if (transmit.checked && encode.selection == 0) encode.Select(decode.selection);
    Commit();
}

void ChannelEditModel::OnEncodeSelected(int index) {
    encode.Select(index);
    Commit();
}

void ChannelEditModel::OnDecodeLostFocus() {
    NormaliseTypedCode(decode);
    // As for a selection: only a channel that transmits takes the code for sending too.
    if (transmit.checked && encode.selection == 0) encode.text = decode.text;
    Commit();
}

void ChannelEditModel::OnEncodeLostFocus() {
    NormaliseTypedCode(encode);
    Commit();
}

std::string ChannelEditModel::KeptCodeField(const CodeCombo& combo) const {
    for (const auto& [text, field] : storedCodes_)
        if (TrimText(combo.text) == text) return field;
    return {};
}

void ChannelEditModel::NormaliseTypedCode(CodeCombo& combo) {
    const bool listed = std::find(combo.items.begin(), combo.items.end(), combo.text) != combo.items.end();
    // A text that is not in the list but equals a stored code's text is left untouched, so its raw
    // field survives the commit.
    if (!listed && !KeptCodeField(combo).empty()) return;
    NormalizeCodeText(combo, state_);
}

void ChannelEditModel::OnSwitchClicked() { Commit(); }

void ChannelEditModel::TakeDefaultTransmit() {
    // Through the same rule as a typed value: without band limits the default is no frequency.
    SetFrequency(tx, form_.DefaultChannel.txText);
    // The default transmit text is normalised only when it is non-empty, which also updates
    // txRaster.
    if (!TrimText(tx.text).empty()) NormaliseFrequency(tx, txRaster);
    encode.SelectFirstBeginning(form_.DefaultChannel.encodeText);
}

void ChannelEditModel::OnInUseClicked() {
    const DefaultChannelValues& defaults = form_.DefaultChannel;
    // Ticking In use fills the dialog from the form's default channel values; unticking clears it.
    if (inUse.checked) {
        SetFrequency(rx, defaults.rxText);
        TakeDefaultTransmit();
        decode.SelectFirstBeginning(defaults.decodeText);
        busyLockout.checked = defaults.busyLockout;
        beatShift.checked = defaults.beatShift;
        scan.checked = defaults.scan;
        wide.checked = defaults.wide;
        highPower.checked = defaults.highPower;
    } else {
        SetFrequency(rx, "");
        SetFrequency(tx, "");
        decode.Select(0);
        encode.Select(0);
        for (CheckControl* box : {&busyLockout, &beatShift, &scan, &wide, &highPower}) box->checked = false;
    }
    ApplyEnablingRule();
    Commit();
}

void ChannelEditModel::OnTransmitClicked() {
    if (transmit.checked) {
        TakeDefaultTransmit();
    } else {
        SetFrequency(tx, "");
        encode.Select(-1);
    }
    tx.enabled = encode.enabled = transmit.checked;
    Commit();
}

void ChannelEditModel::OnChannelNumberTyped(const std::string& text) {
    // A typed 0 becomes channel 1, and a number above the last channel becomes the last.
    ChangeChannel(std::clamp(ReadInteger(text), kFirstChannel, kLastChannel));
}

void ChannelEditModel::OnSpin(int delta) {
    int row = channel + delta;
    if (row > kLastChannel) row = kFirstChannel;
    if (row < kFirstChannel) row = kLastChannel;
    ChangeChannel(row);
}

// Changing channel reloads every control from the table and does not commit.
void ChannelEditModel::ChangeChannel(int row) {
    channel = row;
    form_.Selection().SelectedRow = row;
    Initialise();
}

void ChannelEditModel::SaveAsDefault() {
    // A typed code that matches no entry is kept as typed (after normalisation).
    const ChannelSettings now = CurrentSettings();
    // Scan is taken from its box, because CurrentSettings does not fill it; the codes are kept as
    // their combo texts.
    form_.DefaultChannel = {now.rxText,    now.txText,   decode.text, encode.text, now.busyLockout,
                            now.beatShift, scan.checked, now.wide,    now.highPower};
}

bool ChannelEditModel::DeleteAllChannels(MessageBoxes& boxes) {
    const MessageRequest question{Message(kMsgDeleteAllChannels), Message(kMsgQuestionCaption),
                                  Buttons::OkCancel, Icon::Question, Answer::Cancel};
    // Only OK goes ahead; any other answer returns false and changes nothing.
    if (boxes.Show(question) != Answer::Ok) return false;

    inUse.checked = false;
    form_.scanFunction.selection = 0;
    form_.scanFunction.enabled = false;
    // The priority list keeps only its first entry, and its selection is -1 if the list is empty.
    if (form_.priority.items.size() > 1) form_.priority.items.resize(1);
    form_.priority.selection = form_.priority.items.empty() ? -1 : 0;
    form_.priority.enabled = false;
    form_.revert.selection = 0;
    form_.revert.enabled = false;
    form_.txPause.enabled = form_.dwell.enabled = false;
    // The scan settings reset above are written to the image before the channels are deleted.
    form_.EncodeSettings();
    nvc::DeleteAllChannels(state_.CurrentImage);

    // The dialog now shows the emptied channel, so that a later click cannot write the
    // old channel's values back into an image whose table row is empty.
    opened_ = {};
    SetFrequency(rx, "");
    ApplyEnablingRule();
    return true;
}

void ChannelEditModel::Commit() {
    const ChannelSettings now = CurrentSettings();
    // The dialog's texts become the record once, here, where they leave the controls.
    const ChannelRecord record = ParseChannelRecord(BuildChannelRecord(now));
    // Scan membership goes with the record as its own argument, since ChannelSettings does not
    // carry it.
    StoreChannel(form_, channel, record, scan.checked);
}

ChannelSettings ChannelEditModel::CurrentSettings() const {
    ChannelSettings settings;
    settings.rxText = rx.text;
    settings.txText = tx.text;
    // The record knows codes only: the no-code label of the combos is no code.
    const std::string none = Message(kMsgNoCode);
    settings.decode = ParseListedCode(decode.text, none);
    settings.encode = ParseListedCode(encode.text, none);
    settings.decodeField = KeptCodeField(decode);
    // A disabled encode combo gives no kept field, so a channel that stops transmitting does not
    // write back its old encode field.
    settings.encodeField = encode.enabled ? KeptCodeField(encode) : std::string();
    settings.busyLockout = busyLockout.checked;
    settings.beatShift = beatShift.checked;
    settings.wide = wide.checked;
    settings.highPower = highPower.checked;
    settings.rxRaster = rxRaster;
    settings.txRaster = txRaster;
    return settings;
}

}  // namespace nvc
