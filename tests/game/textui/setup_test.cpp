// The text interface's set-up with this game's hooks: menu entries by option flags, the
// defaults the pages read, the connection settings from "network.ini", and the device
// pictures' dispatch.
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

using TextySetUp = TextyTest;

// Without k this reads a plain variable, with k one element of an array.
std::string Text(CObjectInstance* dp, const char* name, int k = gm::kNoIndex) {
    return gm::Get(dp, name, k).Str();
}

TEST_F(TextySetUp, MenuEntriesNamesChatPlaceAndDefaultConnection) {
    StartMenu();
    ASSERT_EQ(Var("texty_menu_items"), 5);
    // The ids have gaps, so an entry's position in the menu does not give its id.
    const std::pair<const char*, double> entries[] = {
        {"SINGLE", 1}, {"JOIN", 3}, {"HOST", 4}, {"CONTROLS", 6}, {"REPLAY", 7}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Text(Dp(), "texty_menu_text", k), entries[k].first);
        EXPECT_EQ(At("texty_menu_id", k), entries[k].second) << k;
        EXPECT_EQ(At("texty_menu_type", k), 0) << k;
    }
    EXPECT_EQ(Text(Dp(), "texty_infotext"), "v1111");
    EXPECT_EQ(Text(Dp(), "texty_player_name", 0), "P1");
    EXPECT_EQ(Text(Dp(), "texty_player_name", 1), "P2");
    EXPECT_EQ(At("texty_player_color", 1), -1);
    const std::pair<const char*, double> values[] = {
        {"texty_chat_limit", 10}, {"texty_chat_x", 10},     {"texty_chat_y", 230},
        {"texty_chat_ingame", 0}, {"texty_override", -1},   {"texty_focus", -1},
        {"texty_tab", -1},        {"texty_layout_init", 0}, {"s_port", 5394},
        {"c_mport", 5394},        {"ui_hpad", 8},           {"ui_vpad", 4}};
    for (const auto& [name, value] : values)
        EXPECT_EQ(Var(name), value) << name;
    EXPECT_EQ(Text(Dp(), "c_mip"), "127.0.0.1");
    EXPECT_EQ(Text(Dp(), "texty_trim_chars"), "\r\n\t ");
    for (const char* name : {"s_password", "c_password"})
        EXPECT_TRUE(gm::Get(Dp(), name).Is("")) << name;
    // Starting up reads the settings but does not create the file.
    EXPECT_FALSE(Saved("network.ini"));
}

TEST_F(TextySetUp, NetworkIniGivesOnlyWhatItHoldsAndNeverThePasswords) {
    // The file must be there before the start, which reads it. It holds neither an address nor a
    // client port, so those keep their defaults.
    WriteSaved("network.ini", "[Server]\nport=7000\npassword=secret\n");
    StartMenu();
    EXPECT_EQ(Var("s_port"), 7000);
    EXPECT_EQ(Var("c_mport"), 5394);
    EXPECT_EQ(Text(Dp(), "c_mip"), "127.0.0.1");
    EXPECT_TRUE(gm::Get(Dp(), "s_password").Is(""));
}

TEST_F(TextySetUp, AFlagOfExactlyHalfIsOff) {
    StartMenu();
    gm::Set(Dp(), "ui_opt_replay", 0.5);
    gm::Set(Dp(), "ui_opt_single", 0.5000001);
    // Running the set-up again rebuilds the menu from the changed flags. Replay at 0.5 drops out
    // and Single, just above it, stays, which leaves four of the five entries. Run by itself the
    // script gives "Single", where the started menu reads "SINGLE".
    EXPECT_EQ(Run(res::script::dp_texty_init).Real(), 1);
    ASSERT_EQ(Var("texty_menu_items"), 4);
    EXPECT_EQ(Text(Dp(), "texty_menu_text", 0), "Single");
    EXPECT_EQ(Text(Dp(), "texty_menu_text", 3), "Controls");
}

TEST_F(TextySetUp, PictureDispatchTruncatesTheTypeAndAsksForNames) {
    StartMenu();
    // The type is cut toward zero, not rounded: 2.9 is still the mouse, and -0.5 becomes 0, the
    // keyboard. Types that give no picture, such as 3 and -1, answer 0 and leave the name alone.
    const std::pair<double, const char*> types[] = {
        {0, "Keyboard"},    {1, "Gamepad"}, {2, "Mouse"},  {2.9, "Mouse"}, {1.5, "Gamepad"},
        {-0.5, "Keyboard"}, {3, nullptr},   {-1, nullptr}, {10, nullptr}};
    for (const auto& [type, name] : types) {
        // Cleared for each case, so that a name left by the case before cannot pass for an answer.
        gm::Set(Dp(), "texty_layout_name", "");
        const double answer = Run(res::script::dp_texty_layout_call, {type, 0, 0, -1}).Real();
        EXPECT_EQ(answer, name ? 1 : 0) << type;
        EXPECT_EQ(Text(Dp(), "texty_layout_name"), name ? name : "") << type;
    }
}

}  // namespace
}  // namespace game_test
