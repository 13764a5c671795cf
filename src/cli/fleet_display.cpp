/*
 * Renders the fleet run for the user. On a terminal, Show redraws one table in place with a row
 * per port, moving the cursor back over the lines it drew last time. Elsewhere it prints a line
 * only for each phase change and each new record, keeping per-port and per-record counters between
 * calls. Summary closes the run with counts per outcome and the error of each radio that did not
 * end ok.
 */
#include "cli/fleet_display.h"

#include <algorithm>
#include <cstdio>

namespace nvc::cli {

namespace {

constexpr int kBarWidth = 10;
constexpr size_t kStateWidth = 24;
constexpr size_t kBandWidth = 7;

// Pads to width and adds one separating space; longer text is kept whole, so Padded("COM1", 6)
// gives "COM1   " and a longer port name pushes the later columns right.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text + ' ';
}

}  // namespace

std::string ProgressText(int percent) {
    percent = std::clamp(percent, 0, 100);
    // Integer division rounds down: 57 fills 5 of 10 cells, giving "[#####.....]  57%", and
    // anything above 100 is clamped to a full bar.
    const int filled = kBarWidth * percent / 100;
    char number[8];
    std::snprintf(number, sizeof number, "%3d%%", percent);
    // Appended piece by piece: GCC 12 warns falsely about "text" + std::string temporaries.
    std::string bar(1, '[');
    bar.append(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kBarWidth - filled), '.');
    return bar.append("] ").append(number);
}

// Widths below 40 are raised to 40, so lines are never cut shorter than 39 characters.
FleetDisplay::FleetDisplay(std::ostream& out, bool terminal, int width)
    : out_(out), terminal_(terminal), width_(std::max(width, 40)) {}

void FleetDisplay::Show(const std::vector<FleetPortStatus>& ports, const std::vector<RadioRecord>& records) {
    if (terminal_) DrawTable(ports);
    else PrintChanges(ports, records);
}

void FleetDisplay::DrawTable(const std::vector<FleetPortStatus>& ports) {
    // The port column starts at the width of the "PORT" heading and grows to the longest port
    // name.
    size_t portWidth = 4;
    for (const FleetPortStatus& port : ports) portWidth = std::max(portWidth, port.port.size());
    std::vector<std::string> lines;
    lines.push_back(Padded("PORT", portWidth) + Padded("STATE", kStateWidth) + Padded("BAND", kBandWidth) +
                    Padded("PROGRESS", ProgressText(0).size()) + "RESULT");
    for (const FleetPortStatus& port : ports) {
        std::string result = port.phase == FleetPhase::PortUnavailable ? port.portError : port.result;
        const int count = port.radiosOk + port.radiosNotOk;
        // Once a port has handled more than one radio, the count comes first, e.g. "#3 " before
        // the result.
        if (count > 1) result = std::string(1, '#').append(std::to_string(count)).append(" ").append(result);
        lines.push_back(Padded(port.port, portWidth) + Padded(PortStateText(port), kStateWidth) +
                        Padded(port.band, kBandWidth) + Padded(ProgressText(port.percent), ProgressText(0).size()) +
                        result);
    }
    // Back to the first line of the last drawing; each line is cut to the terminal's width
    // so that none wraps and the next drawing lands on the same lines.
    if (linesDrawn_ > 0) out_ << "\x1b[" << linesDrawn_ << "A";
    for (std::string& line : lines) {
        if (line.size() > static_cast<size_t>(width_ - 1)) line.resize(static_cast<size_t>(width_ - 1));
        // Carriage return and erase-line clear the old row first, so a shorter new row leaves no
        // remnant of a longer one.
        out_ << "\r\x1b[2K" << line << '\n';
    }
    out_ << std::flush;
    linesDrawn_ = static_cast<int>(lines.size());
}

void FleetDisplay::PrintChanges(const std::vector<FleetPortStatus>& ports, const std::vector<RadioRecord>& records) {
    // Ports start as Starting, so that phase is never printed; Finished is skipped as well,
    // because the record line below reports the end.
    phasesShown_.resize(ports.size(), FleetPhase::Starting);
    for (size_t i = 0; i < ports.size(); ++i) {
        const FleetPortStatus& port = ports[i];
        if (port.phase == phasesShown_[i] || port.phase == FleetPhase::Finished) continue;
        phasesShown_[i] = port.phase;
        out_ << port.port << ": " << PhaseText(port.phase);
        if (port.phase == FleetPhase::PortUnavailable) out_ << ": " << port.portError;
        out_ << '\n';
    }
    // recordsShown_ resumes where the last call stopped, which assumes records only ever grow at
    // their end.
    for (; recordsShown_ < records.size(); ++recordsShown_) {
        const RadioRecord& record = records[recordsShown_];
        out_ << record.port << ": " << OutcomeText(record.outcome) << ": ";
        if (record.ok()) {
            out_ << (record.band.empty() ? "unknown band" : "band " + record.band);
            if (!record.verify.empty()) out_ << ", " << record.verify;
            if (!record.file.empty()) out_ << ", " << record.file;
        } else {
            out_ << record.error;
        }
        out_ << '\n';
    }
    out_ << std::flush;
}

void FleetDisplay::Summary(const std::vector<RadioRecord>& records) {
    int counts[4] = {0, 0, 0, 0};
    // The outcome's enum value is the index, so the labels below take the order done, skipped,
    // failed, stopped.
    for (const RadioRecord& record : records) ++counts[static_cast<int>(record.outcome)];
    out_ << records.size() << (records.size() == 1 ? " radio: " : " radios: ") << counts[0] << " done, " << counts[1]
         << " skipped, " << counts[2] << " failed";
    if (counts[3] > 0) out_ << ", " << counts[3] << " stopped";
    const auto partly = std::count_if(records.begin(), records.end(), [](const RadioRecord& r) { return r.partlyWritten; });
    if (partly > 0)
        out_ << "; " << partly << (partly == 1 ? " radio is" : " radios are")
             << " partly written and must be written again before use";
    out_ << '\n';
    for (const RadioRecord& record : records)
        if (!record.ok()) out_ << "  " << record.port << ": " << OutcomeText(record.outcome) << ": " << record.error << '\n';
    out_ << std::flush;
}

}  // namespace nvc::cli
