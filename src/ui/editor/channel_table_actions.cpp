#include "ui/editor/channel_table_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>

#include <set>

#include "core/editor/channel_table_edit.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"

namespace nvc::ui {

namespace {

// The names of the table's steps in the undo history.
constexpr int kMsgPasteStep = 8104;
constexpr int kMsgClearStep = 8105;
constexpr int kMsgMoveStep = 8106;  // "Move channel %1"

std::string RowList(const std::vector<int>& rows) {
    std::string text;
    for (int row : rows) text += (text.empty() ? "" : ", ") + std::to_string(row);
    return text;
}
}  // namespace

ChannelTableActions::ChannelTableActions(CMainFrame& frame, CMainFrm& form)
    : QObject(&form), frame_(frame), form_(form) {
    CMSHFlexGrid& grid = form_.Grid();
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
    AddAction("Copy", QKeySequence::Copy, [this] { Copy(); });
    AddAction("Paste", QKeySequence::Paste, [this] { Paste(); });
    AddAction("Clear...", QKeySequence::Delete, [this] { Clear(); });
    AddAction("Move up", QKeySequence(Qt::ALT | Qt::Key_Up), [this] { Move(-1); });
    AddAction("Move down", QKeySequence(Qt::ALT | Qt::Key_Down), [this] { Move(+1); });
}

QAction* ChannelTableActions::AddAction(const QString& text, const QKeySequence& keys,
                                        const std::function<void()>& run) {
    auto* action = new QAction(text, &form_.Grid());
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, run);
    form_.Grid().addAction(action);
    return action;
}

std::vector<int> ChannelTableActions::SelectedRows() const {
    std::set<int> rows;
    for (const QModelIndex& index : form_.Grid().selectionModel()->selectedIndexes())
        if (index.row() >= 1) rows.insert(index.row());
    if (rows.empty()) rows.insert(form_.Grid().Row());
    return {rows.begin(), rows.end()};
}

void ChannelTableActions::ShowReport(const ImportOutcome& outcome) {
    std::string notable;
    for (const std::string& line : outcome.report)
        if (line.find("skipped") != std::string::npos || line.find(';') != std::string::npos ||
            line.rfind("also changed", 0) == 0)
            notable += line + "\n";
    if (notable.empty()) return;
    frame_.Services().messages->ShowWithDetails(
        {ImportSummary(outcome), std::nullopt, Buttons::Ok, Icon::Information, Answer::Ok}, notable);
}

void ChannelTableActions::Copy() {
    QApplication::clipboard()->setText(Q(CopyChannels(frame_.State().CurrentImage, SelectedRows())));
}

void ChannelTableActions::Paste() {
    std::string error;
    ImportOutcome outcome;
    const std::string text = QApplication::clipboard()->text().toStdString();
    const std::vector<int> rows = SelectedRows();
    frame_.History().Record(Q(frame_.Message(kMsgPasteStep)),
                            [&] { outcome = PasteChannels(form_.Model(), text, rows, &error); });
    form_.RefreshFromModel();
    form_.Grid().SetRow(rows.front());
    if (!error.empty()) {
        frame_.Services().messages->Show({error, std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
        return;
    }
    ShowReport(outcome);
}

void ChannelTableActions::Clear() {
    const std::vector<int> rows = SelectedRows();
    const MessageRequest question{"Clear channel " + RowList(rows) + "?", frame_.Message(90006), Buttons::YesNo,
                                  Icon::Question, Answer::No};
    if (frame_.Services().messages->Show(question) != Answer::Yes) return;
    ImportOutcome outcome;
    frame_.History().Record(Q(frame_.Message(kMsgClearStep)), [&] { outcome = ClearChannels(form_.Model(), rows); });
    form_.RefreshFromModel();
    form_.Grid().SetRow(rows.front());
    ShowReport(outcome);
}

void ChannelTableActions::Move(int delta) {
    const int row = form_.Grid().Row();
    frame_.History().Record(Q(frame_.Message(kMsgMoveStep)).arg(row), [&] { MoveChannel(form_.Model(), row, delta); });
    form_.RefreshFromModel();
    const int now = form_.Grid().Row();
    form_.Grid().clearSelection();
    form_.Grid().selectRow(now);
}

}  // namespace nvc::ui
