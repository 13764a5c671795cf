// Fleet write against paced virtual radios (9600 bit/s, 10 bits a byte): the time of
// `nvc11-cli fleet write --verify` into one radio against eight radios at once, and the
// processor time the tool takes for it. Prints the figures of each round, their medians,
// and the machine's load, which the figures depend on.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "sim/radio_process.h"

namespace {

// Both programs run here, nvc11-cli and nvc11-radio, come from this build folder, and so does the
// language.sys copied into the scratch folder.
const std::string kBin = NVC_BIN_DIR;
// One virtual radio process serves this many paced links, and the second write of each round goes
// to all of them at once.
constexpr int kRadios = 8;
// With three rounds, Median picks the middle of three values.
constexpr int kRounds = 3;

// exitCode stays -1 when the child did not exit normally, for example when a signal killed it, so
// main treats that as a failed write.
struct Timing {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system of the tool's process
    int exitCode = -1;
};

// Runs nvc11-cli with `arguments` (output discarded) and measures it.
Timing RunCli(const std::string& workingDir, const std::vector<std::string>& arguments) {
    std::fflush(stdout);  // the child must not inherit lines still in the buffer
    // The clock starts before fork, so the wall time includes process start-up and exec as well as
    // the write itself.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    // In the child: the tool runs in the scratch folder so that it finds the copied language.sys
    // and plan.dat there. Exit 126 marks a failed setup and 127 a failed exec, and both are
    // non-zero, so main reports either as a failure.
    if (pid == 0) {
        if (chdir(workingDir.c_str()) != 0) _exit(126);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        // execv wants char* pointers, so the const_cast is needed. The strings outlive the call
        // because execv either replaces the process or falls through to _exit, and the list must
        // end with a null pointer.
        std::vector<char*> argv;
        const std::string program = kBin + "/nvc11-cli";
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 blocks until this child ends and fills `usage` with the child's own resource use, so
    // cpuSeconds counts the tool and not the benchmark.
    wait4(pid, &status, 0, &usage);
    Timing timing;
    timing.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 1 s and 250000 µs make 1.25 s.
    auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    timing.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    timing.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return timing;
}

// Returns the 1-, 5- and 15-minute averages, the first three fields of /proc/loadavg; if the file
// cannot be read, the fields stay empty.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Sorts a copy and takes the element at size/2. For an even count that is the upper of the two
// middle values; main always passes kRounds values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    // The process id in the folder name keeps runs made at the same time apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nvc-fleet-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kBin + "/language.sys", dir / "language.sys");
    const std::string plan = (dir / "plan.dat").string();
    // `new` writes a plan file that every later fleet write sends; without it no write can start.
    if (RunCli(dir.string(), {"new", plan}).exitCode != 0) {
        std::cerr << "fleet_bench: nvc11-cli new failed\n";
        return 1;
    }
    nvc::sim::RadioProcess radios;
    const std::string link = (dir / "radio").string();
    // A single radio process serves kRadios paced links, whose device names are the link prefix
    // followed by 1..kRadios.
    if (const std::string error = radios.Start(kBin + "/nvc11-radio",
                                               {"--count", std::to_string(kRadios), "--pace", "--link", link});
        !error.empty()) {
        std::cerr << "fleet_bench: " << error << '\n';
        return 1;
    }
    std::string all;
    // For example, with a prefix ending in "radio", this gives "…radio1,…radio2" and so on up to
    // "…radio8", the comma list that --ports takes.
    for (int i = 1; i <= kRadios; ++i) all += (i > 1 ? "," : "") + link + std::to_string(i);

    std::printf("fleet write --verify, paced radios at 9600 bit/s; %u processors, load %s\n",
                std::thread::hardware_concurrency(), LoadAverage().c_str());
    std::vector<double> ones, eights, cpuOnes, cpuEights;
    for (int round = 1; round <= kRounds; ++round) {
        // The one-radio and all-radio writes run back to back in each round, so both see about the
        // same machine load.
        const Timing one = RunCli(dir.string(), {"fleet", "write", "--ports", link + "1", "--verify", plan});
        const Timing eight = RunCli(dir.string(), {"fleet", "write", "--ports", all, "--verify", plan});
        if (one.exitCode != 0 || eight.exitCode != 0) {
            std::cerr << "fleet_bench: a fleet write failed (exit " << one.exitCode << ", " << eight.exitCode << ")\n";
            return 1;
        }
        // The share of one core is processor time over wall time, and the ratio is the all-radio
        // time over the one-radio time. For example, 10 s for one radio and 11 s for eight gives
        // 1.100.
        std::printf("round %d: 1 radio %.2f s (tool %.3f s processor), %d radios %.2f s (tool %.3f s processor, "
                    "%.1f %% of one core), ratio %.3f\n",
                    round, one.wallSeconds, one.cpuSeconds, kRadios, eight.wallSeconds, eight.cpuSeconds,
                    100.0 * eight.cpuSeconds / eight.wallSeconds, eight.wallSeconds / one.wallSeconds);
        ones.push_back(one.wallSeconds);
        eights.push_back(eight.wallSeconds);
        cpuOnes.push_back(one.cpuSeconds);
        cpuEights.push_back(eight.cpuSeconds);
    }
    // These are ratios of the medians, not medians of each round's ratio.
    const double ratio = Median(eights) / Median(ones);
    const double share = 100.0 * Median(cpuEights) / Median(eights);
    std::printf("median: 1 radio %.2f s, %d radios %.2f s, ratio %.3f (aim: at most 1.15)\n", Median(ones), kRadios,
                Median(eights), ratio);
    std::printf("tool's processor time for %d radios: %.3f s = %.1f %% of one core (aim: at most 10 %%)\n", kRadios,
                Median(cpuEights), share);
    std::printf("load after: %s\n", LoadAverage().c_str());
    // The radios stop before the folder that holds their links is removed.
    radios.Stop();
    std::filesystem::remove_all(dir);
    return 0;
}
