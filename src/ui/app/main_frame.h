#pragma once
// The program's MDI frame window: menus, toolbar, two-pane status bar, the file
// commands on the current image with their unsaved-changes prompts (file_commands.cpp),
// the test password gate, help, the language switch and the opening of the child forms.
#include <QKeySequence>
#include <QMainWindow>
#include <QStyle>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "ui/app/desktop_services.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace nvc::ui {

class CMainFrm;
class ImageHistory;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(AppState& state, DesktopServices services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    AppState& State() { return state_; }
    const DesktopServices& Services() const { return services_; }
    std::string Message(int number) const;

    // The action of a command id (also the ids removed from the menus), or nullptr.
    QAction* Action(int commandId) const;
    QMdiArea* MdiArea() const { return mdiArea_; }
    QToolBar* ToolBar() const { return toolBar_; }

    // Start-up: the menu texts from the catalogue, the removed entries, the gray ones.
    void LocaliseMenus();
    void PruneMenus();
    // The one child window holding the main form; created once at start-up.
    CMainFrm* CreateMainFormChild();
    // The main form, or nullptr should it ever be gone.
    CMainFrm* MainForm() const;

    // Status pane 1 shows this text (the port, upper case).
    void SetPortText(const QString& text);
    QString StatusPaneText(int pane) const;
    void RefreshStatusPanes();
    // The title's text from the edition, version and band of the image; the file's name
    // and an unsaved mark go before it ("radio.dat* - NVC446 V2.13    [UHF:446MHz]").
    void RefreshTitle();

    // Runs the command as its menu entry, toolbar button or accelerator would.
    void OnCommand(int commandId);

    // File commands. Save returns true when the image was written.
    void OnFileNew();
    void OnFileOpen();
    // A file of the recent-files list: the unsaved-changes prompt, then open it.
    void OnOpenRecent(const std::string& path);
    bool OnFileSave();
    void OnFileSaveAs();
    void OnTestPassword();
    void OnHelp();
    void OnLanguage(int commandId);
    void OnAbout();

    // Places for the windows that talk to the radio and the further forms, wired by
    // whoever builds them. A modal command (Read, Write, Test mode, Batch write, link
    // test) without a handler does nothing; a form command without a factory too.
    void SetCommandHandler(int commandId, std::function<void()> handler);
    void SetFormFactory(int commandId, std::function<QWidget*()> factory);
    // The open child window of a form command, or nullptr.
    QMdiSubWindow* FormWindow(int commandId) const;
    // Activates the form's window when it is open, else creates it; true when created.
    bool OpenOrActivateForm(int commandId);

    // The unsaved-work question of New, Open and Read (the band change asks the same one
    // through its form). False: keep the image.
    bool PromptBeforeReplacingImage();

    // The undo history of the image; New, Open and Read clear it.
    ImageHistory& History() { return *history_; }
    // Every open form shows the current image again (after undo and redo).
    void RedisplayImage();

signals:
    // The title and the status bar show the current file and image again (also on the
    // status bar's periodic refresh): windows that name them follow.
    void ImageStateShown();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Positions in the menu bar.
    enum MenuPosition { kFileMenu, kSettingsMenu, kEditMenu, kToolsMenu, kHelpMenu, kTestMenu };
    // One menu entry: the menus and the toolbar are both built from a table of these.
    struct CommandRow {
        int menu = 0;     // position in the menu bar
        int id = 0;       // command id; 0 a separator, kRecentFiles the recent files' place
        int text = 0;     // catalogue number of the entry's text
        int prompt = 0;   // catalogue number of the status-bar prompt and tooltip; 0 none
        QKeySequence shortcut = {};
        // What the command does; nullptr: the window wired with SetCommandHandler.
        void (*handler)(CMainFrame&, int commandId) = nullptr;
        int button = 0;   // toolbar position from 1, a gap places a separator; 0 no button
        int buttonText = 0;
        QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    };
    static constexpr int kRecentFiles = -1;
    static std::vector<CommandRow> CommandTable();

    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    // The action of a table row, with its text, prompt and shortcut, kept in the frame.
    QAction* CreateAction(const CommandRow& row);
    void EnableTestCommands(bool enabled);
    void RunTestCommand(int commandId);
    // The window a command opens, wired with SetCommandHandler; nothing without one.
    void RunCommandHandler(int commandId);
    // Asks about unsaved edits before the program ends; false when the question was
    // dismissed or a chosen save failed.
    bool ClosingPrompt();
    void ImageReplaced();
    // Loads the file into the image; false (after the messages) when it cannot be loaded.
    bool OpenFile(const std::string& path);
    // Tells the user at once when a loaded text is not a radio memory, and what was found;
    // true when it is one.
    bool WarnUnlessMemory(const std::string& text);
    // The title: the file name and unsaved mark before the text of RefreshTitle.
    void ShowTitle();
    // The File menu's entries for the recently used files.
    void RefreshRecentFiles();

    AppState& state_;
    DesktopServices services_;
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* filePane_ = nullptr;
    QLabel* portPane_ = nullptr;
    QString portText_;
    QString titleText_;
    QAction* recentSeparator_ = nullptr;
    QAction* exitSeparator_ = nullptr;
    std::vector<QAction*> recentActions_;
    std::map<int, QAction*> actions_;
    std::vector<QMenu*> menus_;
    // Guarded: a command never reaches a form that is gone.
    QPointer<CMainFrm> mainForm_;
    ImageHistory* history_ = nullptr;
    std::map<int, std::function<void()>> commandHandlers_;
    std::map<int, std::function<QWidget*()>> formFactories_;
    std::map<int, QPointer<QMdiSubWindow>> formWindows_;
    bool closingForRestart_ = false;
};

}  // namespace nvc::ui
