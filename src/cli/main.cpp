// nvc11-cli: the radio work of the desktop program from a shell. One command per run;
// every command takes --help.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/command_transfers.h"
#include "cli/file_commands.h"
#include "cli/transfer_command.h"
#include "core/app/settings_store.h"
#include "core/app/version_text.h"

namespace {

using Command = int (*)(nvc::AppState&, const std::vector<std::string>&);

// One row of the command table: the word typed after the program name, the function that runs with
// the remaining arguments and returns the exit code, and the line shown in the usage text.
struct CommandEntry {
    const char* name;
    Command run;
    const char* summary;
};

// The usage text lists the commands in this order, and main runs the entry whose name matches
// exactly.
const CommandEntry kCommands[] = {
    {"new", nvc::cli::RunNewCommand, "write the default image of an edition or band to a parameter file"},
    {"show", nvc::cli::RunShowCommand, "print what the main window shows for a parameter or record file"},
    {"channel", nvc::cli::RunChannelCommand, "edit one channel of a parameter file as the channel edit dialog does"},
    {"clear-channels", nvc::cli::RunClearChannelsCommand, "empty all 16 channels of a parameter file"},
    {"export", nvc::cli::RunExportCommand, "write the channels of a parameter file as CSV"},
    {"import", nvc::cli::RunImportCommand, "enter the rows of a CSV file into the channels of a parameter file"},
    {"sheet", nvc::cli::RunSheetCommand, "write the channel sheet of a parameter file as PDF"},
    {"diff", nvc::cli::RunDiffCommand, "print what differs between two parameter files, or a radio and a file"},
    {"read", nvc::cli::RunReadCommand, "read a radio into a parameter file"},
    {"write", nvc::cli::RunWriteCommand, "write a parameter file into a radio"},
    {"testdata", nvc::cli::RunTestDataCommand, "write the test data of a parameter file into radios"},
    {"align", nvc::cli::RunAlignCommand, "show, set or read back the alignment values of a radio"},
    {"fleet", nvc::cli::RunFleetCommand, "write one parameter file into many radios at once, or read them all"},
};

void PrintUsage(std::ostream& out) {
    out << "usage: nvc11-cli COMMAND [OPTIONS] FILE [ARGUMENTS]\n"
        << "The settings system.ini (and the debug marker isdebug.txt) are read from the current\n"
        << "directory when it holds either, else from the user's folder (~/.config/nvc11).\n"
        << "The catalogue language.sys is looked up in the current directory, beside the program,\n"
        << "then in the installed data folder (share/nvc11).\n"
        << "nvc11-cli --version prints the version and the built edition.\n"
        << "Commands (each takes --help):\n";
    // The tab after each name lines the summaries up on a terminal.
    for (const CommandEntry& command : kCommands)
        out << "  " << command.name << "\t" << command.summary << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    // Without a command the usage goes to stderr and the run ends with the usage exit code.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return nvc::cli::kExitUsage;
    }
    // The version check is made on the whole argument list before argv[1] is taken as a command
    // name.
    if (nvc::AsksForVersion(argc, argv)) {
        std::cout << nvc::VersionText("nvc11-cli");
        return nvc::cli::kExitOk;
    }
    const std::string name = argv[1];
    // A help request prints the usage to stdout and counts as success, unlike the usage printed
    // for an error.
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return nvc::cli::kExitOk;
    }
    // Only what follows the command name reaches the command; the program name and the command
    // name are dropped.
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const CommandEntry& command : kCommands) {
        if (name != command.name) continue;
        // The state and the catalogue check are only made once a name matches, so an unknown
        // command reports its error without them.
        nvc::AppState state = nvc::cli::MakeCliState();
        const std::string missing = nvc::MissingCatalogueText(state);
        // A missing catalogue only warns; the command still runs.
        if (!missing.empty()) std::cerr << "nvc11-cli: warning: " << missing << '\n';
        // The command's return value becomes the process's exit code.
        return command.run(state, args);
    }
    // No entry matched: the name is reported and the usage follows on stderr.
    std::cerr << "nvc11-cli: unknown command: " << name << '\n';
    PrintUsage(std::cerr);
    return nvc::cli::kExitUsage;
}
