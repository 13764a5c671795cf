#include "ui/app/main_frame.h"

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

#include "core/alignment/default_image.h"
#include "core/alignment/parameter_load.h"
#include "core/alignment/title.h"
#include "core/app/edition.h"
#include "core/app/program_places.h"
#include "core/app/recent_files.h"
#include "core/app/settings_store.h"
#include "core/editor/unsaved_work.h"
#include "core/image/hex_codec.h"
#include "core/image/image_text_check.h"
#include "core/image/load_failure.h"
#include "core/image/parameter_file.h"
#include "ui/app/about_dialog.h"
#include "ui/app/command_ids.h"
#include "ui/app/main_form_child.h"
#include "ui/app/password_dialog.h"
#include "ui/app/user_manual.h"
#include "ui/alignment/test_freq_form.h"
#include "ui/editor/image_history.h"
#include "ui/app/qt_text.h"
#include "ui/editor/main_form.h"

namespace nvc::ui {
namespace {

// Menu bar positions.
constexpr int kFileMenu = 0;
constexpr int kSettingsMenu = 1;
constexpr int kEditMenu = 2;
constexpr int kToolsMenu = 3;
constexpr int kHelpMenu = 4;
constexpr int kTestMenu = 5;

constexpr int kEnglishButtonSize = 37;
constexpr int kChineseButtonSize = 35;
constexpr int kPortPaneWidth = 35;
// The status panes follow state changes made by any window, as an idle update would.
constexpr int kStatusRefreshMs = 250;

// The catalogue message of each command's status-bar prompt and tooltip.
constexpr std::pair<int, int> kCommandPrompts[] = {
    {cmd::kNew, 8001},           {cmd::kOpen, 8002},        {cmd::kSave, 8003},
    {cmd::kSaveAs, 8004},        {cmd::kExit, 8005},        {cmd::kPortForm, 8006},
    {cmd::kTestFrequency, 8007}, {cmd::kRead, 8008},        {cmd::kWrite, 8009},
    {cmd::kTestMode, 8010},      {cmd::kBatchWrite, 8011},  {cmd::kTestPassword, 8012},
    {cmd::kHelpTopics, 8013},    {cmd::kAbout, 8014},       {cmd::kOptionForm, 8015},
    {cmd::kKeyForm, 8016},       {cmd::kImportChannels, 8018}, {cmd::kExportChannels, 8019},
    {cmd::kPrintSheet, 8021},    {cmd::kExportSheetPdf, 8022}, {cmd::kCompareWithRadio, 8023},
    {cmd::kFleetWrite, 8300},
};
constexpr int kUndoPrompt = 8024;
constexpr int kRedoPrompt = 8025;
constexpr int kRecentFilePrompt = 8017;
// The warning after opening a file that is not a radio memory.
constexpr int kMsgNotAMemory = 8030;
constexpr int kMsgMemoryLength = 8031;
constexpr int kMsgFirstNonHex = 8032;
constexpr int kMsgLoadedAsItStands = 8033;
// Help when the user manual cannot be opened, or is not where it belongs.
constexpr int kMsgManualNotOpened = 8040;
constexpr int kMsgManualMissing = 8041;

constexpr const char* kLanguageQuestion = "Language has changed, you need to restart the software.";
constexpr const char* kLanguageCaption = "Information";

}  // namespace

CMainFrame::CMainFrame(AppState& state, DesktopServices services, QWidget* parent)
    : QMainWindow(parent), state_(state), services_(std::move(services)) {
    setObjectName("main_frame");
    titleText_ = "Channel Edit";
    setWindowTitle(titleText_);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("mdi_area");
    // On a small screen (or a large scale factor) the form scrolls instead of being cut.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    history_ = new ImageHistory(state_, [this] { RedisplayImage(); }, this);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();

    auto* statusTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, &CMainFrame::RefreshStatusPanes);
    statusTimer->start(kStatusRefreshMs);
}

