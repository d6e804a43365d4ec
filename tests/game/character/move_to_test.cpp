// The mover and the bounce: pixel rhythm by the step counter, pushing a moveable solid with
// what stands beyond it, platforms, and the bounce of a tumbling body.
#include "game/character/move_to.h"
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_room.h"

namespace game_test {
namespace {

class MoveTo : public CharacterRoom {};

TEST_F(MoveTo, AFractionalSpeedMovesInTheCountersRhythm) {
    StartRoom();
    CObjectInstance* mover = Create(res::object::oItem, 100, 100);
    CObjectInstance* game = Controller();
    struct {
        double dx;
        int period;  // an extra pixel when time is a multiple of it
        double base;
    } cases[] = {{1.5, 2, 1}, {-1.5, 2, -1}, {0.3, 3, 0}, {0.4, 2, 0}, {0.7, 1, 0}};
    for (const auto& c : cases) {
        for (int k = 0; k < 6; ++k) {
            Frames(1);
            const double before = GetReal(mover, "x");
            CallScript("moveTo", mover, {c.dx, 0});
            const int time = int(GetReal(game, "time"));
            const double extra = time % c.period == 0 ? 1 : 0;
            EXPECT_EQ(GetReal(mover, "x") - before, c.base + (c.dx < 0 ? -extra : extra))
                << "dx " << c.dx << " at time " << time;
        }
    }
    CallScript("moveTo", mover, {0, 0});
    EXPECT_EQ(GetReal(mover, "mtXPrev"), GetReal(mover, "x"));
    EXPECT_EQ(GetReal(mover, "xVelInteger"), 0);
}

TEST_F(MoveTo, WithoutAControllerEveryFractionAddsAPixel) {
    StartRoom(false);
    CObjectInstance* mover = Create(res::object::oItem, 100, 100);
    CallScript("moveTo", mover, {1.5, 0.3});
    EXPECT_EQ(GetReal(mover, "x"), 102);
    EXPECT_EQ(GetReal(mover, "y"), 101);
}

// The steps that skip working out a box again after the mover trust it to move nothing for
// these speeds: whatever the step counter, the mover leaves a speed said to stay put where it
// was. A unit test of the mover: the speeds are given by hand.
TEST_F(MoveTo, ASpeedSaidToStayPutNeverMoves) {
    StartRoom();
    CObjectInstance* mover = Create(res::object::oItem, 100, 100);
    struct {
        gm::Value xVel, yVel;
        bool staysPut;
    } cases[] = {{0.0, 0.0, true},   {-0.0, 0.0, true}, {1e-9, -1e-9, false}, {0.5, 0.0, false},
                 {0.0, -0.3, false}, {1.0, 0.0, false}, {0.0, -1.0, false},   {-2.0, 0.0, false},
                 {0.0, 0.99, false}, {"0", 0.0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mover_StaysPut(c.xVel, c.yVel), c.staysPut)
            << c.xVel.Real() << ", " << c.yVel.Real();
        for (int k = 0; k < 4 && c.staysPut; ++k) {
            Frames(1);
            const double x = GetReal(mover, "x"), y = GetReal(mover, "y");
            CallScript("moveTo", mover, {c.xVel.Real(), c.yVel.Real()});
            EXPECT_EQ(GetReal(mover, "x"), x);
            EXPECT_EQ(GetReal(mover, "y"), y);
        }
    }
}

TEST_F(MoveTo, AMoverOfATestsOwnIsNeverSaidToStayPut) {
    StubScript("moveTo");
    StartRoom();
    EXPECT_FALSE(Mover_StaysPut(0.0, 0.0));
}

// A player at (100, 108), its box columns 95-104; a push block against its right side.
class MoveToPush : public MoveTo {
protected:
    void Start() {
        // The sound counts as playing once it has been started.
        StubScript("SS_IsSoundPlaying", [this](const SStubCall&) { return Played() ? 1.0 : 0.0; });
        StubScript("playSoundAt");
        StartRoom(false);
        player = Player(100, 108);
        Set(player, "sprite_index", -1);  // its own mask is not what is tested here
        block = MoveableSolid(res::object::oPushBlock, 105, 100, 0);
    }
    bool Played() const {
        for (const SStubCall& call : StubCalls())
            if (call.script == "playSoundAt") return true;
        return false;
    }
    int CallsOf(const char* script) const {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == script;
        return n;
    }
    CObjectInstance* player = nullptr;
    CObjectInstance* block = nullptr;
};

TEST_F(MoveToPush, APushedBlockCarriesWhatStandsBeyondIt) {
    Start();
    CObjectInstance* enemy = Create(res::object::oEnemy, 121, 100);
    Set(enemy, "sprite_index", res::sprite::sBrick);
    CallScript("moveTo", player, {3, 0});
    EXPECT_EQ(GetReal(player, "x"), 103);
    EXPECT_EQ(GetReal(block, "x"), 108);
    EXPECT_EQ(GetReal(enemy, "x"), 124);
    EXPECT_EQ(GetReal(player, "solidId"), GetReal(block, "id"));
    EXPECT_EQ(CallsOf("playSoundAt"), 1);
    EXPECT_EQ(CallsOf("SS_IsSoundPlaying"), 3);
}

TEST_F(MoveToPush, ASolidBeyondTheBlockStopsEverything) {
    Start();
    Create(res::object::oBrick, 121, 100);
    CallScript("moveTo", player, {3, 0});
    EXPECT_EQ(GetReal(player, "x"), 100);
    EXPECT_EQ(GetReal(block, "x"), 105);
    EXPECT_EQ(GetReal(player, "solidId"), GetReal(block, "id"));
    EXPECT_EQ(CallsOf("playSoundAt"), 0);
}

TEST_F(MoveToPush, OnlyCharactersPush) {
    Start();
    CObjectInstance* item = Create(res::object::oItem, 100, 140);
    CallScript("setCollisionBounds", item, {-5, -8, 5, 8});
    Set(block, "y", 132);
    CallScript("moveTo", item, {3, 0});
    EXPECT_EQ(GetReal(item, "x"), 100);
    EXPECT_EQ(GetReal(block, "x"), 105);
}

TEST_F(MoveTo, AFallingPlayerStopsOnAPlatformUnlessDownIsHeld) {
    StartRoom(false);
    CObjectInstance* player = Player(100, 100);  // box rows 92-107
    Create(res::object::oLadderTop, 96, 116);
    CallScript("moveTo", player, {0, 20});
    EXPECT_EQ(GetReal(player, "y"), 108);
    Set(player, "kDown", 1);
    CallScript("moveTo", player, {0, 20});
    EXPECT_EQ(GetReal(player, "y"), 128);
    // An item falls through.
    CObjectInstance* item = Create(res::object::oItem, 100, 100);
    CallScript("setCollisionBounds", item, {-5, -8, 5, 8});
    CallScript("moveTo", item, {0, 20});
    EXPECT_EQ(GetReal(item, "y"), 120);
}

TEST_F(MoveTo, ABouncingBodyReversesAndDampsItsSpeeds) {
    StartRoom(false);
    CObjectInstance* body = Create(res::object::oItem, 100, 100);
    struct {
        double colLeft, colRight, colTop, colBot, xVel, yVel;
        double x, y, xVelAfter, yVelAfter;
    } cases[] = {
        {0, 0, 0, 1, 2, 4, 100, 100, 0.6, -2},
        {0, 0, 0, 1, 0.05, 0.5, 100, 100, 0, 0},
        {0, 0, 0, 1, 2, 1, 100, 100, 0.6, 1},
        {1, 1, 0, 0, 2, 3, 99, 100, -1, 3},
        {1, 0, 1, 0, 2, 3, 101, 101, -1, 3},
        {0, 0, 1, 1, 2, 4, 100, 100, 0.6, -2},
        {0, 0, 0, 0, 2, 4, 100, 100, 2, 4},
        // A landing whose rebound would be slower than 1 rests; one of exactly 1 bounces.
        {0, 0, 0, 1, 0, 1.9, 100, 100, 0, 0},
        {0, 0, 0, 1, 0, 2, 100, 100, 0, -1},
    };
    for (const auto& c : cases) {
        Set(body, "x", 100);
        Set(body, "y", 100);
        Set(body, "colLeft", c.colLeft);
        Set(body, "colRight", c.colRight);
        Set(body, "colTop", c.colTop);
        Set(body, "colBot", c.colBot);
        Set(body, "xVel", c.xVel);
        Set(body, "yVel", c.yVel);
        CallScript("scrCheckCollisions", body);
        SCOPED_TRACE(testing::Message() << c.colLeft << c.colRight << c.colTop << c.colBot);
        EXPECT_EQ(GetReal(body, "x"), c.x);
        EXPECT_EQ(GetReal(body, "y"), c.y);
        EXPECT_DOUBLE_EQ(GetReal(body, "xVel"), c.xVelAfter);
        EXPECT_DOUBLE_EQ(GetReal(body, "yVel"), c.yVelAfter);
    }
    EXPECT_EQ(GetReal(body, "collisionBoundsOffsetLeftX"), 2);
    EXPECT_EQ(GetReal(body, "collisionBoundsOffsetBottomY"), 16);
}

}  // namespace
}  // namespace game_test
