#pragma once
// Puts a model's list into a combo box; the box is refilled only when its entries differ,
// so that showing an unchanged model again leaves an open list and its scroll position alone.
#include <string>
#include <vector>

class QComboBox;

namespace nvc::ui {

void SetComboItems(QComboBox* combo, const std::vector<std::string>& items);

}  // namespace nvc::ui
