#pragma once
// What a fleet run does: one job (write one memory into every radio, or read every
// radio into a file of its own) on a list of ports, each port with a worker of its own.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/link/transfers.h"

namespace nvc {

enum class FleetJob { Write, Read };

// The write's band question (a radio of another band than the memory), answered up front.
enum class OtherBandPolicy {
    Skip,  // leave that radio as it is
    Write  // write it all the same
};

struct FleetPort {
    std::string name;    // as the user gave it: "com3" or a device path
    std::string device;  // what is opened (PortDevice of the name)
    std::string label = {};  // its folder and file name part in this run (LabelPorts)
};

struct FleetPlan {
    FleetJob job = FleetJob::Write;
    std::vector<FleetPort> ports;
    // Write: the memory and its band; the copy first and the check after, as for one radio.
    // Backups go to a folder per port inside the backup folder, so that each copy names its
    // cable and two ports never race for one file name.
    std::string image;
    std::string imageBandKey;
    WriteSafety safety;
    OtherBandPolicy otherBand = OtherBandPolicy::Skip;
    // Read: the folder that receives one parameter file per radio.
    std::string readFolder;
    // After each radio the port waits for the next one (the radio removed, another attached).
    bool repeat = false;
    // How often a waiting port looks for a radio.
    std::chrono::milliseconds probeInterval{1000};
    // The CSV record, one row per radio, appended; empty: none.
    std::string recordPath;
};

// A short name of a port for file names and folders: "com3", or the device path without
// "/dev/" and with '/' as '-' ("ttyUSB0", "pts-4"). A name that would be "." or ".." keeps
// its folders and spells the dots out: "/dev/.." gives "dev-dotdot".
std::string PortLabel(const std::string& portName);
// Gives every port of the plan its label: PortLabel of its name, and "-2", "-3", ... after a
// label an earlier port has (letter case aside), so that each port has a folder of its own.
void LabelPorts(FleetPlan& plan);

}  // namespace nvc
