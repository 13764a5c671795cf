#include "sim/radio_service.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "core/alignment/default_image.h"
#include "core/app/app_state.h"
#include "core/image/hex_codec.h"
#include "sim/demo_memory.h"
#include "sim/radio_memory_file.h"

namespace nvc::sim {

namespace {

// Log lines of radios served side by side never run into each other.
std::mutex logMutex;

// Points `link` at the device, replacing an old link there but never another kind of file.
bool MakeLink(const std::string& link, const std::string& device) {
    struct stat existing {};
    if (lstat(link.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode)) unlink(link.c_str());
    return symlink(device.c_str(), link.c_str()) == 0;
}

// Replaces the state file whole, so that a reader never sees half of it.
bool WriteStateFile(const std::string& path, const std::string& report) {
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << report;
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string Hex(const Bytes& bytes) { return BytesToHex(bytes.data(), bytes.size()); }

}  // namespace

RadioService::RadioService(RadioArguments args, int number) : args_(std::move(args)), number_(number) {}

RadioService::~RadioService() {
    if (linked_) unlink(args_.link.c_str());
}

// The memory to start from: the file given, the demo memory, or the default image of the
// edition and band.
std::string RadioService::InitialMemory(Memory& memory) const {
    if (!args_.memoryFile.empty()) return LoadRadioMemory(args_.memoryFile, memory);
    AppState state;
    state.EditionKey = args_.edition;
    std::string image;
    if (args_.demo) image = DemoImage(state);
    else if (args_.band.empty()) BuildDefaultImage(state, image);
    else ApplyBand(state, image, args_.band);
    if (!MemoryFromImage(image, memory)) return "the default image is incomplete";
    return {};
}

std::string RadioService::Prepare() {
    Memory memory{};
    if (std::string error = InitialMemory(memory); !error.empty()) return error;
    args_.radio.bandKey = args_.band;  // empty: the band of the memory's identifier field
    radio_ = std::make_unique<VirtualRadio>(args_.radio, memory);
    pty_ = std::make_unique<PtyRadio>(*radio_, args_.pty);
    if (const auto error = pty_->Open()) return *error;
    if (!args_.framesFile.empty()) {
        frames_.open(args_.framesFile, std::ios::trunc);
        if (!frames_) return "cannot write " + args_.framesFile;
    }
    if (!args_.link.empty()) {
        if (!MakeLink(args_.link, pty_->devicePath())) return "cannot link " + args_.link + " to " + device();
        linked_ = true;
    }
    ReportState();
    saved_ = radio_->memory();
    return {};
}

void RadioService::ReportState() {
    if (!args_.stateFile.empty() && !WriteStateFile(args_.stateFile, radio_->StateReport()))
        std::cerr << "nvc11-radio: cannot write " << args_.stateFile << "\n";
}

bool RadioService::Save() {
    if (args_.saveFile.empty()) return true;
    saved_ = radio_->memory();
    return SaveRadioMemory(args_.saveFile, saved_);
}

void RadioService::AfterFrame(const Bytes& frame, const Bytes& reply) {
    if (args_.log) {
        // Appended piece by piece: GCC 12 warns falsely about "text" + std::string temporaries.
        const std::string who = number_ > 0 ? std::string(1, '[').append(std::to_string(number_)).append("] ") : "";
        std::lock_guard lock(logMutex);
        std::cerr << who << "<- " << Hex(frame) << "\n" << who << "-> " << Hex(reply) << "\n";
    }
    if (frames_.is_open()) frames_ << Hex(frame) << std::endl;
    ReportState();
    if (args_.saveEach && radio_->memory() != saved_ && !Save()) std::cerr << "nvc11-radio: cannot save\n";
}

std::string RadioService::Serve(const std::atomic<bool>& stop) {
    const auto error = pty_->Serve([&stop] { return stop.load(); },
                                   [this](const Bytes& frame, const Bytes& reply) { AfterFrame(frame, reply); });
    if (error) return *error;
    if (!Save()) return "cannot save " + args_.saveFile;
    return {};
}

}  // namespace nvc::sim
