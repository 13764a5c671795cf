#pragma once
// A PMR446 edition reads only radios whose channel and test frequencies are
// the eight PMR446 channels.
#include <string>

namespace nvc {

// True when the 8-byte block (16 hex digits) read from `address` passes: blocks
// outside the checked areas always pass; in them each 4-byte half must be empty
// (FFFFFFFF or 00000000) or one of the eight channel frequencies.
bool PmrBlockPermitted(int address, const std::string& block);

}  // namespace nvc
