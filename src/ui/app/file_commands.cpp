// The file commands of the main frame on the current image: New, Open, the recent files,
// Save, Save As, and the unsaved-changes questions before an image is replaced or the
// program ends.
#include <QFileInfo>
#include <QMenu>

#include "core/alignment/default_image.h"
#include "core/alignment/parameter_load.h"
#include "core/app/recent_files.h"
#include "core/app/settings_store.h"
#include "core/editor/unsaved_work.h"
#include "core/image/image_text_check.h"
#include "core/image/load_failure.h"
#include "core/image/parameter_file.h"
#include "ui/app/app_messages.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"

namespace nvc::ui {

// Rebuilds the recent-file entries of the File menu from the stored list. Each entry is inserted
// before the exit separator and numbered from 1 as an accelerator, so a third path ending in
// plan.dat shows as "&3 plan.dat". The separator above the entries is visible only when the list
// is not empty.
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
        action->setStatusTip(Q(Message(kPromptRecentFile)) + ": " + path);
        action->setToolTip(path);
        // The path is captured by value, so the entry's command keeps its own file after the list
        // is rebuilt.
        connect(action, &QAction::triggered, this, [this, file = paths[i]] { OnOpenRecent(file); });
        file->insertAction(exitSeparator_, action);
        recentActions_.push_back(action);
    }
    recentSeparator_->setVisible(!paths.empty());
}

// Returns ConfirmReplacingImage's decision; any save it asks for goes through OnFileSave, with its
// file dialog and error messages.
bool CMainFrame::PromptBeforeReplacingImage() {
    const auto ask = [this](const MessageRequest& request) { return services_.messages->Show(request); };
    return ConfirmReplacingImage(state_, ask, [this] { OnFileSave(); });
}

// Clears the undo history so undo cannot restore the replaced image, then refreshes the title, the
// main form and the status panes.
void CMainFrame::ImageReplaced() {
    history_->Clear();
    RefreshTitle();
    if (mainForm_) mainForm_->DecodeImage();
    RefreshStatusPanes();
}

void CMainFrame::OnFileNew() {
    if (!PromptBeforeReplacingImage()) return;
    std::string image;
    BuildDefaultImage(state_, image);
    // An empty path means the next Save asks where to write.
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
    // On success OpenFile has already updated the list; only a failed load removes the path here.
    if (OpenFile(path)) return;
    // A file that cannot be loaded any more leaves the list.
    ForgetRecentFile(state_, path);
    RefreshRecentFiles();
}

// On failure, each failure line is shown in its own box and the current image is left untouched. A
// loaded file is adopted even when it is not a radio memory; the check only decides whether it
// stays in the recent list.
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

// A complete image passes silently. Otherwise the warning gives the length and the first non-hex
// byte with its 1-based position. A printable byte (0x20 to 0x7E) is shown quoted; any other byte
// is shown as two upper-case hex digits, so a byte 0x0A at index 4 reads "0x0A" at position 5.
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

// Asks for a path only when the image has none; cancelling returns false. A negative result from
// SaveParameterFile is a failure, and its lines go into one box separated by blank lines.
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
        // Message 2014, and why when the file is read-only.
        std::string why;
        for (const std::string& line : SaveFailureLines(state_, path)) why += (why.empty() ? "" : "\n\n") + line;
        services_.messages->Show({why, std::nullopt, Buttons::Ok, Icon::None, Answer::Ok});
        return false;
    }
    // After a successful write, SavedImage equals the image, so no unsaved-changes question
    // follows. The image also no longer counts as read from the radio.
    state_.CurrentFilePath = path;
    state_.ReadFromRadio = false;
    state_.SavedImage = state_.CurrentImage;
    RememberRecentFile(state_, path);
    RefreshRecentFiles();
    RefreshStatusPanes();
    return true;
}

void CMainFrame::OnFileSaveAs() {
    // Clearing the path makes OnFileSave always show the save dialog.
    state_.CurrentFilePath.clear();
    OnFileSave();
}

// Returns whether closing may go on. The question is asked only when the image differs from the
// saved one. Yes saves and passes on the save's result, and No goes on without saving.
bool CMainFrame::ClosingPrompt() {
    bool saved = true;
    if (state_.CurrentImage != state_.SavedImage) {
        // Escape or the close box keep the program open with the edits: only No discards them.
        Answer answer = services_.messages->Show({UnsavedChangesText(state_), Message(kMsgExit),
                                                  Buttons::YesNo, Icon::Question, Answer::Yes});
        // Returning here also skips storing the file path below.
        if (answer != Answer::Yes && answer != Answer::No) return false;
        if (answer == Answer::Yes) saved = OnFileSave();
    }
    // The path is stored even after a declined or failed save, but only for an image that came
    // from a file.
    if (!state_.ReadFromRadio && !state_.CurrentFilePath.empty())
        WriteSetting(state_, "file", "file_path", state_.CurrentFilePath);
    return saved;
}

}  // namespace nvc::ui