CMainFrame::~CMainFrame() = default;

std::string CMainFrame::Message(int number) const { return LoadMessage(state_, number); }

QAction* CMainFrame::AddCommand(QMenu* menu, int commandId, const QString& text, int accelerator) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString("action_%1").arg(commandId));
    action->setData(commandId);
    if (accelerator) {
        action->setShortcut(QKeySequence(accelerator));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    if (menu) menu->addAction(action);
    addAction(action);  // keeps the accelerator alive also when the entry leaves the menu
    actions_[commandId] = action;
    return action;
}

void CMainFrame::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("menu_bar");
    auto addMenu = [&](const char* name, const QString& title) {
        QMenu* menu = bar->addMenu(title);
        menu->setObjectName(name);
        menus_.push_back(menu);
        return menu;
    };
    QMenu* file = addMenu("menu_file", "&File");
    AddCommand(file, cmd::kNew, "&New", Qt::Key_N);
    AddCommand(file, cmd::kOpen, "&Open...", Qt::Key_O);
    AddCommand(file, cmd::kSave, "&Save", Qt::Key_S);
    AddCommand(file, cmd::kSaveAs, "Save &As...", Qt::Key_A);
    file->addSeparator();
    AddCommand(file, cmd::kImportChannels, "&Import channels...");
    AddCommand(file, cmd::kExportChannels, "&Export channels...");
    AddCommand(file, cmd::kPrintSheet, "&Print channel list...");
    AddCommand(file, cmd::kExportSheetPdf, "Export as P&DF...");
    recentSeparator_ = file->addSeparator();
    exitSeparator_ = file->addSeparator();
    AddCommand(file, cmd::kExit, "E&xit");

    QMenu* settings = addMenu("menu_settings", "&Settings");
    AddCommand(settings, cmd::kPortForm, "&Communication port");
    settings->addSeparator();
    AddCommand(settings, cmd::kChinese, "Chinese");
    AddCommand(settings, cmd::kEnglish, "English");

    QMenu* edit = addMenu("menu_edit", "&Edit");
    QAction* undo = history_->CreateUndoAction(this);
    undo->setObjectName("action_undo");
    undo->setData(cmd::kUndo);
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = history_->CreateRedoAction(this);
    redo->setObjectName("action_redo");
    redo->setData(cmd::kRedo);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    edit->addAction(undo);
    edit->addAction(redo);
    addAction(undo);
    addAction(redo);
    edit->addSeparator();
    AddCommand(edit, cmd::kOptionForm, "&Optional functions");
    AddCommand(edit, cmd::kKeyForm, "&Key settings");
    AddCommand(edit, cmd::kTestFrequency, "&Test frequency");

    QMenu* tools = addMenu("menu_tools", "&Tools");
    AddCommand(tools, cmd::kRead, "&Read", Qt::Key_R);
    AddCommand(tools, cmd::kWrite, "&Write", Qt::Key_W);
    AddCommand(tools, cmd::kCompareWithRadio, "&Compare with radio...");
    AddCommand(tools, cmd::kFleetWrite, "&Fleet write...");
    tools->addSeparator();
    AddCommand(tools, cmd::kTestMode, "Test &mode", Qt::Key_M);
    AddCommand(tools, cmd::kBatchWrite, "&Batch write", Qt::Key_T);
    tools->addSeparator();
    AddCommand(tools, cmd::kTestPassword, "Test &password");

    QMenu* help = addMenu("menu_help", "&Help");
    AddCommand(help, cmd::kHelpTopics, "&Help topics", Qt::Key_F1);
    help->addSeparator();
    AddCommand(help, cmd::kAbout, "&About");

    QMenu* test = addMenu("menu_test", "Test");
    AddCommand(test, cmd::kTest1, "test1");
    AddCommand(test, cmd::kTest2, "test2");

    RefreshRecentFiles();
    for (QMenu* menu : menus_) menu->setToolTipsVisible(true);
    for (auto [id, message] : kCommandPrompts) SetPrompt(Action(id), message);
    SetPrompt(undo, kUndoPrompt);
    SetPrompt(redo, kRedoPrompt);
}

