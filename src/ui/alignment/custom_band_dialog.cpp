/*
 * Shows a grid with three labelled edits and a high-side oscillator check box, filled from the
 * current image, plus OK and Cancel buttons. One event filter, installed on the dialog and on
 * every child, does two jobs: it swallows Enter and Escape, and when an edit loses focus it reads
 * all four values, passes them to that edit's correction function and writes the result back into
 * the controls. OK stores the edits into the image and sets the caller's `confirmed` to 1; every
 * other way out sets it to 0.
 */
#include "ui/alignment/custom_band_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/app/settings_store.h"
#include "ui/app/app_font.h"
#include "core/alignment/band_table.h"
#include "ui/alignment/alignment_messages.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {
namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(110);
    return edit;
}

// Key presses and shortcut overrides are both checked, so the key is stopped whichever of the two
// forms reaches the filter first.
bool IsEnterOrEscape(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

CCustomBandDlg::CCustomBandDlg(AppState& state, int& confirmed, QWidget* parent)
    : QDialog(parent), state_(state), confirmed_(confirmed) {
    setObjectName("custom_band_dialog");
    auto message = [&](int number) { return QString::fromStdString(LoadMessage(state, number)); };
    setWindowTitle(message(kMsgCustomBand));
    auto* lowestLabel = new QLabel(message(kMsgLowestFrequency), this);
    lowestLabel->setObjectName("lowest_label");
    auto* highestLabel = new QLabel(message(kMsgHighestFrequency), this);
    highestLabel->setObjectName("highest_label");
    auto* firstIfLabel = new QLabel(message(kMsgFirstIf), this);
    firstIfLabel->setObjectName("first_if_label");
    lowest_ = MakeEdit(this, "lowest_edit");
    highest_ = MakeEdit(this, "highest_edit");
    firstIf_ = MakeEdit(this, "first_if_edit");
    highSide_ = new QCheckBox(message(kMsgHighSideOscillator), this);
    highSide_->setObjectName("high_side_check");
    auto* ok = new QPushButton(message(kMsgConfirm), this);
    ok->setObjectName("ok_button");
    auto* cancel = new QPushButton(message(kMsgCancel), this);
    cancel->setObjectName("cancel_button");
    // Neither button becomes the default, so neither is ever the target of a swallowed Enter.
    for (QPushButton* button : {ok, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(ok, &QPushButton::clicked, this, &CCustomBandDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CCustomBandDlg::OnCancel);
    // Only the Chinese language gets the application font, and it is set on every label, edit, the
    // check box and both buttons.
    if (state.LanguageOffset == kChineseOffset)
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 lowestLabel, highestLabel, firstIfLabel, lowest_, highest_, firstIf_, highSide_, ok, cancel})
            widget->setFont(AppFont(state));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lowestLabel, 0, 0);
    layout->addWidget(lowest_, 0, 1);
    layout->addWidget(highestLabel, 1, 0);
    layout->addWidget(highest_, 1, 1);
    layout->addWidget(firstIfLabel, 2, 0);
    layout->addWidget(firstIf_, 2, 1);
    layout->addWidget(highSide_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 2);

    // The edits start with what the current image holds, before the filter is installed, so
    // filling them sends nothing through the focus handling.
    ShowEdits(LoadCustomBandEdits(state_.CurrentImage));
    installEventFilter(this);
    // Only the children that exist at this point are filtered, so any widget added later is not
    // covered.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    lowest_->setFocus();
}

CustomBandEdits CCustomBandDlg::ReadEdits() const {
    return {lowest_->text().toStdString(), highest_->text().toStdString(), firstIf_->text().toStdString(),
            highSide_->isChecked()};
}

void CCustomBandDlg::ShowEdits(const CustomBandEdits& edits) {
    lowest_->setText(QString::fromStdString(edits.lowest));
    highest_->setText(QString::fromStdString(edits.highest));
    firstIf_->setText(QString::fromStdString(edits.firstIf));
    highSide_->setChecked(edits.highSideLo);
}

bool CCustomBandDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Escape are swallowed wherever the focus is: only the buttons end the dialog.
    if (IsEnterOrEscape(event)) {
        event->accept();
        return true;
    }
    // All four values are read, not just the one that lost focus, because a correction works on
    // the whole set and whatever it changes is shown back in every control.
    if (event->type() == QEvent::FocusOut) {
        CustomBandEdits edits = ReadEdits();
        if (watched == lowest_) {
            LowestLostFocus(edits);
            ShowEdits(edits);
            // The highest limit is the one to check next.
            QTimer::singleShot(0, highest_, [edit = highest_] { edit->setFocus(); });
        } else if (watched == highest_) {
            HighestLostFocus(edits);
            ShowEdits(edits);
        } else if (watched == firstIf_) {
            FirstIfLostFocus(edits);
            ShowEdits(edits);
        }
    }
    // Any other event, and a focus-out that has been handled, continue to the base filter and are
    // not stopped.
    return QDialog::eventFilter(watched, event);
}

void CCustomBandDlg::OnOK() {
    StoreCustomBand(ReadEdits(), state_.CurrentImage);
    // `confirmed_` refers to the caller's int, so that int has to outlive the dialog.
    confirmed_ = 1;
    done(QDialog::Accepted);
}

void CCustomBandDlg::OnCancel() {
    confirmed_ = 0;
    done(QDialog::Rejected);
}

// Routing rejection to OnCancel means every way of rejecting the dialog reports 0 and stores
// nothing.
void CCustomBandDlg::reject() { OnCancel(); }

void CCustomBandDlg::closeEvent(QCloseEvent* event) {
    confirmed_ = 0;
    QDialog::closeEvent(event);
}

}  // namespace nvc::ui
