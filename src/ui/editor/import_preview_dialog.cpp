/*
 * Shows a planned import as a table of rows the user can tick, and imports only when the dialog is
 * accepted. PreviewRowsModel reads every cell from the dialog's ImportPreview and writes ticks
 * back into it through Choose. The placement controls change the first channel and may choose the
 * rows again. Every change ends in AllChanged, whose dataChanged signal runs ShowOutcome to
 * refresh the notes, the summary and the Import button.
 */
#include "ui/editor/import_preview_dialog.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "core/app/settings_store.h"
#include "core/editor/channel_table.h"
#include "core/image/memory_map.h"
#include "ui/app/app_messages.h"
#include "ui/app/qt_text.h"
#include "ui/editor/editor_window_messages.h"

namespace nvc::ui {

namespace {

// Column order of the preview table; kColumns is their count and sizes the header array.
enum Column { kRowColumn, kLocationColumn, kRxColumn, kTxColumn, kDecodeColumn, kEncodeColumn, kChannelColumn, kWhatColumn, kColumns };

}  // namespace

// The plan's rows as the preview shows them; a tick in the first column chooses a row.
class PreviewRowsModel : public QAbstractTableModel {
public:
    PreviewRowsModel(const AppState& state, ImportPreview& preview, QObject* parent)
        : QAbstractTableModel(parent), state_(state), preview_(preview) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: no index has children, and there is one row per preview row.
        return parent.isValid() ? 0 : static_cast<int>(preview_.Rows().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // One catalogue number per column, in the order of the Column enumeration, so section
        // indexes the array directly.
        static const int headers[kColumns] = {kMsgPreviewRow, kMsgPreviewLocation, kMsgRxFrequency, kMsgTxFrequency,
                                              kMsgDecode,     kMsgEncode,          kMsgChannel,     kMsgPreviewResult};
        return Text(headers[section]);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only the row number column carries a check box; no cell is editable as text.
        return index.column() == kRowColumn ? flags | Qt::ItemIsUserCheckable : flags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const PreviewRow& row = preview_.Rows().at(static_cast<size_t>(index.row()));
        if (role == Qt::CheckStateRole && index.column() == kRowColumn) return row.chosen ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ForegroundRole && index.column() == kWhatColumn) {
            // Colour marks only the outcome column: red for refused rows and grey for rows left
            // out, while taken and cleared rows keep the default colour.
            if (row.fate == RowFate::Refused) return QBrush(Qt::red);
            if (row.fate == RowFate::LeftOut) return QBrush(Qt::darkGray);
        }
        // The tooltip shows the same text as the cell.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return Cell(row, index.column());
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole || index.column() != kRowColumn) return false;
        const PreviewRow& row = preview_.Rows().at(static_cast<size_t>(index.row()));
        // The preview is given the plan row's number, not the view row. Ticking one row can move
        // the channels and outcomes of others, so every cell is refreshed.
        preview_.Choose(row.row->number, value.toInt() == Qt::Checked);
        AllChanged();
        return true;
    }

    // The preview ran again: channels and outcomes may have moved on every row.
    void AllChanged() { emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1)); }

private:
    QString Text(int number) const { return Q(LoadMessage(state_, number)); }
    QString Text(const CoreText& text) const { return Q(FormatText(text, CatalogueLookup(state_))); }

    QString Code(const SquelchCode& code) const { return code.IsNone() ? Text(kMsgNoCode) : Q(FormatSquelchCode(code)); }

    QString Cell(const PreviewRow& row, int column) const {
        const PlanChannel& given = row.row->read.channel;
        // Values are shown only for rows read without an error that hold a channel; otherwise
        // those columns stay blank, while the row, location, channel and outcome still show.
        const bool values = row.row->error.Empty() && !given.empty;
        switch (column) {
        case kRowColumn: return QString::number(row.row->number);
        case kLocationColumn: return Q(row.row->location);
        case kRxColumn: return values ? Q(ShowMHz(given.rx)) : QString();
        // The transmit frequency and the encode code stay blank when the row gives no transmit
        // frequency.
        case kTxColumn: return values && given.tx ? Q(ShowMHz(*given.tx)) : QString();
        case kDecodeColumn: return values ? Code(given.decode) : QString();
        case kEncodeColumn: return values && given.tx ? Code(given.encode) : QString();
        // A channel of 0 or less is shown blank.
        case kChannelColumn: return row.channel > 0 ? QString::number(row.channel) : QString();
        case kWhatColumn: return What(row);
        default: return {};
        }
    }

    QString What(const PreviewRow& row) const {
        switch (row.fate) {
        case RowFate::Taken:
        case RowFate::Cleared: {
            QString text = Text(row.fate == RowFate::Taken ? kMsgPreviewTaken : kMsgPreviewCleared);
            // Notes follow the outcome, each after a semicolon, as in "Taken; first note; second
            // note".
            for (const CoreText& note : row.notes) text += "; " + Text(note);
            return text;
        }
        case RowFate::Refused: return Text(kMsgPreviewRefused).arg(Text(row.reason));
        case RowFate::LeftOut:
            // A left-out row names its reason only when it has one.
            return row.reason.Empty() ? Text(kMsgPreviewLeftOut) : Text(kMsgPreviewLeftOutBecause).arg(Text(row.reason));
        }
        return {};
    }

    const AppState& state_;
    ImportPreview& preview_;
};

