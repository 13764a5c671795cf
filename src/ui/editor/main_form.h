#pragma once
// The main form: the radio-wide settings above, the channel table below. It shows a
// MainFormModel: after every user change it puts the new selection or check state into
// the model, runs the model's handler and shows the whole model again.
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>

#include "core/editor/main_form_model.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace nvc::ui {

class CMainFrame;
class ChannelTableModel;
class ChannelTableView;

class CMainFrm : public QWidget, private MainFormHost {
    Q_OBJECT
public:
    CMainFrm(AppState& state, CMainFrame& frame, QWidget* parent = nullptr);

    MainFormModel& Model() { return model_; }
    ChannelTableView& Table() { return *table_; }
    ChannelTableModel& TableModel() { return *tableModel_; }

    // Fills every control and the channel table from the current image.
    void DecodeImage();
    // Writes the form's radio-wide settings into the current image.
    void EncodeSettings();
    // Shows the model in the widgets again (after the model changed outside a handler).
    void RefreshFromModel();

    // Runs the channel editor, when one is set, on the table's current channel; afterwards
    // the table's current row is the channel the editor showed last.
    void OpenChannelEditor();
    // The channel edit dialog, run modally for the captured row; set by whoever builds it.
    void SetChannelEditor(std::function<void()> editor) { channelEditor_ = std::move(editor); }

signals:
    // The widgets show the model again (after any change of the image or the settings).
    void Refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // MainFormHost: what the band change needs from the program.
    Answer Ask(const MessageRequest& request) override;
    void SaveFile() override;
    bool RunCustomBandDialog() override;
    void RefreshTitle() override;

    using Handler = void (CMainFrm::*)();
    // A list with its caption (message `message`); the widgets are named "<name>_label"
    // and "<name>_list".
    struct LabelledList {
        int message;
        const char* name;
        ListControl& list;
        Handler handler;
    };

    void BuildWidgets();
    // A list whose changes are undo steps named by its caption (message `message`).
    QComboBox* AddList(int message, ListControl& list, const char* name, Handler handler);
    void RecordChange(int message, const std::function<void()>& change);
    QCheckBox* AddCheck(int message, CheckControl& check, const char* name);
    QLabel* AddLabel(int message, const char* name);
    QGroupBox* AddGroup(int message, const char* name);
    // Captions in `column` and their lists beside them, one a row from the top.
    void AddListColumn(QGridLayout* layout, int column, std::initializer_list<LabelledList> rows);
    void InstallKeyFilter(QWidget* widget);
    void FitChildWindow();

    void OnBandChanged();
    void OnBandwidthChanged();
    void OnPowerChanged();
    void OnScanFunctionChanged();
    void OnPriorityChanged();
    void OnSettingChanged();

    AppState& state_;
    CMainFrame& frame_;
    MainFormModel model_;
    ChannelTableView* table_;
    ChannelTableModel* tableModel_;
    std::map<QComboBox*, ListControl*> lists_;
    std::map<QCheckBox*, CheckControl*> checks_;
    // Labels and group boxes by the catalogue message of their text.
    std::map<int, QWidget*> captions_;
    QLabel* modelLabel_ = nullptr;
    std::function<void()> channelEditor_;
    bool refreshing_ = false;
    bool shownBefore_ = false;
};

}  // namespace nvc::ui
