/*
 * Edits one channel at a time through a ChannelEditModel taken from the main form. Each widget
 * event becomes a model call through Run, which then writes the whole model back into the widgets
 * with ShowModel and refreshes the main form and its table. Typed frequency and code text reaches
 * the model only when its control loses the focus, when Enter or Tab moves on, or when the dialog
 * is closed; check boxes and spin buttons act at once. The dialog filters the events of all its
 * child widgets to catch Enter, Tab, arrow keys and focus changes.
 */
#include "ui/editor/channel_edit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/settings_store.h"
#include "ui/app/app_font.h"
#include "ui/editor/code_combo.h"
#include "ui/editor/channel_table_view.h"
#include "ui/editor/main_form.h"
#include "ui/editor/editor_window_messages.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {

namespace {


// Receive and transmit text colours, chosen by the model's red flag: black in band, red out of
// band.
const QColor kInBandText(0, 0, 0);
const QColor kOutOfBandText(255, 0, 0);

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(100);
    return edit;
}

QComboBox* MakeCodeCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // What the user types stays as typed until the combo loses the focus.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // With no completer, typing is not filled out from the list entries, so the text stays exactly
    // as typed until the model takes it on focus loss.
    combo->setCompleter(nullptr);
    combo->setMaxVisibleItems(20);
    return combo;
}

// The text is set only when it differs, because setText would otherwise move the cursor and drop
// the selection in a field the user is typing in.
void ShowFrequency(QLineEdit* edit, const FrequencyEdit& model) {
    const QString text = QString::fromStdString(model.text);
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(model.enabled);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, model.red ? kOutOfBandText : kInBandText);
    edit->setPalette(palette);
}

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

// Initialise runs only after the widgets are built, and ShowModel then fills them with the model's
// first state.
CChannelEditDlg::CChannelEditDlg(CMainFrm& mainForm, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), mainForm_(mainForm), boxes_(boxes), model_(mainForm.Model()) {
    setObjectName("channel_edit_dialog");
    setWindowTitle(Message(kMsgEditChannelCaption));
    BuildWidgets();
    model_.Initialise();
    ShowModel();
}

QString CChannelEditDlg::Message(int number) const {
    return QString::fromStdString(LoadMessage(mainForm_.Model().State(), number));
}

// A click stores the new state in the model's CheckControl before the model's handler runs.
// checks_ pairs the box with that control so that ShowModel can write the checked and enabled
// states back.
QCheckBox* CChannelEditDlg::AddCheck(int message, CheckControl& check, const char* name,
                                     void (ChannelEditModel::*handler)()) {
    auto* box = new QCheckBox(Message(message), this);
    box->setObjectName(name);
    checks_[box] = &check;
    connect(box, &QCheckBox::clicked, this, [this, &check, handler](bool checked) {
        Run([this, &check, handler, checked] {
            check.checked = checked;
            (model_.*handler)();
        });
    });
    return box;
}

