// nvc11-cli align [--port NAME] [--edition KEY] [--log] FILE show|set|readback ...
// Scripted alignment for a production bench: the same session as the desktop program's
// alignment dialog, so the radio sees the same frames in the same order. FILE is the
// parameter file of the radio (as read from it); only `set` writes it, and only after
// every exchange succeeded.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "cli/cli_common.h"
#include "cli/command_transfers.h"
#include "cli/transfer_command.h"
#include "core/app/settings_store.h"
#include "core/editor/code_tables.h"
#include "core/image/hex_codec.h"
#include "core/image/parameter_file.h"
#include "core/image/test_data.h"
#include "core/link/alignment_frames.h"
#include "core/link/alignment_session.h"
#include "core/link/link_messages.h"

namespace nvc::cli {

namespace {

constexpr const char* kUsage =
    "usage: nvc11-cli align [--port NAME] [--edition KEY] [--log] FILE show\n"
    "       nvc11-cli align [--port NAME] [--edition KEY] [--log] FILE set ITEM VALUE\n"
    "                       [--channel N] [--signalling CODE]\n"
    "       nvc11-cli align [--port NAME] [--edition KEY] [--log] FILE readback 14|15 [--count N]\n"
    "                       [--interval MS]\n"
    "  Puts the radio into alignment mode on a test channel of FILE (the parameter file read\n"
    "  from this radio), as the desktop program's test mode does.\n"
    "  show      prints the 16 alignment items: number, name, value and image address\n"
    "  set       adjusts item ITEM (0..13) to VALUE (0..255), confirms it, leaves alignment\n"
    "            mode and stores the 16 values into FILE\n"
    "  readback  starts reading back item 14 or 15 and prints N values, one a second (as the\n"
    "            desktop program's alignment window polls) or one every --interval\n"
    "  --port NAME         com1 .. com16 (see section [ports] of system.ini) or a device path;\n"
    "                      default: the port chosen in system.ini\n"
    "  --edition KEY       the edition whose rules apply (default: the built edition)\n"
    "  --log               print every frame sent (S:) and received (R:) on stdout\n"
    "  --reply-wait PERCENT  wait PERCENT of the usual time for each answer (25..400, default\n"
    "                      100): more for a slow adapter or a serial line over the network\n"
    "  --channel N         the test channel to adjust on (default: the first of FILE)\n"
    "  --signalling CODE   none, a tone such as 88.5, or D023N (default: none)\n"
    "  --count N           how many read-back values to print (default: 1)\n"
    "  --interval MS       milliseconds between read-back values, 100 to 10000 (default: 1000)\n"
    "  Ctrl+C stops a read-back after the reading in flight and sends the exit frames;\n"
    "  show and set finish their few frames first.\n"
    "  Exit: 0 done, 1 failed, 2 bad usage, 130 read-back stopped.\n";

constexpr int kMsgNoCode = 90020;
// The read-back interval a technician may choose: not faster than a poll exchange can
// follow, not so slow that the reading goes stale.
constexpr int kShortestReadBackIntervalMs = 100;
constexpr int kLongestReadBackIntervalMs = 10000;

// A plain decimal number within [low, high], or nothing.
std::optional<int> ReadNumber(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int number = std::stoi(text);
    if (number < low || number > high) return std::nullopt;
    return number;
}

// What the command line asks for, checked before anything is sent.
struct AlignRequest {
    TransferOptions transfer;
    std::string action;
    int item = -1;
    int value = 0;
    int channelIndex = 0;
    int signallingIndex = 0;
    int count = 1;
    int intervalMs = kReadBackIntervalMs;
};

std::optional<int> ChannelIndex(const std::vector<AlignmentChannel>& channels, const std::string& number) {
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].number == number) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> SignallingIndex(const AppState& state, const std::string& code) {
    if (code == "none" || code == "off") return 0;
    const std::vector<std::string> list = SignallingList(LoadMessage(state, kMsgNoCode));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == code) return static_cast<int>(i);
    return std::nullopt;
}

// The request of the command line; an error text for bad usage. Needs FILE loaded for
// the channel numbers.
std::optional<AlignRequest> PlanRequest(const AppState& state, const CommandLine& line, std::string* error) {
    AlignRequest request;
    const auto& args = line.arguments;
    request.action = args.size() > 1 ? args[1] : "";
    const size_t wanted = request.action == "show" ? 2 : request.action == "set" ? 4 : 3;
    if (request.action != "show" && request.action != "set" && request.action != "readback") {
        *error = "give FILE and one of show, set or readback";
        return std::nullopt;
    }
    if (args.size() != wanted) {
        *error = "wrong number of arguments for " + request.action;
        return std::nullopt;
    }
    if (request.action == "set") {
        const auto item = ReadNumber(args[2], 0, kFirstReadBackItem - 1);
        const auto value = ReadNumber(args[3], 0, 255);
        if (!item) *error = "ITEM must be 0 to 13 (items 14 and 15 are read back), not " + args[2];
        else if (!value) *error = "VALUE must be 0 to 255, not " + args[3];
        if (!item || !value) return std::nullopt;
        request.item = *item;
        request.value = *value;
    }
    if (request.action == "readback") {
        const auto item = ReadNumber(args[2], kFirstReadBackItem, kAlignmentItemCount - 1);
        if (!item) {
            *error = "readback takes item 14 or 15, not " + args[2];
            return std::nullopt;
        }
        request.item = *item;
        const auto count = ReadNumber(line.Option("--count").value_or("1"), 1, 9999);
        if (!count) {
            *error = "--count must be 1 to 9999";
            return std::nullopt;
        }
        request.count = *count;
        const auto interval = ReadNumber(line.Option("--interval").value_or(std::to_string(kReadBackIntervalMs)),
                                         kShortestReadBackIntervalMs, kLongestReadBackIntervalMs);
        if (!interval) {
            *error = "--interval must be " + std::to_string(kShortestReadBackIntervalMs) + " to " +
                     std::to_string(kLongestReadBackIntervalMs) + " milliseconds";
            return std::nullopt;
        }
        request.intervalMs = *interval;
    }
    if (const auto channel = line.Option("--channel")) {
        const auto index = ChannelIndex(AlignmentChannels(state.CurrentImage), *channel);
        if (!index) {
            *error = "test channel " + *channel + " is not in the test channel table of " + args[0];
            return std::nullopt;
        }
        request.channelIndex = *index;
    }
    if (const auto code = line.Option("--signalling")) {
        const auto index = SignallingIndex(state, *code);
        if (!index) {
            *error = "--signalling takes none, one of the 38 tones (e.g. 88.5) or D023N, not " + *code;
            return std::nullopt;
        }
        request.signallingIndex = *index;
    }
    request.transfer.port = line.Option("--port").value_or("");
    request.transfer.edition = line.Option("--edition").value_or("");
    request.transfer.log = line.Flag("--log");
    if (const auto wait = ReadReplyWait(line, request.transfer.replyWaitPercent)) {
        *error = *wait;
        return std::nullopt;
    }
    request.transfer.file = args[0];
    return request;
}

