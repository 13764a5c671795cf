#include "ui/editor/channel_table_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>

#include <set>

#include "core/app/settings_store.h"
#include "core/editor/channel_cell_edit.h"
#include "core/editor/channel_clipboard.h"
#include "core/editor/channel_duplicates.h"
#include "core/editor/channel_table_edit.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/editor/channel_cell_delegate.h"
#include "ui/editor/fill_frequencies_dialog.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui/editor/set_channels_dialog.h"
#include "ui/editor/editor_window_messages.h"

namespace nvc::ui {

namespace {


// The CSV form of copied channels, beside the TAB text every spreadsheet reads.
constexpr const char* kCsvMime = "text/csv";


// Background of the number cell of a channel that repeats another's receive frequency and code.
const QColor kTwinBack(255, 200, 120);

std::string RowList(const std::vector<int>& rows) {
    std::string text;
    for (int row : rows) text += (text.empty() ? "" : ", ") + std::to_string(row);
    return text;
}

// Menu texts without their mnemonic marks, as undo step names.
QString Plain(QString text) { return text.remove('&').remove("..."); }

}  // namespace

ChannelTableActions::ChannelTableActions(CMainFrame& frame, CMainFrm& form)
    : QObject(&form), frame_(frame), form_(form), grid_(form.Grid()) {
    CMSHFlexGrid& grid = grid_;
    setObjectName("channel_table_actions");
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowContextMenu(form_.Grid().viewport()->mapToGlobal(at)); });
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c)
            if (QTableWidgetItem* item = grid.item(r, c); item && IsTextColumn(c))
                item->setFlags(item->flags() | Qt::ItemIsEditable);
    grid.setItemDelegate(new ChannelCellDelegate(
        frame_.State(), [this](int row, int column, const std::string& text) { EditCell(row, column, text); }, &grid));
    grid.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Dragging selected rows reorders them; the drop is taken here, never by the grid.
    grid.setDragEnabled(true);
    grid.setAcceptDrops(true);
    grid.viewport()->setAcceptDrops(true);
    grid.setDragDropMode(QAbstractItemView::DragDrop);
    grid.setDefaultDropAction(Qt::CopyAction);
    grid.setDropIndicatorShown(true);
    grid.installEventFilter(this);
    grid.viewport()->installEventFilter(this);
    connect(&grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (pressOnCurrent_ && IsSwitchColumn(column)) ToggleCell(row, column);
        pressOnCurrent_ = false;
    });

    AddAction(kMsgEditChannel, {}, [this] { form_.OpenChannelEditor(); });
    AddAction(kMsgCut, QKeySequence::Cut, [this] { Cut(); });
    AddAction(kMsgCopy, QKeySequence::Copy, [this] { Copy(); });
    AddAction(kMsgPaste, QKeySequence::Paste, [this] { Paste(); });
    AddAction(kMsgDelete, QKeySequence::Delete, [this] { Clear(); });
    AddAction(kMsgSelectAll, QKeySequence::SelectAll, [this] { form_.Grid().selectAll(); });
    AddAction(kMsgSetForSelected, {}, [this] { SetForSelected(); });
    AddAction(kMsgFill, {}, [this] { FillFrequencies(); });
    AddAction(kMsgMoveUp, QKeySequence(Qt::ALT | Qt::Key_Up), [this] { Move(-1); });
    AddAction(kMsgMoveDown, QKeySequence(Qt::ALT | Qt::Key_Down), [this] { Move(+1); });
    AddToEditMenu();
    connect(&form_, &CMainFrm::Refreshed, this, &ChannelTableActions::MarkDuplicates);
    MarkDuplicates();
}

QString ChannelTableActions::Text(int message) const { return Q(frame_.Message(message)); }

QAction* ChannelTableActions::AddAction(int message, const QKeySequence& keys, const std::function<void()>& run) {
    auto* action = new QAction(Text(message), &form_.Grid());
    action->setObjectName(QString("table_action_%1").arg(message));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, run);
    form_.Grid().addAction(action);
    editActions_.push_back(action);
    return action;
}

void ChannelTableActions::AddToEditMenu() {
    auto* menu = frame_.findChild<QMenu*>("menu_edit");
    if (!menu) return;
    // Cut, Copy, Paste, Delete, Select all, Set for selected channels, Fill frequencies;
    // their keys act while the table has the focus.
    menu->addSeparator();
    for (QAction* action : editActions_)
        if (action->text() != Text(kMsgEditChannel) && action->shortcut() != QKeySequence(Qt::ALT | Qt::Key_Up) &&
            action->shortcut() != QKeySequence(Qt::ALT | Qt::Key_Down))
            menu->addAction(action);
}

void ChannelTableActions::ShowContextMenu(const QPoint& where) {
    QMenu menu(&form_.Grid());
    menu.setObjectName("channel_table_menu");
    for (QAction* action : editActions_) {
        menu.addAction(action);
        if (action->text() == Text(kMsgEditChannel) || action->text() == Text(kMsgFill)) menu.addSeparator();
    }
    menu.exec(where);
}

