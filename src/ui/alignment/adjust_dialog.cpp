/*
 * Runs the radio's alignment session as a modal dialog. The constructor chains the main frame's
 * serial control into a LinkSession and then an AlignmentSession, and OnInitDialog opens that
 * session; RunAdjustMode only runs the dialog's loop if the open succeeded. In channel mode the
 * user picks a test channel, receive or transmit, and signalling. In adjust mode an item's value
 * is sent to the radio on every edit, while read-back items are polled on a timer instead. Any
 * failed session call goes through Fail, which sets closed_ so later handlers, posted key actions
 * and timer ticks do nothing; keys reach HandleKey through an event filter on every child.
 */
#include "ui/alignment/adjust_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/link/alignment_frames.h"
#include "core/link/link_messages.h"
#include "ui/app/app_font.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/editor/code_combo.h"
#include "ui/editor/image_history.h"
#include "ui/alignment/alignment_messages.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {

namespace {

// The top of the progress bar, slider and spin box ranges, and the wrap point for StepValue: 255 +
// 1 becomes 0 and 0 − 1 becomes 255.
constexpr int kMaxValue = 255;
// Minimum height of the frame log, in pixels; the log also takes the layout's remaining stretch.
constexpr int kLogHeight = 140;


// The read-back marker rests blue (ResetMarker) and alternates with red on each poll tick; the red
// also colours the failed-read text.
const QColor kMarkerBlue(0, 0, 255);
const QColor kMarkerRed(255, 0, 0);

// Gives a widget its object name and hands the same pointer back, so creation and naming fit in
// one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Shows or hides each listed widget.
void SetShown(std::initializer_list<QWidget*> widgets, bool shown) {
    for (QWidget* widget : widgets) widget->setVisible(shown);
}

// Enables or disables each listed widget.
void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* widget : widgets) widget->setEnabled(enabled);
}

}  // namespace

// The members are built in dependency order: control_ first, then link_ on *control_, then
// session_ on *link_. The poll timer is created here but only started from OnStart.
CAdjustDlg::CAdjustDlg(CMainFrame& frame, QWidget* parent, std::chrono::milliseconds pollInterval)
    : QDialog(parent), frame_(frame), state_(frame.State()), control_(frame.Services().makeSerialControl()) {
    setObjectName("adjust_window");
    link_ = std::make_unique<LinkSession>(LinkSession{*control_, state_, *frame_.Services().messages, log_});
    // The link's timeouts come from the frame's services, so the dialog uses the same limits as
    // the rest of the application.
    link_->timeouts = frame_.Services().linkTimeouts;
    session_ = std::make_unique<AlignmentSession>(*link_, state_);
    BuildWidgets();
    // Each time the log is shown, the whole text replaces the box contents and the view jumps to
    // the newest line.
    log_.SetShowHandler([this](const std::string& text) {
        logBox_->setPlainText(Q(text));
        logBox_->verticalScrollBar()->setValue(logBox_->verticalScrollBar()->maximum());
    });
    pollTimer_ = new QTimer(this);
    pollTimer_->setInterval(pollInterval);
    connect(pollTimer_, &QTimer::timeout, this, &CAdjustDlg::OnPollTick);
}

CAdjustDlg::~CAdjustDlg() = default;

// Texts are looked up by number for the state's current language.
std::string CAdjustDlg::Message(int number) const { return LoadMessage(state_, number); }

