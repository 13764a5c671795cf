#pragma once
// The ports the fleet window offers: every port named in section [ports] of the settings
// (com1 .. com16, in order), then every serial device of the machine no such port names.
#include <QList>
#include <QString>

#include "core/app/app_state.h"

namespace nvc::ui {

struct FleetPortChoice {
    QString name;         // "com3" or a device path, as the fleet plan takes it
    QString device;       // what is opened
    QString description;  // what the system says of the device, if anything
};

QList<FleetPortChoice> FleetPortChoices(const AppState& state);

}  // namespace nvc::ui
