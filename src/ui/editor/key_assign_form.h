#pragma once
// The key settings form: the monitor key choices of the main form's key group, with the
// fixed texts of its template. It reads and writes nothing of the image; OK and Cancel
// only close it.
#include <QWidget>

namespace nvc::ui {

class CKeyAssignFrm : public QWidget {
    Q_OBJECT
public:
    explicit CKeyAssignFrm(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

}  // namespace nvc::ui
