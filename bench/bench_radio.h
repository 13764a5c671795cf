#pragma once
// What the link benchmarks share: a scratch folder, the q-ax1 default image on the 450 MHz
// band, nvc11-radio started from it with the benchmark's options, and the real serial
// control set to its device.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/message_box.h"
#include "core/image/parameter_file.h"
#include "core/link/link_setup.h"
#include "serial/qt_serial_control.h"
#include "sim/radio_process.h"

namespace nvc::bench {

// Prints what the link would show, and answers as the box's default would.
class SilentBoxes : public MessageBoxes {
public:
    Answer Show(const MessageRequest& request) override {
        std::cerr << "message: " << request.text << '\n';
        return request.defaultAnswer;
    }
};

class BenchRadio {
public:
    BenchRadio() : dir_(std::filesystem::temp_directory_path() / ("nvc-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_);
        state.ProgramDir = NVC_BIN_DIR;
        state.EditionKey = "q-ax1";
        BuildDefaultImage(state, state.CurrentImage);
        ApplyBand(state, state.CurrentImage, "450");
        DetectBand(state, state.CurrentImage);
    }
    ~BenchRadio() {
        radio_.Stop();
        std::filesystem::remove_all(dir_);
    }

    // Starts the radio with `options`; empty when it runs, else why not.
    std::string Start(std::vector<std::string> options) {
        SaveParameterFile(Folder() + "/radio.dat", state.CurrentImage);
        options.insert(options.end(), {"--memory", Folder() + "/radio.dat", "--edition", state.EditionKey});
        const std::string error = radio_.Start(std::string(NVC_BIN_DIR) + "/nvc11-radio", options);
        if (!error.empty()) return error;
        state.PortName = radio_.device();
        ConfigureLink(port, state, ModemLines::Raise);
        return {};
    }
    std::string Folder() const { return dir_.string(); }

    AppState state;
    QtSerialControl port;
    SilentBoxes boxes;

private:
    std::filesystem::path dir_;
    sim::RadioProcess radio_;
};

}  // namespace nvc::bench
