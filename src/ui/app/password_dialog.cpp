/*
 * Builds the password prompt from the program's localized messages: a caption, a prompt label, a
 * masked line edit, and OK and Cancel buttons wired to accept and reject. After the dialog closes,
 * callers read the typed text through Password(), which converts the edit's text to a std::string.
 */
#include "ui/app/password_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/settings_store.h"
#include "ui/app/app_font.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {

CPasswordDlg::CPasswordDlg(const AppState& state, QWidget* parent) : QDialog(parent) {
    setObjectName("password_dialog");
    setWindowTitle(QString::fromStdString(LoadMessage(state, kMsgPasswordCaption)));
    auto* prompt = new QLabel(QString::fromStdString(LoadMessage(state, kMsgPasswordPrompt)), this);
    prompt->setObjectName("password_prompt");
    edit_ = new QLineEdit(this);
    edit_->setObjectName("password_edit");
    // Password echo mode masks the characters on screen, while text() still returns them in full
    // for Password().
    edit_->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(QString::fromStdString(LoadMessage(state, kMsgConfirm)), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok_button");
    // As the default button, OK is pressed by Enter in the edit, so typing the password and
    // pressing Enter accepts the dialog.
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QString::fromStdString(LoadMessage(state, kMsgCancel)), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancel_button");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Under the Chinese interface the label and both buttons get the program's font; the edit is
    // left out of the loop and keeps its default font.
    if (state.LanguageOffset == kChineseOffset) {
        for (QWidget* widget :
             {static_cast<QWidget*>(prompt), static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
            widget->setFont(AppFont(state));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    setMinimumWidth(280);
    // Focus starts in the edit, so typing needs no click first.
    edit_->setFocus();
}

std::string CPasswordDlg::Password() const { return edit_->text().toStdString(); }

}  // namespace nvc::ui
