#include "ui/link/write_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/image/image_text_check.h"
#include "core/app/settings_store.h"
#include "core/link/radio_backup.h"
#include "core/link/transfer_report.h"
#include "core/editor/unsaved_work.h"
#include "core/link/transfers.h"
#include "ui/app/app_font.h"
#include "ui/app/command_ids.h"
#include "ui/app/main_frame.h"

namespace nvc::ui {

namespace {
constexpr int kCaption = 3018;
constexpr int kWriteButton = 3005;
// The dry run button's caption is fixed, not a catalogue text.
// The dry run says what it does.
constexpr int kDryRunCaption = 8440;
constexpr const char* kCompareCaption = "Compare...";
constexpr int kNotAMemoryFile = 8034;
constexpr const char* kVerifyCaption = "Verify after writing";
constexpr const char* kBackupCaption = "Keep a copy of the radio first";
constexpr const char* kOptionSection = "option";

// On unless the settings say "no": a new installation writes safely.
bool SettingOn(const AppState& state, const char* key) { return ReadSetting(state, kOptionSection, key) != "no"; }
}  // namespace

CWriteRadioDlg::CWriteRadioDlg(CMainFrame& frame, QWidget* parent)
    : CRadioTransferDlg(frame, kCaption, kWriteButton, "write_button", parent) {
    setObjectName("write_window");
    dryRunButton_ = new QPushButton(QString::fromStdString(Frame().Message(kDryRunCaption)), this);
    dryRunButton_->setObjectName("test_button");
    dryRunButton_->setAutoDefault(false);
    ButtonRow()->insertWidget(1, dryRunButton_);
    connect(dryRunButton_, &QPushButton::clicked, this, &CWriteRadioDlg::DryRun);
    // Before writing, the user can see what the write would change in the radio.
    compareButton_ = new QPushButton(kCompareCaption, this);
    compareButton_->setObjectName("compare_button");
    compareButton_->setAutoDefault(false);
    ButtonRow()->insertWidget(2, compareButton_);
    connect(compareButton_, &QPushButton::clicked, this, [this] {
        if (!Busy()) Frame().OnCommand(cmd::kCompareWithRadio);
    });
    BuildSafetyRow();
}

void CWriteRadioDlg::BuildSafetyRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    verify_ = new QCheckBox(kVerifyCaption, row);
    verify_->setObjectName("verify_check");
    verify_->setChecked(SettingOn(State(), kVerifyKey));
    backup_ = new QCheckBox(kBackupCaption, row);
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
    outcome_ = new QLabel(this);
    outcome_->setObjectName("write_outcome");
    outcome_->setWordWrap(true);
    outcome_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AddRow(outcome_);
}

bool CWriteRadioDlg::RunTransfer() {
    // Data that are not a radio memory came from a file: say so, and send nothing.
    if (!CoversWritableArea(State().CurrentImage)) {
        const std::string file =
            State().CurrentFilePath.empty() ? Frame().Message(kMsgUntitled) : State().CurrentFilePath;
        const QString text = QString::fromStdString(Frame().Message(kNotAMemoryFile)).arg(QString::fromStdString(file));
        Frame().Services().messages->Show({text.toStdString(), std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
        return false;
    }
    bool written = false;
    outcome_->clear();
    RunGuarded([this, &written] {
        ConfigurePort();
        LinkSession session = Session();
        WriteSafety safety;
        safety.verify = verify_->isChecked();
        if (backup_->isChecked()) safety.backupFolder = DefaultBackupFolder(State());
        const WriteResult result = WriteRadio(session, State().CurrentImage, State().CurrentBandKey, safety);
        ShowOutcome(WriteOutcome(State(), result));
        written = result.ok();
        return written;
    });
    return written;
}

void CWriteRadioDlg::ShowOutcome(const std::string& text) {
    outcome_->setText(QString::fromStdString(text));
    const int missing = outcome_->heightForWidth(outcome_->width()) - outcome_->height();
    if (missing > 0) resize(width(), height() + missing);
}

void CWriteRadioDlg::done(int result) {
    WriteSetting(State(), kOptionSection, kVerifyKey, verify_->isChecked() ? "yes" : "no");
    WriteSetting(State(), kOptionSection, kBackupKey, backup_->isChecked() ? "yes" : "no");
    CRadioTransferDlg::done(result);
}

void CWriteRadioDlg::DryRun() {
    if (Busy()) return;
    RunGuarded([this] {
        const LinkSession session = Session();
        DryRunWrite(session.log, session.onBlock, State().CurrentImage);
        return true;
    });
}

}  // namespace nvc::ui
