/*
 * Builds the port form: a radio button and an editable device box for each port, filled from the
 * settings and from the serial devices found. Construction fills the boxes and checks the stored
 * port. Confirm writes each changed device, then writes the checked port name to the settings and
 * the shared state, closes the form and updates the frame's title and port text. Cancel and Escape
 * only close the form and refresh the title, so nothing typed is kept.
 */
#include "ui/link/port_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/app/settings_store.h"
#include "ui/app/app_font.h"
#include "ui/app/form_child.h"
#include "ui/app/main_frame.h"
#include "ui/link/serial_device_list.h"
#include "ui/app/qt_text.h"
#include "ui/app/app_messages.h"
#include "ui/link/link_window_messages.h"

namespace nvc::ui {

namespace {

constexpr const char* kPortSection = "computer";
constexpr const char* kPortKey = "com";
constexpr const char* kDeviceSection = "ports";

// Port 3 gives "com3", which is the form of the port names used as setting keys and as object
// names.
std::string PortKey(int number) { return "com" + std::to_string(number); }

// Lower-cases through QString so that the comparison with PortKey ignores case.
std::string Lower(std::string text) { return QString::fromStdString(text).toLower().toStdString(); }

}  // namespace

CSetComFrm::CSetComFrm(CMainFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
    setObjectName("port_form");
    setWindowTitle(Q(frame_.Message(kMsgPortCaption)));
    BuildWidgets();
    CheckStoredPort();
}

void CSetComFrm::BuildWidgets() {
    const AppState& state = frame_.State();
    const QList<SerialDevice> found = FoundSerialDevices();
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The group holds each port's button with its number as id; a button group is exclusive by
    // default, so at most one port is checked.
    auto* group = new QButtonGroup(this);
    for (int n = 1; n <= kHighestPortNumber; ++n) {
        auto* button = new QRadioButton(QString("COM%1").arg(n), this);
        button->setObjectName(Q(PortKey(n)));
        group->addButton(button, n);
        auto* device = new QComboBox(this);
        device->setObjectName(Q("device_" + PortKey(n)));
        device->setEditable(true);
        // Each box starts on the device the settings give for that port, with the found devices
        // listed below it.
        FillDeviceBox(*device, found, Q(PortDevice(state, PortKey(n))));
        device->setMinimumContentsLength(14);
        device->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        buttons_[n - 1] = button;
        devices_[n - 1] = device;
        // Two columns of eight ports, each with its device beside it.
        const int row = (n - 1) % 8;
        // n = 9 gives row 0, with column 2 for its button and column 3 for its box.
        const int col = (n - 1) / 8 * 2;
        grid->addWidget(button, row, col);
        grid->addWidget(device, row, col + 1);
    }
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    confirm_ = new QPushButton(Q(frame_.Message(kMsgConfirm)), this);
    confirm_->setObjectName("confirm_button");
    cancel_ = new QPushButton(Q(frame_.Message(kMsgCancel)), this);
    cancel_->setObjectName("cancel_button");
    buttons->addStretch();
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(confirm_, &QPushButton::clicked, this, &CSetComFrm::OnConfirm);
    connect(cancel_, &QPushButton::clicked, this, &CSetComFrm::OnCancel);

    // Only the buttons get the font; the device boxes keep theirs.
    if (state.LanguageOffset == kChineseOffset) {
        const QFont font = AppFont(state);
        confirm_->setFont(font);
        cancel_->setFont(font);
        for (QRadioButton* button : buttons_) button->setFont(font);
    }
}

void CSetComFrm::CheckStoredPort() {
    // Stored names may be in any case ("COM3"); an unknown or empty one checks nothing.
    const std::string stored = Lower(ReadSetting(frame_.State(), "Computer", kPortKey));
    for (int n = 1; n <= kHighestPortNumber; ++n)
        if (stored == PortKey(n)) buttons_[n - 1]->setChecked(true);
}

std::string CSetComFrm::CheckedPortName() const {
    // Returns the lowest-numbered checked port; with none checked, Confirm writes the empty text
    // as the port.
    for (int n = 1; n <= kHighestPortNumber; ++n)
        if (buttons_[n - 1]->isChecked()) return PortKey(n);
    return {};
}

void CSetComFrm::StoreDevices() {
    const AppState& state = frame_.State();
    for (int n = 1; n <= kHighestPortNumber; ++n) {
        // Trimmed, so spaces around a typed path do not count as a change.
        const std::string chosen = devices_[n - 1]->currentText().trimmed().toStdString();
        // Only a changed device is written, so the settings keep no copies of the defaults.
        if (chosen != PortDevice(state, PortKey(n))) WriteSetting(state, kDeviceSection, PortKey(n), chosen);
    }
}

void CSetComFrm::OnConfirm() {
    const std::string name = CheckedPortName();
    StoreDevices();
    // The setting and the shared state both get the name, and the frame's port text shows it in
    // upper case ("COM3"); with no port checked, all three become empty.
    WriteSetting(frame_.State(), kPortSection, kPortKey, name);
    frame_.State().PortName = name;
    CloseForm();
    frame_.RefreshTitle();
    frame_.SetPortText(Q(name).toUpper());
}

void CSetComFrm::OnCancel() {
    CloseForm();
    frame_.RefreshTitle();
}

void CSetComFrm::CloseForm() { CloseFormChild(this); }

void CSetComFrm::keyPressEvent(QKeyEvent* event) {
    // Escape anywhere in the form (no control takes it) is its Cancel.
    if (event->key() == Qt::Key_Escape)
        OnCancel();
    else
        QWidget::keyPressEvent(event);
}

void CSetComFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceFormChild(this, placed_);
}

}  // namespace nvc::ui
