#pragma once
// Opening a parameter or record file for this edition, and what opening one does to the
// program's state.
#include <string>

#include "core/app/app_state.h"
#include "core/image/parameter_file.h"

namespace nvc {

// A record file is converted onto the default image of state.EditionKey.
LoadResult LoadParameterFile(const AppState& state, const std::string& path);
// What opening a file does to the program: the image becomes current and saved, is not
// marked as read from the radio, has `path` as its file (none when empty), and its band
// is detected.
void AdoptLoadedImage(AppState& state, const std::string& image, const std::string& path);

}  // namespace nvc
