// nvc11-cli show [--edition KEY] FILE
// Loads a parameter or record file as the Open command does and prints what the main
// window would show: the title, the band, the channel table, the radio-wide settings,
// the test channels and the custom band block.
#include <iostream>

#include "cli/cli_common.h"
#include "cli/file_commands.h"
#include "cli/table_text.h"
#include "cli/transfer_command.h"
#include "core/alignment/band_table.h"
#include "core/alignment/parameter_load.h"
#include "core/alignment/title.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/editor/main_form_model.h"
#include "core/image/custom_band_block.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"
#include "core/image/test_channels.h"

namespace nvc::cli {

namespace {

constexpr const char* kUsage =
    "usage: nvc11-cli show [--edition KEY] FILE\n"
    "  Loads a parameter file (.dat) or a record file as the Open command does and prints the\n"
    "  window title, the band, the channel table (\"!\" marks a frequency outside the band),\n"
    "  the radio-wide settings, the test channels and the custom band block.\n"
    "  --edition KEY  nvc446, q-ax1, solvane16, norvista, qrt11 or nvc18 (default: the built edition)\n";

// Printed in place of any value that is empty or unset.
constexpr const char* kNone = "(none)";

std::string OrNone(const std::string& text) { return text.empty() ? kNone : text; }

// An absent frequency becomes an empty string, which OrNone turns into (none) and the test channel
// columns leave blank.
std::string MHzOrEmpty(const std::optional<Frequency>& frequency) { return frequency ? ShowMHz(*frequency) : std::string(); }

// One line per table row, kTableRows in all, as TableRowText formats it, including the "!" mark
// the usage text describes.
void PrintTable(const ChannelTable& table) {
    for (int r = 0; r < kTableRows; ++r) std::cout << TableRowText(table, r) << '\n';
}

// A list with no selection (an index below zero) shows (none); a disabled control still shows its
// value, followed by (disabled).
void PrintList(const std::string& name, const ListControl& list) {
    std::cout << name << ": " << (list.selection < 0 ? kNone : list.SelectedText())
              << (list.enabled ? "" : " (disabled)") << '\n';
}

void PrintCheck(const std::string& name, const CheckControl& check) {
    std::cout << name << ": " << (check.checked ? "on" : "off") << (check.enabled ? "" : " (disabled)")
              << '\n';
}

void PrintSettings(MainFormModel& form) {
    const auto label = [&form](const char* purpose) { return OrNone(form.labels[purpose]); };
    PrintList(label("modelGroup"), form.band);
    if (!form.modelLabel.empty()) std::cout << "model label: " << form.modelLabel << '\n';
    PrintList(label("monitorKey"), form.monitorKey);
    PrintList(label("totTimer"), form.totTimer);
    PrintList(label("preAlert"), form.preAlert);
    PrintList(label("rekeyTime"), form.rekeyTime);
    PrintList(label("resetTime"), form.resetTime);
    PrintList(label("squelch"), form.squelch);
    PrintList(label("bandwidth"), form.bandwidth);
    PrintList(label("power"), form.power);
    PrintCheck(label("inhibit"), form.inhibit);
    PrintCheck(label("powerSave"), form.powerSave);
    PrintCheck(label("beep"), form.beep);
    PrintList(label("scanFunction"), form.scanFunction);
    PrintList(label("priority"), form.priority);
    PrintList(label("revert"), form.revert);
    PrintList(label("txPause"), form.txPause);
    PrintList(label("dwell"), form.dwell);
}

void PrintTestChannels(const AppState& state) {
    // The header row is three loaded messages, tab-separated like the rows below it: number, rx
    // and tx.
    std::cout << "test channels:\n"
              << LoadMessage(state, 4019) << '\t' << LoadMessage(state, 4020) << '\t'
              << LoadMessage(state, 4021) << '\n';
    // Numbered from 1; an empty channel leaves both frequency columns blank, and so does a missing
    // rx or tx on its own.
    for (int n = 1; n <= kTestChannelCount; ++n) {
        const TestChannel channel = ReadTestChannel(state.CurrentImage, n);
        std::cout << n << '\t' << (channel.empty ? "" : MHzOrEmpty(channel.rx)) << '\t'
                  << (channel.empty ? "" : MHzOrEmpty(channel.tx)) << '\n';
    }
}

void PrintCustomBand(const AppState& state) {
    const CustomBandBlock block = ReadCustomBand(state.CurrentImage);
    // Limits missing from the block show as (none); the first IF uses "%5.2f", so 45.1 prints as
    // "45.10" and 9.5 as " 9.50".
    std::cout << "custom band: lower " << OrNone(MHzOrEmpty(block.lower)) << ", upper "
              << OrNone(MHzOrEmpty(block.upper)) << ", first IF "
              << (block.firstIfMHz ? FormatDouble("%5.2f", *block.firstIfMHz) : std::string(kNone))
              << ", high-side LO " << (block.highSideLo ? "on" : "off") << '\n';
}

}  // namespace

int RunShowCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {"--edition"}, kUsage);
    // Bad usage returns the exit code StartFileCommand chose, before any file is read.
    if (!start.options) return start.exitCode;

    const std::string& path = start.options->arguments.front();
    // Everything below reads state, which this open fills; a file that cannot be opened returns 1.
    if (!OpenParameterFile(state, path)) return kExitFailed;

    MainFormModel form(state);
    // The form's controls and table only hold the file's values after the current image is decoded
    // into them.
    form.DecodeImage();

    // The band line puts the band's label, or (none), before its limits.
    std::cout << TitleText(state) << '\n'
              << "band: " << OrNone(BandLabel(state, state.CurrentBandKey)) << ' ' << BandLimitsText(state) << '\n';
    PrintTable(form.Table());
    PrintSettings(form);
    // The test channels and the custom band block are read straight from the image, not through
    // the form.
    PrintTestChannels(state);
    PrintCustomBand(state);
    return kExitOk;
}

}  // namespace nvc::cli
