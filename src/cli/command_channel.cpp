// nvc11-cli channel FILE N [edits] and nvc11-cli clear-channels FILE
// Edit the channels of a parameter file through the channel-edit service, under the rules
// of files: a value the edition cannot hold is refused, one snapped onto the raster noted.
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
#include "core/editor/channel_cell_edit.h"
#include "core/editor/main_form_model.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"

namespace nvc::cli {

namespace {

// Usage text for the channel command, shown with an error line by UsageError and handed to
// StartFileCommand; its option list must stay in step with the FileCommandSyntax built in
// RunChannelCommand, which decides which options the command line accepts.
constexpr const char* kChannelUsage =
    "usage: nvc11-cli channel [--edition KEY] FILE N [--clear] [--rx MHZ] [--tx MHZ | --no-tx]\n"
    "                 [--decode CODE] [--encode CODE] [--lockout on|off] [--beat-shift on|off]\n"
    "                 [--scan on|off] [--bandwidth wide|narrow] [--power high|low]\n"
    "  Edits channel N (1..16) of a parameter file under the rules of the channel table: a\n"
    "  value this radio cannot hold is refused, a new channel starts as the dialog starts it;\n"
    "  saves the file and prints the channel's row of the table (\"!\" marks a frequency\n"
    "  outside the band).\n"
    "  --clear        empty the channel first\n"
    "  --rx MHZ       receive frequency, snapped to the 5 or 6.25 kHz raster (a note on stderr\n"
    "                 says so); one this radio cannot hold (outside its band, or in the 446 MHz\n"
    "                 edition not one of its eight channels; 1 to 8 select those) is refused.\n"
    "                 An empty text empties the channel. A new channel transmits on the same\n"
    "                 frequency, wide and high power\n"
    "  --tx MHZ       transmit frequency, held the same way; 0 turns transmit off\n"
    "  --no-tx        the channel does not transmit\n"
    "  --decode CODE  QT tone (\"88.5\") or DQT code (\"D023N\"); the first entry of the code list\n"
    "                 that begins with it (\"d23\" is refused: no entry does), or kept as typed\n"
    "                 when system.ini has allow_illegal_qtdqt=yes in section [option]\n"
    "  --encode CODE  as --decode, for transmitting\n"
    "  --lockout, --beat-shift, --scan  on or off\n"
    "  --bandwidth    wide or narrow\n"
    "  --power        high or low\n"
    "  --edition KEY  the edition whose rules apply (default: the built edition)\n"
    "  Exit code 0: saved; 1: a value is refused or the file cannot be read or saved (the\n"
    "  file is left as it was); 2: the command line is wrong.\n";

// Usage text for clear-channels, whose only option is --edition, the single option
// RunClearChannelsCommand passes to StartFileCommand.
constexpr const char* kClearUsage =
    "usage: nvc11-cli clear-channels [--edition KEY] FILE\n"
    "  Empties all 16 channels of a parameter file, with the scan list and the scan settings,\n"
    "  as the channel edit dialog's Delete All Channels does, and saves the file.\n"
    "  --edition KEY  the edition whose rules apply (default: the built edition)\n";

// Answers the delete-all question with OK.
class ConfirmingBoxes : public MessageBoxes {
public:
    // Every request gets Ok, so DeleteAllChannels goes ahead without a prompt; any other question
    // asked through these boxes would also be answered OK.
    Answer Show(const MessageRequest&) override { return Answer::Ok; }
};

// "on"/"off" (or the two words given) as a check state; nothing for another word.
std::optional<bool> ReadChoice(const std::string& value, const char* yes, const char* no) {
    // Exact, case-sensitive comparison with no trimming: "On" or " on" give nothing, which
    // PlanEdit turns into a usage error.
    if (value == yes) return true;
    if (value == no) return false;
    return std::nullopt;
}

// Channel number 1..16 written as a plain decimal number.
std::optional<int> ReadChannelNumber(const std::string& text) {
    // Empty text, more than two characters and any non-digit are refused before std::stoi, so stoi
    // never sees a sign or letters and cannot throw; "07" is read as 7, while "0" and "17" pass
    // this test and fail the range check below.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int number = std::stoi(text);
    if (number < 1 || number > kChannelCount) return std::nullopt;
    return number;
}

// The command line's values as one typed edit; an error text for a bad command line, a
// refusal for a code the radio does not offer.
std::optional<ChannelEdit> PlanEdit(const AppState& state, const CommandLine& line, std::string* error,
                                    std::string* refusal) {
    // A field left unset means the channel keeps what it has; ChangesChannel later asks whether
    // any field was set.
    ChannelEdit edit;
    // The conflict is checked before any value is read, so it is reported as a command-line error
    // whatever else was given.
    if (line.Option("--tx") && line.Flag("--no-tx")) {
        *error = "give either --tx or --no-tx";
        return std::nullopt;
    }
    // A text ParseFileFrequency cannot read becomes a default Frequency rather than an error here,
    // so it is EditChannel that judges and refuses it.
    const auto frequency = [](const std::string& typed) { return ParseFileFrequency(typed, '.').value_or(Frequency()); };
    if (const auto rx = line.Option("--rx")) {
        // A blank or whitespace-only --rx asks for an empty channel instead of setting a
        // frequency, as the usage text promises.
        if (TrimText(*rx).empty())
            edit.clear = true;
        else
            edit.rx = frequency(*rx);
    }
    // A --tx that ReadInteger reads as 0 stores an empty frequency, which turns transmit off; any
    // other text goes through the same parse as --rx.
    if (const auto tx = line.Option("--tx"))
        edit.tx = ReadInteger(*tx) == 0 ? std::optional<Frequency>() : frequency(*tx);
    // Same effect as --tx 0; the conflict check above keeps --no-tx from silently overriding a
    // given --tx.
    if (line.Flag("--no-tx")) edit.tx = std::optional<Frequency>();
    // Each pair holds an option name and a pointer to the edit field it fills, so decode and
    // encode share one loop.
    for (auto [option, code] : {std::pair{"--decode", &edit.decode}, std::pair{"--encode", &edit.encode}}) {
        const auto text = line.Option(option);
        if (!text) continue;
        *code = ReadTypedCode(state, TrimText(*text));
        // A code that ReadTypedCode cannot turn into an entry does not stop parsing: only the
        // first refusal's text is kept (--decode before --encode), and a later malformed switch
        // still ends as a usage error, which RunChannelCommand reports before any refusal.
        if (!*code && refusal->empty())
            *refusal = std::string(option) + ": " + FormatText(Msg(kMsgNotACode, {Lit(*text)}), EditorEnglish());
    }
    // Pointer-to-member table that lets one loop read all five two-word options; a new option
    // needs an entry here and in the syntax list in RunChannelCommand.
    struct Switch {
        const char* option;
        const char* yes;
        const char* no;
        std::optional<bool> ChannelEdit::*value;
    };
    const Switch switches[] = {
        {"--lockout", "on", "off", &ChannelEdit::busyLockout},
        {"--beat-shift", "on", "off", &ChannelEdit::beatShift},
        {"--scan", "on", "off", &ChannelEdit::scan},
        {"--bandwidth", "wide", "narrow", &ChannelEdit::wide},
        {"--power", "high", "low", &ChannelEdit::highPower},
    };
    for (const Switch& s : switches) {
        const auto value = line.Option(s.option);
        if (!value) continue;
        // The choice is stored before it is tested, and the first bad word in table order returns
        // the error, so later switches are not read.
        edit.*s.value = ReadChoice(*value, s.yes, s.no);
        if (!(edit.*s.value)) {
            *error = std::string(s.option) + " takes " + s.yes + " or " + s.no + ", not " + *value;
            return std::nullopt;
        }
    }
    return edit;
}

// True when any field was given; --clear is a flag outside ChannelEdit, so a command line with
// only --clear runs just the clearing edit.
bool ChangesChannel(const ChannelEdit& edit) {
    return edit.clear || edit.rx || edit.tx || edit.decode || edit.encode || edit.busyLockout || edit.beatShift ||
           edit.scan || edit.wide || edit.highPower;
}

// What the command line lacks for a refusal of the channel itself, or empty: a channel not
// in use needs --rx, a code to send needs --tx.
std::string MissingOption(const ChannelOutcome& outcome) {
    // Turns the two refusals that mean an option is missing into a hint; any other refusal gives
    // an empty text and is reported by RunChannelCommand as a failure.
    const std::string channel = "channel " + std::to_string(outcome.channel);
    if (outcome.refusal.number == kMsgChannelEmpty) return channel + " is not in use: give --rx MHZ";
    if (outcome.refusal.number == kMsgChannelNoTransmit) return channel + " does not transmit: give --tx MHZ";
    return {};
}


// Saves the image over the file unless it is unchanged; false (reported) when it cannot.
bool SaveIfChanged(const AppState& state, const std::string& path) {
    // No write when the edits left the image byte for byte as loaded, for example when a value
    // already held is set again; a negative result from SaveParameterFile counts as failure.
    if (state.CurrentImage == state.SavedImage) return true;
    if (SaveParameterFile(path, state.CurrentImage) >= 0) return true;
    PrintSaveFailure(state, path);
    return false;
}

}  // namespace

// Steps run in a fixed order: check the command line, plan the edit, open the file, report a
// refused code, edit, save, print. Nothing is written before SaveIfChanged, so every earlier
// return leaves the file as it was.
int RunChannelCommand(AppState& state, const std::vector<std::string>& args) {
    // Options that take a value, then flags without one; the file and channel are read below as
    // arguments 0 and 1.
    const FileCommandSyntax syntax{{"--edition", "--rx", "--tx", "--decode", "--encode", "--lockout",
                                    "--beat-shift", "--scan", "--bandwidth", "--power"},
                                   {"--no-tx", "--clear"},
                                   2};
    const CommandStart<CommandLine> start = StartFileCommand(state, args, syntax, kChannelUsage);
    if (!start.options) return start.exitCode;
    const std::string& path = start.options->arguments[0];
    const std::optional<int> channel = ReadChannelNumber(start.options->arguments[1]);
    if (!channel) return UsageError(kChannelUsage, "the channel number must be 1 to 16, not " + start.options->arguments[1]);
    std::string error, refusal;
    const std::optional<ChannelEdit> edit = PlanEdit(state, *start.options, &error, &refusal);
    if (!edit) return UsageError(kChannelUsage, error);
    // The file is opened only after the whole command line is checked, and a refused code is
    // reported only once it opens, so an unreadable file is reported before a refused code.
    if (!OpenParameterFile(state, path)) return kExitFailed;
    if (!refusal.empty()) {
        std::cerr << "nvc11-cli: channel " << *channel << ": " << refusal << "; " << path << " is left as it was\n";
        return kExitFailed;
    }

    // The form works from state's current image; SaveIfChanged afterwards compares state's images,
    // not the form.
    MainFormModel form(state);
    form.DecodeImage();
    // Clearing is a separate edit run first, so the given values start from an empty channel; its
    // outcome is not checked.
    if (start.options->Flag("--clear")) {
        ChannelEdit clear;
        clear.clear = true;
        EditChannel(form, *channel, clear);
    }
    if (ChangesChannel(*edit)) {
        const ChannelOutcome outcome = EditChannel(form, *channel, *edit);
        // A refusal that means an option is missing exits as a usage error, before any save.
        if (const std::string missing = MissingOption(outcome); !missing.empty()) {
            std::cerr << "nvc11-cli: " << missing << '\n';
            return kExitUsage;
        }
        // Any other refusal fails without saving, even when --clear already emptied the channel in
        // memory.
        if (!outcome.Stored()) {
            std::cerr << "nvc11-cli: channel " << *channel << ": " << FormatText(outcome.refusal, EditorEnglish()) << "; "
                      << path << " is left as it was\n";
            return kExitFailed;
        }
        // Notes such as a frequency snapped onto the raster go to stderr, so stdout carries only
        // the table row.
        for (const CoreText& note : outcome.notes)
            std::cerr << "nvc11-cli: channel " << *channel << ": " << FormatText(note, EditorEnglish()) << '\n';
    }

    // The row is printed only after a successful save, or when nothing changed and no save was
    // needed.
    if (!SaveIfChanged(state, path)) return kExitFailed;
    std::cout << TableRowText(form.Table(), *channel) << '\n';
    return kExitOk;
}

// Drives the channel edit dialog's model: the form decodes the image and opens the editor on
// channel 1, the editor model is initialised, and DeleteAllChannels asks its question through
// ConfirmingBoxes.
int RunClearChannelsCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {"--edition"}, kClearUsage);
    if (!start.options) return start.exitCode;
    const std::string& path = start.options->arguments.front();
    if (!OpenParameterFile(state, path)) return kExitFailed;

    MainFormModel form(state);
    form.DecodeImage();
    form.OpenChannelEditor(1);
    ChannelEditModel editor(form);
    editor.Initialise();
    ConfirmingBoxes confirm;
    editor.DeleteAllChannels(confirm);
    // When every channel was already empty the image is unchanged, nothing is written, and the
    // exit is still OK.
    return SaveIfChanged(state, path) ? kExitOk : kExitFailed;
}

}  // namespace nvc::cli
