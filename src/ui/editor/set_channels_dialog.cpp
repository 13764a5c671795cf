/*
 * Builds the dialog that sets chosen fields on several channels. It has seven rows, each a tick
 * box with its caption and a value list, then OK and Cancel. Changes() reads the rows back: a
 * ticked row gives a value, an unticked row leaves its field empty. AddField appends to fields_ in
 * call order, and Changes() indexes fields_ by FieldIndex, so the constructor's call order must
 * match that enum.
 */
#include "ui/editor/set_channels_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

#include "core/app/settings_store.h"
#include "core/editor/channel_table.h"
#include "ui/app/qt_text.h"
#include "ui/editor/code_combo.h"
#include "ui/editor/editor_window_messages.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {

namespace {


// Each value is the position of its field in fields_, set by the order of the AddField calls in
// the constructor.
enum FieldIndex { kDecodeField, kEncodeField, kBandwidthField, kPowerField, kScanField, kBusyField, kBeatField };

}  // namespace

SetChannelsDialog::SetChannelsDialog(const AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("set_channels_dialog");
    setWindowTitle(Q(LoadMessage(state_, kMsgSetTitle)));
    auto* layout = new QGridLayout(this);
    // An empty choice list makes an editable list filled by FillCodeCombo. Typed text is not added
    // as an item.
    AddField(kMsgDecode, "decode", {});
    AddField(kMsgEncode, "encode", {});
    AddField(kMsgBandwidth, "bandwidth", {kMsgWide, kMsgNarrow});
    AddField(kMsgPower, "power", {kMsgHigh, kMsgLow});
    AddField(kMsgScan, "scan", {kMsgOn, kMsgOff});
    AddField(kMsgBusyLockout, "busy_lockout", {kMsgOn, kMsgOff});
    AddField(kMsgBeatShift, "beat_shift", {kMsgOn, kMsgOff});
    // Row i holds the tick box in column 0 and its value list in column 1.
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
        layout->addWidget(fields_[i].tick, i, 0);
        layout->addWidget(fields_[i].value, i, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Q(LoadMessage(state_, kMsgConfirm)));
    buttons->button(QDialogButtonBox::Cancel)->setText(Q(LoadMessage(state_, kMsgCancel)));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The buttons span both columns, in the row under the last field.
    layout->addWidget(buttons, static_cast<int>(fields_.size()), 0, 1, 2);
}

SetChannelsDialog::Field SetChannelsDialog::AddField(int label, const char* name, const std::vector<int>& choices) {
    Field field{new QCheckBox(Q(LoadMessage(state_, label)), this), new QComboBox(this)};
    field.tick->setObjectName(QString(name) + "_tick");
    field.value->setObjectName(QString(name) + "_value");
    if (choices.empty()) {
        field.value->setEditable(true);
        field.value->setInsertPolicy(QComboBox::NoInsert);
        FillCodeCombo(field.value, state_);
    }
    for (int choice : choices) field.value->addItem(Q(LoadMessage(state_, choice)));
    // Every value list starts disabled and follows its tick box.
    field.value->setEnabled(false);
    // A value can be chosen once its field is ticked; the tick alone decides what changes.
    connect(field.tick, &QCheckBox::toggled, field.value, &QWidget::setEnabled);
    // fields_ keeps its own copy of the two pointers; the constructor ignores the returned Field.
    fields_.push_back(field);
    return field;
}

ChannelChanges SetChannelsDialog::Changes() const {
    ChannelChanges changes;
    // For an editable code list, currentText is whatever is shown, typed or chosen.
    const auto text = [&](FieldIndex at) -> std::optional<std::string> {
        if (!fields_[at].tick->isChecked()) return std::nullopt;
        return fields_[at].value->currentText().toStdString();
    };
    // The first choice of a switch field is "on" (wide, high, on).
    const auto first = [&](FieldIndex at) -> std::optional<bool> {
        if (!fields_[at].tick->isChecked()) return std::nullopt;
        // Only index 0 gives true. With {kMsgWide, kMsgNarrow}, choosing the narrow item sets wide
        // to false.
        return fields_[at].value->currentIndex() == 0;
    };
    changes.decode = text(kDecodeField);
    changes.encode = text(kEncodeField);
    changes.wide = first(kBandwidthField);
    changes.highPower = first(kPowerField);
    changes.scan = first(kScanField);
    changes.busyLockout = first(kBusyField);
    changes.beatShift = first(kBeatField);
    return changes;
}

}  // namespace nvc::ui
