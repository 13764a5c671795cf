// nvc11: the desktop programming tool. Program files are found as program_places.h says.
#include <QApplication>

#include "core/app/app_state.h"
#include "core/app/program_places.h"
#include "core/app/settings_store.h"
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
