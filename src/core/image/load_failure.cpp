#include "core/image/load_failure.h"

#include "core/app/settings_store.h"

namespace nvc {

std::vector<std::string> LoadFailureLines(const AppState& state, const LoadResult& loaded) {
    std::vector<std::string> lines;
    if (loaded.ok) return lines;
    if (loaded.openFileError) lines.push_back(kOpenFileErrorText);
    for (int message : loaded.messages) lines.push_back(LoadMessage(state, message));
    return lines;
}

}  // namespace nvc
