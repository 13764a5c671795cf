#pragma once
// Start-up of the desktop program: the process-wide state, the locale, the main frame
// with its splash, the localised and pruned menus, the status panes, the placement of
// the frame and the one child window with the main form, then the title.
#include <QPointer>
#include <memory>
#include <string>

#include "core/app/app_state.h"
#include "core/app/program_places.h"
#include "ui/app/desktop_services.h"
#include "ui/app/frame_placement.h"

class QTranslator;

namespace nvc::ui {

class CMainFrame;
class CSplashWnd;

// The state before any window exists: where the program files are, debug marker, port
// setting, the stored language range (English when none is stored), and the edition's
// default image with its band.
void PrepareState(AppState& state, const ProgramPlaces& places);

class CNvc11App {
public:
    CNvc11App(AppState& state, DesktopServices services);
    ~CNvc11App();

    // False when the main window or its child could not be built. Given a plain directory,
    // the program runs portable there (settings and marker in it, catalogue and manual
    // looked up there first).
    bool InitInstance(const ProgramPlaces& places, bool showSplash);
    bool InitInstance(const std::string& programDir, bool showSplash);
    CMainFrame* MainFrame() const { return frame_.get(); }

private:
    AppState& state_;
    DesktopServices services_;
    std::unique_ptr<CMainFrame> frame_;
    QPointer<CSplashWnd> splash_;
    std::unique_ptr<QTranslator> qtTexts_;
};

}  // namespace nvc::ui
