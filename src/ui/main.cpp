// nvc11: the desktop programming tool. Program files are looked up in the working directory.
#include <QApplication>
#include <QDir>

#include "core/app/app_state.h"
#include "ui/app/application.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_dialogs.h"
#include "ui/app/radio_picture.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(nvc::ui::kDefaultCaption);
    QApplication::setWindowIcon(QIcon(nvc::ui::DrawRadioIcon(64)));

    nvc::AppState state;
    nvc::ui::QtMessageBoxes messages;
    nvc::ui::QtFileChooser files;
    nvc::ui::DesktopServices services{&messages, &files, nvc::ui::OpenDocumentWithDesktop,
                                      nvc::ui::StartOwnExecutable};
    nvc::ui::CNvc11App app(state, services);
    if (!app.InitInstance(QDir::currentPath().toStdString(), true)) return 1;
    messages.SetParent(app.MainFrame());
    files.SetParent(app.MainFrame());
    return application.exec();
}
