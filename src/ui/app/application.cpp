/*
 * Starts the program in a fixed order. PrepareState fills AppState before any window exists. Then
 * come the C locale, the application font and Qt's translator, and the main frame with its radio
 * and alignment windows and an optional splash. After that the menus and port text are set, the
 * frame is placed on the primary screen, the main form child and its editor windows and
 * channel-plan commands are added, and the title is refreshed. The application owns the frame and
 * the translator. The splash is parented to the frame and held through a QPointer, which reads
 * null once the splash is destroyed.
 */
#include "ui/app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QScreen>
#include <clocale>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/file_helpers.h"
#include "core/app/language_choice.h"
#include "core/app/settings_store.h"
#include "core/image/hex_codec.h"
#include "ui/alignment/alignment_windows.h"
#include "ui/editor/channel_plan_commands.h"
#include "ui/app/app_font.h"
#include "ui/app/main_frame.h"
#include "ui/app/splash_window.h"
#include "ui/editor/editor_windows.h"
#include "ui/link/radio_windows.h"

namespace nvc::ui {

// The program places are stored first, because the debug marker and the settings read afterwards
// are looked up through state.
void PrepareState(AppState& state, const ProgramPlaces& places) {
    state.EditionKey = kBuiltEditionKey;
    state.ProgramVersion = kBuiltProgramVersion;
    PlaceProgramFiles(state, places);
    state.DebugFlag = FileExists(DebugMarkerFile(state));
    // Test mode starts unlocked exactly when the debug marker file exists.
    state.TestUnlocked = state.DebugFlag;
    state.LanguageOffset = StoredLanguageOffset(state);
    state.PortName = ReadSetting(state, "computer", "com");
    BuildDefaultImage(state, state.CurrentImage);
    state.CurrentFilePath.clear();
    DetectBand(state, state.CurrentImage);
    // The saved copy equals the fresh default image, so CurrentImage != SavedImage is false and
    // closing asks no unsaved-changes question.
    state.SavedImage = state.CurrentImage;
    state.ReadFromRadio = false;
}

CNvc11App::CNvc11App(AppState& state, DesktopServices services)
    : state_(state), services_(std::move(services)) {}

CNvc11App::~CNvc11App() = default;

// Keeps the current places but works in the given directory, and clears the user settings
// directory so settings are kept there.
bool CNvc11App::InitInstance(const std::string& programDir, bool showSplash) {
    ProgramPlaces places = CurrentProgramPlaces();
    places.workingDir = programDir;
    places.userSettingsDir.clear();
    return InitInstance(places, showSplash);
}

bool CNvc11App::InitInstance(const ProgramPlaces& places, bool showSplash) {
    PrepareState(state_, places);
    // Numbers are formatted and parsed with the user's decimal separator from here on: the
    // C library's locale follows the environment (as Qt also sets it), and every number of
    // the image is formatted and read back through that same C library locale.
    std::setlocale(LC_ALL, "");
    // Runs after PrepareState, because AppFont picks its face from the stored LanguageOffset.
    QApplication::setFont(AppFont(state_));
    // Qt's own texts (file and print dialogs, window menus) in the interface's language where
    // Qt has them.
    if (state_.LanguageOffset == kChineseOffset && !qtTexts_) {
        // If the catalogue fails to load, the translator stays allocated but is never installed,
        // and Qt's texts stay as built in.
        qtTexts_ = std::make_unique<QTranslator>();
        if (qtTexts_->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(qtTexts_.get());
    }

    frame_ = std::make_unique<CMainFrame>(state_, services_);
    InstallRadioWindows(*frame_);
    InstallAlignmentWindows(*frame_);
    // The splash is a child of the frame; without showSplash, splash_ stays null and the show and
    // raise below are skipped.
    if (showSplash) splash_ = new CSplashWnd(state_, frame_.get());
    if (splash_) splash_->show();

    frame_->LocaliseMenus();
    frame_->PruneMenus();
    // The stored port setting is shown upper-cased, so "com3" appears as "COM3".
    frame_->SetPortText(QString::fromStdString(ReadSetting(state_, "computer", "com")).toUpper());

    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the frame's default size stands in for the screen, and all of it
    // counts as available.
    const QSize screenSize = screen ? screen->geometry().size() : QSize(kFrameWidth, kFrameHeight);
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), screenSize);
    const QRect placed = FrameRect(screenSize, available);
    frame_->resize(placed.size());
    frame_->move(placed.topLeft());

    // Fails after the frame is built but before it is shown. The editor windows and channel-plan
    // commands are installed only once the main form child exists.
    if (!frame_->CreateMainFormChild()) return false;
    InstallEditorWindows(*frame_);
    InstallChannelPlanCommands(*frame_);
    frame_->show();
    // Runs after show(), once the frame has its decorations, so the frame fits within the
    // available area.
    KeepOnScreenOnceDecorated(*frame_, available);
    // Brings the splash back above the frame that has just been shown.
    if (splash_) splash_->raise();
    frame_->RefreshTitle();
    return true;
}

}  // namespace nvc::ui
