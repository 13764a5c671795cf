/*
 * Sets up the shared state of an nvc11-cli run and the common start of its commands. MakeCliState
 * places the program files, reads the debug marker and the port setting and installs the default
 * image; SelectEdition replaces that image when --edition names another edition. ParseCommandLine
 * turns the arguments into a CommandLine through QCommandLineParser. StartFileCommand builds on it
 * in a fixed order: parse, answer --help, check the argument count, then apply the edition. The
 * remaining helpers print errors under the common prefix, keep the port choice in the settings,
 * and load parameter files into the state.
 */
#include "cli/cli_common.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <iostream>

#include "cli/transfer_command.h"
#include "core/alignment/default_image.h"
#include "core/alignment/parameter_load.h"
#include "core/app/file_helpers.h"
#include "core/app/program_places.h"
#include "core/app/replace_file.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"
#include "core/image/load_failure.h"
#include "core/link/port_names.h"

namespace nvc::cli {

namespace {

// Adopted with an empty path, so the default image is taken on as having no file.
void PutDefaultImage(AppState& state) {
    std::string image;
    BuildDefaultImage(state, image);
    AdoptLoadedImage(state, image, "");
}

}  // namespace

// The program files are placed first because the debug marker and the settings file are found
// through them; test mode is unlocked exactly when the debug marker exists.
AppState MakeCliState() {
    AppState state;
    PlaceProgramFiles(state, CurrentProgramPlaces());
    state.DebugFlag = FileExists(DebugMarkerFile(state));
    state.TestUnlocked = state.DebugFlag;
    state.PortName = ReadSetting(state, "computer", "com");
    state.LanguageOffset = kEnglishOffset;
    PutDefaultImage(state);
    return state;
}

// The default image is rebuilt only after ApplyEdition succeeds, so that the image matches the
// edition now in force.
bool SelectEdition(AppState& state, const std::string& edition) {
    if (edition.empty()) return true;
    if (!ApplyEdition(state, edition)) return false;
    PutDefaultImage(state);
    return true;
}

// Names are kept with their dashes, as given in valueOptions, so a look-up must use "--name". The
// first match is returned.
std::optional<std::string> CommandLine::Option(const std::string& name) const {
    for (const auto& [key, value] : options)
        if (key == name) return value;
    return std::nullopt;
}

bool CommandLine::Flag(const std::string& name) const {
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

namespace {

// The option's name as QCommandLineParser knows it: without the leading dashes.
QString OptionName(const std::string& option) {
    // For example, "--port" becomes "port" and "-h" becomes "h".
    return QString::fromStdString(option.substr(option.find_first_not_of('-')));
}

// An option name as the user wrote it: "-x" for a single letter, else "--name".
std::string DashedName(const QString& name) { return (name.size() == 1 ? "-" : "--") + name.toStdString(); }

}  // namespace

// Value options are registered with a value name, so the parser rejects one given without a value;
// flags take none.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            const std::vector<std::string>& valueOptions, std::string* error,
                                            const std::vector<std::string>& flagOptions) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{"h", "help"});
    parser.addOption(help);
    for (const std::string& option : valueOptions) parser.addOption(QCommandLineOption(OptionName(option), {}, "value"));
    for (const std::string& flag : flagOptions) parser.addOption(QCommandLineOption(OptionName(flag)));
    // QCommandLineParser treats the first entry as the program name, so one is put in front of the
    // real arguments.
    QStringList line{QStringLiteral("nvc11-cli")};
    for (const std::string& arg : args) line << QString::fromStdString(arg);
    // An unknown option is reported with its dashes restored, for example "unknown option:
    // --prot"; any other error uses the parser's own text.
    if (!parser.parse(line)) {
        const QStringList unknown = parser.unknownOptionNames();
        *error = unknown.isEmpty() ? parser.errorText().toStdString() : "unknown option: " + DashedName(unknown.front());
        return std::nullopt;
    }
    CommandLine parsed;
    parsed.help = parser.isSet(help);
    // Options are collected in the order of valueOptions, not in the order given. Each appears at
    // most once, with the value QCommandLineParser returns, which is the last one given.
    for (const std::string& option : valueOptions)
        if (parser.isSet(OptionName(option)))
            parsed.options.emplace_back(option, parser.value(OptionName(option)).toStdString());
    for (const std::string& flag : flagOptions)
        if (parser.isSet(OptionName(flag))) parsed.flags.push_back(flag);
    for (const QString& argument : parser.positionalArguments()) parsed.arguments.push_back(argument.toStdString());
    return parsed;
}

