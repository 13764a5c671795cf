// nvc11-cli read [--port NAME] [--edition KEY] [--log] FILE
// Reads the whole memory of the radio and saves it as a parameter file; a failed
// read writes no file. A completed read is reported in one line: band, time, file.
#include <iostream>

#include "cli/cli_common.h"
#include "cli/command_transfers.h"
#include "cli/transfer_command.h"
#include "core/app/settings_store.h"
#include "core/image/parameter_file.h"
#include "core/link/link_messages.h"
#include "core/link/transfer_report.h"

namespace nvc::cli {

namespace {
constexpr const char* kUsage =
    "usage: nvc11-cli read [--port NAME] [--edition KEY] [--log] FILE\n"
    "  Reads the whole memory of the radio and saves it as a parameter file.\n"
    "  --port NAME    com1 .. com16 (see section [ports] of system.ini) or a device path;\n"
    "                 default: the port chosen in system.ini; a port given here\n"
    "                 becomes that choice once the read succeeds\n"
    "  --edition KEY  the edition whose rules apply (default: the built edition)\n"
    "  --log          print every frame sent (S:) and received (R:) on stdout\n"
    "  --reply-wait PERCENT  wait PERCENT of the usual time for each answer (25..400, default\n"
    "                 100): more for a slow adapter or a serial line over the network\n"
    "  Ctrl+C stops after the block in flight; no file is written.\n"
    "  Exit: 0 read and saved, 1 failed, 2 bad usage, 130 stopped.\n";
}  // namespace

int RunReadCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<TransferOptions> start = StartTransferCommand(state, args, kUsage, WriteOptions::Refused);
    if (!start.options) return start.exitCode;
    const TransferOptions& options = *start.options;
    TransferRig rig(state, options);
    rig.CatchStopSignals();
    const ReadResult read = ReadRadio(rig.session());
    rig.Finish();
    if (!read.image) return rig.ExitCode(read.result);
    if (SaveParameterFile(options.file, *read.image) < 0) {
        PrintSaveFailure(state, options.file);
        return kExitFailed;
    }
    AdoptReadImage(state, *read.image);
    RememberPortChoice(state, options.port);
    std::cout << TransferSummary(state, kMsgDoneRead, read.result) << ", saved to " << options.file << '\n';
    return kExitOk;
}

}  // namespace nvc::cli
