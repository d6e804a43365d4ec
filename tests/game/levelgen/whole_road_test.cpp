// The whole road a player takes into the game, through the real controller and the keyboard:
// SINGLE on the menu, the intro skipped, the title room's start door, and a generated first
// level with the player at its entrance; the level's first picture is kept as a file.
#include <filesystem>
#include <fstream>

#include "tests/game/netplay/netplay_fixture.h"
#include "tests/test_paths.h"

namespace game_test {
namespace {

constexpr int kKeyX = 88, kKeySpace = 32;

class WholeRoad : public NetplayTest {
protected:
    double Room() { return Var("room"); }
    // Engine frames until the game is in `room`, at most `limit`.
    bool FramesUntilRoom(int room, int limit) {
        for (int k = 0; k < limit && Room() != room; ++k)
            Frames(1);
        return Room() == room;
    }
    // A key held long enough for a lockstep frame to sample it, then let go.
    void Tap(int key) {
        KeyDown(key);
        Frames(12);
        KeyUp(key);
        Frames(12);
    }
    int Count(int object) { return int(CallReal("instance_number", {double(object)})); }
};

TEST_F(WholeRoad, SingleThenTheIntroThenTheStartDoorLeadIntoAGeneratedFirstLevel) {
    StartMenu();
    Run(res::script::dp_quickplay, {0});
    ASSERT_TRUE(FramesUntilRoom(res::room::rIntro, 200)) << Room();

    // One press ends the narration; once the explorer walks in, a second leaves for the title.
    Frames(60);
    Tap(kKeyX);
    for (int k = 0; k < 400 && !First(res::object::oPDummy3); ++k)
        Frames(1);
    ASSERT_NE(First(res::object::oPDummy3), nullptr);
    Tap(kKeyX);
    ASSERT_TRUE(FramesUntilRoom(res::room::rTitle, 600)) << Room();

    CObjectInstance* player = First(res::object::oPlayer1);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(gm::GetReal(player, "x"), 600);
    // Stand at the start door (its children are the room's other doors) and press enter.
    CObjectInstance* door = nullptr;
    gm::With(res::object::oXStart, player, player, [&](CObjectInstance* each, CObjectInstance*) {
        if (gm::GetReal(each, "object_index") == res::object::oXStart) door = each;
    });
    ASSERT_NE(door, nullptr);
    Frames(30);
    gm::Set(player, "x", gm::GetReal(door, "x") + 8);
    gm::Set(player, "y", gm::GetReal(door, "y") + 8);
    KeyDown(kKeySpace);
    const bool arrived = FramesUntilRoom(res::room::rLevel, 2000);
    KeyUp(kKeySpace);
    ASSERT_TRUE(arrived) << Room();
    // Between lockstep frames the screen controller keeps the world deactivated: wait for a
    // frame that shows it.
    for (int k = 0; k < 200 && Count(res::object::oRoom) == 0; ++k)
        Frames(1);
    EXPECT_EQ(Room(), res::room::rLevel);
    EXPECT_EQ(GetGlobalReal("currLevel"), 1);
    EXPECT_EQ(Count(res::object::oEntrance), 1);
    EXPECT_EQ(Count(res::object::oExit), 1);
    EXPECT_GT(Count(res::object::oBrick), 100);
    CObjectInstance* entrance = First(res::object::oEntrance);
    player = First(res::object::oPlayer1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(entrance, nullptr);
    EXPECT_NEAR(gm::GetReal(player, "x"), gm::GetReal(entrance, "x") + 8, 16);
    EXPECT_NEAR(gm::GetReal(player, "y"), gm::GetReal(entrance, "y") + 8, 16);

    // A picture of the level, a second in, is kept beside the test build.
    Frames(150);
    CallReal("screen_save", {}, "road_level1.png");
    ASSERT_TRUE(Saved("road_level1.png"));
    std::ofstream(std::filesystem::path(DELVANIX_BINARY_DIR) / "road_level1.png", std::ios::binary)
        << ReadSaved("road_level1.png");
}

}  // namespace
}  // namespace game_test
