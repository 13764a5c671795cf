#pragma once
// The 16 channels of the image as a Qt table model: one row per channel, the nine columns
// of the record, the channel numbers and the column titles as headers. Every value is read
// from the image through the core's channel table each time the view asks, so the view
// never holds a copy to go stale. Display, edit, check state (the five switches), colour
// (a frequency outside the band in red, a channel that repeats another marked) and tooltip
// roles. Edits, switch changes and row moves are handed to the owner, which makes each one
// an undo step and reports a refusal; dragging rows carries their channel numbers.
#include <QAbstractTableModel>
#include <functional>
#include <map>
#include <vector>

#include "core/editor/channel_table.h"

namespace nvc::ui {

class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kChannelRows = kTableRows - 1;
    static constexpr int kColumns = kTableCols - 1;
    // The type a drag of rows carries: the channel numbers, one per line.
    static constexpr const char* kRowsMime = "application/x-nvc11-channel-rows";

    // Each returns true when the change was taken.
    struct Handlers {
        std::function<bool(int channel, int column, const QString& text)> enterText;
        std::function<bool(int channel, int column, bool on)> setSwitch;
        // Moves channels first..last so that the block starts (or ends) at `to`.
        std::function<void(int first, int last, int to)> moveBlock;
    };

    ChannelTableModel(const AppState& state, const ChannelTable& table, QObject* parent = nullptr);
    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    // The table column (1..9) of a model column, and the channel (1..16) of a model row.
    static int TableColumn(int modelColumn) { return modelColumn + 1; }
    static int Channel(int modelRow) { return modelRow + 1; }
    static bool IsSwitch(int modelColumn);
    // Channel numbers as the table's texts list them: "3, 5, 11".
    static QString ChannelList(const std::vector<int>& channels);

    // Shows the image again (after any change of it).
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // A drag never empties cells: the rows move only through the drop.
    bool setItemData(const QModelIndex&, const QMap<int, QVariant>&) override { return false; }

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

private:
    // The dragged channels in order, when they form one block.
    static std::vector<int> DraggedChannels(const QMimeData* data);
    QString TwinTip(int channel) const;

    const AppState& state_;
    const ChannelTable& table_;
    Handlers handlers_;
    std::map<int, std::vector<int>> twins_;
};

}  // namespace nvc::ui
