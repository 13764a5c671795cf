// nvc11-cli testdata [--port NAME] [--edition KEY] [--log] FILE
// Writes the 24 test data bytes (03E8-03FF) of the parameter file into a radio.
#include <iostream>

#include "cli/cli_common.h"
#include "cli/command_transfers.h"
#include "cli/transfer_command.h"
#include "core/alignment/parameter_load.h"
#include "core/app/settings_store.h"
#include "core/image/parameter_file.h"
#include "core/link/link_messages.h"

namespace nvc::cli {

namespace {
constexpr const char* kUsage =
    "usage: nvc11-cli testdata [--port NAME] [--edition KEY] [--log] FILE\n"
    "  Writes the 24 test data bytes (03E8-03FF) of the parameter file into a radio.\n"
    "  --port NAME    com1 .. com16 (see section [ports] of system.ini) or a device path;\n"
    "                 default: the port chosen in system.ini\n"
    "  --edition KEY  the edition whose rules apply (default: the built edition)\n"
    "  --log          print every frame sent (S:) and received (R:) on stdout\n"
    "  --reply-wait PERCENT  wait PERCENT of the usual time for each answer (25..400, default\n"
    "                 100): more for a slow adapter or a serial line over the network\n";
}  // namespace

int RunTestDataCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<TransferOptions> start = StartTransferCommand(state, args, kUsage, WriteOptions::Refused);
    if (!start.options) return start.exitCode;
    const TransferOptions& options = *start.options;
    const LoadResult loaded = LoadParameterFile(state, options.file);
    if (!loaded.ok) {
        PrintLoadFailure(state, loaded, options.file);
        return kExitFailed;
    }
    // The batch write of test data leaves RTS and DTR as they are.
    TransferRig rig(state, options, ModemLines::Leave);
    rig.CatchStopSignals();
    const TransferResult result = WriteTestData(rig.session(), loaded.image);
    rig.Finish();
    if (result.status == TransferStatus::Refused)
        PrintError(LoadMessage(state, kMsgBadIdentification));
    return rig.ExitCode(result);
}

}  // namespace nvc::cli
