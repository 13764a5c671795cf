#include "core/fleet/fleet_record.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/app/csv_text.h"
#include "core/app/platform_files.h"
#include "core/app/replace_file.h"

namespace nvc {

const char* OutcomeText(RadioOutcome outcome) {
    switch (outcome) {
    case RadioOutcome::Done: return "done";
    case RadioOutcome::Skipped: return "skipped";
    case RadioOutcome::Failed: return "failed";
    case RadioOutcome::Stopped: return "stopped";
    }
    return "failed";
}

std::vector<std::string> RecordColumns() {
    return {"Time",   "Port",   "Device", "Band",    "Identification", "Job",
            "Result", "Verify", "File",   "Seconds", "Error"};
}

std::vector<std::string> RecordFields(const RadioRecord& record) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", record.seconds);
    return {record.time, record.port,    record.device, record.band, record.identification, record.job,
            OutcomeText(record.outcome), record.verify, record.file, seconds,               record.error};
}

namespace {

// The last byte of the file, or nothing when it is empty or cannot be read.
std::optional<char> LastByte(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return std::nullopt;
    in.seekg(-1, std::ios::end);
    char last = 0;
    if (!in.get(last)) return std::nullopt;
    return last;
}

}  // namespace

std::string AppendRecord(const std::string& path, const RadioRecord& record) {
    const std::filesystem::path file = PathFromUtf8(path);
    if (IsReadOnlyFile(path)) return "the record " + path + " is read-only; no row was added";
    const std::optional<char> last = LastByte(file);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return "cannot open the record " + path;
    if (!last) out << CsvRecord(RecordColumns());
    // A file whose last line has no line end (edited by hand, cut short) gets one first, so
    // that the new row does not run on from it.
    else if (*last != '\n' && *last != '\r') out << "\r\n";
    out << CsvRecord(RecordFields(record));
    out.flush();
    if (!out) return "cannot write the record " + path;
    return {};
}

std::string RecordTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm local = LocalTime(now);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace nvc
