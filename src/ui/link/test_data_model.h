#pragma once
// The test data of an image as a read-only table model: one row per alignment item (its
// number the row's heading), the item's name and its value in decimal (an inverted item
// shown as its value, not as the stored byte), every cell in the given font.
#include <QAbstractTableModel>
#include <QFont>
#include <functional>
#include <string>

namespace nvc::ui {

class TestDataModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ItemColumn, ValueColumn, ColumnCount };

    // `message` gives the catalogue's texts (headings and item names).
    TestDataModel(const std::string& image, std::function<std::string(int)> message, const QFont& font,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString Label(int row) const;

    const std::string& image_;
    std::function<std::string(int)> message_;
    QFont font_;
};

}  // namespace nvc::ui
