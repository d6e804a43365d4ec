// The builtin groups register in their fixed order, each after its console word.
#include "engine/run/builtin_registration.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/command_line.h"
#include "engine/code/code_function.h"
#include "engine/io/gamepad_slots.h"
#include "engine/platform/console_log.h"
#include "engine/run/module_wiring.h"

namespace {

class BuiltinRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        Code_Function_FreeAll();
        previous_ = RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
        RunnerConsole().SetEchoToStdout(false);
    }
    void TearDown() override {
        Code_Function_FreeAll();
        Gamepad_Shutdown();
        CommandLine_Options().steam = false;
        RunnerConsole().SetSink(previous_);
        RunnerConsole().SetEchoToStdout(true);
    }
    static int Id(const char* name) {
        int id = -1;
        return Code_Function_Lookup(name, &id) ? id : -1;
    }
    std::string log_;
    TConsole::Sink previous_;
};

TEST_F(BuiltinRegistration, GroupsFollowTheirWordsAndTheMiscGroupKeepsItsOrder) {
    InitQVSFunctions(Runner_RoomRegistrars());
    // The words alone: starting the gamepads logs a line for each slot it makes, the save
    // area logs its folder when a group is the first to ask for it, and without a game the
    // achievement cache's name is refused there.
    std::string words = log_;
    for (const char* other : {"GAMEPAD: ", "SavePrePend = ", "Error! not allowing save"})
        for (size_t at; (at = words.find(other)) != std::string::npos;)
            words.erase(at, words.find('\n', at) - at + 1);
    EXPECT_EQ(
        words,
        "HighScore..Game..Math..Graphic..Action..File..Resource..Interaction..3D..Particle.."
        "Misc..DS..Sound..Physics..Gamepad..Buffers..Networking..Shaders..InitPushFunctions..."
        "Ondo..Fini\n");
    // Game before math before graphics before resources before misc; inside misc the external
    // builtins follow event_perform_object and the date builtins come last.
    EXPECT_LT(Id("mp_grid_create"), Id("is_real"));
    EXPECT_LT(Id("is_real"), Id("draw_set_color"));
    EXPECT_LT(Id("draw_set_color"), Id("path_add"));
    EXPECT_LT(Id("path_add"), Id("event_inherited"));
    EXPECT_EQ(Id("external_define"), Id("event_perform_object") + 1);
    EXPECT_EQ(Id("window_handle"), Id("external_call8") + 1);
    EXPECT_EQ(Id("show_debug_message"), Id("window_device") + 1);
    EXPECT_LT(Id("external_call8"), Id("show_debug_message"));
    EXPECT_LT(Id("variable_local_array2_set"), Id("date_current_datetime"));
    // The interaction group's dialogs follow its joystick builtins, the file dialogs last.
    EXPECT_EQ(Id("show_message"), Id("joystick_direction") + 1);
    EXPECT_EQ(Id("get_login_async"), Id("show_message") + 8);
    EXPECT_EQ(Id("get_open_filename"), Id("show_error") + 1);
    EXPECT_EQ(Id("get_directory_alt"), Id("get_open_filename") + 5);
    EXPECT_LT(Id("get_directory_alt"), Id("part_type_create"));
}

TEST_F(BuiltinRegistration, SteamSupportLeavesTheExternalBuiltinsOut) {
    CommandLine_Options().steam = true;
    InitQVSFunctions(Runner_RoomRegistrars());
    EXPECT_EQ(Id("external_define"), -1);
    EXPECT_EQ(Id("window_handle"), Id("event_perform_object") + 1);
}

}  // namespace
