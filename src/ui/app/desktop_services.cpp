/*
 * Gives the desktop services their real actions: a serial control over QSerialPort, opening a
 * local file with the desktop's default handler, and starting this executable again, detached, in
 * a given directory.
 */
#include "ui/app/desktop_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "serial/qt_serial_control.h"

namespace nvc::ui {

std::unique_ptr<SerialControl> MakeQtSerialControl() { return std::make_unique<QtSerialControl>(); }

bool OpenDocumentWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool StartOwnExecutable(const QString& workingDir) {
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, workingDir);
}

}  // namespace nvc::ui