QPushButton* CChannelEditDlg::AddButton(int message, const char* name, void (CChannelEditDlg::*handler)()) {
    auto* button = new QPushButton(Message(message), this);
    button->setObjectName(name);
    // Enter moves through the controls; it never presses a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void CChannelEditDlg::BuildWidgets() {
    channelEdit_ = MakeEdit(this, "channel_edit");
    channelEdit_->setMinimumWidth(40);
    channelUp_ = new QToolButton(this);
    channelUp_->setObjectName("channel_up");
    channelUp_->setArrowType(Qt::UpArrow);
    channelDown_ = new QToolButton(this);
    channelDown_->setObjectName("channel_down");
    channelDown_->setArrowType(Qt::DownArrow);
    // The arrow buttons never take the focus, so clicking them leaves the focus, and any text not
    // yet committed, in the control that had it.
    for (QToolButton* button : {channelUp_, channelDown_}) button->setFocusPolicy(Qt::NoFocus);
    // textEdited fires only for the user's typing, not for setText, so ShowModel writing the
    // number is not taken as a typed channel.
    connect(channelEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Run([this, text] { model_.OnChannelNumberTyped(text.toStdString()); }); });
    connect(channelUp_, &QToolButton::clicked, this, [this] { Run([this] { model_.OnSpin(+1); }); });
    connect(channelDown_, &QToolButton::clicked, this, [this] { Run([this] { model_.OnSpin(-1); }); });

    rxEdit_ = MakeEdit(this, "rx_edit");
    txEdit_ = MakeEdit(this, "tx_edit");
    decodeCombo_ = MakeCodeCombo(this, "decode_combo");
    encodeCombo_ = MakeCodeCombo(this, "encode_combo");
    // activated fires only when the user picks an entry, not when code sets the current index.
    connect(decodeCombo_, &QComboBox::activated, this,
            [this](int index) { Run([this, index] { model_.OnDecodeSelected(index); }); });
    connect(encodeCombo_, &QComboBox::activated, this,
            [this](int index) { Run([this, index] { model_.OnEncodeSelected(index); }); });

    auto* fields = new QGridLayout;
    auto* spin = new QHBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(channelEdit_);
    spin->addWidget(channelDown_);
    spin->addWidget(channelUp_);
    // Label and field for grid rows one to four, below the channel number and its spin buttons in
    // row zero.
    const std::pair<int, QWidget*> rows[] = {{kMsgRxFrequency, rxEdit_},
                                             {kMsgTxFrequency, txEdit_},
                                             {kMsgDecode, decodeCombo_},
                                             {kMsgEncode, encodeCombo_}};
    fields->addWidget(new QLabel(Message(kMsgChannel), this), 0, 0);
    fields->addLayout(spin, 0, 1);
    int row = 1;
    for (const auto& [message, widget] : rows) {
        fields->addWidget(new QLabel(Message(message), this), row, 0);
        fields->addWidget(widget, row++, 1);
    }

    auto* switches = new QVBoxLayout;
    switches->addWidget(AddCheck(kMsgBusyLockout, model_.busyLockout, "busy_lockout_check", &ChannelEditModel::OnSwitchClicked));
    switches->addWidget(AddCheck(kMsgBeatShift, model_.beatShift, "beat_shift_check", &ChannelEditModel::OnSwitchClicked));
    switches->addWidget(AddCheck(kMsgScan, model_.scan, "scan_check", &ChannelEditModel::OnSwitchClicked));
    switches->addWidget(AddCheck(kMsgWide, model_.wide, "wide_check", &ChannelEditModel::OnSwitchClicked));
    switches->addWidget(AddCheck(kMsgHighPower, model_.highPower, "high_power_check", &ChannelEditModel::OnSwitchClicked));
    switches->addWidget(AddCheck(kMsgInUse, model_.inUse, "in_use_check", &ChannelEditModel::OnInUseClicked));
    switches->addWidget(AddCheck(kMsgTransmitAllowed, model_.transmit, "transmit_check", &ChannelEditModel::OnTransmitClicked));
    switches->addStretch(1);

    saveDefault_ = AddButton(kMsgSaveAsDefault, "save_default_button", &CChannelEditDlg::OnSaveAsDefault);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveDefault_);
    buttons->addWidget(AddButton(kMsgDeleteAll, "delete_all_button", &CChannelEditDlg::OnDeleteAll));
    buttons->addStretch(1);
    buttons->addWidget(AddButton(kMsgExitEntry, "exit_button", &CChannelEditDlg::OnExit));

    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addSpacing(12);
    top->addLayout(switches);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    const AppState& state = mainForm_.Model().State();
    // findChildren is recursive, so the filter also reaches the edit fields inside the code
    // combos, whose key presses eventFilter maps back to the combo. With the Chinese language
    // offset, every child also gets the application font.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (state.LanguageOffset == kChineseOffset) child->setFont(AppFont(state));
        child->installEventFilter(this);
    }
}

// Every user action goes through here: the model is changed, then shown again in full. While
// ShowModel is writing the widgets, any handler that their changes set off is dropped, so the
// model is not fed its own shown values.
void CChannelEditDlg::Run(const std::function<void()>& handler) {
    if (showing_) return;
    handler();
    ShowModel();
}

void CChannelEditDlg::ShowModel() {
    showing_ = true;
    const QString number = QString::number(model_.channel);
    // The number is rewritten only when it differs, so the cursor stays put while the user types a
    // channel number.
    if (channelEdit_->text() != number) channelEdit_->setText(number);
    ShowFrequency(rxEdit_, model_.rx);
    ShowFrequency(txEdit_, model_.tx);
    ShowCodeCombo(decodeCombo_, model_.decode);
    ShowCodeCombo(encodeCombo_, model_.encode);
    // checks_ holds every check box made by AddCheck, so each switch gets both its checked and its
    // enabled state here.
    for (auto& [box, check] : checks_) {
        box->setChecked(check->checked);
        box->setEnabled(check->enabled);
    }
    saveDefault_->setEnabled(model_.saveDefaultEnabled);
    mainForm_.RefreshFromModel();
    // The table's selection follows the channel the dialog shows (the spin, a typed number).
    if (mainForm_.Table().CurrentChannel() != model_.channel) mainForm_.Table().SelectChannels(model_.channel, model_.channel);
    showing_ = false;
}