// Creates every child widget with an object name, lays them out and wires the signals. Captions
// stay empty here; Localise fills them in.
void CAdjustDlg::BuildWidgets() {
    channelLabel_ = Named(new QLabel(this), "channel_label");
    channelList_ = Named(new QComboBox(this), "channel_list");
    receiveButton_ = Named(new QRadioButton(this), "receive_button");
    transmitButton_ = Named(new QRadioButton(this), "transmit_button");
    rxFrequency_ = Named(new QLabel(this), "rx_frequency");
    txFrequency_ = Named(new QLabel(this), "tx_frequency");
    signallingLabel_ = Named(new QLabel(this), "signalling_label");
    signallingList_ = Named(new QComboBox(this), "signalling_list");
    signallingIndex_ = Named(new QLineEdit(this), "signalling_index");
    signallingIndex_->setMaximumWidth(50);
    toggleButton_ = Named(new QPushButton(this), "toggle_button");
    inputButton_ = Named(new QPushButton(this), "input_button");
    adjustModeButton_ = Named(new QPushButton(this), "adjust_mode_button");
    exitButton_ = Named(new QPushButton(this), "exit_button");
    itemList_ = Named(new QListWidget(this), "item_list");
    adjustButton_ = Named(new QPushButton(this), "adjust_button");
    scaleLow_ = Named(new QLabel("0", this), "scale_low");
    scaleHigh_ = Named(new QLabel(QString::number(kMaxValue), this), "scale_high");
    progress_ = Named(new QProgressBar(this), "value_progress");
    progress_->setTextVisible(false);
    slider_ = Named(new QSlider(Qt::Horizontal, this), "value_slider");
    // The spin box keeps its 0..kMaxValue range, so anything typed into the value edit cannot go
    // past those bounds.
    valueSpin_ = Named(new QSpinBox(this), "value_spin");
    // The spin box's own edit is the value edit: typing, the spin arrows, the slider and
    // the arrow keys all end in its text.
    valueEdit_ = Named(valueSpin_->findChild<QLineEdit*>(), "value_edit");
    okButton_ = Named(new QPushButton(this), "ok_button");
    cancelButton_ = Named(new QPushButton(this), "cancel_button");
    startButton_ = Named(new QPushButton(this), "start_button");
    // A fixed 14×14 square whose auto-filled background shows the palette's Window colour; that
    // colour is the marker.
    marker_ = Named(new QLabel(this), "readback_marker");
    marker_->setFixedSize(14, 14);
    marker_->setAutoFillBackground(true);
    failedText_ = Named(new QLabel(this), "readback_failed");
    QPalette red = failedText_->palette();
    red.setColor(QPalette::WindowText, kMarkerRed);
    failedText_->setPalette(red);
    statusLine_ = Named(new QLabel(this), "status_line");
    statusLine_->setWordWrap(true);
    logBox_ = Named(new QPlainTextEdit(this), "frame_log");
    logBox_->setReadOnly(true);
    logBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    logBox_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    logBox_->setMinimumHeight(kLogHeight);

    // No push button becomes the default, so Return and Enter are not taken by whichever button
    // has focus; HandleKey decides what they do.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    progress_->setRange(0, kMaxValue);
    slider_->setRange(0, kMaxValue);
    valueSpin_->setRange(0, kMaxValue);

    // Row 0 holds the channel and the receive side, row 1 the signalling and the transmit side;
    // column 2 is used only by the signalling index edit.
    auto* grid = new QGridLayout;
    grid->addWidget(channelLabel_, 0, 0);
    grid->addWidget(channelList_, 0, 1);
    grid->addWidget(receiveButton_, 0, 3);
    grid->addWidget(rxFrequency_, 0, 4);
    grid->addWidget(signallingLabel_, 1, 0);
    grid->addWidget(signallingList_, 1, 1);
    grid->addWidget(signallingIndex_, 1, 2);
    grid->addWidget(transmitButton_, 1, 3);
    grid->addWidget(txFrequency_, 1, 4);
    auto* commands = new QHBoxLayout;
    for (QWidget* button : {toggleButton_, inputButton_, adjustModeButton_, exitButton_}) commands->addWidget(button);
    auto* items = new QHBoxLayout;
    items->addWidget(itemList_, 1);
    items->addWidget(adjustButton_, 0, Qt::AlignTop);
    auto* scale = new QHBoxLayout;
    scale->addWidget(scaleLow_);
    scale->addWidget(progress_, 1);
    scale->addWidget(scaleHigh_);
    auto* value = new QHBoxLayout;
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* widget : {static_cast<QWidget*>(valueSpin_), static_cast<QWidget*>(okButton_),
                            static_cast<QWidget*>(cancelButton_), static_cast<QWidget*>(startButton_),
                            static_cast<QWidget*>(marker_), static_cast<QWidget*>(failedText_)})
        value->addWidget(widget);
    value->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(commands);
    layout->addLayout(items);
    layout->addLayout(scale);
    layout->addWidget(slider_);
    layout->addLayout(value);
    layout->addWidget(statusLine_);
    layout->addWidget(logBox_, 1);

    connect(exitButton_, &QPushButton::clicked, this, &CAdjustDlg::OnExit);
    connect(adjustModeButton_, &QPushButton::clicked, this, &CAdjustDlg::OnAdjustMode);
    connect(adjustButton_, &QPushButton::clicked, this, &CAdjustDlg::OnAdjust);
    connect(okButton_, &QPushButton::clicked, this, &CAdjustDlg::OnOK);
    connect(cancelButton_, &QPushButton::clicked, this, &CAdjustDlg::OnCancel);
    connect(inputButton_, &QPushButton::clicked, this, &CAdjustDlg::OnInput);
    connect(toggleButton_, &QPushButton::clicked, this, &CAdjustDlg::OnToggle);
    connect(startButton_, &QPushButton::clicked, this, &CAdjustDlg::OnStart);
    connect(transmitButton_, &QRadioButton::clicked, this, &CAdjustDlg::OnTransmit);
    connect(receiveButton_, &QRadioButton::clicked, this, &CAdjustDlg::OnReceive);
    // This fires on any index change, including programmatic ones, and keeps the session's channel
    // in step with the list.
    connect(channelList_, &QComboBox::currentIndexChanged, this, &CAdjustDlg::OnChannelChanged);
    // Any change of the signalling list, including one made from the index edit, selects that
    // signalling in the session.
    connect(signallingList_, &QComboBox::currentIndexChanged, this,
            [this](int index) { session_->SelectSignalling(index); });
    // Only the user's choice writes the index; a choice made from the index edit does not.
    connect(signallingList_, &QComboBox::activated, this, &CAdjustDlg::OnSignallingChanged);
    // The text sets the list's index, and the list's activated signal writes the index back.
    // Together they keep the two controls showing the same choice.
    connect(signallingIndex_, &QLineEdit::textChanged, this, &CAdjustDlg::OnSignallingIndexEdited);
    // The slider only writes the value edit; sending happens in OnValueEdited, so the slider,
    // typing, the spin arrows and the arrow keys all take one path to the radio.
    connect(slider_, &QSlider::valueChanged, this, &CAdjustDlg::OnSliderMoved);
    connect(valueEdit_, &QLineEdit::textChanged, this, &CAdjustDlg::OnValueEdited);
}

