/*
 * Builds the fill-frequencies dialog from catalogue texts and turns its fields into a FillPlan on
 * request. Plan only reads the widgets as they stand when it is called and changes nothing itself.
 */
#include "ui/editor/fill_frequencies_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "ui/app/qt_text.h"
#include "ui/editor/editor_window_messages.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {

namespace {

// Steps technicians use most, in kHz; any multiple of a raster may be typed.
constexpr const char* kSteps[] = {"12.5", "25", "6.25", "5", "10", "20", "50", "100"};

}  // namespace

FillFrequenciesDialog::FillFrequenciesDialog(const AppState& state, const std::string& first, QWidget* parent)
    : QDialog(parent) {
    setObjectName("fill_frequencies_dialog");
    setWindowTitle(Q(LoadMessage(state, kMsgFillTitle)));
    // The first frequency is shown trimmed, and it is selected at the end of the constructor so
    // that typing replaces it.
    first_ = new QLineEdit(Q(TrimText(first)), this);
    first_->setObjectName("first_frequency");
    step_ = new QComboBox(this);
    step_->setObjectName("step");
    step_->setEditable(true);
    // NoInsert keeps a typed step out of the list; Plan reads the step from the edit text.
    step_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* step : kSteps) step_->addItem(step);
    simplex_ = new QRadioButton(Q(LoadMessage(state, kMsgSimplex)), this);
    simplex_->setObjectName("simplex");
    simplex_->setChecked(true);
    // The two radio buttons share this dialog as their parent and so exclude each other; simplex
    // starts checked.
    auto* shifted = new QRadioButton(Q(LoadMessage(state, kMsgOffset)), this);
    shifted->setObjectName("offset_choice");
    offset_ = new QLineEdit("0", this);
    offset_->setObjectName("offset");
    offset_->setEnabled(false);
    // The offset box can be used only while the offset choice is checked.
    connect(shifted, &QRadioButton::toggled, offset_, &QWidget::setEnabled);

    auto* layout = new QFormLayout(this);
    layout->addRow(Q(LoadMessage(state, kMsgFirstFrequency)), first_);
    layout->addRow(Q(LoadMessage(state, kMsgStep)), step_);
    layout->addRow(simplex_);
    layout->addRow(shifted, offset_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Q(LoadMessage(state, kMsgConfirm)));
    buttons->button(QDialogButtonBox::Cancel)->setText(Q(LoadMessage(state, kMsgCancel)));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    first_->selectAll();
}

FillPlan FillFrequenciesDialog::Plan() const {
    FillPlan plan;
    // The first frequency is handed over as the typed text and is not parsed here.
    plan.firstMHz = first_->text().toStdString();
    plan.step = ReadStepKHz(step_->currentText().toStdString());
    // In simplex the plan keeps its default offset; an offset that cannot be read becomes an empty
    // Frequency instead of failing.
    if (!simplex_->isChecked()) plan.offset = ReadShownFrequency(offset_->text().toStdString()).value_or(Frequency());
    return plan;
}

}  // namespace nvc::ui
