// nvc11-cli read --port NAME [--edition KEY] [--log] FILE
// Reads the whole memory of the radio and saves it as a parameter file; a failed
// read writes no file.
#include "cli/command_transfers.h"
#include "cli/transfer_command.h"
#include "core/app/settings_store.h"
#include "core/image/parameter_file.h"

namespace nvc::cli {

int RunReadCommand(AppState& state, const std::vector<std::string>& args) {
    std::string error;
    const std::optional<TransferOptions> options = ParseTransferOptions(args, &error);
    if (!options || options->dryRun) {
        std::cerr << "usage: nvc11-cli read --port NAME [--edition KEY] [--log] FILE\n" << error << '\n';
        return kExitUsage;
    }
    if (!ApplyEdition(state, options->edition)) return kExitUsage;
    TransferRig rig(state, *options);
    const ReadResult read = ReadRadio(rig.session());
    rig.Finish();
    if (!read.image) return ExitCodeOf(read.result);
    if (SaveParameterFile(options->file, *read.image) < 0) {
        std::cerr << LoadMessage(state, kMsgFileCannotBeSaved) << ' ' << options->file << '\n';
        return kExitFailed;
    }
    AdoptReadImage(state, *read.image);
    return kExitOk;
}

}  // namespace nvc::cli
