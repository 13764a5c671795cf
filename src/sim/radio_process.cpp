/*
 * Runs a program as a child process with its standard output sent into a pipe, and takes the first
 * line the child prints as its device. Start spawns the child and then blocks until that line
 * arrives; device() is only meaningful after Start succeeds. Stop sends SIGTERM, reaps the child
 * and closes the pipe, and the destructor calls it, so a failed or forgotten child is still
 * cleaned up.
 */
#include "sim/radio_process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;

namespace nvc::sim {

namespace {
// The timeout applies to each byte waited for, not to the whole line, so a child that writes
// slowly can take longer than five seconds in all.
constexpr int kStartTimeoutMs = 5000;

// The first line the child prints, or empty when none comes in time.
std::string ReadFirstLine(int fd) {
    std::string line;
    char c = 0;
    // A line of 4096 characters or more counts the same as no line at all.
    while (line.size() < 4096) {
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, kStartTimeoutMs) <= 0) return {};
        // A read of 0 bytes, when the child has closed its output, also ends with the empty text.
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return line;
        line.push_back(c);
    }
    return {};
}
}  // namespace

RadioProcess::~RadioProcess() { Stop(); }

std::string RadioProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "cannot create a pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and the read end is closed in the
    // child so that only the parent reads it.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // posix_spawn wants non-const char pointers; these point into args, which stays alive until
    // the call returns.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end is closed at once, so a read sees end of file when the
    // child closes its own copy.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        pid_ = -1;
        return "cannot start " + program;
    }
    output_ = pipeFds[0];
    device_ = ReadFirstLine(output_);
    if (device_.empty()) {
        // Stop also reaps a child that started but printed nothing, so it is not left running.
        Stop();
        return program + " printed no device";
    }
    return {};
}

int RadioProcess::Stop() {
    int status = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int raw = 0;
        // A child that dies from the signal, rather than exiting, reports -1.
        if (waitpid(pid_, &raw, 0) == pid_ && WIFEXITED(raw)) status = WEXITSTATUS(raw);
        pid_ = -1;
    }
    if (output_ >= 0) {
        close(output_);
        output_ = -1;
    }
    return status;
}

}  // namespace nvc::sim
