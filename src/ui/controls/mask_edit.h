#pragma once
// The edit box laid over a grid cell while it is edited: text and selection by start
// and length, shown, moved and focused as the forms that edit tables in place use it.
#include <QLineEdit>
#include <string>

#include "core/editor/mask_control.h"

namespace nvc::ui {

class CMSMask : public QLineEdit, public MaskControl {
    Q_OBJECT
public:
    explicit CMSMask(QWidget* parent = nullptr) : QLineEdit(parent) {}

    std::string Text() const override { return text().toStdString(); }
    void SetText(const std::string& text) override { setText(QString::fromStdString(text)); }
    // A length past the end selects up to the end (999 selects all).
    void SetSelStart(int start) override {
        selStart_ = start;
        ApplySelection();
    }
    void SetSelLength(int length) override {
        selLength_ = length;
        ApplySelection();
    }

    void ShowWindow(bool visible) override;
    // In the parent's coordinates: the forms make the grid's cell area the parent.
    void MoveWindow(int x, int y, int width, int height) override { setGeometry(x, y, width, height); }
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }

private:
    void ApplySelection();

    int selStart_ = 0;
    int selLength_ = 0;
};

}  // namespace nvc::ui
