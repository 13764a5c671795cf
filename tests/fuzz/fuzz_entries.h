#pragma once
// The fuzz entry points, one per kind of input the programs take from outside. Each takes
// one input and either returns 0 or throws FuzzFailure when an invariant of the data does
// not hold; a crash or a sanitizer report is a failure too. The libFuzzer programs
// fuzz_<input> call one each; the corpus test replays the stored inputs through the same
// functions in an ordinary build.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace nvc::fuzz {

struct FuzzFailure : std::logic_error {
    using std::logic_error::logic_error;
};

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

// A parameter or record file as Open reads it.
int FuzzParameterFile(const uint8_t* data, size_t size);
// A settings file and a message catalogue as the INI reader and writer take them.
int FuzzProfile(const uint8_t* data, size_t size);
// A CSV channel plan imported into each of the six editions.
int FuzzCsvImport(const uint8_t* data, size_t size);
// A fuzzed image and a sequence of edits through the channel edit and main form models.
int FuzzChannelEdits(const uint8_t* data, size_t size);
// Read, write and test data transfers against replies taken from the input.
int FuzzLinkReplies(const uint8_t* data, size_t size);
// An alignment session against replies taken from the input.
int FuzzAlignmentReplies(const uint8_t* data, size_t size);

struct NamedEntry {
    const char* input;  // fuzz_<input>, tests/fuzz/corpus/<input>
    FuzzEntry entry;
};
const std::vector<NamedEntry>& FuzzEntries();

}  // namespace nvc::fuzz
