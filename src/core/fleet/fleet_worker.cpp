/*
 * Drives one port of a fleet run on its worker thread. It configures the serial control, then
 * handles radios in a loop; when the plan repeats, it waits for a radio to answer before each one
 * and for it to leave after. For each radio it runs a write or read session. Frame-log lines yield
 * the identification and band, and block reports become one percentage over all parts of the job.
 * Phases and results go to the shared board, and one record per radio is appended. Message boxes
 * are answered by PolicyBoxes, because no user is present.
 */
#include "core/fleet/fleet_worker.h"

#include <filesystem>

#include "core/alignment/band_table.h"
#include "core/app/platform_files.h"
#include "core/app/settings_store.h"
#include "core/fleet/fleet_messages.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"
#include "core/link/port_failure.h"
#include "core/link/radio_backup.h"
#include "core/link/radio_probe.h"
#include "core/link/transact.h"
#include "core/link/transfer_report.h"

namespace nvc {

namespace {

// 8 identification bytes in hex: the reply line is "R:" plus 16 characters, 18 in all.
constexpr int kIdentificationDigits = 16;

// The message boxes of a worker: nobody is there to answer. The band question is answered
// by the plan's policy, every other box is kept as the text of what went wrong.
class PolicyBoxes : public MessageBoxes {
public:
    // The radio band is held by reference, so the answer uses the band NoteLine fills in during
    // the session, not the empty value at construction.
    PolicyBoxes(OtherBandPolicy policy, const std::string& radioBand) : policy_(policy), radioBand_(radioBand) {}
    Answer Show(const MessageRequest& request) override {
        // Every yes/no box is answered as the band question.
        if (request.buttons == Buttons::YesNo) {
            // A radio whose identification names no band is never written blind.
            return policy_ == OtherBandPolicy::Write && !radioBand_.empty() ? Answer::Yes : Answer::No;
        }
        // Only the last text is kept; the box's default answer lets the transfer go on as it would
        // without a choice.
        shown = request.text;
        return request.defaultAnswer;
    }
    std::string shown;  // the last text shown

private:
    OtherBandPolicy policy_;
    const std::string& radioBand_;
};

// One part of a radio's job and its block count, used to weight the overall percentage.
struct Phase {
    FleetPhase phase;
    int blocks;
};

class PortWorker {
public:
    PortWorker(const AppState& state, const FleetPlan& plan, size_t port, SerialControl& control, FleetBoard& board)
        : state_(state), plan_(plan), port_(port), name_(plan.ports.at(port).name), control_(control), board_(board) {}

    void Run() {
        control_.SetCommPort(plan_.ports.at(port_).device);
        control_.SetSettings(kLineSettings);
        control_.SetRTSEnable(true);
        control_.SetDTREnable(true);
        // The stop is checked before each radio; without repeat the loop handles one radio and
        // breaks.
        while (!board_.StopRequested()) {
            if (plan_.repeat && !AwaitRadio(true)) break;
            RunOneRadio();
            // After a radio the port waits for it to be taken off; a stop during that wait ends
            // the loop.
            if (!plan_.repeat || !AwaitRadio(false)) break;
        }
        if (control_.PortOpen()) CloseLink(control_);
        // Finished is set however the loop ended, stop included.
        board_.Update(port_, [](FleetPortStatus& status) { status.phase = FleetPhase::Finished; });
    }

private:
    void SetPhase(FleetPhase phase, int percent = 0) {
        board_.Update(port_, [&](FleetPortStatus& status) {
            status.phase = phase;
            status.percent = percent;
            // A phase set here means the port is open, so any earlier open error is cleared.
            status.portError.clear();
        });
    }

    // Looks for a radio until one answers (`present`) or none does any more; false when
    // a stop was asked first. A port that cannot be opened is tried again each interval;
    // while waiting for a radio to go, it counts as gone (the cable was pulled).
    bool AwaitRadio(bool present) {
        SetPhase(present ? FleetPhase::WaitingForRadio : FleetPhase::RemoveRadio);
        while (!board_.StopRequested()) {
            const bool open = EnsureOpen();
            // While waiting for a radio to go, a port that cannot be opened counts as the radio
            // being gone.
            if (!open && !present) return true;
            // With present true, only a Radio answer ends the wait; with present false, any other
            // answer ends it.
            if (open && (ProbeRadio(control_, EditionEchoes(state_)) == ProbeAnswer::Radio) == present) return true;
            if (!board_.WaitUnlessStopped(plan_.probeInterval)) return false;
        }
        return false;
    }

