/*
 * Turns a failed load or save into the ordered lines a front end shows, looking up each message
 * number through the AppState's catalogue.
 */
#include "core/image/load_failure.h"

#include "core/app/replace_file.h"
#include "core/app/settings_store.h"
#include "core/image/image_messages.h"

namespace nvc {

std::vector<std::string> LoadFailureLines(const AppState& state, const LoadResult& loaded) {
    std::vector<std::string> lines;
    // A successful load gives no lines, even if messages were filled in.
    if (loaded.ok) return lines;
    if (loaded.openFileError) lines.push_back(kOpenFileErrorText);
    for (int message : loaded.messages) lines.push_back(LoadMessage(state, message));
    return lines;
}

std::vector<std::string> SaveFailureLines(const AppState& state, const std::string& path) {
    std::vector<std::string> lines = {LoadMessage(state, kMsgFileCannotBeSaved)};
    // The read-only line is added only when the file at path is read-only, with the path given as
    // a literal argument.
    if (IsReadOnlyFile(path))
        lines.push_back(FormatText(Msg(kMsgFileReadOnly, {Lit(path)}), CatalogueLookup(state, EnglishLookup({kImageTexts}))));
    return lines;
}

}  // namespace nvc
