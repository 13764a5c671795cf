#include "ui/editor/key_assign_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/app/form_child.h"

namespace nvc::ui {

namespace {
constexpr const char* kTitle = "键设定";
}  // namespace

CKeyAssignFrm::CKeyAssignFrm(QWidget* parent) : QWidget(parent) {
    setObjectName("key_assign_form");
    setWindowTitle(kTitle);

    auto* group = new QGroupBox("监听键", this);
    group->setObjectName("monitor_key_group");
    auto* choices = new QVBoxLayout(group);
    auto* exclusive = new QButtonGroup(this);
    const char* const names[] = {"monitor_off_radio", "monitor_momentary_radio", "monitor_toggle_radio",
                                 "squelch_off_radio"};
    const char* const texts[] = {"关", "瞬时监听", "触发监听", "静噪关闭"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(texts[i], group);
        button->setObjectName(names[i]);
        exclusive->addButton(button, i);
        choices->addWidget(button);
    }

    auto* ok = new QPushButton("确定", this);
    ok->setObjectName("ok_button");
    auto* cancel = new QPushButton("取消", this);
    cancel->setObjectName("cancel_button");
    connect(ok, &QPushButton::clicked, this, [this] { CloseFormChild(this); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseFormChild(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void CKeyAssignFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceFormChild(this, placed_);
}

}  // namespace nvc::ui