// Each widget in the table is either a button or a label, so exactly one of the two casts sets its
// text.
void CAdjustDlg::Localise() {
    setWindowTitle(Q(Message(kMsgAlignmentTitle)));
    const std::pair<QWidget*, int> texts[] = {
        {exitButton_, kMsgExitEntry},          {receiveButton_, kMsgReceive},   {transmitButton_, kMsgTransmit},
        {adjustModeButton_, kMsgEnterAdjustMode}, {adjustButton_, kMsgAdjust}, {channelLabel_, kMsgTestChannel},
        {signallingLabel_, kMsgSignalling}, {toggleButton_, kMsgToggle}, {inputButton_, kMsgInput},
        {okButton_, kMsgConfirm},              {cancelButton_, kMsgCancel},     {startButton_, kMsgStart},
    };
    for (const auto& [widget, number] : texts) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(Q(Message(number)));
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(Q(Message(number)));
    }
    // For the Chinese language every widget except the frame log gets the application font; the
    // log keeps its fixed-width font.
    if (state_.LanguageOffset != kChineseOffset) return;
    for (QWidget* widget : findChildren<QWidget*>())
        if (widget != logBox_) widget->setFont(AppFont(state_));
}

// The item list gets one row per alignment item, in AlignmentItems order, so a row number is the
// item number passed to the session.
void CAdjustDlg::FillLists() {
    for (int item = 0; item < kAlignmentItemCount; ++item)
        itemList_->addItem(Q(Message(AlignmentItems()[static_cast<size_t>(item)].labelMessage)));
    failedText_->setText(Q(Message(kMsgBadIdentification)));
    failedText_->hide();
    FillSignallingCombo(signallingList_, state_);
    {
        // Adding channels under the blocker keeps OnChannelChanged, and with it SelectChannel,
        // from running once per added channel.
        const QSignalBlocker blocker(channelList_);
        for (const AlignmentChannel& channel : session_->channels()) channelList_->addItem(Q(channel.number));
    }
    channelList_->setCurrentIndex(session_->channels().empty() ? -1 : 0);
    signallingList_->setCurrentIndex(0);
    // Setting the index edit runs OnSignallingIndexEdited, which puts the list on index 0 to
    // match.
    signallingIndex_->setText("0");
}

