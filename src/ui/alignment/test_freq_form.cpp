#include "ui/alignment/test_freq_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/alignment/alignment_messages.h"
#include "ui/alignment/test_frequency_model.h"
#include "ui/alignment/test_frequency_view.h"
#include "ui/app/app_font.h"
#include "ui/app/app_messages.h"
#include "ui/app/form_child.h"
#include "ui/app/main_frame.h"
#include "ui/controls/corner_heading.h"
#include "ui/editor/image_history.h"

namespace nvc::ui {

namespace {

// The channel number column and the two frequency columns, and every row, in pixels: the
// form then fits below its opening place in the main window at its default size.
constexpr int kNumberColumnPixels = 74;
constexpr int kFrequencyColumnPixels = 80;
constexpr int kRowPixels = 20;
constexpr int kMarginPixels = 6;

}  // namespace

CTestFreqFrm::CTestFreqFrm(CMainFrame& frame, QWidget* parent)
    : QWidget(parent),
      frame_(frame),
      model_(new TestFrequencyModel(frame.State(), [&frame](int number) { return frame.Message(number); }, this)),
      view_(new TestFrequencyView(this)) {
    setObjectName("test_frequency_form");
    setWindowTitle(QString::fromStdString(frame_.Message(kMsgTestFrequencyTitle)));
    view_->setModel(model_);
    BuildWidgets();
    SizeTable();
}

void CTestFreqFrm::BuildWidgets() {
    view_->setObjectName("test_frequency_table");
    SetCornerHeading(*view_, QString::fromStdString(frame_.Message(kMsgTestChannelHeading)));

    ok_ = new QPushButton(QString::fromStdString(frame_.Message(kMsgConfirm)), this);
    ok_->setObjectName("ok_button");
    cancel_ = new QPushButton(QString::fromStdString(frame_.Message(kMsgCancel)), this);
    cancel_->setObjectName("cancel_button");
    if (frame_.State().LanguageOffset == kChineseOffset) {
        ok_->setFont(AppFont(frame_.State()));
        cancel_->setFont(AppFont(frame_.State()));
    }
    // Enter in the table is the table's; on a button it presses the button.
    ok_->setAutoDefault(true);
    cancel_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CTestFreqFrm::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CTestFreqFrm::OnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMarginPixels, kMarginPixels, kMarginPixels, kMarginPixels);
    layout->addWidget(view_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    setTabOrder(view_, ok_);
    setTabOrder(ok_, cancel_);
}

void CTestFreqFrm::SizeTable() {
    QHeaderView* rows = view_->verticalHeader();
    QHeaderView* columns = view_->horizontalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowPixels);
    rows->setFixedWidth(kNumberColumnPixels);
    rows->setDefaultAlignment(Qt::AlignCenter);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setMinimumSectionSize(1);
    columns->setDefaultSectionSize(kFrequencyColumnPixels);
    columns->setFixedHeight(kRowPixels);
    columns->setHighlightSections(false);
    // A heading longer than its column (a translation, a larger font) is drawn smaller.
    const int margin = view_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, columns);
    model_->SetHeadingRoom(kFrequencyColumnPixels - 2 * margin - 2);
    rows->setHighlightSections(false);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * view_->frameWidth();
    view_->setFixedSize(kNumberColumnPixels + kTestFrequencyColumns * kFrequencyColumnPixels + frame,
                        (kTestChannelCount + 1) * kRowPixels + frame);
}

void CTestFreqFrm::keyPressEvent(QKeyEvent* event) {
    // Escape that no cell editor took (an open editor gives up its edit first) is Cancel;
    // a key pressed once too often must not throw edits away, so it asks first when there are.
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (model_->Edited()) {
        const MessageRequest question{frame_.Message(kMsgDiscardTestFrequencies), frame_.Message(kMsgQuestionCaption),
                                      Buttons::YesNo, Icon::Question, Answer::No};
        if (frame_.Services().messages->Show(question) != Answer::Yes) return;
    }
    OnCancel();
}

void CTestFreqFrm::OnOK() {
    // A cell still being edited counts.
    view_->CommitEdit();
    frame_.History().Record(QString::fromStdString(frame_.Message(kMsgTestFrequencyTitle)),
                            [this] { model_->Store(); });
    CloseFormChild(this);
}

void CTestFreqFrm::ReloadUnlessEdited() {
    if (!model_->Edited() && !view_->Editing()) model_->Reload();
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
