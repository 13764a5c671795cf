// A parameter or record file opened as the File Open command does, then shown: loaded,
// adopted, decoded into the main form and the title. A record file rebuilds a whole
// image or is refused; a parameter file is its text up to a zero byte and saves back as
// it loaded.
#include <fstream>

#include "core/alignment/parameter_load.h"
#include "core/alignment/title.h"
#include "core/editor/main_form_model.h"
#include "core/editor/plan_channel.h"
#include "core/image/image_text_check.h"
#include "core/image/parameter_file.h"
#include "fuzz_support.h"

namespace nvc::fuzz {

namespace {

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "scratch file written");
}

// What the program shows of an image: every decoder runs over it.
void ShowImage(AppState& state, const std::string& image) {
    AdoptLoadedImage(state, image, "fuzzed.dat");
    MainFormModel form(state);
    form.DecodeImage();
    for (int row = 0; row < kTableRows; ++row)
        for (int column = 0; column < kTableCols; ++column) {
            (void)form.Table().CellText(row, column);
            (void)form.Table().CellOutOfBand(row, column);
        }
    (void)TitleText(state);
    (void)ReadUsedChannels(image);
    (void)CheckImageText(image);
}

}  // namespace

int FuzzParameterFile(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    AppState state = EditionState(PickEdition(input));
    const std::string file = input.Rest();
    const std::string path = ScratchFolder() + "/open.dat";
    WriteWhole(path, file);

    const LoadResult loaded = LoadParameterFile(state, path);
    const bool recordFile = file.compare(0, 10, "DivazAviro") == 0;
    if (recordFile) {
        Require(loaded.ok == loaded.messages.empty(), "a refused record file says so");
        if (!loaded.ok) return 0;
        Require(loaded.image.size() == state.CurrentImage.size(), "a record file rebuilds a whole image");
    } else {
        Require(loaded.ok, "a parameter file that exists loads");
        Require(loaded.image == file.substr(0, file.find('\0')), "a parameter file is its text up to a zero byte");
        const std::string again = ScratchFolder() + "/saved.dat";
        Require(SaveParameterFile(again, loaded.image) == static_cast<int64_t>(loaded.image.size()), "saved whole");
        const LoadResult reloaded = LoadParameterFile(state, again);
        Require(reloaded.ok && reloaded.image == loaded.image, "a saved image loads as it was");
    }
    ShowImage(state, loaded.image);
    return 0;
}

}  // namespace nvc::fuzz
