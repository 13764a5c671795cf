#pragma once
// The channel edit dialog as plain data: the controls of one channel and the rules that
// tie them together. Every change is committed at once through the channel-edit service,
// which writes the channel's record and keeps the main form's scan, priority, revert,
// bandwidth and power settings consistent with the channels. The desktop dialog
// shows this model and, after the user changed a control, puts the new text or check
// state here and calls the matching On... handler; the command line does the same.
#include <string>
#include <utility>
#include <vector>

#include "core/app/app_state.h"
#include "core/app/message_box.h"
#include "core/editor/code_combo.h"
#include "core/editor/main_form_model.h"
#include "core/image/channel_record.h"

namespace nvc {

inline constexpr int kMsgDeleteAllChannels = 4113;

// A frequency edit: its text and whether it is painted red (outside the band).
struct FrequencyEdit {
    std::string text;
    bool enabled = true;
    bool red = false;
};

class ChannelEditModel {
public:
    // Edits the channel of the main form's SelectedRow; run Initialise before use.
    explicit ChannelEditModel(MainFormModel& form);
    ChannelEditModel(const ChannelEditModel&) = delete;
    ChannelEditModel& operator=(const ChannelEditModel&) = delete;

    // Fills the controls from the record of SelectedRow and applies the enabling rule.
    void Initialise();

    // Handlers, run after the new text, selection or check state is in the model.
    void OnRxLostFocus();
    void OnTxLostFocus();
    // A new list selection in a code combo.
    void OnDecodeSelected(int index);
    void OnEncodeSelected(int index);
    void OnDecodeLostFocus();
    void OnEncodeLostFocus();
    // Busy lockout, beat shift, scan, wide or high power clicked.
    void OnSwitchClicked();
    void OnInUseClicked();
    void OnTransmitClicked();

    // The channel number typed into its edit: held to 1..16, then that channel is edited.
    void OnChannelNumberTyped(const std::string& text);
    // The spin stepped by `delta`: wraps from 16 to 1 and from 1 to 16.
    void OnSpin(int delta);

    // The current channel becomes what a new channel gets.
    void SaveAsDefault();
    // Asks first; on OK empties every channel, the scan list and the scan settings.
    // True when the channels were deleted.
    bool DeleteAllChannels(MessageBoxes& boxes);

    int channel = 1;
    FrequencyEdit rx, tx;
    CodeCombo decode, encode;
    CheckControl busyLockout, beatShift, scan, wide, highPower;
    CheckControl inUse, transmit;
    bool saveDefaultEnabled = true;
    // 1: 6.25 kHz raster, 0: 5 kHz raster; stored in the record beside each frequency.
    int rxRaster = 0;
    int txRaster = 0;

private:
    std::string Message(int number) const;
    void ChangeChannel(int row);
    void ApplyEnablingRule();
    void SetDetailsEnabled(bool enabled);
    void SetFrequency(FrequencyEdit& edit, const std::string& text);
    void NormaliseFrequency(FrequencyEdit& edit, int& raster);
    void TakeDefaultTransmit();
    // The stored field of a code the combo shows as it came from the record, or "".
    std::string KeptCodeField(const CodeCombo& combo) const;
    // Normalises what was typed into a combo, unless it is a stored code left as it was.
    void NormaliseTypedCode(CodeCombo& combo);
    // What the controls make of the channel's record.
    ChannelSettings CurrentSettings() const;
    // Stores what the controls hold through the channel-edit service.
    void Commit();

    MainFormModel& form_;
    AppState& state_;
    ChannelTable& table_;
    // The codes the record held when the channel was opened: the text shown, the field.
    std::vector<std::pair<std::string, std::string>> storedCodes_;
    // The channel as it was when the dialog showed it.
    ChannelRecord opened_;
};

}  // namespace nvc
