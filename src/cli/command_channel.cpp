// nvc11-cli channel FILE N [edits] and nvc11-cli clear-channels FILE
// Edit the channels of a parameter file through the channel editor's model: each option
// is what the user would type into, or click in, the channel edit dialog, so the file
// gets exactly what the dialog would store.
#include <functional>
#include <iostream>

#include "cli/cli_common.h"
#include "cli/file_commands.h"
#include "cli/table_text.h"
#include "cli/transfer_command.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_edit_model.h"
#include "core/editor/editor_messages.h"
#include "core/editor/memory_grid.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"

namespace nvc::cli {

namespace {

constexpr const char* kChannelUsage =
    "usage: nvc11-cli channel [--edition KEY] FILE N [--clear] [--rx MHZ] [--tx MHZ | --no-tx]\n"
    "                 [--decode CODE] [--encode CODE] [--lockout on|off] [--beat-shift on|off]\n"
    "                 [--scan on|off] [--bandwidth wide|narrow] [--power high|low]\n"
    "  Edits channel N (1..16) of a parameter file as the channel edit dialog does when these\n"
    "  values are typed into its controls in this order, saves the file and prints the\n"
    "  channel's row of the table (\"!\" marks a frequency outside the band).\n"
    "  --clear        empty the channel first\n"
    "  --rx MHZ       receive frequency, snapped to the 5 or 6.25 kHz raster (a note on stderr\n"
    "                 says so); one this radio cannot hold (outside its band, or in the 446 MHz\n"
    "                 edition not one of its eight channels; 1 to 8 select those) is refused.\n"
    "                 An empty text empties the channel. A new channel transmits on the same\n"
    "                 frequency, wide and high power\n"
    "  --tx MHZ       transmit frequency, held the same way; 0 turns transmit off\n"
    "  --no-tx        the channel does not transmit\n"
    "  --decode CODE  QT tone (\"88.5\") or DQT code (\"D023N\"); chosen from the code list as the\n"
    "                 dialog's combo chooses it, or kept as typed when system.ini has\n"
    "                 allow_illegal_qtdqt=yes in section [option]\n"
    "  --encode CODE  as --decode, for transmitting\n"
    "  --lockout, --beat-shift, --scan  on or off\n"
    "  --bandwidth    wide or narrow\n"
    "  --power        high or low\n"
    "  --edition KEY  the edition whose rules apply (default: the built edition)\n"
    "  Exit code 0: saved; 1: a value is refused or the file cannot be read or saved (the\n"
    "  file is left as it was); 2: the command line is wrong.\n";

constexpr const char* kClearUsage =
    "usage: nvc11-cli clear-channels [--edition KEY] FILE\n"
    "  Empties all 16 channels of a parameter file, with the scan list and the scan settings,\n"
    "  as the channel edit dialog's Delete All Channels does, and saves the file.\n"
    "  --edition KEY  the edition whose rules apply (default: the built edition)\n";

// Answers the delete-all question with OK.
class ConfirmingBoxes : public MessageBoxes {
public:
    Answer Show(const MessageRequest&) override { return Answer::Ok; }
};

// One edit of the dialog: the control it needs enabled, why that control is disabled on
// a channel in use, and what the edit does; `apply` returns why a value is refused.
struct Edit {
    std::function<bool(const ChannelEditModel&)> enabled;
    std::string refusal;
    std::function<std::string(ChannelEditModel&)> apply;
};

// Types a frequency into the edit as the dialog would, after refusing one the edition
// cannot hold: the dialog's clamp would move it, unseen here, to another frequency.
std::string TypeFrequency(const AppState& state, ChannelEditModel& model, bool receive, const std::string& typed) {
    FrequencyEdit& edit = receive ? model.rx : model.tx;
    const bool turnsOff = receive ? TrimText(typed).empty() : ReadInteger(typed) == 0;
    std::string text = typed;
    if (!turnsOff) {
        const int what = receive ? kMsgReceiveValue : kMsgTransmitValue;
        const FrequencyHold hold = HoldFrequency(state, ParseFileFrequency(typed, '.').value_or(Frequency()));
        if (!hold.refusal.Empty()) return FormatText(Msg(what, {hold.refusal}), EditorEnglish());
        if (!hold.note.Empty())
            std::cerr << "nvc11-cli: channel " << model.channel << ": " << FormatText(Msg(what, {hold.note}), EditorEnglish()) << '\n';
        text = ShowMHz(hold.held->frequency);
    }
    edit.text = text;
    receive ? model.OnRxLostFocus() : model.OnTxLostFocus();
    return {};
}

std::string NotInUse(int channel) {
    return "channel " + std::to_string(channel) + " is not in use: give --rx MHZ";
}

// "on"/"off" (or the two words given) as a check state; nothing for another word.
std::optional<bool> ReadChoice(const std::string& value, const char* yes, const char* no) {
    if (value == yes) return true;
    if (value == no) return false;
    return std::nullopt;
}

// Channel number 1..16 written as a plain decimal number.
std::optional<int> ReadChannelNumber(const std::string& text) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int number = std::stoi(text);
    if (number < 1 || number > kChannelCount) return std::nullopt;
    return number;
}

bool Always(const ChannelEditModel&) { return true; }

// The edits of the command line in the dialog's order; an error text for a bad value.
std::optional<std::vector<Edit>> PlanEdits(const AppState& state, const CommandLine& line, int channel,
                                           std::string* error) {
    const std::string notInUse = NotInUse(channel);
    const std::string noTransmit = "channel " + std::to_string(channel) + " does not transmit: give --tx MHZ";
    std::vector<Edit> edits;
    if (line.Option("--tx") && line.Flag("--no-tx")) {
        *error = "give either --tx or --no-tx";
        return std::nullopt;
    }
    if (line.Flag("--clear"))
        edits.push_back({Always, "", [](ChannelEditModel& m) {
                             if (!m.inUse.checked) return std::string();
                             m.inUse.checked = false;
                             m.OnInUseClicked();
                             return std::string();
                         }});
    if (const auto rx = line.Option("--rx"))
        edits.push_back({Always, "", [rx, &state](ChannelEditModel& m) { return TypeFrequency(state, m, true, *rx); }});
    if (const auto tx = line.Option("--tx"))
        edits.push_back({[](const ChannelEditModel& m) { return m.tx.enabled; }, notInUse,
                         [tx, &state](ChannelEditModel& m) { return TypeFrequency(state, m, false, *tx); }});
    if (line.Flag("--no-tx"))
        edits.push_back({[](const ChannelEditModel& m) { return m.transmit.enabled; }, notInUse,
                         [](ChannelEditModel& m) {
                             if (!m.transmit.checked) return std::string();
                             m.transmit.checked = false;
                             m.OnTransmitClicked();
                             return std::string();
                         }});
    if (const auto code = line.Option("--decode"))
        edits.push_back({[](const ChannelEditModel& m) { return m.decode.enabled; }, notInUse,
                         [code](ChannelEditModel& m) {
                             m.decode.text = *code;
                             m.OnDecodeLostFocus();
                             return std::string();
                         }});
    if (const auto code = line.Option("--encode"))
        edits.push_back({[](const ChannelEditModel& m) { return m.encode.enabled; }, noTransmit,
                         [code](ChannelEditModel& m) {
                             m.encode.text = *code;
                             m.OnEncodeLostFocus();
                             return std::string();
                         }});

    struct Switch {
        const char* option;
        const char* yes;
        const char* no;
        CheckControl ChannelEditModel::*box;
    };
    const Switch switches[] = {
        {"--lockout", "on", "off", &ChannelEditModel::busyLockout},
        {"--beat-shift", "on", "off", &ChannelEditModel::beatShift},
        {"--scan", "on", "off", &ChannelEditModel::scan},
        {"--bandwidth", "wide", "narrow", &ChannelEditModel::wide},
        {"--power", "high", "low", &ChannelEditModel::highPower},
    };
    for (const Switch& s : switches) {
        const auto value = line.Option(s.option);
        if (!value) continue;
        const std::optional<bool> wanted = ReadChoice(*value, s.yes, s.no);
        if (!wanted) {
            *error = std::string(s.option) + " takes " + s.yes + " or " + s.no + ", not " + *value;
            return std::nullopt;
        }
        const auto box = s.box;
        edits.push_back({[box](const ChannelEditModel& m) { return (m.*box).enabled; }, notInUse,
                         [box, on = *wanted](ChannelEditModel& m) {
                             if ((m.*box).checked == on) return std::string();
                             (m.*box).checked = on;
                             m.OnSwitchClicked();
                             return std::string();
                         }});
    }
    return edits;
}

// The main form of the current image with the channel editor open on `row`.
struct OpenChannelEditor {
    OpenChannelEditor(AppState& state, int row) : grid(kTableRows, kTableCols), form(state, grid), editor(form) {
        form.DecodeImage();
        grid.SetRow(row);
        form.OpenChannelEditor();
        editor.Initialise();
    }
    MemoryGrid grid;
    MainFormModel form;
    ChannelEditModel editor;
};

// Saves the image over the file unless it is unchanged; false (reported) when it cannot.
bool SaveIfChanged(const AppState& state, const std::string& path) {
    if (state.CurrentImage == state.SavedImage) return true;
    if (SaveParameterFile(path, state.CurrentImage) >= 0) return true;
    PrintSaveFailure(state, path);
    return false;
}

}  // namespace

