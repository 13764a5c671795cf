#pragma once
// The editing keys and context menu of the main form's channel table: Ctrl+C copies the
// selected rows as CSV text, Ctrl+V pastes into the selected rows, Delete clears them
// after a question, Alt+Up and Alt+Down move the current channel. Each is one undo step.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "core/editor/channel_import.h"

class QAction;

namespace nvc::ui {

class CMainFrame;
class CMainFrm;

class ChannelTableActions : public QObject {
    Q_OBJECT
public:
    ChannelTableActions(CMainFrame& frame, CMainFrm& form);

    // Selected data rows in order; the current row when nothing is selected.
    std::vector<int> SelectedRows() const;
    void Copy();
    void Paste();
    void Clear();
    void Move(int delta);

private:
    QAction* AddAction(const QString& text, const QKeySequence& keys, const std::function<void()>& run);
    // The summary of a paste or clear, with the lines that say more than "taken".
    void ShowReport(const ImportOutcome& outcome);

    CMainFrame& frame_;
    CMainFrm& form_;
};

}  // namespace nvc::ui
