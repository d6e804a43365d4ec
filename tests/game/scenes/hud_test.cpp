// The HUD: the compass arrow at the view's edges, the Info text's lag lines of remote slots and
// its level time, and the kapala's fill frame.
#include <string>

#include "tests/game/scenes/overlay_room.h"

namespace game_test {
namespace {

// A bit position rather than a mask: the tests hold this button by putting 1u << kInfo in a slot's
// entry of dp.down.
constexpr int kInfo = 12;

// The tests run scrDrawHUD by hand on the screen instance and read what it drew from the recorded
// built-in calls, so Record must name the call in question before CompassFor or InfoText is used.
class Hud : public OverlayRoom {
protected:
    void SetUp() override {
        EnterWithPlayer();
        // Player 1 in oGlobals' table, as a player of the game enters itself.
        Set(player_, "index", 1);
        gm::SetOn(res::object::oGlobals, "player", gm::Id(player_), 1);
        for (int stash = 0; stash < 3; ++stash)
            gm::SetGlobal("hasCompass", 1, stash);
        // At 0 the compass is drawn with its large sprites; a value of 2 picks the small ones.
        SetGlobal("messageTimer", 0);
        vx_ = GetReal(Screen(), "view_xview", 0);
        vy_ = GetReal(Screen(), "view_yview", 0);
    }
    // The HUD drawn once with the exit at (vx + dx, vy + dy): the compass sprites drawn.
    std::vector<SBuiltinCall> CompassFor(double dx, double dy) {
        SetGlobal("exitX", vx_ + dx);
        SetGlobal("exitY", vy_ + dy);
        Recorded().clear();
        Run("scrDrawHUD", Screen());
        std::vector<SBuiltinCall> arrows;
        // The arrows are told from the HUD's other sprites by their subimage argument of -1; the
        // kapala's icon, for one, passes a frame number.
        for (const SBuiltinCall& call : CallsOf("draw_sprite"))
            if (call.args[1] == -1) arrows.push_back(call);
        return arrows;
    }
    // Each recorded text starts with its position, so the Info text is found by "316 236 " and
    // returned without those 8 characters.
    std::string InfoText() {
        Recorded().clear();
        Run("scrDrawHUD", Screen());
        for (const std::string& t : Texts())
            if (t.rfind("316 236 ", 0) == 0) return t.substr(8);
        return "(none)";
    }
    double vx_ = 0, vy_ = 0;
};

// An arrow's position is relative to the view's corner and held within 0 to 304 and 0 to 224, a
// 16-pixel sprite's room inside 320 x 240. An exit at 304 draws none, one at 305 draws the right
// arrow at 304, and the axis still in view keeps the exit's own coordinate.
TEST_F(Hud, TheCompassPointsOnlyAtAnExitPastTheViewsEdges) {
    Record({"draw_sprite"});
    EXPECT_TRUE(CompassFor(304, 100).empty());
    EXPECT_TRUE(CompassFor(100, 230).empty());
    struct SCase {
        double dx, dy;
        int sprite;
        double x, y;
    } cases[] = {{305, 100, res::sprite::sCompassRight, 304, 100},
                 {100, 241, res::sprite::sCompassDown, 100, 224},
                 {-1, 100, res::sprite::sCompassLeft, 0, 100},
                 {-1, -1, res::sprite::sCompassUL, 0, 0},
                 {400, 300, res::sprite::sCompassLR, 304, 224}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.sprite);
        const auto arrows = CompassFor(c.dx, c.dy);
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_EQ(arrows[0].args, (std::vector<double>{double(c.sprite), -1, c.x, c.y}));
    }
    SetGlobal("messageTimer", 2);
    const auto small = CompassFor(305, 100);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].args[0], res::sprite::sCompassSmallRight);
}

TEST_F(Hud, InfoListsTheLagOfRemoteSlotsAbove27ms) {
    dp.players = 2;
    dp.local = {1, 0};
    dp.down = {{1u << kInfo}, {0}};
    Set(Dp(), "p_htt", 40, 0);  // the local slot never shows its own
    Set(Dp(), "p_htt", 27, 1);
    // InfoText runs no frame itself, so one is stepped here with the button held. The lag is read
    // at the draw: the change to 28 below shows without another step.
    Frames(1);
    Record({"draw_text"});
    EXPECT_EQ(InfoText().find("ms#"), std::string::npos);
    Set(Dp(), "p_htt", 28, 1);
    const std::string text = InfoText();
    EXPECT_NE(text.find("s#28ms#"), std::string::npos) << text;
    EXPECT_EQ(text.find("40ms"), std::string::npos) << text;
}

TEST_F(Hud, InfoCountsTheDeathsOnlyOnceThereAreAny) {
    dp.down = {{1u << kInfo}};
    Frames(1);
    Record({"draw_text"});
    SetGlobal("currLevel", 2);
    SetGlobal("jackLives", 0);
    struct SCase {
        double tries;
        const char* ending;
    } cases[] = {{0, "#Level 2"}, {1, "#Level 2#1 death"}, {3, "#Level 2#3 deaths"}};
    for (const SCase& c : cases) {
        SetGlobal("jackTries", c.tries);
        const std::string text = InfoText();
        const std::string ending = c.ending;
        ASSERT_GE(text.size(), ending.size());
        // Comparing the text's end also proves that nothing follows the level's line at 0 tries.
        EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    }
}

// The time is the running level's, not the finished levels' sum kept for each player.
TEST_F(Hud, InfoShowsTheRunningLevelsTime) {
    dp.down = {{1u << kInfo}};
    Frames(1);
    Record({"draw_text"});
    SetGlobal("currLevel", 2);
    gm::SetGlobal("ztime", 600, 0);
    gm::SetGlobal("ztime", 900, 1);
    // 75.5 shows as 1:15, the half second dropped; the 600 and 900 above must leave no trace in
    // it.
    SetGlobal("exitTime", 75.5);
    const std::string text = InfoText();
    EXPECT_NE(text.find("s#1:15#Level 2"), std::string::npos) << text;
}

TEST_F(Hud, TheKapalaShowsItsFillByHalves) {
    SetGlobal("hasKapala", 1);
    Record({"draw_sprite"});
    struct SCase {
        double blood, frame;
    } cases[] = {{3.9, 1}, {0, 0}, {9, 4}, {15, 4}};
    // The frame is half the blood rounded down, at most 4: 3.9 gives 1, 9 gives 4, and 15 would
    // give 7 but stays at 4.
    for (const SCase& c : cases) {
        gm::SetGlobal("bloodLevel", c.blood, 0);
        gm::SetGlobal("bloodLevel", c.blood, 1);
        Recorded().clear();
        Run("scrDrawHUD", Screen());
        int seen = 0;
        for (const SBuiltinCall& call : CallsOf("draw_sprite"))
            if (call.args[0] == res::sprite::sKapalaIcon) {
                EXPECT_EQ(call.args[1], c.frame) << c.blood;
                ++seen;
            }
        // Without this count a HUD that drew no icon would pass, since the check in the loop would
        // not run.
        EXPECT_EQ(seen, 1);
    }
}

}  // namespace
}  // namespace game_test
