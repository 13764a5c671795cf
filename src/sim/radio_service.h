#pragma once
// One virtual radio served on its pseudo-terminal as nvc11-radio runs it: its starting
// memory, the link to its device, the frame and state files, and its memory saved on
// the way out. Several of these run side by side, one thread each, for --count.
#include <atomic>
#include <fstream>
#include <memory>
#include <string>

#include "sim/pty_radio.h"
#include "sim/radio_arguments.h"
#include "sim/virtual_radio.h"

namespace nvc::sim {

class RadioService {
public:
    // `number` names the radio in log lines when several are served (0: only one).
    RadioService(RadioArguments args, int number);
    ~RadioService();

    // Builds the memory, opens the pty and makes the link; an error text, or empty.
    std::string Prepare();
    const std::string& device() const { return pty_->devicePath(); }
    // Answers frames until `stop` is set; saves the memory when asked. An error text, or empty.
    std::string Serve(const std::atomic<bool>& stop);

private:
    std::string InitialMemory(Memory& memory) const;
    void AfterFrame(const Bytes& frame, const Bytes& reply);
    void ReportState();
    bool Save();

    RadioArguments args_;
    int number_;
    std::unique_ptr<VirtualRadio> radio_;
    std::unique_ptr<PtyRadio> pty_;
    std::ofstream frames_;
    Memory saved_{};
    bool linked_ = false;
};

}  // namespace nvc::sim
