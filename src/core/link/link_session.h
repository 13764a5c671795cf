#pragma once
// What a transfer works with: the window's (or command's) serial control, the program
// state, its message boxes, its frame log and its progress callback.
#include <functional>
#include <string>

#include "core/app/app_state.h"
#include "core/app/message_box.h"
#include "core/link/frame_log.h"
#include "core/link/link_timeouts.h"
#include "core/link/serial_control.h"
#include "core/link/stop_request.h"

namespace nvc {

// Caption of the boxes the protocol shows itself: the base name of the desktop program.
inline constexpr const char* kApplicationName = "nvc11";

// Which part of a transfer a block belongs to. A write runs up to three parts, each
// counting its blocks from 1: the copy of the radio, the blocks, the read-back.
enum class TransferPhase {
    Reading,       // a read of the whole radio
    CopyingRadio,  // a write's copy of the radio, read before anything is written
    Writing,       // 'W' blocks (also test data and the dry run)
    Checking       // a write's read-back of what it wrote
};

// Reported after every block of a transfer so that a window can repaint: the
// progress position (0 resets the bar) and range, the log as it now stands and the
// part of the transfer the block belongs to.
struct BlockReport {
    int position = 0;
    int range = 0;
    const std::string& log;
    TransferPhase phase = TransferPhase::Reading;
};
using BlockCallback = std::function<void(const BlockReport&)>;

// Built by the window (or command) that owns the control.
struct LinkSession {
    SerialControl& control;
    const AppState& state;  // EditionKey and the catalogue (ProgramDir, LanguageOffset)
    MessageBoxes& boxes;
    FrameLog& log;
    BlockCallback onBlock = nullptr;
    std::string applicationName = kApplicationName;
    // Looked at between frames; none: the transfer runs to its end.
    const StopRequest* stop = nullptr;
    // How long each kind of answer is waited for; the protocol's figures unless the caller
    // knows its radio answers faster or slower.
    LinkTimeouts timeouts = {};
};

inline bool StopRequested(const LinkSession& session) { return session.stop && session.stop->Requested(); }

}  // namespace nvc
