#pragma once
// Runs nvc11-cli as a program in the program directory, with a scratch directory for its
// files and its output, and the virtual radio a test may start.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/app/settings_store.h"
#include "sim/radio_process.h"

extern char** environ;

namespace nvc::e2e {

inline const std::string kBin = NVC_BIN_DIR;

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines;  // of out
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// nvc11-cli started in the background, for a test that signals it or runs another beside it.
class CliProcess {
public:
    // Runs `arguments` in `workingDir`, stdout and stderr into the files given, stdin from /dev/null.
    CliProcess(const std::string& workingDir, const std::string& arguments, const std::string& out,
               const std::string& err) {
        const std::string command = "cd '" + workingDir + "' && exec '" + kBin + "/nvc11-cli' " + arguments +
                                    " >'" + out + "' 2>'" + err + "' </dev/null";
        std::string shell = "/bin/sh", flag = "-c", line = command;
        char* argv[] = {shell.data(), flag.data(), line.data(), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    }
    ~CliProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        Wait();
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Signal(int signal) const { kill(pid_, signal); }
    // Its exit code, or -1 when it did not exit by itself.
    int Wait() {
        int raw = 0;
        const bool waited = pid_ > 0 && waitpid(pid_, &raw, 0) == pid_;
        pid_ = -1;
        return waited && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    pid_t pid_ = -1;
};

// Waits until the file holds `count` lines starting with `prefix`, looking every 10 ms;
// false when that has not happened within `timeout`.
inline bool AwaitLines(const std::string& path, const std::string& prefix, size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < giveUp) {
        std::ifstream in(path);
        size_t found = 0;
        for (std::string line; std::getline(in, line);) found += line.rfind(prefix, 0) == 0;
        if (found >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class CliTest : public ::testing::Test {
protected:
    // The scratch directory is named after `prefix` and the process.
    explicit CliTest(const std::string& prefix) {
        dir_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        state_.ProgramDir = kBin;
        state_.EditionKey = "q-ax1";
    }
    ~CliTest() override {
        radio_.Stop();
        std::filesystem::remove_all(dir_);
    }

    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    // Runs nvc11-cli in the program directory with stdin from /dev/null.
    CliRun Cli(const std::string& arguments) { return CliIn(kBin, arguments); }
    // Runs nvc11-cli in another working directory (its catalogue and settings are read there).
    CliRun CliIn(const std::string& workingDir, const std::string& arguments) {
        const std::string command = "cd '" + workingDir + "' && '" + kBin + "/nvc11-cli' " + arguments + " >'" +
                                    File("out") + "' 2>'" + File("err") + "' </dev/null";
        const int raw = std::system(command.c_str());
        CliRun run;
        run.exitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Slurp(File("out"));
        run.err = Slurp(File("err"));
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        return run;
    }

    std::string Message(int number) const { return LoadMessage(state_, number); }

    std::filesystem::path dir_;
    AppState state_;
    sim::RadioProcess radio_;
};

}  // namespace nvc::e2e
