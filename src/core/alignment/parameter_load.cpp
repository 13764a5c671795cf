/*
 * Reads a parameter file onto this edition's default image, and makes a loaded image the program's
 * current one.
 */
#include "core/alignment/parameter_load.h"

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"

namespace nvc {

LoadResult LoadParameterFile(const AppState& state, const std::string& path) {
    std::string defaultImage;
    BuildDefaultImage(state, defaultImage);
    return ReadParameterFile(path, defaultImage);
}

void AdoptLoadedImage(AppState& state, const std::string& image, const std::string& path) {
    state.CurrentImage = image;
    state.SavedImage = image;
    state.ReadFromRadio = false;
    state.CurrentFilePath = path;
    // Runs after the image is adopted, so the band and its limits follow it.
    DetectBand(state, image);
}

}  // namespace nvc