std::vector<int> ChannelTableActions::SelectedRows() const {
    std::set<int> rows;
    for (const QModelIndex& index : form_.Grid().selectionModel()->selectedIndexes())
        if (index.row() >= 1) rows.insert(index.row());
    if (rows.empty()) rows.insert(form_.Grid().Row());
    return {rows.begin(), rows.end()};
}

void ChannelTableActions::Record(const QString& name, const std::function<void()>& change) {
    frame_.History().Record(name, change);
    form_.RefreshFromModel();
}

void ChannelTableActions::ShowReport(const ImportOutcome& outcome) {
    const MessageLookup lookup = CatalogueLookup(frame_.State());
    std::string notable;
    for (const ImportEntry& entry : outcome.report)
        if (entry.Notable()) notable += FormatEntry(entry, lookup) + "\n";
    if (notable.empty()) return;
    frame_.Services().messages->ShowWithDetails(
        {FormatText(ImportSummary(outcome), lookup), std::nullopt, Buttons::Ok, Icon::Information, Answer::Ok}, notable);
}

void ChannelTableActions::ShowRefused(int heading, const std::vector<std::string>& refused) {
    if (refused.empty()) return;
    std::string text = frame_.Message(heading);
    for (const std::string& line : refused) text += "\n" + line;
    frame_.Services().messages->Show({text, std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
}

void ChannelTableActions::ShowRefusal(int row, int column, const std::string& refusal) {
    lastRefusal_ = refusal;
    if (refusal.empty()) return;
    CMSHFlexGrid& grid = form_.Grid();
    const QRect cell = grid.visualItemRect(grid.item(row, column));
    QToolTip::showText(grid.viewport()->mapToGlobal(cell.bottomLeft()), Q(refusal), grid.viewport());
}

void ChannelTableActions::EditCell(int row, int column, const std::string& text) {
    std::string refusal;
    Record(Text(kMsgChannel) + " " + QString::number(row),
           [&] { refusal = EnterChannelText(form_.Model(), row, column, text); });
    ShowRefusal(row, column, refusal);
}

void ChannelTableActions::ToggleCell(int row, int column) {
    std::string refusal;
    Record(Text(kMsgChannel) + " " + QString::number(row),
           [&] { refusal = ToggleChannelSwitch(form_.Model(), row, column); });
    ShowRefusal(row, column, refusal);
}

void ChannelTableActions::Copy() {
    const std::string csv = CopyChannels(frame_.State().CurrentImage, SelectedRows());
    auto* data = new QMimeData;
    data->setText(Q(CsvAsTabText(csv)));
    data->setData(kCsvMime, QByteArray::fromStdString(csv));
    QApplication::clipboard()->setMimeData(data);
}

void ChannelTableActions::Cut() {
    Copy();
    const std::vector<int> rows = SelectedRows();
    ImportOutcome outcome;
    Record(Plain(Text(kMsgCut)), [&] { outcome = ClearChannels(form_.Model(), rows); });
    ShowReport(outcome);
}

void ChannelTableActions::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return;
    // The channel reader takes the TAB text of a spreadsheet as it is, with or without its header.
    const std::string text = data->hasFormat(kCsvMime) ? data->data(kCsvMime).toStdString()
                                                       : data->text().toStdString();
    CoreText error;
    ImportOutcome outcome;
    const std::vector<int> rows = SelectedRows();
    Record(Text(kMsgPasteStep), [&] { outcome = PasteChannels(form_.Model(), text, rows, &error); });
    form_.Grid().SetRow(rows.front());
    if (!error.Empty()) {
        frame_.Services().messages->Show(
            {FormatText(error, CatalogueLookup(frame_.State())), std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
        return;
    }
    ShowReport(outcome);
}

void ChannelTableActions::Clear() {
    const std::vector<int> rows = SelectedRows();
    const MessageRequest question{Text(kMsgClearQuestion).arg(Q(RowList(rows))).toStdString(),
                                  frame_.Message(kMsgQuestionCaption), Buttons::YesNo, Icon::Question, Answer::No};
    if (frame_.Services().messages->Show(question) != Answer::Yes) return;
    ImportOutcome outcome;
    Record(Text(kMsgClearStep), [&] { outcome = ClearChannels(form_.Model(), rows); });
    form_.Grid().SetRow(rows.front());
    ShowReport(outcome);
}

void ChannelTableActions::Move(int delta) {
    const int row = form_.Grid().Row();
    Record(Text(kMsgMoveStep).arg(row), [&] { MoveChannel(form_.Model(), row, delta); });
    const int now = form_.Grid().Row();
    form_.Grid().clearSelection();
    form_.Grid().selectRow(now);
}

void ChannelTableActions::DropOn(int row) {
    const std::vector<int> rows = SelectedRows();
    // Only a block of neighbouring rows moves as one.
    if (rows.back() - rows.front() + 1 != static_cast<int>(rows.size())) return;
    bool moved = false;
    Record(Text(kMsgMoveStep).arg(rows.front()),
           [&] { moved = MoveChannelBlock(form_.Model(), rows.front(), rows.back(), row); });
    if (!moved) return;
    const int first = row < rows.front() ? row : row - static_cast<int>(rows.size()) + 1;
    CMSHFlexGrid& grid = form_.Grid();
    grid.clearSelection();
    // The moved block stays selected, whatever modifier keys are down.
    for (int r = first; r < first + static_cast<int>(rows.size()); ++r)
        grid.selectionModel()->select(grid.model()->index(r, col::RxFrequency),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.SetRow(first);
}

void ChannelTableActions::SetForSelected() {
    const std::vector<int> rows = SelectedRows();
    SetChannelsDialog dialog(frame_.State(), &form_);
    if (dialog.exec() != QDialog::Accepted) return;
    BulkOutcome outcome;
    Record(Text(kMsgSetTitle), [&] { outcome = SetForChannels(form_.Model(), rows, dialog.Changes()); });
    ShowRefused(kMsgLeftUnchanged, outcome.refused);
}

void ChannelTableActions::FillFrequencies() {
    const std::vector<int> rows = SelectedRows();
    std::string first = form_.Grid().TextMatrix(rows.front(), 1);
    if (first.empty()) first = form_.Model().DefaultChannel.rxText;
    FillFrequenciesDialog dialog(frame_.State(), first, &form_);
    if (dialog.exec() != QDialog::Accepted) return;
    BulkOutcome outcome;
    Record(Text(kMsgFillTitle), [&] { outcome = nvc::FillFrequencies(form_.Model(), rows, dialog.Plan()); });
    ShowRefused(kMsgNothingFilled, outcome.refused);
}

void ChannelTableActions::MarkDuplicates() {
    CMSHFlexGrid& grid = form_.Grid();
    const auto twins = DuplicateChannels(frame_.State().CurrentImage);
    for (int row = 1; row < grid.rowCount(); ++row) {
        const auto found = twins.find(row);
        const QString tip = found == twins.end() ? QString() : Text(kMsgTwinOf).arg(Q(RowList(found->second)));
        for (int c = 0; c < grid.columnCount(); ++c)
            if (QTableWidgetItem* item = grid.item(row, c)) item->setToolTip(tip);
        if (QTableWidgetItem* number = grid.item(row, 0))
            number->setBackground(tip.isEmpty() ? CMSHFlexGrid::ToQColor(grid.CellBackColor(row, 0)) : kTwinBack);
    }
}

bool ChannelTableActions::KeyPressed(QKeyEvent* key) {
    CMSHFlexGrid& grid = form_.Grid();
    const int row = grid.currentRow(), column = grid.currentColumn();
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
        const QRect cell = grid.visualItemRect(grid.item(std::max(row, 1), std::max(column, 1)));
        ShowContextMenu(grid.viewport()->mapToGlobal(cell.center()));
        return true;
    }
    if (!plain || grid.Editing()) return false;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            form_.OpenChannelEditor();
            return true;
        case Qt::Key_C:
            // C opens the channel dialog; it starts no edit of the cell.
            if (!key->isAutoRepeat()) form_.OpenChannelEditor();
            return true;
        case Qt::Key_Space:
            if (row >= 1 && IsSwitchColumn(column)) ToggleCell(row, column);
            return row >= 1 && IsSwitchColumn(column);
        default:
            return false;
    }
}

bool ChannelTableActions::FromThisTable(const QDropEvent* event) {
    if (event->source() && event->source() != &grid_) return false;
    for (const QString& type : grid_.model()->mimeTypes())
        if (event->mimeData()->hasFormat(type)) return true;
    return false;
}

bool ChannelTableActions::eventFilter(QObject* watched, QEvent* event) {
    // The grid itself, not through the form: the filter also sees the events of the form's
    // destruction.
    CMSHFlexGrid& grid = grid_;
    switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == &grid) return KeyPressed(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::FocusIn:
            // The keyboard arrives on a channel's cell, never on a header cell; set through the
            // view, so that the view keeps it as the cell the keys act on.
            if (watched == &grid) {
                const int column = grid.currentColumn() < 1 ? col::RxFrequency : grid.currentColumn();
                grid.setCurrentIndex(grid.model()->index(std::max(grid.currentRow(), 1), column));
            }
            break;
        case QEvent::MouseButtonPress: {
            // A click on the cell that is already current turns a switch over; the first
            // click only selects it, as in a spreadsheet.
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex at = grid.indexAt(mouse->position().toPoint());
            pressOnCurrent_ = watched == grid.viewport() && mouse->modifiers() == Qt::NoModifier &&
                              at.isValid() && at == grid.currentIndex() && SelectedRows().size() == 1;
            break;
        }
        case QEvent::MouseButtonDblClick:
            pressOnCurrent_ = false;
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!FromThisTable(drag)) return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!FromThisTable(drop)) return true;
            // Taken as a copy, so that the grid never empties the dragged cells itself.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            const int row = grid.rowAt(drop->position().toPoint().y());
            if (row >= 1) DropOn(row);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nvc::ui