void CMainFrame::SetPrompt(QAction* action, int messageNumber) {
    const QString prompt = Q(Message(messageNumber));
    action->setStatusTip(prompt);
    action->setToolTip(prompt);
}

void CMainFrame::BuildToolBar() {
    toolBar_ = addToolBar("toolbar");
    toolBar_->setObjectName("toolbar");
    toolBar_->setMovable(true);
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button {
        int id;
        QStyle::StandardPixmap icon;
        int text;
    };
    const Button buttons[] = {
        {cmd::kNew, QStyle::SP_FileIcon, 1001},
        {cmd::kOpen, QStyle::SP_DialogOpenButton, 1002},
        {cmd::kSave, QStyle::SP_DialogSaveButton, 1003},
        {0, {}, 0},
        {cmd::kRead, QStyle::SP_ArrowDown, 1004},
        {cmd::kWrite, QStyle::SP_ArrowUp, 1005},
        {0, {}, 0},
        {cmd::kHelpTopics, QStyle::SP_DialogHelpButton, 1006},
        {cmd::kExit, QStyle::SP_DialogCloseButton, 1007},
    };
    const int size = state_.LanguageOffset == kChineseOffset ? kChineseButtonSize : kEnglishButtonSize;
    for (const Button& button : buttons) {
        if (!button.id) {
            toolBar_->addSeparator();
            continue;
        }
        // The toolbar has its own action per button so that its text can differ from the menu's.
        auto* action = new QAction(style()->standardIcon(button.icon), Q(Message(button.text)), toolBar_);
        action->setStatusTip(Action(button.id)->statusTip());
        action->setToolTip(Action(button.id)->toolTip());
        action->setObjectName(QString("toolbar_%1").arg(button.id));
        const int id = button.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        toolBar_->addAction(action);
        if (QWidget* widget = toolBar_->widgetForAction(action)) {
            widget->setObjectName(QString("toolbutton_%1").arg(id));
            widget->setMinimumSize(size, size);
        }
    }
    // In Chinese mode a small picture follows the buttons; English mode leaves it out.
    if (state_.LanguageOffset == kChineseOffset) {
        toolBar_->addSeparator();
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
    RefreshStatusPanes();
}

QAction* CMainFrame::Action(int commandId) const {
    auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::SetMenuTitle(int position, int messageNumber) {
    if (position < static_cast<int>(menus_.size())) menus_[position]->setTitle(Q(Message(messageNumber)));
}

void CMainFrame::SetEntryText(int commandId, int messageNumber) {
    if (QAction* action = Action(commandId)) action->setText(Q(Message(messageNumber)));
}

void CMainFrame::LocaliseMenus() {
    const int titles[] = {1, 7, 9, 11, 16};
    for (int position = 0; position < 5; ++position) SetMenuTitle(position, titles[position]);
    const std::pair<int, int> entries[] = {
        {cmd::kNew, 2},         {cmd::kOpen, 3},      {cmd::kSave, 4},           {cmd::kSaveAs, 5},
        {cmd::kExit, 6},        {cmd::kPortForm, 8},  {cmd::kTestFrequency, 10}, {cmd::kRead, 12},
        {cmd::kWrite, 13},      {cmd::kTestMode, 14}, {cmd::kBatchWrite, 19},    {cmd::kTestPassword, 15},
        {cmd::kHelpTopics, 17}, {cmd::kAbout, 18},    {cmd::kFleetWrite, 8301},
    };
    for (auto [id, message] : entries) SetEntryText(id, message);
}

void CMainFrame::PruneMenus() {
    // The actions stay in the frame: the commands keep working although no entry shows them.
    menus_[kEditMenu]->removeAction(Action(cmd::kOptionForm));
    menus_[kEditMenu]->removeAction(Action(cmd::kKeyForm));
    QMenu* settings = menus_[kSettingsMenu];
    const QList<QAction*> entries = settings->actions();
    if (entries.size() > 1 && entries[1]->isSeparator()) settings->removeAction(entries[1]);
    settings->removeAction(Action(cmd::kChinese));
    settings->removeAction(Action(cmd::kEnglish));
    if (!state_.DebugFlag) {
        EnableTestCommands(false);
        if (static_cast<int>(menus_.size()) > kTestMenu) {
            menuBar()->removeAction(menus_[kTestMenu]->menuAction());
            Action(cmd::kTest1)->setEnabled(false);
            Action(cmd::kTest2)->setEnabled(false);
        }
    }
}

void CMainFrame::EnableTestCommands(bool enabled) {
    Action(cmd::kTestMode)->setEnabled(enabled);
    Action(cmd::kBatchWrite)->setEnabled(enabled);
}

CMainFrm* CMainFrame::MainForm() const { return mainForm_.data(); }

CMainFrm* CMainFrame::CreateMainFormChild() {
    if (mainForm_) return mainForm_;
    mainForm_ = new CMainFrm(state_, *this);
    auto* child = new CMainFormChild(mainForm_);
    mdiArea_->addSubWindow(child);
    child->setWindowTitle("Channel Edit");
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

QString CMainFrame::StatusPaneText(int pane) const {
    return pane == 0 ? filePane_->text() : portPane_->text();
}

void CMainFrame::RefreshStatusPanes() {
    const QString file = state_.CurrentFilePath.empty()
                             ? Q(Message(kMsgUntitled))
                             : Q(Message(kMsgFileFilter) + ": " + state_.CurrentFilePath);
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
}

void CMainFrame::RefreshRecentFiles() {
    QMenu* file = menus_[kFileMenu];
    for (QAction* action : recentActions_) {
        file->removeAction(action);
        // Later: the entry may be the one whose command is running now.
        action->setObjectName(QString());
        action->deleteLater();
    }
    recentActions_.clear();
    const std::vector<std::string> paths = ReadRecentFiles(state_);
    for (size_t i = 0; i < paths.size(); ++i) {
        const QString path = Q(paths[i]);
        auto* action = new QAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this);
        action->setObjectName(QString("recent_file_%1").arg(i + 1));
        action->setStatusTip(Q(Message(kRecentFilePrompt)) + ": " + path);
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, file = paths[i]] { OnOpenRecent(file); });
        file->insertAction(exitSeparator_, action);
        recentActions_.push_back(action);
    }
    recentSeparator_->setVisible(!paths.empty());
}

