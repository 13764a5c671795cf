/*
 * Builds what a transfer command needs. StartTransferCommand parses and checks the options, and
 * ApplyEdition sets the edition. TransferRig owns the serial control, frame log, terminal boxes
 * and link session for one run. The progress bar and the message boxes share stderr, so each
 * message first ends the bar's line through Finish, and ExitCode ends it once more before printing
 * the outcome.
 */
#include "cli/transfer_command.h"

#include <QCoreApplication>

#include "cli/console.h"
#include "core/app/edition.h"
#include "core/link/link_setup.h"
#include "core/link/transfer_report.h"
#include "serial/qt_serial_control.h"

namespace nvc::cli {

namespace {

constexpr int kBarWidth = 40;

void DrawProgress(const BlockReport& report) {
    // An empty or negative range would divide by zero below, so no bar is drawn.
    if (report.range <= 0) return;
    // Width is multiplied before dividing so integer division keeps the fraction. Example:
    // position 50 of range 200 fills 40*50/200 = 10 cells, leaving 30 dots.
    const int filled = kBarWidth * report.position / report.range;
    // The leading carriage return takes the cursor back to the start of the line, so each call
    // draws over the last bar.
    std::cerr << "\r[" << std::string(filled, '#') << std::string(kBarWidth - filled, '.') << "] "
              << report.position << '/' << report.range << std::flush;
}

}  // namespace

void EnsureSerialApplication() {
    // The application object is made once and kept in statics, because QCoreApplication needs its
    // argc and argv to stay valid while it lives.
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "nvc11-cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

CommandStart<TransferOptions> StartTransferCommand(AppState& state, const std::vector<std::string>& args,
                                                   const char* usage, WriteOptions writeOptions) {
    FileCommandSyntax syntax{{"--port", "--edition", "--reply-wait"}, {"--log", "--yes"}, 1};
    if (writeOptions == WriteOptions::Allowed) {
        syntax.valueOptions.push_back("--backup");
        // The write options join the syntax only for commands that allow them, so StartFileCommand
        // rejects them elsewhere.
        syntax.flagOptions.insert(syntax.flagOptions.end(), {"--dry-run", "--verify", "--no-verify"});
    }
    const CommandStart<CommandLine> start = StartFileCommand(state, args, syntax, usage);
    if (!start.options) return {std::nullopt, start.exitCode};
    const CommandLine& line = *start.options;
    TransferOptions options;
    options.port = line.Option("--port").value_or("");
    options.edition = line.Option("--edition").value_or("");
    options.log = line.Flag("--log");
    options.yes = line.Flag("--yes");
    options.dryRun = line.Flag("--dry-run");
    // Verify stays on unless --no-verify is given; --verify on its own only matters for the checks
    // below.
    options.verify = !line.Flag("--no-verify");
    options.backup = line.Option("--backup").value_or("");
    options.file = line.arguments.front();
    if (const auto error = ReadReplyWait(line, options.replyWaitPercent))
        return {std::nullopt, UsageError(usage, *error)};
    if (line.Flag("--verify") && line.Flag("--no-verify"))
        return {std::nullopt, UsageError(usage, "give --verify or --no-verify, not both")};
    // With --dry-run an explicit --verify or a backup directory is refused; the default verify
    // stays on without complaint.
    if (options.dryRun && (line.Flag("--verify") || !options.backup.empty()))
        return {std::nullopt, UsageError(usage, "--verify and --backup need a radio, not --dry-run")};
    return {std::move(options), kExitOk};
}

std::optional<std::string> ReadReplyWait(const CommandLine& line, int& percent) {
    const std::optional<std::string> text = line.Option("--reply-wait");
    if (!text) return std::nullopt;
    // At most three digits keeps stoi from overflowing and rejects signs, spaces and decimals. Any
    // other text becomes 0, which is under the least value, so it gets the same range error.
    // Example: "150" passes as 150, while "1000" and "-5" fail.
    const bool digits =
        !text->empty() && text->size() <= 3 && text->find_first_not_of("0123456789") == std::string::npos;
    const int value = digits ? std::stoi(*text) : 0;
    if (value < kLeastReplyWaitPercent || value > kMostReplyWaitPercent)
        return "--reply-wait takes a percentage from " + std::to_string(kLeastReplyWaitPercent) + " to " +
               std::to_string(kMostReplyWaitPercent) + ", not " + *text;
    percent = value;
    return std::nullopt;
}

bool ApplyEdition(AppState& state, const std::string& edition) {
    // No --edition keeps the edition the state already has.
    if (edition.empty()) return true;
    if (!FindEdition(edition)) {
        PrintError("unknown edition: " + edition);
        return false;
    }
    state.EditionKey = edition;
    return true;
}

TransferRig::TransferRig(AppState& state, const TransferOptions& options, ModemLines lines)
    : boxes_(std::cin, std::cerr, options.yes, IsTerminal(ConsoleStream::Input)) {
    EnsureSerialApplication();
    control_ = std::make_unique<QtSerialControl>();
    // An explicit --port replaces the state's port before the link is configured; without it the
    // settings' port is used.
    if (!options.port.empty()) state.PortName = options.port;
    ConfigureLink(*control_, state, lines);
    session_ = std::make_unique<LinkSession>(LinkSession{*control_, state, boxes_, log_});
    session_->timeouts = LinkTimeouts{}.Scaled(options.replyWaitPercent);
    if (options.log)
        log_.SetLineSink([](const std::string& line) { std::cout << line << '\n' << std::flush; });
    // Each message box first ends an open progress line, so its text does not run onto the bar.
    boxes_.beforeShow = [this] { Finish(); };
    // The bar is drawn only when stderr is a terminal, since its carriage returns would fill a
    // redirected log.
    if (IsTerminal(ConsoleStream::Error)) {
        session_->onBlock = [this](const BlockReport& report) {
            progressShown_ = true;
            DrawProgress(report);
        };
    }
}

// Ends a bar still open, so the shell prompt starts on a fresh line.
TransferRig::~TransferRig() { Finish(); }

void TransferRig::CatchStopSignals() {
    // Building StopOnSignals clears any earlier request and count and installs the handlers with
    // the default, which lets a later signal end the process; the session is then given that
    // request.
    stopSignals_.emplace();
    session_->stop = &stopSignals_->request();
}

void TransferRig::Finish() {
    // progressShown_ makes repeated calls write the newline only once per bar.
    if (!progressShown_) return;
    std::cerr << '\n';
    progressShown_ = false;
}

int TransferRig::ExitCode(const TransferResult& result, const std::optional<std::string>& backupPath) {
    Finish();
    // The detail is printed only if no message box already showed it, judged by a substring search
    // of every text shown.
    if (!result.detail.empty() && boxes_.shown().find(result.detail) == std::string::npos) PrintError(result.detail);
    const std::string radio = RadioStateText(session_->state, result, backupPath);
    if (!radio.empty()) PrintError(radio);
    // Stopped is tested before ok(), so a stopped transfer always exits with 130.
    if (result.status == TransferStatus::Stopped) return kExitStopped;
    return result.ok() ? kExitOk : kExitFailed;
}

}  // namespace nvc::cli
