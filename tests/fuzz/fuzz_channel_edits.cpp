// A fuzzed image of each edition edited the way a user edits it: the channel edit dialog's
// controls, the main form's lists, and the channel table's cells, switches, set for
// selected, fill, copy, paste (CSV and the program's own records), clear and moves, in any
// order and with any text typed.
// After every step the image is a whole radio memory of hex digits and every stored channel
// keeps the edition's rules (a frequency the edition can hold, on its raster, with the
// raster byte that says which); a value typed into the table lies inside the band; and an
// edit the table refuses changes no byte.
#include <memory>

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/editor/channel_cell_edit.h"
#include "core/editor/channel_edit_model.h"
#include "core/editor/channel_table_edit.h"
#include "core/editor/main_form_model.h"
#include "core/image/channel_record.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "fuzz_support.h"

namespace nvc::fuzz {

namespace {

// What users type into a frequency or code field, and pieces of the input besides.
const char* const kTypedTexts[] = {"",        "446.00625", "450.0125", "136",    "174.99999", "0",
                                   "99999.9", "-1",        "1e308",    "nan",    "88.5",      "D023N",
                                   "D754I",   "67",        "250.3",    "D999N",  " 460.05 ",  "4.6e2"};

// A frequency a little above the band's lower limit, on either raster or beside both: what
// a technician types for a channel of this radio.
std::string BandFrequencyText(const AppState& state, FuzzInput& input) {
    const Frequency lower = Frequency::FromMHz(state.BandLowerLimit).value_or(Frequency());
    const std::int64_t steps[] = {500, 625, 1, 0};
    const std::int64_t step = steps[input.Pick(4)];
    return ShowMHz(lower + Frequency::FromUnits(step * input.Byte()));
}

std::string TypedText(const AppState& state, FuzzInput& input) {
    const int pick = input.Pick(32);
    if (pick < static_cast<int>(std::size(kTypedTexts))) return kTypedTexts[pick];
    if (pick < 26) return BandFrequencyText(state, input);
    return input.Bytes(static_cast<size_t>(input.Pick(12)));
}

// Channels 1..16: a first one and up to three below it, or four picked one by one.
std::vector<int> PickRows(FuzzInput& input) {
    std::vector<int> rows;
    const int count = 1 + input.Pick(4);
    if (input.Pick(2)) {
        const int first = 1 + input.Pick(kChannelCount);
        for (int row = first; row < first + count && row <= kChannelCount; ++row) rows.push_back(row);
    } else {
        for (int i = 0; i < count; ++i) rows.push_back(1 + input.Pick(kChannelCount));
    }
    return rows;
}

std::optional<bool> MaybeSwitch(FuzzInput& input) {
    const int pick = input.Pick(3);
    if (pick == 0) return std::nullopt;
    return pick == 1;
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

// Why a stored frequency breaks the edition's rules, or nothing: it must be one the
// frequency edits can store (the edition's range or PMR446 channels, on a raster) and its
// raster byte must name a raster it lies on (01: 6.25 kHz, 00: 5 kHz; either for a
// frequency on both).
std::string FrequencyRuleBroken(const AppState& state, Frequency frequency, int rasterByte) {
    if (NormaliseFrequency(state, frequency).frequency != frequency)
        return ShowMHz(frequency) + " is no frequency of the edition's raster and range";
    const std::int64_t raster = rasterByte == 1 ? 625 : rasterByte == 0 ? 500 : 0;
    if (raster == 0 || frequency.Units() % raster != 0)
        return ShowMHz(frequency) + " is stored with raster byte " + std::to_string(rasterByte);
    return {};
}

std::string ChannelRuleBroken(const AppState& state, const std::string& image, int channel) {
    const ChannelRecord record = ParseChannelRecord(ReadChannelRecord(image, channel));
    if (!record.inUse || !record.rx) return {};
    std::string why = FrequencyRuleBroken(state, *record.rx, record.rxRaster);
    if (why.empty() && record.tx) why = FrequencyRuleBroken(state, *record.tx, record.txRaster);
    return why.empty() ? why : "channel " + std::to_string(channel) + ": " + why;
}

void RequireChannelRules(const AppState& state) {
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const std::string why = ChannelRuleBroken(state, state.CurrentImage, channel);
        Require(why.empty(), "every stored channel keeps the edition's rules: " + why);
    }
}

// The image of the edition with bytes of the input written over it. Channels whose
// frequencies break the edition's rules get the frequency the rules make of them, so that
// the check after every edit holds for the start too; any other byte stays as fuzzed.
std::string FuzzedImage(const AppState& state, FuzzInput& input) {
    std::string image = state.CurrentImage;
    const int patches = input.Pick(8);
    for (int i = 0; i < patches; ++i) {
        const int address = (input.Byte() << 8 | input.Byte()) % kMemoryBytes;
        image.replace(static_cast<size_t>(2 * address), 2, ToHexField(input.Byte(), 1));
    }
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (ChannelRuleBroken(state, image, channel).empty()) continue;
        std::string record = ReadChannelRecord(image, channel);
        const ChannelRecord parsed = ParseChannelRecord(record);
        const SnappedFrequency rx = NormaliseFrequency(state, *parsed.rx);
        record.replace(0, 8, EncodeFrequencyField(rx.frequency));
        record.replace(26, 2, rx.raster ? "01" : "00");
        if (parsed.tx) {
            const SnappedFrequency tx = NormaliseFrequency(state, *parsed.tx);
            record.replace(8, 8, EncodeFrequencyField(tx.frequency));
            record.replace(28, 2, tx.raster ? "01" : "00");
        }
        WriteChannelRecord(image, channel, record);
    }
    return image;
}

class EditSession {
public:
    EditSession(AppState& state) : state_(state), form_(state) {
        form_.DecodeImage();
    }