// The widget's text is copied into the model's field before the model's lost-focus handler takes
// it; any other watched object is ignored.
void CChannelEditDlg::OnFocusOut(QObject* watched) {
    if (watched == rxEdit_) {
        Run([this] {
            model_.rx.text = rxEdit_->text().toStdString();
            model_.OnRxLostFocus();
        });
    } else if (watched == txEdit_) {
        Run([this] {
            model_.tx.text = txEdit_->text().toStdString();
            model_.OnTxLostFocus();
        });
    } else if (watched == decodeCombo_) {
        Run([this] {
            model_.decode.text = decodeCombo_->currentText().toStdString();
            model_.OnDecodeLostFocus();
        });
    } else if (watched == encodeCombo_) {
        Run([this] {
            model_.encode.text = encodeCombo_->currentText().toStdString();
            model_.OnEncodeLostFocus();
        });
    }
}

// Enter is always consumed and moves on rather than pressing a button. From the receive field, the
// transmit field is enabled first because a disabled widget cannot take the focus. The focus move
// then commits the receive field through the focus-out filter, and ShowModel resets the transmit
// field's enabled state from the model.
bool CChannelEditDlg::OnEnter(QObject* watched) {
    if (watched == rxEdit_) {
        txEdit_->setEnabled(true);
        txEdit_->setFocus(Qt::TabFocusReason);
        txEdit_->selectAll();
    } else if (watched == txEdit_) {
        OnFocusOut(txEdit_);
        decodeCombo_->setFocus(Qt::TabFocusReason);
        if (decodeCombo_->lineEdit()) decodeCombo_->lineEdit()->selectAll();
    } else {
        focusNextChild();
    }
    return true;
}

// Maps a code combo's inner edit field to the combo so that the handlers can compare against the
// combo; any other object is returned unchanged.
QObject* CChannelEditDlg::ControlOf(QObject* object) const {
    for (QComboBox* combo : {decodeCombo_, encodeCombo_})
        if (combo && object == combo->lineEdit()) return combo;
    return object;
}

bool CChannelEditDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Keys typed into a code combo arrive at its edit field.
        watched = ControlOf(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(key)) return OnEnter(watched);
        // A receive frequency typed into an empty channel enables the controls after it;
        // commit before Tab moves on, so that the focus lands on the transmit edit.
        if (watched == rxEdit_ && key->key() == Qt::Key_Tab) OnFocusOut(rxEdit_);
        // Up and Down on the channel number step the channel as the spin buttons do, and are
        // consumed so that the edit field never sees them.
        if (watched == channelEdit_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int delta = key->key() == Qt::Key_Up ? +1 : -1;
            Run([this, delta] { model_.OnSpin(delta); });
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && (watched == rxEdit_ || watched == txEdit_)) {
        // After the click that gave the focus has placed the cursor.
        auto* edit = static_cast<QLineEdit*>(watched);
        // The zero-delay timer runs the select-all after the pending mouse press; because it is
        // tied to the edit, it is dropped if the edit is destroyed first.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A combo's own list or another window taking the focus is not leaving the control.
        const bool leaves = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (leaves && widget && widget->isEnabled()) OnFocusOut(watched);
    }
    return QDialog::eventFilter(watched, event);
}

// Run shows the changed model in the dialog and the main form afterwards.
void CChannelEditDlg::OnSaveAsDefault() { Run([this] { model_.SaveAsDefault(); }); }

// DeleteAllChannels is handed the message boxes for any messages it shows.
void CChannelEditDlg::OnDeleteAll() { Run([this] { model_.DeleteAllChannels(boxes_); }); }

void CChannelEditDlg::reject() {
    // Escape and the close box end the dialog as the exit button does: what was typed into
    // the control that has the focus is committed as leaving that control would.
    if (QWidget* focus = focusWidget(); focus && focus->isEnabled()) OnFocusOut(ControlOf(focus));
    mainForm_.RefreshFromModel();
    QDialog::reject();
}

// Ends the dialog as accepted after refreshing the main form from the model.
void CChannelEditDlg::OnExit() {
    mainForm_.RefreshFromModel();
    accept();
}

}  // namespace nvc::ui
