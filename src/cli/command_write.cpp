// nvc11-cli write [--port NAME] [--edition KEY] [--log] [--yes] FILE
// nvc11-cli write --dry-run FILE
// Writes the memory 0000-03D7 of the parameter file into the radio, or, with
// --dry-run, prints the frames such a write would send.
#include <iostream>

#include "cli/cli_common.h"
#include "cli/command_transfers.h"
#include "cli/transfer_command.h"
#include "core/alignment/parameter_load.h"
#include "core/app/settings_store.h"
#include "core/image/parameter_file.h"

namespace nvc::cli {

namespace {

constexpr const char* kUsage =
    "usage: nvc11-cli write [--port NAME] [--edition KEY] [--log] [--yes] FILE\n"
    "       nvc11-cli write --dry-run [--edition KEY] FILE\n"
    "  Writes the memory 0000-03D7 of the parameter file into the radio.\n"
    "  --port NAME    com1 .. com16 (see section [ports] of system.ini) or a device path;\n"
    "                 default: the port chosen in system.ini\n"
    "  --edition KEY  the edition whose rules apply (default: the built edition)\n"
    "  --log          print every frame sent (S:) and received (R:) on stdout\n"
    "  --yes          write even when the radio is of another band than the file\n"
    "  --dry-run      print the frames the write would send, each answered R:06; no radio\n";

int DryRun(const AppState& state) {
    FrameLog log;
    log.SetLineSink([](const std::string& line) { std::cout << line << '\n'; });
    DryRunWrite(log, nullptr, state.CurrentImage);
    std::cout << std::flush;
    return kExitOk;
}

}  // namespace

int RunWriteCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<TransferOptions> start = StartTransferCommand(state, args, kUsage, true);
    if (!start.options) return start.exitCode;
    const TransferOptions& options = *start.options;
    if (!OpenParameterFile(state, options.file)) return kExitFailed;
    if (options.dryRun) return DryRun(state);
    TransferRig rig(state, options);
    const TransferResult result = WriteRadio(rig.session(), state.CurrentImage, state.CurrentBandKey);
    rig.Finish();
    return ExitCodeOf(result);
}

}  // namespace nvc::cli