    bool EnsureOpen() {
        if (control_.PortOpen()) return true;
        try {
            OpenLink(control_);
        } catch (const SerialError& error) {
            const std::string why = DescribePortFailure(state_, error);
            board_.Update(port_, [&](FleetPortStatus& status) {
                status.phase = FleetPhase::PortUnavailable;
                status.portError = why;
            });
            return false;
        }
        board_.Update(port_, [](FleetPortStatus& status) {
            // Only an unavailable port goes back to WaitingForRadio, so a RemoveRadio phase is
            // kept.
            if (status.phase == FleetPhase::PortUnavailable) status.phase = FleetPhase::WaitingForRadio;
            status.portError.clear();
        });
        return true;
    }

    void RunOneRadio() {
        // Per-radio state is reset; a stale phases_ would count the previous radio's parts in the
        // percentage.
        identification_.clear();
        radioBand_.clear();
        lastSent_.clear();
        phases_.clear();
        lastPercent_ = -1;
        lastPhase_ = FleetPhase::Starting;
        summary_.clear();
        partlyWritten_ = false;
        board_.Update(port_, [](FleetPortStatus& status) {
            status.phase = FleetPhase::Connecting;
            status.percent = 0;
            status.band.clear();
            status.partlyWritten = false;
        });
        // The boxes see radioBand_ as NoteLine fills it during this session.
        PolicyBoxes boxes(plan_.otherBand, radioBand_);
        FrameLog log;
        log.SetLineSink([this](const std::string& line) { NoteLine(line); });
        LinkSession session{control_, state_, boxes, log};
        session.onBlock = [this](const BlockReport& report) { NoteBlock(report); };
        // The session checks the board's stop request between frames, so RequestStop ends this
        // radio after the frame in flight.
        session.stop = &board_.stopRequest();
        RadioRecord record;
        record.port = name_;
        record.device = plan_.ports.at(port_).device;
        if (plan_.job == FleetJob::Write) Write(session, boxes, record);
        else Read(session, boxes, record);
        // The link is closed after each radio; AwaitRadio reopens it through EnsureOpen.
        if (control_.PortOpen()) CloseLink(control_);
        record.time = RecordTimeNow();
        // radioBand_ stays empty when no identification reply was seen, giving whatever BandLabel
        // makes of an empty key.
        record.band = BandLabel(state_, radioBand_);
        record.identification = identification_;
        board_.AddRecord(record);
        board_.Update(port_, [&](FleetPortStatus& status) {
            // The status shows the summary when done, the record's error otherwise.
            status.result = record.ok() ? summary_ : record.error;
            status.lastOk = record.ok();
            status.partlyWritten = partlyWritten_;
            status.band = record.band;
            // Skipped, failed and stopped radios all count as not done.
            ++(record.ok() ? status.radiosOk : status.radiosNotOk);
            // Only a success sets 100; otherwise the last reported percentage stays.
            if (record.ok()) status.percent = 100;
        });
    }

