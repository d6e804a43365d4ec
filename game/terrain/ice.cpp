// The ice caves' own features: the loose ice block that sinks into lava, the dripping
// underside of ice terrain, thin ice that wears away under a player, and the frozen caveman.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/terrain/feature_debris.h"

namespace {

using namespace res::object;

// Runs four icy objects through their create, step, alarm and destroy events. The block, the
// underside and the caveman probe points at fixed offsets from their own position each step to
// learn what is around them, while thin ice tests a narrow rectangle for players. Each of them
// destroys itself when its condition fails, and for the block and the caveman a Destroy handler
// then leaves drips or a living caveman behind. The small helpers at the top are shared by these
// handlers.
constexpr double kFallOutY = 576;
constexpr double kLavaSink = 0.05;  // pixels per step
constexpr double kStunned = 98;

double Rand(CObjectInstance* self, CObjectInstance* other, int low, int high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

bool At(CObjectInstance* self, CObjectInstance* other, double dx, double dy, int object) {
    return gm::Call(
               self, other, "collision_point",
               {gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + dy, object, false, false})
        .Truth();
}

void Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

void IceBlockCreate(CObjectInstance* self, CObjectInstance* other) {
    // The inherited Create runs first so that the values set below have the last word.
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "invincible", 0);
    gm::Script(self, other, res::script::setCollisionBounds, {0, 0, 16, 16});
    if (gm::Global("cityOfGold").Truth()) gm::Set(self, "sprite_index", res::sprite::sGoldBlock);
    gm::Set(self, "cleanDeath", 0);
}

// In lava with nothing solid just under it the block sinks slowly, and gravity is off for good;
// blocks stacked on it stay where they are.
void IceBlockStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // The first point is just under the middle of a 16-pixel block and the second one pixel lower;
    // something solid there holds the block up, lava or not.
    if (At(self, other, 8, 16, oLava) && !At(self, other, 8, 17, oSolid)) {
        // Cancels whatever fall speed the inherited step left, so that the block moves by
        // kLavaSink alone: 20 steps to a pixel, 320 to its own height.
        gm::Set(self, "yVel", 0);
        gm::Set(self, "myGrav", 0);
        gm::Increase(self, "y", kLavaSink);
    }
    if (Real_CompiledGt(gm::GetReal(self, "y"), kFallOutY)) Destroy(self, other);
}

void IceBlockDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (!Terrain_CleanRemoval(self)) Terrain_CreateScattered(self, other, oDrip, 3);
}

void IceBottomCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // The last argument picks alarm 0, the one IceBottomDrip answers, and the first drip falls
    // after 20 to 400 steps.
    gm::Set(self, "alarm", Rand(self, other, 20, 400), 0);
}

void IceBottomDrip(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_create",
             {gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 4, oDrip});
    // An alarm goes off once, so without setting it again the ice would drip a single time. The
    // new draw keeps the drips irregular.
    gm::Set(self, "alarm", Rand(self, other, 20, 400), 0);
}

// Gone the step after the ice above it, in view or not.
void IceBottomStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (!At(self, other, 8, -1, oSolid)) Destroy(self, other);
}

void ThinIceCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // At 2 a step this lasts 30 steps with a player on it, and they need not be in a row since
    // nothing here restores it.
    gm::Set(self, "thickness", 60);
}

// One rectangle test per step: any number of players wear it by 2.
void ThinIceStep(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A strip from one pixel above the top edge to one below it, which catches a player standing
    // on the ice.
    if (gm::Call(self, other, "collision_rectangle",
                 {x, y - 1, x + 16, y + 1, oPlayer, false, false})
            .Truth()) {
        gm::Decrease(self, "thickness", 2);
        // Drawn only while a player wears the ice: one step in a hundred lets a drop fall.
        if (Real_CompiledEq(Rand(self, other, 1, 100), 1))
            gm::Call(self, other, "instance_create", {x + Rand(self, other, 0, 16), y + 9, oDrip});
    }
    constexpr struct {
        double above;
        int sprite;
    } kLooks[] = {{50, res::sprite::sThinIce1}, {40, res::sprite::sThinIce2},
                  {30, res::sprite::sThinIce3}, {20, res::sprite::sThinIce4},
                  {10, res::sprite::sThinIce5}, {0, res::sprite::sThinIce6}};
    const double thickness = gm::GetReal(self, "thickness");
    // The first look whose limit lies below the thickness wins, so the table must stay in falling
    // order. 45 fails the 50 and passes the 40, giving sThinIce2, and exactly 50 gives the same.
    // At 0 or less nothing matches and the ice is destroyed.
    for (const auto& look : kLooks) {
        if (Real_CompiledGt(thickness, look.above)) {
            gm::Set(self, "sprite_index", look.sprite);
            return;
        }
    }
    Destroy(self, other);
}

void FrozenCavemanStep(CObjectInstance* self, CObjectInstance* other) {
    // Once no ice lies at his own x and y he is destroyed, and his Destroy handler puts a live
    // caveman in his place.
    if (!At(self, other, 0, 0, oIce)) Destroy(self, other);
}

// Released stunned for his full stun time and briefly unhurtable.
void FrozenCavemanDestroy(CObjectInstance* self, CObjectInstance* other) {
    // When the game itself is clearing solids, no caveman is left behind.
    if (gm::Global("cleanSolids").Truth()) return;
    const gm::Value enemy = gm::Call(self, other, "instance_create",
                                     {gm::Get(self, "x"), gm::Get(self, "y"), oCaveman});
    gm::Set(self, "enemy", enemy);
    CObjectInstance* caveman = gm::Instance(enemy.Int());
    // Written after instance_create, so these values replace what the caveman's own Create has
    // set; the stun time is read from him for the same reason.
    gm::Set(caveman, "invincible", 20);
    gm::Set(caveman, "status", kStunned);
    gm::Set(caveman, "counter", gm::Get(caveman, "stunTime"));
}

}  // namespace

void Terrain_RegisterIce(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oIceBlock_Create_0", IceBlockCreate);
    table.AddEvent("qvs_Object_oIceBlock_Step_0", IceBlockStep);
    table.AddEvent("qvs_Object_oIceBlock_Destroy_0", IceBlockDestroy);
    table.AddEvent("qvs_Object_oIceBottom_Create_0", IceBottomCreate);
    table.AddEvent("qvs_Object_oIceBottom_Alarm_0", IceBottomDrip);
    table.AddEvent("qvs_Object_oIceBottom_Step_0", IceBottomStep);
    table.AddEvent("qvs_Object_oThinIce_Create_0", ThinIceCreate);
    table.AddEvent("qvs_Object_oThinIce_Step_0", ThinIceStep);
    table.AddEvent("qvs_Object_oFrozenCaveman_Step_0", FrozenCavemanStep);
    table.AddEvent("qvs_Object_oFrozenCaveman_Destroy_0", FrozenCavemanDestroy);
}
