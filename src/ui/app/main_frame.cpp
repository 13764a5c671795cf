/*
 * Builds the menus and the toolbar from one command table, and every entry, button or accelerator
 * ends in OnCommand. OnCommand runs the row's own handler, or else the handler that
 * SetCommandHandler registered for the id. Form commands create their child window through a
 * registered factory and keep it in formWindows_ until it closes. A 250 ms timer and every command
 * refresh the status panes and the title, and ShowTitle emits ImageStateShown each time. The
 * constructor's order matters: the undo history must exist before the menus, and the menus before
 * the toolbar. Closing goes through closeEvent, which may close only the active form window, ask
 * about unsaved work, or skip the question before a restart.
 */
#include "ui/app/main_frame.h"

#include <QAccessible>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "core/alignment/title.h"
#include "core/app/edition.h"
#include "core/app/program_places.h"
#include "core/app/settings_store.h"
#include "core/editor/unsaved_work.h"
#include "core/image/hex_codec.h"
#include "core/image/parameter_file.h"
#include "ui/app/about_dialog.h"
#include "ui/app/app_messages.h"
#include "ui/app/command_ids.h"
#include "ui/app/main_form_child.h"
#include "ui/app/password_dialog.h"
#include "ui/app/qt_text.h"
#include "ui/app/user_manual.h"
#include "ui/alignment/test_freq_form.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"

