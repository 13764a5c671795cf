#pragma once
// Message boxes on a terminal: texts go to stderr after the program's name (captions are
// left out); a question is answered by --yes, by typing y or n when stdin is a terminal, or
// else by its default answer.
#include <functional>
#include <iosfwd>
#include <string>

#include "core/app/message_box.h"

namespace nvc::cli {

class TerminalBoxes : public MessageBoxes {
public:
    TerminalBoxes(std::istream& in, std::ostream& err, bool assumeYes, bool interactive);
    Answer Show(const MessageRequest& request) override;
    // Called before each message, e.g. to end a progress line.
    std::function<void()> beforeShow;
    // Every text shown so far, one after another.
    const std::string& shown() const { return shown_; }

private:
    Answer Ask(const MessageRequest& request);

    std::istream& in_;
    std::ostream& err_;
    bool assumeYes_;
    bool interactive_;
    std::string shown_;
};

}  // namespace nvc::cli
