#pragma once
// The frame log of a window that talks to the radio: "S:" + frame and "R:" + reply
// lines, each ending in "\r\n". It stands for the window's log box: the window
// shows text() whenever the log is shown, and a line sink sees every line even
// after the box has been cleared.
#include <functional>
#include <string>

namespace nvc {

class FrameLog {
public:
    // A log holding more than this many characters is emptied before the next exchange.
    static constexpr size_t kClearAbove = 8191;

    using LineSink = std::function<void(const std::string& line)>;  // line without "\r\n"
    using ShowHandler = std::function<void(const std::string& text)>;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    void Clear() { text_.clear(); }
    // Empties the log when it holds more than kClearAbove characters.
    void ClearIfFull();
    // Appends "S:" + frame + "\r\n" / "R:" + reply + "\r\n".
    void AppendSent(const std::string& frame);
    void AppendReceived(const std::string& reply);
    // Appends "D:" + bytes + "\r\n": input nobody asked for (a late answer, a stray byte,
    // the surplus of a reply), dropped so that it cannot pass for the next reply.
    void AppendDropped(const std::string& bytes);
    // Appends "V:" + text + "\r\n": what a verification found.
    void AppendVerification(const std::string& text);
    // Puts the log into the box (calls the show handler).
    void Show() const;

    void SetLineSink(LineSink sink) { lineSink_ = std::move(sink); }
    void SetShowHandler(ShowHandler handler) { showHandler_ = std::move(handler); }

private:
    void AppendLine(const std::string& line);

    std::string text_;
    LineSink lineSink_;
    ShowHandler showHandler_;
};

}  // namespace nvc
