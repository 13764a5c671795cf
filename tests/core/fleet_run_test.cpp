// A fleet run on in-process radios: every port with its own worker and radio, one port's
// failure beside others that finish, the policy for a radio of another band, the record,
// the copy per port, reads into files, and repeat mode with radios swapped.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/csv_text.h"
#include "core/fleet/fleet_run.h"
#include "core/image/hex_codec.h"
#include "core/alignment/parameter_load.h"
#include "core/image/parameter_file.h"
#include "sim/radio_memory_file.h"
#include "fleet_rack.h"
#include "link_test_support.h"
#include "scratch_dir.h"

namespace nvc {
namespace {

using testing::RackPort;
using testing::RadioRack;

// A failed conversion fails the test but still returns the zero-filled memory, so the caller goes
// on.
sim::Memory MemoryOf(const std::string& image) {
    sim::Memory memory{};
    EXPECT_TRUE(sim::MemoryFromImage(image, memory));
    return memory;
}

std::string ImageOf(const sim::Memory& memory) { return sim::ImageFromMemory(memory); }

// Lets a test switch on one fault option of a radio inline, through a lambda that edits default
// options.
template <typename Change>
sim::RadioOptions Options(Change change) {
    sim::RadioOptions options;
    change(options);
    return options;
}

class FleetRunTest : public testing::ScratchDir {
protected:
    // Each test writes the link catalogue into its scratch folder and runs as q-ax1 with the 450
    // band default image. The plan's probe interval is one millisecond.
    void SetUp() override {
        testing::ScratchDir::SetUp();
        std::ofstream(Path("language.sys")) << testing::kLinkCatalogue;
        state_.ProgramDir = dir_.string();
        state_.EditionKey = "q-ax1";
        BuildDefaultImage(state_, image_);
        ApplyBand(state_, image_, "450");
        // The memory to write: the default image with a channel changed.
        plan_.image = ReplaceField(image_, 0x10 * 2, 8, "25501234");
        plan_.imageBandKey = "450";
        plan_.probeInterval = std::chrono::milliseconds(1);
    }

    // A radio of `band` with the default memory, on the cable of `device`, listed in the plan.
    void AddRadio(const std::string& device, const std::string& band = "450", sim::RadioOptions options = {}) {
        std::string image = image_;
        // Each radio starts from the default image moved to its own band, so a band 400 radio
        // reports another band than the 450 plan.
        ApplyBand(state_, image, band);
        rack_.Attach(device, std::make_unique<sim::VirtualRadio>(options, MemoryOf(image)));
        // The port is named after its device path, so records and labels use that path.
        plan_.ports.push_back({device, device});
    }

    std::vector<RadioRecord> Run() {
        // Every port worker gets a fresh RackPort on the shared rack. Ports and records are read
        // only after Wait returns.
        FleetRun run(state_, plan_, [this] { return std::make_unique<RackPort>(rack_); });
        run.Start();
        run.Wait();
        ports_ = run.board().Ports();
        return run.board().Records();
    }

    // The 0000-03D7 part of the memory on `device`.
    std::string Written(const std::string& device) {
        // Compares only bytes 0000 to 03D7, the same span Planned takes from the plan.
        return ImageOf(rack_.MemoryOn(device)).substr(0, 2 * 0x3D8);
    }
    std::string Planned() const { return plan_.image.substr(0, 2 * 0x3D8); }

    static const RadioRecord& On(const std::vector<RadioRecord>& records, const std::string& port) {
        for (const RadioRecord& record : records)
            if (record.port == port) return record;
        // Throwing makes a missing record fail the test instead of reading a wrong one.
        throw std::runtime_error("no record of " + port);
    }

