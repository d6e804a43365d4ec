// oPiranha and oDeadFish: small fish that patrol their water, chase a swimming player (the
// piranha also hunts swimming cavemen, shopkeepers, hawkmen and yetis) and leave a fish bone
// when they find themselves on land.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;

// Drives both fish through one shared create function and one shared step, with a flag or a
// FishKind choosing the differences. A fish patrols in IDLE, swims at its target in an attack
// state, and goes through PAUSE when the chase ends, which also gives it a fresh patrol direction.
// dir holds the patrol side and the chase heading alike, in degrees. Prey and Hunt serve the
// piranha alone.
constexpr double kChaseReach = 90, kBiteReach = 4;

// The dead fish gets neither ATTACK_ENEMY nor canBite, so code that uses them has to check the
// kind first.
void FishCreate(CObjectInstance* self, CObjectInstance* other, bool piranha) {
    gm::Call(self, other, "event_inherited");
    if (piranha) gm::Set(self, "type", "Piranha");
    gm::Set(self, "image_speed", 0.5);
    gm::Script(self, other, res::script::setCollisionBounds, {0, 0, 8, 8});
    SetAll(self,
           {{"origX", 0}, {"origY", 0}, {"xVel", 0}, {"yVel", 0}, {"xAcc", 0.2}, {"yAcc", 0.2}});
    gm::Set(self, "dir", 0);
    // 0 swims right and 180 left. The dead fish makes no draw and starts to the right.
    if (piranha && Real_CompiledEq(Rand(self, other, 1, 2), 1)) gm::Set(self, "dir", 180);
    SetAll(self, {{"hp", 1},
                  {"invincible", 0},
                  {"bubbleTimer", 0},
                  {"bubbleTimerMax", 40},
                  {"IDLE", 0},
                  {"ATTACK", 1},
                  {"PAUSE", 2}});
    if (piranha) SetAll(self, {{"ATTACK_ENEMY", 3}, {"canBite", 1}});
    SetAll(self, {{"status", 0}, {"counter", 0}});
    if (!piranha) gm::Set(self, "bloodless", 1);
    gm::Set(self, "shakeCounter", 0);
}

void PiranhaCreate(CObjectInstance* self, CObjectInstance* other) {
    FishCreate(self, other, true);
}
void DeadFishCreate(CObjectInstance* self, CObjectInstance* other) {
    FishCreate(self, other, false);
}

// Hunt sets this alarm after a bite, so the piranha can bite again 10 steps later.
void PiranhaAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "canBite", 1);
}

bool WaterAt(CObjectInstance* self, CObjectInstance* other, double px, double py) {
    return At(self, other, px, py, res::object::oWater);
}

// Back and forth at 1 pixel a step, turning where the water ends or a solid stands.
void Patrol(CObjectInstance* self, CObjectInstance* other) {
    // Both probes look 2 pixels past the body, which is 8 wide: x + 10 on the right, x - 2 on the
    // left. A step that turns does not move. Any dir other than exactly 0 swims left, so a chase
    // heading must be replaced before patrolling resumes; the end of PAUSE does that.
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Equals(self, "dir", 0)) {
        if (!WaterAt(self, other, x + 10, y) || SolidAt(self, other, x + 10, y))
            gm::Set(self, "dir", 180);
        else
            gm::Script(self, other, res::script::moveTo, {1, 0});
    } else {
        if (!WaterAt(self, other, x - 2, y) || SolidAt(self, other, x - 2, y))
            gm::Set(self, "dir", 0);
        else
            gm::Script(self, other, res::script::moveTo, {-1, 0});
    }
}

// Both kinds leave a chase through here; FishStep counts the pause down.
void Rest(CObjectInstance* self, CObjectInstance* other) {
    Enter(self, "PAUSE");
    gm::Set(self, "counter", Rand(self, other, 20, 40));
}

