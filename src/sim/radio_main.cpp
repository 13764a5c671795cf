// nvc11-radio: a virtual radio on a pseudo-terminal. Prints the device to open as the
// first line of its output, then answers the programming protocol until it is stopped
// (SIGINT or SIGTERM), saving its memory on the way out when asked to.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/app_state.h"
#include "core/app/edition.h"
#include "core/image/hex_codec.h"
#include "sim/demo_memory.h"
#include "sim/pty_radio.h"
#include "sim/radio_memory_file.h"

namespace {

using nvc::sim::Bytes;

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

const char* kUsage =
    "usage: nvc11-radio [options]\n"
    "A virtual radio on a pseudo-terminal. The first line of output is the device to open.\n"
    "  --band KEY         start from the default image of band KEY (136 146 350 370 400 450 custom)\n"
    "                     and report that band\n"
    "  --memory FILE      start from a parameter file (2048 hex digits) or a raw 1024-byte memory\n"
    "  --demo             start from a demo memory: eight channels with QT and DQT codes, a scan\n"
    "                     list and a priority channel, in the edition's default band\n"
    "  --edition KEY      edition whose default image to start from (default: the built one)\n"
    "  --save FILE        save the memory as a parameter file on exit\n"
    "  --save-each        also save after every frame that changed the memory\n"
    "  --link PATH        make PATH a symbolic link to the device (removed on exit)\n"
    "  --echo             echo every received byte first (the norvista interface)\n"
    "  --pace             move every byte at 9600 bit/s, 10 bits a byte\n"
    "  --ignore ADDR:N    leave the first N 'R'/'W' requests for hex address ADDR unanswered\n"
    "  --ignore-step STEP:N  leave the first N times STEP comes unanswered; STEP is program,\n"
    "                     identify, identify-ack (the 06 after it) or block-ack (the 06 after an 'R')\n"
    "  --nak-writes       refuse every 'W' block with 15\n"
    "  --stray-byte ADDR  send one stray byte after the acknowledge of the 'R' block at ADDR\n"
    "  --stray-after ADDR send one stray byte after the first answer to the 'R' or 'W' block at\n"
    "                     ADDR (after the block of an 'R', after the acknowledge of a 'W')\n"
    "  --late-ack MS:N    answer the acknowledges of the first N 'R' blocks MS milliseconds late\n"
    "                     (a repeated acknowledge is answered too, as a busy radio does)\n"
    "  --hang-up ADDR     cut the line when the 'R' or 'W' block for ADDR arrives (a pulled cable)\n"
    "  --forget-write ADDR  acknowledge the 'W' block for ADDR but do not store it\n"
    "  --late-write-ack ADDR:MS:AGAIN  store the first 'W' block for ADDR at once but acknowledge it\n"
    "                     MS milliseconds late; a repetition of it that comes next is acknowledged\n"
    "                     AGAIN milliseconds after it came (a busy radio answers both)\n"
    "  --unknown-id       report an identification of no known band\n"
    "  --silent           answer nothing\n"
    "  --log              print every frame and answer on stderr\n"
    "  --frames FILE      write every frame received to FILE, one hex line each, as it comes\n"
    "  --state FILE       keep FILE holding the radio's live state (mode, test channel,\n"
    "                     signalling, transmitting, item adjusted and its byte), rewritten\n"
    "                     before each answer goes out\n"
    "  --help             show this text\n";

struct Arguments {
    nvc::sim::RadioOptions radio;
    nvc::sim::PtyOptions pty;
    std::string band;
    std::string memoryFile;
    bool demo = false;
    std::string edition = nvc::kBuiltEditionKey;
    std::string saveFile;
    bool saveEach = false;
    std::string link;
    bool log = false;
    std::string framesFile;
    std::string stateFile;
};

int Fail(const std::string& message) {
    std::cerr << "nvc11-radio: " << message << "\n";
    return 2;
}

// Parses a hex address of the memory; false on bad text.
bool ParseAddress(const std::string& text, int& address) {
    if (text.empty() || text.size() > 4 || !nvc::IsHexText(text)) return false;
    address = nvc::HexToInt(text);
    return true;
}

// Parses a decimal count; false on bad text.
bool ParseCount(const std::string& text, int& count) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    count = std::atoi(text.c_str());
    return true;
}