    AppState state_;
    std::string image_;
    FleetPlan plan_;
    RadioRack rack_;
    std::vector<FleetPortStatus> ports_;
};

TEST_F(FleetRunTest, EveryRadioIsWrittenAndVerifiedOnItsOwnPort) {
    for (const char* device : {"/dev/a", "/dev/b", "/dev/c"}) AddRadio(device);
    plan_.safety.verify = true;
    const std::vector<RadioRecord> records = Run();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(AllRadiosDone(records));
    for (const char* device : {"/dev/a", "/dev/b", "/dev/c"}) {
        EXPECT_EQ(Written(device), Planned()) << device;
        const RadioRecord& record = On(records, device);
        EXPECT_EQ(record.verify, "verified");
        EXPECT_EQ(record.band, BandLabel(state_, "450"));
        EXPECT_EQ(record.identification.size(), 16u);
        EXPECT_EQ(record.error, "");
    }
    for (const FleetPortStatus& port : ports_) {
        EXPECT_EQ(port.phase, FleetPhase::Finished);
        EXPECT_EQ(port.percent, 100);
        EXPECT_EQ(port.radiosOk, 1);
        // rfind with position 0 returning 0 is a prefix test.
        EXPECT_EQ(port.result.rfind("written and verified: ", 0), 0u) << port.result;
    }
}

// A safe write shows its parts in order, and the percentage runs once over all of them.
TEST_F(FleetRunTest, ASafeWriteShowsCopyWriteAndVerifyWithRisingPercent) {
    AddRadio("/dev/a");
    plan_.safety.verify = true;
    plan_.safety.backupFolder = Path("copies");
    std::vector<std::pair<FleetPhase, int>> seen;  // outlives the run, whose end still reports
    FleetRun run(state_, plan_, [this] { return std::make_unique<RackPort>(rack_); });
    // Keeps a new entry only when port 0's phase or percent changed, so seen lists distinct states
    // in order.
    run.board().SetListener([&] {
        const FleetPortStatus port = run.board().Ports().at(0);
        if (seen.empty() || seen.back() != std::make_pair(port.phase, port.percent))
            seen.emplace_back(port.phase, port.percent);
    });
    run.Start();
    run.Wait();
    std::vector<FleetPhase> order;
    int lastPercent = 0;
    for (const auto& [phase, percent] : seen) {
        // Only the copy, write and verify phases are checked. Percent must never fall from one of
        // them to the next.
        if (phase != FleetPhase::CopyingRadio && phase != FleetPhase::Writing && phase != FleetPhase::Verifying)
            continue;
        if (order.empty() || order.back() != phase) order.push_back(phase);
        EXPECT_GE(percent, lastPercent);
        lastPercent = percent;
    }
    EXPECT_EQ(order, (std::vector<FleetPhase>{FleetPhase::CopyingRadio, FleetPhase::Writing, FleetPhase::Verifying}));
    // The copy is 128 of the 374 blocks, the write 123 more.
    const auto firstOf = [&](FleetPhase phase) {
        for (const auto& entry : seen)
            if (entry.first == phase) return entry.second;
        return -1;
    };
    // 128 copy blocks plus 123 written and 123 verified make 374. The write's first report is
    // 100·129/374 = 34 in integer division, and the verify's is 100·252/374 = 67.
    EXPECT_EQ(firstOf(FleetPhase::Writing), 100 * (128 + 1) / 374);
    EXPECT_EQ(firstOf(FleetPhase::Verifying), 100 * (128 + 123 + 1) / 374);
    EXPECT_GE(lastPercent, 99);
}

TEST_F(FleetRunTest, FailuresStayOnTheirPortsWhileTheOthersFinish) {
    AddRadio("/dev/good");
    // Four faults beside one good radio: no answers at all, the line cut at address 0x0100, every
    // write refused, and a cable that cannot be opened.
    AddRadio("/dev/silent", "450", Options([](auto& o) { o.silent = true; }));
    AddRadio("/dev/pulled", "450", Options([](auto& o) { o.hangUpAtAddress = 0x0100; }));
    AddRadio("/dev/refusing", "450", Options([](auto& o) { o.nakWrites = true; }));
    AddRadio("/dev/gone");
    rack_.Unplug("/dev/gone");
    const std::vector<RadioRecord> records = Run();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_FALSE(AllRadiosDone(records));
    EXPECT_TRUE(On(records, "/dev/good").ok());
    EXPECT_EQ(Written("/dev/good"), Planned());
    const std::pair<const char*, std::string> failures[] = {
        {"/dev/silent", "Communication failed."},
        {"/dev/pulled", "The connection to the radio was lost"},
        {"/dev/refusing", "The radio refused the data."},
        {"/dev/gone", "The port cannot be opened."},
    };
    for (const auto& [device, text] : failures) {
        const RadioRecord& record = On(records, device);
        EXPECT_EQ(record.outcome, RadioOutcome::Failed) << device;
        EXPECT_NE(record.error.find(text), std::string::npos) << device << ": " << record.error;
    }
    // A radio that refused the data keeps its own memory.
    EXPECT_NE(Written("/dev/refusing"), Planned());
    // What each radio holds now is said first: only the pulled one took some of the blocks.
    EXPECT_EQ(On(records, "/dev/pulled").error.rfind("partly written (32 of 123 blocks): ", 0), 0u);
    EXPECT_TRUE(On(records, "/dev/pulled").partlyWritten);
    for (const char* untouched : {"/dev/silent", "/dev/refusing", "/dev/gone"}) {
        EXPECT_EQ(On(records, untouched).error.find("partly"), std::string::npos) << untouched;
        EXPECT_FALSE(On(records, untouched).partlyWritten) << untouched;
    }
}

TEST_F(FleetRunTest, RadioOfAnotherBandIsSkippedUnlessThePolicySaysWrite) {
    struct Case {
        OtherBandPolicy policy;
        RadioOutcome otherBand;
        RadioOutcome unknownBand;
    };
    // The policy decides only for a known other band. A radio that reports no known band is
    // skipped under both policies.
    for (const Case& c : {Case{OtherBandPolicy::Skip, RadioOutcome::Skipped, RadioOutcome::Skipped},
                          Case{OtherBandPolicy::Write, RadioOutcome::Done, RadioOutcome::Skipped}}) {
        plan_.ports.clear();
        plan_.otherBand = c.policy;
        AddRadio("/dev/same");
        AddRadio("/dev/other", "400");
        AddRadio("/dev/unknown", "450", Options([](auto& o) { o.unknownIdentification = true; }));
        const std::vector<RadioRecord> records = Run();
        EXPECT_TRUE(On(records, "/dev/same").ok());
        EXPECT_EQ(On(records, "/dev/other").outcome, c.otherBand);
        EXPECT_EQ(On(records, "/dev/other").band, BandLabel(state_, "400"));
        EXPECT_EQ(On(records, "/dev/unknown").outcome, c.unknownBand);
        // The other-band radio holds the planned memory exactly when its outcome is Done.
        EXPECT_EQ(Written("/dev/other") == Planned(), c.otherBand == RadioOutcome::Done);
        EXPECT_NE(Written("/dev/unknown"), Planned());
        if (c.policy == OtherBandPolicy::Skip) {
            EXPECT_EQ(On(records, "/dev/other").error, "the radio is of band " + BandLabel(state_, "400") +
                                                           ", the memory of band " + BandLabel(state_, "450"));
            EXPECT_EQ(On(records, "/dev/unknown").error, "the radio reports no known band");
        }
    }
}

// Every port gets a folder of its own inside the backup folder, also ports whose short names
// would be the same, or would name the folder itself or the one above it.
TEST_F(FleetRunTest, CopiesGoToAFolderPerPortAndTheRecordGetsARowPerRadio) {
    // Six ports, one of band 400, which is skipped and so gets no copy. Five folders are expected,
    // and "/ttyUSB0" must not share a folder with "/dev/ttyUSB0".
    AddRadio("/dev/ttyUSB0");
    AddRadio("/dev/pts/7");
    AddRadio("/dev/other", "400");
    AddRadio("/ttyUSB0");
    AddRadio("/dev/..");
    AddRadio("/dev/.");
    plan_.safety.backupFolder = Path("backups");
    plan_.recordPath = Path("day.csv");
    Run();
    // Two batches of six radios give twelve rows: ten done (five ports twice) and two skipped.
    Run();  // a second batch appends to the same record
    // Two copies in each of the five folders of the ports written, and nothing else there.
    std::map<std::string, int> copies;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Path("backups")))
        if (entry.is_regular_file()) ++copies[entry.path().parent_path().filename().string()];
    EXPECT_EQ(copies, (std::map<std::string, int>{
                          {"ttyUSB0", 2}, {"pts-7", 2}, {"ttyUSB0-2", 2}, {"dev-dotdot", 2}, {"dev-dot", 2}}));
    const CsvTable table = ParseCsv(ReadBytes("day.csv"));
    ASSERT_TRUE(table.error.Empty());
    ASSERT_EQ(table.lines.size(), 13u);  // one header, twelve radios
    EXPECT_EQ(table.lines[0].fields, RecordColumns());
    int done = 0, skipped = 0;
    std::map<std::string, std::set<std::string>> foldersOfPort;
    for (size_t i = 1; i < table.lines.size(); ++i) {
        const std::vector<std::string>& row = table.lines[i].fields;
        ASSERT_EQ(row.size(), RecordColumns().size());
        // Column 6 holds the outcome, 1 the port, 3 the band and 8 the copy's path.
        if (row[6] == "done") {
            ++done;
            // backups/<port label>/<file>, with the system's own separators.
            const std::filesystem::path copy(row[8]);
            foldersOfPort[row[1]].insert(copy.parent_path().filename().string());
            EXPECT_EQ(copy.parent_path().parent_path(), std::filesystem::path(Path("backups"))) << row[8];
            EXPECT_EQ(row[3], BandLabel(state_, "450"));
        } else if (row[6] == "skipped") {
            ++skipped;
            EXPECT_EQ(row[3], BandLabel(state_, "400"));
        }
    }
    EXPECT_EQ(done, 10);
    EXPECT_EQ(skipped, 2);
    // Each port kept its folder in both batches.
    EXPECT_EQ(foldersOfPort.size(), 5u);
    // A port keeps the same folder label from one batch to the next.
    for (const auto& [port, folders] : foldersOfPort) EXPECT_EQ(folders.size(), 1u) << port;
}

