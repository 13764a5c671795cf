#include "core/fleet/fleet_record.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/app/csv_text.h"
#include "core/app/platform_files.h"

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

std::string AppendRecord(const std::string& path, const RadioRecord& record) {
    std::error_code error;
    const bool fresh = !std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return "cannot open the record " + path;
    if (fresh) out << CsvRecord(RecordColumns());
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
