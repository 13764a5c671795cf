/*
 * Converts the candidate manual paths from DataFilePlaces to Qt strings and returns the first one
 * that names an existing regular file, or an empty string when none does.
 */
#include "ui/app/user_manual.h"

#include <QFileInfo>

#include "core/app/program_places.h"

namespace nvc::ui {

namespace {
constexpr const char* kManualFile = "help/index.html";
}  // namespace

QStringList UserManualPlaces(const AppState& state) {
    QStringList places;
    for (const std::string& place : DataFilePlaces(state, kManualFile)) places << QString::fromStdString(place);
    return places;
}

QString FindUserManual(const AppState& state) {
    for (const QString& place : UserManualPlaces(state))
        if (QFileInfo(place).isFile()) return place;
    return {};
}

}  // namespace nvc::ui
