// nvc11-cli new [--edition KEY] [--band KEY] FILE
// Writes the default image of the edition as a parameter file; with --band, the image
// that choosing that band in the main form produces.
#include <iostream>

#include "cli/cli_common.h"
#include "cli/file_commands.h"
#include "cli/transfer_command.h"
#include "core/app/settings_store.h"
#include "core/editor/main_form_model.h"
#include "core/image/parameter_file.h"

namespace nvc::cli {

namespace {

constexpr const char* kUsage =
    "usage: nvc11-cli new [--edition KEY] [--band KEY] FILE\n"
    "  Writes a new parameter file holding the default image of the edition.\n"
    "  --edition KEY  nvc446, q-ax1, solvane16, norvista, qrt11 or nvc18 (default: the built edition)\n"
    "  --band KEY     136, 146, 350, 370, 400, 450 or custom, as the edition's band list offers them;\n"
    "                 custom uses the default custom band limits\n";

// Answers the band change as a user who confirms it; the custom band dialog is confirmed
// with the limits the image already holds.
class ConfirmingHost : public MainFormHost {
public:
    Answer Ask(const MessageRequest&) override { return Answer::Yes; }
    void SaveFile() override {}
    bool RunCustomBandDialog() override { return true; }
    void RefreshTitle() override {}
};

bool ChooseBand(AppState& state, const std::string& bandKey, std::string* error) {
    MainFormModel form(state);
    form.DecodeImage();
    const bool fixedBand = form.band.items.size() == 1;
    if (fixedBand ? bandKey != state.CurrentBandKey : form.BandPosition(bandKey) < 0) {
        *error = "band " + bandKey + " is not offered by edition " + state.EditionKey;
        return false;
    }
    if (fixedBand) return true;  // the only band is the one the default image has
    form.band.selection = form.BandPosition(bandKey);
    ConfirmingHost host;
    form.OnBandChanged(host);
    return true;
}

}  // namespace

int RunNewCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {"--edition", "--band"}, kUsage);
    if (!start.options) return start.exitCode;
    std::string error;
    if (const auto band = start.options->Option("--band"); band && !ChooseBand(state, *band, &error))
        return UsageError(kUsage, error);

    const std::string& path = start.options->arguments.front();
    if (SaveParameterFile(path, state.CurrentImage) < 0) {
        PrintSaveFailure(state, path);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace nvc::cli