// Returns whether the radio accepted the session. On failure closed_ is set, so no handler acts
// even if called. The wait cursor is restored on both paths.
bool CAdjustDlg::OnInitDialog() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Localise();
    FillLists();
    HideValueControls();
    SetShown({adjustButton_, itemList_}, false);
    // The frame log is visible only when the debug flag is set.
    logBox_->setVisible(state_.DebugFlag);
    polling_ = false;
    ShowRadioButtons();
    const bool opened = session_->Open();
    if (opened) {
        ShowChannelFrequencies();
        SetStatus(kMsgChannelModeStatus);
        channelList_->setFocus();
    } else {
        closed_ = true;
    }
    QApplication::restoreOverrideCursor();
    return opened;
}

void CAdjustDlg::HideValueControls() {
    SetShown({progress_, slider_, valueSpin_, okButton_, cancelButton_, startButton_, marker_, scaleLow_,
              scaleHigh_},
             false);
}

// An index outside the channel list, such as -1 for an empty list, blanks both frequency labels.
void CAdjustDlg::ShowChannelFrequencies() {
    const int index = channelList_->currentIndex();
    const auto& channels = session_->channels();
    const bool known = index >= 0 && index < static_cast<int>(channels.size());
    rxFrequency_->setText(known ? Q(channels[static_cast<size_t>(index)].rxText) : QString());
    txFrequency_->setText(known ? Q(channels[static_cast<size_t>(index)].txText) : QString());
}

// The radio buttons follow the session's receive state rather than their own clicks.
void CAdjustDlg::ShowRadioButtons() {
    receiveButton_->setChecked(session_->receiving());
    transmitButton_->setChecked(!session_->receiving());
}

// These controls belong to channel mode and are disabled while adjust mode is on.
void CAdjustDlg::SetChannelControlsEnabled(bool enabled) {
    SetEnabled({channelList_, receiveButton_, transmitButton_, signallingList_, signallingIndex_, toggleButton_,
                inputButton_, exitButton_},
               enabled);
}

void CAdjustDlg::SetStatus(int message) { statusLine_->setText(Q(Message(message))); }

// Setting the edit's text runs OnValueEdited, which sends the value only when an ordinary item's
// controls are showing. The slider is set under a blocker so OnSliderMoved does not write the edit
// a second time.
void CAdjustDlg::SetValue(int value) {
    valueEdit_->setText(QString::number(value));
    const QSignalBlocker blocker(slider_);
    slider_->setValue(value);
    progress_->setValue(slider_->value());
}

// markerRed_ false means the next poll tick turns the marker red.
void CAdjustDlg::ResetMarker() {
    markerRed_ = false;
    QPalette palette = marker_->palette();
    palette.setColor(QPalette::Window, kMarkerBlue);
    marker_->setPalette(palette);
    marker_->hide();
}

void CAdjustDlg::OnChannelChanged(int index) {
    session_->SelectChannel(index);
    ShowChannelFrequencies();
}

// Runs only for the user's choice in the list; the index edit then shows that choice's number.
void CAdjustDlg::OnSignallingChanged(int index) { signallingIndex_->setText(QString::number(index)); }

// An index outside 0..count−1 clears the list's selection. For example, with 10 entries "12" gives
// -1.
void CAdjustDlg::OnSignallingIndexEdited(const QString& text) {
    const int index = ReadInteger(text.toStdString());
    signallingList_->setCurrentIndex(index >= 0 && index < signallingList_->count() ? index : -1);
}

// Input can change the receive state, so the radio buttons are refreshed afterwards.
void CAdjustDlg::OnInput() {
    if (closed_) return;
    if (!session_->Input()) return Fail();
    ShowRadioButtons();
}