    void Write(LinkSession& session, PolicyBoxes& boxes, RadioRecord& record) {
        record.job = "write";
        WriteSafety safety = plan_.safety;
        if (safety.backupFolder) {
            // Backups go to a subfolder named by the port's label: a backup folder "b" and label
            // "com3" give "b/com3".
            safety.backupFolder = Utf8FromPath(PathFromUtf8(*safety.backupFolder) / PathFromUtf8(Label()));
            // The backup read counts toward the progress, ahead of the write.
            phases_.push_back({FleetPhase::CopyingRadio, kReadBlocks});
        }
        phases_.push_back({FleetPhase::Writing, kWriteBlocks});
        if (safety.verify) phases_.push_back({FleetPhase::Verifying, kWriteBlocks});
        const WriteResult result = WriteRadio(session, plan_.image, plan_.imageBandKey, safety);
        record.seconds = result.seconds;
        record.file = result.backupPath.value_or("");
        // Later lines override earlier ones: differences beat a cut check, which beats verified or
        // not checked.
        record.verify = !safety.verify ? "not asked" : result.verified ? "verified" : "not checked";
        if (result.checkCut) record.verify = "not completed";
        if (!result.differences.empty()) record.verify = "differs";
        summary_ = WriteOutcome(state_, result);
        partlyWritten_ = result.radio == RadioContents::PartlyWritten;
        switch (result.status) {
        case TransferStatus::Completed: record.outcome = RadioOutcome::Done; break;
        // A declined or refused write is a skip, and its reason is the band mismatch.
        case TransferStatus::Declined:
        case TransferStatus::Refused:
            record.outcome = RadioOutcome::Skipped;
            record.error = SkipReason();
            break;
        case TransferStatus::Failed:
            record.outcome = RadioOutcome::Failed;
            record.error = FailureText(boxes, result);
            if (const std::string held = HeldAfterFailure(result); !held.empty()) record.error = held + ": " + record.error;
            break;
        case TransferStatus::Stopped:
            record.outcome = RadioOutcome::Stopped;
            // A stopped write's error says what the radio holds, naming the backup when there is
            // one.
            record.error = RadioStateText(state_, result, result.backupPath);
            break;
        }
        record.partlyWritten = partlyWritten_;
    }

    // What the radio holds after its write failed, when that is not what it held before:
    // "partly written (32 of 123 blocks)" or that the check could not be completed, and
    // where the copy taken first is. Empty for a radio the write left as it was.
    std::string HeldAfterFailure(const WriteResult& result) const {
        CoreText held;
        // Only a partial write, or a full write whose check was cut, changes what the radio is
        // known to hold.
        if (result.radio == RadioContents::PartlyWritten)
            held = Msg(kMsgFleetPartlyWritten, {Lit(result.blocksWritten), Lit(result.blocksToWrite)});
        else if (result.radio == RadioContents::Written && result.checkCut)
            held = Msg(kMsgFleetCheckCut);
        else
            return {};
        // Texts come from the catalogue, falling back to the fleet's and the link's English texts.
        const MessageLookup lookup = CatalogueLookup(state_, EnglishLookup({kFleetTexts, kLinkTexts}));
        std::string text = FormatText(held, lookup);
        if (result.backupPath) text += ", " + FormatText(Msg(kMsgFleetCopy, {Lit(*result.backupPath)}), lookup);
        return text;
    }

    void Read(LinkSession& session, PolicyBoxes& boxes, RadioRecord& record) {
        record.job = "read";
        phases_.push_back({FleetPhase::Reading, kReadBlocks});
        const ReadResult read = ReadRadio(session);
        record.seconds = read.result.seconds;
        // Without an image, a stop gives Stopped and anything else gives Failed.
        if (!read.image) {
            const bool stopped = read.result.status == TransferStatus::Stopped;
            record.outcome = stopped ? RadioOutcome::Stopped : RadioOutcome::Failed;
            record.error = stopped ? RadioStateText(state_, read.result) : FailureText(boxes, read.result);
            return;
        }
        const std::string band = BandLabel(state_, read.result.radioBandKey);
        const BackupResult saved =
            SaveBackup(plan_.readFolder, Label() + "-" + (band.empty() ? "unknown" : band), *read.image);
        if (!saved.path) {
            record.outcome = RadioOutcome::Failed;
            record.error = FormatText(Msg(kMsgReadNotSaved, {saved.error}),
                                      CatalogueLookup(state_, EnglishLookup({kFleetTexts, kLinkTexts})));
            return;
        }
        record.outcome = RadioOutcome::Done;
        record.file = *saved.path;
        // The summary names the saved file after the transfer summary.
        summary_ = TransferSummary(state_, kMsgDoneRead, read.result) + ", " + *saved.path;
    }

    // The port's folder and file name part: its label in the run, or its own when unlabelled.
    std::string Label() const {
        const std::string& label = plan_.ports.at(port_).label;
        // A plan that never went through LabelPorts gets the port's own label.
        return label.empty() ? PortLabel(name_) : label;
    }

