#pragma once
// What the main frame needs from the desktop beyond its own widgets: the message and
// file dialogs, the document opener for help, the restart after a language switch and
// the serial ports of the windows that talk to the radio. The program passes the real
// ones; tests pass recorders and a virtual radio in the same process.
#include <QString>
#include <functional>
#include <memory>

#include "core/app/message_box.h"
#include "core/link/link_timeouts.h"
#include "core/link/serial_control.h"
#include "ui/app/file_chooser.h"

namespace nvc::ui {

// A serial control over a real port (QSerialPort).
std::unique_ptr<SerialControl> MakeQtSerialControl();

struct DesktopServices {
    MessageBoxes* messages = nullptr;
    FileChooser* files = nullptr;
    // Opens a document with the desktop's default viewer; the path is one argument, no shell.
    std::function<bool(const QString& path)> openDocument;
    // Starts a new instance of this program in the given directory.
    std::function<bool(const QString& workingDir)> startNewInstance;
    // Makes the serial control that a window talking to the radio owns, one per window.
    std::function<std::unique_ptr<SerialControl>()> makeSerialControl = MakeQtSerialControl;
    // How long those windows wait for each answer of the radio: the protocol's figures.
    LinkTimeouts linkTimeouts = {};
};

// The real services: QDesktopServices for documents, QProcess for the restart.
bool OpenDocumentWithDesktop(const QString& path);
bool StartOwnExecutable(const QString& workingDir);

}  // namespace nvc::ui
