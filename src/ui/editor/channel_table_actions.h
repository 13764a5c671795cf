#pragma once
// The main form's channel table worked like a spreadsheet. Typing into a cell or F2 edits
// it in place (a refused value keeps the editor open, its reason in the status bar, and
// Escape gives up), Space or a click on its box turns a switch over, Enter, C and a double
// click open the channel edit dialog. Cut, Copy and Paste move whole channels: for this
// program as their records (every switch included), for spreadsheets as TAB text with the
// CSV header and as CSV; Delete clears after a question; Alt+Up and Alt+Down or dragging
// the selected rows reorders; "Set for selected channels..." (Ctrl+E) and "Fill
// frequencies..." (Ctrl+D) change the selected rows at once. Every command takes the rows
// the view has selected, from the Edit menu, the context menu or its key alike. Channels
// that repeat another's receive frequency and code are marked. Every change is one undo step.
#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "core/editor/channel_edits.h"
#include "core/editor/channel_import.h"

class QAction;
class QMenu;

namespace nvc::ui {

class CMainFrame;
class CMainFrm;
class ChannelTableModel;
class ChannelTableView;

class ChannelTableActions : public QObject {
    Q_OBJECT
public:
    ChannelTableActions(CMainFrame& frame, CMainFrm& form);

    // The context menu (also on the accessibility bus while it is open).
    QMenu* ContextMenu() const { return contextMenu_; }

private:
    struct CommandRow {
        int message;  // the entry's text
        int prompt;   // what it does, in the status bar
        QKeySequence keys;
        std::function<void()> run;
    };
    QAction* MakeAction(const CommandRow& command, QObject* owner);
    void AddToEditMenu();
    void ShowContextMenu(const QPoint& where);
    // Runs one edit of a channel as an undo step; true when it was taken. The reason of a
    // refusal, or the notes of a value stored differently, go to the status bar.
    bool StoreEdit(int channel, const std::function<ChannelOutcome()>& edit);
    void ShowOutcome(const ChannelOutcome& outcome);
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    // Moves the selected rows (one block) by one row up (-1) or down (+1).
    void Move(int delta);
    // Moves channels first..last so that they start (moving up) or end (moving down) at `to`.
    void MoveBlock(int first, int last, int to);
    void SetForSelected();
    void FillFrequencies();
    // The summary of a paste, cut or clear, with the lines that say more than "taken".
    void ShowReport(const ImportOutcome& outcome);
    void ShowRefused(int heading, const std::vector<std::string>& refused);
    // Runs a change of the image as one undo step named `name` and shows the form again.
    void Record(const QString& name, const std::function<void()>& change);
    QString Text(int message) const;

    CMainFrame& frame_;
    CMainFrm& form_;
    ChannelTableView& view_;
    ChannelTableModel& model_;
    std::vector<QAction*> editActions_;
    QMenu* contextMenu_ = nullptr;
};

}  // namespace nvc::ui
