// The challenge, transition and ending rooms as their data builds them, each entered from the
// title as its door or scene enters it (the roads to most of them are played in the suites
// beside this one): every figure they place stands on ground on the first frame, and the
// transition figure on every frame of its walk. A picture of each room is kept.
#include <string>
#include <utility>
#include <vector>

#include "tests/game/rooms/scene_rooms.h"

namespace game_test {
namespace {

using namespace res::room;

class SceneRooms : public SceneRoomsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(BootToTitle()); }
};

TEST_F(SceneRooms, EveryFigureTheRoomsPlaceStandsOnGround) {
    const std::pair<int, const char*> rooms[] = {
        {rSun, "rSun"},
        {rMoon, "rMoon"},
        {rStars, "rStars"},
        {rTransition1, "rTransition1"},
        {rTransition1x, "rTransition1x"},
        {rTransition2, "rTransition2"},
        {rTransition2x, "rTransition2x"},
        {rTransition3, "rTransition3"},
        {rTransition3x, "rTransition3x"},
        {rTransition4, "rTransition4"},
        {rEnd, "rEnd"},
        {rEnd2, "rEnd2"},
        {rEnd3, "rEnd3"},
        {rEndCustom, "rEndCustom"},
        {rCredits1, "rCredits1"},
        {rCredits2, "rCredits2"},
    };
    for (const auto& [room, name] : rooms) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(EnterRoom(room));
        EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
        Step();
        EXPECT_TRUE(Screenshot(std::string(name) + "_placed"));
    }
}

TEST_F(SceneRooms, TheTransitionFigureWalksOnTheFloorToTheExit) {
    ASSERT_NO_FATAL_FAILURE(EnterRoom(rTransition1));
    ASSERT_NE(First(res::object::oPDummy), nullptr);
    std::vector<std::string> faults;
    for (int k = 0; k < 300 && First(res::object::oPDummy); ++k) {
        for (const std::string& fault : OverAir({res::object::oPDummy}))
            faults.push_back("frame " + std::to_string(k) + ": " + fault);
        Step();
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(First(res::object::oPDummy), nullptr) << "the figure went out through the exit";
}

// The day sky behind the desert ending and the day credits is not tiled: it covers the room.
// Black is the colour of the room behind it, so a sky smaller than the room shows as black.
TEST_F(SceneRooms, TheDaySkyCoversTheDesertRooms) {
    DrawFrames(false);
    const std::pair<int, const char*> rooms[] = {{rEnd3, "rEnd3"}, {rCredits2, "rCredits2"}};
    for (const auto& [room, name] : rooms) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(EnterRoom(room));
        const std::string shot = std::string(name) + "_sky";
        ASSERT_TRUE(Screenshot(shot));
        EXPECT_LT(BlackShare(shot, 0, 0, 320, 100), 0.01) << "of the sky above the hills";
    }
}

// The volcano the escape throws its figures out of stands behind them, not black.
TEST_F(SceneRooms, TheVolcanoStandsBehindTheEscape) {
    DrawFrames(false);
    ASSERT_NO_FATAL_FAILURE(EnterRoom(rEnd2));
    ASSERT_TRUE(Screenshot("rEnd2_volcano"));
    EXPECT_LT(BlackShare("rEnd2_volcano", 0, 0, 320, 240), 0.05);
}

// The desert hero falls out of the sky (flying, so not counted), lies on the sand, gets up and
// jumps when the treasure lands, and stands again; on every frame it lies or stands it is on
// the sand, up to the score screen's last stage, which shows the score in its box.
TEST_F(SceneRooms, TheDesertHeroLiesAndStandsOnTheSand) {
    DrawFrames(false);
    ASSERT_NO_FATAL_FAILURE(EnterRoom(rEnd3));
    constexpr int kJumping = 3;
    std::vector<std::string> faults;
    int grounded = 0;
    for (int k = 0; k < 900 && ReadOn(res::object::oEnd3, "drawStatus") != 7; ++k) {
        Step();
        CObjectInstance* hero = First(res::object::oPDummy2);
        if (!hero) continue;  // the scene brings it in
        const double status = Read(hero, "status");
        if (status == 0 || status == kJumping) continue;
        ++grounded;
        for (const std::string& fault : OverAir({res::object::oPDummy2}))
            faults.push_back("frame " + std::to_string(k) + " status " +
                             std::to_string(int(status)) + ": " + fault);
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_GT(grounded, 100);
    EXPECT_EQ(ReadOn(res::object::oEnd3, "drawStatus"), 7);
    EXPECT_EQ(ReadOn(res::object::oPDummy2, "status"), 4) << "standing after the jump";
    // The score is shown in a black box over the sky.
    ASSERT_TRUE(Screenshot("rEnd3_score"));
    EXPECT_GT(BlackShare("rEnd3_score", 64, 32, 256, 128), 0.6);
}

// The camel of each credits room, and the caravan behind it by day, walk in over the sand,
// wait while it scrolls under them and walk off; on every frame they are in the room they
// stand on the sand. (The night room ends the game once the camel is gone.)
TEST_F(SceneRooms, TheCreditsAnimalsWalkOnTheSand) {
    DrawFrames(false);
    struct SCase {
        int room;
        const char* name;
        int last;  // the animal whose going ends the room
    };
    const SCase rooms[] = {{rCredits1, "rCredits1", res::object::oCamel},
                           {rCredits2, "rCredits2", res::object::oCaravan}};
    for (const SCase& c : rooms) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(EnterRoom(c.room));
        std::vector<std::string> faults;
        bool shot = false;
        int k = 0;
        for (; k < 4000 && !(ReadOn(c.last, "x") < -64); ++k) {
            Step();
            for (const std::string& fault : OverAir({res::object::oCamel, res::object::oCaravan}))
                faults.push_back("frame " + std::to_string(k) + ": " + fault);
            if (!shot && ReadOn(c.last, "status") == 1) {
                shot = true;
                EXPECT_TRUE(Screenshot(std::string(c.name) + "_camel"));
            }
        }
        EXPECT_EQ(faults, std::vector<std::string>{});
        EXPECT_TRUE(shot) << "the animals stopped in the middle";
        EXPECT_LT(ReadOn(c.last, "x"), -64) << "and went off after " << k << " frames";
    }
}

}  // namespace
}  // namespace game_test
