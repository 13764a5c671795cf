#pragma once
// The main form's channel table worked like a spreadsheet. Typing into a cell or F2 edits
// it in place (Escape drops the text), Space or a click on the current switch cell turns
// it over, Enter, C and a double click open the channel edit dialog. Cut, Copy and Paste
// move whole channels as TAB text with the CSV header (what spreadsheets paste into
// cells) and as CSV; Delete clears after a question; Alt+Up and Alt+Down or dragging a
// block of rows reorders; "Set for selected channels..." and "Fill frequencies..." change
// many rows at once. Channels that repeat another's receive frequency and code are marked.
// Every change is one undo step; a value the radio cannot hold is refused with a tooltip.
#include <QObject>
#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "core/editor/channel_import.h"

class QAction;
class QMenu;
class QDropEvent;
class QKeyEvent;

namespace nvc::ui {

class CMainFrame;
class CMainFrm;
class CMSHFlexGrid;

class ChannelTableActions : public QObject {
    Q_OBJECT
public:
    ChannelTableActions(CMainFrame& frame, CMainFrm& form);

    // Selected data rows in order; the current row when nothing is selected.
    std::vector<int> SelectedRows() const;
    void EditCell(int row, int column, const std::string& text);
    void ToggleCell(int row, int column);
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    void Move(int delta);
    // Moves the selected rows (one block) so that they start or end at `row`.
    void DropOn(int row);
    void SetForSelected();
    void FillFrequencies();
    void ShowContextMenu(const QPoint& where);
    // The last refusal shown beside the table (empty after a taken value).
    const std::string& LastRefusal() const { return lastRefusal_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddAction(int message, const QKeySequence& keys, const std::function<void()>& run);
    void AddToEditMenu();
    // The summary of a paste, cut or clear, with the lines that say more than "taken".
    void ShowReport(const ImportOutcome& outcome);
    void ShowRefusal(int row, int column, const std::string& refusal);
    void ShowRefused(int heading, const std::vector<std::string>& refused);
    // Runs a change of the image as one undo step named `name` and shows the form again.
    void Record(const QString& name, const std::function<void()>& change);
    void MarkDuplicates();
    bool KeyPressed(QKeyEvent* key);
    // Rows dragged inside this table (what a drop here reorders).
    bool FromThisTable(const QDropEvent* event);
    QString Text(int message) const;

    CMainFrame& frame_;
    CMainFrm& form_;
    CMSHFlexGrid& grid_;
    std::vector<QAction*> editActions_;
    std::string lastRefusal_;
    bool pressOnCurrent_ = false;
};

}  // namespace nvc::ui
