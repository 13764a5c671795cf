#pragma once
// The custom band dialog: lowest and highest frequency of the band, the first
// intermediate frequency and the high-side local oscillator. Each edit is corrected when
// it loses the focus; OK stores the four values into the image at 0250..025C. Enter and
// Escape never close it; the caller learns the outcome from `confirmed` (1 OK, 0 not).
#include <QDialog>

#include "core/alignment/custom_band.h"
#include "core/app/app_state.h"

class QCheckBox;
class QLineEdit;

namespace nvc::ui {

class CCustomBandDlg : public QDialog {
    Q_OBJECT
public:
    CCustomBandDlg(AppState& state, int& confirmed, QWidget* parent = nullptr);

    void OnOK();
    void OnCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    CustomBandEdits ReadEdits() const;
    void ShowEdits(const CustomBandEdits& edits);

    AppState& state_;
    int& confirmed_;
    QLineEdit* lowest_;
    QLineEdit* highest_;
    QLineEdit* firstIf_;
    QCheckBox* highSide_;
};

}  // namespace nvc::ui
