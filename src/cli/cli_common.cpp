#include "cli/cli_common.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "cli/transfer_command.h"
#include "core/alignment/default_image.h"
#include "core/alignment/parameter_load.h"
#include "core/app/file_helpers.h"
#include "core/app/settings_store.h"
#include "core/image/hex_codec.h"
#include "core/image/parameter_file.h"

namespace nvc::cli {

namespace {

void PutDefaultImage(AppState& state) {
    std::string image;
    BuildDefaultImage(state, image);
    AdoptLoadedImage(state, image, "");
}

}  // namespace

AppState MakeCliState() {
    AppState state;
    std::error_code ignored;
    state.ProgramDir = std::filesystem::current_path(ignored).string();
    state.DebugFlag = FileExists(ProgramFile(state, kDebugMarkerFileName));
    state.TestUnlocked = state.DebugFlag;
    state.PortName = ReadSetting(state, "computer", "com");
    state.LanguageOffset = kEnglishOffset;
    PutDefaultImage(state);
    return state;
}

bool SelectEdition(AppState& state, const std::string& edition) {
    if (edition.empty()) return true;
    if (!ApplyEdition(state, edition)) return false;
    PutDefaultImage(state);
    return true;
}

std::optional<std::string> CommandLine::Option(const std::string& name) const {
    for (const auto& [key, value] : options)
        if (key == name) return value;
    return std::nullopt;
}

bool CommandLine::Flag(const std::string& name) const {
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            const std::vector<std::string>& valueOptions, std::string* error,
                                            const std::vector<std::string>& flagOptions) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (std::find(flagOptions.begin(), flagOptions.end(), arg) != flagOptions.end()) {
            line.flags.push_back(arg);
        } else if (arg.size() > 1 && arg[0] == '-') {
            bool known = false;
            for (const std::string& name : valueOptions) known = known || name == arg;
            if (!known) {
                *error = "unknown option: " + arg;
                return std::nullopt;
            }
            if (i + 1 >= args.size()) {
                *error = "option " + arg + " needs a value";
                return std::nullopt;
            }
            line.options.emplace_back(arg, args[++i]);
        } else {
            line.arguments.push_back(arg);
        }
    }
    return line;
}

int UsageError(const std::string& usage, const std::string& error) {
    std::cerr << "nvc11-cli: " << error << '\n' << usage;
    return kExitUsage;
}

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

CommandStart<CommandLine> StartFileCommand(AppState& state, const std::vector<std::string>& args,
                                           const std::vector<std::string>& valueOptions, const char* usage) {
    return StartFileCommand(state, args, FileCommandSyntax{valueOptions, {}, 1}, usage);
}

bool OpenParameterFile(AppState& state, const std::string& path) {
    const LoadResult loaded = LoadParameterFile(state, path);
    if (!loaded.ok) {
        if (loaded.openFileError) std::cerr << "nvc11-cli: " << kOpenFileErrorText << '\n';
        for (int message : loaded.messages)
            std::cerr << "nvc11-cli: " << LoadMessage(state, message) << ' ' << path << '\n';
        return false;
    }
    AdoptLoadedImage(state, loaded.image, path);
    return true;
}

}  // namespace nvc::cli
