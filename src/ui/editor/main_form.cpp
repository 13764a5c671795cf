/*
 * Builds the main form's widgets over a MainFormModel and keeps them in step with it. Each list
 * and check box is mapped to the ListControl or CheckControl it shows. A user change writes the
 * new index or state into that control and hands the frame's history an undo step, named by the
 * caption's catalogue text, whose change runs a handler that calls the model and then
 * RefreshFromModel. RefreshFromModel rewrites every widget from the model with signals blocked and
 * the refreshing_ flag set, then emits Refreshed so the channel table follows. A key filter over
 * the form and its children opens the channel editor on C.
 */
#include "ui/editor/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/settings_store.h"
#include "ui/alignment/custom_band_dialog.h"
#include "ui/app/app_font.h"
#include "ui/app/command_ids.h"
#include "ui/app/main_frame.h"
#include "ui/controls/combo_items.h"
#include "ui/editor/channel_table_model.h"
#include "ui/editor/channel_table_view.h"
#include "ui/editor/image_history.h"
#include "ui/app/qt_text.h"
#include "ui/editor/editor_window_messages.h"

namespace nvc::ui {
namespace {

// The form packs many labelled lists into the default window size: a narrow face keeps
// every text whole at the program's point size.
constexpr const char* kFormFace = "DejaVu Sans Condensed";
constexpr int kFormPoints = 8;

// A selection outside the items clears the combo instead of picking one: with three items, a
// selection of 5 or -1 sets index -1.
void ShowList(QComboBox* combo, const ListControl& list) {
    SetComboItems(combo, list.items);
    combo->setCurrentIndex(list.selection >= 0 && list.selection < combo->count() ? list.selection : -1);
    // Wide enough for its longest item, so that whatever is selected shows whole.
    combo->setMinimumWidth(combo->sizeHint().width());
    combo->setEnabled(list.enabled);
}

// True when the focus lies inside `watched`: a key press seen there was passed up by the
// focused child.
bool KeyCameFromChild(QObject* watched) {
    // The filter sits on the form and on every child, so one press can reach it several times as
    // it is passed up. Only the first pass, where watched is the focused widget itself, answers
    // false here. A press with no focused widget also answers false.
    QWidget* focus = QApplication::focusWidget();
    auto* widget = qobject_cast<QWidget*>(watched);
    return focus && widget && focus != widget && widget->isAncestorOf(focus);
}

}  // namespace

// model_ is declared before table_ and tableModel_, so it is built first and model_.Table() is
// ready when the table model is made.
CMainFrm::CMainFrm(AppState& state, CMainFrame& frame, QWidget* parent)
    : QWidget(parent),
      state_(state),
      frame_(frame),
      model_(state),
      table_(new ChannelTableView(this)),
      tableModel_(new ChannelTableModel(state, model_.Table(), this)) {
    setObjectName("main_form");
    // Without the app font the whole form takes the narrow face. With it, fonts are set widget by
    // widget in BuildWidgets and RefreshFromModel.
    if (!model_.UsesAppFont()) {
        QFont narrow(kFormFace, kFormPoints);
        narrow.setStyleHint(QFont::SansSerif);
        setFont(narrow);
    }
    table_->setModel(tableModel_);
    BuildWidgets();
    connect(table_, &ChannelTableView::OpenChannelRequested, this, &CMainFrm::OpenChannelEditor);
    // Every refresh of the settings also refreshes the channel table.
    connect(this, &CMainFrm::Refreshed, tableModel_, &ChannelTableModel::Refresh);
}

// captions_ holds one widget per message: a second widget registered with the same message
// replaces the first, and only the later one gets its text in RefreshFromModel.
QGroupBox* CMainFrm::AddGroup(int message, const char* name) {
    auto* group = new QGroupBox(this);
    group->setObjectName(name);
    captions_[message] = group;
    return group;
}

QLabel* CMainFrm::AddLabel(int message, const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    captions_[message] = label;
    return label;
}

// The slot looks its control up in lists_ instead of capturing it. While refreshing_ is set the
// slot does nothing, so a refill from the model never writes back or records a step.
QComboBox* CMainFrm::AddList(int message, ListControl& list, const char* name, Handler handler) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lists_[combo] = &list;
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, handler, message](int index) {
        if (refreshing_) return;
        lists_[combo]->selection = index;
        // The selection is already in the control when the step is recorded; the step itself
        // carries only the handler.
        RecordChange(message, [this, handler] { (this->*handler)(); });
    });
    return combo;
}

