#include "ui/link/batch_write_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <algorithm>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/image/hex_codec.h"
#include "core/link/link_setup.h"
#include "core/link/transfers.h"
#include "serial/qt_serial_control.h"
#include "ui/app/app_font.h"
#include "ui/app/main_frame.h"
#include "ui/controls/flex_grid.h"

namespace nvc::ui {

namespace {

constexpr int kCaption = 7000;
constexpr int kHeaderNumber = 7003;
constexpr int kHeaderItem = 7001;
constexpr int kHeaderValue = 7002;
constexpr int kConfirm = 90000;
constexpr int kCancel = 90001;

constexpr int kColumnTwips[] = {600, 2000, 1000};
constexpr int kRowTwips = 280;

// The rows in the order the technician checks them; the three inverted bytes are
// stored as 255 minus the value shown.
constexpr TestDataRow kLayout[kTestDataRows] = {
    {6802, 0x03F7, false}, {6803, 0x03FB, false}, {6804, 0x03FA, false}, {6805, 0x03F3, false},
    {6806, 0x03FE, false}, {6807, 0x03FD, false}, {6808, 0x03FC, false}, {6809, 0x03F0, true},
    {6810, 0x03F1, true},  {6811, 0x03F2, true},  {6812, 0x03F4, false}, {6813, 0x03F5, false},
    {6814, 0x03F8, false}, {6815, 0x03F9, false}, {6830, 0x03EE, false}, {6831, 0x03EF, false},
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

const TestDataRow (&TestDataLayout())[kTestDataRows] { return kLayout; }

std::string TestDataValueText(const std::string& image, const TestDataRow& row) {
    const size_t offset = 2 * static_cast<size_t>(row.address);
    if (offset + 2 > image.size()) return {};
    const int byte = HexToInt(image.substr(offset, 2)) & 0xFF;
    return std::to_string(row.inverted ? 255 - byte : byte);
}

CBatchWriteDlg::CBatchWriteDlg(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame), state_(frame.State()), control_(std::make_unique<QtSerialControl>()) {
    setObjectName("batch_write_window");
    setWindowTitle(Q(frame_.Message(kCaption)));

    auto* layout = new QVBoxLayout(this);
    grid_ = new CMSHFlexGrid(kTestDataRows + 1, 3, this);
    grid_->setObjectName("test_data_grid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    writeButton_ = new QPushButton(Q(frame_.Message(kConfirm)), this);
    writeButton_->setObjectName("write_button");
    cancelButton_ = new QPushButton(Q(frame_.Message(kCancel)), this);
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
    grid_->SetTextMatrix(0, 0, frame_.Message(kHeaderNumber));
    grid_->SetTextMatrix(0, 1, frame_.Message(kHeaderItem));
    grid_->SetTextMatrix(0, 2, frame_.Message(kHeaderValue));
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
    for (const TestDataRow& row : kLayout)
        widest = std::max(widest, metrics.horizontalAdvance(Q(frame_.Message(row.labelMessage))));
    constexpr int kPaddingPixels = 12;
    const int twips = static_cast<int>((widest + kPaddingPixels) * kTwipsPerPixel);
    if (twips > grid_->ColWidth(1)) grid_->SetColWidth(1, twips);
}

void CBatchWriteDlg::FillValues() {
    for (int i = 0; i < kTestDataRows; ++i) {
        grid_->SetTextMatrix(i + 1, 1, frame_.Message(kLayout[i].labelMessage));
        grid_->SetTextMatrix(i + 1, 2, TestDataValueText(state_.CurrentImage, kLayout[i]));
    }
}

void CBatchWriteDlg::OnWrite() {
    if (busy_) return;
    busy_ = true;
    writeButton_->setEnabled(false);
    LinkSession session{*control_, state_, *frame_.Services().messages, log_};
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
