#pragma once
// Runs nvc11-cli as a program in the program directory, with a scratch directory for its
// files and its output, and the virtual radio a test may start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/app/settings_store.h"
#include "sim/radio_process.h"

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
