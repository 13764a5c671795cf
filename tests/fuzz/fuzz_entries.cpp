/*
 * Holds the one table from input name to entry; the libFuzzer main picks its entry from it by
 * comparing names.
 */
#include "fuzz_entries.h"

namespace nvc::fuzz {

const std::vector<NamedEntry>& FuzzEntries() {
    static const std::vector<NamedEntry> entries = {
        {"parameter_file", FuzzParameterFile}, {"profile", FuzzProfile},
        {"csv_import", FuzzCsvImport},         {"channel_edits", FuzzChannelEdits},
        {"link_replies", FuzzLinkReplies},     {"alignment_replies", FuzzAlignmentReplies},
    };
    return entries;
}

}  // namespace nvc::fuzz
