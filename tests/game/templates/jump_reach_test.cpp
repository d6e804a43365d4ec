// How far the real player gets by jumping, measured with the character step on bricks: the
// highest ledge a held jump or a ledge grab reaches and the widest gap a running jump clears.
// The level walk searches with these numbers.
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"
#include "tests/game/templates/walk_grid.h"

namespace game_test {
namespace {

constexpr float kFloor = 320;  // the top of the floor both measurements stand on
constexpr int kFrames = 150;   // more than any run-up, jump and climb takes

class JumpReach : public CharacterStepRoom {
protected:
    void SetUp() override {
        StubScript("playSoundAt");
        StartStepRoom(40, kFloor - 8);
    }

    // Removes every block and the player, quietly, and lays the bricks of [c0, c1] from the
    // row whose top is `top` down to the floor.
    void Clear() {
        SetGlobal("cleanSolids", 1);
        gm::With(res::object::oSolid, c, c,
                 [](CObjectInstance* s, CObjectInstance*) { gm::Call(s, s, "instance_destroy"); });
        gm::Call(c, c, "instance_destroy");
        SetGlobal("cleanSolids", 0);
        Frames(1);
    }
    void Bricks(int c0, int c1, float top) {
        for (int column = c0; column <= c1; ++column)
            for (float y = top; y <= kFloor; y += 16)
                Create(res::object::oBrick, float(column * 16), y);
    }
    bool StandsOn(float top, float left) {
        const double feet = GetReal(c, "y") + 8;
        return feet > top - 1 && feet < top + 1 && GetReal(c, "x") - 5 >= left &&
               (GetReal(c, "state") == kStanding || GetReal(c, "state") == kRunning);
    }

    // A run-up on the floor to its last column, a pit `pit` tiles wide, then ground `rise`
    // tiles higher: jump is pressed as the player passes `takeoff` and held, and pressed
    // afresh from a hang.
    bool Lands(int pit, int rise, float takeoff) {
        Clear();
        const int edge = 19;
        Bricks(0, edge, kFloor);
        const float top = kFloor - 16 * float(rise);
        Bricks(edge + pit + 1, 39, top);
        PlacePlayer(16 * 8 + 8, kFloor - 8);
        bool jumpHeld = false, left = false;
        for (int frame = 0; frame < kFrames; ++frame) {
            const double feet = GetReal(c, "y") + 8;
            if (GetReal(c, "state") == kHanging)
                jumpHeld = !jumpHeld;
            else
                jumpHeld = feet < kFloor - 1 || GetReal(c, "x") >= takeoff;
            Step(kRightButton | kRunButton | (jumpHeld ? kJumpButton : 0));
            if (StandsOn(top, float(16 * (edge + pit + 1)))) return true;
            const double now = GetReal(c, "y") + 8;
            if (now > kFloor + 1) return false;             // into the pit
            if (left && StandsOn(kFloor, 0)) return false;  // back where it jumped from
            left = left || now < kFloor - 1;
        }
        return false;
    }

    // The jump may start anywhere on the last four floor tiles.
    bool LandsFromSomeTakeoff(int pit, int rise) {
        const float edge = 20 * 16;
        for (float takeoff = edge + 4; takeoff >= edge - 60; takeoff -= 4)
            if (Lands(pit, rise, takeoff)) return true;
        return false;
    }
};

TEST_F(JumpReach, TheLevelWalkJumpsAsHighAndAsFarAsThePlayer) {
    bool reached = true;  // a rise no jump lands on ends the measurement: none higher will
    for (int rise = 0; rise <= walk::kHighestRise; ++rise) {
        int carry = 0;
        while (reached && carry < 10 && LandsFromSomeTakeoff(carry, rise))
            ++carry;
        reached = carry > 0;
        EXPECT_EQ(carry, walk::kPlayerReach.carry[rise]) << rise << " tiles higher";
    }
}

}  // namespace
}  // namespace game_test
