// oSnake: crawls its ledge at a pixel a step, turning at walls and edges, pausing now and then.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Most pixels a snake is lifted out of the floor when it is created.
constexpr int kFloorFixSteps = 4;

void SnakeCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {2, 0, 14, 16});
    gm::Set(self, "xVel", 2.5);
    gm::Set(self, "image_speed", 0.4);
    gm::Set(self, "type", "Snake");
    SetAll(self, {{"hp", 1},
                  {"invincible", 0},
                  {"IDLE", 0},
                  {"WALK", 1},
                  {"ATTACK", 2},
                  {"STUNNED", 98},
                  {"DEAD", 99}});
    Enter(self, "IDLE");
    // With `counter` at 0 the first step in view leaves IDLE at once and draws the facing anew.
    // LEFT and RIGHT must be set before the choice below reads them.
    SetAll(self, {{"bounced", 0}, {"dead", 0}, {"counter", 0}, {"LEFT", 0}, {"RIGHT", 1}});
    gm::Set(self, "facing",
            gm::Call(self, other, "choose", {gm::Get(self, "LEFT"), gm::Get(self, "RIGHT")}));
    gm::Set(self, "shakeCounter", 0);
    // A snake placed with its bottom sunk into the floor climbs out of it.
    if (Floor(self, other, 0) && !Floor(self, other, -4))
        for (int k = 0; k < kFloorFixSteps && Floor(self, other, 0); ++k)
            gm::Decrease(self, "y", 1);
}

void Walk(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The probes lie one pixel outside a 16-pixel square, under its bottom for floors and near
    // mid-height for walls. At x 32, y 64 they are (31, 80) and (48, 80), then (31, 71) and (48,
    // 71).
    const bool floorLeft = SolidAt(self, other, x - 1, y + 16);
    const bool floorRight = SolidAt(self, other, x + 16, y + 16);
    const bool wallLeft = SolidAt(self, other, x - 1, y + 7);
    const bool wallRight = SolidAt(self, other, x + 16, y + 7);
    // The snake turns only if the far side is open. The next line can't undo this turn, because it
    // needs the left side free.
    if (Facing(self, "LEFT") && wallLeft && !wallRight) Face(self, "RIGHT");
    if (Facing(self, "RIGHT") && wallRight && !wallLeft) Face(self, "LEFT");
    if (Facing(self, "LEFT")) {
        // At an edge it turns only towards ground. With no floor on either side it keeps its
        // facing, and the speed is set to 0 below.
        if (!floorLeft && floorRight) Face(self, "RIGHT");
    } else if (Facing(self, "RIGHT")) {
        if (!floorRight && floorLeft) Face(self, "LEFT");
    }
    // One side with both floor and no wall is enough to keep moving.
    if ((floorLeft && !wallLeft) || (floorRight && !wallRight)) {
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -1 : 1);
    } else {
        // Boxed in: it looks towards the open side of its head's height.
        if (floorLeft || floorRight) Face(self, SolidAt(self, other, x - 1, y) ? "RIGHT" : "LEFT");
        gm::Set(self, "xVel", 0);
    }
    // About one step in a hundred starts a pause. It comes last so that its zero speed replaces
    // the one just chosen.
    if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) {
        Enter(self, "IDLE");
        gm::Set(self, "counter", Rand(self, other, 20, 50));
        gm::Set(self, "xVel", 0);
    }
}

void SnakeStep(CObjectInstance* self, CObjectInstance* other) {
    if (!StepInView(self, other, 0)) return;
    if (Below(self, "hp", 1)) {
        BleedToDeath(self, other, 3, kSnakeKill, "snakes");
        return;
    }
    const bool stunned = InState(self, "STUNNED");
    if (Floor(self, other) && !stunned) gm::Set(self, "yVel", 0);
    if (InState(self, "IDLE")) {
        if (!Above(self, "counter", 0)) {
            // The draw of 0 or 1 matches the numbers of LEFT and RIGHT.
            gm::Set(self, "facing", Rand(self, other, 0, 1));
            Enter(self, "WALK");
        } else {
            gm::Decrease(self, "counter", 1);
        }
    }
    // Not an else branch: a snake whose pause has just ended walks in the same step.
    if (InState(self, "WALK")) Walk(self, other);
    if (!InState(self, "STUNNED")) {
        // The animation runs at half pace while the snake stands still.
        gm::Set(self, "image_speed", Equals(self, "xVel", 0) ? 0.2 : 0.4);
        gm::Set(self, "sprite_index", res::sprite::sSnakeWalkL);
    }
}

}  // namespace

void Creatures_RegisterSnake(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSnake_Create_0", SnakeCreate);
    table.AddEvent("qvs_Object_oSnake_Step_0", SnakeStep);
}
