/*
 * Wires the main form's channel table to its editing commands: it installs the model's handlers
 * for typed text, switch changes and row moves, the cell delegate, the context menu and the
 * QActions of each command. Every command reads the view's selected channels, runs its change on
 * the form's model through Record, which makes one undo step in the frame's history and refreshes
 * the form, and then reports in the status bar or a message box. Each command has two QActions
 * with the same trigger: one on the view, also put into the frame's Edit menu when that menu is
 * found, and one of the context menu's own.
 */
#include "ui/editor/channel_table_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>

#include "core/app/settings_store.h"
#include "core/editor/channel_cell_edit.h"
#include "core/editor/channel_clipboard.h"
#include "core/editor/channel_table_edit.h"
#include "ui/app/app_messages.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/editor/channel_cell_delegate.h"
#include "ui/editor/channel_table_model.h"
#include "ui/editor/channel_table_view.h"
#include "ui/editor/editor_window_messages.h"
#include "ui/editor/fill_frequencies_dialog.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui/editor/set_channels_dialog.h"

namespace nvc::ui {

namespace {

// The CSV form of copied channels, beside the TAB text every spreadsheet reads.
constexpr const char* kCsvMime = "text/csv";
// The channel records themselves, for this program: they carry every switch.
constexpr const char* kRecordsMime = "application/x-nvc11-channel-records";

// Menu texts without their mnemonic marks, as undo step names.
QString Plain(QString text) { return text.remove('&').remove("..."); }

}  // namespace

// The object keeps references to the form's view and model and to the frame, so it must not
// outlive them; the form, as its parent, deletes it.
ChannelTableActions::ChannelTableActions(CMainFrame& frame, CMainFrm& form)
    : QObject(&form), frame_(frame), form_(form), view_(form.Table()), model_(form.TableModel()) {
    setObjectName("channel_table_actions");
    // These handlers are how the model hands changes back: text and switch edits go through
    // StoreEdit, whose bool becomes the model's setData result, and drops go to MoveBlock.
    model_.SetHandlers({
        [this](int channel, int column, const QString& text) {
            return StoreEdit(channel, [&] { return EnterChannelText(form_.Model(), channel, column, text.toStdString()); });
        },
        [this](int channel, int column, bool on) {
            return StoreEdit(channel, [&] { return SetChannelSwitch(form_.Model(), channel, column, on); });
        },
        [this](int first, int last, int to) { MoveBlock(first, last, to); },
    });
    // The delegate is parented to the view, which deletes it.
    view_.setItemDelegate(new ChannelCellDelegate(frame_.State(), &view_));
    view_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowContextMenu(view_.viewport()->mapToGlobal(at)); });

    // The order of this list is the order of the entries in both the context menu and the Edit
    // menu; an entry with empty keys gets no shortcut.
    const CommandRow commands[] = {
        {kMsgEditChannel, kPromptEditChannel, {}, [this] { form_.OpenChannelEditor(); }},
        {kMsgCut, kPromptCut, QKeySequence::Cut, [this] { Cut(); }},
        {kMsgCopy, kPromptCopy, QKeySequence::Copy, [this] { Copy(); }},
        {kMsgPaste, kPromptPaste, QKeySequence::Paste, [this] { Paste(); }},
        {kMsgDelete, kPromptDelete, QKeySequence::Delete, [this] { Clear(); }},
        {kMsgSelectAll, kPromptSelectAll, QKeySequence::SelectAll, [this] { view_.selectAll(); }},
        {kMsgSetForSelected, kPromptSetForSelected, QKeySequence(Qt::CTRL | Qt::Key_E), [this] { SetForSelected(); }},
        {kMsgFill, kPromptFill, QKeySequence(Qt::CTRL | Qt::Key_D), [this] { FillFrequencies(); }},
        {kMsgMoveUp, kPromptMoveUp, QKeySequence(Qt::ALT | Qt::Key_Up), [this] { Move(-1); }},
        {kMsgMoveDown, kPromptMoveDown, QKeySequence(Qt::ALT | Qt::Key_Down), [this] { Move(+1); }},
    };
    contextMenu_ = new QMenu(&view_);
    contextMenu_->setObjectName("channel_table_menu");
    contextMenu_->setAccessibleName(Plain(Text(kMsgEditMenu)));
    for (const CommandRow& command : commands) {
        // The keys act while the table has the focus; the Edit menu reaches the table from anywhere.
        QAction* action = MakeAction(command, &view_);
        view_.addAction(action);
        editActions_.push_back(action);
        // The context menu has actions of its own: an entry shared with the Edit menu would
        // be announced to a screen reader as an entry of the Edit menu.
        contextMenu_->addAction(MakeAction(command, contextMenu_));
        // Separators after Edit channel and after Fill split the menu into opening the editor, the
        // clipboard and bulk changes, and the two moves.
        if (command.message == kMsgEditChannel || command.message == kMsgFill) contextMenu_->addSeparator();
    }
    // Shift+F10 opens the context menu from the keyboard, as the Menu key does.
    auto* menuKey = new QAction(&view_);
    // WidgetShortcut limits Shift+F10 to the table having the focus.
    menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WidgetShortcut);
    connect(menuKey, &QAction::triggered, this, [this] {
        // With no current cell the menu opens at the centre of the first cell.
        const QModelIndex current = view_.currentIndex().isValid() ? view_.currentIndex() : model_.index(0, 0);
        ShowContextMenu(view_.viewport()->mapToGlobal(view_.visualRect(current).center()));
    });
    view_.addAction(menuKey);
    AddToEditMenu();
}