int RunChannelCommand(AppState& state, const std::vector<std::string>& args) {
    const FileCommandSyntax syntax{{"--edition", "--rx", "--tx", "--decode", "--encode", "--lockout",
                                    "--beat-shift", "--scan", "--bandwidth", "--power"},
                                   {"--no-tx", "--clear"},
                                   2};
    const CommandStart<CommandLine> start = StartFileCommand(state, args, syntax, kChannelUsage);
    if (!start.options) return start.exitCode;
    const std::string& path = start.options->arguments[0];
    const std::optional<int> channel = ReadChannelNumber(start.options->arguments[1]);
    if (!channel) return UsageError(kChannelUsage, "the channel number must be 1 to 16, not " + start.options->arguments[1]);
    std::string error;
    const std::optional<std::vector<Edit>> edits = PlanEdits(state, *start.options, *channel, &error);
    if (!edits) return UsageError(kChannelUsage, error);
    if (!OpenParameterFile(state, path)) return kExitFailed;

    OpenChannelEditor open(state, *channel);
    ChannelEditModel& editor = open.editor;
    for (const Edit& edit : *edits) {
        if (!edit.enabled(editor)) {
            std::cerr << "nvc11-cli: " << (editor.inUse.checked ? edit.refusal : NotInUse(*channel)) << '\n';
            return kExitUsage;
        }
        const std::string refusal = edit.apply(editor);
        if (!refusal.empty()) {
            std::cerr << "nvc11-cli: channel " << *channel << ": " << refusal << "; " << path << " is left as it was\n";
            return kExitFailed;
        }
    }
    editor.Exit();

    if (!SaveIfChanged(state, path)) return kExitFailed;
    std::cout << TableRowText(open.grid, *channel) << '\n';
    return kExitOk;
}

int RunClearChannelsCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {"--edition"}, kClearUsage);
    if (!start.options) return start.exitCode;
    const std::string& path = start.options->arguments.front();
    if (!OpenParameterFile(state, path)) return kExitFailed;

    OpenChannelEditor open(state, 1);
    ConfirmingBoxes confirm;
    open.editor.DeleteAllChannels(confirm);
    open.editor.Exit();
    return SaveIfChanged(state, path) ? kExitOk : kExitFailed;
}

}  // namespace nvc::cli
