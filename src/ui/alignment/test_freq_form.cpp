#include "ui/alignment/test_freq_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/app/app_font.h"
#include "ui/app/form_child.h"
#include "ui/app/main_frame.h"
#include "ui/editor/image_history.h"
#include "ui/controls/flex_grid.h"
#include "ui/controls/mask_edit.h"
#include "ui/alignment/alignment_messages.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {

namespace {

// Each of the 17 rows gets this many pixels; the edit box over a cell is 4 fewer. The
// form then fits below its opening place in the main window at its default size.
constexpr int kGridRowPixels = 20;
constexpr int kMarginPixels = 6;

// The key of a key press, or 0 for any other event.
int PressedKey(QEvent* event) {
    return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
}

}  // namespace

CTestFreqFrm::CTestFreqFrm(CMainFrame& frame, QWidget* parent)
    : QWidget(parent),
      frame_(frame),
      grid_(new CMSHFlexGrid(kTestFreqRows, kTestFreqCols, this)),
      editor_(new CMSMask(grid_->viewport())),
      model_(frame.State(), *grid_, *editor_) {
    setObjectName("test_frequency_form");
    setWindowTitle(QString::fromStdString(frame_.Message(kMsgTestFrequencyTitle)));
    BuildWidgets();
    model_.InitialUpdate();
    // Fit the grid to the widths the form just gave its columns.
    int width = 2 * grid_->frameWidth();
    for (int c = 0; c < grid_->Cols(); ++c) width += grid_->columnWidth(c);
    grid_->setFixedWidth(width);
    connect(grid_, &CMSHFlexGrid::Clicked, this, [this] { model_.StartCellEdit(); });
}

void CTestFreqFrm::BuildWidgets() {
    grid_->setObjectName("test_frequency_grid");
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row heights are shared out of this height when the form opens.
    grid_->setFixedHeight(kTestFreqRows * kGridRowPixels + 2 * grid_->frameWidth());
    editor_->setObjectName("test_frequency_editor");

    ok_ = new QPushButton(QString::fromStdString(frame_.Message(kMsgConfirm)), this);
    ok_->setObjectName("ok_button");
    cancel_ = new QPushButton(QString::fromStdString(frame_.Message(kMsgCancel)), this);
    cancel_->setObjectName("cancel_button");
    if (frame_.State().LanguageOffset == kChineseOffset) {
        ok_->setFont(AppFont(frame_.State()));
        cancel_->setFont(AppFont(frame_.State()));
    }
    connect(ok_, &QPushButton::clicked, this, &CTestFreqFrm::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CTestFreqFrm::OnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMarginPixels, kMarginPixels, kMarginPixels, kMarginPixels);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    // Tab leaves the grid for the buttons and Shift+Tab comes back; the arrow keys move
    // inside it.
    grid_->setTabKeyNavigation(false);
    setTabOrder(grid_, ok_);
    setTabOrder(ok_, cancel_);
    // Enter moves to the next cell wherever the focus is in the form but on a button.
    for (QWidget* watched : {static_cast<QWidget*>(this), static_cast<QWidget*>(grid_), grid_->viewport(),
                             static_cast<QWidget*>(editor_), static_cast<QWidget*>(ok_),
                             static_cast<QWidget*>(cancel_)})
        watched->installEventFilter(this);
}

bool CTestFreqFrm::eventFilter(QObject* watched, QEvent* event) {
    const int key = PressedKey(event);
    if (key == Qt::Key_Escape) {
        OnCancel();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == ok_ || watched == cancel_)
            static_cast<QPushButton*>(watched)->click();
        else
            model_.MoveToNextCell();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CTestFreqFrm::OnOK() {
    frame_.History().Record(QString::fromStdString(frame_.Message(kMsgTestFrequencyTitle)), [this] { model_.StoreTable(); });
    CloseFormChild(this);
}

void CTestFreqFrm::ReloadUnlessEdited() {
    if (model_.EditedRow() == 0) model_.InitialUpdate();
}

void CTestFreqFrm::OnCancel() { CloseFormChild(this); }

void CTestFreqFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceFormChild(this, placed_);
}

void CTestFreqFrm::closeEvent(QCloseEvent* event) {
    // OK, Cancel and the child window's close box all end here.
    QWidget::closeEvent(event);
    frame_.RefreshTitle();
}

}  // namespace nvc::ui
