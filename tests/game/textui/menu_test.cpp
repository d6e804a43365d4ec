// The default menu as this game's main-menu page lays it out, the menu list, and the forced
// page over a game: backdrop, input taken and handed back.
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

using TextyMenu = TextyTest;

// The places of every drawn label among the watched texts.
std::vector<std::pair<double, double>> Places(const std::vector<SDrawCall>& calls) {
    std::vector<std::pair<double, double>> places;
    for (const SDrawCall& call : calls)
        places.emplace_back(call.args[0], call.args[1]);
    return places;
}

TEST_F(TextyMenu, TheGamesMainMenuIsACentredColumn) {
    gm::Value chosen;
    StartWithPage(
        [&](CObjectInstance* dp) { chosen = gm::Script(dp, dp, res::script::dp_main_menu); });
    OpenPage();
    Watch({"draw_text"});
    Frames(1);
    const std::pair<const char*, std::pair<double, double>> expected[] = {{"SINGLE", {112, 80}},
                                                                          {"JOIN", {128, 100}},
                                                                          {"HOST", {128, 120}},
                                                                          {"CONTROLS", {96, 140}},
                                                                          {"REPLAY", {112, 160}}};
    for (const auto& [label, place] : expected) {
        const auto places = Places(TextCalls(label));
        ASSERT_EQ(places.size(), 2u) << label;  // the dark pass and the tinted one
        EXPECT_EQ(places[0], place) << label;
    }
    EXPECT_EQ(chosen.Real(), 0);
    // An empty label takes no room: HOST moves up into JOIN's place.
    gm::Set(Dp(), "texty_menu_text", "", 1);
    Watched().clear();
    Frames(1);
    EXPECT_TRUE(TextCalls("JOIN").empty());
    EXPECT_EQ(Places(TextCalls("HOST"))[0], (std::pair<double, double>{128, 100}));
    // A click hands back the entry's id, found by its index in the list.
    PointAt(130, 104);
    Frames(1);
    Press();
    Release();
    EXPECT_EQ(chosen.Real(), 4);
}

TEST_F(TextyMenu, ARowAlignsItsEntriesAndAScriptEntryRunsItsScript) {
    std::vector<double> chosen;
    StartWithPage([&](CObjectInstance* dp) {
        gm::Call(dp, dp, "draw_set_font", {gm::Global("myFont")});
        chosen.push_back(
            gm::Script(dp, dp, res::script::dp_texty_defmenu, {160, 40, 2, 2, 0.5}).Real());
    });
    gm::Set(Dp(), "texty_menu_items", 0);
    for (const auto& [text, type, id] : {std::tuple{"AB", 0, 9}, {"CDEF", 1, -5}})
        Run(res::script::dp_texty_menu_add, {text, type, id});
    gm::Set(Dp(), "texty_menu_text", "X#Y", 0);  // two lines: 16 wide, 32 high
    OpenPage();
    Watch({"draw_text"});
    Frames(1);
    // Right and bottom edges at the anchor: the row is 16 + 8 + 64 wide, 32 high.
    EXPECT_EQ(Places(TextCalls("X#Y"))[0], (std::pair<double, double>{72, 8}));
    EXPECT_EQ(Places(TextCalls("CDEF"))[0], (std::pair<double, double>{96, 24}));
    // A script entry whose id names no script is left alone, and the menu answers 0.
    PointAt(100, 28);
    Frames(1);
    chosen.clear();
    Press();
    Release();
    EXPECT_EQ(chosen, (std::vector<double>{0, 0}));
}

TEST_F(TextyMenu, AForcedPageDuringAGameTakesTheInputOverTheBackdrop) {
    int pages = 0;
    bool closes = false;
    StartWithPage([&](CObjectInstance* dp) {
        ++pages;
        if (closes) gm::Set(dp, "texty_override", -1);
    });
    Watch({"draw_rectangle"});
    OpenPage();  // in the menu room: no backdrop, ui_active untouched
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(Watched().empty());
    Run(res::script::dp_texty_override, {-1});
    gm::Set(Dp(), "ingame", 1);
    gm::Set(Dp(), "ui_active", 0);
    Run(res::script::dp_texty_override, {-2});
    EXPECT_EQ(Var("ui_active"), 1);
    Watched().clear();
    Frames(2);
    EXPECT_EQ(pages, 3);
    ASSERT_EQ(Watched().size(), 2u);
    EXPECT_EQ(Watched()[0].args, (std::vector<double>{0, 0, 320, 240, 0}));
    EXPECT_NEAR(Watched()[0].alpha, 0.9, 1.0 / 255);
    EXPECT_NEAR(CallReal("draw_get_alpha"), 1, 1.0 / 255);
    for (double closing : {-1.0, -1.00000000001}) {
        Run(res::script::dp_texty_override, {-2});
        Run(res::script::dp_texty_override, {closing});
        EXPECT_EQ(Var("ui_active"), 0) << closing;
    }
    pages = 0;
    Frames(1);
    EXPECT_EQ(pages, 0);
    // A page that closes itself hands the input back in the same frame.
    Run(res::script::dp_texty_override, {-2});
    closes = true;
    Frames(1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(Var("ui_active"), 0);
    // A forced page naming no script draws nothing and fails nothing.
    gm::Set(Dp(), "texty_override", 100000);
    Frames(1);
    EXPECT_EQ(Var("ui_active"), 1);
}

}  // namespace
}  // namespace game_test
