#pragma once
// The test-frequency form's data: the 16 test channels of the image with a receive and a
// transmit frequency each, edited cell by cell. A typed frequency is held to the edition's
// legal range and snapped to the raster, an empty partner cell takes the same frequency,
// clearing a cell clears its row, and a nonzero frequency outside the band is marked.
// Nothing reaches the image before Store, which writes the whole table back at 0110.
#include <array>
#include <optional>
#include <string>

#include "core/app/app_state.h"
#include "core/image/frequency.h"
#include "core/image/test_channels.h"

namespace nvc {

enum class TestFrequencyColumn { Receive, Transmit };
inline constexpr int kTestFrequencyColumns = 2;

// Catalogue numbers of the form's texts.
inline constexpr int kMsgTestChannelHeading = 4019;  // over the channel numbers
inline constexpr int kMsgReceiveHeading = 5002;
inline constexpr int kMsgTransmitHeading = 5003;

class TestFrequencyTable {
public:
    explicit TestFrequencyTable(AppState& state);

    // The image's table again; forgets every edit.
    void Load();

    // Row 0..15 is test channel 1..16. Nothing for an empty cell.
    std::optional<Frequency> Cell(int row, TestFrequencyColumn column) const;
    // "%9.5f" of the cell's frequency (" 50.00000"), or empty.
    std::string CellText(int row, TestFrequencyColumn column) const;
    // A nonzero frequency outside the band limits.
    bool OutOfBand(int row, TestFrequencyColumn column) const;

    // A typed text into a cell: blank clears both cells of the row; otherwise the value held
    // to the legal range and snapped, and put into the partner cell too when that is empty.
    void Enter(int row, TestFrequencyColumn column, const std::string& typed);
    // True once a cell was entered since the last Load.
    bool Edited() const { return edited_; }

    // Writes the 16 records (256 bytes) at 0110 of CurrentImage: each cell as a frequency
    // field, FFFFFFFF when empty, and eight FF bytes after the two.
    void Store() const;

private:
    using Row = std::array<std::optional<Frequency>, kTestFrequencyColumns>;
    std::optional<Frequency>& At(int row, TestFrequencyColumn column);
    const std::optional<Frequency>* Find(int row, TestFrequencyColumn column) const;

    AppState& state_;
    std::array<Row, kTestChannelCount> rows_{};
    bool edited_ = false;
};

}  // namespace nvc
