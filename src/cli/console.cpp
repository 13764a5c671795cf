/*
 * Answers the terminal questions of console.h with the Win32 console API on Windows and with
 * isatty and the TIOCGWINSZ ioctl elsewhere; a width query falls back to kUnknownWidth when the
 * platform gives no usable answer.
 */
#include "cli/console.h"

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace nvc::cli {

namespace {
constexpr int kUnknownWidth = 100;
}

#ifdef _WIN32

namespace {
HANDLE OutputHandle() { return GetStdHandle(STD_OUTPUT_HANDLE); }
}  // namespace

bool IsTerminal(ConsoleStream stream) {
    const int descriptor = stream == ConsoleStream::Input ? _fileno(stdin)
                           : stream == ConsoleStream::Output ? _fileno(stdout) : _fileno(stderr);
    return _isatty(descriptor) != 0;
}

int TerminalWidth() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(OutputHandle(), &info)) return kUnknownWidth;
    // srWindow is the visible part of the buffer with inclusive edges, hence the +1: Left 0 and
    // Right 119 give 120.
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    return width > 0 ? width : kUnknownWidth;
}

bool EnableRedrawInPlace() {
    DWORD mode = 0;
    // GetConsoleMode fails when standard output is redirected to a file or pipe, so such output
    // gets false.
    if (!GetConsoleMode(OutputHandle(), &mode)) return false;
    // Adds the escape-sequence flag to the mode already set rather than replacing it.
    return SetConsoleMode(OutputHandle(), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

#else

bool IsTerminal(ConsoleStream stream) {
    const int descriptor = stream == ConsoleStream::Input ? STDIN_FILENO
                           : stream == ConsoleStream::Output ? STDOUT_FILENO : STDERR_FILENO;
    return isatty(descriptor) != 0;
}

int TerminalWidth() {
    winsize size{};
    // A terminal that reports zero columns gets the fallback too.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return kUnknownWidth;
}

// Any terminal here is taken to handle the sequences, so only the terminal check decides.
bool EnableRedrawInPlace() { return IsTerminal(ConsoleStream::Output); }

#endif

}  // namespace nvc::cli
