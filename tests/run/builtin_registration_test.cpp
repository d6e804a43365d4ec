// The builtin groups register in their fixed order, each after its console word.
#include "engine/run/builtin_registration.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/code/code_function.h"
#include "engine/debug/console.h"
#include "engine/io/gamepad_slots.h"
#include "engine/run/command_line.h"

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
    InitQVSFunctions();
    // The words alone: starting the gamepads logs a line for each slot it makes, and the save
    // area logs its folder when a group is the first to ask for it.
    std::string words = log_;
    for (const char* other : {"GAMEPAD: ", "SavePrePend = "})
        for (size_t at; (at = words.find(other)) != std::string::npos;)
            words.erase(at, words.find('\n', at) - at + 1);
    EXPECT_EQ(words,
              "HighScore..Game..Math..Graphic..Action..File..Resource..Interaction..3D..Particle.."
              "Misc..DS..Sound..Physics..Gamepad..Buffers..Networking..Shaders..Ondo..Fini\n");
    // Game before math before graphics before resources before misc; inside misc the external
    // builtins follow event_perform_object and the date builtins come last.
    EXPECT_LT(Id("mp_grid_create"), Id("is_real"));
    EXPECT_LT(Id("is_real"), Id("draw_set_color"));
    EXPECT_LT(Id("draw_set_color"), Id("path_add"));
    EXPECT_LT(Id("path_add"), Id("event_inherited"));
    EXPECT_EQ(Id("external_define"), Id("event_perform_object") + 1);
    EXPECT_LT(Id("external_call8"), Id("show_debug_message"));
    EXPECT_LT(Id("variable_local_array2_set"), Id("date_current_datetime"));
    // The maker group opens with the web-address builtins, ahead of the digests.
    EXPECT_EQ(Id("url_open_full"), Id("url_open") + 2);
    EXPECT_LT(Id("url_open_full"), Id("md5_string_utf8"));
}

TEST_F(BuiltinRegistration, SteamSupportLeavesTheExternalBuiltinsOut) {
    CommandLine_Options().steam = true;
    InitQVSFunctions();
    EXPECT_EQ(Id("external_define"), -1);
    EXPECT_EQ(Id("show_debug_message"), Id("event_perform_object") + 1);
}

}  // namespace
