// Creatures and a damsel made by the chat's spawn command as a player types it, in the title
// room and in a first level: each one the tally reports stands by the player, in view, and
// lives; one that fits nowhere is reported as not made; a damsel set down stands and yells.
#include <string>

#include "tests/game/play_driver.h"

namespace game_test {
namespace {

namespace obj = res::object;

class SpawnedByChat : public PlayDriver {
protected:
    std::string NewestLine() { return gm::Global("chatText", 0).Str(); }
    // The player standing still in a fresh first level.
    void StandInLevel1() {
        Say("/level 1");
        ASSERT_TRUE(Until([&] { return InstanceCount(obj::oRoom) > 0 && Player(); }, 300));
        ASSERT_TRUE(Until([&] { return OnGround() && Read(Player(), "xVel") == 0; }, 300));
        Wait(10);
    }
    // One creature typed for, then watched over its first steps (the crush test comes in the
    // first): it lives, near the player (some walk off at once) and inside the view.
    void ExpectStandsByThePlayer(const char* name, int object, const char* tag) {
        const int before = InstanceCount(object);
        Say(std::string("/spawn ") + name);
        EXPECT_EQ(NewestLine(), std::string("Spawned 1 of ") + tag) << name;
        const double px = PlayerX(), py = PlayerY();
        Wait(10);
        ASSERT_EQ(InstanceCount(object), before + 1) << name << " gone after its first steps";
        CObjectInstance* made = nullptr;
        for (int k = 0; k < InstanceCount(object); ++k) {
            const VMValue found = Call("instance_find", {double(object), double(k)});
            CObjectInstance* one = gm::Instance(int32_t(found.real));
            if (!made || Read(one, "id") > Read(made, "id")) made = one;
        }
        ASSERT_NE(made, nullptr);
        const double middleX = Read(made, "x") + 8, middleY = Read(made, "y") + 8;
        EXPECT_NEAR(middleX, px, 32) << name;
        EXPECT_NEAR(middleY, py, 24) << name;
        EXPECT_GE(middleX, ViewX()) << name;
        EXPECT_LE(middleX, ViewX() + 320) << name;
        EXPECT_GE(middleY, ViewY()) << name;
        EXPECT_LE(middleY, ViewY() + 240) << name;
    }
};

struct SCreature {
    const char* name;
    int object;
    const char* tag;
};
const SCreature kCreatures[] = {
    {"monkey", obj::oMonkey, "Monkey"},
    {"caveman", obj::oCaveman, "Caveman"},
    {"yeti", obj::oYeti, "Yeti"},
};

TEST_F(SpawnedByChat, CreaturesAtThePlayerStandInTheTitleAndInLevel1) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(UntilStill());
    for (const SCreature& c : kCreatures)
        ASSERT_NO_FATAL_FAILURE(ExpectStandsByThePlayer(c.name, c.object, c.tag));
    for (const SCreature& c : kCreatures) {
        ASSERT_NO_FATAL_FAILURE(StandInLevel1());
        ASSERT_NO_FATAL_FAILURE(ExpectStandsByThePlayer(c.name, c.object, c.tag));
    }
}

// Two blocks below the player's middle is solid floor either way: none is made, and the tally
// says 0.
TEST_F(SpawnedByChat, ACreatureTypedIntoTheFloorIsReportedAsNotMade) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(UntilStill());
    Say("/spawn monkey 0 -24");
    EXPECT_EQ(NewestLine(), "Spawned 0 of Monkey");
    Wait(5);
    EXPECT_EQ(InstanceCount(obj::oMonkey), 0);
}

// A damsel set down by a standing player stands and, within her first wait of 120 to 200
// steps and her yell's frames, yells: her cry's bubble rises over her.
TEST_F(SpawnedByChat, ADamselSetDownInLevel1StandsAndYells) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_NO_FATAL_FAILURE(StandInLevel1());
    const int before = InstanceCount(obj::oDamsel);
    Say("/spawn damsel");
    ASSERT_EQ(InstanceCount(obj::oDamsel), before + 1);
    ASSERT_TRUE(Until([&] { return InstanceCount(obj::oYellHelp) > 0; }, 240))
        << "no cry; status " << ReadOn(obj::oDamsel, "status");
}

}  // namespace
}  // namespace game_test