// No refresh follows, because the clicked radio button already shows transmit. The same holds for
// OnReceive.
void CAdjustDlg::OnTransmit() {
    if (closed_) return;
    if (!session_->Transmit()) return Fail();
}

void CAdjustDlg::OnReceive() {
    if (closed_) return;
    if (!session_->Receive()) return Fail();
}

void CAdjustDlg::OnToggle() {
    if (closed_) return;
    if (!session_->Toggle()) return Fail();
    ShowRadioButtons();
}

// Toggles between channel mode and adjust mode, judged by the session's current mode. Only
// entering can fail, and a failure closes the dialog. The channel controls and the item controls
// swap their enabled and visible states.
void CAdjustDlg::OnAdjustMode() {
    if (closed_) return;
    const bool entering = !session_->adjustMode();
    if (entering && !session_->EnterAdjustMode()) return Fail();
    if (!entering) session_->LeaveAdjustMode();
    SetChannelControlsEnabled(!entering);
    SetEnabled({adjustButton_, itemList_}, entering);
    SetShown({adjustButton_, itemList_}, entering);
    adjustModeButton_->setText(Q(Message(entering ? kMsgLeaveAdjustMode : kMsgEnterAdjustMode)));
    SetStatus(entering ? kMsgAdjustModeStatus : kMsgChannelModeStatus);
    if (entering) {
        itemList_->setCurrentRow(0);
        itemList_->setFocus();
    } else {
        channelList_->setFocus();
    }
}

// Acts only in adjust mode when no item is already being adjusted. A current row that is not also
// selected counts as no choice and shows a message.
void CAdjustDlg::OnAdjust() {
    if (closed_ || !session_->adjustMode() || session_->adjustingItem()) return;
    const int item = itemList_->currentRow();
    if (item < 0 || !itemList_->currentItem()->isSelected()) {
        frame_.Services().messages->Show({Message(kMsgNoItemSelected), std::nullopt, Buttons::Ok, Icon::None,
                                           Answer::Ok});
        return;
    }
    if (!session_->Adjust(item)) return Fail();
    // SetValue runs while the spin box is still hidden, so the item's starting value is displayed
    // without being sent back to the radio.
    SetValue(session_->values()[static_cast<size_t>(item)]);
    SetEnabled({exitButton_, adjustModeButton_, adjustButton_, itemList_}, false);
    // The item stays in sight in the list and the status line names it.
    itemList_->scrollToItem(itemList_->currentItem(), QAbstractItemView::EnsureVisible);
    statusLine_->setText(itemList_->currentItem()->text() + ": " + Q(Message(kMsgAdjustingStatus)));
    SetShown({progress_, slider_, valueSpin_, okButton_, scaleLow_, scaleHigh_}, true);
    // Read-back items offer no cancel and no manual edit: their value comes only from polling,
    // which Start begins.
    if (IsReadBackItem(item)) {
        cancelButton_->hide();
        startButton_->show();
        ResetMarker();
        polling_ = false;
        SetEnabled({slider_, valueSpin_}, false);
        return;
    }
    // For items that have a band frequency, the transmit label shows that frequency while the item
    // is adjusted; EndAdjustmentView restores the saved text.
    if (const auto frequency = AlignmentBandFrequency(state_, item)) {
        savedTxLabel_ = txFrequency_->text();
        txFrequency_->setText(Q(*frequency));
    }
    cancelButton_->show();
    SetShown({startButton_, marker_}, false);
    // Selecting all the text lets a typed number replace the value.
    valueEdit_->selectAll();
    valueSpin_->setFocus();
}

// Writes the edit only when its number differs from the slider's. For example, edit "12" and
// slider 12 leaves the text alone, so nothing is sent twice.
void CAdjustDlg::OnSliderMoved(int position) {
    if (ReadInteger(valueEdit_->text().toStdString()) != position) valueEdit_->setText(QString::number(position));
}

// Ignored while the value controls are hidden or the Start button is visible, so polled readings
// are not sent back. Sending the slider's value clamps it to 0..255.
void CAdjustDlg::OnValueEdited(const QString& text) {
    if (closed_ || valueSpin_->isHidden() || !startButton_->isHidden()) return;
    {
        const QSignalBlocker blocker(slider_);
        slider_->setValue(ReadInteger(text.toStdString()));
    }
    progress_->setValue(slider_->value());
    if (!session_->SendValue(slider_->value())) Fail();
}

