/*
 * Shows the current image's test data in a read-only table and, when confirmed, writes it to the
 * radio through a serial control made by the frame's services. The constructor lays out the table
 * and two buttons, fills the table through BuildTable, then sizes the dialog from the row header,
 * the column widths and the count of alignment items. OnWrite runs one WriteTestData transfer
 * through a LinkSession that carries the control, the state, the message boxes and the hidden log.
 * OnCancel and reject close the port and then the dialog, and both do nothing while busy_ is set.
 */
#include "ui/link/batch_write_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/image/test_data.h"
#include "core/link/link_setup.h"
#include "core/link/transfers.h"
#include "ui/app/app_font.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/controls/corner_heading.h"
#include "ui/link/test_data_model.h"
#include "ui/app/app_messages.h"
#include "ui/link/link_window_messages.h"

namespace nvc::ui {

namespace {

// Pixels of the number column, the item and value columns, and of every row.
constexpr int kNumberPixels = 40;
// The smallest width of the item column; ItemColumnPixels widens it only when a name needs more.
constexpr int kItemPixels = 134;
constexpr int kValuePixels = 67;
constexpr int kRowPixels = 19;
// Room beside a name in its column.
constexpr int kNamePaddingPixels = 12;

}  // namespace

CBatchWriteDlg::CBatchWriteDlg(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame), state_(frame.State()), control_(frame.Services().makeSerialControl()) {
    setObjectName("batch_write_window");
    setWindowTitle(Q(frame_.Message(kMsgBatchCaption)));

    auto* layout = new QVBoxLayout(this);
    table_ = new QTableView(this);
    table_->setObjectName("test_data_table");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setTabKeyNavigation(false);
    layout->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    writeButton_ = new QPushButton(Q(frame_.Message(kMsgConfirm)), this);
    writeButton_->setObjectName("write_button");
    cancelButton_ = new QPushButton(Q(frame_.Message(kMsgCancel)), this);
    cancelButton_->setObjectName("cancel_button");
    buttons->addStretch();
    buttons->addWidget(writeButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    // Only the Chinese language offset gives the buttons the application font; other languages
    // keep the default button font.
    if (state_.LanguageOffset == kChineseOffset) {
        writeButton_->setFont(AppFont(state_));
        cancelButton_->setFont(AppFont(state_));
    }
    writeButton_->setDefault(true);
    connect(writeButton_, &QPushButton::clicked, this, &CBatchWriteDlg::OnWrite);
    connect(cancelButton_, &QPushButton::clicked, this, &CBatchWriteDlg::OnCancel);

    // The table must be built before the width sum below, because BuildTable sets the column
    // widths that the sum reads.
    BuildTable();
    int width = table_->verticalHeader()->width();
    for (int column = 0; column < TestDataModel::ColumnCount; ++column) width += table_->columnWidth(column);
    // One row per alignment item plus one for the header; with 10 items this would be 11 × 19 =
    // 209 pixels. The extra 30 and 70 pixels are added on top of the table's frame on both sides.
    const int height = (kAlignmentItemCount + 1) * kRowPixels;
    resize(width + 2 * table_->frameWidth() + 30, height + 2 * table_->frameWidth() + 70);
}

CBatchWriteDlg::~CBatchWriteDlg() = default;

void CBatchWriteDlg::BuildTable() {
    const QFont font = AppFont(state_);
    // The model looks messages up through frame_ whenever it needs them. It is parented to the
    // dialog, so it goes with the dialog.
    model_ = new TestDataModel(state_.CurrentImage, [this](int number) { return frame_.Message(number); }, font, this);
    table_->setModel(model_);
    SetCornerHeading(*table_, Q(frame_.Message(kMsgBatchNumber)));
    QHeaderView* rows = table_->verticalHeader();
    QHeaderView* columns = table_->horizontalHeader();
    // Both headers get the same font and fixed sizes. A minimum section size of 1 keeps the
    // 19-pixel rows and header from being held larger by the header's minimum. Fixed mode stops
    // the user from resizing sections.
    for (QHeaderView* header : {rows, columns}) {
        header->setFont(font);
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    rows->setDefaultSectionSize(kRowPixels);
    rows->setFixedWidth(kNumberPixels);
    rows->setDefaultAlignment(Qt::AlignCenter);
    columns->setFixedHeight(kRowPixels);
    table_->setColumnWidth(TestDataModel::ItemColumn, ItemColumnPixels(font));
    table_->setColumnWidth(TestDataModel::ValueColumn, kValuePixels);
}

int CBatchWriteDlg::ItemColumnPixels(const QFont& font) const {
    // The names must be readable whole: the column grows to the longest of them.
    const QFontMetrics metrics(font);
    int widest = 0;
    // Example: a widest name of 150 pixels gives 150 + 12 = 162, so the column is 162; a widest
    // name of 100 gives 112, so the column stays at 134.
    for (const AlignmentItem& item : AlignmentItems())
        widest = std::max(widest, metrics.horizontalAdvance(Q(frame_.Message(item.labelMessage))));
    return std::max(kItemPixels, widest + kNamePaddingPixels);
}

void CBatchWriteDlg::OnWrite() {
    // While a transfer is running, a second click does nothing, and so does a cancel (OnCancel
    // checks the same flag).
    if (busy_) return;
    busy_ = true;
    writeButton_->setEnabled(false);
    // A fresh session is built for each attempt, and the timeouts are copied from the services
    // each time.
    LinkSession session{*control_, state_, *frame_.Services().messages, log_};
    session.timeouts = frame_.Services().linkTimeouts;
    const TransferResult result = WriteTestData(session, state_.CurrentImage);
    // The flag and the button are restored before any close, so a Refused result leaves a dialog
    // that works for the next radio.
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
    // The port is closed only if it is open, so cancelling before any write touches nothing.
    if (control_->PortOpen()) CloseLink(*control_);
    QDialog::reject();
}

// Escape and the title bar's close both come here, so they are ignored during a transfer. OnCancel
// calls QDialog::reject directly, which keeps this override from calling itself again.
void CBatchWriteDlg::reject() { OnCancel(); }

}  // namespace nvc::ui
