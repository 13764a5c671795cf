/*
 * Compares the combo box's current texts with the wanted list and clears and refills the box only
 * when they differ in content or order.
 */
#include "ui/controls/combo_items.h"

#include <QComboBox>

namespace nvc::ui {

void SetComboItems(QComboBox* combo, const std::vector<std::string>& items) {
    QStringList wanted;
    for (const std::string& item : items) wanted << QString::fromStdString(item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (shown != wanted) {
        combo->clear();
        combo->addItems(wanted);
    }
}

}  // namespace nvc::ui
