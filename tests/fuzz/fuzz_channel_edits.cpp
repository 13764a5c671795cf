// A fuzzed image of each edition edited the way a user edits it: the channel edit dialog's
// controls, the main form's lists, the channel table's cells, set for selected, fill, copy,
// paste, clear and move, in any order and with any text typed. The image stays a whole
// radio memory of hex digits, and an edit the channel-edit service refuses changes nothing.
#include <memory>
#include <optional>
#include <vector>

#include "core/alignment/band_table.h"
#include "core/editor/channel_cell_edit.h"
#include "core/editor/channel_edit_model.h"
#include "core/editor/channel_edits.h"
#include "core/editor/channel_table_edit.h"
#include "core/editor/main_form_model.h"
#include "core/image/memory_map.h"
#include "core/image/hex_codec.h"
#include "fuzz_support.h"

namespace nvc::fuzz {

namespace {

// What users type into a frequency or code field, and pieces of the input besides.
const char* const kTypedTexts[] = {"",        "446.00625", "450.0125", "136",    "174.99999", "0",
                                   "99999.9", "-1",        "1e308",    "nan",    "88.5",      "D023N",
                                   "D754I",   "67",        "250.3",    "D999N",  " 460.05 ",  "4.6e2"};

std::string TypedText(FuzzInput& input) {
    const int pick = input.Pick(24);
    if (pick < static_cast<int>(std::size(kTypedTexts))) return kTypedTexts[pick];
    return input.Bytes(static_cast<size_t>(input.Pick(12)));
}

class OkBoxes : public MessageBoxes {
public:
    Answer Show(const MessageRequest&) override { return Answer::Ok; }
};

// A band change answered with the defaults; no custom band is confirmed.
class QuietHost : public MainFormHost {
public:
    Answer Ask(const MessageRequest& request) override { return request.defaultAnswer; }
    void SaveFile() override {}
    bool RunCustomBandDialog() override { return false; }
    void RefreshTitle() override {}
};

// The image of the edition with bytes of the input written over it.
std::string FuzzedImage(const AppState& state, FuzzInput& input) {
    std::string image = state.CurrentImage;
    const int patches = input.Byte();
    for (int i = 0; i < patches; ++i) {
        const int address = (input.Byte() << 8 | input.Byte()) % 1024;
        image.replace(static_cast<size_t>(2 * address), 2, ToHexField(input.Byte(), 1));
    }
    return image;
}

class EditSession {
public:
    EditSession(AppState& state) : state_(state), form_(state) { form_.DecodeImage(); }

    void Step(FuzzInput& input) {
        const int op = input.Pick(30);
        if (op < 12) return EditorStep(op, input);
        CloseEditor();
        if (op < 22) return FormStep(op - 12, input);
        TableStep(op - 22, input);
    }

    void CloseEditor() { editor_.reset(); }

private:
    void EditorStep(int op, FuzzInput& input) {
        if (!editor_ || op == 0) {
            CloseEditor();
            form_.OpenChannelEditor(1 + input.Pick(kChannelCount));
            editor_ = std::make_unique<ChannelEditModel>(form_);
            editor_->Initialise();
            return;
        }
        ChannelEditModel& e = *editor_;
        CheckControl* switches[] = {&e.busyLockout, &e.beatShift, &e.scan, &e.wide, &e.highPower};
        switch (op) {
            case 1: e.rx.text = TypedText(input); e.OnRxLostFocus(); break;
            case 2: e.tx.text = TypedText(input); e.OnTxLostFocus(); break;
            case 3: e.OnDecodeSelected(input.Pick(static_cast<int>(e.decode.items.size()) + 1) - 1); break;
            case 4: e.OnEncodeSelected(input.Pick(static_cast<int>(e.encode.items.size()) + 1) - 1); break;
            case 5: e.decode.text = TypedText(input); e.OnDecodeLostFocus(); break;
            case 6: e.encode.text = TypedText(input); e.OnEncodeLostFocus(); break;
            case 7: {
                CheckControl& box = *switches[input.Pick(5)];
                box.checked = !box.checked;
                e.OnSwitchClicked();
                break;
            }
            case 8: e.inUse.checked = !e.inUse.checked; e.OnInUseClicked(); break;
            case 9: e.transmit.checked = !e.transmit.checked; e.OnTransmitClicked(); break;
            case 10: e.OnChannelNumberTyped(TypedText(input)); break;
            default: input.Pick(2) ? e.OnSpin(input.Pick(2) ? 1 : -1) : e.SaveAsDefault(); break;
        }
    }

    void Choose(ListControl& list, FuzzInput& input) {
        list.selection = input.Pick(static_cast<int>(list.items.size()) + 1) - 1;
    }

