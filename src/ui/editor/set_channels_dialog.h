#pragma once
// "Set for selected channels": receive and transmit code, bandwidth, power, scan, busy
// lockout and beat shift, each behind a tick; only the ticked fields are handed back.
#include <QDialog>
#include <vector>

#include "core/app/app_state.h"
#include "core/editor/channel_cell_edit.h"

class QCheckBox;
class QComboBox;

namespace nvc::ui {

class SetChannelsDialog : public QDialog {
    Q_OBJECT
public:
    SetChannelsDialog(const AppState& state, QWidget* parent = nullptr);
    // The ticked fields with their chosen values.
    ChannelChanges Changes() const;

private:
    struct Field {
        QCheckBox* tick;
        QComboBox* value;
    };
    Field AddField(int label, const char* name, const std::vector<int>& choices);

    const AppState& state_;
    std::vector<Field> fields_;
};

}  // namespace nvc::ui
