/*
 * Implements the shared helpers. The input cursor clamps every read at the end of the data. A
 * per-process scratch folder is made on the first call and deleted when the process ends. The
 * edition keys are read once from the edition table, and each entry starts from an edition's state
 * with its default image and band.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <filesystem>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/edition.h"

namespace nvc::fuzz {

void Require(bool holds, const std::string& what) {
    if (!holds) throw FuzzFailure(what);
}

// Past the end it returns 0 and does not move, so Pick then gives 0.
uint8_t FuzzInput::Byte() { return position_ < size_ ? data_[position_++] : 0; }

std::string FuzzInput::Bytes(size_t count) {
    // Both clamps keep size_ - start from wrapping: with size 10, position 8 and count 5, it takes
    // 2 bytes and leaves the position at 10.
    const size_t start = std::min(position_, size_);
    const size_t taken = std::min(count, size_ - start);
    position_ = start + taken;
    return std::string(reinterpret_cast<const char*>(data_ + start), taken);
}

FuzzInput FuzzInput::Take(size_t count) {
    const size_t start = std::min(position_, size_);
    const size_t taken = std::min(count, size_ - start);
    position_ = start + taken;
    // The new input points into the same bytes rather than copying them, so it is only usable
    // while the caller's data lives.
    return FuzzInput(data_ + start, taken);
}

namespace {

// The folder, made on first use and removed with everything in it when the process ends.
class ScratchFolderOwner {
public:
    ScratchFolderOwner() {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        // The process id in the name keeps the folders of parallel fuzz processes apart.
        path_ = (base / ("nvc-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolderOwner() {
        std::error_code ignored;
        // The error_code form keeps the removal from throwing while the process ends.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& ScratchFolder() {
    static const ScratchFolderOwner folder;
    return folder.path();
}

const char* CatalogueFolder() { return NVC_CATALOGUE_DIR; }

const std::vector<std::string>& EditionKeys() {
    static const std::vector<std::string> keys = [] {
        size_t count = 0;
        const Edition* editions = Editions(&count);
        std::vector<std::string> all;
        for (size_t i = 0; i < count; ++i) all.push_back(editions[i].key);
        return all;
    }();
    return keys;
}

const std::string& PickEdition(FuzzInput& input) {
    // One input byte modulo the number of editions picks the key.
    return EditionKeys()[static_cast<size_t>(input.Pick(static_cast<int>(EditionKeys().size())))];
}

AppState EditionState(const std::string& edition) {
    AppState state;
    state.ProgramDir = CatalogueFolder();
    state.EditionKey = edition;
    BuildDefaultImage(state, state.CurrentImage);
    DetectBand(state, state.CurrentImage);
    state.SavedImage = state.CurrentImage;
    return state;
}

}  // namespace nvc::fuzz