namespace nvc::ui {
namespace {

// The menus in menu-bar order: object name and the catalogue number of the title.
constexpr std::pair<const char*, int> kMenus[] = {
    {"menu_file", kMsgFileMenu},   {"menu_settings", kMsgSettingsMenu}, {"menu_edit", kMsgEditMenu},
    {"menu_tools", kMsgToolsMenu}, {"menu_help", kMsgHelpMenu},         {"menu_test", kMsgTestMenu},
};

// Minimum width and height, in pixels, of each toolbar button; BuildToolBar picks one by
// LanguageOffset.
constexpr int kEnglishButtonSize = 37;
constexpr int kChineseButtonSize = 35;
constexpr int kPortPaneWidth = 35;
// The status panes follow state changes made by any window, as an idle update would.
constexpr int kStatusRefreshMs = 250;

}  // namespace

// Built anew on every call (BuildMenus, BuildToolBar, LocaliseMenus, OnCommand), so the table is
// the only source of the rows. Fields a row leaves out take CommandRow's defaults: no button, and
// a nullptr handler that sends the command to RunCommandHandler. The lambdas capture nothing, so
// they convert to the plain function pointer in CommandRow.
std::vector<CMainFrame::CommandRow> CMainFrame::CommandTable() {
    using S = QStyle::StandardPixmap;
    const auto form = [](CMainFrame& frame, int id) { frame.OpenOrActivateForm(id); };
    // OpenOrActivateForm returns true only when it created the window, so the title is refreshed
    // only then.
    const auto titledForm = [](CMainFrame& frame, int id) {
        if (frame.OpenOrActivateForm(id)) frame.RefreshTitle();
    };
    // Routed through RunTestCommand, which checks the unlock and the read before the registered
    // handler runs.
    const auto test = [](CMainFrame& frame, int id) { frame.RunTestCommand(id); };
    const auto language = [](CMainFrame& frame, int id) { frame.OnLanguage(id); };
    // Id 0 is a separator, kRecentFiles the place of the recent files; a gap in the toolbar
    // positions places a separator between the buttons.
    return {
        // menu, id, text, prompt, shortcut, handler, toolbar position, button text, icon
        {kFileMenu, cmd::kNew, kMsgNew, kPromptNew, Qt::Key_N, [](CMainFrame& f, int) { f.OnFileNew(); },
         1, kMsgNewButton, S::SP_FileIcon},
        {kFileMenu, cmd::kOpen, kMsgOpen, kPromptOpen, Qt::Key_O, [](CMainFrame& f, int) { f.OnFileOpen(); },
         2, kMsgOpenButton, S::SP_DialogOpenButton},
        {kFileMenu, cmd::kSave, kMsgSave, kPromptSave, Qt::Key_S, [](CMainFrame& f, int) { f.OnFileSave(); },
         3, kMsgSaveButton, S::SP_DialogSaveButton},
        {kFileMenu, cmd::kSaveAs, kMsgSaveAs, kPromptSaveAs, Qt::Key_A,
         [](CMainFrame& f, int) { f.OnFileSaveAs(); }},
        {kFileMenu, 0},
        {kFileMenu, cmd::kImportChannels, kMsgImportChannels, kPromptImportChannels},
        {kFileMenu, cmd::kExportChannels, kMsgExportChannels, kPromptExportChannels},
        {kFileMenu, cmd::kPrintSheet, kMsgPrintSheet, kPromptPrintSheet},
        {kFileMenu, cmd::kExportSheetPdf, kMsgExportSheetPdf, kPromptExportSheetPdf},
        {kFileMenu, kRecentFiles},
        {kFileMenu, cmd::kExit, kMsgExitEntry, kPromptExit, 0, [](CMainFrame& f, int) { f.close(); },
         9, kMsgExitButton, S::SP_DialogCloseButton},

        {kSettingsMenu, cmd::kPortForm, kMsgPortForm, kPromptPortForm, 0, titledForm},
        {kSettingsMenu, 0},
        {kSettingsMenu, cmd::kChinese, kMsgChinese, 0, 0, language},
        {kSettingsMenu, cmd::kEnglish, kMsgEnglish, 0, 0, language},

        {kEditMenu, cmd::kUndo, 0, kPromptUndo, QKeySequence(QKeySequence::Undo)},
        {kEditMenu, cmd::kRedo, 0, kPromptRedo, Qt::CTRL | Qt::Key_Y},
        {kEditMenu, 0},
        {kEditMenu, cmd::kOptionForm, kMsgOptionForm, kPromptOptionForm, 0, form},
        {kEditMenu, cmd::kKeyForm, kMsgKeyForm, kPromptKeyForm, 0, form},
        {kEditMenu, cmd::kTestFrequency, kMsgTestFrequency, kPromptTestFrequency, 0, titledForm},

        // A read replaces the image and its history: the unsaved-work question comes first.
        {kToolsMenu, cmd::kRead, kMsgRead, kPromptRead, Qt::Key_R,
         [](CMainFrame& f, int id) {
             // Calls RunCommandHandler, not OnCommand: OnCommand would find this same row again
             // and ask the unsaved-work question without end.
             if (f.PromptBeforeReplacingImage()) f.RunCommandHandler(id);
         },
         5, kMsgReadButton, S::SP_ArrowDown},
        {kToolsMenu, cmd::kWrite, kMsgWrite, kPromptWrite, Qt::Key_W, nullptr, 6, kMsgWriteButton, S::SP_ArrowUp},
        {kToolsMenu, cmd::kCompareWithRadio, kMsgCompareWithRadio, kPromptCompareWithRadio},
        {kToolsMenu, cmd::kFleetWrite, kMsgFleetWrite, kPromptFleetWrite},
        {kToolsMenu, 0},
        {kToolsMenu, cmd::kTestMode, kMsgTestMode, kPromptTestMode, Qt::Key_M, test},
        {kToolsMenu, cmd::kBatchWrite, kMsgBatchWrite, kPromptBatchWrite, Qt::Key_T, test},
        {kToolsMenu, 0},
        {kToolsMenu, cmd::kTestPassword, kMsgTestPassword, kPromptTestPassword, 0,
         [](CMainFrame& f, int) { f.OnTestPassword(); }},

        {kHelpMenu, cmd::kHelpTopics, kMsgHelpTopics, kPromptHelpTopics, Qt::Key_F1,
         [](CMainFrame& f, int) { f.OnHelp(); }, 8, kMsgHelpButton, S::SP_DialogHelpButton},
        {kHelpMenu, 0},
        {kHelpMenu, cmd::kAbout, kMsgAboutEntry, kPromptAbout, 0, [](CMainFrame& f, int) { f.OnAbout(); }},

        {kTestMenu, cmd::kTest1, kMsgTest1},
        {kTestMenu, cmd::kTest2, kMsgTest2, 0, 0,
         [](CMainFrame& f, int) {
             f.services_.messages->Show({RepeatText("123", 10), std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
         }},
    };
}

// Only members are set up here; LocaliseMenus, PruneMenus and CreateMainFormChild are called
// later, at start-up, by the code that builds the frame.
CMainFrame::CMainFrame(AppState& state, DesktopServices services, QWidget* parent)
    : QMainWindow(parent), state_(state), services_(std::move(services)) {
    setObjectName("main_frame");
    titleText_ = Q(Message(kMsgChannelEdit));
    setWindowTitle(titleText_);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("mdi_area");
    // On a small screen (or a large scale factor) the form scrolls instead of being cut.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // Must come before BuildMenus, because CreateAction takes the Undo and Redo actions from the
    // history. Undo and redo then call back into RedisplayImage.
    history_ = new ImageHistory(state_, [this] { RedisplayImage(); }, this);
    BuildMenus();
    // After BuildMenus: each button copies its status tip and tooltip from Action(id), which is
    // nullptr until the menu action exists.
    BuildToolBar();
    BuildStatusBar();

    // The timer is owned by the frame. Each tick also runs ShowTitle, so the title and
    // ImageStateShown follow changes that other windows make to the state.
    auto* statusTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, &CMainFrame::RefreshStatusPanes);
    statusTimer->start(kStatusRefreshMs);
}

CMainFrame::~CMainFrame() = default;

std::string CMainFrame::Message(int number) const { return LoadMessage(state_, number); }

// Undo and Redo rows have text 0. They get their action from the history instead of a catalogue
// text, and they are left out of OnCommand's wiring.
QAction* CMainFrame::CreateAction(const CommandRow& row) {
    QAction* action = nullptr;
    if (row.id == cmd::kUndo) {
        action = history_->CreateUndoAction(this);
    } else if (row.id == cmd::kRedo) {
        action = history_->CreateRedoAction(this);
    } else {
        action = new QAction(Q(Message(row.text)), this);
        const int id = row.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    // For example, the Save row gets "action_" followed by its command id. Undo and Redo get fixed
    // names.
    action->setObjectName(row.id == cmd::kUndo   ? QString("action_undo")
                          : row.id == cmd::kRedo ? QString("action_redo")
                                                 : QString("action_%1").arg(row.id));
    action->setData(row.id);
    if (!row.shortcut.isEmpty()) {
        action->setShortcut(row.shortcut);
        // WindowShortcut lets the accelerator fire while focus is anywhere in the frame's window,
        // the MDI child forms included.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (row.prompt) {
        const QString prompt = Q(Message(row.prompt));
        action->setStatusTip(prompt);
        action->setToolTip(prompt);
    }
    addAction(action);  // keeps the accelerator alive also when the entry leaves the menu
    // One entry per command id. Separator rows and the recent-files row never reach here, so no id
    // in the table is written twice.
    actions_[row.id] = action;
    return action;
}

// menus_ is filled in kMenus order, which matches MenuPosition, so row.menu indexes menus_
// directly.
void CMainFrame::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("menu_bar");
    for (auto [name, title] : kMenus) {
        QMenu* menu = bar->addMenu(Q(Message(title)));
        menu->setObjectName(name);
        menu->setToolTipsVisible(true);
        menus_.push_back(menu);
    }
    for (const CommandRow& row : CommandTable()) {
        QMenu* menu = menus_[row.menu];
        if (row.id == 0) {
            menu->addSeparator();
        } else if (row.id == kRecentFiles) {
            // Two separators mark the place of the recent-file entries in the File menu, ahead of
            // Exit. They are kept so the list can be refilled later.
            recentSeparator_ = menu->addSeparator();
            exitSeparator_ = menu->addSeparator();
        } else {
            menu->addAction(CreateAction(row));
        }
    }
    RefreshRecentFiles();
}

void CMainFrame::BuildToolBar() {
    toolBar_ = addToolBar(Q(Message(kMsgToolbarName)));
    toolBar_->setObjectName("toolbar");
    toolBar_->setAccessibleName(toolBar_->windowTitle());
    toolBar_->setMovable(true);
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    std::vector<CommandRow> buttons;
    for (const CommandRow& row : CommandTable())
        if (row.button) buttons.push_back(row);
    // The buttons follow their position numbers, not the table's order: New 1, Open 2, Save 3,
    // Read 5, Write 6, Help 8, Exit 9.
    std::sort(buttons.begin(), buttons.end(), [](const CommandRow& a, const CommandRow& b) { return a.button < b.button; });
    const int size = state_.LanguageOffset == kChineseOffset ? kChineseButtonSize : kEnglishButtonSize;
    // Starting at the first button's own position means no separator is placed before it.
    int position = buttons.empty() ? 0 : buttons.front().button;
    for (const CommandRow& button : buttons) {
        // Traced: 1, 2 and 3 add none; 5 > 3+1 adds one before Read; 6 adds none; 8 > 6+1 adds one
        // before Help; 9 adds none.
        if (button.button > position + 1) toolBar_->addSeparator();
        position = button.button;
        // The toolbar has its own action per button so that its text can differ from the menu's.
        auto* action = new QAction(style()->standardIcon(button.icon), Q(Message(button.buttonText)), toolBar_);
        // Every row with a button also has a menu action, because BuildMenus created it first.
        action->setStatusTip(Action(button.id)->statusTip());
        action->setToolTip(Action(button.id)->toolTip());
        action->setObjectName(QString("toolbar_%1").arg(button.id));
        const int id = button.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        toolBar_->addAction(action);
        // widgetForAction returns the tool button the toolbar made for the action. The minimum
        // size is set on that button.
        if (QWidget* widget = toolBar_->widgetForAction(action)) {
            widget->setObjectName(QString("toolbutton_%1").arg(id));
            widget->setMinimumSize(size, size);
        }
    }
    // In Chinese mode a small picture follows the buttons; English mode leaves it out.
    if (state_.LanguageOffset == kChineseOffset) {
        toolBar_->addSeparator();
        // The picture is drawn in code: a 32×32 white pixmap with black lines.
        QPixmap picture(32, 32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        painter.drawRect(8, 4, 15, 25);
        painter.drawLine(12, 4, 12, 0);
        painter.end();
        auto* label = new QLabel(toolBar_);
        label->setObjectName(QString("toolbar_picture_%1").arg(cmd::kToolbarPicture));
        label->setPixmap(picture);
        toolBar_->addWidget(label);
    }
}

// The file pane takes the spare width (stretch 1). The port pane is permanent, on the right, where
// temporary messages do not cover it.
void CMainFrame::BuildStatusBar() {
    filePane_ = new QLabel(this);
    filePane_->setObjectName("status_file");
    portPane_ = new QLabel(this);
    portPane_->setObjectName("status_port");
    portPane_->setMinimumWidth(kPortPaneWidth);
    portPane_->setAlignment(Qt::AlignCenter);
    statusBar()->setObjectName("status_bar");
    statusBar()->addWidget(filePane_, 1);
    statusBar()->addPermanentWidget(portPane_);
    // A message the bar paints over its panes (an entry's prompt, why a typed value was
    // refused) is also its accessible name, so that a screen reader reads it too.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        // The name is set before NameChanged is sent, so an assistive tool that reads the name on
        // the event gets the new text.
        statusBar()->setAccessibleName(message);
        QAccessibleEvent changed(statusBar(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    });
    RefreshStatusPanes();
}

QAction* CMainFrame::Action(int commandId) const {
    auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

// menus_ and kMenus share positions, since BuildMenus built one from the other. Rows with text 0
// (separators, Undo, Redo) keep their texts.
void CMainFrame::LocaliseMenus() {
    for (size_t position = 0; position < menus_.size(); ++position)
        menus_[position]->setTitle(Q(Message(kMenus[position].second)));
    for (const CommandRow& row : CommandTable())
        if (row.text)
            if (QAction* action = Action(row.id)) action->setText(Q(Message(row.text)));
}

void CMainFrame::PruneMenus() {
    // The actions stay in the frame: the commands keep working although no entry shows them.
    menus_[kEditMenu]->removeAction(Action(cmd::kOptionForm));
    menus_[kEditMenu]->removeAction(Action(cmd::kKeyForm));
    QMenu* settings = menus_[kSettingsMenu];
    const QList<QAction*> entries = settings->actions();
    // Removes the separator after Port form only if it is still there. A second call finds just
    // one entry and removes nothing.
    if (entries.size() > 1 && entries[1]->isSeparator()) settings->removeAction(entries[1]);
    settings->removeAction(Action(cmd::kChinese));
    settings->removeAction(Action(cmd::kEnglish));
    // Without the debug flag the Test menu leaves the bar. Its actions are disabled too, because
    // they stay added to the frame and their accelerators would still fire. Test mode and Batch
    // write stay disabled until OnTestPassword accepts a password; with the debug flag they are
    // left as they are.
    if (!state_.DebugFlag) {
        EnableTestCommands(false);
        menuBar()->removeAction(menus_[kTestMenu]->menuAction());
        Action(cmd::kTest1)->setEnabled(false);
        Action(cmd::kTest2)->setEnabled(false);
    }
}

void CMainFrame::EnableTestCommands(bool enabled) {
    Action(cmd::kTestMode)->setEnabled(enabled);
    Action(cmd::kBatchWrite)->setEnabled(enabled);
}

CMainFrm* CMainFrame::MainForm() const { return mainForm_.data(); }

// Returns the existing form on any later call. The form is decoded before the child is shown, and
// the child is sized after show, once the form's contents are in place. move(0, 0) and then
// FillArea pin the child to the corner and grow it to the viewport.
CMainFrm* CMainFrame::CreateMainFormChild() {
    if (mainForm_) return mainForm_;
    mainForm_ = new CMainFrm(state_, *this);
    auto* child = new CMainFormChild(mainForm_);
    mdiArea_->addSubWindow(child);
    child->setWindowTitle(Q(Message(kMsgChannelEdit)));
    mainForm_->DecodeImage();
    child->show();
    // The child fits itself to the form once the form's fonts and lists are in place.
    child->adjustSize();
    child->move(0, 0);
    child->FillArea();
    return mainForm_;
}

void CMainFrame::SetPortText(const QString& text) {
    portText_ = text;
    RefreshStatusPanes();
}

// Pane 0 is the file pane; any other number gives the port pane.
QString CMainFrame::StatusPaneText(int pane) const {
    return pane == 0 ? filePane_->text() : portPane_->text();
}

void CMainFrame::RefreshStatusPanes() {
    const QString file = state_.CurrentFilePath.empty()
                             ? Q(Message(kMsgUntitled))
                             : Q(Message(kMsgFileFilter) + ": " + state_.CurrentFilePath);
    // The labels are set only when the text changed, so the 250 ms tick leaves unchanged panes
    // alone.
    if (filePane_->text() != file) filePane_->setText(file);
    if (portPane_->text() != portText_) portPane_->setText(portText_);
    ShowTitle();
}

void CMainFrame::RefreshTitle() {
    titleText_ = Q(TitleText(state_));
    ShowTitle();
}

void CMainFrame::ShowTitle() {
    // The file's name and an unsaved mark before the title, once there is a file or an
    // unsaved image to speak of.
    const bool unsaved = state_.CurrentImage != state_.SavedImage || state_.ReadFromRadio;
    QString title = titleText_;
    if (!state_.CurrentFilePath.empty() || unsaved) {
        const QString name = state_.CurrentFilePath.empty() ? Q(Message(kMsgUntitled))
                                                            : QFileInfo(Q(state_.CurrentFilePath)).fileName();
        title = name + (unsaved ? "*" : "") + " - " + titleText_;
    }
    if (windowTitle() != title) setWindowTitle(title);
    // Emitted on every call, also when the title did not change, so listeners follow each periodic
    // refresh.
    emit ImageStateShown();
}

// Ids that are not in the table, or whose row has no handler, go to the handlers registered with
// SetCommandHandler. The panes are refreshed after any command.
void CMainFrame::OnCommand(int commandId) {
    const std::vector<CommandRow> table = CommandTable();
    const auto row = std::find_if(table.begin(), table.end(), [&](const CommandRow& r) { return r.id == commandId; });
    if (row != table.end() && row->handler)
        row->handler(*this, commandId);
    else
        RunCommandHandler(commandId);
    RefreshStatusPanes();
}

void CMainFrame::RunCommandHandler(int commandId) {
    auto it = commandHandlers_.find(commandId);
    // An id that has no handler, or whose handler is an empty function, does nothing.
    if (it != commandHandlers_.end() && it->second) it->second();
}

void CMainFrame::RunTestCommand(int commandId) {
    // When locked, the command ends without any message. When unlocked but no image has been read
    // from the radio, it shows a message instead.
    if (!state_.TestUnlocked) return;
    if (!state_.ReadFromRadio) {
        services_.messages->Show({Message(kMsgTestNeedsRead), std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
        return;
    }
    RunCommandHandler(commandId);
}

void CMainFrame::SetCommandHandler(int commandId, std::function<void()> handler) {
    commandHandlers_[commandId] = std::move(handler);
}

void CMainFrame::SetFormFactory(int commandId, std::function<QWidget*()> factory) {
    formFactories_[commandId] = std::move(factory);
}

QMdiSubWindow* CMainFrame::FormWindow(int commandId) const {
    auto it = formWindows_.find(commandId);
    return it == formWindows_.end() ? nullptr : it->second.data();
}

// Returns false when an open window was only activated, when no factory is registered, or when the
// factory returned nullptr.
bool CMainFrame::OpenOrActivateForm(int commandId) {
    if (QMdiSubWindow* open = FormWindow(commandId)) {
        mdiArea_->setActiveSubWindow(open);
        return false;
    }
    auto factory = formFactories_.find(commandId);
    if (factory == formFactories_.end() || !factory->second) return false;
    QWidget* form = factory->second();
    if (!form) return false;
    QMdiSubWindow* child = mdiArea_->addSubWindow(form);
    // Closing deletes the subwindow, and the QPointer in formWindows_ then reads nullptr.
    // FormWindow then finds nothing, and the next command builds the form again.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setObjectName(QString("form_window_%1").arg(commandId));
    formWindows_[commandId] = child;
    child->show();
    mdiArea_->setActiveSubWindow(child);
    return true;
}

// Runs on the history's callback after undo and redo, and also refreshes the title and the panes.
void CMainFrame::RedisplayImage() {
    RefreshTitle();
    if (mainForm_) mainForm_->DecodeImage();
    // An open test-frequency form shows the image again unless the user is editing it:
    // its own edits wait for its OK.
    if (QMdiSubWindow* window = FormWindow(cmd::kTestFrequency))
        if (auto* form = qobject_cast<CTestFreqFrm*>(window->widget())) form->ReloadUnlessEdited();
    RefreshStatusPanes();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // OnLanguage already asked ClosingPrompt before setting this flag, so the question is not
    // asked twice.
    if (closingForRestart_) {
        event->accept();
        return;
    }
    // Alt+F4 (the window manager's close) while a form window is active closes that window,
    // as it would close a window of its own; Exit still ends the program.
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    // Exit calls close() from code, which is not spontaneous, so it always reaches ClosingPrompt.
    // A window-system close with the main form active does as well.
    if (event->spontaneous() && active && active->widget() != mainForm_) {
        active->close();
        event->ignore();
        return;
    }
    // The question was dismissed, or a chosen save did not happen: stay open rather than
    // lose the image.
    if (!ClosingPrompt()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::OnTestPassword() {
    // Without a known edition there is no password to compare, and the command does nothing.
    const Edition* edition = FindEdition(state_.EditionKey);
    if (!edition) return;
    CPasswordDlg dialog(state_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (dialog.Password() == edition->testPassword) {
        state_.TestUnlocked = true;
        EnableTestCommands(true);
    } else {
        // A wrong password locks the test commands again, even after an earlier success.
        state_.TestUnlocked = false;
        EnableTestCommands(false);
        services_.messages->Show({Message(kMsgWrongPassword), std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
    }
}

void CMainFrame::OnHelp() {
    // The edition's help file where it exists and the desktop can open it; else the manual.
    if (const Edition* edition = FindEdition(state_.EditionKey)) {
        const QString path = Q(FindDataFile(state_, edition->helpFile));
        if (QFileInfo(path).isFile() && services_.openDocument && services_.openDocument(path)) return;
    }
    const QString manual = FindUserManual(state_);
    if (!manual.isEmpty() && services_.openDocument && services_.openDocument(manual)) return;
    // The message's %1 receives either every place searched for the manual or the one manual that
    // failed to open, one per line, with native separators.
    const int message = manual.isEmpty() ? kMsgManualMissing : kMsgManualNotOpened;
    QStringList shown = manual.isEmpty() ? UserManualPlaces(state_) : QStringList{manual};
    for (QString& place : shown) place = QDir::toNativeSeparators(place);
    services_.messages->Show({Q(Message(message)).arg(shown.join('\n')).toStdString(), std::nullopt,
                              Buttons::Ok, Icon::Warning, Answer::Ok});
}

void CMainFrame::OnLanguage(int commandId) {
    // Order: confirm the switch, settle unsaved work, store the chosen language, start the new
    // instance, then close. A Cancel at either question changes nothing.
    Answer answer = services_.messages->Show({Message(kMsgLanguageQuestion), Message(kMsgLanguageCaption),
                                              Buttons::OkCancel, Icon::Question, Answer::Ok});
    if (answer != Answer::Ok) return;
    if (!ClosingPrompt()) return;
    WriteSetting(state_, "language", "language", commandId == cmd::kEnglish ? "200000" : "100000");
    if (services_.startNewInstance) services_.startNewInstance(Q(state_.ProgramDir));
    // Set before close() so that closeEvent accepts at once, without the form-window or
    // unsaved-work handling.
    closingForRestart_ = true;
    close();
}

void CMainFrame::OnAbout() {
    CAboutDlg dialog(state_, this);
    dialog.exec();
}

}  // namespace nvc::ui
