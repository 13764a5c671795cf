#pragma once
// The record of a fleet run: one CSV row per radio, appended to a file, so that a day's
// work ends up in one file a spreadsheet opens.
#include <string>
#include <vector>

namespace nvc {

enum class RadioOutcome {
    Done,
    Skipped,
    Failed,
    Stopped  // a stop was asked while it was in hand; `error` says what the radio holds
};

struct RadioRecord {
    std::string time;            // local "YYYY-MM-DD HH:MM:SS" when the radio was finished
    std::string port;            // the name given
    std::string device;
    std::string band;            // the radio's band as the user knows it (BandLabel), empty when unknown
    std::string identification;  // the 8 identification bytes as the radio sent them (hex)
    std::string job;             // "write" or "read"
    RadioOutcome outcome = RadioOutcome::Failed;
    // "verified", "differs", "not checked" (the write did not get that far), "not completed"
    // (the read-back ended early), "not asked"; reads: empty
    std::string verify;
    std::string file;            // the backup kept before a write, or the file a read made
    std::string error;           // why it failed, was skipped or stopped, empty when done
    double seconds = 0;
    // Not a column: the write ended (failed or stopped) with the radio partly written, so
    // that it must be written again before it is used.
    bool partlyWritten = false;

    bool ok() const { return outcome == RadioOutcome::Done; }
};

// "done", "skipped", "failed", "stopped".
const char* OutcomeText(RadioOutcome outcome);
// The column names of the record file.
std::vector<std::string> RecordColumns();
std::vector<std::string> RecordFields(const RadioRecord& record);
// Appends one row (and the header line first when the file is new or empty) and flushes
// it; a last line without its line end is ended first. A read-only file is left as it is.
// An error text, or empty.
std::string AppendRecord(const std::string& path, const RadioRecord& record);
// Local time now as "YYYY-MM-DD HH:MM:SS".
std::string RecordTimeNow();

}  // namespace nvc
