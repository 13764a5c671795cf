#pragma once
// A form with the fixed texts of its template that edits nothing: its child window opens
// where the main frame's forms open, and its OK and Cancel buttons only close it.
#include <QWidget>

class QLayout;

namespace nvc::ui {

class CFixedForm : public QWidget {
    Q_OBJECT
public:
    CFixedForm(const char* objectName, const char* title, QWidget* parent = nullptr);

protected:
    // Lays out `controls` above the OK and Cancel buttons, which carry `okText` and `cancelText`.
    void AddControlsAndButtons(QLayout* controls, const char* okText, const char* cancelText);
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

}  // namespace nvc::ui
