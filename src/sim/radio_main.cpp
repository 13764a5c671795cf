// nvc11-radio: virtual radios on pseudo-terminals. Prints the device of each radio, one
// line each, then answers the programming protocol until it is stopped (SIGINT or
// SIGTERM), saving the memories on the way out when asked to.
#include <signal.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/app/version_text.h"
#include "sim/radio_arguments.h"
#include "sim/radio_service.h"

namespace {

// Set by the signal handler, read by every radio's service loop.
std::atomic<bool> stopRequested{false};
void RequestStop(int) { stopRequested = true; }

int Fail(const std::string& message) {
    std::cerr << "nvc11-radio: " << message << "\n";
    return 2;
}

// SIGINT and SIGTERM end the service loops so that the memories are saved on the way out.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    if (nvc::AsksForVersion(argc, argv)) {
        std::cout << nvc::VersionText("nvc11-radio");
        return 0;
    }
    nvc::sim::ProgramArguments program;
    const std::string parseError = nvc::sim::ParseProgramArguments({argv + 1, argv + argc}, program);
    if (!parseError.empty()) return Fail(parseError + "\n" + nvc::sim::kRadioUsage);
    if (program.help) {
        std::cout << nvc::sim::kRadioUsage;
        return 0;
    }
    const bool several = program.radios.size() > 1;
    std::vector<std::unique_ptr<nvc::sim::RadioService>> radios;
    for (size_t i = 0; i < program.radios.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        radios.push_back(std::make_unique<nvc::sim::RadioService>(program.radios[i], several ? number : 0));
        if (const std::string error = radios.back()->Prepare(); !error.empty())
            return Fail(several ? "radio " + std::to_string(number) + ": " + error : error);
    }
    InstallStopHandlers();
    // Every device (and link) exists before the first line goes out.
    for (const auto& radio : radios) std::cout << radio->device() << '\n';
    std::cout << std::flush;

    std::vector<std::string> errors(radios.size());
    std::vector<std::thread> threads;
    for (size_t i = 1; i < radios.size(); ++i)
        threads.emplace_back([&, i] { errors[i] = radios[i]->Serve(stopRequested); });
    errors[0] = radios[0]->Serve(stopRequested);
    // The first radio serves until a stop is asked (or it fails); the others end with it.
    stopRequested = true;
    for (std::thread& thread : threads) thread.join();
    int status = 0;
    for (const std::string& error : errors)
        if (!error.empty()) status = Fail(error);
    return status;
}
