#pragma once
// What the fuzz entries share: reading an input piece by piece, checking an invariant,
// a scratch folder for the files an entry must write, the editions, and message boxes
// that answer every question with its default.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/app/message_box.h"
#include "fuzz_entries.h"

namespace nvc::fuzz {

// Throws FuzzFailure with `what` unless `holds`.
void Require(bool holds, const std::string& what);

// The input, consumed from the front; past its end every read gives zeros and empty texts.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    uint8_t Byte();
    // 0 .. count-1 (count > 0).
    int Pick(int count) { return Byte() % count; }
    std::string Bytes(size_t count);
    std::string Rest() { return Bytes(size_ - std::min(position_, size_)); }
    // The next `count` bytes (fewer at the end) as an input of their own.
    FuzzInput Take(size_t count);

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// A folder of this process for files an entry writes: a RAM disk where there is one.
const std::string& ScratchFolder();
// The folder of the real message catalogue, so that the editors compare their cell texts
// with the texts the program uses.
const char* CatalogueFolder();

// The keys of the six editions, and one of them chosen by the input.
const std::vector<std::string>& EditionKeys();
const std::string& PickEdition(FuzzInput& input);
// State of `edition` with the default image and its band, the real catalogue and English texts.
AppState EditionState(const std::string& edition);

class DefaultAnswers : public MessageBoxes {
public:
    Answer Show(const MessageRequest& request) override { return request.defaultAnswer; }
};

}  // namespace nvc::fuzz
