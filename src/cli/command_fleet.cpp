// nvc11-cli fleet write (--ports LIST | --ports-all) [--verify] [--backup DIR] [--repeat]
//                       [--record FILE.csv] [--other-band skip|write] [--edition KEY] FILE
// nvc11-cli fleet read  (--ports LIST | --ports-all) [--repeat] [--record FILE.csv] [--edition KEY] DIR
// One memory into many radios at once, one cable each, or every radio into a file of its
// own. Each port runs in a worker of its own; a live table (or plain lines) shows where
// each stands, Ctrl+C stops after the radios in hand, and a summary ends the run.

#include <algorithm>
#include <iostream>
#include <thread>

#include "cli/cli_common.h"
#include "cli/command_transfers.h"
#include "cli/console.h"
#include "cli/fleet_display.h"
#include "cli/fleet_ports.h"
#include "cli/stop_signals.h"
#include "cli/transfer_command.h"
#include "core/fleet/fleet_run.h"
#include "core/image/image_text_check.h"
#include "serial/qt_serial_control.h"
#include "serial/qt_worker_thread.h"

namespace nvc::cli {

namespace {

constexpr const char* kUsage =
    "usage: nvc11-cli fleet write (--ports LIST | --ports-all) [--no-verify] [--backup DIR] [--repeat]\n"
    "                             [--record FILE.csv] [--other-band skip|write] [--edition KEY] FILE\n"
    "       nvc11-cli fleet read (--ports LIST | --ports-all) [--repeat] [--record FILE.csv]\n"
    "                            [--edition KEY] DIR\n"
    "  write: writes the memory 0000-03D7 of the parameter file into the radio on every port\n"
    "         at once, one cable per radio.\n"
    "  read:  reads the radio on every port into a parameter file of its own in DIR, named\n"
    "         after the port, the band and the time.\n"
    "  --ports LIST       ports separated by commas: com1 .. com16 (see section [ports] of\n"
    "                     system.ini) or device paths, e.g. com1,com2,/dev/ttyUSB2\n"
    "  --ports-all        every serial device of this computer\n"
    "  --verify           read the written memory back and compare it (the default; costs one\n"
    "                     read of each radio)\n"
    "  --no-verify        write without reading back\n"
    "  --backup DIR       first read each radio and keep its memory in DIR/PORT/ (named after\n"
    "                     its band, date and time); a radio is not written without its copy\n"
    "  --other-band POLICY  a radio of another band than the file: skip (default) or write;\n"
    "                     a radio that reports no known band is always skipped\n"
    "  --repeat           after each radio, wait for the next one on the same port: take the\n"
    "                     radio off and attach the next; Ctrl+C ends the run\n"
    "  --record FILE.csv  append one row per radio: time, port, band and identification,\n"
    "                     result, verification, copy or file, duration, error\n"
    "  --edition KEY      the edition whose rules apply (default: the built edition)\n"
    "  Ctrl+C (or SIGTERM) stops every radio in hand after the frame in flight, ends its session,\n"
    "  records what it holds and prints the summary; a further Ctrl+C does not cut that short, so\n"
    "  that the record has a row for every radio in hand. Exit status:\n"
    "  0 when every radio was done as asked (written, and verified unless --no-verify), 130 when\n"
    "  a radio was stopped, 1 otherwise.\n";

constexpr auto kRefresh = std::chrono::milliseconds(150);

struct FleetCommand {
    FleetPlan plan;
    std::string file;  // the memory to write, or the folder to read into
};

// The options of the command line as a plan; nothing (and the exit code) when it cannot run.
std::optional<FleetCommand> PlanOf(AppState& state, const std::string& job, const std::vector<std::string>& args,
                                   int& exitCode) {
    FileCommandSyntax syntax{{"--ports", "--edition", "--record"}, {"--ports-all", "--repeat"}, 1};
    if (job == "write") {
        syntax.valueOptions.insert(syntax.valueOptions.end(), {"--backup", "--other-band"});
        syntax.flagOptions.insert(syntax.flagOptions.end(), {"--verify", "--no-verify"});
    }
    const CommandStart<CommandLine> start = StartFileCommand(state, args, syntax, kUsage);
    exitCode = start.exitCode;
    if (!start.options) return std::nullopt;
    const CommandLine& line = *start.options;
    FleetCommand command;
    FleetPlan& plan = command.plan;
    command.file = line.arguments.front();
    const std::optional<std::string> list = line.Option("--ports");
    if (list.has_value() == line.Flag("--ports-all")) {
        exitCode = UsageError(kUsage, "give either --ports LIST or --ports-all");
        return std::nullopt;
    }
    if (list) {
        std::string error;
        const auto ports = PortsOfList(state, *list, error);
        if (!ports) {
            exitCode = UsageError(kUsage, error);
            return std::nullopt;
        }
        plan.ports = *ports;
    } else {
        plan.ports = AllSerialPorts();
    }
    plan.repeat = line.Flag("--repeat");
    plan.recordPath = line.Option("--record").value_or("");
    plan.job = job == "write" ? FleetJob::Write : FleetJob::Read;
    if (plan.job == FleetJob::Read) {
        plan.readFolder = command.file;
        return command;
    }
    if (line.Flag("--verify") && line.Flag("--no-verify")) {
        exitCode = UsageError(kUsage, "give --verify or --no-verify, not both");
        return std::nullopt;
    }
    // As nvc11-cli write: a write is checked unless the user says otherwise.
    plan.safety.verify = !line.Flag("--no-verify");
    if (const auto backup = line.Option("--backup")) plan.safety.backupFolder = *backup;
    const std::string policy = line.Option("--other-band").value_or("skip");
    if (policy != "skip" && policy != "write") {
        exitCode = UsageError(kUsage, "--other-band takes skip or write, not " + policy);
        return std::nullopt;
    }
    plan.otherBand = policy == "write" ? OtherBandPolicy::Write : OtherBandPolicy::Skip;
    return command;
}

// Loads the memory to write; false (after saying why) when it cannot be written.
bool LoadMemory(AppState& state, FleetCommand& command) {
    if (!OpenParameterFile(state, command.file)) return false;
    if (!CoversWritableArea(state.CurrentImage)) {
        PrintError(command.file + " does not hold a complete radio memory; nothing was written");
        return false;
    }
    command.plan.image = state.CurrentImage;
    command.plan.imageBandKey = state.CurrentBandKey;
    return true;
}

// Shows the run until every worker has ended; Ctrl+C asks them to stop, and a further one
// is told that the stop runs to its end.
void Watch(FleetRun& run, FleetDisplay& display, const StopOnSignals& stopSignals) {
    FleetBoard& board = run.board();
    uint64_t seen = 0;
    bool stopping = false;
    bool toldAgain = false;
    for (;;) {
        const bool ended = board.AllEnded();
        display.Show(board.Ports(), board.Records());
        if (ended) return;
        if (stopSignals.request().Requested() && !stopping) {
            stopping = true;
            PrintError("stopping the radios in hand after the frame in flight; each gets a row in the record");
            run.RequestStop();
        }
        if (stopSignals.count() > 1 && !toldAgain) {
            toldAgain = true;
            PrintError("still stopping: the radios in hand end their sessions and are recorded first");
        }
        seen = board.WaitForChange(seen, stopping ? kRefresh : std::chrono::seconds(1));
        // The table is drawn a few times a second at most, however often the ports report.
        std::this_thread::sleep_for(kRefresh);
    }
}

}  // namespace

int RunFleetCommand(AppState& state, const std::vector<std::string>& args) {
    if (args.empty() || (args.front() != "write" && args.front() != "read")) {
        if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
            std::cout << kUsage;
            return kExitOk;
        }
        return UsageError(kUsage, "give write or read");
    }
    EnsureSerialApplication();
    int exitCode = kExitOk;
    std::optional<FleetCommand> command = PlanOf(state, args.front(), {args.begin() + 1, args.end()}, exitCode);
    if (!command) return exitCode;
    if (command->plan.job == FleetJob::Write && !LoadMemory(state, *command)) return kExitFailed;
    if (command->plan.ports.empty()) {
        PrintError("no serial ports found");
        return kExitFailed;
    }
    FleetRun run(state, command->plan, [] { return std::make_unique<QtSerialControl>(); }, QtThreads());
    FleetDisplay display(std::cout, EnableRedrawInPlace(), TerminalWidth());
    {
        // Caught for as long as the radios are in hand: the record gets a row for each of them.
        const StopOnSignals stopSignals(LaterSignals::Counted);
        run.Start();
        Watch(run, display, stopSignals);
        run.Wait();
    }
    const std::vector<RadioRecord> records = run.board().Records();
    display.Summary(records);
    for (const std::string& error : run.board().RecordErrors()) PrintError(error);
    if (!command->plan.recordPath.empty()) std::cout << "record: " << command->plan.recordPath << '\n';
    const bool stopped = std::any_of(records.begin(), records.end(),
                                     [](const RadioRecord& record) { return record.outcome == RadioOutcome::Stopped; });
    if (stopped) return kExitStopped;
    return AllRadiosDone(records) && run.board().RecordErrors().empty() ? kExitOk : kExitFailed;
}

}  // namespace nvc::cli
