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
        {rEndCustom, "rEndCustom"},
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

}  // namespace
}  // namespace game_test
