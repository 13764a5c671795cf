// nvc11-cli export FILE [--csv OUT], import FILE CSV, sheet FILE OUT.pdf,
// diff A.dat B.dat, diff --port NAME FILE
// Channel plans between parameter files and CSV, the printable channel sheet, and what
// differs between two images or between a radio and a file.
#include <QGuiApplication>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/cli_common.h"
#include "cli/file_commands.h"
#include "cli/transfer_command.h"
#include "core/app/settings_store.h"
#include "core/editor/channel_csv.h"
#include "core/editor/channel_import.h"
#include "core/editor/channel_sheet.h"
#include "core/editor/editor_messages.h"
#include "core/editor/image_diff.h"
#include "core/editor/main_form_model.h"
#include "core/editor/plan_channel.h"
#include "core/image/parameter_file.h"
#include "print/sheet_painter.h"

namespace nvc::cli {

namespace {

constexpr const char* kExportUsage =
    "usage: nvc11-cli export [--edition KEY] [--csv OUT] FILE\n"
    "  Writes the channels in use of a parameter file as CSV (the column layout radio\n"
    "  programmers exchange: Location, Frequency, Duplex, Offset, Tone, ..., Mode, Skip,\n"
    "  Power) to OUT, or to stdout without --csv. The layout has no column for busy channel\n"
    "  lockout or beat shift: when a channel has one on, a line on stderr says so.\n";
constexpr const char* kImportUsage =
    "usage: nvc11-cli import [--edition KEY] FILE CSV\n"
    "  Enters the rows of a CSV file into the channels their Location names (or, without a\n"
    "  Location column, channels 1 to 16 in row order), as if typed into the channel edit\n"
    "  dialog, and saves FILE. Prints for every row whether it was taken (and any value\n"
    "  stored differently, such as a frequency snapped onto the raster) or skipped and why;\n"
    "  the channel of a skipped row keeps what it had. A frequency this radio cannot hold\n"
    "  (outside its band, or not one of its channels) skips the row rather than being moved.\n"
    "  Reads comma-, semicolon- (decimal comma) and TAB-separated text.\n"
    "  Exit code 0: every row was taken; 3: some rows were skipped, FILE is saved with the\n"
    "  rows taken; 1: no row was taken, or CSV is not a channel plan, FILE is left as it was.\n";
constexpr const char* kSheetUsage =
    "usage: nvc11-cli sheet [--edition KEY] FILE OUT.pdf\n"
    "  Writes the channel sheet of a parameter file (model, band, file, date, the channel\n"
    "  table and the radio-wide settings) as a one-page A4 PDF.\n";
constexpr const char* kDiffUsage =
    "usage: nvc11-cli diff [--edition KEY] A.dat B.dat\n"
    "       nvc11-cli diff --port NAME [--edition KEY] [--log] FILE\n"
    "  Prints what differs from the first image to the second, one line each; with --port\n"
    "  the radio is read first and compared with FILE (what a write would change).\n"
    "  Exit code 0: the same, 1: they differ or a file or the radio cannot be read.\n";

constexpr int kExitDiffer = 1;
constexpr int kExitSomeSkipped = 3;

// The text of a file; false (reported) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "nvc11-cli: cannot read " << path << '\n';
        return false;
    }
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool Save(const AppState& state, const std::string& path, const std::string& text) {
    if (SaveParameterFile(path, text) >= 0) return true;
    std::cerr << "nvc11-cli: " << LoadMessage(state, kMsgFileCannotBeSaved) << ' ' << path << '\n';
    return false;
}

int PrintDifferences(const AppState& state, const std::string& from, const std::string& to) {
    const std::vector<std::string> lines = FormatDifferences(DescribeImageDifferences(state, from, to), EditorEnglish());
    for (const std::string& line : lines) std::cout << line << '\n';
    return lines.empty() ? kExitOk : kExitDiffer;
}

int DiffWithRadio(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<TransferOptions> start = StartTransferCommand(state, args, kDiffUsage, WriteOptions::Refused);
    if (!start.options) return start.exitCode;
    if (!OpenParameterFile(state, start.options->file)) return kExitFailed;
    const std::string fileImage = state.CurrentImage;
    TransferRig rig(state, *start.options);
    rig.CatchStopSignals();
    const ReadResult read = ReadRadio(rig.session());
    rig.Finish();
    if (!read.image) {
        const int exitCode = ExitCodeOf(state, read.result);
        return exitCode == kExitOk ? kExitFailed : exitCode;
    }
    return PrintDifferences(state, *read.image, fileImage);
}

}  // namespace

int RunExportCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {"--edition", "--csv"}, kExportUsage);
    if (!start.options) return start.exitCode;
    if (!OpenParameterFile(state, start.options->arguments.front())) return kExitFailed;
    const std::string text = WriteChannelCsv(ReadUsedChannels(state.CurrentImage));
    for (const std::string& note : UncarriedSettingsNotes(state, state.CurrentImage)) std::cerr << "nvc11-cli: " << note << '\n';
    const std::optional<std::string> out = start.options->Option("--csv");
    if (!out) {
        std::cout << text;
        return kExitOk;
    }
    return Save(state, *out, text) ? kExitOk : kExitFailed;
}

int RunImportCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {{"--edition"}, {}, 2}, kImportUsage);
    if (!start.options) return start.exitCode;
    const std::string& path = start.options->arguments[0];
    const std::string& csvPath = start.options->arguments[1];
    std::string text;
    if (!ReadWholeFile(csvPath, &text)) return kExitFailed;
    const ChannelCsv csv = ReadChannelCsv(text);
    if (!csv.error.Empty()) {
        std::cerr << "nvc11-cli: " << csvPath << ": " << FormatText(csv.error, EditorEnglish()) << "; nothing imported\n";
        return kExitFailed;
    }
    if (!OpenParameterFile(state, path)) return kExitFailed;

    MainFormModel form(state);
    form.DecodeImage();
    const ImportOutcome outcome = ImportChannelRows(form, csv);
    for (const std::string& line : FormatReport(outcome, EditorEnglish())) std::cout << line << '\n';
    std::cout << FormatText(ImportSummary(outcome), EditorEnglish()) << '\n';
    if (!outcome.verified) {
        std::cerr << "nvc11-cli: a channel does not read back as entered; " << path << " is left as it was\n";
        return kExitFailed;
    }
    if (outcome.taken == 0) {
        std::cerr << "nvc11-cli: no row was taken; " << path << " is left as it was\n";
        return kExitFailed;
    }
    if (state.CurrentImage != state.SavedImage && !Save(state, path, state.CurrentImage)) return kExitFailed;
    return outcome.skipped > 0 ? kExitSomeSkipped : kExitOk;
}

int RunSheetCommand(AppState& state, const std::vector<std::string>& args) {
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {{"--edition"}, {}, 2}, kSheetUsage);
    if (!start.options) return start.exitCode;
    const std::string& path = start.options->arguments[0];
    if (!OpenParameterFile(state, path)) return kExitFailed;
    MainFormModel form(state);
    form.DecodeImage();
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const ChannelSheet sheet = BuildChannelSheet(form, name, TodayText());

    // Laying out text needs the fonts of a GUI application, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name0[] = "nvc11-cli";
    char* argv[] = {name0, nullptr};
    QGuiApplication application(argc, argv);
    if (!WriteChannelSheetPdf(sheet, start.options->arguments[1])) {
        std::cerr << "nvc11-cli: cannot write " << start.options->arguments[1] << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

int RunDiffCommand(AppState& state, const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--port" || arg.rfind("--port=", 0) == 0) return DiffWithRadio(state, args);
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {{"--edition"}, {}, 2}, kDiffUsage);
    if (!start.options) return start.exitCode;
    if (!OpenParameterFile(state, start.options->arguments[0])) return kExitFailed;
    const std::string from = state.CurrentImage;
    if (!OpenParameterFile(state, start.options->arguments[1])) return kExitFailed;
    return PrintDifferences(state, from, state.CurrentImage);
}

}  // namespace nvc::cli
