#pragma once
// The test-frequency form: the 16 test channels of the image in a grid, edited in place
// through an edit box laid over the clicked cell. Enter moves to the next cell; OK writes
// the table into the image, Cancel and the close box leave the image as it was. Both
// close the window and refresh the main window's title.
#include <QWidget>

#include "core/editor/test_frequency_form.h"

class QPushButton;

namespace nvc::ui {

class CMainFrame;
class CMSHFlexGrid;
class CMSMask;

class CTestFreqFrm : public QWidget {
    Q_OBJECT
public:
    CTestFreqFrm(CMainFrame& frame, QWidget* parent = nullptr);

    CMSHFlexGrid* Grid() const { return grid_; }
    CMSMask* Editor() const { return editor_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    const TestFrequencyForm& Model() const { return model_; }

    // Buttons 1001 and 1002.
    void OnOK();
    void OnCancel();
    // Shows the image's test table again when no cell has been edited since opening.
    void ReloadUnlessEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();

    CMainFrame& frame_;
    CMSHFlexGrid* grid_;
    CMSMask* editor_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    TestFrequencyForm model_;
    bool placed_ = false;
};

}  // namespace nvc::ui
