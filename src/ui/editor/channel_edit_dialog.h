#pragma once
// The channel edit dialog: one channel of the main form's table at a time. It shows a
// ChannelEditModel; after the user changed a control it puts the new text or check state
// into the model, runs the model's handler (which commits to the table row and the image
// at once) and shows the model and the main form again. Enter never closes it; the exit
// button ends it with the row's colours restored, Escape and the close box without.
#include <QDialog>
#include <map>

#include "core/editor/channel_edit_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace nvc::ui {

class CMainFrm;

class CChannelEditDlg : public QDialog {
    Q_OBJECT
public:
    // Edits the main form's SelectedRow; questions go to `boxes`.
    CChannelEditDlg(CMainFrm& mainForm, MessageBoxes& boxes, QWidget* parent = nullptr);

    ChannelEditModel& Model() { return model_; }

    void OnSaveAsDefault();
    void OnDeleteAll();
    void OnExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildWidgets();
    QCheckBox* AddCheck(int message, CheckControl& check, const char* name, void (ChannelEditModel::*handler)());
    QPushButton* AddButton(int message, const char* name, void (CChannelEditDlg::*handler)());
    // Runs a model handler, then shows the model; ignored while the model is being shown.
    void Run(const std::function<void()>& handler);
    void ShowModel();
    void OnFocusOut(QObject* watched);
    bool OnEnter(QObject* watched);
    // The control an event belongs to: a code combo for its own edit field.
    QObject* ControlOf(QObject* object) const;
    QString Message(int number) const;

    CMainFrm& mainForm_;
    MessageBoxes& boxes_;
    ChannelEditModel model_;
    QLineEdit* channelEdit_ = nullptr;
    QToolButton* channelUp_ = nullptr;
    QToolButton* channelDown_ = nullptr;
    QLineEdit* rxEdit_ = nullptr;
    QLineEdit* txEdit_ = nullptr;
    QComboBox* decodeCombo_ = nullptr;
    QComboBox* encodeCombo_ = nullptr;
    QPushButton* saveDefault_ = nullptr;
    std::map<QCheckBox*, CheckControl*> checks_;
    bool showing_ = false;
};

}  // namespace nvc::ui