void PrintItems(const AppState& state, const AlignmentValues& values) {
    for (int item = 0; item < kAlignmentItemCount; ++item) {
        const AlignmentItem& entry = AlignmentItems()[static_cast<size_t>(item)];
        char line[160];
        std::snprintf(line, sizeof line, "%2d  %-28s %3d  %s", item,
                      LoadMessage(state, entry.labelMessage).c_str(), values[static_cast<size_t>(item)],
                      ToHexField(entry.field.address, 2).c_str());
        std::cout << line << '\n';
    }
}

// Adjusts, confirms and leaves; the values are then in the state's image.
bool SetItem(AlignmentSession& session, const AlignRequest& request) {
    return session.EnterAdjustMode() && session.Adjust(request.item) && session.SendValue(request.value) &&
           session.Confirm(request.value) && session.Exit();
}

// Sleeps until `until`, waking now and then to see whether a stop was asked: Ctrl+C ends
// even a long wait between two readings at once.
void AwaitNextReading(std::chrono::steady_clock::time_point until, const LinkSession& link) {
    constexpr std::chrono::milliseconds kStopCheck{50};
    for (auto now = std::chrono::steady_clock::now(); now < until && !StopRequested(link);
         now = std::chrono::steady_clock::now())
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(until - now, kStopCheck));
}

// Prints `count` readings, one each interval from the start of the read-back. A stop ends
// it after the reading in flight; the exit frames then follow as after the last one.
bool ReadBack(AlignmentSession& session, const AlignRequest& request, const AppState& state,
              const LinkSession& link) {
    if (!session.EnterAdjustMode() || !session.Adjust(request.item)) return false;
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < request.count && !StopRequested(link); ++i) {
        next += std::chrono::milliseconds(request.intervalMs);
        AwaitNextReading(next, link);
        if (StopRequested(link)) break;
        const std::optional<int> reading = session.PollReadBack();
        if (!reading) {
            PrintError(LoadMessage(state, kMsgBadIdentification));
            return false;
        }
        std::cout << *reading << '\n' << std::flush;
    }
    return session.Exit();
}

}  // namespace

int RunAlignCommand(AppState& state, const std::vector<std::string>& args) {
    std::string error;
    const std::optional<CommandLine> line = ParseCommandLine(
        args, {"--port", "--edition", "--reply-wait", "--channel", "--signalling", "--count", "--interval"}, &error,
        {"--log"});
    if (!line) return UsageError(kUsage, error);
    if (line->help) {
        std::cout << kUsage;
        return kExitOk;
    }
    if (line->arguments.empty()) return UsageError(kUsage, "give FILE and one of show, set or readback");
    if (!SelectEdition(state, line->Option("--edition").value_or(""))) return kExitUsage;
    if (!OpenParameterFile(state, line->arguments[0])) return kExitFailed;
    const std::optional<AlignRequest> request = PlanRequest(state, *line, &error);
    if (!request) return UsageError(kUsage, error);

    TransferRig rig(state, request->transfer);
    // A signal must not kill the process in the middle of an exchange: the frames in flight
    // finish and the session ends with the exit frames.
    rig.CatchStopSignals();
    AlignmentSession session(rig.session(), state);
    if (!session.Open()) return kExitFailed;
    // Chosen after the opening, as in the dialog: the radio enters alignment mode on the
    // first test channel without signalling.
    session.SelectChannel(request->channelIndex);
    session.SelectSignalling(request->signallingIndex);
    if (request->action == "show") {
        PrintItems(state, session.values());
        return session.Exit() ? kExitOk : kExitFailed;
    }
    if (request->action == "readback") {
        if (!ReadBack(session, *request, state, rig.session())) return kExitFailed;
        if (!StopRequested(rig.session())) return kExitOk;
        PrintError("Stopped: the read-back ended with the exit frames.");
        return kExitStopped;
    }
    if (!SetItem(session, *request)) return kExitFailed;
    if (SaveParameterFile(request->transfer.file, state.CurrentImage) < 0) {
        PrintSaveFailure(state, request->transfer.file);
        return kExitFailed;
    }
    PrintItems(state, session.values());
    return kExitOk;
}

}  // namespace nvc::cli