    void FormStep(int op, FuzzInput& input) {
        const int row = 1 + input.Pick(kChannelCount);
        switch (op) {
            case 0: Choose(form_.bandwidth, input); form_.OnBandwidthChanged(); break;
            case 1: Choose(form_.power, input); form_.OnPowerChanged(); break;
            case 2: Choose(form_.scanFunction, input); form_.OnScanFunctionChanged(); break;
            case 3: Choose(form_.priority, input); form_.OnPriorityChanged(); break;
            case 4: {
                ListControl* settings[] = {&form_.monitorKey, &form_.totTimer, &form_.squelch, &form_.revert,
                                           &form_.txPause, &form_.dwell};
                Choose(*settings[input.Pick(6)], input);
                form_.OnSettingChanged();
                break;
            }
            case 5: {
                Choose(form_.band, input);
                QuietHost host;
                form_.OnBandChanged(host);
                break;
            }
            case 6: MoveChannel(form_, row, input.Pick(2) ? 1 : -1); break;
            case 7: ClearChannels(form_, {row, 1 + input.Pick(kChannelCount)}); break;
            case 8: {
                CoreText error;
                PasteChannels(form_, CopyChannels(state_.CurrentImage, {row}), {1 + input.Pick(kChannelCount)}, &error);
                break;
            }
            default: {
                OkBoxes boxes;
                form_.OpenChannelEditor(row);
                ChannelEditModel editor(form_);
                editor.Initialise();
                editor.DeleteAllChannels(boxes);
                break;
            }
        }
        form_.DecodeImage();
    }

    // A channel (now and then one beyond the table) and a set of them.
    int AnyChannel(FuzzInput& input) { return input.Pick(kChannelCount + 2); }
    std::vector<int> AnyChannels(FuzzInput& input) {
        std::vector<int> channels(static_cast<size_t>(input.Pick(5)));
        for (int& channel : channels) channel = AnyChannel(input);
        return channels;
    }

    // What a person does in the table itself: type into a cell, click a switch, set values
    // for the selected channels, fill frequencies, copy and paste whole records. An edit
    // the service refuses must leave the image as it was.
    void TableStep(int op, FuzzInput& input) {
        const int row = AnyChannel(input);
        const std::string before = state_.CurrentImage;
        std::optional<ChannelOutcome> outcome;
        switch (op) {
            case 0:
            case 1:
            case 2: {
                const int column = 1 + input.Pick(4);
                outcome = EnterChannelText(form_, row, column, TypedText(input));
                break;
            }
            case 3: outcome = ToggleChannelSwitch(form_, row, col::BusyLockout + input.Pick(5)); break;
            case 4: {
                ChannelChanges changes;
                if (input.Pick(2)) changes.decode = TypedText(input);
                if (input.Pick(2)) changes.encode = TypedText(input);
                if (input.Pick(2)) changes.highPower = input.Pick(2) == 1;
                if (input.Pick(2)) changes.busyLockout = input.Pick(2) == 1;
                SetForChannels(form_, AnyChannels(input), changes);
                break;
            }
            case 5: {
                const std::optional<Frequency> step = ReadStepKHz(TypedText(input));
                const FillPlan plan{TypedText(input), step, ReadShownFrequency(TypedText(input)).value_or(Frequency())};
                const BulkOutcome filled = FillFrequencies(form_, AnyChannels(input), plan);
                Require(filled.refused.empty() || state_.CurrentImage == before, "a refused fill changes nothing");
                break;
            }
            case 6: {
                CoreText error;
                const std::string copied = CopyChannelRecords(state_.CurrentImage, AnyChannels(input));
                PasteChannelRecords(form_, copied, AnyChannels(input), &error);
                Require(error.Empty() || state_.CurrentImage == before, "a refused paste changes nothing");
                break;
            }
            default: {
                ChannelEdit edit;
                edit.entry = static_cast<FrequencyEntry>(input.Pick(3));
                if (input.Pick(2)) edit.rx = ReadShownFrequency(TypedText(input)).value_or(Frequency());
                if (input.Pick(3) == 0) edit.tx = ReadShownFrequency(TypedText(input));
                if (input.Pick(2)) edit.decode = ParseSquelchCode(TypedText(input));
                if (input.Pick(2)) edit.scan = input.Pick(2) == 1;
                const ChannelOutcome tried = TryChannelEdit(form_, row, edit);
                Require(state_.CurrentImage == before, "trying an edit changes nothing");
                outcome = EditChannel(form_, row, edit);
                Require(outcome->Stored() == tried.Stored(), "trying an edit foretells its outcome");
                break;
            }
        }
        if (outcome) Require(outcome->Stored() || state_.CurrentImage == before, "a refused edit changes nothing");
    }

    AppState& state_;
    MainFormModel form_;
    std::unique_ptr<ChannelEditModel> editor_;
};

}  // namespace

int FuzzChannelEdits(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    AppState state = EditionState(PickEdition(input));
    state.CurrentImage = FuzzedImage(state, input);
    state.SavedImage = state.CurrentImage;
    DetectBand(state, state.CurrentImage);
    EditSession session(state);
    for (int steps = 0; !input.empty() && steps < 64; ++steps) {
        session.Step(input);
        Require(state.CurrentImage.size() == static_cast<size_t>(kImageChars), "the image stays 1024 bytes");
        Require(state.CurrentImage.find_first_not_of("0123456789ABCDEF") == std::string::npos,
                "the image stays hex digits");
    }
    session.CloseEditor();
    return 0;
}

}  // namespace nvc::fuzz
