#include "core/editor/editor_messages.h"

namespace nvc {

MessageLookup EditorEnglish() {
    static const MessageLookup english = EnglishLookup({kImageTexts, kAlignmentTexts, kEditorTexts});
    return english;
}

}  // namespace nvc
