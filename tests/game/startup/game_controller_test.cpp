// oGame: a second controller leaves before generating anything, the game-over stages and the
// money count-up, its texts, the ghost's warning and coming, draining water, and the music key
// written to the settings file; the netplay controller's controls key in play.
#include <algorithm>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

constexpr int kF5 = 116, kF6 = 117, kF10 = 121;

std::vector<SPackInstance> Controllers() {
    return {{0, 0, res::object::oGame, 300000}, {0, 0, res::object::oLevel, 300001}};
}

class GameController : public RunStateRoom {
protected:
    CObjectInstance* Game() { return First(res::object::oGame); }
    int Calls(const char* script) {
        return int(std::count_if(StubCalls().begin(), StubCalls().end(),
                                 [&](const SStubCall& c) { return c.script == script; }));
    }
    bool Drew(const std::string& text) {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(GameController, ASecondControllerLeavesWithoutGeneratingTheLevel) {
    StubScript("scrInitLevel");
    StartIn(res::room::rLevel, std::vector<SPackInstance>{});
    SetGlobal("gameStart", 1);
    Create(res::object::oGame, 0, 0);
    Create(res::object::oGame, 0, 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oGame), 1);
    EXPECT_EQ(Calls("scrInitLevel"), 1);
}

TEST_F(GameController, EveryPlayerDeadRunsTheStagesAndCountsTheMoneyUp) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 0; });
    StubScript("scrPlayerRestart");
    StartIn(res::room::rLevel, Controllers());
    PlayerFigure(100, 100);
    SetGlobal("money", 2345);
    Record({"draw_text"});
    Frames(1);
    EXPECT_EQ(GetReal(Game(), "drawStatus"), 1);
    const double x = GetReal(Game(), "view_xview", 0), y = GetReal(Game(), "view_yview", 0);
    EXPECT_TRUE(
        Drew(std::to_string(int(x) + 88) + " " + std::to_string(int(y) + 48) + " GAME OVER"));
    EXPECT_FALSE(
        Drew(std::to_string(int(x) + 88) + " " + std::to_string(int(y) + 80) + " FINAL SCORE:"));
    Frames(49);
    EXPECT_EQ(GetReal(Game(), "drawStatus"), 1);
    Frames(1);
    EXPECT_EQ(GetReal(Game(), "drawStatus"), 2);
    // Alarm 1, set by Alarm 0, counts down in the same alarm stage.
    Frames(48);
    EXPECT_EQ(GetReal(Game(), "drawStatus"), 2);
    EXPECT_EQ(GetReal(Game(), "moneyCount"), 0);
    std::vector<double> counted;
    for (int k = 0; k < 7; ++k) {
        Frames(1);
        counted.push_back(GetReal(Game(), "moneyCount"));
    }
    EXPECT_EQ(GetReal(Game(), "drawStatus"), 3);
    EXPECT_EQ(counted, (std::vector<double>{1000, 2000, 2100, 2200, 2300, 2345, 2345}));
    EXPECT_EQ(Calls("scrPlayerRestart"), 106);
    Recorded().clear();
    Frames(1);
    EXPECT_TRUE(Drew(std::to_string(int(x) + 88) + " " + std::to_string(int(y) + 88) + " $2345"));
    // The lines start with the two keys' prompts, the keys of the local player's scheme; a
    // waiting line may follow them.
    const std::string prompt = std::to_string(int(x) + 160) + " " + std::to_string(int(y) + 120) +
                               " PRESS x TO RESTART##PRESS c FOR HIGH SCORES";
    const auto texts = Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const std::string& t) { return t.rfind(prompt, 0) == 0; }));
}

