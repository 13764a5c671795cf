/*
 * Builds the fleet port choices in two passes. The first pass takes each configured port from com1
 * to kHighestPortNumber whose setting is not empty. The second takes each found serial device
 * whose path no earlier choice already opens.
 */
#include "ui/link/fleet_port_choices.h"

#include "core/app/settings_store.h"
#include "core/link/port_names.h"
#include "ui/app/qt_text.h"
#include "ui/link/serial_device_list.h"

namespace nvc::ui {

QList<FleetPortChoice> FleetPortChoices(const AppState& state) {
    QList<FleetPortChoice> choices;
    for (int number = 1; number <= kHighestPortNumber; ++number) {
        const std::string name = "com" + std::to_string(number);
        if (ReadSetting(state, "ports", name).empty()) continue;
        choices.push_back({Q(name), Q(PortDevice(state, name)), {}});
    }
    for (const SerialDevice& device : FoundSerialDevices()) {
        bool named = false;
        // Devices are matched by path, so a device already named by a comN entry is not listed
        // twice.
        for (const FleetPortChoice& choice : choices) named = named || choice.device == device.path;
        if (named) continue;
        const QString label = DeviceLabel(device);
        // The description starts three characters after the path inside the label, skipping the
        // separator between them.
        const QString description = label == device.path ? QString() : label.mid(device.path.size() + 3);
        choices.push_back({device.path, device.path, description});
    }
    return choices;
}

}  // namespace nvc::ui