// A record whose last line lost its line end (edited by hand, cut short) gets one before the
// next row; a read-only record is left as it is and says so.
TEST_F(FleetRunTest, RowsAreAppendedAsRowsOfTheirOwnAndNeverToAReadOnlyRecord) {
    AddRadio("/dev/a");
    plan_.recordPath = Path("day.csv");
    RadioRecord earlier;
    earlier.port = "/dev/earlier";
    earlier.outcome = RadioOutcome::Done;
    // AppendRecord returns an empty string when the row was written.
    ASSERT_EQ(AppendRecord(plan_.recordPath, earlier), "");
    std::string text = ReadBytes("day.csv");
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    // Cutting the final CR LF leaves the last line without its end, as a hand-edited file might.
    text.resize(text.size() - 2);
    std::ofstream(plan_.recordPath, std::ios::binary | std::ios::trunc) << text;
    Run();
    const CsvTable table = ParseCsv(ReadBytes("day.csv"));
    ASSERT_TRUE(table.error.Empty());
    // Header, the earlier row and the new row: the new row was not glued onto the cut line.
    ASSERT_EQ(table.lines.size(), 3u);
    EXPECT_EQ(table.lines[1].fields[1], "/dev/earlier");
    EXPECT_EQ(table.lines[2].fields[1], "/dev/a");
    EXPECT_EQ(table.lines[2].fields.size(), RecordColumns().size());

    const std::string before = ReadBytes("day.csv");
    std::filesystem::permissions(plan_.recordPath, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
    FleetRun run(state_, plan_, [this] { return std::make_unique<RackPort>(rack_); });
    run.Start();
    run.Wait();
    // Write permission is given back before the file is compared.
    std::filesystem::permissions(plan_.recordPath, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(ReadBytes("day.csv"), before);
    // The read-only record causes exactly one record error that says read-only, and the file is
    // byte for byte unchanged.
    ASSERT_EQ(run.board().RecordErrors().size(), 1u);
    EXPECT_NE(run.board().RecordErrors()[0].find("read-only"), std::string::npos) << run.board().RecordErrors()[0];
}

TEST_F(FleetRunTest, ReadKeepsOneFileNamedAfterPortAndBandPerRadio) {
    AddRadio("/dev/a");
    AddRadio("/dev/b", "400");
    plan_.job = FleetJob::Read;
    plan_.readFolder = Path("stock");
    const std::vector<RadioRecord> records = Run();
    ASSERT_TRUE(AllRadiosDone(records));
    // File names start with the port label ("b" from "/dev/b") and the band label.
    for (const auto& [device, prefix] : {std::pair{"/dev/b", "b-UHF-400"}, std::pair{"/dev/a", "a-UHF-450"}}) {
        const std::string file = On(records, device).file;
        EXPECT_EQ(std::filesystem::path(file).filename().string().rfind(prefix, 0), 0u) << file;
        const LoadResult loaded = LoadParameterFile(state_, file);
        ASSERT_TRUE(loaded.ok);
        // Loading the file back gives the radio's whole memory.
        EXPECT_EQ(loaded.image, ImageOf(rack_.MemoryOn(device)));
    }
}

// Waits (without sleeping) until `done` holds for the board, at most ten seconds.
bool AwaitBoard(FleetBoard& board, const std::function<bool(const std::vector<FleetPortStatus>&)>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    uint64_t seen = 0;
    while (std::chrono::steady_clock::now() < giveUp) {
        if (done(board.Ports())) return true;
        // WaitForChange takes the last counter seen and returns the new one, blocking at most 100
        // ms. The predicate is then checked again, for up to ten seconds of real time.
        seen = board.WaitForChange(seen, std::chrono::milliseconds(100));
    }
    return false;
}

TEST_F(FleetRunTest, RepeatWaitsForEachNextRadioUntilStopped) {
    // Port names com1 and com2 stand for devices /dev/a and /dev/b. /dev/b never gets a radio.
    plan_.ports = {{"com1", "/dev/a"}, {"com2", "/dev/b"}};
    plan_.repeat = true;
    plan_.safety.verify = true;
    FleetRun run(state_, plan_, [this] { return std::make_unique<RackPort>(rack_); });
    run.Start();
    // Builds a predicate that holds once the port at that index reaches the given phase.
    auto phaseOf = [](size_t port, FleetPhase phase) {
        return [=](const std::vector<FleetPortStatus>& ports) { return ports[port].phase == phase; };
    };
    // Nothing on the cables yet: both ports wait and nothing is recorded.
    ASSERT_TRUE(AwaitBoard(run.board(), [](const auto& ports) {
        return ports[0].phase == FleetPhase::WaitingForRadio && ports[1].phase == FleetPhase::WaitingForRadio;
    }));
    EXPECT_TRUE(run.board().Records().empty());

    std::string image = image_;
    rack_.Attach("/dev/a", std::make_unique<sim::VirtualRadio>(sim::RadioOptions{}, MemoryOf(image)));
    // After its write and verify, port 0 waits in RemoveRadio while the radio stays attached.
    ASSERT_TRUE(AwaitBoard(run.board(), phaseOf(0, FleetPhase::RemoveRadio)));
    EXPECT_EQ(Written("/dev/a"), Planned());
    // The written radio stays on its cable: it is not written a second time.
    EXPECT_EQ(run.board().Ports()[0].radiosOk, 1);

    // Swapped for the next radio.
    rack_.Detach("/dev/a");
    // Taking the radio off sends the port back to waiting. Attaching another radio with the same
    // image gives the second successful write.
    ASSERT_TRUE(AwaitBoard(run.board(), phaseOf(0, FleetPhase::WaitingForRadio)));
    rack_.Attach("/dev/a", std::make_unique<sim::VirtualRadio>(sim::RadioOptions{}, MemoryOf(image)));
    ASSERT_TRUE(AwaitBoard(run.board(), [](const auto& ports) { return ports[0].radiosOk == 2; }));
    EXPECT_EQ(Written("/dev/a"), Planned());

    run.RequestStop();
    run.Wait();
    const std::vector<FleetPortStatus> ports = run.board().Ports();
    EXPECT_EQ(ports[0].phase, FleetPhase::Finished);
    EXPECT_EQ(ports[1].phase, FleetPhase::Finished);
    // Port 1 never saw a radio, so it counts none. Both records come from port 0.
    EXPECT_EQ(ports[1].radiosOk + ports[1].radiosNotOk, 0);
    EXPECT_EQ(run.board().Records().size(), 2u);
    EXPECT_TRUE(AllRadiosDone(run.board().Records()));
}

TEST_F(FleetRunTest, AStopEndsEveryRadioInHandAfterTheFrameInFlight) {
    AddRadio("/dev/a");
    AddRadio("/dev/b");
    FleetRun run(state_, plan_, [this] { return std::make_unique<RackPort>(rack_); });
    // Stopped as soon as a port is writing: what a Stop button or Ctrl+C does.
    run.board().SetListener([&run] {
        for (const FleetPortStatus& port : run.board().Ports())
            if (port.phase == FleetPhase::Writing) run.RequestStop();
    });
    run.Start();
    run.Wait();
    // A port that had not begun its radio when the stop came leaves no record.
    const std::vector<RadioRecord> records = run.board().Records();
    ASSERT_GE(records.size(), 1u);
    EXPECT_FALSE(AllRadiosDone(records));
    bool partlyWritten = false;
    for (const RadioRecord& record : records) {
        // No radio may end Done. Every stopped record carries an error, and at least one reports a
        // partial write.
        EXPECT_NE(record.outcome, RadioOutcome::Done) << record.port;
        if (record.outcome != RadioOutcome::Stopped) continue;
        EXPECT_NE(record.error, "") << record.port;
        partlyWritten = partlyWritten || record.error.find("partly written") != std::string::npos;
    }
    EXPECT_TRUE(partlyWritten);
    EXPECT_EQ(OutcomeText(RadioOutcome::Stopped), std::string("stopped"));
}

TEST_F(FleetRunTest, RepeatTriesAPortThatCannotBeOpenedAgain) {
    plan_.ports = {{"com1", "/dev/late"}};
    plan_.repeat = true;
    rack_.Unplug("/dev/late");
    FleetRun run(state_, plan_, [this] { return std::make_unique<RackPort>(rack_); });
    run.Start();
    // In repeat mode an unopenable device leaves the port in PortUnavailable with the device in
    // its error, rather than ending it.
    ASSERT_TRUE(AwaitBoard(run.board(), [](const auto& ports) { return ports[0].phase == FleetPhase::PortUnavailable; }));
    EXPECT_NE(run.board().Ports()[0].portError.find("/dev/late"), std::string::npos);
    run.RequestStop();
    run.Wait();
    // Failing to open the port leaves no record.
    EXPECT_TRUE(run.board().Records().empty());
}

TEST_F(FleetRunTest, LabelsOfPortsForFileNames) {
    // The label is the last path part, or the last two joined by "-" outside a bare /dev path.
    // ".." and "." become words, and the Windows device prefix is dropped.
    EXPECT_EQ(PortLabel("com3"), "com3");
    EXPECT_EQ(PortLabel("/dev/ttyUSB0"), "ttyUSB0");
    EXPECT_EQ(PortLabel("/dev/pts/4"), "pts-4");
    EXPECT_EQ(PortLabel("/tmp/radio1"), "tmp-radio1");
    EXPECT_EQ(PortLabel("/dev/.."), "dev-dotdot");
    EXPECT_EQ(PortLabel("/dev/."), "dev-dot");
    EXPECT_EQ(PortLabel("\\\\.\\COM10"), "COM10");
    plan_.ports = {{"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"/ttyUSB0", "/ttyUSB0"}, {"/dev/TTYUSB0", "/dev/TTYUSB0"},
                   {"com3", "/dev/ttyS2"}};
    // LabelPorts labels from the port name ("com3", not /dev/ttyS2). Repeated labels get -2, -3 in
    // order, matched regardless of letter case, so TTYUSB0 becomes TTYUSB0-3.
    LabelPorts(plan_);
    std::vector<std::string> labels;
    for (const FleetPort& port : plan_.ports) labels.push_back(port.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"ttyUSB0", "ttyUSB0-2", "TTYUSB0-3", "com3"}));
}

}  // namespace
}  // namespace nvc