QString ChannelTableActions::Text(int message) const { return Q(frame_.Message(message)); }

// The object name carries the message number, so the view's copy and the context menu's copy of
// one command get the same name.
QAction* ChannelTableActions::MakeAction(const CommandRow& command, QObject* owner) {
    auto* action = new QAction(Text(command.message), owner);
    action->setObjectName(QString("table_action_%1").arg(command.message));
    action->setShortcut(command.keys);
    // The keys act only while the widget the action belongs to has the focus, so the view's copy
    // and the menu's copy do not both answer one key press.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setStatusTip(Text(command.prompt));
    action->setToolTip(Text(command.prompt));
    connect(action, &QAction::triggered, this, command.run);
    return action;
}

// Adds the view's actions, not the context menu's copies, after a separator; without a child menu
// named menu_edit the Edit menu stays as it is.
void ChannelTableActions::AddToEditMenu() {
    auto* menu = frame_.findChild<QMenu*>("menu_edit");
    if (!menu) return;
    menu->addSeparator();
    for (QAction* action : editActions_) menu->addAction(action);
}

void ChannelTableActions::ShowContextMenu(const QPoint& where) { contextMenu_->popup(where); }

// Every change goes through here: the frame's history records it under `name`, then the form is
// shown again from the model, even when the change did nothing.
void ChannelTableActions::Record(const QString& name, const std::function<void()>& change) {
    frame_.History().Record(name, change);
    form_.RefreshFromModel();
}

// An empty description clears the status bar, so an earlier refusal reason does not linger after a
// later edit is taken; otherwise the line reads the channel label, the channel number and the
// description.
void ChannelTableActions::ShowOutcome(const ChannelOutcome& outcome) {
    const std::string text = DescribeOutcome(frame_.State(), outcome);
    if (text.empty()) {
        frame_.statusBar()->clearMessage();
        return;
    }
    frame_.statusBar()->showMessage(Text(kMsgChannel) + " " + QString::number(outcome.channel) + ": " + Q(text));
}

// The undo step is named by the channel label and number; outcome is filled inside Record, and its
// Stored() tells the model whether the value was taken.
bool ChannelTableActions::StoreEdit(int channel, const std::function<ChannelOutcome()>& edit) {
    ChannelOutcome outcome;
    Record(Text(kMsgChannel) + " " + QString::number(channel), [&] { outcome = edit(); });
    ShowOutcome(outcome);
    return outcome.Stored();
}

// Three forms go on the clipboard at once: TAB text for spreadsheets, CSV, and this program's own
// records, which Paste prefers; setMimeData hands ownership of the QMimeData to the clipboard.
void ChannelTableActions::Copy() {
    const std::vector<int> rows = view_.SelectedChannels();
    const std::string& image = frame_.State().CurrentImage;
    const std::string csv = CopyChannels(image, rows);
    auto* data = new QMimeData;
    data->setText(Q(CsvAsTabText(csv)));
    data->setData(kCsvMime, QByteArray::fromStdString(csv));
    data->setData(kRecordsMime, QByteArray::fromStdString(CopyChannelRecords(image, rows)));
    QApplication::clipboard()->setMimeData(data);
}

void ChannelTableActions::Cut() {
    // Copy runs first, so the clipboard holds the rows before they are cleared.
    Copy();
    const std::vector<int> rows = view_.SelectedChannels();
    ImportOutcome outcome;
    Record(Plain(Text(kMsgCut)), [&] { outcome = ClearChannels(form_.Model(), rows); });
    ShowReport(outcome);
}

