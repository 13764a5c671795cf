#include "ui/app/user_manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace nvc::ui {

namespace {
constexpr const char* kManualFile = "help/index.html";
}  // namespace

QStringList UserManualPlaces(const AppState& state) {
    return {QDir(QCoreApplication::applicationDirPath()).filePath(kManualFile),
            QDir(QString::fromStdString(state.ProgramDir)).filePath(kManualFile)};
}

QString FindUserManual(const AppState& state) {
    for (const QString& place : UserManualPlaces(state))
        if (QFileInfo(place).isFile()) return place;
    return {};
}

}  // namespace nvc::ui
