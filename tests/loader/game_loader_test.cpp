// The loader steps: finding the data (file or embedded), options.ini, the side file, the
// per-pass copy of the data, preparation and unloading.
#include "engine/loader/game_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/code/code_function.h"
#include "engine/host/paths.h"
#include "engine/ondo/ondo_functions.h"
#include "tests/code/builtin_call.h"
#include "tests/loader/loader_fixture.h"
#include "tests/ondo/ondo_fixture.h"

using namespace loader_test;
namespace fs = std::filesystem;

namespace {

// Bytes that EmbeddedDescriptor points at. They sit at namespace scope because the descriptor
// callback receives nothing but the descriptor to fill. The vector must keep its size while a game
// is loaded from it, since a reallocation would leave formImage dangling.
std::vector<uint8_t> g_embedded;

// Clears the whole descriptor before setting the two form fields, so that nothing left in the
// caller's struct survives. It lends a pointer into g_embedded without copying and returns the
// same descriptor it was given.
CompiledGameDescriptor* EmbeddedDescriptor(CompiledGameDescriptor* d) {
    *d = CompiledGameDescriptor{};
    d->formImage = g_embedded.data();
    d->formSize = g_embedded.size();
    return d;
}

// Replaces any earlier file of that name. Binary mode keeps bytes equal to a newline untouched,
// and the stream closes on return, so a load that follows sees the complete file.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path) << text;
}

