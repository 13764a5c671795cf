// nvc11-cli write [--port NAME] [--edition KEY] [--log] [--yes] [--no-verify] [--backup DIR] FILE
// nvc11-cli write --dry-run FILE
// Writes the memory 0000-03D7 of the parameter file into the radio and reads it back to
// check it, or, with --dry-run, prints the frames such a write would send. A completed
// write is reported in one line: verified or not, band, time and the copy of the radio kept.
#include <iostream>

#include "cli/cli_common.h"
#include "cli/command_transfers.h"
#include "cli/transfer_command.h"
#include "core/alignment/parameter_load.h"
#include "core/app/settings_store.h"
#include "core/image/parameter_file.h"
#include "core/link/transfer_report.h"

namespace nvc::cli {

namespace {

constexpr const char* kUsage =
    "usage: nvc11-cli write [--port NAME] [--edition KEY] [--log] [--yes] [--no-verify] [--backup DIR] FILE\n"
    "       nvc11-cli write --dry-run [--edition KEY] FILE\n"
    "  Writes the memory 0000-03D7 of the parameter file into the radio and reads it back to check it.\n"
    "  --port NAME    com1 .. com16 (see section [ports] of system.ini) or a device path;\n"
    "                 default: the port chosen in system.ini\n"
    "  --edition KEY  the edition whose rules apply (default: the built edition)\n"
    "  --log          print every frame sent (S:) and received (R:) on stdout\n"
    "  --reply-wait PERCENT  wait PERCENT of the usual time for each answer (25..400, default\n"
    "                 100): more for a slow adapter or a serial line over the network\n"
    "  --yes          write even when the radio is of another band than the file\n"
    "  --no-verify    do not read the written memory back (saves one read, checks nothing)\n"
    "  --verify       read it back and compare it (the default)\n"
    "  --backup DIR   first read the radio and keep its memory as a parameter file in DIR\n"
    "                 (named after its band, date and time); nothing is written without it\n"
    "  --dry-run      print the frames the write would send, each answered R:06; no radio\n"
    "  Ctrl+C stops after the block in flight, ends the radio's session and says what the radio\n"
    "  holds (unchanged, or partly written and the copy taken first).\n"
    "  Exit: 0 written (and verified), 1 failed, 2 bad usage, 130 stopped.\n";

int DryRun(const AppState& state) {
    FrameLog log;
    log.SetLineSink([](const std::string& line) { std::cout << line << '\n'; });
    DryRunWrite(log, nullptr, state.CurrentImage);
    std::cout << std::flush;
    return kExitOk;
}

}  // namespace

int RunWriteCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<TransferOptions> start = StartTransferCommand(state, args, kUsage, WriteOptions::Allowed);
    if (!start.options) return start.exitCode;
    const TransferOptions& options = *start.options;
    if (!OpenParameterFile(state, options.file)) return kExitFailed;
    if (options.dryRun) return DryRun(state);
    TransferRig rig(state, options);
    rig.CatchStopSignals();
    WriteSafety safety;
    safety.verify = options.verify;
    if (!options.backup.empty()) safety.backupFolder = options.backup;
    const WriteResult result = WriteRadio(rig.session(), state.CurrentImage, state.CurrentBandKey, safety);
    rig.Finish();
    if (result.ok()) {
        std::cout << WriteOutcome(state, result) << '\n';
        RememberPortChoice(state, options.port);
    }
    return rig.ExitCode(result, result.backupPath);
}

}  // namespace nvc::cli
