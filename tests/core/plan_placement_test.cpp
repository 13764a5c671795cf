// Which rows of a plan go to which channels, and the preview of an import: the rows chosen
// and the channels they go to, what would happen to each, and a dry run that leaves the
// image alone.
#include "core/editor/plan_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/editor/import_preview.h"
#include "core/editor/main_form_model.h"
#include "core/editor/plan_channel.h"
#include "editor_fixture.h"
#include "english_text.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::PlanFixture;

// (line of the text, channel) of each placed row, and (line, reason, channel) of each
// row that has no channel or does not read.
std::vector<std::pair<int, int>> Placed(const ChannelCsv& csv) {
    std::vector<std::pair<int, int>> placed;
    for (const ChannelCsvRow& row : csv.rows) placed.emplace_back(row.line, row.channel.location);
    return placed;
}
std::vector<std::string> Skipped(const ChannelCsv& csv) {
    std::vector<std::string> skipped;
    for (const SkippedRow& row : csv.skipped)
        skipped.push_back(std::to_string(row.line) + " " + std::to_string(row.channel) + " " + testing::English(row.reason));
    return skipped;
}

std::set<int> Rows(int from, int to) {
    std::set<int> rows;
    for (int row = from; row <= to; ++row) rows.insert(row);
    return rows;
}

// A 40-row event plan: by Location only its first 16 rows have a channel; rows 20-27 go
// where the user wants them, and rows that run past channel 16 are skipped one by one.
TEST(PlanPlacementTest, ChosenRowsGoByLocationOrInFileOrderFromAChannel) {
    const ChannelPlan plan = ReadChannelPlan(PlanFixture("event-40.csv"));
    ASSERT_TRUE(plan.error.Empty()) << testing::English(plan.error);
    ASSERT_EQ(plan.rows.size(), 40u);
    EXPECT_FALSE(NumberedFromZero(plan));

    const ChannelCsv byLocation = PlaceRows(plan, {});
    EXPECT_EQ(byLocation.rows.size(), 16u);
    ASSERT_EQ(byLocation.skipped.size(), 24u);
    EXPECT_EQ(Skipped(byLocation).front(), "18 0 channel 17: this radio has channels 1 to 16");

    const ChannelCsv siteB = PlaceRows(plan, {Rows(20, 27), 1});
    EXPECT_EQ(Placed(siteB), (std::vector<std::pair<int, int>>{{21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 5}, {26, 6}, {27, 7}, {28, 8}}));
    EXPECT_TRUE(siteB.skipped.empty());
    EXPECT_NEAR(siteB.rows.front().channel.rx.MHz(), 461.0375, 1e-9);

    EXPECT_EQ(PlaceRows(plan, {Rows(20, 27), 0}).rows.size(), 0u);  // Locations 20-27: no such channels
    const ChannelCsv pastTheEnd = PlaceRows(plan, {Rows(14, 20), 12});
    EXPECT_EQ(Placed(pastTheEnd), (std::vector<std::pair<int, int>>{{15, 12}, {16, 13}, {17, 14}, {18, 15}, {19, 16}}));
    EXPECT_EQ(Skipped(pastTheEnd), (std::vector<std::string>{"20 0 channel 17: this radio has channels 1 to 16",
                                                             "21 0 channel 18: this radio has channels 1 to 16"}));
}

// A plan numbered from 0 loses its first row by Location and shifts every other by one;
// from channel 1 every row has its place. A row that does not read still takes its place
// in the order, and its channel keeps what it had.
TEST(PlanPlacementTest, APlanNumberedFromZeroIsPlacedFromChannelOne) {
    const ChannelPlan plan = ReadChannelPlan(PlanFixture("zero-numbered.csv"));
    ASSERT_EQ(plan.rows.size(), 8u);
    EXPECT_TRUE(NumberedFromZero(plan));
    const ChannelCsv byLocation = PlaceRows(plan, {});
    EXPECT_EQ(Skipped(byLocation), (std::vector<std::string>{"2 0 channel 0: this radio has channels 1 to 16"}));
    EXPECT_EQ(byLocation.rows.front().channel.location, 1);
    EXPECT_NEAR(byLocation.rows.front().channel.rx.MHz(), 462.5875, 1e-9);

    const ChannelCsv fromOne = PlaceRows(plan, {std::nullopt, 1});
    ASSERT_EQ(fromOne.rows.size(), 8u);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(fromOne.rows[n - 1].channel.location, n);
    EXPECT_NEAR(fromOne.rows.front().channel.rx.MHz(), 462.5625, 1e-9);

    const ChannelPlan broken = ReadChannelPlan("Location,Frequency,Mode\n0,451.0,FM\n1,452.0,AM\n2,453.0,FM\n");
    EXPECT_EQ(Placed(PlaceRows(broken, {std::nullopt, 5})), (std::vector<std::pair<int, int>>{{2, 5}, {4, 7}}));
    EXPECT_EQ(Skipped(PlaceRows(broken, {std::nullopt, 5})),
              (std::vector<std::string>{"3 6 Mode \"AM\" is neither FM nor NFM"}));
    EXPECT_FALSE(NumberedFromZero(ReadChannelPlan("Frequency\n451.0\n")));
}

