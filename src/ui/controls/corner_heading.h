#pragma once
// A heading in the corner of a table view, where the row headers meet the column headers
// (the channel tables name their number column there). Drawn as a header section of the
// view's style; the corner keeps its other behaviour.
#include <QString>

class QTableView;

namespace nvc::ui {

void SetCornerHeading(QTableView& view, const QString& text);

}  // namespace nvc::ui