// Aims from (fromX, fromY) at the point with a jitter of a degree, the subtracted draw first;
// swims one pixel along it while water lies there, and says whether it did.
bool SwimAt(CObjectInstance* self, CObjectInstance* other, double fromX, double fromY, double tx,
            double ty) {
    const double heading = gm::Call(self, other, "point_direction", {fromX, fromY, tx, ty}).Real();
    const double subtracted = Rand(self, other, 0, 1);
    gm::Set(self, "dir", heading + Rand(self, other, 0, 1) - subtracted);
    // Along leaves the one pixel step in xVel and yVel. They are read back and zeroed at once, so
    // that moveTo below is what moves the fish. s is the upward part: a heading of 90 gives a yVel
    // of -1 and an s of 1, and the water is tested at y - 1.
    Along(self, other, gm::GetReal(self, "dir"), 1);
    const double c = gm::GetReal(self, "xVel"), s = -gm::GetReal(self, "yVel");
    SetAll(self, {{"xVel", 0}, {"yVel", 0}});
    // Nothing has moved at this point, though dir already holds the new heading.
    if (!WaterAt(self, other, gm::GetReal(self, "x") + c, gm::GetReal(self, "y") - s)) return false;
    gm::Script(self, other, res::script::moveTo, {c, -s});
    return true;
}

// The nearest living caveman, else shopkeeper, hawkman or yeti: an earlier kind wins even when
// a later one is nearer. 0 for none.
int32_t Prey(CObjectInstance* self, CObjectInstance* other) {
    using namespace res::object;
    gm::Set(self, "obj", 0);
    // One instance of each kind is considered, the nearest. If it is dead the search goes on to
    // the next kind, not to a farther one of the same kind, and whether it swims is left to
    // Hunting.
    for (int kind : {oCaveman, oShopkeeper, oHawkman, oYeti}) {
        const Value found = gm::Call(self, other, "instance_nearest",
                                     {gm::Get(self, "x"), gm::Get(self, "y"), kind});
        CObjectInstance* prey = gm::Instance(found.Int());
        gm::Set(self, "obj", found);
        if (prey && !Above(prey, "hp", 0)) gm::Set(self, "obj", 0);
        if (gm::Instance(gm::Get(self, "obj").Int())) break;
    }
    return gm::Get(self, "obj").Int();
}

// Accepts null, so callers can pass the result of an instance lookup straight in.
bool Hunting(CObjectInstance* prey) {
    return prey && gm::Get(prey, "swimming").Truth() && Above(prey, "hp", 0);
}

// The prey is chosen anew each step, so the target may change in the middle of a chase.
void Hunt(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* prey = gm::Instance(Prey(self, other));
    if (!Hunting(prey)) {
        Rest(self, other);
        return;
    }
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Aims at the middle of the prey, 8 pixels in, from the middle of the fish, 4 pixels in.
    const double preyX = gm::GetReal(prey, "x") + 8, preyY = gm::GetReal(prey, "y") + 8;
    // Being stopped by the water's edge starts a rest, but the bite below is still tried in this
    // step.
    if (!SwimAt(self, other, x + 4, y + 4, preyX, preyY)) Rest(self, other);
    const double dist =
        gm::Call(self, other, "point_distance",
                 {gm::GetReal(self, "x") + 4, gm::GetReal(self, "y") + 4, preyX, preyY})
            .Real();
    gm::Set(self, "dist", dist);
    // Uses the distance after the swim, so the fish can bite in the step in which it arrives.
    if (!Real_CompiledLt(dist, kBiteReach)) return;
    // Set on each step within reach, even while canBite holds back the damage.
    gm::Set(prey, "status", 2);
    if (!gm::Get(self, "canBite").Truth()) return;
    gm::Decrease(prey, "hp", 1);
    // Without this and the alarm the prey would lose 1 hp on every step within reach.
    gm::Set(self, "canBite", 0);
    gm::Set(self, "alarm", 10, 0);
    Bleed(self, other, gm::GetReal(self, "x") + 4, gm::GetReal(self, "y") + 4, 1);
}

// What differs between the two fish in FishStep: the name under which a kill is counted and the
// sprite for each side.
struct FishKind {
    bool piranha;
    gm::Name tally;
    int left, right;
};