// Gives each test a folder with a valid data.win in it. Services, switches, paths and the
// descriptor source are process-wide, so they are put back to a known state here rather than
// trusted to be as the last test left them.
class GameLoader : public ::testing::Test {
protected:
    void SetUp() override {
        Loader_ResetServices();
        // Must follow Loader_ResetServices, which would drop it again. With it in place a fatal
        // load surfaces as an SExitCalled exception carrying the exit code, instead of ending the
        // test program.
        InstallThrowingExit();
        // The path of the first game loaded survives RunnerUnloadGame, so without this reset
        // Loader_ReturnGamePath would still name the game of an earlier test.
        Loader_ResetProcessPaths();
        Loader_SetDescriptorSource(nullptr);
        Loader_Switches() = SRunnerSwitches{};
        // The test's name keeps the folders of different tests apart; the remove_all below clears
        // what an interrupted run may have left under the same name.
        dir_ = fs::temp_directory_path() /
               ("delvanix_loader_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        game_ = (dir_ / "data.win").string();
        // The save area of these tests is a folder of their own, never the real one.
        fs::create_directories(dir_ / "save");
        g_Runner.savePrefix = (dir_ / "save").string() + "/";
        // The image stays in memory beside its copy on disk, so tests can compare sizes, embed it,
        // or write damaged variants of it.
        image_ = FormPack_Write(FixtureGame());
        WriteFile(game_, image_);
    }
    void TearDown() override {
        // Runs after tests that have already unloaded and after tests that never loaded a game, so
        // unloading has to accept having nothing to unload.
        RunnerUnloadGame();
        Loader_SetDescriptorSource(nullptr);
        Loader_ResetServices();
        // The prefix names a folder that is deleted on the next line, and g_Runner outlives the
        // fixture.
        g_Runner.savePrefix.reset();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string game_;
    std::vector<uint8_t> image_;
};

TEST_F(GameLoader, FileGameLogsItsStartUpLinesInOrder) {
    // The program folder is made once a process; an earlier test's game may have made it.
    Paths_ForgetProgramDirectory();
    CLogCapture log;
    ASSERT_TRUE(RunnerLoadGame(game_.c_str()));
    const std::string options = (dir_ / "options.ini").string();
    const std::string hashes(73, '#');
    // The whole log is compared, so an added, missing or reordered line fails the test. Joining
    // dir_ with an empty name yields the folder with a trailing separator, the form the pwd line
    // prints.
    const std::string expected = "RunnerLoadGame: " + game_ + "\n" + hashes +
                                 "\n####!!!!$$$$$$ pwd - " + (dir_ / "").string() + "\n" + hashes +
                                 "\nRunnerLoadGame() - " + game_ + "\nChecking if INIFile " +
                                 options + " Exists\n!!!!No INI File " + options +
                                 "\nReading File " + game_ + "\nLoaded File " + game_ + "(" +
                                 std::to_string(image_.size()) + ")\nIFF wad found\n";
    EXPECT_EQ(log.Text(), expected);
    EXPECT_TRUE(LoadGameData());
    EXPECT_EQ(GameData().rooms.size(), 2u);
    EXPECT_EQ(Loader_ReturnGamePath(), game_);
    // The program directory follows the folder of the game file, with a slash at its end.
    EXPECT_EQ(Paths_ProgramDirectory(), dir_.string() + "/");
}

TEST_F(GameLoader, OptionsIniKeys) {
    struct SCase {
        const char* ini;
        // debugBefore is put into the switches ahead of the load; the other members are the values
        // expected after it.
        bool debugBefore, debugAfter, trace;
        int portrait;
    };
    // A key that is absent leaves its switch alone: the second case keeps debug on without naming
    // it. In the last case "0x" has no digits after its prefix and reads as 0, so trace stays off,
    // while 99999999999 does not fit an int and is held at 2147483647.
    const SCase cases[] = {
        {"[DEFAULT]\nDebug=0\n", true, false, false, 1},
        {"[DEFAULT]\nOrientPortrait=0\n", true, true, false, 0},
        {"[DEFAULT]\nDebug = 1\nTrace=1\n", false, true, true, 1},
        // Names are exact: other spellings are other keys.
        {"[default]\ndebug = 1\nTRACE=1\n", false, false, false, 1},
        {"[DEFAULT]\nTrace=0x\nOrientPortrait=99999999999\n", false, false, false, 2147483647},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteText(dir_ / "options.ini", c.ini);
        Loader_Switches() = SRunnerSwitches{};
        Loader_Switches().debugMode = c.debugBefore;
        CLogCapture log;
        ASSERT_TRUE(RunnerLoadGame(game_.c_str()));
        EXPECT_FALSE(log.Has("!!!!No INI File"));
        EXPECT_EQ(Loader_Switches().debugMode, c.debugAfter);
        // The overlay flags become 2 only when the ini file turns debug on. The third case goes
        // from off to on and gives 2; the second had debug on already and gives 0.
        EXPECT_EQ(Loader_Switches().debugOverlayFlags, c.debugAfter && !c.debugBefore ? 2 : 0);
        EXPECT_EQ(Loader_Switches().trace, c.trace);
        EXPECT_EQ(Loader_Switches().orientations[1], c.portrait);
        // OrientPortrait touches its own entry only, so the neighbouring orientation keeps its
        // default of 1.
        EXPECT_EQ(Loader_Switches().orientations[0], 1);
        RunnerUnloadGame();
    }
}

TEST_F(GameLoader, EmbeddedImageSkipsTheFileLinesAndEachPassGetsAFreshCopy) {
    g_embedded = image_;
    // Both passes take the image from this one source, so anything the first pass wrote into it
    // would show up in the second.
    Loader_SetDescriptorSource(EmbeddedDescriptor);
    std::vector<int32_t> firstPositions;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        CLogCapture log;
        ASSERT_TRUE(RunnerLoadGame(""));
        EXPECT_FALSE(log.Has("Loaded File"));
        EXPECT_FALSE(log.Has("RunnerLoadGame() - "));
        EXPECT_TRUE(log.Has("IFF wad found"));
        SLoaderState& s = Loader_State();
        // Different addresses prove that the loader works on a copy of its own, which the later
        // steps may modify in place.
        EXPECT_NE(s.gameData.get(), g_embedded.data());
        ReadGameHeader(s.gameData.get(), s.gameSize);
        ASSERT_TRUE(LoadGameData());
        std::vector<int32_t> positions, codes;
        for (const auto& i : GameData().rooms[0].record.instances) {
            codes.push_back(i.creationCode);
            positions.push_back(i.codeObject);
        }
        // Every pass reads the file's code indices, not the positions the last pass wrote.
        EXPECT_EQ(codes, (std::vector<int32_t>{6, -1}));
        // The first pass only records the positions, so the comparison below has force from the
        // second pass on: the same input must lead to the same positions again.
        if (pass == 0) firstPositions = positions;
        EXPECT_EQ(positions, firstPositions);
        RunnerUnloadGame();
        // The copy is released by unloading, so the base pointer must not go on referring to it.
        EXPECT_EQ(GameData().base, nullptr);
        // The original image is never written.
        EXPECT_EQ(g_embedded, image_);
    }
}

TEST_F(GameLoader, NoGameDataEndsTheProcessWithExitCodeOne) {
    std::string shown;
    Loader_Services().showMessage = [&](const char* text) { shown = text; };
    const std::string missing = (dir_ / "missing.win").string();
    CLogCapture log;
    // Caught by hand rather than with EXPECT_THROW because the exit code inside the exception is
    // checked as well.
    try {
        RunnerLoadGame(missing.c_str());
        FAIL() << "no exit";
    } catch (const SExitCalled& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_TRUE(log.Has("FAILED to load File " + missing));
    EXPECT_EQ(shown, "Unable to find game!!: " + missing);
}

// Anything but a regular file is refused before it is opened, and a file without a FORM head
// or whose FORM head does not account for its size is refused before it is read: each ends with the
// no-game code and a line that names the path and the reason.
TEST_F(GameLoader, PathsThatAreNotWholeGameFilesAreRefusedWithTheirReason) {
    const fs::path folder = dir_ / "folder";
    fs::create_directories(folder);
    // The link leads to a folder, so following it still does not arrive at a regular file.
    fs::create_directory_symlink(folder, dir_ / "link");
    // Opening a pipe for reading normally blocks until a writer appears, so a loader that opened
    // the path before checking its kind would hang here.
    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    // Sparse: 600 MB on paper, nothing on the disk; its head claims 1 KB.
    std::vector<uint8_t> head = {'F', 'O', 'R', 'M', 0xf8, 0x03, 0, 0};
    // The length bytes f8 03 00 00 are little-endian 0x3f8, or 1016. Adding the 8 bytes of tag and
    // length gives the 1024 in the expected reason, against a file of 600 << 20 = 629145600 bytes.
    WriteFile(dir_ / "huge.win", head);
    fs::resize_file(dir_ / "huge.win", 600u << 20);
    // The same size with a head that is not FORM at all, and a file too short for one.
    WriteFile(dir_ / "other.win", {'Z', 'I', 'P', 'X', 0xf8, 0xff, 0xff, 0x24});
    fs::resize_file(dir_ / "other.win", 600u << 20);
    WriteFile(dir_ / "tiny.win", {'F', 'O', 'R'});
    std::vector<uint8_t> shortened = image_;
    // The head still gives the full length, so losing a single byte at the end is enough for a
    // refusal.
    shortened.pop_back();
    WriteFile(dir_ / "short.win", shortened);
    struct SCase {
        std::string given, reason;
    };
    const SCase cases[] = {
        {folder.string(), "not a regular file"},
        {(dir_ / "link").string(), "not a regular file"},
        {folder.string() + "/", "not a regular file"},
        {(dir_ / "pipe").string(), "not a regular file"},
        {(dir_ / "huge.win").string(),
         "damaged: its FORM head gives 1024 bytes, the file holds 629145600"},
        {(dir_ / "other.win").string(), "damaged: its head is not FORM"},
        {(dir_ / "tiny.win").string(), "damaged: 3 bytes hold no FORM head"},
        {(dir_ / "short.win").string(),
         "damaged: its FORM head gives " + std::to_string(image_.size()) +
             " bytes, the file holds " + std::to_string(image_.size() - 1)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.given);
        std::string shown;
        Loader_Services().showMessage = [&](const char* text) { shown = text; };
        CLogCapture log;
        // Starts at a value that is not the expected code, so a load that returns without exiting
        // fails the check on code.
        int code = -1;
        try {
            RunnerLoadGame(c.given.c_str());
        } catch (const SExitCalled& e) {
            code = e.code;
        }
        EXPECT_EQ(code, 1);
        // The log gives the reason on an indented second line, whereas the message shown to the
        // player holds the path alone.
        EXPECT_TRUE(log.Has("FAILED to load File " + c.given + "\n  " + c.reason + "\n"))
            << log.Text();
        EXPECT_EQ(shown, "Unable to find game!!: " + c.given);
        // A refused file must leave no data buffer behind in the loader state.
        EXPECT_FALSE(Loader_State().gameData);
        RunnerUnloadGame();
    }
}

TEST_F(GameLoader, NoGamePathNamesTheDataFileLookedForBesideTheProgram) {
    std::string shown;
    Loader_Services().showMessage = [&](const char* text) { shown = text; };
    CLogCapture log;
    EXPECT_THROW(RunnerLoadGame(nullptr), SExitCalled);
    // ExecutableDirectory already ends in a separator, so the file name is appended directly. The
    // test relies on no data.win lying beside the test program.
    const std::string besideProgram = host::ExecutableDirectory() + "data.win";
    EXPECT_TRUE(
        log.Has("FAILED to load File " + besideProgram + "\n  missing, and no -game was given\n"))
        << log.Text();
    EXPECT_EQ(shown, "Unable to find game!!: " + besideProgram);
}

TEST_F(GameLoader, AGameMissingAtItsPathIsLookedForInTheSaveArea) {
    const fs::path save = dir_ / "save";
    WriteFile(save / "level2.win", image_);
    struct SCase {
        std::string given, read;
    };
    // Only the file name is carried over: elsewhere/level2.win, in a folder that does not exist,
    // is read as save/level2.win.
    const SCase cases[] = {
        {(dir_ / "elsewhere" / "level2.win").string(), (save / "level2.win").string()},
        {game_, game_},  // found at its path: the save area is not consulted
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.given);
        CLogCapture log;
        ASSERT_TRUE(RunnerLoadGame(c.given.c_str()));
        // gamePath names the file that was really read, not the path that was asked for.
        EXPECT_EQ(Loader_State().gamePath, c.read);
        EXPECT_TRUE(log.Has("Loaded File " + c.read));
        RunnerUnloadGame();
    }
    std::string shown;
    Loader_Services().showMessage = [&](const char* text) { shown = text; };
    const std::string missing = (dir_ / "missing.win").string();
    CLogCapture log;
    EXPECT_THROW(RunnerLoadGame(missing.c_str()), SExitCalled);
    // When the save area has no such file either, the message names the path as it was given.
    EXPECT_EQ(shown, "Unable to find game!!: " + missing);
}

TEST_F(GameLoader, SecondPassKeepsTheFirstReturnGamePath) {
    const std::string other = (dir_ / "other.win").string();
    WriteFile(other, image_);
    CLogCapture log;
    ASSERT_TRUE(RunnerLoadGame(game_.c_str()));
    RunnerUnloadGame();
    ASSERT_TRUE(RunnerLoadGame(other.c_str()));
    EXPECT_EQ(Loader_State().gamePath, other);
    EXPECT_EQ(Loader_ReturnGamePath(), game_);
    // A chain of games comes back to where it began: the second game's switch returns to the
    // first game this process loaded, not to itself.
    Ondo_RegisterDeviceFunctions();
    // The call only records a pending switch in g_Runner; its exitString is the game to come back
    // to, which has to be the first path although the second game is the one loaded.
    OndoCalls::Call("zqw_player_run", {"third.win", "", "", ""});
    ASSERT_TRUE(g_Runner.pendingSwitch.has_value());
    EXPECT_EQ(g_Runner.pendingSwitch->exitString, game_);
    // TearDown does not clear the pending switch, so it is dropped here before another test can
    // see it.
    g_Runner.pendingSwitch.reset();
    Code_Function_FreeAll();
}

TEST_F(GameLoader, DebugSideFileIsUsedOnlyWhenItsLengthMatches) {
    // {tag, length}, then an INST chunk of two offsets.
    std::vector<uint8_t> side = {'D', 'B', 'G', ' ', 20, 0, 0, 0, 'I', 'N', 'S', 'T', 12, 0,
                                 0,   0,   2,   0,   0,  0, 9, 0, 0,   0,   9,   0,   0,  0};
    // The side file takes the name of the game file with its extension replaced, so data.win leads
    // to data.zqdebug. The outer length of 20 counts what follows the first 8 bytes of the 28; the
    // INST length of 12 covers the count word and two 4-byte offsets.
    WriteFile(dir_ / "data.zqdebug", side);
    CLogCapture log;
    ASSERT_TRUE(RunnerLoadGame(game_.c_str()));
    EXPECT_EQ(Loader_State().sideFilePath, (dir_ / "data.zqdebug").string());
    EXPECT_EQ(Loader_State().sideFile.instCount, 2u);
    EXPECT_NE(Loader_State().sideFile.inst, nullptr);
    RunnerUnloadGame();

    side[4] = 99;  // inconsistent length: silently not used
    // Now the length claims 99 bytes where 20 follow. The load must still succeed, because the
    // side file is optional.
    WriteFile(dir_ / "data.zqdebug", side);
    ASSERT_TRUE(RunnerLoadGame(game_.c_str()));
    EXPECT_EQ(Loader_State().sideFile.inst, nullptr);
}

TEST_F(GameLoader, PrepareStopsAtTheFirstFailingStep) {
    std::string shown;
    Loader_Services().showMessage = [&](const char* text) { shown = text; };
    Loader_Services().roomPrepare = [] { return false; };
    CLogCapture log;
    EXPECT_FALSE(PrepareGame());
    EXPECT_EQ(shown, "Failed to compile the actions in the objects.");
    // Each step logs its name before it runs, so the failing Room_Prepare appears in the log and
    // the step after it does not.
    EXPECT_TRUE(log.Has("Object_Prepare() \nRoom_Prepare() \n"));
    EXPECT_FALSE(log.Has("Sound_Prepare()"));

    Loader_ResetServices();
    // The reset that removed the failing roomPrepare hook removed the throwing exit too, so it is
    // installed again.
    InstallThrowingExit();
    CLogCapture all;
    EXPECT_TRUE(PrepareGame());
    EXPECT_TRUE(all.Has("Sound_Prepare() \nInitGraphics() \nFinished PrepareGame() \n"));
}

TEST_F(GameLoader, InitGraphicsSetsTheDisplayModeOnlyWhenAsked) {
    struct SCase {
        uint32_t flags;
        int depth, size, rate;
        // Holds depth, width, height and rate in the order setDisplayMode receives them.
        std::vector<int> mode;  // empty: not set
    };
    // Bit 0x80 decides whether the mode is set at all. The options are indices, not sizes: depth 2
    // means 32 bits, size 2 means 640x480 and rate 1 means 60. An index outside its table becomes
    // -1, and the call is still made, as the last case shows.
    const SCase cases[] = {
        {0, 2, 2, 1, {}},
        {0x80, 2, 2, 1, {32, 640, 480, 60}},
        {0x80, 1, 6, 5, {16, 1600, 1200, 120}},
        {0x80, 7, 0, -3, {-1, -1, -1, -1}},
    };
    std::vector<int> mode;
    Loader_Services().setDisplayMode = [&](int d, int w, int h, int r) { mode = {d, w, h, r}; };
    for (const SCase& c : cases) {
        // Emptied for each case, so a mode left by the case before cannot pass for a call that
        // never came.
        mode.clear();
        SPackGame game = FixtureGame();
        game.options.flags = c.flags;
        game.options.colourDepth = c.depth;
        game.options.displaySize = c.size;
        game.options.refreshRate = c.rate;
        std::vector<uint8_t> image = FormPack_Write(game);
        CLogCapture log;
        Walk(image);
        EXPECT_TRUE(InitGraphics());
        EXPECT_EQ(mode, c.mode);
        // Cuts off whatever Walk logged before graphics start, then compares to the end of the
        // log, so extra lines after the font step fail as well.
        EXPECT_EQ(log.Text().substr(log.Text().find("GR_D3D_Init()")),
                  "GR_D3D_Init()\nBackground_InitTextures()\nSprite_InitTextures()\n"
                  "Font_InitTextures()\n");
    }
    // A failed graphics start has to end InitGraphics before textures are set up.
    Loader_Services().graphicsInit = [](int, int, uint32_t) { return false; };
    CLogCapture log;
    EXPECT_FALSE(InitGraphics());
    EXPECT_FALSE(log.Has("Background_InitTextures()"));
}

}  // namespace