void PrintError(const std::string& text) { std::cerr << kErrorPrefix << text << '\n'; }

// Returns kExitUsage, so callers can return the call directly.
int UsageError(const std::string& usage, const std::string& error) {
    std::cerr << kErrorPrefix << error << '\n' << usage;
    return kExitUsage;
}

// The order is parse, then help on stdout with exit 0, then the argument count, then the edition.
// A bad edition exits with the usage code but without the usage text, because SelectEdition has
// already printed why.
CommandStart<CommandLine> StartFileCommand(AppState& state, const std::vector<std::string>& args,
                                           const FileCommandSyntax& syntax, const char* usage) {
    std::string error;
    std::optional<CommandLine> line = ParseCommandLine(args, syntax.valueOptions, &error, syntax.flagOptions);
    if (!line) return {std::nullopt, UsageError(usage, error)};
    if (line->help) {
        std::cout << usage;
        return {std::nullopt, kExitOk};
    }
    if (line->arguments.size() != syntax.argumentCount) {
        const std::string wanted = syntax.argumentCount == 1 ? "exactly one FILE" : "FILE and the arguments shown";
        return {std::nullopt, UsageError(usage, "give " + wanted)};
    }
    if (!SelectEdition(state, line->Option("--edition").value_or(""))) return {std::nullopt, kExitUsage};
    return {std::move(line), kExitOk};
}

// Shorthand for a command with no flags and exactly one FILE.
CommandStart<CommandLine> StartFileCommand(AppState& state, const std::vector<std::string>& args,
                                           const std::vector<std::string>& valueOptions, const char* usage) {
    return StartFileCommand(state, args, FileCommandSyntax{valueOptions, {}, 1}, usage);
}

// A device path is stored as written and a named port in lower case, for example "COM3" as "com3".
// Nothing is written when the setting already holds that name.
void RememberPortChoice(const AppState& state, const std::string& port) {
    if (port.empty()) return;
    const std::string name = IsDevicePath(port) ? port : LowerText(port);
    if (ReadSetting(state, "computer", "com") == name || WriteSetting(state, "computer", "com", name)) return;
    const std::string settings = SettingsFile(state);
    PrintError("warning: the port choice was not kept in " + settings +
               (IsReadOnlyFile(settings) ? ", which is read-only" : ""));
}

// AdoptLoadedImage runs only when the load succeeded, so a failed load does not replace the
// current image through this call.
bool OpenParameterFile(AppState& state, const std::string& path) {
    const LoadResult loaded = LoadParameterFile(state, path);
    if (!loaded.ok) {
        PrintLoadFailure(state, loaded, path);
        return false;
    }
    AdoptLoadedImage(state, loaded.image, path);
    return true;
}

void PrintLoadFailure(const AppState& state, const LoadResult& loaded, const std::string& path) {
    // Every line gets the path appended.
    for (const std::string& line : LoadFailureLines(state, loaded)) PrintError(line + ' ' + path);
}

void PrintSaveFailure(const AppState& state, const std::string& path) {
    const std::vector<std::string> lines = SaveFailureLines(state, path);
    // Only the first line gets the path appended; the rest are printed as they are.
    for (size_t i = 0; i < lines.size(); ++i) PrintError(i == 0 ? lines[i] + ' ' + path : lines[i]);
}

}  // namespace nvc::cli
