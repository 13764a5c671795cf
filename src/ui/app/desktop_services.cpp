#include "ui/app/desktop_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace nvc::ui {

bool OpenDocumentWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool StartOwnExecutable(const QString& workingDir) {
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, workingDir);
}

}  // namespace nvc::ui
