/*
 * Message boxes for a terminal. Show adds every text to shown_ and writes it to the error stream
 * after kErrorPrefix. Questions go on to Ask, which echoes the answer that --yes or a
 * non-interactive default chooses, or reads one line from the input.
 */
#include "cli/terminal_boxes.h"

#include <istream>
#include <ostream>
#include <string>

#include "cli/cli_common.h"

namespace nvc::cli {

namespace {
bool IsQuestion(Buttons buttons) { return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel; }
}  // namespace

TerminalBoxes::TerminalBoxes(std::istream& in, std::ostream& err, bool assumeYes, bool interactive)
    : in_(in), err_(err), assumeYes_(assumeYes), interactive_(interactive) {}

Answer TerminalBoxes::Show(const MessageRequest& request) {
    if (beforeShow) beforeShow();
    shown_ += request.text + '\n';
    err_ << kErrorPrefix << request.text;
    if (!IsQuestion(request.buttons)) {
        err_ << '\n';
        // A plain message ends its line. An OkCancel box gives its default answer without asking;
        // any other non-question gives Ok.
        return request.buttons == Buttons::OkCancel ? request.defaultAnswer : Answer::Ok;
    }
    return Ask(request);
}

Answer TerminalBoxes::Ask(const MessageRequest& request) {
    const bool yesDefault = request.defaultAnswer == Answer::Yes;
    err_ << (yesDefault ? " [Y/n] " : " [y/N] ");
    if (assumeYes_) {
        err_ << "y\n";
        return Answer::Yes;
    }
    if (!interactive_) {
        err_ << (yesDefault ? "y" : "n") << '\n';
        return request.defaultAnswer;
    }
    // The prompt is flushed so it appears before the read blocks on input.
    err_.flush();
    std::string line;
    // End of input or an empty line takes the default. Only the first character counts, so "yes"
    // means Yes, and anything not starting with y or n takes the default.
    if (!std::getline(in_, line) || line.empty()) return request.defaultAnswer;
    const char c = line.front();
    if (c == 'y' || c == 'Y') return Answer::Yes;
    if (c == 'n' || c == 'N') return Answer::No;
    return request.defaultAnswer;
}

}  // namespace nvc::cli