// The preview's rows: by Location the rows the import would take are chosen; from
// channel 1 the rows the radio can hold, as many as fit. Choosing a row that the radio
// cannot hold shows it refused and counted as skipped; the image stays as it was.
TEST(ImportPreviewTest, ShowsEveryRowWithItsChannelAndWhatWouldHappen) {
    const AppState state = EditionState("q-ax1");  // 450-470 MHz
    ImportPreview preview(state, ReadChannelPlan(PlanFixture("zero-numbered.csv")));
    const auto chosen = [&] {
        std::vector<int> channels;  // the channel of each row, -1 when not chosen
        for (const PreviewRow& row : preview.Rows()) channels.push_back(row.chosen ? row.channel : -1);
        return channels;
    };
    EXPECT_EQ(chosen(), (std::vector<int>{-1, 1, 2, 3, 4, 5, 6, -1}));
    EXPECT_EQ(testing::English(preview.Rows()[0].reason), "channel 0: this radio has channels 1 to 16");
    EXPECT_EQ(testing::English(preview.Rows()[7].reason), "receive 151.82000 MHz lies outside the band 450-470 MHz");
    EXPECT_EQ(preview.Rows()[5].fate, RowFate::Taken);
    EXPECT_EQ(testing::English(ImportSummary(preview.Outcome())), "6 taken, 0 skipped");

    preview.SetFirstChannel(1);
    EXPECT_EQ(chosen(), (std::vector<int>{-1, 1, 2, 3, 4, 5, 6, -1}));  // the same rows, from channel 1 on
    preview.ChooseTakenRows();
    EXPECT_EQ(chosen(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, -1}));
    EXPECT_FALSE(preview.ChosenByHand());
    preview.Choose(8, true);
    EXPECT_TRUE(preview.ChosenByHand());
    EXPECT_EQ(preview.Rows()[7].fate, RowFate::Refused);
    EXPECT_EQ(preview.Rows()[7].channel, 8);
    EXPECT_EQ(testing::English(ImportSummary(preview.Outcome())), "7 taken, 1 skipped");
    preview.Choose(2, false);
    EXPECT_EQ(chosen(), (std::vector<int>{1, -1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(preview.Rows()[1].fate, RowFate::LeftOut);
    EXPECT_TRUE(preview.Rows()[1].reason.Empty());

    // What the import gets: the chosen rows with their channels; the radio refuses row 8 there.
    EXPECT_EQ(Placed(preview.Placed()), (std::vector<std::pair<int, int>>{{2, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}}));
    EXPECT_EQ(state.CurrentImage, state.SavedImage);
}

// The dry run reports exactly what the import then does.
TEST(ImportPreviewTest, TheDryRunReportsWhatTheImportDoes) {
    AppState state = EditionState("q-ax1");
    const ChannelCsv csv = PlaceRows(ReadChannelPlan(PlanFixture("event-40.csv")), {Rows(18, 40), 1});
    const ImportOutcome dry = DryRunImport(state, csv);
    EXPECT_EQ(state.CurrentImage, state.SavedImage);
    MainFormModel form(state);
    form.DecodeImage();
    const ImportOutcome done = ImportChannelRows(form, csv);
    EXPECT_EQ(testing::English(dry), testing::English(done));
    EXPECT_NE(state.CurrentImage, state.SavedImage);
}

}  // namespace
}  // namespace nvc
