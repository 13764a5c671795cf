/*
 * Shows the channel table in a Qt table view whose column widths and row heights are computed by
 * code and never dragged by the user. Each resize runs FitSections, which scales the layout's twip
 * widths to the pixels available, gives the first width to the vertical header, and splits the
 * height evenly, with the remainder going to the horizontal header. Rows are selected whole and
 * reported as channel numbers, each one more than its model row. Key handling is split across
 * three places: event keeps typed letters for the cell instead of the shortcuts, keyPressEvent
 * takes Enter and C before the base view, and selectionCommand keeps Ctrl with a moving key
 * updating the selection.
 */
#include "ui/editor/channel_table_view.h"

#include <QKeyEvent>
#include <cmath>
#include <set>

#include "core/editor/channel_table.h"
#include "ui/controls/fitting_header_view.h"
#include "ui/controls/typed_key.h"

namespace nvc::ui {

namespace {

// The layout was made for a screen of 15 twips a pixel.
constexpr double kTwipsPerPixel = 14.919355;
// Each of the 17 rows (header included) gets at least this many pixels.
constexpr int kMinRowPixels = 16;
// Blue behind the selected rows, white text on them, in every window state.
const QColor kSelectionBack(0, 0, 255);
const QColor kSelectionText(255, 255, 255);

// Converts a layout column's twip width to whole pixels, rounding to the nearest; FitSections and
// minimumSizeHint both start from these values.
int NaturalPixels(int column) { return static_cast<int>(std::lround(ChannelColumnTwips(column) / kTwipsPerPixel)); }

}  // namespace

ChannelTableView::ChannelTableView(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new FittingHeaderView(Qt::Horizontal, this));
    setVerticalHeader(new FittingHeaderView(Qt::Vertical, this));
    // Fixed sections cannot be dragged, so the sizes FitSections sets stay as computed.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Both scroll bars are off because FitSections makes every row and column fit the viewport.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    // Tab moves on to the next control; the arrow keys move inside the table.
    setTabKeyNavigation(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    // InternalMove lets rows be dragged to a new place within this view only.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    QPalette colours = palette();
    // Setting both the active and the inactive group keeps the selection blue while another window
    // has the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, kSelectionBack);
        colours.setColor(group, QPalette::HighlightedText, kSelectionText);
    }
    setPalette(colours);
    // A double click asks for the dialog through the same signal that Enter uses.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit OpenChannelRequested(); });
}

std::vector<int> ChannelTableView::SelectedChannels() const {
    std::set<int> rows;
    // A set removes the duplicates that come from one index per cell of a selected row, and it
    // keeps the channels sorted; model row 0 is channel 1.
    if (selectionModel())
        for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.insert(index.row() + 1);
    // With nothing selected, the list still holds one channel: the current one, or 1.
    if (rows.empty()) rows.insert(CurrentChannel());
    return {rows.begin(), rows.end()};
}

