// The seven transition rooms played from a level: the chat's level jump, typed as a player types
// it, sets the coming level; the transition room is entered with the room change a finished
// level makes (walking a generated level to its exit by input is not done here); the tally runs
// to its end on its own, the figure walks the floor to the exit, and X starts the next level.
#include <string>
#include <vector>

#include "tests/game/rooms/scene_rooms.h"

namespace game_test {
namespace {

using namespace res::room;

class TransitionOnFoot : public SceneRoomsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        DrawFrames(false);  // the pictures draw their own frame
    }
    // The level jump to `level`, and a generated level with the player in it.
    void JumpTo(int level) {
        Say("/level " + std::to_string(level));
        ASSERT_TRUE(Until([&] { return Global("currLevel") == level; }, 100));
        ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 300))
            << Room();
    }
};

TEST_F(TransitionOnFoot, EachTransitionRoomTalliesAndXStartsTheNextLevel) {
    struct SCase {
        int finished;  // the level just finished
        int room;
        const char* name;
    };
    // Which room follows which level, as the level's completion chooses it.
    const SCase cases[] = {{1, rTransition1, "rTransition1"}, {4, rTransition1x, "rTransition1x"},
                           {5, rTransition2, "rTransition2"}, {8, rTransition2x, "rTransition2x"},
                           {9, rTransition3, "rTransition3"}, {12, rTransition3x, "rTransition3x"},
                           {13, rTransition4, "rTransition4"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int next = c.finished + 1;
        ASSERT_NO_FATAL_FAILURE(JumpTo(next));
        ASSERT_NO_FATAL_FAILURE(EnterRoom(c.room));
        EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
        std::vector<std::string> faults;
        CObjectInstance* tally = First(res::object::oTransition);
        ASSERT_NE(tally, nullptr);
        for (int k = 0; k < 600; ++k) {
            for (const std::string& fault : OverAir({res::object::oPDummy}))
                faults.push_back("frame " + std::to_string(k) + ": " + fault);
            if (Read(tally, "drawLoot") == 2 && Read(tally, "moneyCount") == Global("xmoney") &&
                !First(res::object::oPDummy))
                break;
            Step();
        }
        EXPECT_EQ(faults, std::vector<std::string>{});
        EXPECT_EQ(Read(tally, "drawLoot"), 2) << "the tally is complete";
        EXPECT_EQ(First(res::object::oPDummy), nullptr) << "the figure went out through the exit";
        EXPECT_TRUE(Screenshot(c.name));
        Tap(kAction);
        const int level = next >= 9 && next < 13 ? rLevel2 : rLevel;
        ASSERT_TRUE(Until([&] { return Room() == level || Room() == rLevel3; }, 100)) << Room();
        ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 300));
        EXPECT_EQ(Global("currLevel"), next) << "level " << next << " started";
    }
}

}  // namespace
}  // namespace game_test
