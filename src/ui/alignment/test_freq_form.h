#pragma once
// The test-frequency form: the 16 test channels of the image in a table edited in place
// (see TestFrequencyView for the keys). OK writes the table into the image; Cancel, the
// close box and Escape outside a cell editor leave the image as it was (Escape asks first
// when cells were changed). Both close the window and refresh the main window's title.
#include <QWidget>

class QPushButton;

namespace nvc::ui {

class CMainFrame;
class TestFrequencyModel;
class TestFrequencyView;

class CTestFreqFrm : public QWidget {
    Q_OBJECT
public:
    CTestFreqFrm(CMainFrame& frame, QWidget* parent = nullptr);

    TestFrequencyView* View() const { return view_; }
    TestFrequencyModel* Model() const { return model_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Buttons 1001 and 1002.
    void OnOK();
    void OnCancel();
    // Shows the image's test table again when nothing has been edited since opening.
    void ReloadUnlessEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void SizeTable();

    CMainFrame& frame_;
    TestFrequencyModel* model_;
    TestFrequencyView* view_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool placed_ = false;
};

}  // namespace nvc::ui