void CMainFrame::OnCommand(int commandId) {
    switch (commandId) {
        case cmd::kNew: OnFileNew(); break;
        case cmd::kOpen: OnFileOpen(); break;
        case cmd::kSave: OnFileSave(); break;
        case cmd::kSaveAs: OnFileSaveAs(); break;
        case cmd::kExit: close(); break;
        case cmd::kPortForm:
        case cmd::kTestFrequency:
            if (OpenOrActivateForm(commandId)) RefreshTitle();
            break;
        case cmd::kOptionForm:
        case cmd::kKeyForm: OpenOrActivateForm(commandId); break;
        case cmd::kEnglish:
        case cmd::kChinese: OnLanguage(commandId); break;
        case cmd::kTestMode:
        case cmd::kBatchWrite: RunTestCommand(commandId); break;
        case cmd::kRead:
            // A read replaces the image and its history: the unsaved-work question comes first.
            if (PromptBeforeReplacingImage()) RunCommandHandler(commandId);
            break;
        case cmd::kTestPassword: OnTestPassword(); break;
        case cmd::kHelpTopics: OnHelp(); break;
        case cmd::kAbout: OnAbout(); break;
        case cmd::kTest2:
            services_.messages->Show(
                {RepeatText("123", 10), std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
            break;
        default: RunCommandHandler(commandId); break;
    }
    RefreshStatusPanes();
}

void CMainFrame::RunCommandHandler(int commandId) {
    auto it = commandHandlers_.find(commandId);
    if (it != commandHandlers_.end() && it->second) it->second();
}

void CMainFrame::RunTestCommand(int commandId) {
    if (!state_.TestUnlocked) return;
    if (!state_.ReadFromRadio) {
        services_.messages->Show({Message(6801), std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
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
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setObjectName(QString("form_window_%1").arg(commandId));
    formWindows_[commandId] = child;
    child->show();
    mdiArea_->setActiveSubWindow(child);
    return true;
}

bool CMainFrame::PromptBeforeReplacingImage() {
    const auto ask = [this](const MessageRequest& request) { return services_.messages->Show(request); };
    return ConfirmReplacingImage(state_, ask, [this] { OnFileSave(); });
}

void CMainFrame::ImageReplaced() {
    history_->Clear();
    RefreshTitle();
    if (mainForm_) mainForm_->DecodeImage();
    RefreshStatusPanes();
}

void CMainFrame::RedisplayImage() {
    RefreshTitle();
    if (mainForm_) mainForm_->DecodeImage();
    // An open test-frequency form shows the image again unless the user is editing it:
    // its own edits wait for its OK.
    if (QMdiSubWindow* window = FormWindow(cmd::kTestFrequency))
        if (auto* form = qobject_cast<CTestFreqFrm*>(window->widget())) form->ReloadUnlessEdited();
    RefreshStatusPanes();
}

void CMainFrame::OnFileNew() {
    if (!PromptBeforeReplacingImage()) return;
    std::string image;
    BuildDefaultImage(state_, image);
    AdoptLoadedImage(state_, image, "");
    ImageReplaced();
}

void CMainFrame::OnFileOpen() {
    if (!PromptBeforeReplacingImage()) return;
    FileRequest request;
    request.filter = Message(kMsgFileFilter) + "(*.dat)|*.dat|";
    request.defaultExtension = kParameterFileExtension;
    request.mustExist = true;
    request.overwritePrompt = true;
    std::optional<std::string> path = services_.files->ChooseOpen(request);
    if (path) OpenFile(*path);
}

void CMainFrame::OnOpenRecent(const std::string& path) {
    if (!PromptBeforeReplacingImage()) return;
    if (OpenFile(path)) return;
    // A file that cannot be loaded any more leaves the list.
    ForgetRecentFile(state_, path);
    RefreshRecentFiles();
}

bool CMainFrame::OpenFile(const std::string& path) {
    LoadResult loaded = LoadParameterFile(state_, path);
    if (!loaded.ok) {
        for (const std::string& line : LoadFailureLines(state_, loaded))
            services_.messages->Show({line, std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
        return false;
    }
    AdoptLoadedImage(state_, loaded.image, path);
    ImageReplaced();
    // Only a file that holds a radio memory is offered again; one that does not leaves the list.
    if (WarnUnlessMemory(loaded.image))
        RememberRecentFile(state_, path);
    else
        ForgetRecentFile(state_, path);
    RefreshRecentFiles();
    return true;
}

bool CMainFrame::WarnUnlessMemory(const std::string& text) {
    const ImageTextCheck check = CheckImageText(text);
    if (check.Complete()) return true;
    QString warning = Q(Message(kMsgNotAMemory)) + "\n\n" + Q(Message(kMsgMemoryLength)).arg(check.length);
    if (check.firstNonHex) {
        const unsigned char c = static_cast<unsigned char>(text[*check.firstNonHex]);
        const QString shown = c >= 0x20 && c < 0x7F ? QString("\"%1\"").arg(QChar(c))
                                                    : "0x" + QString("%1").arg(c, 2, 16, QChar('0')).toUpper();
        warning += " " + Q(Message(kMsgFirstNonHex)).arg(shown).arg(*check.firstNonHex + 1);
    }
    warning += "\n\n" + Q(Message(kMsgLoadedAsItStands));
    services_.messages->Show({warning.toStdString(), std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
    return false;
}

bool CMainFrame::OnFileSave() {
    std::string path = state_.CurrentFilePath;
    if (path.empty()) {
        FileRequest request;
        request.filter = Message(kMsgFileFilter) + "(*.dat)|*.dat||";
        request.defaultExtension = kParameterFileExtension;
        request.overwritePrompt = true;
        std::optional<std::string> chosen = services_.files->ChooseSave(request);
        if (!chosen) return false;
        path = *chosen;
    }
    if (SaveParameterFile(path, state_.CurrentImage) < 0) {
        services_.messages->Show(
            {Message(kMsgFileCannotBeSaved), std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
        return false;
    }
    state_.CurrentFilePath = path;
    state_.ReadFromRadio = false;
    state_.SavedImage = state_.CurrentImage;
    RememberRecentFile(state_, path);
    RefreshRecentFiles();
    RefreshStatusPanes();
    return true;
}

void CMainFrame::OnFileSaveAs() {
    state_.CurrentFilePath.clear();
    OnFileSave();
}

bool CMainFrame::ClosingPrompt() {
    bool saved = true;
    if (state_.CurrentImage != state_.SavedImage) {
        // Escape or the close box keep the program open with the edits: only No discards them.
        Answer answer = services_.messages->Show({UnsavedChangesText(state_), Message(90005),
                                                  Buttons::YesNo, Icon::Question, Answer::Yes});
        if (answer != Answer::Yes && answer != Answer::No) return false;
        if (answer == Answer::Yes) saved = OnFileSave();
    }
    if (!state_.ReadFromRadio && !state_.CurrentFilePath.empty())
        WriteSetting(state_, "file", "file_path", state_.CurrentFilePath);
    return saved;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (closingForRestart_) {
        event->accept();
        return;
    }
    // Alt+F4 (the window manager's close) while a form window is active closes that window,
    // as it would close a window of its own; Exit still ends the program.
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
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
    const Edition* edition = FindEdition(state_.EditionKey);
    if (!edition) return;
    CPasswordDlg dialog(state_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (dialog.Password() == edition->testPassword) {
        state_.TestUnlocked = true;
        EnableTestCommands(true);
    } else {
        state_.TestUnlocked = false;
        EnableTestCommands(false);
        services_.messages->Show({Message(5202), std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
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
    const int message = manual.isEmpty() ? kMsgManualMissing : kMsgManualNotOpened;
    QStringList shown = manual.isEmpty() ? UserManualPlaces(state_) : QStringList{manual};
    for (QString& place : shown) place = QDir::toNativeSeparators(place);
    services_.messages->Show({Q(Message(message)).arg(shown.join('\n')).toStdString(), std::nullopt,
                              Buttons::Ok, Icon::Warning, Answer::Ok});
}

void CMainFrame::OnLanguage(int commandId) {
    Answer answer = services_.messages->Show(
        {kLanguageQuestion, kLanguageCaption, Buttons::OkCancel, Icon::Question, Answer::Ok});
    if (answer != Answer::Ok) return;
    if (!ClosingPrompt()) return;
    WriteSetting(state_, "language", "language", commandId == cmd::kEnglish ? "200000" : "100000");
    if (services_.startNewInstance) services_.startNewInstance(Q(state_.ProgramDir));
    closingForRestart_ = true;
    close();
}

void CMainFrame::OnAbout() {
    CAboutDlg dialog(state_, this);
    dialog.exec();
}

}  // namespace nvc::ui
