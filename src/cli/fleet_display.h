#pragma once
// What nvc11-cli fleet prints while it runs: on a terminal a table of the ports redrawn in
// place (port, state, band, progress, result); otherwise plain lines, one for each change
// of a port's state and one for each radio finished. At the end, a summary of the radios.
#include <ostream>
#include <string>
#include <vector>

#include "core/fleet/fleet_record.h"
#include "core/fleet/fleet_status.h"

namespace nvc::cli {

class FleetDisplay {
public:
    // `terminal`: redraw a table in place; `width`: the terminal's columns.
    FleetDisplay(std::ostream& out, bool terminal, int width);

    // The ports as they stand, and every record so far.
    void Show(const std::vector<FleetPortStatus>& ports, const std::vector<RadioRecord>& records);
    // The summary: how many radios were done, skipped and failed (and how many are partly
    // written), and why each one was not done.
    void Summary(const std::vector<RadioRecord>& records);

private:
    void DrawTable(const std::vector<FleetPortStatus>& ports);
    void PrintChanges(const std::vector<FleetPortStatus>& ports, const std::vector<RadioRecord>& records);

    std::ostream& out_;
    bool terminal_;
    int width_;
    int linesDrawn_ = 0;
    std::vector<FleetPhase> phasesShown_;
    size_t recordsShown_ = 0;
};

// "[########........]  50%".
std::string ProgressText(int percent);

}  // namespace nvc::cli
