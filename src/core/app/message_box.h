#pragma once
// The one way every window and operation asks the user something or tells them
// something. The desktop program shows a real message box; tests and the command
// line script the answers and record what was shown.
#include <optional>
#include <string>

namespace nvc {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Question, Information, Warning, Error };
// A question closed without a button (Escape, the close box) answers Cancel, also when
// it offers only Yes and No: neither of those is then assumed.
enum class Answer { Ok, Cancel, Yes, No };

// Catalogue number of the caption that questions carry.
inline constexpr int kMsgQuestionCaption = 90006;

struct MessageRequest {
    std::string text;
    // No caption means the platform's default caption.
    std::optional<std::string> caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultAnswer = Answer::Ok;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Answer Show(const MessageRequest& request) = 0;
    // The request with lines that go with its text, such as a report line by line: a
    // window shows them in a scrolling area beneath the text, so that a long report never
    // pushes the buttons off the screen. Elsewhere they follow the text after a blank line.
    virtual Answer ShowWithDetails(const MessageRequest& request, const std::string& details) {
        MessageRequest whole = request;
        whole.text += "\n\n" + details;
        return Show(whole);
    }
};

}  // namespace nvc
