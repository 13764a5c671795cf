/*
 * Builds the optional-function form from fixed texts. Seven labelled lists fill a two-column grid,
 * a row of three check boxes follows, and the OK and Cancel buttons close it. None of the controls
 * are connected to anything.
 */
#include "ui/editor/option_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nvc::ui {

namespace {

constexpr const char* kOff = "关";

// The range is inclusive, stepping from first: Numbers(30, 300, 30) gives 30, 60, … 300, ten items
// in all.
QStringList Numbers(int first, int last, int step = 1) {
    QStringList items;
    for (int n = first; n <= last; n += step) items << QString::number(n);
    return items;
}

}  // namespace

COptionFrm::COptionFrm(QWidget* parent) : CFixedForm("option_form", "可选功能", parent) {
    struct ListRow {
        const char* label;
        const char* name;
        QStringList items;
        int selection;
    };
    // Only the time-out timer starts with a selection, its first item, kOff. Every other list has
    // -1, which leaves it with no current item.
    const ListRow rows[] = {
        {"超时定时器(秒)", "tot_timer_list", QStringList{kOff} + Numbers(30, 300, 30), 0},
        {"TOT预告警(秒)", "pre_alert_list", QStringList{kOff} + Numbers(1, 10), -1},
        {"TOT再键时间(秒)", "rekey_time_list", QStringList{kOff} + Numbers(1, 60), -1},
        {"TOT复位时间(秒)", "reset_time_list", QStringList{kOff} + Numbers(1, 60), -1},
        {"静噪电平", "squelch_list", Numbers(0, 9), -1},
        {"宽/窄", "bandwidth_list", {"全部宽带", "全部窄带", "可任选"}, -1},
        {"功率", "power_list", {"全部高", "全部低", "可任选"}, -1},
    };
    auto* lists = new QGridLayout;
    int row = 0;
    for (const ListRow& entry : rows) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(entry.name);
        combo->addItems(entry.items);
        combo->setCurrentIndex(entry.selection);
        lists->addWidget(new QLabel(entry.label, this), row, 0);
        lists->addWidget(combo, row++, 1);
    }

    // The check boxes start unticked, in the order given below.
    auto* switches = new QHBoxLayout;
    const std::pair<const char*, const char*> checks[] = {
        {"提示音", "beep_check"}, {"省电", "power_save_check"}, {"禁止切换功率", "inhibit_check"}};
    for (const auto& [text, name] : checks) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(name);
        switches->addWidget(box);
    }

    auto* controls = new QVBoxLayout;
    controls->addLayout(lists);
    controls->addLayout(switches);
    AddControlsAndButtons(controls, "确定(&O)", "取消(&C)");
}

}  // namespace nvc::ui
