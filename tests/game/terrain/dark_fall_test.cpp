// The falling block: its count while stood on and off, release, the speed cap, the break on
// landing, and blocks on the grid that leave each other alone.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/character/character_room.h"

namespace game_test {
namespace {

using namespace res::object;

class DarkFall : public CharacterRoom {
protected:
    void Start(bool withGame) {
        StubScript("playSoundAt");
        StartRoom(withGame);
        SetGlobal("sndBreak", 7);
        SetGlobal("checkWater", 0);
        block = Create(oDarkFall, 64, 64);
    }
    // A player standing on the block, its box's bottom on the block's top; the contact tests
    // read its box as last worked out, and the player's own Step is off here.
    CObjectInstance* StandOn() {
        CObjectInstance* player = Player(72, 56);
        CallScript("calculateCollisionBounds", player);
        return player;
    }
    // Found among the live instances by address: a destroyed one may already be freed.
    bool Exists(CObjectInstance* instance) {
        const int count = InstanceCount(kTargetAll);
        for (int k = 0; k < count; ++k)
            if (gm::Instance(int32_t(CallReal("instance_find", {double(kTargetAll), double(k)}))) ==
                instance)
                return true;
        return false;
    }
    CObjectInstance* block = nullptr;
};

TEST_F(DarkFall, TwentyStepsStoodOnReleaseItInTheTwentieth) {
    Start(true);
    StandOn();
    Frames(19);
    EXPECT_EQ(GetReal(block, "timeFall"), 1);
    EXPECT_EQ(GetReal(block, "yAcc"), 0);
    Frames(1);
    EXPECT_EQ(GetReal(block, "yAcc"), 1);
}

TEST_F(DarkFall, LeavingAfterNineteenStepsHoldsItAndTheCountRecovers) {
    Start(true);
    CObjectInstance* player = StandOn();
    Frames(19);
    EXPECT_EQ(GetReal(block, "timeFall"), 1);
    Set(player, "x", 200);
    CallScript("calculateCollisionBounds", player);
    Frames(30);
    EXPECT_EQ(GetReal(block, "yAcc"), 0);
    EXPECT_EQ(GetReal(block, "timeFall"), 20);
    Set(block, "timeFall", 15);
    Frames(10);
    EXPECT_EQ(GetReal(block, "timeFall"), 20);
}

TEST_F(DarkFall, ItsSpeedIsHeldToTenAtTheEndOfItsStep) {
    Start(false);
    for (double yVel : {10.5, 25.0, 9.5}) {
        Set(block, "yVel", yVel);
        Frames(1);
        EXPECT_EQ(GetReal(block, "yVel"), yVel > 10 ? 10 : yVel);
    }
}

TEST_F(DarkFall, BlocksOnTheGridDoNotBreakEachOther) {
    Start(false);
    CObjectInstance* below = Create(oDarkFall, 64, 80);
    CObjectInstance* beside = Create(oDarkFall, 80, 64);
    Create(oBrick, 64, 96);
    Frames(5);
    for (CObjectInstance* b : {block, below, beside})
        EXPECT_TRUE(Exists(b));
    EXPECT_EQ(InstanceCount(oRubbleDark), 0);
}

TEST_F(DarkFall, ReleasedItFallsAndShattersOnTheFloor) {
    Start(true);
    Cells(48, 128, {"###"});
    Set(block, "yAcc", 1);
    for (int k = 0; k < 20 && Exists(block); ++k)
        Frames(1);
    ASSERT_FALSE(Exists(block));
    const auto& calls = StubCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments.at(0), 7);
    EXPECT_EQ(calls[0].arguments.at(1), 72);
    const double y = calls[0].arguments.at(2);
    EXPECT_GT(y, 128 - 10);  // its mask reached the floor
    ASSERT_EQ(InstanceCount(oSmokePuff), 1);
    EXPECT_EQ(GetReal(First(oSmokePuff), "x"), 72);
    EXPECT_EQ(GetReal(First(oSmokePuff), "y"), y + 8);
    ASSERT_EQ(InstanceCount(oRubbleDark), 3);
    for (int k = 0; k < 3; ++k) {
        CObjectInstance* piece =
            gm::Instance(int32_t(CallReal("instance_find", {double(oRubbleDark), double(k)})));
        EXPECT_GE(GetReal(piece, "x"), 64 + 2);
        EXPECT_LE(GetReal(piece, "x"), 64 + 14);
        EXPECT_GE(GetReal(piece, "y"), y + 2);
        EXPECT_LE(GetReal(piece, "y"), y + 14);
        EXPECT_GE(GetReal(piece, "xVel"), -2);
        EXPECT_LE(GetReal(piece, "xVel"), 2);
        EXPECT_GE(GetReal(piece, "yVel"), -3);
        EXPECT_LE(GetReal(piece, "yVel"), 0);
    }
    EXPECT_EQ(GetGlobalReal("checkWater"), 1);  // the solid's own clean-up ran
}

}  // namespace
}  // namespace game_test