void FishStep(CObjectInstance* self, CObjectInstance* other, const FishKind& kind) {
    // The piranha goes by its active flag, the dead fish by the Seen test.
    if (kind.piranha ? !gm::Get(self, "active").Truth() : !Seen(self, other, 16)) return;
    if (Below(self, "hp", 1)) {
        const double x = gm::GetReal(self, "x") + 4, y = gm::GetReal(self, "y") + 4;
        if (kind.piranha) {
            Bleed(self, other, x, y, 3);
        } else {
            for (int k = 0; k < 3; ++k)
                Make(self, other, x, y, res::object::oBone);
        }
        CountKill(self, other, kPiranhaKill, kind.tally);
        Destroy(self, other);
    }
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The piranha looks for the nearest player, the dead fish at the first character.
    const int32_t target =
        kind.piranha ? gm::Call(self, other, "instance_nearest", {x, y, res::object::oPlayer}).Int()
                     : gm::GetOn(res::object::oCharacter, "id").Int();
    const double tx = gm::GetOn(target, "x").Real(), ty = gm::GetOn(target, "y").Real();
    // The piranha measures and aims from its middle, the dead fish from its origin.
    const double from = kind.piranha ? 4 : 0;
    const double dist =
        gm::Call(self, other, "point_distance", {x + from, y + from, tx, ty}).Real();
    gm::Set(self, "dist", dist);
    const bool swims = gm::GetOn(target, "swimming").Truth();
    const bool alive = !gm::GetOn(target, "dead").Truth();
    if (InState(self, "IDLE")) {
        Patrol(self, other);
        // The dead fish also starts towards a dead swimmer, but its attack needs a living one and
        // turns to Rest on the next step.
        if (Real_CompiledLt(dist, kChaseReach) && swims && (alive || !kind.piranha))
            Enter(self, "ATTACK");
        // Tested after the player, so prey wins when both are in reach.
        if (kind.piranha && Hunting(gm::Instance(Prey(self, other)))) Enter(self, "ATTACK_ENEMY");
    } else if (InState(self, "PAUSE")) {
        // A pause restores the bite without waiting for the alarm.
        if (kind.piranha) gm::Set(self, "canBite", 1);
        if (!Above(self, "counter", 0)) {
            Enter(self, "IDLE");
            gm::Set(self, "dir", Rand(self, other, 0, 1) * 180);
        } else {
            gm::Decrease(self, "counter", 1);
        }
    } else if (kind.piranha && InState(self, "ATTACK_ENEMY")) {
        Hunt(self, other);
    } else if ((!kind.piranha || InState(self, "ATTACK")) &&
               gm::Call(self, other, "instance_exists", {target}).Truth()) {
        // The result of SwimAt is not used here: at the water's edge the fish stays put but keeps
        // attacking.
        if (Real_CompiledLt(dist, kChaseReach) && swims && alive)
            SwimAt(self, other, x + from, y + from, tx, ty);
        else
            Rest(self, other);
    }
    if (kind.piranha) {
        if (Above(self, "bubbleTimer", 0)) {
            gm::Decrease(self, "bubbleTimer", 1);
        } else {
            Make(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), res::object::oBubble);
            // With the 40 set at creation, bubbles come 30 to 50 steps apart. The timer starts at
            // 0, so the first one comes at once.
            const double mean = gm::GetReal(self, "bubbleTimerMax");
            gm::Set(self, "bubbleTimer", Rand(self, other, mean - 10, mean + 10));
        }
    }
    // Headings strictly between 90 and 270 point left; straight up and straight down use the right
    // sprite.
    const double dir = gm::GetReal(self, "dir");
    gm::Set(self, "sprite_index",
            Real_CompiledGt(dir, 90) && Real_CompiledLt(dir, 270) ? kind.left : kind.right);
    // Read again because the fish may have moved since x and y were taken.
    const double nx = gm::GetReal(self, "x"), ny = gm::GetReal(self, "y");
    if (!WaterAt(self, other, nx + 4, ny + 4)) {
        Make(self, other, nx, ny, res::object::oFishBone);
        Destroy(self, other);
    }
}

void PiranhaStep(CObjectInstance* self, CObjectInstance* other) {
    FishStep(self, other,
             {true, "piranhas", res::sprite::sPiranhaLeft, res::sprite::sPiranhaRight});
}
void DeadFishStep(CObjectInstance* self, CObjectInstance* other) {
    FishStep(self, other,
             {false, "deadfish", res::sprite::sDeadFishLeft, res::sprite::sDeadFishRight});
}

}  // namespace

// The alarm is bound for the piranha alone, since the dead fish never bites.
void Creatures_RegisterPiranha(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPiranha_Create_0", PiranhaCreate);
    table.AddEvent("qvs_Object_oPiranha_Alarm_0", PiranhaAlarm0);
    table.AddEvent("qvs_Object_oPiranha_Step_0", PiranhaStep);
    table.AddEvent("qvs_Object_oDeadFish_Create_0", DeadFishCreate);
    table.AddEvent("qvs_Object_oDeadFish_Step_0", DeadFishStep);
}
