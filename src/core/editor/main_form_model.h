#pragma once
// The main form as plain data: every list, check box and label of the radio-wide
// settings, the channel table below them, and the operations that fill them from the
// image and write them back. The desktop form shows this model and, after the user
// changes a control, puts the new selection or check state here, calls the matching
// On... handler and re-reads the whole model. The command line prints it.
#include <map>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/app/message_box.h"
#include "core/editor/channel_table.h"
#include "core/image/radio_settings.h"

namespace nvc {

struct Edition;

struct ListControl {
    std::vector<std::string> items;
    int selection = -1;  // -1: nothing selected
    bool enabled = true;

    // The selected item's text, or empty without a selection.
    std::string SelectedText() const;
    void Reset(std::vector<std::string> newItems);
};

struct CheckControl {
    bool checked = false;
    bool enabled = true;
};

// What the channel edit dialog gives a new channel.
struct DefaultChannelValues {
    std::string rxText;
    std::string txText;
    std::string decodeText;
    std::string encodeText;
    bool busyLockout = false;
    bool beatShift = false;
    bool scan = false;
    bool wide = true;
    bool highPower = true;
};

// The question that confirms a band change.
inline constexpr int kMsgConfirmBandChange = 4051;

// The outside world a band change needs.
class MainFormHost {
public:
    virtual ~MainFormHost() = default;
    virtual Answer Ask(const MessageRequest& request) = 0;
    // The File Save command (asks for a path when there is none).
    virtual void SaveFile() = 0;
    // The modal custom band dialog; true when confirmed (it has written 0250..025C).
    virtual bool RunCustomBandDialog() = 0;
    // Sets the main window title from the state.
    virtual void RefreshTitle() = 0;
};

// Keys of MainFormModel::labels and the catalogue message of each.
// The radio's power choice at a position of the power list (all high, all low,
// selectable); no selection counts as all high.
PowerChoice PowerChoiceAt(int position);

struct FormLabel {
    const char* purpose;
    int message;
};
const std::vector<FormLabel>& FormLabels();

class MainFormModel : private ChannelTableForm {
public:
    explicit MainFormModel(AppState& state);
    MainFormModel(const MainFormModel&) = delete;
    MainFormModel& operator=(const MainFormModel&) = delete;

    // Fills every control and the channel table from CurrentImage; writes nothing.
    void DecodeImage();
    // Writes every radio-wide setting of the form into CurrentImage.
    void EncodeSettings() override;
    void ShowModelLabel();
    void ApplyScanRules();
    void RebuildPriorityList();
    void RebuildRevertList();

    // Handlers, run after the new selection or check state is in the model.
    void OnBandChanged(MainFormHost& host);
    void OnBandwidthChanged();
    void OnPowerChanged();
    void OnScanFunctionChanged();
    void OnPriorityChanged();
    // Monitor key, time-out, pre-alert, re-key, reset, squelch, revert, transmit pause,
    // dwell, beep, power save, inhibit.
    void OnSettingChanged();
    // Double click on a row or the key C: `row` becomes the channel being edited, then the editor runs.
    void OpenChannelEditor(int row, const std::function<void()>& runEditor = {});

    // The band list position of a band key in this edition, or -1.
    int BandPosition(const std::string& bandKey) const;
    // The band key of a band list position in this edition, or empty.
    std::string BandKeyAt(int position) const;
    // Labels, lists, check boxes and the grid take AppFont in the Chinese range.
    bool UsesAppFont() const;

    AppState& State() { return state_; }
    const AppState& State() const { return state_; }
    ChannelTable& Table() { return table_; }
    const ChannelTable& Table() const { return table_; }

    ListControl band, monitorKey, totTimer, preAlert, rekeyTime, resetTime, squelch;
    ListControl bandwidth, power, scanFunction, priority, revert, txPause, dwell;
    CheckControl inhibit, powerSave, beep;
    std::string modelLabel;
    // Catalogue texts of the labels and group boxes, keyed as FormLabels() lists them.
    std::map<std::string, std::string> labels;

    // SelectedRow lives with the table.
    ChannelSelection& Selection() { return table_.selection; }
    // Set by the custom band dialog; non-zero while it is confirmed.
    int CustomBandConfirmed = 0;
    DefaultChannelValues DefaultChannel;

private:
    void SetInhibitEnabled(bool enabled) override { inhibit.enabled = enabled; }
    std::string Message(int number) const;
    const Edition& Profile() const;
    void FillLists();
    void DecodeSettings();
    void RestoreBand();

    AppState& state_;
    ChannelTable table_;
};

}  // namespace nvc
