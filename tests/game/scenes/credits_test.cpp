// The credits rooms' timing from the fade-in to the room's end, the skip, and the pages drawn.
#include "engine/base/run_state.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

constexpr int kAttack = 6;

class CreditsRoom : public RunStateRoom {
protected:
    CObjectInstance* Controller(int object) { return First(object); }
    // Frames until the check holds, counting the one that makes it hold; -1 past the limit.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int k = 1; k <= limit; ++k) {
            Frames(1);
            if (done()) return k;
        }
        return -1;
    }
    void HoldAttack(bool held) { dp.down[0][0] = held ? 1u << kAttack : 0u; }
};

TEST_F(CreditsRoom, TheNightRollShowsSevenPages139Or239StepsEachAndEndsTheGameAfterTheCamelLeaves) {
    StartIn(res::room::rCredits1);
    CObjectInstance* credits = Controller(res::object::oCredits1);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(InstanceCount(res::object::oIntroBG), 1);
    EXPECT_EQ(FramesUntil([&] { return GetReal(credits, "fadeIn") == 0; }, 20), 11);
    // Attack held before the camel comes does nothing.
    HoldAttack(true);
    Frames(19);
    EXPECT_EQ(InstanceCount(res::object::oCamel), 0);
    EXPECT_EQ(GetReal(credits, "fadeOut"), 0);
    HoldAttack(false);
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oCamel), 1);
    // The scrolling starts with the camel in the middle, where it waits.
    ASSERT_GT(FramesUntil([&] { return GetReal(credits, "scrolling") == 1; }, 200), 150);
    EXPECT_LE(GetReal(First(res::object::oCamel), "x"), 160);
    EXPECT_EQ(GetReal(First(res::object::oCamel), "status"), 1);
    // Each page's alarm sets the later-numbered alarms that hide it and show the next, and
    // those count their first step in the same alarm stage: 139 or 239 steps shown, 40 hidden.
    const int pages[] = {20, 199, 378, 557, 736, 1015, 1294};
    int elapsed = 0;
    for (int page = 1; page <= 7; ++page) {
        const int k = FramesUntil([&] { return GetReal(credits, "drawStatus") == page; }, 400);
        ASSERT_GT(k, 0) << "page " << page;
        elapsed += k;
        EXPECT_EQ(elapsed, pages[page - 1]) << "page " << page;
        const int hidden = FramesUntil([&] { return GetReal(credits, "drawStatus") == 0; }, 300);
        elapsed += hidden;
        EXPECT_EQ(hidden, page <= 4 ? 139 : 239) << "page " << page;
    }
    EXPECT_EQ(elapsed + FramesUntil([&] { return GetReal(credits, "scrolling") == 0; }, 100), 1573);
    CObjectInstance* camel = First(res::object::oCamel);
    EXPECT_EQ(GetReal(camel, "status"), 2);
    const int columns = InstanceCount(res::object::oDesertTopScroll);
    Frames(40);
    EXPECT_EQ(InstanceCount(res::object::oDesertTopScroll), columns);  // the strip stands still
    ASSERT_GT(FramesUntil([&] { return GetReal(credits, "fadeOut") == 1; }, 200), 0);
    EXPECT_LT(GetReal(camel, "x"), -64);
    // Ten steps of fading, the first the one that set it; the game ends on the eleventh.
    EXPECT_EQ(FramesUntil([&] { return !g_RunGlobals.running; }, 20), 10);
}

TEST_F(CreditsRoom, ASkipInTheDayRollClearsThePressesAndTheRunIsRecordedBeforeTheHighScores) {
    StubScript("scrUpdateHighscores");
    StartIn(res::room::rCredits2);
    CObjectInstance* credits = Controller(res::object::oCredits2);
    ASSERT_NE(credits, nullptr);
    Frames(31);
    ASSERT_EQ(InstanceCount(res::object::oCamel), 1);
    ASSERT_EQ(InstanceCount(res::object::oCaravan), 1);
    CObjectInstance* pad = gm::Instance(gm::Global("gamepad").Int());
    ASSERT_NE(pad, nullptr);
    gm::Set(pad, "attackPressed", 1);
    HoldAttack(true);
    Frames(1);
    HoldAttack(false);
    EXPECT_EQ(GetReal(credits, "fadeOut"), 1);
    EXPECT_EQ(GetReal(pad, "attackPressed"), 0);
    // Ten steps of fading counting the skip's own; the room changes on the eleventh.
    EXPECT_EQ(FramesUntil([&] { return GetReal(Dp(), "room") == res::room::rHighscores; }, 20), 10);
    std::vector<double> kinds;
    for (const SStubCall& call : StubCalls())
        if (call.script == "scrUpdateHighscores") kinds.push_back(call.arguments.at(0));
    EXPECT_EQ(kinds, std::vector<double>{1});
}

TEST_F(CreditsRoom, PagesDrawTheirLinesInTheirFontsAndColours) {
    StartIn(res::room::rCredits1, std::vector<SPackInstance>{});
    Record({"draw_text", "draw_set_colour", "draw_set_font"});
    const double small = gm::GlobalReal("myFontSmall"), large = gm::GlobalReal("myFont");
    auto draw = [&](double page) {
        Recorded().clear();
        Run("scrDrawCredits", self_ ? self_ : Dp(), {page});
        return Recorded();
    };
    for (double page : {0.0, 8.0}) {
        for (const SBuiltinCall& call : draw(page))
            EXPECT_NE(call.name, "draw_text") << "page " << page;
    }
    // Page 1.5 keeps the small font but draws page 1.
    std::vector<SBuiltinCall> calls = draw(1.5);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].name, "draw_set_font");
    EXPECT_EQ(calls[0].args[0], small);
    EXPECT_EQ(draw(1)[0].args[0], large);
    EXPECT_EQ(Texts(), std::vector<std::string>{"16 16 DELVANIX"});
    // Page 3: six counted lines, yellow headings and white names in turn.
    std::vector<double> colours, ys;
    for (const SBuiltinCall& call : draw(3)) {
        if (call.name == "draw_set_colour") colours.push_back(call.args[0]);
        if (call.name == "draw_text") ys.push_back(call.args[1]);
    }
    EXPECT_EQ(colours, (std::vector<double>{65535, 16777215, 65535, 16777215, 65535, 16777215}));
    EXPECT_EQ(ys, (std::vector<double>{16, 32, 48, 64, 80, 96}));
    draw(5);
    const std::vector<std::string> testers = Texts();
    ASSERT_EQ(testers.size(), 22u);
    EXPECT_EQ(testers.back().substr(0, 8), "128 104 ");
    draw(7);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1], "32 32 See you next adventure!");
}

}  // namespace
}  // namespace game_test