TEST_F(GameController, TheGhostWarnsOnceAfterTwoMinutesAndComesAfterTwoAndAHalf) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    StubScript("scrSpawnGhost");
    StartIn(res::room::rLevel, Controllers(), [](SPackGame& game) {
        for (SPackRoom& r : game.rooms)
            if (r.index == res::room::rRorir) r.instances = Controllers();
    });
    CObjectInstance* player = PlayerFigure(100, 100);
    Set(player, "sprExit", 1000);
    SetGlobal("gameStart", 1);
    SetGlobal("currLevel", 2);
    SetGlobal("exitTime", 119);
    Frames(30);
    EXPECT_EQ(gm::Global("message").Str(), "");
    SetGlobal("exitTime", 120.5);
    Frames(1);
    EXPECT_EQ(gm::Global("message").Str(), "A CHILL RUNS UP YOUR SPINE...");
    EXPECT_EQ(gm::Global("message2").Str(), "LET'S GET OUT OF HERE!");
    EXPECT_EQ(GetGlobalReal("messageTimer"), 199);  // 200, shown once by that frame's overlay
    EXPECT_EQ(GetReal(First(res::object::oLevel), "musicFade"), 1);
    gm::SetGlobal("message", "");
    SetGlobal("exitTime", 149.9);
    Frames(2);
    EXPECT_EQ(gm::Global("message").Str(), "");  // once a level
    EXPECT_EQ(Calls("scrSpawnGhost"), 0);
    SetGlobal("exitTime", 149.98);
    Frames(1);
    EXPECT_EQ(Calls("scrSpawnGhost"), 1);

    // Neither on the first level nor in the boss's room.
    const int spawned = Calls("scrSpawnGhost");
    for (const auto& [room, level] : {std::pair{res::room::rLevel, 1}, {res::room::rRorir, 5}}) {
        SCOPED_TRACE(room);
        GoTo(room);
        player = PlayerFigure(100, 100);
        Set(player, "sprExit", 1000);
        SetGlobal("currLevel", level);
        SetGlobal("exitTime", 200);
        SetGlobal("ghostExists", 0);
        Frames(5);
        EXPECT_EQ(gm::Global("message").Str(), "");
        EXPECT_EQ(Calls("scrSpawnGhost"), spawned);
    }
}

TEST_F(GameController, F5AndF6ToggleAndWriteTheirSettingUnlessChatting) {
    StartIn(res::room::rLevel, Controllers());
    const auto press = [&](int key) {
        KeyDown(key);
        Frames(1);
        KeyUp(key);
        Frames(1);
    };
    SetGlobal("music", 1);
    press(kF5);
    EXPECT_EQ(GetGlobalReal("music"), 0);
    EXPECT_NE(ReadSaved("delvanix.ini").find("[audio]\r\nmusic=\"0\"\r\n"), std::string::npos)
        << ReadSaved("delvanix.ini");
    press(kF5);
    EXPECT_EQ(GetGlobalReal("music"), 1);
    EXPECT_NE(ReadSaved("delvanix.ini").find("music=\"1\""), std::string::npos);
    SetGlobal("sounds", 1);
    press(kF6);
    EXPECT_EQ(GetGlobalReal("sounds"), 0);
    EXPECT_NE(ReadSaved("delvanix.ini").find("sounds=\"0\""), std::string::npos);

    Set(Dp(), "chatting", 1);
    press(kF5);
    press(kF6);
    EXPECT_EQ(GetGlobalReal("music"), 1);
    EXPECT_EQ(GetGlobalReal("sounds"), 0);
}

// The controls key let go in play opens the controls page: the controller reads the followed
// player's released buttons at each step. Held down, it leaves the page as it was.
TEST_F(GameController, TheControlsKeyLetGoOpensTheControlsPage) {
    StartIn(res::room::rLevel, Controllers());
    const auto page = [&] { return GetReal(Dp(), "texty_override"); };
    const double shut = page();
    ASSERT_NE(shut, -2);
    KeyDown(kF10);
    Frames(12);
    EXPECT_EQ(page(), shut);
    KeyUp(kF10);
    Frames(12);
    EXPECT_EQ(page(), -2);
}

TEST_F(GameController, LooseWaterDrainsUntilAStepRemovesNothing) {
    StartIn(res::room::rLevel, Controllers());
    // A well holding one block of water, and a block with nothing at its left.
    for (int x : {32, 64, 112, 128})
        Create(res::object::oBrick, float(x), 80);
    for (int x : {48, 96, 112})
        Create(res::object::oBrick, float(x), 96);
    CObjectInstance* kept = Create(res::object::oWaterSwim, 48, 80);
    Create(res::object::oWaterSwim, 96, 80);
    CObjectInstance* deep = Create(res::object::oWaterSwim, 32, 520);
    const double deepSprite = GetReal(deep, "sprite_index");
    Frames(1);  // a step without water to check starts the loop guard at 0
    SetGlobal("checkWater", 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oWater), 2);
    EXPECT_EQ(GetGlobalReal("checkWater"), 1);
    EXPECT_EQ(GetReal(kept, "sprite_index"), res::sprite::sWaterTop);  // nothing above it
    EXPECT_EQ(GetReal(deep, "sprite_index"), deepSprite);  // below 512, outside a loaded level
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oWater), 2);
    EXPECT_EQ(GetGlobalReal("checkWater"), 0);
    EXPECT_EQ(GetGlobalReal("waterLoopSafety"), 3);  // two visits, then one
    Frames(1);
    EXPECT_EQ(GetGlobalReal("waterLoopSafety"), 0);
}

}  // namespace
}  // namespace game_test