// Stores the slider's value; for read-back items this is the last polled reading, and OK stays
// disabled while polling runs.
void CAdjustDlg::OnOK() {
    const auto item = session_->adjustingItem();
    if (closed_ || !item) return;
    if (!session_->Confirm(slider_->value())) return Fail();
    EndAdjustmentView(*item);
}

void CAdjustDlg::OnCancel() {
    const auto item = session_->adjustingItem();
    if (closed_ || !item || IsReadBackItem(*item)) return;
    if (!session_->Cancel()) return Fail();
    EndAdjustmentView(*item);
}

// Stops any polling, restores the transmit label and hides the value controls, returning the
// dialog to item selection.
void CAdjustDlg::EndAdjustmentView(int item) {
    // Polling belongs to the item just finished.
    pollTimer_->stop();
    polling_ = false;
    startButton_->setText(Q(Message(kMsgStart)));
    if (AlignmentBandFrequency(state_, item)) txFrequency_->setText(savedTxLabel_);
    HideValueControls();
    SetEnabled({adjustModeButton_, adjustButton_, itemList_, valueSpin_, slider_, okButton_}, true);
    itemList_->setFocus();
    SetStatus(kMsgAdjustModeStatus);
}

void CAdjustDlg::OnStart() {
    if (closed_) return;
    // After a failed read the Start button carries the exit text and closes the dialog as
    // rejected.
    if (startButton_->text() == Q(Message(kMsgExitEntry))) return Close(QDialog::Rejected);
    polling_ = !polling_;
    if (polling_) {
        marker_->show();
        startButton_->setText(Q(Message(kMsgStop)));
        // OK is disabled while polling, so a value cannot be confirmed in the middle of a reading.
        okButton_->setEnabled(false);
        pollTimer_->start();
    } else {
        ResetMarker();
        startButton_->setText(Q(Message(kMsgStart)));
        okButton_->setEnabled(true);
        pollTimer_->stop();
    }
}

// Each tick flips the marker's colour, so it blinks while the radio keeps answering. A reading
// goes through SetValue, which sends nothing because the Start button is showing.
void CAdjustDlg::OnPollTick() {
    if (closed_) return;
    failedText_->hide();
    markerRed_ = !markerRed_;
    QPalette palette = marker_->palette();
    palette.setColor(QPalette::Window, markerRed_ ? kMarkerRed : kMarkerBlue);
    marker_->setPalette(palette);
    if (const auto reading = session_->PollReadBack()) {
        SetValue(*reading);
        return;
    }
    // The radio stopped answering: nothing more can be read or stored; Start now closes.
    pollTimer_->stop();
    polling_ = false;
    failedText_->show();
    startButton_->setText(Q(Message(kMsgExitEntry)));
}

// stored becomes true only if the recorded action runs and session_->Exit() succeeds; otherwise
// the dialog closes as rejected.
void CAdjustDlg::OnExit() {
    if (closed_) return;
    // The values stored into the image are one step of the undo history.
    bool stored = false;
    frame_.History().Record(Q(Message(kMsgAlignmentValues)), [this, &stored] { stored = session_->Exit(); });
    Close(stored ? QDialog::Accepted : QDialog::Rejected);
}

// Setting the text runs OnValueEdited, which sends the new value. For example, 255 plus one
// becomes 0.
void CAdjustDlg::StepValue(int step) {
    const int value = ReadInteger(valueEdit_->text().toStdString()) + step;
    valueEdit_->setText(QString::number(value < 0 ? kMaxValue : value > kMaxValue ? 0 : value));
}

