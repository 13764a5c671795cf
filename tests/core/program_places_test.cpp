/*
 * Tests for how the program chooses where its settings, debug marker, language catalogue and data
 * files live, given four candidate places: a working directory, a folder beside the executable, an
 * installed data folder and a user settings folder. The fixture builds these places in a scratch
 * folder, and PlaceProgramFiles turns them into an AppState. Each test then asks that state where
 * things are, writing files between calls to see the answer change. The user settings folder is
 * left uncreated, so the tests can check that only a settings write creates it. The last test
 * checks CurrentProgramPlaces against the real process and its environment.
 */
#include "core/app/program_places.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/app/platform_files.h"
#include "core/app/settings_store.h"
#include "scratch_dir.h"

namespace nvc {
namespace {

// A working directory, a build folder beside the executable, an installed data folder and
// a user's configuration folder, each empty at the start.
class ProgramPlacesTest : public testing::ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // Only "home" is created, not "home/nvc11", so the user settings folder starts missing and
        // the first test can prove that reading a setting leaves it absent.
        for (const char* dir : {"work", "exe", "share", "home"}) std::filesystem::create_directory(dir_ / dir);
        places_ = {Path("work"), Path("exe"), Path("share"), Path("home/nvc11")};
    }

    // A fresh state on every call, so a test that has just written a marker file or changed
    // places_ sees the placement redone against the files as they are now.
    AppState Placed() const {
        AppState state;
        PlaceProgramFiles(state, places_);
        return state;
    }

    // `name` in folder `dir` of the scratch folder, joined as the programs join it.
    std::string In(const std::string& dir, const std::string& name) const {
        // Unlike Path, the name is converted on its own before joining, so a name holding a slash
        // such as "help/index.html" compares equal to the path the program builds.
        return Utf8FromPath(dir_ / dir / PathFromUtf8(name));
    }

    // Tests may change single fields here before calling Placed.
    ProgramPlaces places_;
};

TEST_F(ProgramPlacesTest, InstalledRunKeepsSettingsInTheUserFolderCreatedOnFirstWrite) {
    const AppState state = Placed();
    // The program directory stays the working directory even when the settings go to the user
    // folder.
    EXPECT_EQ(state.ProgramDir, Path("work"));
    EXPECT_EQ(SettingsFolder(state), Path("home/nvc11"));
    EXPECT_EQ(ReadSetting(state, "computer", "com"), "");
    // A read of a missing setting returns empty without creating the user folder.
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(Path("home/nvc11"))));
    ASSERT_TRUE(WriteSetting(state, "computer", "com", "com3"));
    // The first write creates the folder and a system.ini holding the section line and the key
    // line.
    EXPECT_EQ(ReadBytes("home/nvc11/system.ini"), "[computer]\ncom=com3\n");
    EXPECT_EQ(ReadSetting(state, "computer", "com"), "com3");
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(Path("work/system.ini"))));
    // The debug marker lives beside the settings.
    EXPECT_EQ(DebugMarkerFile(state), In("home/nvc11", "isdebug.txt"));
}

TEST_F(ProgramPlacesTest, SettingsFileOrDebugMarkerInTheWorkingDirectoryMakesARunPortable) {
    // Either file is enough, even when empty.
    for (const char* marker : {"system.ini", "isdebug.txt"}) {
        const std::string file = std::string("work/") + marker;
        WriteBytes(file, "");
        const AppState state = Placed();
        EXPECT_EQ(SettingsFolder(state), Path("work")) << marker;
        ASSERT_TRUE(WriteSetting(state, "computer", "com", "com2"));
        EXPECT_EQ(ReadSetting(state, "computer", "com"), "com2");
        EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(Path("home/nvc11")))) << marker;
        // WriteSetting has created system.ini in the working directory in both passes, so both
        // files are removed before the next pass.
        std::filesystem::remove(PathFromUtf8(Path("work/system.ini")));
        std::filesystem::remove(PathFromUtf8(Path(file)));
    }
    // A folder named like the marker is no marker.
    std::filesystem::create_directory(PathFromUtf8(Path("work/isdebug.txt")));
    // Only a regular file counts as a marker; a directory of that name leaves the run installed.
    EXPECT_EQ(SettingsFolder(Placed()), Path("home/nvc11"));
    // Without a user folder (no HOME) the run is portable.
    places_.userSettingsDir.clear();
    EXPECT_EQ(SettingsFolder(Placed()), Path("work"));
}

// The catalogue is looked up in working, executable and installed folders only; when none holds
// one, the missing text names all three paths.
TEST_F(ProgramPlacesTest, CatalogueIsTakenFromTheFirstPlaceThatHoldsOne) {
    const AppState state = Placed();
    const std::string missing = MissingCatalogueText(state);
    for (const char* dir : {"work", "exe", "share"})
        EXPECT_NE(missing.find(In(dir, "language.sys")), std::string::npos) << missing;
    EXPECT_EQ(LoadMessage(state, 90000), "");

    const struct {
        const char* dir;
        const char* text;
    } layers[] = {{"share", "installed"}, {"exe", "built"}, {"work", "translated"}};
    // Layers are written from the last place searched to the first, and the same state is reused,
    // so each new file must win over the earlier ones: the working directory outranks the build
    // folder, which outranks the installed folder.
    for (const auto& layer : layers) {
        WriteBytes(std::string(layer.dir) + "/language.sys", std::string("[language]\n290000=") + layer.text + "\n");
        EXPECT_EQ(CatalogueFile(state), In(layer.dir, "language.sys"));
        EXPECT_EQ(LoadMessage(state, 90000), layer.text);
        EXPECT_EQ(MissingCatalogueText(state), "");
    }
}

TEST_F(ProgramPlacesTest, ManualPlacesFollowTheCatalogueOrderEachOnce) {
    // With both folders equal, that folder is listed once, giving two places instead of three.
    places_.executableDir = places_.workingDir;  // started in the build folder itself
    const std::vector<std::string> expected = {In("work", "help/index.html"), In("share", "help/index.html")};
    // Places are listed whether or not the file exists there; help/index.html is never written.
    EXPECT_EQ(DataFilePlaces(Placed(), "help/index.html"), expected);
    WriteBytes("share/manual.html", "x");
    EXPECT_EQ(FindDataFile(Placed(), "manual.html"), In("share", "manual.html"));
    // A state that names only its program directory finds everything there, as tests set it.
    AppState plain;
    // With only ProgramDir set, both the settings folder and the data folders fall back to it.
    plain.ProgramDir = Path("work");
    EXPECT_EQ(SettingsFolder(plain), Path("work"));
    EXPECT_EQ(DataFolders(plain), std::vector<std::string>{Path("work")});
}

TEST(ProgramPlacesOfThisProcess, UserFolderFollowsTheEnvironment) {
    const ProgramPlaces places = CurrentProgramPlaces();
    EXPECT_EQ(PathFromUtf8(places.workingDir), std::filesystem::current_path());
    EXPECT_FALSE(places.executableDir.empty());
    EXPECT_EQ(PathFromUtf8(places.installedDataDir),
              (PathFromUtf8(places.executableDir) / ".." / "share" / "nvc11").lexically_normal());
    // The user folder is only checked when the environment gives a configuration base; without
    // one, the test has nothing to compare it against.
    if (!UserConfigBase().empty()) {
        EXPECT_EQ(PathFromUtf8(places.userSettingsDir), PathFromUtf8(UserConfigBase()) / "nvc11");
    }
}

}  // namespace
}  // namespace nvc