void CMainFrm::RecordChange(int message, const std::function<void()>& change) {
    frame_.History().Record(Q(LoadMessage(state_, message)), change);
}

// Every check box, whatever its caption, ends in OnSettingChanged.
QCheckBox* CMainFrm::AddCheck(int message, CheckControl& check, const char* name) {
    auto* box = new QCheckBox(this);
    box->setObjectName(name);
    captions_[message] = box;
    checks_[box] = &check;
    connect(box, &QCheckBox::toggled, this, [this, box, message](bool checked) {
        if (refreshing_) return;
        checks_[box]->checked = checked;
        RecordChange(message, [this] { OnSettingChanged(); });
    });
    return box;
}

// Rows are numbered from 0 in each call: captions go in `column` and lists in `column + 1`, so one
// list column fills two grid columns. The object names are built in a std::string only for the
// duration of each call.
void CMainFrm::AddListColumn(QGridLayout* layout, int column, std::initializer_list<LabelledList> rows) {
    int row = 0;
    for (const LabelledList& entry : rows) {
        const std::string name = entry.name;
        layout->addWidget(AddLabel(entry.message, (name + "_label").c_str()), row, column);
        layout->addWidget(AddList(entry.message, entry.list, (name + "_list").c_str(), entry.handler), row, column + 1);
        ++row;
    }
}

void CMainFrm::BuildWidgets() {
    // Model: band and model label; key: monitor key.
    QGroupBox* modelGroup = AddGroup(kMsgModel, "model_group");
    auto* modelLayout = new QVBoxLayout(modelGroup);
    // The band list sits inside the model group and takes no caption of its own.
    modelLayout->addWidget(AddList(kMsgModel, model_.band, "band_list", &CMainFrm::OnBandChanged));
    modelLabel_ = new QLabel(modelGroup);
    modelLabel_->setObjectName("model_label");
    modelLayout->addWidget(modelLabel_);

    QGroupBox* keyGroup = AddGroup(kMsgKeySettings, "key_group");
    auto* keyLayout = new QVBoxLayout(keyGroup);
    keyLayout->addWidget(AddLabel(kMsgMonitorKey, "monitor_key_label"));
    keyLayout->addWidget(AddList(kMsgMonitorKey, model_.monitorKey, "monitor_key_list", &CMainFrm::OnSettingChanged));

    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(4);
    leftColumn->addWidget(modelGroup);
    leftColumn->addWidget(keyGroup);
    leftColumn->addStretch(1);

    // Options: time-out timers, squelch, bandwidth, power and the three check boxes.
    QGroupBox* optionsGroup = AddGroup(kMsgOptionalFunctions, "options_group");
    auto* options = new QGridLayout(optionsGroup);
    const Handler changed = &CMainFrm::OnSettingChanged;
    AddListColumn(options, 0,
                  {{kMsgTotTimer, "tot_timer", model_.totTimer, changed},
                   {kMsgPreAlert, "pre_alert", model_.preAlert, changed},
                   {kMsgRekeyTime, "rekey_time", model_.rekeyTime, changed},
                   {kMsgResetTime, "reset_time", model_.resetTime, changed}});
    // The second list column starts at grid column 2, to the right of the first column's lists in
    // column 1.
    AddListColumn(options, 2,
                  {{kMsgSquelch, "squelch", model_.squelch, changed},
                   {kMsgBandwidth, "bandwidth", model_.bandwidth, &CMainFrm::OnBandwidthChanged},
                   {kMsgPower, "power", model_.power, &CMainFrm::OnPowerChanged}});
    auto* checkRow = new QHBoxLayout;
    checkRow->setSpacing(8);
    checkRow->addWidget(AddCheck(kMsgInhibit, model_.inhibit, "inhibit_check"));
    checkRow->addWidget(AddCheck(kMsgPowerSave, model_.powerSave, "power_save_check"));
    checkRow->addWidget(AddCheck(kMsgBeep, model_.beep, "beep_check"));
    checkRow->addStretch(1);
    // The check boxes take row 4 across columns 0 to 3, under the four rows of the first list
    // column.
    options->addLayout(checkRow, 4, 0, 1, 4);

    // Scan: function, priority and revert channels, pause and dwell times.
    QGroupBox* scanGroup = AddGroup(kMsgScanGroup, "scan_group");
    auto* scan = new QGridLayout(scanGroup);
    AddListColumn(scan, 0,
                  {{kMsgScanFunction, "scan_function", model_.scanFunction, &CMainFrm::OnScanFunctionChanged},
                   {kMsgPriority, "priority", model_.priority, &CMainFrm::OnPriorityChanged},
                   {kMsgRevert, "revert", model_.revert, changed},
                   {kMsgTxPause, "tx_pause", model_.txPause, changed},
                   {kMsgDwell, "dwell", model_.dwell, changed}});

    auto* settingsRow = new QHBoxLayout;
    settingsRow->setSpacing(4);
    settingsRow->addLayout(leftColumn);
    settingsRow->addWidget(optionsGroup);
    settingsRow->addWidget(scanGroup);

    table_->setObjectName("channel_table");
    // The table takes whatever room the window gives beyond the settings above it.
    table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The table's cells and headings in the Chinese range: the dialog font.
    if (model_.UsesAppFont()) table_->setFont(AppFont(state_));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(settingsRow);
    layout->addWidget(table_, 1);

    // Margins are set here, after every group has been given its layout above.
    for (QGroupBox* group : {modelGroup, keyGroup, optionsGroup, scanGroup}) {
        group->layout()->setContentsMargins(4, 2, 4, 3);
        group->layout()->setSpacing(3);
    }
    // This runs last because InstallKeyFilter reaches only the children that exist when it is
    // called. A widget created later gets no filter.
    InstallKeyFilter(this);
}

void CMainFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show moves the focus.
    if (shownBefore_) return;
    shownBefore_ = true;
    // The window opens with the focus on the settings, not in a cell: there a letter starts
    // an edit, and the one-letter commands (N, O, S, ...) are what a user presses first.
    QTimer::singleShot(0, this, [this] {
        if (auto* first = findChild<QComboBox*>("monitor_key_list"); first && !table_->Editing()) first->setFocus();
    });
}

void CMainFrm::InstallKeyFilter(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool CMainFrm::eventFilter(QObject* watched, QEvent* event) {
    // C opens the channel editor wherever the focus is on the form, then goes on as usual.
    // A control that ignores the key hands the same press on to its parents: only the
    // first control that sees it acts.
    if (event->type() == QEvent::KeyPress && !KeyCameFromChild(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt combinations are left alone, and auto-repeats are ignored, so holding C
        // opens the editor only once.
        if (key->key() == Qt::Key_C && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !key->isAutoRepeat())
            OpenChannelEditor();
    }
    // The press is never consumed: it always goes on to the watched widget.
    return QWidget::eventFilter(watched, event);
}

void CMainFrm::DecodeImage() {
    model_.DecodeImage();
    RefreshFromModel();
}

void CMainFrm::EncodeSettings() { model_.EncodeSettings(); }

void CMainFrm::RefreshFromModel() {
    // The flag and the per-widget signal blockers together keep the refill from being taken as
    // user changes.
    refreshing_ = true;
    const bool appFont = model_.UsesAppFont();
    for (auto& [combo, list] : lists_) {
        QSignalBlocker block(combo);
        ShowList(combo, *list);
        // With the app font, every combo, and further down every caption, gets the font again on
        // each refresh.
        if (appFont) combo->setFont(AppFont(state_));
    }
    for (auto& [box, check] : checks_) {
        QSignalBlocker block(box);
        box->setChecked(check->checked);
        box->setEnabled(check->enabled);
    }
    // FormLabels pairs a catalogue message with a label purpose. A message with no registered
    // widget is skipped, and the text comes from model_.labels by purpose.
    for (const FormLabel& label : FormLabels()) {
        auto widget = captions_.find(label.message);
        if (widget == captions_.end()) continue;
        const QString text = Q(model_.labels[label.purpose]);
        // The setter depends on the kind of widget stored for the message: a group gets a title, a
        // label or check box gets text.
        if (auto* group = qobject_cast<QGroupBox*>(widget->second))
            group->setTitle(text);
        else if (auto* caption = qobject_cast<QLabel*>(widget->second))
            caption->setText(text);
        else if (auto* box = qobject_cast<QCheckBox*>(widget->second))
            box->setText(text);
        if (appFont) widget->second->setFont(AppFont(state_));
    }
    modelLabel_->setText(Q(model_.modelLabel));
    // The flag is cleared before Refreshed is emitted, so any slot of Refreshed that changes a
    // list or check box would be taken as a user change.
    refreshing_ = false;
    emit Refreshed();
    // Lists may have grown: let the child window fit the form again once the layout ran.
    QTimer::singleShot(0, this, &CMainFrm::FitChildWindow);
}

// The parent only grows, up to its size hint (or minimum size hint, if larger), and never shrinks.
// For example, a 600×400 window whose hint is 700×380 becomes 700×400.
void CMainFrm::FitChildWindow() {
    QWidget* child = parentWidget();
    if (!child || !child->isVisible()) return;
    const QSize wanted = child->sizeHint().expandedTo(child->minimumSizeHint());
    if (child->width() < wanted.width() || child->height() < wanted.height())
        child->resize(wanted.expandedTo(child->size()));
}

// The undo step is named by the channel message followed by the row number, for example "<channel
// text> 5".
void CMainFrm::OpenChannelEditor() {
    const int row = table_->CurrentChannel();
    frame_.History().Record(Q(LoadMessage(state_, kMsgChannel) + " " + std::to_string(row)),
                            [this, row] { model_.OpenChannelEditor(row, channelEditor_); });
    RefreshFromModel();
    // If the editor ended on another channel, the table selects that channel. A row below 1 leaves
    // the table's selection as it is.
    const int shown = model_.Selection().SelectedRow;
    if (shown != row && shown >= 1) table_->SelectChannels(shown, shown);
}

// Each handler below runs the model's handler and then shows the whole model again. The band
// change also passes this form as the MainFormHost, for questions, saving, the custom band dialog
// and the title.
void CMainFrm::OnBandChanged() {
    model_.OnBandChanged(*this);
    RefreshFromModel();
}

void CMainFrm::OnBandwidthChanged() {
    model_.OnBandwidthChanged();
    RefreshFromModel();
}

void CMainFrm::OnPowerChanged() {
    model_.OnPowerChanged();
    RefreshFromModel();
}

void CMainFrm::OnScanFunctionChanged() {
    model_.OnScanFunctionChanged();
    RefreshFromModel();
}

void CMainFrm::OnPriorityChanged() {
    model_.OnPriorityChanged();
    RefreshFromModel();
}

void CMainFrm::OnSettingChanged() {
    model_.OnSettingChanged();
    RefreshFromModel();
}

// Questions go to the message service of the frame.
Answer CMainFrm::Ask(const MessageRequest& request) { return frame_.Services().messages->Show(request); }

// Saving runs the frame's Save command, just as the menu would.
void CMainFrm::SaveFile() { frame_.OnCommand(cmd::kSave); }

// The dialog is given model_.CustomBandConfirmed. The answer is read from that field after the
// modal run, not from exec()'s return value.
bool CMainFrm::RunCustomBandDialog() {
    CCustomBandDlg dialog(state_, model_.CustomBandConfirmed, this);
    dialog.exec();
    return model_.CustomBandConfirmed != 0;
}

void CMainFrm::RefreshTitle() { frame_.RefreshTitle(); }

}  // namespace nvc::ui
