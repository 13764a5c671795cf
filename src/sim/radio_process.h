#pragma once
// nvc11-radio started as a child process, for tests and benchmarks that talk to it
// over its pseudo-terminal. POSIX only; errors are returned, nothing is printed.
#include <sys/types.h>

#include <string>
#include <vector>

namespace nvc::sim {

class RadioProcess {
public:
    RadioProcess() = default;
    ~RadioProcess();
    RadioProcess(const RadioProcess&) = delete;
    RadioProcess& operator=(const RadioProcess&) = delete;

    // Starts `program` with `arguments` and reads the device from its first output
    // line. Returns an error text, or the empty text on success.
    std::string Start(const std::string& program, const std::vector<std::string>& arguments);
    // Asks the radio to stop (SIGTERM) and waits for it; its exit status, or -1.
    int Stop();

    const std::string& device() const { return device_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string device_;
};

}  // namespace nvc::sim