    void Step(FuzzInput& input) {
        const int op = input.Pick(28);
        if (op < 12) return EditorStep(op, input);
        CloseEditor();
        if (op < 22) FormStep(op - 12, input);
        else TableStep(op - 22, input);
        form_.DecodeImage();
    }

    void CloseEditor() {
        editor_.reset();
    }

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
            case 1: e.rx.text = TypedText(state_, input); e.OnRxLostFocus(); break;
            case 2: e.tx.text = TypedText(state_, input); e.OnTxLostFocus(); break;
            case 3: e.OnDecodeSelected(input.Pick(static_cast<int>(e.decode.items.size()) + 1) - 1); break;
            case 4: e.OnEncodeSelected(input.Pick(static_cast<int>(e.encode.items.size()) + 1) - 1); break;
            case 5: e.decode.text = TypedText(state_, input); e.OnDecodeLostFocus(); break;
            case 6: e.encode.text = TypedText(state_, input); e.OnEncodeLostFocus(); break;
            case 7: {
                CheckControl& box = *switches[input.Pick(5)];
                box.checked = !box.checked;
                e.OnSwitchClicked();
                break;
            }
            case 8: e.inUse.checked = !e.inUse.checked; e.OnInUseClicked(); break;
            case 9: e.transmit.checked = !e.transmit.checked; e.OnTransmitClicked(); break;
            case 10: e.OnChannelNumberTyped(TypedText(state_, input)); break;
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
            case 6: {
                const std::string before = state_.CurrentImage;
                const bool moved = MoveChannel(form_, row, input.Pick(2) ? 1 : -1);
                Require(moved || state_.CurrentImage == before, "a move past channel 1 or 16 changes no byte");
                break;
            }
            case 7: ClearChannels(form_, PickRows(input)); break;
            case 8: {
                CoreText error;
                const std::string copied = CopyChannels(state_.CurrentImage, PickRows(input));
                const std::string before = state_.CurrentImage;
                PasteChannels(form_, copied, PickRows(input), &error);
                Require(error.Empty() || state_.CurrentImage == before, "a refused paste changes no byte");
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
    }

