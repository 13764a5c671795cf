/*
 * Serves the alignment items of an image as a flat two-column table: column 0 holds the item's
 * catalogue name, and column 1 holds its value, read from the image on every request. The image is
 * held by reference, so it must outlive the model, and a change to it shows at the next repaint.
 */
#include "ui/link/test_data_model.h"

#include "core/image/test_data.h"
#include "ui/link/link_window_messages.h"

namespace nvc::ui {

TestDataModel::TestDataModel(const std::string& image, std::function<std::string(int)> message, const QFont& font,
                             QObject* parent)
    : QAbstractTableModel(parent), image_(image), message_(std::move(message)), font_(font) {}

// A valid parent has no children, which keeps the model flat.
int TestDataModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kAlignmentItemCount; }

int TestDataModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString TestDataModel::Label(int row) const {
    // The row must lie within the alignment item list; rowCount keeps views there.
    return QString::fromStdString(message_(AlignmentItems()[static_cast<size_t>(row)].labelMessage));
}

QVariant TestDataModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == ItemColumn) return Label(index.row());
        // An item whose value cannot be read shows an empty cell.
        if (const std::optional<int> value = ReadAlignmentValue(image_, index.row())) return QString::number(*value);
        return QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == ValueColumn ? Qt::Alignment(Qt::AlignCenter)
                                                                 : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::FontRole: return font_;
    default: return {};
    }
}

QVariant TestDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        // Row 0 is headed 1.
        if (orientation == Qt::Vertical) return section + 1;
        return QString::fromStdString(message_(section == ItemColumn ? kMsgBatchItem : kMsgBatchValue));
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole: return font_;
    default: return {};
    }
}

Qt::ItemFlags TestDataModel::flags(const QModelIndex& index) const {
    // There is no ItemIsEditable flag, so views cannot edit cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace nvc::ui
