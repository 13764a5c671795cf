/*
 * Builds the command line's English lookup once from four text tables and returns a copy per call.
 */
#include "core/editor/editor_messages.h"

#include "core/app/csv_messages.h"

namespace nvc {

MessageLookup EditorEnglish() {
    static const MessageLookup english = EnglishLookup({kCsvTexts, kImageTexts, kAlignmentTexts, kEditorTexts});
    return english;
}

}  // namespace nvc
