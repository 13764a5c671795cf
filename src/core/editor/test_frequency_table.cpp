/*
 * Keeps the test channels as an array of rows, each a pair of optional frequencies indexed by
 * TestFrequencyColumn. The rows are filled from CurrentImage at construction and by Load. Enter
 * changes cells only in memory and sets the edited flag, and Store encodes every row and writes
 * the whole field in one call. Find is the bounds-checked lookup used by the readers and by Enter;
 * At indexes without checks and is reached only after Find has accepted the position.
 */
#include "core/editor/test_frequency_table.h"

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

size_t Index(TestFrequencyColumn column) { return static_cast<size_t>(column); }

TestFrequencyColumn Partner(TestFrequencyColumn column) {
    return column == TestFrequencyColumn::Receive ? TestFrequencyColumn::Transmit : TestFrequencyColumn::Receive;
}

}  // namespace

TestFrequencyTable::TestFrequencyTable(AppState& state) : state_(state) { Load(); }

void TestFrequencyTable::Load() {
    for (int n = 1; n <= kTestChannelCount; ++n) {
        const TestChannel channel = ReadTestChannel(state_.CurrentImage, n);
        // A frequency of FFFFFFFF in a used record stays an empty cell, so that it is
        // written back as FFFFFFFF.
        rows_[static_cast<size_t>(n - 1)] = channel.empty ? Row{} : Row{channel.rx, channel.tx};
    }
    edited_ = false;
}

const std::optional<Frequency>* TestFrequencyTable::Find(int row, TestFrequencyColumn column) const {
    // The row and the column are both checked, so a row outside 0..15 reads as an empty cell and
    // is ignored by Enter.
    if (row < 0 || row >= kTestChannelCount || Index(column) >= kTestFrequencyColumns) return nullptr;
    return &rows_[static_cast<size_t>(row)][Index(column)];
}

std::optional<Frequency>& TestFrequencyTable::At(int row, TestFrequencyColumn column) {
    return rows_[static_cast<size_t>(row)][Index(column)];
}

std::optional<Frequency> TestFrequencyTable::Cell(int row, TestFrequencyColumn column) const {
    const std::optional<Frequency>* cell = Find(row, column);
    return cell ? *cell : std::nullopt;
}

std::string TestFrequencyTable::CellText(int row, TestFrequencyColumn column) const {
    const std::optional<Frequency> frequency = Cell(row, column);
    return frequency ? ShowMHz(*frequency) : std::string();
}

bool TestFrequencyTable::OutOfBand(int row, TestFrequencyColumn column) const {
    const std::optional<Frequency> frequency = Cell(row, column);
    // A zero frequency is never reported as out of band.
    return frequency && *frequency != Frequency() && nvc::OutOfBand(state_, *frequency);
}

void TestFrequencyTable::Enter(int row, TestFrequencyColumn column, const std::string& typed) {
    if (!Find(row, column)) return;
    // The flag is set before the blank check, so clearing a row counts as an edit, as does
    // entering the same value again.
    edited_ = true;
    const std::string text = TrimText(typed);
    if (text.empty()) {
        At(row, TestFrequencyColumn::Receive).reset();
        At(row, TestFrequencyColumn::Transmit).reset();
        return;
    }
    const Frequency frequency = NormaliseFrequencyText(state_, text).frequency;
    At(row, column) = frequency;
    std::optional<Frequency>& partner = At(row, Partner(column));
    // Only an empty partner takes the value; a partner that already holds a frequency keeps it.
    if (!partner) partner = frequency;
}

void TestFrequencyTable::Store() const {
    std::string table;
    for (const Row& row : rows_)
        table += EncodeFrequencyField(row[0]) + EncodeFrequencyField(row[1]) + RepeatText("F", 16);
    WriteField(state_.CurrentImage, fields::TestChannelTable, table);
}

}  // namespace nvc
