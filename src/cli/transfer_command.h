#pragma once
// What the read, write and testdata commands share: their options, the port, the
// frame log on stdout, the progress bar on stderr and the terminal message boxes.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/stop_signals.h"
#include "cli/terminal_boxes.h"
#include "core/app/app_state.h"
#include "core/link/link_setup.h"
#include "core/link/transact.h"
#include "core/link/transfers.h"

namespace nvc::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct TransferOptions {
    std::string port;     // --port NAME: "com1".."com16" or a device path; else the settings' port
    std::string edition;  // --edition KEY, empty: the built edition
    bool log = false;     // --log: S:/R: lines on stdout
    bool yes = false;     // --yes: answer Yes to the band question
    bool dryRun = false;  // --dry-run (write only)
    bool verify = true;   // write: read the written range back and compare, unless --no-verify
    std::string backup;   // --backup DIR (write only): keep a copy of the radio there first
    int replyWaitPercent = 100;  // --reply-wait PERCENT: of the protocol's time-outs
    std::string file;
};

// What --reply-wait takes: the share of the protocol's time-outs that the link waits for
// each answer, for an adapter or a network serial server that answers slower (or a bench
// that should give up on a dead radio sooner).
inline constexpr int kLeastReplyWaitPercent = 25;
inline constexpr int kMostReplyWaitPercent = 400;
// Reads the option's value from `line` into `percent` (unchanged when absent); an error
// text for a value that is not a whole number in the range.
std::optional<std::string> ReadReplyWait(const CommandLine& line, int& percent);

// What a command accepts beyond --port, --edition, --log, --yes and --reply-wait.
enum class WriteOptions { Refused, Allowed };  // --dry-run, --verify, --no-verify and --backup DIR

// The start of a transfer command (StartFileCommand with --port, --edition, --log, --yes,
// --reply-wait and, where allowed, the write options); refuses --verify and --backup with
// --dry-run, and --verify with --no-verify.
CommandStart<TransferOptions> StartTransferCommand(AppState& state, const std::vector<std::string>& args,
                                                   const char* usage, WriteOptions writeOptions);

// The port and everything around it for one command run.
class TransferRig {
public:
    // Configures the port; the modem lines are raised for a read or write, not for test data.
    TransferRig(AppState& state, const TransferOptions& options, ModemLines lines = ModemLines::Raise);
    ~TransferRig();
    LinkSession& session() { return *session_; }
    // From now on SIGINT, SIGTERM and SIGHUP stop the transfer after the frame in flight.
    void CatchStopSignals();
    // Ends the progress bar line.
    void Finish();
    // Prints the failure detail (the port's trouble, the addresses a check found) unless a
    // message already said it, and what the radio now holds when the transfer was stopped or
    // did not complete its writing (with the copy of the radio taken first, if any).
    // Exit code: 0 done, 130 stopped, 1 otherwise.
    int ExitCode(const TransferResult& result, const std::optional<std::string>& backupPath = std::nullopt);

private:
    std::optional<StopOnSignals> stopSignals_;
    std::unique_ptr<SerialControl> control_;
    FrameLog log_;
    TerminalBoxes boxes_;
    std::unique_ptr<LinkSession> session_;
    bool progressShown_ = false;
};

// QSerialPort wants an application object even when nothing runs an event loop.
void EnsureSerialApplication();
// Applies --edition to the state; false (with a message on stderr) for an unknown key.
bool ApplyEdition(AppState& state, const std::string& edition);

}  // namespace nvc::cli