ImportPreviewDialog::ImportPreviewDialog(const AppState& state, ChannelPlan plan, const QString& fileName, QWidget* parent)
    : QDialog(parent), state_(state), preview_(state, std::move(plan)) {
    setObjectName("import_preview_dialog");
    setWindowTitle(Q(LoadMessage(state_, kMsgPreviewTitle)).arg(fileName));
    auto* layout = new QVBoxLayout(this);

    model_ = new PreviewRowsModel(state_, preview_, this);
    view_ = new QTableView(this);
    view_->setObjectName("rows");
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    // The location column appears only when the plan has locations.
    view_->setColumnHidden(kLocationColumn, !preview_.Plan().hasLocation);
    // The filter lets Space tick the selected rows instead of reaching the view.
    view_->installEventFilter(this);
    layout->addWidget(view_, 1);

    layout->addWidget(BuildPlacement());
    notes_ = new QLabel(this);
    notes_->setObjectName("notes");
    notes_->setWordWrap(true);
    layout->addWidget(notes_);
    summary_ = new QLabel(this);
    summary_->setObjectName("summary");
    layout->addWidget(summary_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    import_ = buttons->button(QDialogButtonBox::Ok);
    import_->setObjectName("import");
    import_->setText(Q(LoadMessage(state_, kMsgImportButton)));
    buttons->button(QDialogButtonBox::Cancel)->setText(Q(LoadMessage(state_, kMsgCancel)));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Every tick and every AllChanged refreshes the notes, the summary and the Import button.
    connect(model_, &QAbstractItemModel::dataChanged, this, &ImportPreviewDialog::ShowOutcome);
    view_->resizeColumnsToContents();
    resize(900, 520);
    // The first outcome is shown here because no dataChanged has been emitted yet.
    ShowOutcome();
}

QWidget* ImportPreviewDialog::BuildPlacement() {
    auto* placement = new QWidget(this);
    auto* row = new QHBoxLayout(placement);
    row->setContentsMargins(0, 0, 0, 0);
    byLocation_ = new QRadioButton(
        Q(LoadMessage(state_, preview_.Plan().hasLocation ? kMsgPlaceByLocation : kMsgPlaceInRowOrder)), placement);
    byLocation_->setObjectName("by_location");
    byLocation_->setChecked(true);
    fromChannel_ = new QRadioButton(Q(LoadMessage(state_, kMsgPlaceFromChannel)), placement);
    fromChannel_->setObjectName("from_channel");
    firstChannel_ = new QSpinBox(placement);
    firstChannel_->setObjectName("first_channel");
    // Channels run from 1 to kChannelCount; the box stays disabled until the from-channel choice
    // is checked.
    firstChannel_->setRange(1, kChannelCount);
    firstChannel_->setEnabled(false);
    row->addWidget(byLocation_);
    row->addWidget(fromChannel_);
    row->addWidget(firstChannel_);
    row->addStretch(1);
    // Another way of placing chooses the rows that would be taken that way; another first
    // channel does too, unless the user has ticked rows by hand.
    connect(fromChannel_, &QRadioButton::toggled, this, [this](bool on) {
        // The radio buttons exclude each other, so this single toggle fires on every switch of
        // placement, in either direction.
        firstChannel_->setEnabled(on);
        PlacementChanged(true);
    });
    connect(firstChannel_, &QSpinBox::valueChanged, this, [this] { PlacementChanged(false); });
    return placement;
}

void ImportPreviewDialog::PlacementChanged(bool chooseAgain) {
    // A first channel of 0 tells the preview to place rows by location or by row order.
    preview_.SetFirstChannel(fromChannel_->isChecked() ? firstChannel_->value() : 0);
    if (chooseAgain || !preview_.ChosenByHand()) preview_.ChooseTakenRows();
    model_->AllChanged();
}

bool ImportPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Space is taken; returning true keeps the view from handling it as well.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            TickSelectedRows();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Ticks every selected row, or unticks them when all are ticked already.
void ImportPreviewDialog::TickSelectedRows() {
    // selectedRows gives one index per whole selected row; with none, the current row is used. For
    // example, with three rows selected and two ticked, not all are ticked, so all three become
    // ticked, and a second Space unticks all three.
    QModelIndexList rows = view_->selectionModel()->selectedRows(kRowColumn);
    if (rows.isEmpty() && view_->currentIndex().isValid()) rows.append(model_->index(view_->currentIndex().row(), kRowColumn));
    if (rows.isEmpty()) return;
    bool allTicked = true;
    for (const QModelIndex& index : rows) allTicked = allTicked && preview_.Rows().at(static_cast<size_t>(index.row())).chosen;
    for (const QModelIndex& index : rows)
        preview_.Choose(preview_.Rows().at(static_cast<size_t>(index.row())).row->number, !allTicked);
    model_->AllChanged();
}

void ImportPreviewDialog::ShowOutcome() {
    const MessageLookup lookup = CatalogueLookup(state_);
    const ImportOutcome& outcome = preview_.Outcome();
    QStringList notes;
    // The note on numbering from zero appears only when placing by location and the plan's numbers
    // start at zero.
    if (preview_.FirstChannel() == 0 && NumberedFromZero(preview_.Plan())) notes << Q(LoadMessage(state_, kMsgNumberedFromZero));
    for (const ImportEntry& entry : outcome.report)
        if (entry.line == 0) notes << Q(FormatEntry(entry, lookup));
    notes_->setText(notes.join("\n"));
    // The notes label is hidden when there are no notes.
    notes_->setVisible(!notes.isEmpty());
    summary_->setText(Q(FormatText(ImportSummary(outcome), lookup)));
    // Import stays disabled until at least one row would be taken.
    import_->setEnabled(outcome.taken > 0);
}

}  // namespace nvc::ui
