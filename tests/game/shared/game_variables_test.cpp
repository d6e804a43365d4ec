// Game variables through the real runner: game code's own variables in the compiled slots read
// the real 0 until written, whatever the unset-variable option says, while the named lists of
// the variable builtins keep the option; reads and writes on a target with no instance.

#include <cstdio>
#include <string_view>

#include "engine/base/exit_codes.h"
#include "engine/code/code_error.h"
#include "engine/platform/console_log.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

constexpr double kUnsetValue = 12345678.9;  // what the option makes a never-set named read give
constexpr int32_t kRow = 32000;

class GameVariables : public GameHarness {
protected:
    // A room with the stand-in dp and one probe, an object without events.
    void StartWithProbe() {
        StartEdited([](SPackGame& game) {
            game.objects[size_t(res::object::oReserved460)].name = "oProbe";
            SPackRoom room;
            room.index = int(game.rooms.size());
            room.name = "rVariables";
            room.width = 320;
            room.height = 240;
            room.instances.push_back({0, 0, res::object::dp, 200000});
            room.instances.push_back({10, 0, res::object::oReserved460, 200001});
            game.rooms.push_back(room);
            game.header.roomOrder.insert(game.header.roomOrder.begin(), room.index);
        });
        Frames(1);
        probe_ = gm::Instance(200001);
        ASSERT_NE(probe_, nullptr);
        CodeErrorState.lastError.clear();
    }
    // Run errors end the process; a death test reads their text from stderr.
    static void ErrorsToStderr() {
        DebugConsole().SetSink(
            [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); });
    }
    // The run error raised since the last look, then forgotten.
    std::string TakeError() { return std::exchange(CodeErrorState.lastError, std::string()); }
    CObjectInstance* probe_ = nullptr;
};

TEST_F(GameVariables, NeverWrittenReadsRealZeroInGameCode) {
    StartWithProbe();
    // Grown by writing a later element: the elements before it were never written.
    gm::Set(probe_, "udjatCounter", 7, 3);
    gm::SetGlobal("udjatBlink", 9, 2 * kRow + 3);
    const struct {
        const char* what;
        gm::Value value;
    } reads[] = {
        {"instance variable", gm::Get(probe_, "holdItem")},
        {"instance variable as a real", gm::GetReal(probe_, "hp")},
        {"global", gm::Global("pickupItem")},
        {"global as a real", gm::GlobalReal("favor")},
        {"element of an instance array", gm::Get(probe_, "udjatCounter", 1)},
        {"element of a 2-D global, an earlier row", gm::Global("udjatBlink", kRow + 1)},
        {"element of a 2-D global, the same row", gm::Global("udjatBlink", 2 * kRow)},
        {"another instance's variable", gm::GetOn(200001, "cost")},
    };
    for (const auto& read : reads) {
        EXPECT_TRUE(read.value.IsReal()) << read.what;
        EXPECT_EQ(read.value.Real(), 0) << read.what;
        EXPECT_FALSE(read.value.Truth()) << read.what;
    }
    EXPECT_EQ(TakeError(), "");
    EXPECT_EQ(gm::GetReal(probe_, "udjatCounter", 3), 7);
    EXPECT_EQ(gm::GlobalReal("udjatBlink", 2 * kRow + 3), 9);
    gm::Set(probe_, "holdItem", "Bow");
    gm::SetGlobal("pickupItem", 4);
    EXPECT_TRUE(gm::Get(probe_, "holdItem").Is("Bow"));
    EXPECT_EQ(gm::GlobalReal("pickupItem"), 4);

    // An index into a variable holding no array stays a run error, which ends the game.
    EXPECT_EXIT((ErrorsToStderr(), gm::Get(probe_, "holdItem", 1)),
                ::testing::ExitedWithCode(exit_code::kFatalScriptError),
                "trying to index a variable which is not an array");
}

TEST_F(GameVariables, TheNamedListsKeepTheOptionAndNeverReachSlots) {
    StartWithProbe();
    EXPECT_EQ(CallReal("variable_global_get", {}, "neverWrittenAnywhere"), kUnsetValue)
        << "the unset-variable option is on in this game";
    EXPECT_EQ(CallReal("variable_global_exists", {}, "neverWrittenAnywhere"), 0);

    gm::SetGlobal("pickupItem", 5);
    gm::Set(probe_, "holdItem", 6);
    EXPECT_EQ(CallReal("variable_global_get", {}, "pickupItem"), kUnsetValue);
    EXPECT_EQ(CallReal("variable_global_exists", {}, "pickupItem"), 0);
    EXPECT_EQ(gm::Call(probe_, probe_, "variable_local_exists", {"holdItem"}).Real(), 0);
    EXPECT_NE(gm::Call(probe_, probe_, "variable_local_get", {"holdItem"}).Real(), 6);
    // The local write stores nothing where there are slots.
    gm::Call(probe_, probe_, "variable_local_set", {"holdItem", 8});
    EXPECT_EQ(gm::GetReal(probe_, "holdItem"), 6);
    gm::Call(nullptr, nullptr, "variable_global_set", {"pickupItem", 9});
    EXPECT_EQ(gm::GlobalReal("pickupItem"), 5);
}

// A built-in variable's name reaches the built-in variable itself in the local forms, even
// on an instance that keeps its own variables in slots.
TEST_F(GameVariables, ABuiltInVariablesNameReachesItInTheLocalForms) {
    StartWithProbe();
    gm::Call(probe_, probe_, "variable_local_set", {"x", 10});
    EXPECT_EQ(gm::GetReal(probe_, "x"), 10);
    EXPECT_EQ(gm::Call(probe_, probe_, "variable_local_get", {"x"}).Real(), 10);
    EXPECT_EQ(gm::Call(probe_, probe_, "variable_local_exists", {"x"}).Real(), 1);
}

TEST_F(GameVariables, AnotherInstanceThatIsNotThere) {
    StartWithProbe();
    ASSERT_EQ(InstanceCount(res::object::oBall), 0);
    gm::Value kept = "kept";
    EXPECT_FALSE(gm::ReadOn(res::object::oBall, "cost", &kept));
    EXPECT_TRUE(kept.Is("kept")) << "the out value keeps what it held";
    EXPECT_FALSE(gm::ReadOn(res::object::oBall, "x", &kept));
    EXPECT_TRUE(kept.Is("kept"));
    EXPECT_TRUE(gm::GetOn(res::object::oBall, "cost").IsUndefined());
    EXPECT_TRUE(gm::GetOn(res::object::oBall, "x").IsUndefined());
    EXPECT_EQ(TakeError(), "");

    gm::SetOn(res::object::oBall, "cost", 3);
    EXPECT_EQ(TakeError(), "") << "a game variable written nowhere is no error";
    EXPECT_EQ(gm::GetReal(probe_, "cost"), 0);
    EXPECT_EXIT((ErrorsToStderr(), gm::SetOn(res::object::oBall, "x", 3)),
                ::testing::ExitedWithCode(exit_code::kFatalScriptError),
                "Unable to find any instance for object index '65'");
}

}  // namespace
}  // namespace game_test
