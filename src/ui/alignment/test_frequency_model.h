#pragma once
// The test channels as a table model: one row per test channel (its number the row's
// heading), receive and transmit frequency as "%9.5f" text, centred, red when outside the
// band, in the table face. Entering a text in a cell goes through the core table, which
// holds it to the range, snaps it and fills an empty partner; the image changes on Store.
#include <QAbstractTableModel>
#include <QFont>
#include <functional>
#include <string>

#include "core/editor/test_frequency_table.h"

namespace nvc::ui {

class TestFrequencyModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `message` gives the catalogue's texts (column headings).
    TestFrequencyModel(AppState& state, std::function<std::string(int)> message, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A text left as it was shown changes nothing: looking at a cell is not editing it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The image's table again, every edit forgotten.
    void Reload();
    bool Edited() const { return table_.Edited(); }
    // Writes the table into the image.
    void Store() const { table_.Store(); }

    // The face every cell and heading is drawn in.
    static QFont TableFont();
    // Pixels a column heading has for its text: a longer heading is drawn smaller to fit.
    void SetHeadingRoom(int pixels) { headingRoom_ = pixels; }

private:
    static TestFrequencyColumn Column(const QModelIndex& index);

    TestFrequencyTable table_;
    std::function<std::string(int)> message_;
    int headingRoom_ = 0;  // 0: no limit
};

}  // namespace nvc::ui