    std::string SkipReason() const {
        // An empty band means no identification reply named a known band.
        if (radioBand_.empty()) return "the radio reports no known band";
        const std::string memoryBand = BandLabel(state_, plan_.imageBandKey);
        return "the radio is of band " + BandLabel(state_, radioBand_) + ", the memory of band " +
               (memoryBand.empty() ? "unknown" : memoryBand);
    }

    static std::string FailureText(const PolicyBoxes& boxes, const TransferResult& result) {
        // The last box text takes precedence over the result text; the detail is appended unless
        // already in it, so "timeout" with detail "com3" gives "timeout (com3)".
        std::string text = !boxes.shown.empty() ? boxes.shown : result.text;
        if (!result.detail.empty() && text.find(result.detail) == std::string::npos) text += " (" + result.detail + ")";
        // With no text from either, the error is "failed".
        return text.empty() ? "failed" : text;
    }

    // The identification is the 8-byte reply to the "02" that follows the programming entry.
    void NoteLine(const std::string& line) {
        // Only a reply whose most recent sent line was exactly "S:02" and whose length matches the
        // identification is taken.
        if (lastSent_ == "S:02" && line.size() == 2 + kIdentificationDigits && line.rfind("R:", 0) == 0) {
            identification_ = line.substr(2);
            radioBand_ = BandKeyFromIdentifier(identification_);
            const std::string band = BandLabel(state_, radioBand_);
            board_.Update(port_, [&](FleetPortStatus& status) { status.band = band; });
        }
        // Only sent lines update lastSent_, so a reply is matched against the last frame sent
        // before it.
        if (line.rfind("S:", 0) == 0) lastSent_ = line;
    }

    static FleetPhase FleetPhaseOf(TransferPhase phase) {
        switch (phase) {
        case TransferPhase::CopyingRadio: return FleetPhase::CopyingRadio;
        case TransferPhase::Writing: return FleetPhase::Writing;
        case TransferPhase::Checking: return FleetPhase::Verifying;
        case TransferPhase::Reading: break;
        }
        // Reading, and any phase not listed, map to Reading.
        return FleetPhase::Reading;
    }

    // The percentage runs over every part of the job: the blocks of the parts before the
    // reported one, then the reported block.
    void NoteBlock(const BlockReport& report) {
        // Reports at position zero or below are ignored.
        if (report.position <= 0) return;
        const FleetPhase phase = FleetPhaseOf(report.phase);
        int before = 0;
        int total = 0;
        bool found = false;
        for (const Phase& part : phases_) {
            // Blocks are summed for the parts before the first part with this phase; total sums
            // all parts.
            found = found || part.phase == phase;
            if (!found) before += part.blocks;
            total += part.blocks;
        }
        // A phase not planned for this radio, such as a copy when no backup was asked, is ignored.
        if (!found) return;
        // With parts of 100, 120 and 120 blocks (copy, write, check), a check report at block 60
        // gives 100 * (220 + 60) / 340 = 82.
        const int percent = 100 * (before + report.position) / total;
        // Identical reports are dropped so the board and listener are not woken for nothing.
        if (percent == lastPercent_ && phase == lastPhase_) return;
        lastPercent_ = percent;
        lastPhase_ = phase;
        SetPhase(phase, percent);
    }

    // The state and plan are references to the caller's, which must outlive the worker.
    const AppState& state_;
    const FleetPlan& plan_;
    size_t port_;
    std::string name_;
    SerialControl& control_;
    FleetBoard& board_;

    std::string identification_;
    std::string radioBand_;
    std::string lastSent_;
    std::string summary_;
    bool partlyWritten_ = false;  // the radio in hand took only part of the new data
    std::vector<Phase> phases_;
    // Starting at -1 so the first real report is always posted.
    int lastPercent_ = -1;
    FleetPhase lastPhase_ = FleetPhase::Starting;
};

}  // namespace

void RunPortWorker(const AppState& state, const FleetPlan& plan, size_t port, SerialControl& control,
                   FleetBoard& board) {
    PortWorker(state, plan, port, control, board).Run();
}

}  // namespace nvc
