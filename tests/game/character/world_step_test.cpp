// The world step: the player list and counter, the moving solids' pixel rhythm, pushing and
// ending jumps, the moveable solids' fall and thud, and the stack drop.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_room.h"

namespace game_test {
namespace {

class WorldStep : public CharacterRoom {};

TEST_F(WorldStep, TheCounterWrapsAndThePlayerListIsRebuilt) {
    StartRoom();
    Frames(1);
    CObjectInstance* game = Controller();
    EXPECT_EQ(GetReal(game, "players_length"), 0);
    EXPECT_EQ(GetReal(game, "players", 0), -4);
    CObjectInstance* player = Player(100, 50);
    Set(game, "time", 100000000);
    Frames(1);
    EXPECT_EQ(GetReal(game, "time"), 0);
    EXPECT_EQ(GetReal(game, "players_length"), 1);
    EXPECT_EQ(GetReal(game, "players", 0), GetReal(player, "id"));
    EXPECT_EQ(GetReal(player, "viscidMovementOk"), 1);
}

TEST_F(WorldStep, AFarSolidMovesItsWholeStepInTheCountersRhythm) {
    StartRoom();
    CObjectInstance* solid = MovingSolid(res::object::oSmashTrap, 300, 100);
    CObjectInstance* game = Controller();
    struct {
        double xVel;
        int period;   // the extra pixel comes when time is a multiple of it
        double base;  // pixels every step
    } cases[] = {{1.5, 2, 1}, {2.25, 4, 2}, {-2.25, 4, -2}, {3, 1, 3}, {0.75, 1, 0}};
    for (const auto& c : cases) {
        Set(solid, "xVel", c.xVel);
        for (int k = 0; k < 8; ++k) {
            const double before = GetReal(solid, "x");
            Frames(1);
            const int time = int(GetReal(game, "time"));
            const double extra = (c.xVel == 3) ? 0 : (time % c.period == 0 ? 1 : 0);
            EXPECT_EQ(GetReal(solid, "x") - before, c.base + (c.xVel < 0 ? -extra : extra))
                << "xVel " << c.xVel << " at time " << time;
        }
    }
    // A speed the tolerance test calls zero is wiped before it is used.
    Set(solid, "xVel", 0.05);
    const double before = GetReal(solid, "x");
    Frames(1);
    EXPECT_EQ(GetReal(solid, "x"), before);
    EXPECT_EQ(GetReal(solid, "xVel"), 0);
}

// A solid at (100, 100), its columns 100-115, and a player against its right side.
class WorldStepPush : public WorldStep {
protected:
    void SetUp() override {
        StartRoom();
        solid = MovingSolid(res::object::oSmashTrap, 100, 100);
        player = Player(121, 108);  // box columns 116-125, rows 100-115
    }
    CObjectInstance* solid = nullptr;
    CObjectInstance* player = nullptr;
};

TEST_F(WorldStepPush, APlayerWithAWallBeyondStopsTheSolid) {
    Create(res::object::oBrick, 126, 100);
    Set(solid, "xVel", 1);
    Frames(1);
    EXPECT_EQ(GetReal(solid, "solidIsNearPlayers"), 1);
    EXPECT_EQ(GetReal(player, "collision"), 1);
    EXPECT_EQ(GetReal(solid, "breakNow"), 1);
    EXPECT_EQ(GetReal(solid, "x"), 100);
    EXPECT_EQ(GetReal(player, "x"), 121);
}

TEST_F(WorldStepPush, APlayerWithRoomBeyondIsPushedAPixelBeforeEachPixel) {
    Create(res::object::oBrick, 128, 100);  // two pixels of room
    Set(solid, "xVel", 3);
    Frames(1);
    EXPECT_EQ(GetReal(player, "x"), 123);
    EXPECT_EQ(GetReal(solid, "x"), 102);
    EXPECT_EQ(GetReal(solid, "breakNow"), 1);
    // The velocity stays: the solid tries again next step.
    EXPECT_EQ(GetReal(solid, "xVel"), 3);
}

TEST_F(WorldStepPush, ARisingSolidEndsTheJumpOfAPlayerBelowIt) {
    Set(player, "x", 108);
    Set(player, "y", 124);  // box rows 116-131, just under the solid
    Set(player, "jumpTimeTotal", 10);
    Set(player, "jumpTime", 3);
    Set(player, "yVel", -6);
    Set(solid, "yVel", -1);
    Frames(1);
    EXPECT_EQ(GetReal(player, "yVel"), -2);
    EXPECT_EQ(GetReal(player, "jumpTime"), 10);
    EXPECT_EQ(GetReal(solid, "y"), 99);
    // Once the jump timer is spent nothing changes.
    Set(player, "y", 123);
    Set(player, "yVel", -6);
    Frames(1);
    EXPECT_EQ(GetReal(player, "yVel"), -6);
}

TEST_F(WorldStepPush, ARisingSolidLiftsThePlayerOnItsTop) {
    Set(player, "x", 108);
    Set(player, "y", 92);  // box rows 84-99, standing on the solid
    Set(solid, "yVel", -2);
    Frames(1);
    EXPECT_EQ(GetReal(solid, "y"), 98);
    EXPECT_EQ(GetReal(player, "y"), 90);
}

TEST_F(WorldStep, AFallingBlockThudsOnlyWhenItLandsFast) {
    StubScript("playSoundAt");
    StartRoom();
    CObjectInstance* block = MoveableSolid(res::object::oPushBlock, 100, 100, 1);
    Create(res::object::oBrick, 100, 120);  // four rows below the block
    Frames(3);                              // falls 1, then 2, then lands after 1 more with yVel 3
    EXPECT_EQ(GetReal(block, "y"), 104);
    EXPECT_EQ(GetReal(block, "yVel"), 0);
    ASSERT_EQ(StubCalls().size(), 1u);
    EXPECT_EQ(StubCalls()[0].arguments[1], 108);
    EXPECT_EQ(StubCalls()[0].arguments[2], 112);
    Frames(2);  // resting: it lands again every step, silently
    EXPECT_EQ(StubCalls().size(), 1u);
    EXPECT_EQ(GetReal(block, "y"), 104);
}

TEST_F(WorldStep, ABlockOutOfViewKeepsItsPlaceWhenTheFreezeRegionIsOn) {
    StartRoom(true, [](SPackGame&, SPackRoom& room) {
        room.views[0].visible = true;
        room.views[0].viewW = 320;
        room.views[0].viewH = 240;
    });
    SetGlobal("freezeRegion", 1);
    SetGlobal("dp_single", 1);
    CObjectInstance* inside = MoveableSolid(res::object::oPushBlock, 100, 100, 1);
    CObjectInstance* outside = MoveableSolid(res::object::oPushBlock, 400, 100, 1);
    Frames(2);
    EXPECT_EQ(GetReal(inside, "y"), 103);
    EXPECT_EQ(GetReal(outside, "y"), 100);
    EXPECT_EQ(GetReal(outside, "yVel"), 0);
}

TEST_F(WorldStep, TheStackDropLowersTheBlocksAboveByAFraction) {
    StartRoom();
    CObjectInstance* a = MoveableSolid(res::object::oPushBlock, 200, 100, 1);
    CObjectInstance* b = MoveableSolid(res::object::oPushBlock, 200, 84, 1);
    CObjectInstance* c = MoveableSolid(res::object::oPushBlock, 200, 68, 1);
    CallScript("scrMoveableSolidRecurseDrop", a);
    EXPECT_EQ(GetReal(a, "y"), 100);
    EXPECT_EQ(GetReal(b, "y"), double(84.05f));
    EXPECT_EQ(GetReal(c, "y"), double(68.05f));
}

// Each block looks above itself before it sinks: B's box at y 84.46 reaches C one pixel up,
// but once sunk to 84.51 its box rounds a row lower and C would be out of reach.
TEST_F(WorldStep, TheStackDropMovesTheTopmostBlockFirst) {
    StartRoom();
    CObjectInstance* a = MoveableSolid(res::object::oPushBlock, 200, 100.46f, 1);
    CObjectInstance* b = MoveableSolid(res::object::oPushBlock, 200, 84.46f, 1);
    CObjectInstance* c = MoveableSolid(res::object::oPushBlock, 200, 68, 1);
    CallScript("scrMoveableSolidRecurseDrop", a);
    EXPECT_EQ(GetReal(a, "y"), double(100.46f));
    EXPECT_EQ(GetReal(b, "y"), double(float(double(84.46f) + 0.05)));
    EXPECT_EQ(GetReal(c, "y"), double(68.05f)) << "C moves only when found before B sinks";
}

TEST_F(WorldStep, OverlappingBlocksDropOnceEach) {
    StartRoom();
    CObjectInstance* a = MoveableSolid(res::object::oPushBlock, 200, 100, 1);
    CObjectInstance* b = MoveableSolid(res::object::oPushBlock, 200, 95, 1);
    CallScript("scrMoveableSolidRecurseDrop", a);
    EXPECT_EQ(GetReal(a, "y"), 100);
    EXPECT_EQ(GetReal(b, "y"), double(95.05f));
}

}  // namespace
}  // namespace game_test