// Splits "FIRST:SECOND" at its colon; false without one.
bool SplitPair(const std::string& text, std::string& first, std::string& second) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    first = text.substr(0, colon);
    second = text.substr(colon + 1);
    return true;
}

// Parses ADDR:N (hex address, decimal count); false on bad text.
bool ParseIgnore(const std::string& text, nvc::sim::RadioOptions& radio) {
    std::string address, count;
    return SplitPair(text, address, count) && ParseAddress(address, radio.ignoreRequestsForAddress) &&
           ParseCount(count, radio.ignoreCount);
}

// Parses MS:N (decimal milliseconds and count); false on bad text.
bool ParseLateAck(const std::string& text, nvc::sim::RadioOptions& radio) {
    std::string ms, count;
    return SplitPair(text, ms, count) && ParseCount(ms, radio.lateAckMs) && ParseCount(count, radio.lateAckCount);
}

// Parses ADDR:MS:AGAIN (hex address, two decimal delays); false on bad text.
bool ParseLateWriteAck(const std::string& text, nvc::sim::RadioOptions& radio) {
    std::string address, delays, ms, again;
    return SplitPair(text, address, delays) && SplitPair(delays, ms, again) &&
           ParseAddress(address, radio.lateWriteAckAt) && ParseCount(ms, radio.lateWriteAckMs) &&
           ParseCount(again, radio.lateRepeatAckMs);
}

// Parses STEP:N (step name, decimal count); false on bad text.
bool ParseIgnoreStep(const std::string& text, nvc::sim::RadioOptions& radio) {
    using nvc::sim::ProtocolStep;
    static const std::pair<const char*, ProtocolStep> kSteps[] = {
        {"program", ProtocolStep::Program},
        {"identify", ProtocolStep::Identify},
        {"identify-ack", ProtocolStep::IdentifyAck},
        {"block-ack", ProtocolStep::BlockAck},
    };
    std::string name, count;
    if (!SplitPair(text, name, count)) return false;
    for (const auto& [stepName, step] : kSteps) {
        if (name != stepName) continue;
        radio.ignoreStep = step;
        return ParseCount(count, radio.ignoreStepCount);
    }
    return false;
}

// Returns an error text, or empty when the arguments are good.
std::string Parse(int argc, char** argv, Arguments& args, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h") help = true;
        else if (option == "--band") { if (!value(args.band)) return "--band needs a band key"; }
        else if (option == "--memory") { if (!value(args.memoryFile)) return "--memory needs a file"; }
        else if (option == "--edition") { if (!value(args.edition)) return "--edition needs a key"; }
        else if (option == "--save") { if (!value(args.saveFile)) return "--save needs a file"; }
        else if (option == "--link") { if (!value(args.link)) return "--link needs a path"; }
        else if (option == "--frames") { if (!value(args.framesFile)) return "--frames needs a file"; }
        else if (option == "--state") { if (!value(args.stateFile)) return "--state needs a file"; }
        else if (option == "--save-each") args.saveEach = true;
        else if (option == "--demo") args.demo = true;
        else if (option == "--echo") args.radio.echo = true;
        else if (option == "--pace") args.pty.pace = true;
        else if (option == "--nak-writes") args.radio.nakWrites = true;
        else if (option == "--unknown-id") args.radio.unknownIdentification = true;
        else if (option == "--silent") args.radio.silent = true;
        else if (option == "--log") args.log = true;
        else if (option == "--ignore") {
            if (!value(text) || !ParseIgnore(text, args.radio)) return "--ignore needs ADDR:N, e.g. 0130:2";
        } else if (option == "--ignore-step") {
            if (!value(text) || !ParseIgnoreStep(text, args.radio))
                return "--ignore-step needs STEP:N, e.g. block-ack:3";
        } else if (option == "--stray-byte") {
            if (!value(text) || !ParseAddress(text, args.radio.strayByteAfterAckOf))
                return "--stray-byte needs a hex address, e.g. 0130";
        } else if (option == "--stray-after") {
            if (!value(text) || !ParseAddress(text, args.radio.strayByteAfterAnswerTo))
                return "--stray-after needs a hex address, e.g. 0130";
        } else if (option == "--late-write-ack") {
            if (!value(text) || !ParseLateWriteAck(text, args.radio))
                return "--late-write-ack needs ADDR:MS:AGAIN, e.g. 0130:300:190";
        } else if (option == "--late-ack") {
            if (!value(text) || !ParseLateAck(text, args.radio)) return "--late-ack needs MS:N, e.g. 400:3";
        } else if (option == "--hang-up") {
            if (!value(text) || !ParseAddress(text, args.radio.hangUpAtAddress))
                return "--hang-up needs a hex address, e.g. 0200";
        } else if (option == "--forget-write") {
            if (!value(text) || !ParseAddress(text, args.radio.forgetWriteAt))
                return "--forget-write needs a hex address, e.g. 0130";
        } else return "unknown option " + option;
    }
    if (!args.band.empty() && !nvc::FindBand(args.band)) return "unknown band " + args.band;
    if (!nvc::FindEdition(args.edition)) return "unknown edition " + args.edition;
    if (args.saveEach && args.saveFile.empty()) return "--save-each needs --save FILE";
    if (args.demo && (!args.memoryFile.empty() || !args.band.empty())) return "--demo goes with neither --memory nor --band";
    return {};
}