void ChannelTableActions::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // With no clipboard data nothing happens, not even an undo step.
    if (!data) return;
    const std::vector<int> rows = view_.SelectedChannels();
    CoreText error;
    ImportOutcome outcome;
    Record(Text(kMsgPasteStep), [&] {
        // The records form comes first, then CSV, then plain text; whichever is used is pasted
        // into the selected channels.
        if (data->hasFormat(kRecordsMime)) {
            outcome = PasteChannelRecords(form_.Model(), data->data(kRecordsMime).toStdString(), rows, &error);
        } else {
            // The channel reader takes the TAB text of a spreadsheet as it is, with or without its header.
            const std::string text = data->hasFormat(kCsvMime) ? data->data(kCsvMime).toStdString() : data->text().toStdString();
            outcome = PasteChannels(form_.Model(), text, rows, &error);
        }
    });
    // A reader error is shown as a warning in place of the report.
    if (!error.Empty()) {
        frame_.Services().messages->Show(
            {FormatText(error, CatalogueLookup(frame_.State())), std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
        return;
    }
    ShowReport(outcome);
}

void ChannelTableActions::Clear() {
    const std::vector<int> rows = view_.SelectedChannels();
    // The question lists the selected channels, such as "3, 5, 11", and its default answer is No;
    // anything but Yes leaves the channels alone.
    const MessageRequest question{Text(kMsgClearQuestion).arg(ChannelTableModel::ChannelList(rows)).toStdString(),
                                  frame_.Message(kMsgQuestionCaption), Buttons::YesNo, Icon::Question, Answer::No};
    if (frame_.Services().messages->Show(question) != Answer::Yes) return;
    ImportOutcome outcome;
    Record(Text(kMsgClearStep), [&] { outcome = ClearChannels(form_.Model(), rows); });
    ShowReport(outcome);
}

void ChannelTableActions::Move(int delta) {
    const std::vector<int> rows = view_.SelectedChannels();
    // Only a block of neighbouring rows moves as one.
    if (rows.back() - rows.front() + 1 != static_cast<int>(rows.size())) return;
    const int to = delta < 0 ? rows.front() - 1 : rows.back() + 1;
    if (to < 1 || to > ChannelTableModel::kChannelRows) return;
    MoveBlock(rows.front(), rows.back(), to);
}

void ChannelTableActions::MoveBlock(int first, int last, int to) {
    bool moved = false;
    Record(Text(kMsgMoveStep).arg(first), [&] { moved = MoveChannelBlock(form_.Model(), first, last, to); });
    if (!moved) return;
    // The new start: block 4..6 moved up to 3 starts at 3; moved down to 7 it starts at 7 - 2 = 5
    // and covers 5..7. When MoveChannelBlock refuses, the selection is left as it was, though
    // Record has still refreshed the form.
    const int start = to < first ? to : to - (last - first);
    // The moved block stays selected where it went.
    view_.SelectChannels(start, start + last - first);
}

void ChannelTableActions::SetForSelected() {
    // The selection is read before the dialog opens; the dialog's Changes() are applied to those
    // rows, and any refused lines are listed under kMsgLeftUnchanged.
    const std::vector<int> rows = view_.SelectedChannels();
    SetChannelsDialog dialog(frame_.State(), &form_);
    if (dialog.exec() != QDialog::Accepted) return;
    BulkOutcome outcome;
    Record(Text(kMsgSetTitle), [&] { outcome = SetForChannels(form_.Model(), rows, dialog.Changes()); });
    ShowRefused(kMsgLeftUnchanged, outcome.refused);
}

void ChannelTableActions::FillFrequencies() {
    const std::vector<int> rows = view_.SelectedChannels();
    // The dialog is seeded with the first selected row's receive frequency, or with the default
    // channel's when that cell is empty.
    std::string first = form_.Model().Table().CellText(rows.front(), col::RxFrequency);
    if (first.empty()) first = form_.Model().DefaultChannel.rxText;
    FillFrequenciesDialog dialog(frame_.State(), first, &form_);
    if (dialog.exec() != QDialog::Accepted) return;
    BulkOutcome outcome;
    // nvc:: names the core function, which this member's own name would otherwise hide.
    Record(Text(kMsgFillTitle), [&] { outcome = nvc::FillFrequencies(form_.Model(), rows, dialog.Plan()); });
    ShowRefused(kMsgNothingFilled, outcome.refused);
}

// Only entries whose Notable() is true go into the details; when there are none, no box is shown
// at all.
void ChannelTableActions::ShowReport(const ImportOutcome& outcome) {
    const MessageLookup lookup = CatalogueLookup(frame_.State());
    std::string notable;
    for (const ImportEntry& entry : outcome.report)
        if (entry.Notable()) notable += FormatEntry(entry, lookup) + "\n";
    if (notable.empty()) return;
    frame_.Services().messages->ShowWithDetails(
        {FormatText(ImportSummary(outcome), lookup), std::nullopt, Buttons::Ok, Icon::Information, Answer::Ok}, notable);
}

// Nothing is shown for an empty list; otherwise the heading message comes first and each refused
// line follows on a line of its own.
void ChannelTableActions::ShowRefused(int heading, const std::vector<std::string>& refused) {
    if (refused.empty()) return;
    std::string text = frame_.Message(heading);
    for (const std::string& line : refused) text += "\n" + line;
    frame_.Services().messages->Show({text, std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
}

}  // namespace nvc::ui
