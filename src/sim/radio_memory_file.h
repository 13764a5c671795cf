#pragma once
// The virtual radio's memory on disk: parameter files (the 2048-digit image text the
// tool saves) or a raw 1024-byte dump. Errors are returned, never printed.
#include <string>

#include "sim/virtual_radio.h"

namespace nvc::sim {

// The image text as memory; false when it holds fewer than 1024 hex byte pairs.
bool MemoryFromImage(const std::string& image, Memory& memory);
// The memory as an upper-case image text of 2048 digits.
std::string ImageFromMemory(const Memory& memory);

// Loads a parameter file, or a raw dump of exactly 1024 bytes. Returns an error text,
// or the empty text on success.
std::string LoadRadioMemory(const std::string& path, Memory& memory);
// Saves the memory as a parameter file; false when it cannot be written.
bool SaveRadioMemory(const std::string& path, const Memory& memory);

}  // namespace nvc::sim