// The memory to start from: the file given, the demo memory, or the default image of the
// edition and band.
std::string InitialMemory(const Arguments& args, nvc::sim::Memory& memory) {
    if (!args.memoryFile.empty()) return nvc::sim::LoadRadioMemory(args.memoryFile, memory);
    nvc::AppState state;
    state.EditionKey = args.edition;
    std::string image;
    if (args.demo) image = nvc::sim::DemoImage(state);
    else if (args.band.empty()) nvc::BuildDefaultImage(state, image);
    else nvc::ApplyBand(state, image, args.band);
    if (!nvc::sim::MemoryFromImage(image, memory)) return "the default image is incomplete";
    return {};
}

// Points `link` at the device, replacing an old link there but never another kind of file.
bool MakeLink(const std::string& link, const std::string& device) {
    struct stat existing {};
    if (lstat(link.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode)) unlink(link.c_str());
    return symlink(device.c_str(), link.c_str()) == 0;
}

// SIGINT and SIGTERM end the service loop so that the memory is saved on the way out.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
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

std::string Hex(const Bytes& bytes) { return nvc::BytesToHex(bytes.data(), bytes.size()); }

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    bool help = false;
    const std::string parseError = Parse(argc, argv, args, help);
    if (!parseError.empty()) return Fail(parseError + "\n" + kUsage);
    if (help) {
        std::cout << kUsage;
        return 0;
    }
    nvc::sim::Memory memory{};
    if (const std::string error = InitialMemory(args, memory); !error.empty()) return Fail(error);
    args.radio.bandKey = args.band;  // empty: the band of the memory's identifier field

    nvc::sim::VirtualRadio radio(args.radio, memory);
    nvc::sim::PtyRadio pty(radio, args.pty);
    if (const auto error = pty.Open()) return Fail(*error);

    std::ofstream frames;
    if (!args.framesFile.empty()) {
        frames.open(args.framesFile, std::ios::trunc);
        if (!frames) return Fail("cannot write " + args.framesFile);
    }
    if (!args.link.empty() && !MakeLink(args.link, pty.devicePath()))
        return Fail("cannot link " + args.link + " to " + pty.devicePath());
    auto reportState = [&]() {
        if (!args.stateFile.empty() && !WriteStateFile(args.stateFile, radio.StateReport()))
            std::cerr << "nvc11-radio: cannot write " << args.stateFile << "\n";
    };
    reportState();
    InstallStopHandlers();
    std::cout << pty.devicePath() << std::endl;

    nvc::sim::Memory saved = radio.memory();
    auto save = [&]() {
        if (args.saveFile.empty()) return true;
        saved = radio.memory();
        return nvc::sim::SaveRadioMemory(args.saveFile, saved);
    };
    auto afterFrame = [&](const Bytes& frame, const Bytes& reply) {
        if (args.log) std::cerr << "<- " << Hex(frame) << "\n-> " << Hex(reply) << "\n";
        if (frames.is_open()) frames << Hex(frame) << std::endl;
        reportState();
        if (args.saveEach && radio.memory() != saved && !save()) std::cerr << "nvc11-radio: cannot save\n";
    };
    const auto error = pty.Serve([] { return stopRequested != 0; }, afterFrame);

    int status = 0;
    if (error) status = Fail(*error);
    if (!save()) status = Fail("cannot save " + args.saveFile);
    if (!args.link.empty()) unlink(args.link.c_str());
    return status;
}
