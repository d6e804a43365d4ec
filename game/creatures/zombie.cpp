// oZombie: hops at the nearest player in short hops and now and then a long leap, groaning
// when it starts, resting after each landing, and leaving blood, bones and a skull.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Moves one creature through states stored in its own instance variables. ZombieCreate gives each
// state name its number, and ZombieStep then runs the death check, senses walls and floor, finds
// the nearest player and hands over to the code of the current state. Wait decides when to start a
// hop, Hop launches it, and Land deals with the flight and the rest. The sensing must come first,
// because Hop reads the colBot that the step has just written.
constexpr double kNobody = 2147483647;
constexpr double kRestedReach = 64, kCloseReach = 48;

void ZombieCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {0, 2, 16, 16});
    // IDLE and the starting status are both 0, so a new zombie starts out waiting, and with
    // counter at 0 it has no rest to sit out first.
    SetAll(self, {{"IDLE", 0},
                  {"BOUNCE", 1},
                  {"RECOVER", 2},
                  {"WALK", 3},
                  {"DROWNED", 4},
                  {"LEFT", 0},
                  {"RIGHT", 1},
                  {"status", 0},
                  {"counter", 0}});
    gm::Set(self, "facing", Rand(self, other, 0, 1));
    gm::Set(self, "type", "Zombie");
    SetAll(self, {{"hp", 1},
                  {"invincible", 0},
                  {"xVel", 0},
                  {"yVel", 0},
                  {"yDelta", -0.4},
                  {"myGrav", 0.2},
                  {"myGravNorm", 0.2},
                  {"image_speed", 0.4},
                  {"bounceCounter", 0},
                  {"shakeCounter", 0}});
    if (At(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), res::object::oWater))
        gm::Set(self, "swimming", 1);
}

// The nearest player by box distance, the first visited keeping a tie; 0 for none.
int32_t Target(CObjectInstance* self, CObjectInstance* other, double* dist) {
    // With no player the result stays 0 and the distance stays kNobody, which is beyond both
    // reaches, so Wait cannot start a hop.
    int32_t target = 0;
    *dist = kNobody;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        const double d = gm::Call(p, self, "distance_to_object", {gm::Id(self)}).Real();
        if (Real_CompiledLt(d, *dist)) {
            *dist = d;
            target = gm::Id(p);
        }
    });
    return target;
}

// No chase starts while the nearest player swims.
void Wait(CObjectInstance* self, CObjectInstance* other, int32_t target, double dist) {
    gm::Set(self, "xVel", 0);
    // While counter runs, only the close reach wakes it: at distance 50 with counter 10 it counts
    // down to 9 and stays, at distance 40 it hops at once. With counter at 0, distance 50 is
    // enough.
    if (Above(self, "counter", 0))
        gm::Decrease(self, "counter", 1);
    else if (Real_CompiledLt(dist, kRestedReach))
        Enter(self, "BOUNCE");
    if (Real_CompiledLt(dist, kCloseReach)) Enter(self, "BOUNCE");
    // Comes after both reach tests so that it can take back a BOUNCE they have just entered, and
    // before the groan, which then stays silent.
    if (target > 0 && gm::GetOn(target, "swimming").Truth()) Enter(self, "IDLE");
    if (InState(self, "BOUNCE"))
        Sound(self, other, "sndZombie", gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8);
}

void Hop(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    // The launch happens while colBot is still 1. Once a later step finds no floor under the
    // zombie, the hop is under way and RECOVER takes over.
    if (Equals(self, "colBot", 0)) {
        Enter(self, "RECOVER");
        return;
    }
    double speed = 1;
    if (Real_CompiledEq(Rand(self, other, 1, 4), 1)) {
        gm::Set(self, "yVel", -Rand(self, other, 2, 4));
        speed = 3;
    } else {
        gm::Set(self, "yVel", -Rand(self, other, 1, 2));
    }
    // Without a target the upward speed is already set and xVel is still the 0 from Wait, so the
    // hop goes straight up.
    if (target <= 0) return;
    const bool left = Real_CompiledLt(gm::GetOn(target, "x").Real(), gm::GetReal(self, "x"));
    Face(self, left ? "LEFT" : "RIGHT");
    gm::Set(self, "xVel", left ? -speed : speed);
}

void ZombieStep(CObjectInstance* self, CObjectInstance* other) {
    if (!StepInView(self, other, -999)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Below(self, "hp", 1)) {
        Bleed(self, other, x + 8, y + 8, 1);
        BonesAndSkull(self, other, x + 8, y + 8);
        CountKill(self, other, kZombieKill, "zombies");
        Destroy(self, other);
        // Leaves at once, so no state code runs for a zombie that has just been destroyed.
        return;
    }
    // Pushes away from a wall, mostly of use in flight: Wait and a launching Hop overwrite xVel
    // later in the same step.
    if (WallRight(self, other)) gm::Set(self, "xVel", -1);
    if (WallLeft(self, other)) gm::Set(self, "xVel", 1);
    gm::Set(self, "colBot", Floor(self, other) ? 1 : 0);
    double dist = kNobody;
    const int32_t target = Target(self, other, &dist);
    gm::Set(self, "dist", dist);
    if (InState(self, "IDLE")) {
        Wait(self, other, target, dist);
    } else if (InState(self, "RECOVER")) {
        Land(self, other, 40, 100);
    } else if (InState(self, "BOUNCE")) {
        Hop(self, other, target);
    } else if (!InState(self, "DROWNED")) {
        Enter(self, "IDLE");
        gm::Set(self, "xVel", 0);
    }
    // Placed after the state code so that it also cancels the upward speed of a hop launched in
    // this very step.
    if (Ceiling(self, other)) gm::Set(self, "yVel", 1);
    gm::Set(self, "sprite_index",
            Equals(self, "colBot", 0) ? res::sprite::sZombieJumpL : res::sprite::sZombieLeft);
}

}  // namespace

void Creatures_RegisterZombie(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oZombie_Create_0", ZombieCreate);
    table.AddEvent("qvs_Object_oZombie_Step_0", ZombieStep);
}
