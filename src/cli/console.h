#pragma once
// What the command line asks of the terminal it runs in, on POSIX systems and Windows
// alike: whether a stream is a terminal, how wide it is, and redrawing in place.

namespace nvc::cli {

enum class ConsoleStream { Input, Output, Error };

// True when the stream is a terminal (a console window on Windows), not a file or a pipe.
bool IsTerminal(ConsoleStream stream);
// The width of the terminal standard output shows in, in characters; 100 when unknown.
int TerminalWidth();
// Lets the terminal of standard output take the cursor-up and erase-line sequences the
// live fleet table is drawn with (Windows consoles need this switched on); false when it
// cannot.
bool EnableRedrawInPlace();

}  // namespace nvc::cli
