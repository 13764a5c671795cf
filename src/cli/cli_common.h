#pragma once
// What every nvc11-cli command shares: the process-wide state as the program sets it up
// (catalogue and settings in the current directory, the built edition, its default image)
// and the parsing of the options of the file commands.
#include <optional>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/image/parameter_file.h"

namespace nvc::cli {

// State for one run: the program files found as program_places.h says, English texts, the
// built edition's default image and band, the debug marker and the port setting.
AppState MakeCliState();
// Switches the state to another edition and gives it that edition's default image;
// false (with a message on stderr) for an unknown key. An empty key changes nothing.
bool SelectEdition(AppState& state, const std::string& edition);

// Options of a command: "--name value" pairs, flags without a value and plain arguments.
struct CommandLine {
    bool help = false;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;
    std::vector<std::string> arguments;

    // The value of an option, or nothing when it was not given.
    std::optional<std::string> Option(const std::string& name) const;
    bool Flag(const std::string& name) const;
};
// Parses arguments (QCommandLineParser) against the option names that take a value and
// the flag names, "--name" each; --help and -h are always known. An error text for an
// unknown option or one without its value.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            const std::vector<std::string>& valueOptions, std::string* error,
                                            const std::vector<std::string>& flagOptions = {});

// What the program's messages on stderr begin with, once each.
inline constexpr const char* kErrorPrefix = "nvc11-cli: ";
// Prints `text` on stderr after kErrorPrefix, with a line end.
void PrintError(const std::string& text);
// Usage text on stderr with the error, for a command line that cannot run.
int UsageError(const std::string& usage, const std::string& error);

// How the start of a command ended: the options to run with, or, when the command is
// already done (usage printed for --help, bad usage reported), nothing and the exit code.
template <typename Options>
struct CommandStart {
    std::optional<Options> options;
    int exitCode = 0;
};
// What a file command accepts besides --help: options with a value, flags, and how many
// plain arguments (the FILE first).
struct FileCommandSyntax {
    std::vector<std::string> valueOptions;
    std::vector<std::string> flagOptions;
    size_t argumentCount = 1;
};
// The start of a file command: parses its line, prints `usage` for --help, requires the
// syntax's number of arguments and applies --edition.
CommandStart<CommandLine> StartFileCommand(AppState& state, const std::vector<std::string>& args,
                                           const FileCommandSyntax& syntax, const char* usage);
CommandStart<CommandLine> StartFileCommand(AppState& state, const std::vector<std::string>& args,
                                           const std::vector<std::string>& valueOptions, const char* usage);

// After a transfer that reached the radio: keeps the --port given (when any) as the port
// choice of the settings, section "computer", key "com", as the port form does; warns
// when the settings cannot be written (a read-only file is left as it is).
void RememberPortChoice(const AppState& state, const std::string& port);

// Loads a parameter or record file as the Open command does and makes it the current
// image; on failure prints why on stderr and returns false.
bool OpenParameterFile(AppState& state, const std::string& path);
// Prints why `path` could not be loaded on stderr: each text of LoadFailureLines as a
// "nvc11-cli: " line followed by the path.
void PrintLoadFailure(const AppState& state, const LoadResult& loaded, const std::string& path);
// Prints why `path` could not be saved on stderr: message 2014 followed by the path, and
// why when the file is read-only (SaveFailureLines).
void PrintSaveFailure(const AppState& state, const std::string& path);

}  // namespace nvc::cli
