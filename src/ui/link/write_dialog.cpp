#include "ui/link/write_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/alignment/parameter_load.h"
#include "core/image/image_text_check.h"
#include "core/app/settings_store.h"
#include "core/link/radio_backup.h"
#include "core/link/transfer_report.h"
#include "core/editor/unsaved_work.h"
#include "core/link/transfers.h"
#include "ui/app/app_font.h"
#include "ui/app/command_ids.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/link/link_window_messages.h"

namespace nvc::ui {

namespace {
constexpr const char* kOptionSection = "option";
// Stopped between blocks: the radio holds some of the new blocks and must be written again.
bool LeftPartlyWritten(const WriteResult& result) {
    return result.status == TransferStatus::Stopped && result.radio == RadioContents::PartlyWritten;
}

// On unless the settings say "no": a new installation writes safely.
bool SettingOn(const AppState& state, const char* key) { return ReadSetting(state, kOptionSection, key) != "no"; }
}  // namespace

CWriteRadioDlg::CWriteRadioDlg(CMainFrame& frame, QWidget* parent)
    : CRadioTransferDlg(frame, kMsgWriteCaption, kMsgWriteStart, "write_button", "write_outcome", parent) {
    setObjectName("write_window");
    dryRunButton_ = new QPushButton(QString::fromStdString(Frame().Message(kMsgDryRun)), this);
    dryRunButton_->setObjectName("test_button");
    dryRunButton_->setAutoDefault(false);
    ButtonRow()->insertWidget(1, dryRunButton_);
    connect(dryRunButton_, &QPushButton::clicked, this, &CWriteRadioDlg::DryRun);
    // Before writing, the user can see what the write would change in the radio.
    compareButton_ = new QPushButton(Q(Frame().Message(kMsgCompareFirst)), this);
    compareButton_->setObjectName("compare_button");
    compareButton_->setAutoDefault(false);
    ButtonRow()->insertWidget(2, compareButton_);
    connect(compareButton_, &QPushButton::clicked, this, [this] {
        if (!Busy()) Frame().OnCommand(cmd::kCompareWithRadio);
    });
    BuildSafetyRow();
    // Tab follows the buttons from left to right, then the check boxes below them.
    QWidget* order[] = {StartButton(), dryRunButton_, compareButton_, StopButton(), AutoClose(), CloseButton(),
                        verify_, backup_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void CWriteRadioDlg::BuildSafetyRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    verify_ = new QCheckBox(Q(Frame().Message(kMsgVerify)), row);
    verify_->setObjectName("verify_check");
    verify_->setChecked(SettingOn(State(), kVerifyKey));
    backup_ = new QCheckBox(Q(Frame().Message(kMsgBackupFirst)), row);
    backup_->setObjectName("backup_check");
    backup_->setChecked(SettingOn(State(), kBackupKey));
    if (State().LanguageOffset == kChineseOffset) {
        verify_->setFont(AppFont(State()));
        backup_->setFont(AppFont(State()));
    }
    layout->addWidget(verify_);
    layout->addWidget(backup_);
    layout->addStretch();
    AddRow(row);
}

void CWriteRadioDlg::EnableCommands(bool enabled) {
    CRadioTransferDlg::EnableCommands(enabled);
    for (QWidget* widget : std::initializer_list<QWidget*>{dryRunButton_, compareButton_, verify_, backup_})
        widget->setEnabled(enabled);
}

bool CWriteRadioDlg::RunTransfer() {
    // Data that are not a radio memory came from a file: say so, and send nothing.
    if (!CoversWritableArea(State().CurrentImage)) {
        const std::string file =
            State().CurrentFilePath.empty() ? Frame().Message(kMsgUntitled) : State().CurrentFilePath;
        const QString text = QString::fromStdString(Frame().Message(kMsgNotAMemoryFile)).arg(QString::fromStdString(file));
        Frame().Services().messages->Show({text.toStdString(), std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
        return false;
    }
    WriteSafety safety;
    safety.verify = verify_->isChecked();
    if (backup_->isChecked()) safety.backupFolder = DefaultBackupFolder(State());
    ShowOutcome({});
    WriteResult result = WriteOnce(State().CurrentImage, State().CurrentBandKey, safety, std::nullopt);
    const std::optional<std::string> copy = result.backupPath;
    bool wroteCurrent = true;
    // Until the radio holds a whole memory again, or the user leaves it as it is.
    while (LeftPartlyWritten(result)) {
        const std::optional<Replacement> replacement = AskForReplacement(result, copy);
        if (!replacement) break;
        wroteCurrent = !replacement->isCopy;
        // The radio is half written: a copy of it now would be worth nothing.
        WriteSafety again;
        again.verify = verify_->isChecked();
        // Meanwhile the result line says what is being written.
        ShowOutcome(replacement->isCopy ? Text(kMsgWritingCopyBack).arg(Q(*copy)) : QString());
        result = WriteOnce(replacement->image, replacement->bandKey, again, copy);
        if (result.ok() && replacement->isCopy)
            ShowOutcome(Text(kMsgCopyWrittenBack) + "\n" + Outcome()->text());
    }
    // Only the current data written whole may close the window by itself.
    return result.ok() && wroteCurrent;
}

WriteResult CWriteRadioDlg::WriteOnce(const std::string& image, const std::string& bandKey, const WriteSafety& safety,
                                      const std::optional<std::string>& copy) {
    WriteResult result;
    RunGuarded([&] {
        ConfigurePort();
        LinkSession session = Session();
        result = WriteRadio(session, image, bandKey, safety);
        // A write of the copy names the copy as well when it did not finish.
        WriteResult shown = result;
        if (!shown.ok() && !shown.backupPath) shown.backupPath = copy;
        ShowOutcome(Q(WriteOutcome(State(), shown)));
        return result.ok();
    });
    return result;
}

std::optional<CWriteRadioDlg::Replacement> CWriteRadioDlg::AskForReplacement(
    const WriteResult& result, const std::optional<std::string>& copy) {
    MessageBoxes& boxes = *Frame().Services().messages;
    MessageRequest question;
    question.text = RadioStateText(State(), result, copy) + "\n\n" +
                    Frame().Message(copy ? kMsgOfferCopyOrCurrent : kMsgOfferCurrent);
    question.caption = Frame().Message(kMsgQuestionCaption);
    question.buttons = copy ? Buttons::YesNoCancel : Buttons::YesNo;
    question.icon = Icon::Warning;
    // Enter alone writes nothing.
    question.defaultAnswer = copy ? Answer::Cancel : Answer::No;
    const Answer answer = boxes.Show(question);
    const Replacement current{State().CurrentImage, State().CurrentBandKey, false};
    if (!copy) return answer == Answer::Yes ? std::optional(current) : std::nullopt;
    if (answer == Answer::No) return current;
    if (answer != Answer::Yes) return std::nullopt;
    const LoadResult loaded = LoadParameterFile(State(), *copy);
    if (!loaded.ok || !CoversWritableArea(loaded.image)) {
        const std::string text = Text(kMsgCopyUnreadable).arg(Q(*copy)).toStdString();
        boxes.Show({text, std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
        return std::nullopt;
    }
    // The copy came from this radio: it is written as the radio's own band.
    return Replacement{loaded.image, result.radioBandKey, true};
}

void CWriteRadioDlg::done(int result) {
    WriteSetting(State(), kOptionSection, kVerifyKey, verify_->isChecked() ? "yes" : "no");
    WriteSetting(State(), kOptionSection, kBackupKey, backup_->isChecked() ? "yes" : "no");
    CRadioTransferDlg::done(result);
}

void CWriteRadioDlg::DryRun() {
    if (Busy()) return;
    SetDryRun(true);
    Finish(RunGuarded(
        [this] {
            const LinkSession session = Session();
            DryRunWrite(session.log, session.onBlock, State().CurrentImage);
            return true;
        },
        false));
}

}  // namespace nvc::ui
