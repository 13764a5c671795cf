#pragma once
// The optional-function form: the time-out timers, squelch, bandwidth, power and the
// three switches of the main form's option group, with the fixed texts of its template.
// It reads and writes nothing of the image; OK and Cancel only close it.
#include <QWidget>

namespace nvc::ui {

class COptionFrm : public QWidget {
    Q_OBJECT
public:
    explicit COptionFrm(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

}  // namespace nvc::ui
