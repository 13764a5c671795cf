#pragma once
// The edit box laid over a grid cell while it is edited: text and selection by start
// and length, as the forms that edit tables in place use it.
#include <QLineEdit>
#include <string>

namespace nvc::ui {

class CMSMask : public QLineEdit {
    Q_OBJECT
public:
    explicit CMSMask(QWidget* parent = nullptr) : QLineEdit(parent) {}

    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& text) { setText(QString::fromStdString(text)); }
    // A length past the end selects up to the end (999 selects all).
    void SetSelStart(int start) {
        selStart_ = start;
        ApplySelection();
    }
    void SetSelLength(int length) {
        selLength_ = length;
        ApplySelection();
    }

private:
    void ApplySelection();

    int selStart_ = 0;
    int selLength_ = 0;
};

}  // namespace nvc::ui
