/*
 * Checks whether a loaded text has the shape of an image: CheckImageText records its length and
 * first non-hex index, and Complete needs exactly kImageChars characters with none bad.
 */
#include "core/image/image_text_check.h"

#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

bool ImageTextCheck::Complete() const { return length == static_cast<size_t>(kImageChars) && !firstNonHex; }

ImageTextCheck CheckImageText(const std::string& text) {
    ImageTextCheck check;
    check.length = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsHexDigit(text[i])) {
            check.firstNonHex = i;
            break;
        }
    }
    return check;
}

bool CoversWritableArea(const std::string& text) {
    const size_t chars = static_cast<size_t>(fields::WritableArea.Chars());
    // Characters past the writable area are not examined, so a long text or one with a bad tail
    // still passes.
    return text.size() >= chars && IsHexText(text.substr(0, chars));
}

}  // namespace nvc
