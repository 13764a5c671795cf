/*
 * Turns a --ports list, or the serial devices the system reports, into FleetPort entries.
 * PortsOfList splits the list at commas and trims each piece. It maps each name through
 * PortDevice, then resolves each device's links so that two names reaching one device are refused.
 * AllSerialPorts takes each path Qt reports as both name and device, sorted by path.
 */
#include "cli/fleet_ports.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <filesystem>

#include "core/app/text_helpers.h"
#include "core/link/port_names.h"

namespace nvc::cli {

namespace {

// The device a path finally leads to (links followed), to tell two names of one device.
std::string ResolvedDevice(const std::string& device) {
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and keeps the rest as written; on
    // any filesystem error the device string is kept as given, so the comparison falls back to the
    // text.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(device, error);
    return error ? device : resolved.string();
}

// Always yields one more part than there are commas: "a,,b" gives "a", "", "b". The last piece is
// taken with length npos - start, which substr clamps to the rest of the string.
std::vector<std::string> SplitAtCommas(const std::string& list) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        parts.push_back(TrimText(list.substr(start, comma - start)));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

std::optional<std::vector<FleetPort>> PortsOfList(const AppState& state, const std::string& list, std::string& error) {
    std::vector<FleetPort> ports;
    std::vector<std::string> resolved;
    for (const std::string& name : SplitAtCommas(list)) {
        // Parts left empty by doubled or trailing commas are skipped, so they do not count as
        // ports.
        if (name.empty()) continue;
        const std::string device = PortDevice(state, name);
        if (device.empty()) {
            error = "not a port: " + name + " (com1 .. com16 or a device path)";
            return std::nullopt;
        }
        const std::string real = ResolvedDevice(device);
        // resolved runs in step with ports, so the index of the match finds the name given first.
        if (const auto same = std::find(resolved.begin(), resolved.end(), real); same != resolved.end()) {
            error = name + " and " + ports[static_cast<size_t>(same - resolved.begin())].name + " are the same device " +
                    real;
            return std::nullopt;
        }
        resolved.push_back(real);
        ports.push_back({name, device});
    }
    // A list of only commas or blanks ends here with no ports and the reason set.
    if (ports.empty()) error = "no ports given";
    if (ports.empty()) return std::nullopt;
    return ports;
}

std::vector<FleetPort> AllSerialPorts() {
    std::vector<FleetPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const std::string path = info.systemLocation().toStdString();
        ports.push_back({path, path});
    }
    std::sort(ports.begin(), ports.end(), [](const FleetPort& a, const FleetPort& b) { return a.name < b.name; });
    return ports;
}

}  // namespace nvc::cli
