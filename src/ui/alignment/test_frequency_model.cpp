/*
 * A flat Qt table model over the image's test-frequency table, with one row per test channel and
 * one column per frequency kind. Cell text, the red colour for out-of-band values, centring and a
 * fixed font all come from `table_`. Typed text goes to `table_.Enter`, and the whole row is then
 * reported as changed. Row headings are the channel numbers counted from 1. Column headings use
 * the receive and transmit texts in a font shrunk to `headingRoom_` once that has been set. Reload
 * rebuilds every cell from the image.
 */
#include "ui/alignment/test_frequency_model.h"

#include <QColor>

#include "ui/app/app_font.h"
#include "ui/controls/fitting_header_view.h"

namespace nvc::ui {

namespace {

const QColor kOutOfBandText(Qt::red);

}  // namespace

TestFrequencyModel::TestFrequencyModel(AppState& state, std::function<std::string(int)> message, QObject* parent)
    : QAbstractTableModel(parent), table_(state), message_(std::move(message)) {}

QFont TestFrequencyModel::TableFont() {
    // Every cell and heading of the form: the Chinese dialog face, whatever the language.
    return QFont(QString::fromUtf8(kChineseFace), kAppFontPoints);
}

// A valid parent has no children, so the table never nests.
int TestFrequencyModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTestChannelCount; }

int TestFrequencyModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTestFrequencyColumns;
}

// The column number is cast straight to the enum, so the column order must match the order of the
// enum.
TestFrequencyColumn TestFrequencyModel::Column(const QModelIndex& index) {
    return static_cast<TestFrequencyColumn>(index.column());
}

QVariant TestFrequencyModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
    // The display and edit roles share one text, so an editor opens showing exactly what the cell
    // showed.
    case Qt::EditRole: return QString::fromStdString(table_.CellText(index.row(), Column(index)));
    case Qt::ForegroundRole:
        return table_.OutOfBand(index.row(), Column(index)) ? QColor(kOutOfBandText) : QColor(Qt::black);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole: return TableFont();
    default: return {};
    }
}

QVariant TestFrequencyModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const auto heading = [&] {
        // Section 0 gets the receive heading and every other section gets the transmit heading.
        return QString::fromStdString(message_(section == 0 ? kMsgReceiveHeading : kMsgTransmitHeading));
    };
    switch (role) {
    case Qt::DisplayRole:
        if (orientation == Qt::Vertical) return section + 1;
        return heading();
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole:
        // A room of 0 or less means it has not been set yet, so the full-size font is used.
        if (orientation == Qt::Vertical || headingRoom_ <= 0) return TableFont();
        return FontToFit(TableFont(), heading(), headingRoom_);
    default: return {};
    }
}

Qt::ItemFlags TestFrequencyModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TestFrequencyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const std::string typed = value.toString().toStdString();
    // Re-committing the text the cell already holds returns success without entering anything or
    // emitting a change.
    if (typed == table_.CellText(index.row(), Column(index))) return true;
    table_.Enter(index.row(), Column(index), typed);
    // The partner cell may have taken the value, or been cleared with it.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kTestFrequencyColumns - 1));
    return true;
}

void TestFrequencyModel::Reload() {
    // A model reset makes attached views drop everything they hold from the old table.
    beginResetModel();
    table_.Load();
    endResetModel();
}

}  // namespace nvc::ui
