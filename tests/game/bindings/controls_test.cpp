// Control set-up and the controls file: the game's counts, two schemes through a save and a
// load, and files without schemes, or with more than the scheme arrays hold, leaving the
// present ones.
#include "tests/game/bindings/bindings_fixture.h"

namespace game_test {
namespace {

class Controls : public BindingsTest {
protected:
    std::string Text(const char* name, int index) { return gm::Get(dp_, name, index).Text(); }
    double Load(const char* file) { return Run(res::script::dp_input_ini_load, {file}).Real(); }
};

TEST_F(Controls, TheGamesButtonsGiveFifteenButtonsInOneWord) {
    StartBindings();
    DefineGameButtons();
    EXPECT_EQ(gm::GetReal(dp_, "buttons"), 15);
    EXPECT_EQ(gm::GetReal(dp_, "button_cells"), 1);
    EXPECT_EQ(gm::GetReal(dp_, "axes"), 0);
    EXPECT_EQ(gm::GetReal(dp_, "posc"), 0);
    EXPECT_EQ(gm::GetReal(dp_, "schemes"), 1);
    EXPECT_EQ(Text("scheme_name", 0), "Default");
    EXPECT_EQ(Text("button_name", 14), "Controls") << "named buttons keep their names";
}

TEST_F(Controls, TwoSchemesSurviveASaveAndALoad) {
    StartBindings();
    DefineGameButtons();
    gm::Set(dp_, "schemes", 2);
    gm::Set(dp_, "scheme_name", "Pad", 1);
    Run(res::script::dp_scheme_copy, {1, 0});
    EXPECT_EQ(Text("scheme_name", 1), "Default") << "the copy carries the name";
    gm::Set(dp_, "scheme_name", "Pad", 1);
    gm::Set(dp_, "button", "gp_start", 32000 + 0);
    Run(res::script::dp_input_ini_save, {"controls.ini"});

    gm::Set(dp_, "schemes", 1);
    gm::Set(dp_, "scheme_name", "Other", 1);
    gm::Set(dp_, "button", "", 32000 + 0);
    Load("controls.ini");
    EXPECT_EQ(gm::GetReal(dp_, "schemes"), 2);
    EXPECT_EQ(Text("scheme_name", 0), "Default");
    EXPECT_EQ(Text("scheme_name", 1), "Pad");
    EXPECT_EQ(Text("button", 0), "escape");
    EXPECT_EQ(Text("button", 14), "F10");
    EXPECT_EQ(Text("button", 32000 + 0), "gp_start");
    EXPECT_EQ(Text("button", 32000 + 5), "z");
}

TEST_F(Controls, AFileWithoutSchemesLeavesThePresentOnes) {
    StartBindings();
    DefineGameButtons();
    // 257 is past the most schemes a file holds, 35000 took 15 s, 70000 rows would index past
    // a 32-bit cell number, and 1e12 would read sections for ever.
    for (const char* count : {"0", "-2", "257", "35000", "70000", "1e12"}) {
        gm::Call(dp_, dp_, "ini_open", {"none.ini"});
        gm::Call(dp_, dp_, "ini_write_string", {"general", "schemes", count});
        gm::Call(dp_, dp_, "ini_close");
        gm::Set(dp_, "button", "escape", 0);
        EXPECT_EQ(Load("none.ini"), 0) << count;
        EXPECT_EQ(gm::GetReal(dp_, "schemes"), 1) << count;
        EXPECT_EQ(Text("button", 0), "escape") << count;
    }
}

TEST_F(Controls, ANewLocalPlayerGetsTheLowestFreeScheme) {
    StartBindings();
    gm::Set(dp_, "schemes", 3);
    gm::Set(dp_, "players", 2);
    for (int k = 0; k < 2; ++k) {
        gm::Set(dp_, "p_active", 1, k);
        gm::Set(dp_, "p_local", 1, k);
        gm::Set(dp_, "p_scheme", k * 2, k);  // schemes 0 and 2 in use
    }
    // A fallback no scheme has tells "all in use" apart from "scheme 0 is free".
    constexpr double kFallback = 7;
    EXPECT_EQ(Run(res::script::dp_scheme_next, {kFallback}).Real(), 1);
    gm::Set(dp_, "p_scheme", 1, 1);
    gm::Set(dp_, "schemes", 2);
    EXPECT_EQ(Run(res::script::dp_scheme_next, {kFallback}).Real(), kFallback) << "all in use";
    EXPECT_EQ(Run(res::script::dp_scheme_next, {0}).Real(), 0) << "the callers' fallback";
    gm::Set(dp_, "p_local", 0, 0);
    EXPECT_EQ(Run(res::script::dp_scheme_next, {kFallback}).Real(), 0)
        << "a remote slot does not count";
    gm::Set(dp_, "p_local", 1, 0);
    gm::Set(dp_, "p_scheme", -1, 0);
    EXPECT_EQ(Run(res::script::dp_scheme_next, {kFallback}).Real(), 0)
        << "a slot asking again holds no scheme";
}

}  // namespace
}  // namespace game_test
