#include "ui/link/batch_write_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <algorithm>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/image/test_data.h"
#include "core/link/link_setup.h"
#include "core/link/transfers.h"
#include "ui/app/app_font.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/controls/flex_grid.h"
#include "ui/app/app_messages.h"
#include "ui/link/link_window_messages.h"

namespace nvc::ui {

namespace {


constexpr int kColumnTwips[] = {600, 2000, 1000};
constexpr int kRowTwips = 280;

}  // namespace

CBatchWriteDlg::CBatchWriteDlg(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame), state_(frame.State()), control_(frame.Services().makeSerialControl()) {
    setObjectName("batch_write_window");
    setWindowTitle(Q(frame_.Message(kMsgBatchCaption)));

    auto* layout = new QVBoxLayout(this);
    grid_ = new CMSHFlexGrid(kAlignmentItemCount + 1, 3, this);
    grid_->setObjectName("test_data_grid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    writeButton_ = new QPushButton(Q(frame_.Message(kMsgConfirm)), this);
    writeButton_->setObjectName("write_button");
    cancelButton_ = new QPushButton(Q(frame_.Message(kMsgCancel)), this);
    cancelButton_->setObjectName("cancel_button");
    buttons->addStretch();
    buttons->addWidget(writeButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    if (state_.LanguageOffset == kChineseOffset) {
        writeButton_->setFont(AppFont(state_));
        cancelButton_->setFont(AppFont(state_));
    }
    writeButton_->setDefault(true);
    connect(writeButton_, &QPushButton::clicked, this, &CBatchWriteDlg::OnWrite);
    connect(cancelButton_, &QPushButton::clicked, this, &CBatchWriteDlg::OnCancel);

    BuildGrid();
    FillValues();
    int width = 0;
    for (int col = 0; col < grid_->Cols(); ++col) width += CMSHFlexGrid::TwipsToPixels(grid_->ColWidth(col));
    const int height = grid_->Rows() * CMSHFlexGrid::TwipsToPixels(kRowTwips);
    resize(width + 2 * grid_->frameWidth() + 30, height + 2 * grid_->frameWidth() + 70);
}

CBatchWriteDlg::~CBatchWriteDlg() = default;

void CBatchWriteDlg::BuildGrid() {
    const QFont font = AppFont(state_);
    grid_->SetRedraw(false);
    for (int row = 0; row < grid_->Rows(); ++row) {
        for (int col = 0; col < grid_->Cols(); ++col) {
            grid_->SetRow(row);
            grid_->SetCol(col);
            grid_->SetCellFontName(font.family().toStdString());
            grid_->SetCellFontSize(static_cast<float>(font.pointSizeF()));
        }
    }
    grid_->SetTextMatrix(0, 0, frame_.Message(kMsgBatchNumber));
    grid_->SetTextMatrix(0, 1, frame_.Message(kMsgBatchItem));
    grid_->SetTextMatrix(0, 2, frame_.Message(kMsgBatchValue));
    for (int col = 0; col < grid_->Cols(); ++col) grid_->SetColWidth(col, kColumnTwips[col]);
    WidenLabelColumn(font);
    for (int row = 0; row < grid_->Rows(); ++row) {
        grid_->SetRowHeight(row, kRowTwips);
        if (row > 0) grid_->SetTextMatrix(row, 0, std::to_string(row));
    }
    grid_->SetColAlignment(0, kAlignCentre);
    grid_->SetColAlignment(2, kAlignCentre);
    grid_->SetRow(1);
    grid_->SetCol(1);
    grid_->SetRedraw(true);
}

void CBatchWriteDlg::WidenLabelColumn(const QFont& font) {
    // The labels must be readable whole: the column grows to the longest of them.
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const AlignmentItem& item : AlignmentItems())
        widest = std::max(widest, metrics.horizontalAdvance(Q(frame_.Message(item.labelMessage))));
    constexpr int kPaddingPixels = 12;
    const int twips = static_cast<int>((widest + kPaddingPixels) * kTwipsPerPixel);
    if (twips > grid_->ColWidth(1)) grid_->SetColWidth(1, twips);
}

void CBatchWriteDlg::FillValues() {
    // Row i + 1 shows item i: the value itself, also for the inverted items.
    for (int i = 0; i < kAlignmentItemCount; ++i) {
        const std::optional<int> value = ReadAlignmentValue(state_.CurrentImage, i);
        grid_->SetTextMatrix(i + 1, 1, frame_.Message(AlignmentItems()[static_cast<size_t>(i)].labelMessage));
        grid_->SetTextMatrix(i + 1, 2, value ? std::to_string(*value) : std::string());
    }
}

void CBatchWriteDlg::OnWrite() {
    if (busy_) return;
    busy_ = true;
    writeButton_->setEnabled(false);
    LinkSession session{*control_, state_, *frame_.Services().messages, log_};
    session.timeouts = frame_.Services().linkTimeouts;
    const TransferResult result = WriteTestData(session, state_.CurrentImage);
    busy_ = false;
    writeButton_->setEnabled(true);
    // An unrecognised radio leaves the dialog open for the next one; every other end
    // closes it (message 7004 or the failure's message has been shown).
    if (result.ok())
        accept();
    else if (result.status != TransferStatus::Refused)
        QDialog::reject();
}

void CBatchWriteDlg::OnCancel() {
    if (busy_) return;
    if (control_->PortOpen()) CloseLink(*control_);
    QDialog::reject();
}

void CBatchWriteDlg::reject() { OnCancel(); }

}  // namespace nvc::ui