// Returns true when the key is used up, so the event filter swallows it; false lets it go on to
// the control or the dialog. Actions are posted rather than called, so they run after the key
// event has finished.
bool CAdjustDlg::HandleKey(int key) {
    QWidget* focus = QApplication::focusWidget();
    const bool inIndex = focus == signallingIndex_;
    const bool adjustMode = session_->adjustMode();
    switch (key) {
    // Any adjustment in progress is cancelled before the exit, by posting the two actions in that
    // order.
    case Qt::Key_Escape:
        if (!okButton_->isHidden()) Post(&CAdjustDlg::OnCancel);
        Post(&CAdjustDlg::OnExit);
        return true;
    // Enter runs Input in channel mode. In adjust mode it runs Adjust when no value controls are
    // showing, and OK when they are.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!adjustMode) Post(&CAdjustDlg::OnInput);
        else Post(okButton_->isHidden() ? &CAdjustDlg::OnAdjust : &CAdjustDlg::OnOK);
        return true;
    // The opposite radio button is checked at once, because the posted handler only runs later.
    case Qt::Key_F2:
        if (transmitButton_->isChecked()) {
            Post(&CAdjustDlg::OnReceive);
            receiveButton_->setChecked(true);
        } else {
            Post(&CAdjustDlg::OnTransmit);
            transmitButton_->setChecked(true);
        }
        return true;
    case Qt::Key_F5:
        if (!cancelButton_->isHidden()) Post(&CAdjustDlg::OnCancel);
        return false;
    // While an item is being adjusted the adjust-mode button is disabled, and F9 is swallowed with
    // no effect.
    case Qt::Key_F9:
        if (!adjustModeButton_->isEnabled()) return true;
        Post(&CAdjustDlg::OnAdjustMode);
        return false;
    case Qt::Key_F12:
        log_.Clear();
        logBox_->clear();
        return false;
    // Left and Right step the value in adjust mode; in channel mode they move focus between the
    // channel list and the signalling index edit.
    case Qt::Key_Left:
        if (adjustMode) StepValue(-1);
        else if (inIndex) channelList_->setFocus();
        return false;
    case Qt::Key_Right:
        if (adjustMode) {
            StepValue(+1);
            return false;
        }
        if (focus != channelList_) return false;
        signallingIndex_->setFocus();
        signallingIndex_->selectAll();
        return true;
    // Up decreases and Down increases the index, clamped to the list's range. For example, "0"
    // with Up stays at 0.
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!inIndex) return false;
        const int index = ReadInteger(signallingIndex_->text().toStdString()) + (key == Qt::Key_Up ? -1 : 1);
        signallingIndex_->setText(QString::number(std::clamp(index, 0, signallingList_->count() - 1)));
        return true;
    }
    default: return false;
    }
}

// Each queued action checks closed_ when it runs, so nothing happens after the dialog has closed.
void CAdjustDlg::Post(void (CAdjustDlg::*handler)()) {
    QTimer::singleShot(0, this, [this, handler] {
        if (!closed_) (this->*handler)();
    });
}

// The filter goes on every child that exists when the dialog is shown.
void CAdjustDlg::showEvent(QShowEvent* event) {
    // The keys of the dialog reach it first, whichever control has the focus.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    QDialog::showEvent(event);
}

// When a child has the focus, the filter has already passed this key to HandleKey, so only keys
// aimed at the dialog itself are handled here.
void CAdjustDlg::keyPressEvent(QKeyEvent* event) {
    // A key a control left unused comes up here after the filter has seen it already.
    QWidget* focus = focusWidget();
    const bool filtered = focus && focus != this;
    if (filtered || !HandleKey(event->key())) QDialog::keyPressEvent(event);
}

bool CAdjustDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)->key())) return true;
    return QDialog::eventFilter(watched, event);
}

// A read-back item ignores the cancel, and the exit that follows stores the confirmed values.
void CAdjustDlg::reject() {
    // The close box leaves as Escape does, so that adjustments already confirmed are kept.
    if (closed_) return;
    if (!okButton_->isHidden()) OnCancel();
    OnExit();
}

void CAdjustDlg::Fail() { Close(QDialog::Rejected); }

// closed_ is set before done(), so posted actions and late timer ticks find the dialog closed.
void CAdjustDlg::Close(int result) {
    closed_ = true;
    pollTimer_->stop();
    polling_ = false;
    QDialog::done(result);
}

// The dialog runs modally only when the radio accepted the alignment session.
void RunAdjustMode(CMainFrame& frame) {
    CAdjustDlg dialog(frame, &frame);
    if (dialog.OnInitDialog()) dialog.exec();
}

}  // namespace nvc::ui
