// nvc11-cli export FILE [--csv OUT], import [--rows LIST] [--to N] FILE CSV, sheet FILE OUT.pdf,
// diff A.dat B.dat, diff --port NAME FILE
// Channel plans between parameter files and CSV, the printable channel sheet, and what
// differs between two images or between a radio and a file.
#include <QGuiApplication>

#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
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
#include "core/editor/plan_placement.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"
#include "print/sheet_painter.h"

namespace nvc::cli {

namespace {

// Usage text for export; the stderr notes it mentions come from UncarriedSettingsNotes in
// RunExportCommand.
constexpr const char* kExportUsage =
    "usage: nvc11-cli export [--edition KEY] [--csv OUT] FILE\n"
    "  Writes the channels in use of a parameter file as CSV (the column layout radio\n"
    "  programmers exchange: Location, Frequency, Duplex, Offset, Tone, ..., Mode, Skip,\n"
    "  Power) to OUT, or to stdout without --csv. The layout has no column for busy channel\n"
    "  lockout or beat shift: when a channel has one on, a line on stderr says so.\n";
// Usage text for import; the exit codes it lists are the returns of RunImportCommand, including
// kExitSomeSkipped.
constexpr const char* kImportUsage =
    "usage: nvc11-cli import [--edition KEY] [--rows LIST] [--to N] FILE CSV\n"
    "  Enters the rows of a CSV file into channels, as if typed into the channel edit\n"
    "  dialog, and saves FILE. Without --to each row goes to the channel its Location names\n"
    "  (without a Location column, row n to channel n); with --to N the rows go in the order\n"
    "  of the file to channels N, N+1, ..., whatever their Location says (a plan numbered\n"
    "  from 0 is placed from channel 1 with --to 1). --rows LIST takes only these data rows,\n"
    "  counted from 1 below the header, e.g. 3-10,14. Prints for every row whether it was\n"
    "  taken (and any value stored differently, such as a frequency snapped onto the raster)\n"
    "  or skipped and why; the channel of a skipped row keeps what it had. A frequency this\n"
    "  radio cannot hold (outside its band, or not one of its channels) skips the row rather\n"
    "  than being moved.\n"
    "  Reads comma-, semicolon- (decimal comma) and TAB-separated text in the column layout\n"
    "  radio programmers exchange (Location, Frequency, Duplex, Offset, Tone, ...), and\n"
    "  layouts with a column of their own for each direction (TxFrequency, or Offset with\n"
    "  OffsetDir \"+\"/\"-\"; RxTone and TxTone as 88.5 or D023N). A file with a column that\n"
    "  holds values this program cannot read is refused as a whole, naming the column.\n"
    "  Exit code 0: every row was taken; 3: some rows were skipped, FILE is saved with the\n"
    "  rows taken; 1: no row was taken, or CSV is not a channel plan, FILE is left as it was;\n"
    "  2: bad usage.\n";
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

// diff's "they differ" shares its exit code with a failed read, as the diff usage text states.
constexpr int kExitDiffer = 1;
constexpr int kExitSomeSkipped = 3;

// The text of a file; false (reported) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text) {
    // Binary mode hands the bytes to ReadChannelPlan unchanged, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "nvc11-cli: cannot read " << path << '\n';
        return false;
    }
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Also writes the CSV of export, not only parameter files; a negative result from
// SaveParameterFile counts as failure.
bool Save(const AppState& state, const std::string& path, const std::string& text) {
    if (SaveParameterFile(path, text) >= 0) return true;
    PrintSaveFailure(state, path);
    return false;
}

// A channel number 1..16, or 0.
int ChannelNumber(const std::string& text) {
    // 0 stands for "no channel": "0", "17", "" and non-digits all give 0, which RunImportCommand
    // treats as a bad --to.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int channel = std::stoi(text);
    return channel <= kChannelCount ? channel : 0;
}

// "3-10,14": data rows by their number, counted from 1; nothing when the text is not such
// a list.
std::optional<std::set<int>> ParseRowList(const std::string& text) {
    // Caps a range so that "1-999999" cannot fill a huge set; the six-digit limit below also keeps
    // std::stoi from overflowing.
    constexpr int kMostRows = 100000;
    std::set<int> rows;
    std::stringstream parts(text);
    std::string part;
    // Each comma part is a number or a range. For "3-10,14", "3-10" inserts 3 to 10 and "14" has
    // no dash, so first and last are both "14", giving {3..10, 14}. "3,,5", "3-" and "3-4-5" fail
    // the digit test.
    while (std::getline(parts, part, ',')) {
        const size_t dash = part.find('-');
        const std::string first = part.substr(0, dash), last = dash == std::string::npos ? first : part.substr(dash + 1);
        for (const std::string& number : {first, last})
            if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
        const int from = std::stoi(first), to = std::stoi(last);
        if (from < 1 || to < from || to > kMostRows) return std::nullopt;
        for (int row = from; row <= to; ++row) rows.insert(row);
    }
    // getline yields no empty piece after a trailing comma, so it is tested explicitly; an empty
    // text never reaches back() because rows is then empty and the test stops there.
    if (rows.empty() || text.back() == ',') return std::nullopt;
    return rows;
}

int PrintDifferences(const AppState& state, const std::string& from, const std::string& to) {
    // No lines means the images match, so the exit is kExitOk.
    const std::vector<std::string> lines = FormatDifferences(DescribeImageDifferences(state, from, to), EditorEnglish());
    for (const std::string& line : lines) std::cout << line << '\n';
    return lines.empty() ? kExitOk : kExitDiffer;
}

// Compares the radio's image (from) with the file (to), so the lines show what writing the file
// would change; the file image is copied out of state before the radio is read.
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
        // A failed read whose exit code would be OK still returns kExitFailed, so a missing image
        // never reports "the same".
        const int exitCode = rig.ExitCode(read.result);
        return exitCode == kExitOk ? kExitFailed : exitCode;
    }
    return PrintDifferences(state, *read.image, fileImage);
}

}  // namespace

