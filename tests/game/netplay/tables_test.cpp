// Table cases of the controller's small scripts: integer widths, the buffer pool's order, the
// slot count's bounds, the input delay's rounding and bounds, and the lobby log's length.
#include <cstdio>

#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {
namespace {

using NetplayTables = NetplayTest;

TEST_F(NetplayTables, IntegerWidths) {
    StartMenu();
    const std::pair<double, double> cases[] = {{127, 1},   {128, 2},   {-128, 1},   {-129, 2},
                                               {32767, 2}, {32768, 4}, {-32768, 2}, {-32769, 4},
                                               {0, 1},     {-1, 1}};
    for (const auto& [value, width] : cases)
        EXPECT_EQ(Run(res::script::buffer_isize, {value}).Real(), width) << value;
}

TEST_F(NetplayTables, ThePoolHandsOutTheLastBufferFirst) {
    StartMenu();
    gm::Set(Dp(), "buffer_cache_length", 0);
    const double a = Run(res::script::dp_buffer_create, {10}).Real();
    const double b = Run(res::script::dp_buffer_create, {10}).Real();
    EXPECT_NE(a, b);
    EXPECT_EQ(CallReal("buffer_get_size", {a}), 1024);
    Run(res::script::dp_buffer_free, {a});
    Run(res::script::dp_buffer_free, {b});
    EXPECT_EQ(Run(res::script::dp_buffer_create, {10}).Real(), b);
    EXPECT_EQ(Run(res::script::dp_buffer_create, {5000}).Real(), a);
    EXPECT_EQ(CallReal("buffer_get_size", {a}), 5000);
    EXPECT_EQ(CallReal("buffer_tell", {a}), 0);
}

// A cell of a game array is read where the array lies; anything else reads 0, a built-in
// array variable too (read whole, through its getter, it is no array).
TEST_F(NetplayTables, CellsReadGameArraysAndNothingElse) {
    StartMenu();
    CObjectInstance* dp = Dp();
    np::Put(dp, "cell_probe", 7, 2);
    np::Put2(dp, "cell_grid", 9, 1, 3);
    gm::Set(dp, "cell_plain", 4);
    gm::Set(dp, "alarm", 5, 1);
    struct SCase {
        const char* name;
        int row, column;
        double value;
    };
    const SCase cases[] = {{"cell_probe", 0, 2, 7}, {"cell_probe", 0, 1, 0},
                           {"cell_probe", 0, 3, 0}, {"cell_probe", 1, 0, 0},
                           {"cell_grid", 1, 3, 9},  {"cell_grid", 0, 3, 0},
                           {"cell_plain", 0, 0, 0}, {"cell_never", 0, 0, 0},
                           {"alarm", 0, 1, 0},      {"alarm", 0, 0, 0}};
    for (const SCase& c : cases) {
        // Names held in a buffer, so that each case reaches the name it holds.
        char name[16] = {};
        std::snprintf(name, sizeof name, "%s", c.name);
        EXPECT_EQ(np::CellR(dp, name, c.row, c.column), c.value)
            << c.name << "[" << c.row << ", " << c.column << "]";
    }
    EXPECT_EQ(np::AtR(dp, "cell_probe", 2), 7) << "a literal's call site";
}

TEST_F(NetplayTables, SlotCountsStayWithinTheBounds) {
    StartMenu();
    Run(res::script::dp_hostlocal);
    EXPECT_EQ(Var("players"), 2);
    EXPECT_EQ(Run(res::script::dp_slots, {2}).Real(), 0);
    const std::pair<double, double> cases[] = {{0, 1}, {10, 2}, {1, 1}};
    for (const auto& [asked, slots] : cases) {
        Run(res::script::dp_slots, {asked});
        EXPECT_EQ(Var("players"), slots) << asked;
    }
    // Without an upper bound ten slots are ten; the added ones come in empty.
    gm::Set(Dp(), "maxplayers", 0);
    EXPECT_EQ(Run(res::script::dp_slots, {10}).Real(), 1);
    EXPECT_EQ(Var("players"), 10);
    EXPECT_EQ(At("p_active", 9), 0);
    EXPECT_EQ(At("p_scheme", 9), -1);
}

TEST_F(NetplayTables, TheDelayIsRoundedAndBounded) {
    StartMenu();
    Run(res::script::dp_hostlocal);
    EXPECT_EQ(Var("delay"), 0);
    const std::pair<double, double> local[] = {{2.6, 3}, {2.5, 2}, {3.5, 4}, {40, 15}, {-5, 0}};
    for (const auto& [asked, delay] : local) {
        Run(res::script::dp_delay_set, {asked});
        EXPECT_EQ(Var("delay"), delay) << asked;
    }
    EXPECT_EQ(Run(res::script::dp_delay_set, {0}).Real(), 0);  // unchanged
    gm::Set(Dp(), "online", 1);  // an online host without clients sends to no one
    Run(res::script::dp_delay_set, {-5});
    EXPECT_EQ(Var("delay"), 1);
    gm::Set(Dp(), "framerate", 200);
    Run(res::script::dp_delay_set, {100});
    EXPECT_EQ(Var("delay"), 63);
}

TEST_F(NetplayTables, TheLobbyLogKeepsTheTwentyNewestLines) {
    StartMenu();
    for (int k = 1; k <= 21; ++k)
        Run(res::script::dp_lobby_show, {"line " + std::to_string(k)});
    EXPECT_EQ(Var("lobby_chat_lines"), 20);
    EXPECT_EQ(gm::Get(Dp(), "lobby_chat_line", 0).Str(), "line 21");
    EXPECT_EQ(gm::Get(Dp(), "lobby_chat_line", 19).Str(), "line 2");
    Run(res::script::dp_lobby_show, {"a#b"});
    EXPECT_EQ(gm::Get(Dp(), "lobby_chat_line", 0).Str(), "a\\#b");
    EXPECT_EQ(Run(res::script::dp_lobby_say, {""}).Real(), 0);
    EXPECT_EQ(gm::Get(Dp(), "lobby_chat_line", 0).Str(), "a\\#b");
}

}  // namespace
}  // namespace game_test
