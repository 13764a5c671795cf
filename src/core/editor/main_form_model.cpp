/*
 * Maps the radio-wide settings between the image and the form's lists and check boxes. DecodeImage
 * fills every list, then selects each stored value by position and rebuilds the priority and
 * revert lists, which depend on the channels in use and on the priority choice. EncodeSettings
 * writes selections back and leaves a field alone where nothing is selected. The handlers adjust
 * dependent lists and then encode, except bandwidth and power, which go to every channel through
 * the table.
 */
#include "core/editor/main_form_model.h"

#include <algorithm>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/edition.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/editor/unsaved_work.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"

namespace nvc {

namespace {

// Catalogue message put first in each list that can be switched off, so position 0 there means
// off.
constexpr int kMsgListOff = 90028;
// Held in CustomBandConfirmed while the custom band dialog runs; set back to 0 when it is
// cancelled.
constexpr int kCustomBandConfirmedMark = 17;

constexpr double kPmrDefaultMHz = 446.00625;

// Items run from first to last by step, last included: NumberItems(30, 300, 30) gives ten items
// "30" to "300", and first > last gives none.
std::vector<std::string> NumberItems(int first, int last, int step = 1) {
    std::vector<std::string> items;
    for (int n = first; n <= last; n += step) items.push_back(std::to_string(n));
    return items;
}

// Selects a position the way a drop list does: one outside the list selects nothing.
void Select(ListControl& list, int position) {
    list.selection = position >= 0 && position < static_cast<int>(list.items.size()) ? position : -1;
}

// Writes a list's position as a one-byte setting; without a selection the field keeps its value.
void WritePosition(std::string& image, Field field, const ListControl& list, int add = 0) {
    // `add` shifts the stored value: txPause and dwell pass 1, so position 0 ("0.5") is written as
    // byte 1.
    if (list.selection >= 0) WriteByte(image, field, list.selection + add);
}

}  // namespace

std::string ListControl::SelectedText() const {
    return selection >= 0 && selection < static_cast<int>(items.size())
               ? items[static_cast<size_t>(selection)]
               : std::string();
}

void ListControl::Reset(std::vector<std::string> newItems) {
    items = std::move(newItems);
    selection = -1;
}

const std::vector<FormLabel>& FormLabels() {
    static const std::vector<FormLabel> labels = {
        {"modelGroup", 4001}, {"keyGroup", 4003},  {"monitorKey", 4004}, {"optionsGroup", 4005},
        {"totTimer", 4006},   {"preAlert", 4007},  {"rekeyTime", 4008},  {"resetTime", 4009},
        {"squelch", 4010},    {"bandwidth", 4011}, {"power", 4012},      {"inhibit", 4028},
        {"powerSave", 4029},  {"beep", 4030},      {"scanGroup", 4013},  {"scanFunction", 4014},
        {"priority", 4015},   {"revert", 4016},    {"txPause", 4017},    {"dwell", 4018},
    };
    return labels;
}

MainFormModel::MainFormModel(AppState& state) : state_(state), table_(state) {
    // The table is handed this model as its ChannelTableForm, whose overrides here are
    // EncodeSettings and SetInhibitEnabled.
    table_.SetForm(this);
}

std::string MainFormModel::Message(int number) const { return LoadMessage(state_, number); }

bool MainFormModel::UsesAppFont() const { return state_.LanguageOffset == kChineseOffset; }

const Edition& MainFormModel::Profile() const { return EditionProfile(state_.EditionKey); }

int MainFormModel::BandPosition(const std::string& bandKey) const {
    if (Profile().pmr446) return 0;
    const auto keys = Profile().bandKeys;
    const auto found = std::find(keys.begin(), keys.end(), bandKey);
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

std::string MainFormModel::BandKeyAt(int position) const {
    const auto keys = Profile().bandKeys;
    if (position < 0 || position >= static_cast<int>(keys.size())) return {};
    return keys[static_cast<size_t>(position)];
}

void MainFormModel::FillLists() {
    std::vector<std::string> bands;
    // An edition whose radios have the one fixed 446 MHz band lists just that band.
    if (Profile().pmr446)
        bands.push_back(kPmrBandLabel);
    else
        for (const std::string key : Profile().bandKeys) bands.push_back(BandLabel(state_, key));
    // Band positions follow bandKeys, which lets BandPosition and BandKeyAt translate between a
    // key and a list position.
    band.Reset(bands);

    const std::string off = Message(kMsgListOff);
    auto offThen = [&off](std::vector<std::string> rest) {
        rest.insert(rest.begin(), off);
        return rest;
    };
    monitorKey.Reset({off, Message(4031), Message(4032), Message(4033)});
    // Position 0 is off, then 30 to 300 in steps of 30, so position 2 is "60".
    totTimer.Reset(offThen(NumberItems(30, 300, 30)));
    squelch.Reset(NumberItems(0, 9));
    preAlert.Reset(offThen(NumberItems(1, 10)));
    rekeyTime.Reset(offThen(NumberItems(1, 60)));
    resetTime.Reset(offThen(NumberItems(1, 15)));
    bandwidth.Reset({Message(4034), Message(4035), Message(4036)});
    power.Reset({Message(4037), Message(4038), Message(4036)});
    scanFunction.Reset({off, Message(4039), Message(4040)});
    std::vector<std::string> halfSeconds;
    // Gives "0.5" to "5.0"; position p stands for (p + 1) × 0.5 seconds, and the image holds p +
    // 1.
    for (int n = 1; n <= 10; ++n) halfSeconds.push_back(FormatDouble("%3.1f", n * 0.5));
    txPause.Reset(halfSeconds);
    dwell.Reset(halfSeconds);
}

void MainFormModel::DecodeSettings() {
    const std::string& image = state_.CurrentImage;
    const int monitor = ReadByte(image, fields::MonitorKey);
    Select(monitorKey, monitor);
    Select(totTimer, ReadTotTimer(image));
    Select(preAlert, ReadTotPreAlert(image));
    Select(rekeyTime, ReadTotRekeyTime(image));
    Select(resetTime, ReadTotResetTime(image));
    Select(squelch, ReadByte(image, fields::SquelchLevel));

    const FunctionSettings functions = ReadFunctionSettings(image);
    beep.checked = functions.beep;
    powerSave.checked = functions.powerSave;

    const PowerSettings powerSettings = ReadPowerSettings(image);
    // The list position is taken as the numeric PowerChoice; PowerChoiceAt turns positions back
    // into choices.
    Select(power, static_cast<int>(powerSettings.choice));
    inhibit.checked = powerSettings.inhibitSwitching;
    if (powerSettings.choice == PowerChoice::Selectable) inhibit.enabled = false;
}

PowerChoice PowerChoiceAt(int position) {
    switch (position) {
        case 1: return PowerChoice::AllLow;
        case 2: return PowerChoice::Selectable;
        // No selection (-1), or any position other than 1 or 2, counts as all high.
        default: return PowerChoice::AllHigh;
    }
}

void MainFormModel::DecodeImage() {
    labels.clear();
    for (const FormLabel& label : FormLabels()) labels[label.purpose] = Message(label.message);

    const double defaultMHz = Profile().pmr446 ? kPmrDefaultMHz : state_.BandLowerLimit;
    DefaultChannel = DefaultChannelValues{};
    // Held like a typed value: band limits of 0 (an unknown band) give 100 MHz, not 0.
    DefaultChannel.rxText = DefaultChannel.txText = ShowMHz(NormaliseFrequency(state_, Frequency::FromMHz(defaultMHz).value_or(Frequency())).frequency);
    DefaultChannel.decodeText = DefaultChannel.encodeText = Message(kMsgNoCode);

    // Lists are filled before any Select because Reset clears every selection; ShowModelLabel then
    // reads the band just selected.
    FillLists();
    Select(band, BandPosition(state_.CurrentBandKey));
    ShowModelLabel();
    DecodeSettings();

    Select(bandwidth, table_.SummariseBandwidth());
    // Rebuilt before the stored priority channel is looked up, since the list holds only channels
    // in use.
    RebuildPriorityList();
    Select(scanFunction, ReadByte(state_.CurrentImage, fields::ScanMode));

    const int priorityChannel = ReadPriorityChannel(state_.CurrentImage);
    if (priorityChannel >= 1) {
        // The search skips item 0. With channels 1, 3 and 5 in use the items are the no-code text,
        // "1", "3", "5", so a stored 5 selects 3; a stored channel not in use selects nothing.
        const auto found =
            std::find(priority.items.begin() + 1, priority.items.end(), std::to_string(priorityChannel));
        priority.selection =
            found == priority.items.end() ? -1 : static_cast<int>(found - priority.items.begin());
    } else {
        priority.selection = 0;
    }

    // With fewer than two scan channels, scanning shows as off and cannot be chosen; the image
    // keeps its scan byte until EncodeSettings runs.
    if (table_.CountScanChannels() < 2) {
        scanFunction.selection = 0;
        scanFunction.enabled = false;
    } else {
        scanFunction.enabled = true;
    }
    ApplyScanRules();
    // The revert list depends on the priority selection made above; the stored revert position
    // then replaces whatever ApplyScanRules kept.
    RebuildRevertList();

    Select(revert, ReadRevertListPosition(state_.CurrentImage));
    // The image holds these times one higher than the list position, so a byte of 0 selects
    // nothing.
    Select(txPause, ReadByte(state_.CurrentImage, fields::TxPauseTime) - 1);
    Select(dwell, ReadByte(state_.CurrentImage, fields::ScanDwellTime) - 1);
    // Position 2 is the selectable power choice, where inhibit is disabled; this overrides what
    // DecodeSettings set.
    inhibit.enabled = power.selection != 2;
}

void MainFormModel::EncodeSettings() {
    std::string& image = state_.CurrentImage;
    if (!Profile().pmr446) {
        const std::string key = BandKeyAt(band.selection);
        if (!key.empty()) state_.CurrentBandKey = key;
    }
    // An image whose band is not recognised keeps its identifier rather than losing it.
    const std::string bandId = EncodeBandIdField(IdentifierOfBand(state_.CurrentBandKey));
    if (!bandId.empty()) WriteField(image, fields::BandIdField, bandId);

    WritePosition(image, fields::MonitorKey, monitorKey);
    WritePosition(image, fields::TotTimer, totTimer);
    WritePosition(image, fields::TotPreAlert, preAlert);
    WritePosition(image, fields::TotRekeyTime, rekeyTime);
    WritePosition(image, fields::TotResetTime, resetTime);
    WritePosition(image, fields::SquelchLevel, squelch);

    WriteFunctionSettings(image, {beep.checked, powerSave.checked});
    PowerSettings powerSettings;
    powerSettings.choice = PowerChoiceAt(power.selection);
    powerSettings.inhibitSwitching = inhibit.checked;
    WritePowerSettings(image, powerSettings);

    WritePosition(image, fields::ScanMode, scanFunction);
    // Item 0 writes 0 as the priority channel; any other item writes the channel number its text
    // shows; with nothing selected the field is left alone.
    if (priority.selection == 0)
        WritePriorityChannel(image, 0);
    else if (priority.selection > 0)
        WritePriorityChannel(image, ReadInteger(priority.SelectedText()));
    if (revert.selection >= 0) WriteRevertListPosition(image, revert.selection);
    WritePosition(image, fields::TxPauseTime, txPause, 1);
    WritePosition(image, fields::ScanDwellTime, dwell, 1);
}

void MainFormModel::ShowModelLabel() {
    const Edition& edition = Profile();
    const auto byBand = edition.modelLabelsByBand;
    const int p = band.selection;
    // An edition with one model label ignores the band; otherwise no selection, or a position past
    // the labels, gives an empty label.
    if (byBand.empty())
        modelLabel = edition.modelLabel;
    else
        modelLabel = p >= 0 && p < static_cast<int>(byBand.size()) ? byBand[static_cast<size_t>(p)] : "";
}

void MainFormModel::RebuildPriorityList() {
    // Reset leaves nothing selected, so callers select afterwards.
    std::vector<std::string> items = {Message(kMsgNoCode)};
    for (int r = 1; r <= kChannelCount; ++r)
        if (table_.RowInUse(r)) items.push_back(std::to_string(r));
    priority.Reset(items);
}

void MainFormModel::RebuildRevertList() {
    const int kept = revert.selection;
    std::vector<std::string> items = {Message(4041), Message(4042), Message(4043), Message(4044)};
    // The two extra entries appear whenever the priority list is not on item 0, which includes
    // having nothing selected.
    if (priority.selection != 0) {
        items.push_back(Message(4045));
        items.push_back(Message(4046));
    }
    revert.Reset(items);
    // Positions 0 to 4 are kept and 5 or more fall back to 0; a kept position past the new list's
    // end selects nothing through Select.
    Select(revert, kept < 5 ? kept : 0);
}

void MainFormModel::ApplyScanRules() {
    // Only position 0 counts as off, so with nothing selected the dependent lists stay enabled.
    const bool scanning = scanFunction.selection != 0;
    priority.enabled = revert.enabled = txPause.enabled = dwell.enabled = scanning;
    if (!scanning) return;
    const int p = priority.selection;
    const int r = revert.selection;
    RebuildRevertList();
    // Keeps the revert position while the list can hold it (up to 5 with a priority channel, 3
    // without), otherwise the first entry: r = 4 without a priority channel becomes 0.
    Select(revert, r <= (p != 0 ? 5 : 3) ? r : 0);
}

void MainFormModel::OnPriorityChanged() {
    const int r = revert.selection;
    RebuildRevertList();
    Select(revert, r <= (priority.selection != 0 ? 5 : 3) ? r : 0);
    // Encodes after the lists settle, so the new priority and any reset revert position are stored
    // together.
    EncodeSettings();
}

void MainFormModel::OnScanFunctionChanged() {
    ApplyScanRules();
    EncodeSettings();
}

void MainFormModel::OnBandwidthChanged() { table_.ApplyBandwidthToAll(bandwidth.selection); }

void MainFormModel::OnPowerChanged() { table_.ApplyPowerToAll(power.selection); }

void MainFormModel::OnSettingChanged() { EncodeSettings(); }

void MainFormModel::OpenChannelEditor(int row, const std::function<void()>& runEditor) {
    table_.OpenChannelEditor(row, runEditor);
}

void MainFormModel::RestoreBand() {
    // Puts the band list back on the state's band, undoing the user's pick when a band change is
    // refused or cancelled.
    Select(band, BandPosition(state_.CurrentBandKey));
    ShowModelLabel();
}

void MainFormModel::OnBandChanged(MainFormHost& host) {
    if (Profile().pmr446) return;
    ShowModelLabel();

    MessageRequest confirm;
    confirm.text = Message(kMsgConfirmBandChange);
    confirm.caption = Message(kMsgQuestionCaption);
    confirm.buttons = Buttons::YesNo;
    confirm.icon = Icon::Question;
    confirm.defaultAnswer = Answer::No;
    const auto ask = [&host](const MessageRequest& request) { return host.Ask(request); };
    // The change must be confirmed, with No as the default, and then pass ConfirmReplacingImage,
    // which may ask more and can save through the host; refusing either restores the band.
    if (host.Ask(confirm) != Answer::Yes || !ConfirmReplacingImage(state_, ask, [&host] { host.SaveFile(); })) {
        RestoreBand();
        return;
    }

    const std::string key = BandKeyAt(band.selection);
    if (key.empty()) {
        RestoreBand();
        return;
    }
    if (key != "custom") {
        ApplyBand(state_, state_.CurrentImage, key);
        DetectBand(state_, state_.CurrentImage);
    } else {
        // Marked as confirmed before the dialog runs and cleared again if the dialog is cancelled.
        CustomBandConfirmed = kCustomBandConfirmedMark;
        if (!host.RunCustomBandDialog()) {
            CustomBandConfirmed = 0;
            RestoreBand();
            return;
        }
        // The dialog has written the custom band block; it is read before ApplyBand and written
        // back after, so the image ends with the dialog's values.
        const std::string block = ReadField(state_.CurrentImage, fields::CustomBandBlock);
        ApplyBand(state_, state_.CurrentImage, key);
        WriteField(state_.CurrentImage, fields::CustomBandBlock, block);
        DetectBand(state_, state_.CurrentImage);
        DefaultTestTable(state_, state_.CurrentImage);
    }

    // The new image becomes the saved one and loses its file path, so a later File Save asks for a
    // path.
    state_.SavedImage = state_.CurrentImage;
    host.RefreshTitle();
    state_.CurrentFilePath.clear();
    DecodeImage();
}

}  // namespace nvc