int ChannelTableView::CurrentChannel() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void ChannelTableView::SelectChannels(int first, int last) {
    if (!model() || !selectionModel()) return;
    // The current column is kept so the cursor stays in the same column; it is 0 when there is no
    // current cell.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // NoUpdate moves the cursor to the first channel without touching the selection, which the
    // next line then replaces whole. Channels are 1-based and model rows 0-based, so channel 5 is
    // row 4.
    selectionModel()->setCurrentIndex(model()->index(first - 1, column), QItemSelectionModel::NoUpdate);
    const QItemSelection rows(model()->index(first - 1, 0), model()->index(last - 1, model()->columnCount() - 1));
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ChannelTableView::StartsEdit(const QKeyEvent* key) const {
    // Space turns a switch over.
    if (!TypesCharacter(*key) || key->key() == Qt::Key_Space) return false;
    // C is the table's own key for the channel edit dialog; no value begins with it.
    if (key->key() == Qt::Key_C) return false;
    // Only on such a cell would the base view's AnyKeyPressed trigger open an editor, so only then
    // is the key taken from the shortcuts.
    return currentIndex().isValid() && (currentIndex().flags() & Qt::ItemIsEditable);
}

bool ChannelTableView::event(QEvent* event) {
    // A letter typed on a text cell belongs to the cell: the one-letter commands of the
    // program's menus wait until no cell would take it.
    if (event->type() == QEvent::ShortcutOverride && !Editing() && StartsEdit(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

QItemSelectionModel::SelectionFlags ChannelTableView::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    if (event && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool moves = key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_PageUp ||
                           key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                           key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        // In extended selection the base view answers NoUpdate for a moving key held with Ctrl.
        // Asking it as if Ctrl were not pressed gives the usual replacing command, or the
        // extending one when Shift is held too.
        if (moves && (key->modifiers() & Qt::ControlModifier)) {
            const QKeyEvent withoutControl(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier);
            return QTableView::selectionCommand(index, &withoutControl);
        }
    }
    return QTableView::selectionCommand(index, event);
}

void ChannelTableView::keyPressEvent(QKeyEvent* event) {
    // Shift does not make a key less plain, so Shift+Enter opens the dialog just as Enter does.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && !Editing()) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                emit OpenChannelRequested();
                return;
            case Qt::Key_C:
                // The main form opens the dialog for C; the key starts no edit here.
                event->accept();
                return;
            default:
                break;
        }
    }
    // All other keys go to the base view, and so does every key while an editor is open: arrows,
    // F2, Space and the keys that start an edit.
    QTableView::keyPressEvent(event);
}

QSize ChannelTableView::minimumSizeHint() const {
    int width = 2 * frameWidth();
    for (int c = 0; c < kTableCols; ++c) width += NaturalPixels(c);
    // The width is the natural pixel width of every column plus the frame; the height is
    // kMinRowPixels for each of kTableRows plus the frame.
    return {width, kTableRows * kMinRowPixels + 2 * frameWidth()};
}

void ChannelTableView::resizeEvent(QResizeEvent* event) {
    // The base class runs first so that width() and height() already hold the new size.
    QTableView::resizeEvent(event);
    FitSections();
}

void ChannelTableView::FitSections() {
    const int room = width() - 2 * frameWidth();
    int natural = 0;
    for (int c = 0; c < kTableCols; ++c) natural += NaturalPixels(c);
    std::vector<int> pixels;
    int given = 0;
    for (int c = 0; c < kTableCols; ++c) {
        // Each column is scaled by room/natural with integer division, which rounds down: with a
        // natural total of 100 and a room of 150, a 30-pixel column gets 45. When there is no room
        // or no natural width, the columns keep their natural size.
        pixels.push_back(natural > 0 && room > 0 ? NaturalPixels(c) * room / natural : NaturalPixels(c));
        given += pixels.back();
    }
    // The pixels lost to rounding go to the last column, so the columns add up to exactly the
    // room.
    if (room > 0) pixels.back() += room - given;
    // The layout's first column is the vertical header, so table column c-1 gets layout column c.
    verticalHeader()->setFixedWidth(pixels.front());
    for (int c = 1; c < kTableCols; ++c) setColumnWidth(c - 1, pixels[static_cast<size_t>(c)]);

    // The height never drops below kMinRowPixels per row; when the widget is smaller, the rows
    // overflow it.
    const int height = std::max(this->height() - 2 * frameWidth(), kTableRows * kMinRowPixels);
    const int row = height / kTableRows;
    // Rows share the height evenly and the header takes what is left: 350 pixels over 17 rows
    // gives rows of 20 and a header of 350 - 16*20 = 30.
    horizontalHeader()->setFixedHeight(height - (kTableRows - 1) * row);
    for (int r = 0; r < kTableRows - 1; ++r) setRowHeight(r, row);
}

}  // namespace nvc::ui
