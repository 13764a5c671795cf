#pragma once
// Logged exchanges with up to three attempts, and the session they run in.
#include <functional>
#include <string>

#include "core/app/app_state.h"
#include "core/app/message_box.h"
#include "core/link/frame_log.h"
#include "core/link/serial_control.h"

namespace nvc {

// Caption of the boxes the protocol shows itself: the base name of the desktop program.
inline constexpr const char* kApplicationName = "nvc11";
inline constexpr int kAttempts = 3;

// Reported after every block of a transfer so that a window can repaint: the
// progress position (0 resets the bar) and range, and the log as it now stands.
struct BlockReport {
    int position = 0;
    int range = 0;
    const std::string& log;
};
using BlockCallback = std::function<void(const BlockReport&)>;

// Everything a transfer works with. Built by the window (or command) that owns the control.
struct LinkSession {
    SerialControl& control;
    const AppState& state;  // EditionKey and the catalogue (ProgramDir, LanguageOffset)
    MessageBoxes& boxes;
    FrameLog& log;
    BlockCallback onBlock = nullptr;
    std::string applicationName = kApplicationName;
};

struct TransactResult {
    bool ok = false;
    std::string reply;  // with any echo removed
};

// True for the edition whose cable echoes every byte sent.
bool EditionEchoes(const AppState& state);

// Logs "S:"/"R:" lines (clearing a log above 8191 characters first), strips the
// echo of an edition with an echoing cable and tries up to three times. Success: the whole
// reply arrived and equals `expected` (any reply when `expected` is empty). After
// the third failure shows message 3009 captioned with the application name and
// closes the port.
TransactResult Transact(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const std::string& expected);
// As Transact, but no echo handling and no message; still closes the port on failure.
TransactResult TransactQuiet(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             const std::string& expected);

// Shows catalogue message `number` in a plain OK box; `caption` empty means the platform's own.
void ShowLinkMessage(LinkSession& session, int number, const std::string& caption = {});

}  // namespace nvc