// Only channels in use are written; notes go to stderr so a CSV on stdout stays clean.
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
    const CommandStart<CommandLine> start =
        StartFileCommand(state, args, {{"--edition", "--rows", "--to"}, {}, 2}, kImportUsage);
    if (!start.options) return start.exitCode;
    PlanPlacement placement;
    if (const std::optional<std::string> to = start.options->Option("--to")) {
        // A --to of 0, above kChannelCount or not a plain number is a usage error.
        placement.firstChannel = ChannelNumber(*to);
        if (placement.firstChannel == 0)
            return UsageError(kImportUsage, "--to " + *to + ": a channel from 1 to " + std::to_string(kChannelCount));
    }
    const std::optional<std::string> rowList = start.options->Option("--rows");
    if (rowList) {
        placement.rows = ParseRowList(*rowList);
        if (!placement.rows) return UsageError(kImportUsage, "--rows " + *rowList + ": rows such as 3-10,14");
    }
    const std::string& path = start.options->arguments[0];
    const std::string& csvPath = start.options->arguments[1];
    std::string text;
    // The CSV is read and parsed, and the row list checked against it, before the parameter file
    // is opened, so a bad plan never touches it.
    if (!ReadWholeFile(csvPath, &text)) return kExitFailed;
    const ChannelPlan plan = ReadChannelPlan(text);
    if (!plan.error.Empty()) {
        std::cerr << "nvc11-cli: " << csvPath << ": " << FormatText(plan.error, EditorEnglish()) << "; nothing imported\n";
        return kExitFailed;
    }
    // The set is ordered, so rbegin is the highest row asked for: with an 8-row plan, --rows 3-8
    // passes and 3-12 fails.
    if (placement.rows && !placement.rows->empty() && *placement.rows->rbegin() > static_cast<int>(plan.rows.size())) {
        std::cerr << "nvc11-cli: --rows " << *rowList << ": " << csvPath << " has " << plan.rows.size()
                  << " rows; nothing imported\n";
        return kExitFailed;
    }
    if (!OpenParameterFile(state, path)) return kExitFailed;

    MainFormModel form(state);
    form.DecodeImage();
    // Printed only when rows are placed by Location and the plan starts at 0.
    if (placement.firstChannel == 0 && NumberedFromZero(plan))
        std::cout << "note: this plan numbers its channels from 0, this radio from 1: placed by Location, its row for "
                     "channel 0 has no channel here; --to 1 places its rows in file order from channel 1\n";
    const ImportOutcome outcome = ImportChannelRows(form, PlaceRows(plan, placement));
    for (const std::string& line : FormatReport(outcome, EditorEnglish())) std::cout << line << '\n';
    std::cout << FormatText(ImportSummary(outcome), EditorEnglish()) << '\n';
    // A channel that does not read back as entered stops everything before saving, even when other
    // rows were taken.
    if (!outcome.verified) {
        std::cerr << "nvc11-cli: a channel does not read back as entered; " << path << " is left as it was\n";
        return kExitFailed;
    }
    if (outcome.taken == 0) {
        std::cerr << "nvc11-cli: no row was taken; " << path << " is left as it was\n";
        return kExitFailed;
    }
    // Saves only when the image changed, and exits 3 if any row was skipped even though the file
    // was saved.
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
    // Base name after the last '/': "plans/a.dat" gives "a.dat"; a path without '/' is kept whole.
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const ChannelSheet sheet = BuildChannelSheet(form, name, TodayText());

    // Laying out text needs the fonts of a GUI application, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication takes argc by reference and keeps argv, so both must outlive it; they are
    // locals living until return, and the name is a writable array because argv holds char*.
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
    // --port or --port=NAME anywhere sends the command to the radio comparison before the two-file
    // syntax, which takes only --edition, is applied.
    for (const std::string& arg : args)
        if (arg == "--port" || arg.rfind("--port=", 0) == 0) return DiffWithRadio(state, args);
    const CommandStart<CommandLine> start = StartFileCommand(state, args, {{"--edition"}, {}, 2}, kDiffUsage);
    if (!start.options) return start.exitCode;
    if (!OpenParameterFile(state, start.options->arguments[0])) return kExitFailed;
    // Copied because the second OpenParameterFile replaces state.CurrentImage.
    const std::string from = state.CurrentImage;
    if (!OpenParameterFile(state, start.options->arguments[1])) return kExitFailed;
    return PrintDifferences(state, from, state.CurrentImage);
}

}  // namespace nvc::cli
