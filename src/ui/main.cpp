// nvc11: the desktop programming tool. Program files are found as program_places.h says.
#include <QApplication>
#include <cstdio>
#ifdef _WIN32
#include <windows.h>
#endif

#include "core/app/app_state.h"
#include "core/app/program_places.h"
#include "core/app/settings_store.h"
#include "core/app/version_text.h"
#include "ui/app/application.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_dialogs.h"
#include "ui/app/radio_picture.h"

int main(int argc, char** argv) {
    // Answered before Qt starts, so that it works without a display too.
    if (nvc::AsksForVersion(argc, argv)) {
#ifdef _WIN32
        // A windowed program has no console of its own: print into the one it was started from.
        if (AttachConsole(ATTACH_PARENT_PROCESS)) (void)std::freopen("CONOUT$", "w", stdout);
#endif
        std::fputs(nvc::VersionText("nvc11").c_str(), stdout);
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(nvc::ui::kDefaultCaption);
    // The window carries the desktop entry's name, so that docks and task bars show the
    // entry's icon and name for it (the Wayland application id; StartupWMClass on X11).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nvc11.nvc11"));
    QApplication::setWindowIcon(QIcon(nvc::ui::DrawRadioIcon(64)));

    nvc::AppState state;
    nvc::ui::QtMessageBoxes messages;
    nvc::ui::QtFileChooser files;
    nvc::ui::DesktopServices services{&messages, &files, nvc::ui::OpenDocumentWithDesktop,
                                      nvc::ui::StartOwnExecutable};
    nvc::ui::CNvc11App app(state, services);
    if (!app.InitInstance(nvc::CurrentProgramPlaces(), true)) return 1;
    messages.SetParent(app.MainFrame());
    messages.SetButtonTexts(nvc::ui::ButtonTexts(state));
    files.SetParent(app.MainFrame());
    // Without a catalogue every menu and text is empty: say where it was looked for.
    const std::string missing = nvc::MissingCatalogueText(state);
    if (!missing.empty())
        messages.Show({missing, std::string(nvc::ui::kDefaultCaption), nvc::Buttons::Ok, nvc::Icon::Warning,
                       nvc::Answer::Ok});
    return application.exec();
}
