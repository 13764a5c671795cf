#pragma once
// Shared by the link tests: a program directory with a small catalogue, and
// message boxes that record what was shown and answer from a script.
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/app/message_box.h"
#include "core/app/platform_files.h"
#include "core/link/link_messages.h"
#include "core/link/link_timeouts.h"
#include "scratch_dir.h"

namespace nvc::testing {

// One of the link's own texts in English with its argument, as the command line shows it.
inline std::string LinkEnglish(int number, const std::string& argument = {}) {
    return FormatText(Msg(number, {Lit(argument)}), EnglishLookup({kLinkTexts}));
}

// Time-outs for tests that wait them out on purpose against the unpaced virtual radio on a
// pseudo-terminal: 100 ms for every kind of answer. bench/answer_time_bench found that radio's
// worst answer of some thousands at 12 to 27 ms on the loaded 2-core machine in the sanitizer
// build (28 ms with two more processes spinning), so an answered step does not pass for an
// unanswered one.
inline constexpr int kQuickTimeoutMs = 100;
inline constexpr LinkTimeouts kQuickTimeouts{kQuickTimeoutMs, kQuickTimeoutMs, kQuickTimeoutMs,
                                             kQuickTimeoutMs, kQuickTimeoutMs, kQuickTimeoutMs};

// A device name the port names take as it stands, in the system's own form.
inline const std::string kFakeDevice = kWindowsHost ? "\\\\.\\COM250" : "/dev/fake";

// The catalogue texts the link shows, in the English range.
inline const char* kLinkCatalogue =
    "[language]\n"
    "203006=Unknown radio.\n"
    "203009=Communication failed.\n"
    "203012=The port cannot be opened.\n"
    "203013=The radio refused the data.\n"
    "203019=The radio is of another band. Write anyway?\n"
    "203020=Port set-up failed.\n"
    "203021=Frequency not permitted.\n"
    "207004=Test data written.\n"
    "208050=Device %1 is missing.\n"
    "208051=Device %1 is busy.\n"
    "208052=Device %1: permission denied, join dialout.\n"
    "208053=No device chosen.\n"
    "208054=Device %1: %2\n"
    "208200=Stopped. Nothing in the radio was changed.\n"
    "208201=Stopped after %1 of %2 blocks: partly written.\n"
    "208202=Stopped while checking.\n"
    "208203=Copy in %1.\n"
    "208204=Failed after %1 of %2 blocks: partly written.\n"
    "290006=Question\n";

class ProgramDirFixture {
public:
    explicit ProgramDirFixture(const std::string& name) {
        dir_ = MakeUniqueDir("nvc-" + name + "-");
        std::ofstream(dir_ / "language.sys") << kLinkCatalogue;
    }
    ~ProgramDirFixture() { std::filesystem::remove_all(dir_); }
    std::string path() const { return dir_.string(); }
    void WriteSettings(const std::string& text) const { std::ofstream(dir_ / "system.ini") << text; }

private:
    std::filesystem::path dir_;
};

class RecordingBoxes : public MessageBoxes {
public:
    Answer Show(const MessageRequest& request) override {
        shown.push_back(request);
        if (answers.empty()) return request.defaultAnswer;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const auto& request : shown) result.push_back(request.text);
        return result;
    }
    std::vector<MessageRequest> shown;
    std::deque<Answer> answers;
};

}  // namespace nvc::testing
