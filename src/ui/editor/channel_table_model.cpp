/*
 * Presents the core channel table as a Qt model, reading every cell from the table on each
 * request, and hands edits, switch changes and row drops to the handlers the owner sets. Model
 * rows and columns start at 0 while channels and table columns start at 1, so each method converts
 * through Channel and TableColumn first. Refresh must follow each change of the image: it
 * recomputes the twin map from the current image and signals that all cells and both headers
 * changed. A drag carries only channel numbers, one per text line.
 */
#include "ui/editor/channel_table_model.h"

#include <QBrush>
#include <QColor>
#include <QMimeData>

#include "core/app/settings_store.h"
#include "core/editor/channel_cell_edit.h"
#include "core/editor/channel_duplicates.h"
#include "ui/app/qt_text.h"
#include "ui/editor/editor_window_messages.h"

namespace nvc::ui {

namespace {

// Text colour of any cell the table reports as out of band.
const QColor kOutOfBandText(255, 0, 0);
// Background of the number of a channel that repeats another's receive frequency and code.
const QColor kTwinBack(255, 200, 120);

}  // namespace

ChannelTableModel::ChannelTableModel(const AppState& state, const ChannelTable& table, QObject* parent)
    : QAbstractTableModel(parent), state_(state), table_(table) {}

bool ChannelTableModel::IsSwitch(int modelColumn) { return IsSwitchColumn(TableColumn(modelColumn)); }

QString ChannelTableModel::ChannelList(const std::vector<int>& channels) {
    QString text;
    for (int channel : channels) text += (text.isEmpty() ? "" : ", ") + QString::number(channel);
    return text;
}

void ChannelTableModel::Refresh() {
    // twins_ is recomputed only here, so header colours and tooltips stay as they were until
    // Refresh runs.
    twins_ = DuplicateChannels(state_.CurrentImage);
    emit dataChanged(index(0, 0), index(kChannelRows - 1, kColumns - 1));
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    emit headerDataChanged(Qt::Vertical, 0, kChannelRows - 1);
}

// A flat table: a valid parent has no rows or columns beneath it.
int ChannelTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kChannelRows; }

int ChannelTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// twins_ maps a channel to the channels it repeats; a channel absent from the map gets no tooltip.
QString ChannelTableModel::TwinTip(int channel) const {
    const auto found = twins_.find(channel);
    if (found == twins_.end()) return {};
    return Q(LoadMessage(state_, kMsgTwinOf)).arg(ChannelList(found->second));
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int channel = Channel(index.row()), column = TableColumn(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        // Display, edit and accessible text all share the table's text, so an editor opens on what
        // the cell shows.
        case Qt::AccessibleTextRole: return Q(table_.CellText(channel, column));
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignCenter);
        case Qt::ForegroundRole:
            if (table_.CellOutOfBand(channel, column)) return QBrush(kOutOfBandText);
            return {};
        case Qt::CheckStateRole:
            // Rows not in use return no check state, so their switch cells show no box.
            if (!IsSwitchColumn(column) || !table_.RowInUse(channel)) return {};
            return table_.SwitchOn(channel, column) ? Qt::Checked : Qt::Unchecked;
        case Qt::ToolTipRole: {
            const QString tip = TwinTip(channel);
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        default: return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        // Column titles come from row 0 of the core table; the vertical header below takes each
        // channel's Number cell.
        if (role == Qt::DisplayRole) return Q(table_.CellText(0, TableColumn(section)));
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    const int channel = Channel(section);
    switch (role) {
        case Qt::DisplayRole: return Q(table_.CellText(channel, col::Number));
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignCenter);
        case Qt::BackgroundRole:
            if (twins_.count(channel)) return QBrush(kTwinBack);
            return {};
        case Qt::ToolTipRole: {
            const QString tip = TwinTip(channel);
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        default: return {};
    }
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    // The invalid index, the area outside the cells, accepts drops, which lets a drop below the
    // last row reach dropMimeData.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const int column = TableColumn(index.column());
    // Text columns edit in place; switch columns become checkable only in rows in use, matching
    // the check state that data returns.
    if (IsTextColumn(column)) flags |= Qt::ItemIsEditable;
    if (IsSwitchColumn(column) && table_.RowInUse(Channel(index.row()))) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int channel = Channel(index.row()), column = TableColumn(index.column());
    // Without a handler, or for any other role or column, the value is refused.
    if (role == Qt::EditRole && IsTextColumn(column) && handlers_.enterText)
        return handlers_.enterText(channel, column, value.toString());
    if (role == Qt::CheckStateRole && IsSwitchColumn(column) && handlers_.setSwitch)
        return handlers_.setSwitch(channel, column, value.toInt() == Qt::Checked);
    return false;
}

QStringList ChannelTableModel::mimeTypes() const { return {kRowsMime}; }

QMimeData* ChannelTableModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<int> channels;
    // Selected cells give one index per column; sorting and unique leave each channel once, in
    // order, so indexes in model rows 4, 4 and 3 give "4\n5\n".
    for (const QModelIndex& index : indexes) channels.push_back(Channel(index.row()));
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    QByteArray rows;
    for (int channel : channels) rows += QByteArray::number(channel) + '\n';
    auto* data = new QMimeData;
    data->setData(kRowsMime, rows);
    return data;
}

std::vector<int> ChannelTableModel::DraggedChannels(const QMimeData* data) {
    std::vector<int> channels;
    if (!data || !data->hasFormat(kRowsMime)) return channels;
    // The empty piece after the final newline is skipped; the block check below relies on the
    // sorted order mimeData writes, and channels 4 and 6 give an empty list, which both drop
    // methods treat as no drop.
    for (const QByteArray& line : data->data(kRowsMime).split('\n'))
        if (!line.isEmpty()) channels.push_back(line.toInt());
    // Only a block of neighbouring rows moves as one.
    if (channels.empty() || channels.back() - channels.front() + 1 != static_cast<int>(channels.size())) return {};
    return channels;
}

bool ChannelTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                        const QModelIndex&) const {
    return action == Qt::MoveAction && !DraggedChannels(data).empty();
}

bool ChannelTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                     const QModelIndex& parent) {
    const std::vector<int> channels = DraggedChannels(data);
    if (action != Qt::MoveAction || channels.empty() || !handlers_.moveBlock) return false;
    // Dropped on a row: the block goes there. Between rows (or below the last): next to them.
    int to = parent.isValid() ? Channel(parent.row()) : row < 0 ? kChannelRows : Channel(row);
    if (!parent.isValid() && row >= 0 && to > channels.back()) --to;
    to = std::clamp(to, 1, static_cast<int>(kChannelRows));
    // A target inside the block itself would move nothing, so the drop is refused.
    if (to >= channels.front() && to <= channels.back()) return false;
    handlers_.moveBlock(channels.front(), channels.back(), to);
    // True only means the move was handed on; MoveBlock can still refuse it.
    return true;
}

}  // namespace nvc::ui
