/*
 * Builds a form with fixed texts whose OK and Cancel buttons both close it through CloseFormChild.
 * It places itself with PlaceFormChild each time it is shown, passing its placed_ flag along.
 */
#include "ui/editor/fixed_form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/app/form_child.h"

namespace nvc::ui {

CFixedForm::CFixedForm(const char* objectName, const char* title, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle(QString::fromUtf8(title));
}

void CFixedForm::AddControlsAndButtons(QLayout* controls, const char* okText, const char* cancelText) {
    auto* ok = new QPushButton(QString::fromUtf8(okText), this);
    ok->setObjectName("ok_button");
    auto* cancel = new QPushButton(QString::fromUtf8(cancelText), this);
    cancel->setObjectName("cancel_button");
    // OK saves nothing: both buttons do exactly the same thing.
    for (QPushButton* button : {ok, cancel})
        connect(button, &QPushButton::clicked, this, [this] { CloseFormChild(this); });
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(buttons);
}

void CFixedForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceFormChild(this, placed_);
}

}  // namespace nvc::ui
