#pragma once
// What the main frame needs from the desktop beyond its own widgets: the message and
// file dialogs, the document opener for help, and the restart after a language switch.
// The program passes the real ones; tests pass recorders.
#include <QString>
#include <functional>

#include "core/app/message_box.h"
#include "ui/app/file_chooser.h"

namespace nvc::ui {

struct DesktopServices {
    MessageBoxes* messages = nullptr;
    FileChooser* files = nullptr;
    // Opens a document with the desktop's default viewer; the path is one argument, no shell.
    std::function<bool(const QString& path)> openDocument;
    // Starts a new instance of this program in the given directory.
    std::function<bool(const QString& workingDir)> startNewInstance;
};

// The real services: QDesktopServices for documents, QProcess for the restart.
bool OpenDocumentWithDesktop(const QString& path);
bool StartOwnExecutable(const QString& workingDir);

}  // namespace nvc::ui
