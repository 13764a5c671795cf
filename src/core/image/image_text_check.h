#pragma once
// Whether a text loaded from a file is a radio memory: 2048 hexadecimal digits. A loaded
// text is kept as it stands; this tells the window what it found, so that the user learns
// at once that a file was not a parameter file, and a write can name the file as the cause.
#include <cstddef>
#include <optional>
#include <string>

namespace nvc {

struct ImageTextCheck {
    size_t length = 0;
    // Index of the first character that is not a hexadecimal digit.
    std::optional<size_t> firstNonHex;
    bool Complete() const;
};
ImageTextCheck CheckImageText(const std::string& text);

// True when the text holds hexadecimal digits for the whole area a write sends.
bool CoversWritableArea(const std::string& text);

}  // namespace nvc
