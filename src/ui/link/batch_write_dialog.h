#pragma once
// The batch write dialog: shows the test data of the current image (read from a tuned
// radio), one row per alignment item, and writes the whole test data block into the
// radio now connected.
#include <QDialog>
#include <memory>
#include <string>

#include "core/link/frame_log.h"
#include "core/link/serial_control.h"

class QFont;
class QPushButton;
class QTableView;

namespace nvc {
struct AppState;
}

namespace nvc::ui {

class CMainFrame;
class TestDataModel;

class CBatchWriteDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBatchWriteDlg(CMainFrame& frame, QWidget* parent = nullptr);
    ~CBatchWriteDlg() override;

    // The test data: one row per alignment item, its name and value.
    QTableView* Table() const { return table_; }
    QPushButton* WriteButton() const { return writeButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    SerialControl& Control() { return *control_; }
    const FrameLog& Log() const { return log_; }

    // Button 1: the test data transfer; closes the dialog unless the radio was not recognised.
    void OnWrite();
    // Button 2: closes the port if it is open, then the dialog.
    void OnCancel();

protected:
    void reject() override;

private:
    void BuildTable();
    // Pixels of the item column: its width, or wider where a name would not fit whole.
    int ItemColumnPixels(const QFont& font) const;

    CMainFrame& frame_;
    AppState& state_;
    std::unique_ptr<SerialControl> control_;
    // The hidden log: filled, never shown.
    FrameLog log_;
    TestDataModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool busy_ = false;
};

}  // namespace nvc::ui
