/*
 * Keeps the log as "\r\n"-terminated prefixed lines in text_ and passes each bare line to the sink
 * as it is added. Show hands the whole text to the handler, and ClearIfFull empties only text_.
 */
#include "core/link/frame_log.h"

namespace nvc {

void FrameLog::ClearIfFull() {
    if (text_.size() > kClearAbove) text_.clear();
}

void FrameLog::AppendSent(const std::string& frame) { AppendLine("S:" + frame); }

void FrameLog::AppendReceived(const std::string& reply) { AppendLine("R:" + reply); }

void FrameLog::AppendDropped(const std::string& bytes) { AppendLine("D:" + bytes); }

void FrameLog::AppendVerification(const std::string& text) { AppendLine("V:" + text); }

void FrameLog::Show() const {
    if (showHandler_) showHandler_(text_);
}

void FrameLog::AppendLine(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
    if (lineSink_) lineSink_(line);
}

}  // namespace nvc
