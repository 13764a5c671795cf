/*
 * Builds the key settings form from fixed texts: a titled group of four radio buttons, one choice
 * at a time, stacked above the OK and Cancel buttons. No button is checked when the form opens.
 */
#include "ui/editor/key_assign_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nvc::ui {

CKeyAssignFrm::CKeyAssignFrm(QWidget* parent) : CFixedForm("key_assign_form", "键设定", parent) {
    auto* group = new QGroupBox("监听键", this);
    group->setObjectName("monitor_key_group");
    auto* choices = new QVBoxLayout(group);
    auto* exclusive = new QButtonGroup(this);
    const char* const names[] = {"monitor_off_radio", "monitor_momentary_radio", "monitor_toggle_radio",
                                 "squelch_off_radio"};
    const char* const texts[] = {"关", "瞬时监听", "触发监听", "静噪关闭"};
    // Names and texts are paired by index, and the same index is the button's id in the exclusive
    // group, so id 0 is the button named monitor_off_radio and id 3 the one named
    // squelch_off_radio.
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(texts[i], group);
        button->setObjectName(names[i]);
        exclusive->addButton(button, i);
        choices->addWidget(button);
    }
    auto* controls = new QVBoxLayout;
    controls->addWidget(group);
    AddControlsAndButtons(controls, "确定", "取消");
}

}  // namespace nvc::ui
