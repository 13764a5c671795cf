#pragma once
// The printable channel sheet as texts: what a customer gets with a programmed radio.
// The heading (model, band, file, date), the 16-channel table as the main form shows it
// and the radio-wide settings as label and value. Printing and PDF output lay it out.
#include <string>
#include <utility>
#include <vector>

namespace nvc {

class MainFormModel;

struct ChannelSheet {
    std::string title;
    std::vector<std::pair<std::string, std::string>> heading;
    std::vector<std::vector<std::string>> table;  // header row first, 16 channel rows
    std::vector<std::pair<std::string, std::string>> settings;
};

// From a form that has decoded the current image; `fileName` may be empty (untitled).
ChannelSheet BuildChannelSheet(MainFormModel& form, const std::string& fileName, const std::string& date);
// Today's date as YYYY-MM-DD in local time.
std::string TodayText();

}  // namespace nvc
