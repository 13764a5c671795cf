#pragma once
// The command line of nvc11-radio: the options of one radio, and of several radios served
// at once (--count N, with --radio K for the options of one of them).
#include <map>
#include <string>
#include <vector>

#include "sim/pty_radio.h"
#include "sim/virtual_radio.h"

namespace nvc::sim {

extern const char* const kRadioUsage;

// What one radio is started with.
struct RadioArguments {
    RadioOptions radio;
    PtyOptions pty;
    std::string band;
    std::string memoryFile;
    bool demo = false;
    std::string edition;  // empty: the built edition
    std::string saveFile;
    bool saveEach = false;
    std::string link;
    bool log = false;
    std::string framesFile;
    std::string stateFile;
};

struct ProgramArguments {
    bool help = false;
    // One entry per radio, in order (radio 1 first).
    std::vector<RadioArguments> radios;
};

// Parses the arguments after the program name; an error text, or empty when they are good.
std::string ParseProgramArguments(const std::vector<std::string>& args, ProgramArguments& program);

}  // namespace nvc::sim
