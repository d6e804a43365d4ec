// The error path as the runner's own start-up wires it: a game whose Create event raises an
// error, run through the real hook table in a child process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/exit_codes.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_value.h"
#include "engine/loader/game_loader.h"
#include "engine/platform/console_log.h"
#include "engine/run/runner.h"
#include "tools/formpack/pack_game.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kAbortOnAllErrors = 0x200000;

void CallBuiltin(CObjectInstance* self, const char* name, std::vector<double> numbers) {
    int id = -1;
    if (!Code_Function_Lookup(name, &id)) return;
    std::vector<VMValue> values(numbers.size());
    std::vector<VMValue*> args;
    for (size_t i = 0; i < numbers.size(); ++i) {
        VMValue_SetReal(&values[i], numbers[i]);
        args.push_back(&values[i]);
    }
    VMValue result;
    VMValue_SetUndefined(&result);
    VM_CallBuiltin(self, self, &result, static_cast<int>(args.size()), id, args.data());
    VMValue_Free(&result);
}

// Create: a builtin's non-fatal error (a surface that does not exist), twice.
void BrokenCreate(CObjectInstance* self, CObjectInstance*) {
    CallBuiltin(self, "draw_surface", {4321, 0, 0});
    CallBuiltin(self, "draw_surface", {4322, 0, 0});
}
// Create: a script's own fatal report, after which the script still runs to its end.
void ShowErrorCreate(CObjectInstance* self, CObjectInstance*) {
    int id = -1;
    ASSERT_TRUE(Code_Function_Lookup("show_error", &id));
    VMValue text, abort, result;
    VMValue_SetString(&text, "Slots cannot be released mid-game.");
    VMValue_SetReal(&abort, 1);
    VMValue_SetUndefined(&result);
    VMValue* args[] = {&text, &abort};
    VM_CallBuiltin(self, self, &result, 2, id, args);
    DebugConsole().Output("the script ran on\n");
    VMValue_Free(&text);
    VMValue_Free(&result);
}
TEventFunction g_create = BrokenCreate;
void RunCreate(CObjectInstance* self, CObjectInstance* other) {
    g_create(self, other);
}
// Step: says that the game ran on, then ends it.
void BrokenStep(CObjectInstance* self, CObjectInstance*) {
    DebugConsole().Output("the game ran on\n");
    CallBuiltin(self, "game_end", {});
}

const SCompiledCodeEntry kCode[] = {
    {"qvs_Object_oBroken_Create_0", RunCreate, nullptr},
    {"qvs_Object_oBroken_Step_0", BrokenStep, nullptr},
};
SCompiledVarRef* g_noVariables[] = {nullptr};
SCompiledFuncRef* g_noFunctions[] = {nullptr};

CompiledGameDescriptor* BrokenDescriptor(CompiledGameDescriptor* d) {
    *d = CompiledGameDescriptor{};
    d->compiledEntryCount = 2;
    d->variableRefs = g_noVariables;
    d->functionRefs = g_noFunctions;
    d->codeTable = kCode;
    return d;
}

std::vector<uint8_t> BrokenGame(uint32_t optionFlags) {
    SPackGame g;
    g.header.fileName = "Broken";
    g.header.gameName = "BrokenGame";
    g.header.displayName = "Broken Game";
    g.options.flags = optionFlags;
    SPackObject object;
    object.index = 0;
    object.name = "oBroken";
    object.events = {{0, 0, 0}, {3, 0, 1}};
    g.objects.push_back(object);
    SPackRoom room;
    room.index = 0;
    room.name = "rOnly";
    room.instances = {{16, 16, 0, 100001}};
    g.rooms.push_back(room);
    return FormPack_Write(g);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RunnerErrorPath : public ::testing::Test {
protected:
    // The child runs the test again from the start in a fresh process: it takes the parent's
    // folder from the environment, so both read and write the same files.
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* inherited = std::getenv(kFolderVariable)) {
            dir_ = inherited;
            return;
        }
        dir_ = fs::path(testing::TempDir()) /
               ("runner_error_path_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "save");
        setenv(kFolderVariable, dir_.c_str(), 1);
        owner_ = true;
    }
    void TearDown() override {
        if (!owner_) return;
        unsetenv(kFolderVariable);
        fs::remove_all(dir_);
    }

    // Runs the game through Runner_Run in a child; the child's debug console goes to a file.
    void RunExpecting(uint32_t optionFlags, const std::string& switches, int exitCode) {
        const fs::path game = dir_ / "broken.win";
        const std::vector<uint8_t> image = BrokenGame(optionFlags);
        std::ofstream(game, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        const std::string command =
            switches + " -game \"" + game.string() + "\" -output \"" + output().string() + "\"";
        const std::string saveArea = (dir_ / "save").string();
        EXPECT_EXIT(
            {
                setenv("XDG_DATA_HOME", saveArea.c_str(), 1);
                Loader_SetDescriptorSource(BrokenDescriptor);
                std::_Exit(Runner_Run(command));
            },
            ::testing::ExitedWithCode(exitCode), "");
    }
    fs::path output() const { return dir_ / "debug.txt"; }
    static constexpr const char* kFolderVariable = "DELVANIX_TEST_ERROR_PATH_FOLDER";
    fs::path dir_;
    bool owner_ = false;
};

TEST_F(RunnerErrorPath, AnAbortedErrorEndsTheRunWithTheFatalCodeAndNamesTheEvent) {
    struct SCase {
        const char* name;
        uint32_t optionFlags;
        std::string switches;
    };
    // The headless dialog answers Abort; under -noerrors only the game option aborts.
    const SCase cases[] = {
        {"dialog answers abort", 0, ""},
        {"abort on every error", kAbortOnAllErrors, "-noerrors"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunExpecting(c.optionFlags, c.switches, exit_code::kFatalScriptError);
        const std::string text = ReadText(output());
        EXPECT_NE(text.find("ERROR in\naction number 1\nof Create Event\nfor object oBroken:\n\n\n"
                            "Trying to use non-existing surface."),
                  std::string::npos)
            << text;
        // Aborted: the second error is not shown and the game does not run on.
        EXPECT_EQ(text.find("ERROR!!! :: "), text.rfind("ERROR!!! :: ")) << text;
        EXPECT_EQ(text.find("the game ran on"), std::string::npos) << text;
        fs::remove(output());
    }
}

// With or without the dialog: -noerrors only writes the report to the console.
TEST_F(RunnerErrorPath, ShowErrorWithAbortEndsTheRunWithTheFatalCode) {
    for (const std::string switches : {"", "-noerrors"}) {
        SCOPED_TRACE(switches);
        g_create = ShowErrorCreate;
        RunExpecting(0, switches, exit_code::kFatalScriptError);
        g_create = BrokenCreate;
        const std::string text = ReadText(output());
        EXPECT_NE(text.find("FATAL ERROR in\naction number 1\nof Create Event\nfor object "
                            "oBroken:\n\n\nSlots cannot be released mid-game."),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("the script ran on"), std::string::npos) << text;
        EXPECT_EQ(text.find("the game ran on"), std::string::npos) << text;
        fs::remove(output());
    }
}

TEST_F(RunnerErrorPath, WithoutAnAbortTheGameRunsOnAndEndsCleanly) {
    RunExpecting(0, "-noerrors", exit_code::kClean);
    const std::string text = ReadText(output());
    EXPECT_NE(text.find("of Create Event\nfor object oBroken"), std::string::npos) << text;
    EXPECT_NE(text.find("the game ran on"), std::string::npos) << text;
}

}  // namespace