    // The table's own edits: a cell typed into, a switch set or turned over, set for
    // selected, fill, and a block of channels moved.
    void TableStep(int op, FuzzInput& input) {
        const std::string before = state_.CurrentImage;
        const int row = 1 + input.Pick(kChannelCount);
        switch (op) {
            case 0: {
                const int column = 1 + input.Pick(4);
                const std::string text = TypedText(state_, input);
                const ChannelOutcome outcome = EnterChannelText(form_, row, column, text);
                Require(outcome.Stored() || state_.CurrentImage == before, "a refused cell changes no byte");
                if (outcome.Stored() && column <= 2) RequireTypedInBand(row, column);
                break;
            }
            case 1: {
                const int column = 5 + input.Pick(5);
                const ChannelOutcome outcome = input.Pick(2) ? ToggleChannelSwitch(form_, row, column)
                                                             : SetChannelSwitch(form_, row, column, input.Pick(2));
                Require(outcome.Stored() || state_.CurrentImage == before, "a refused switch changes no byte");
                break;
            }
            case 2: {
                ChannelChanges changes;
                if (input.Pick(2)) changes.decode = TypedText(state_, input);
                if (input.Pick(2)) changes.encode = TypedText(state_, input);
                changes.wide = MaybeSwitch(input);
                changes.highPower = MaybeSwitch(input);
                changes.scan = MaybeSwitch(input);
                changes.busyLockout = MaybeSwitch(input);
                changes.beatShift = MaybeSwitch(input);
                const BulkOutcome outcome = SetForChannels(form_, PickRows(input), changes);
                Require(outcome.changed > 0 || state_.CurrentImage == before,
                        "set for selected that changes no channel changes no byte");
                break;
            }
            case 3: {
                const std::vector<int> rows = PickRows(input);
                FillPlan plan;
                plan.firstMHz = TypedText(state_, input);
                plan.step = ReadStepKHz(TypedText(state_, input));
                plan.offset = Frequency::FromUnits((input.Pick(2) ? 1 : -1) * 500 * input.Byte());
                const BulkOutcome outcome = FillFrequencies(form_, rows, plan);
                Require(outcome.refused.empty() || state_.CurrentImage == before, "a refused fill changes no byte");
                if (outcome.refused.empty() && outcome.changed > 0)
                    for (int filled : rows) {
                        RequireTypedInBand(filled, 1);
                        RequireTypedInBand(filled, 2);
                    }
                break;
            }
            case 4: {
                // The program's own copy: whole records, every switch included.
                CoreText error;
                const std::string copied = CopyChannelRecords(state_.CurrentImage, PickRows(input));
                PasteChannelRecords(form_, copied, PickRows(input), &error);
                Require(error.Empty() || state_.CurrentImage == before, "a refused paste of records changes no byte");
                break;
            }
            default: {
                const int last = std::min(kChannelCount, row + input.Pick(4));
                const bool moved = MoveChannelBlock(form_, row, last, 1 + input.Pick(kChannelCount));
                Require(moved || state_.CurrentImage == before, "a block move that moves nothing changes no byte");
                break;
            }
        }
    }

    // A frequency the table took from a typed text or a fill lies inside the band.
    void RequireTypedInBand(int row, int column) {
        const ChannelRecord record = ParseChannelRecord(ReadChannelRecord(state_.CurrentImage, row));
        const std::optional<Frequency> frequency = column == 1 ? record.rx : record.tx;
        if (!record.inUse || !frequency) return;
        Require(InBand(state_, *frequency), "a frequency the table took lies in the band: " + ShowMHz(*frequency));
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
    RequireChannelRules(state);
    for (int steps = 0; !input.empty() && steps < 128; ++steps) {
        session.Step(input);
        Require(state.CurrentImage.size() == static_cast<size_t>(kImageChars), "the image stays 1024 bytes");
        Require(state.CurrentImage.find_first_not_of("0123456789ABCDEF") == std::string::npos,
                "the image stays hex digits");
        RequireChannelRules(state);
    }
    session.CloseEditor();
    RequireChannelRules(state);
    return 0;
}

}  // namespace nvc::fuzz
