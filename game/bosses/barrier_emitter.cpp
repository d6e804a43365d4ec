// oBarrierEmitter: the device under a ceiling block that powers the room's one force field;
// a bullet, a fast item, an explosion or the loss of its block ends it, and with it every
// barrier.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// The comparison is strict and made on each axis by itself: an item moving at (2, 2) leaves the
// emitter whole, one at (0, 2.5) breaks it.
constexpr double kBreakingSpeed = 2;

// Creation is the one place where an emitter makes a barrier, and the first emitter to find none
// makes it. Later emitters share that one, so an emitter that outlives another does not bring the
// field back.
void EmitterCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_speed", 0.5);
    if (!gm::Call(self, other, "instance_exists", {res::object::oBarrier}).Truth())
        Make(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y") + 16,
             res::object::oBarrier);
}

// The block is looked for 16 px above the origin, but not until Seen accepts the emitter; before
// that, a missing block changes nothing.
void EmitterStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, 8)) return;
    if (!SolidAt(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y") - 16))
        Destroy(self, other);
}

// The block test, the fast item and the bullet all end in Destroy, so the sparks, shake, sound and
// barrier removal sit here once.
void EmitterDestroy(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    for (int k = 0; k < 6; ++k) {
        // The y offset is drawn before the x offset; swapping the two lines would hand each the
        // other's number from the random sequence.
        const double dy = Rand(self, other, 0, 14);
        const double dx = Rand(self, other, 0, 14);
        const gm::Value spark = Make(self, other, x + 2 + dx, y + 2 + dy, res::object::oFlareSpark);
        gm::Set(self, "obj", spark);
        gm::SetOn(spark.Int(), "yVel", Rand(self, other, 1, 3));
    }
    gm::Script(self, other, res::script::scrShake, {10});
    Sound(self, other, "sndSmallExplode", x + 8, y + 8);
    gm::With(res::object::oBarrier, self, other,
             [](CObjectInstance* barrier, CObjectInstance* emitter) { Destroy(barrier, emitter); });
}

void EmitterHitByItem(CObjectInstance* self, CObjectInstance* item) {
    if (Real_CompiledGt(std::fabs(gm::GetReal(item, "xVel")), kBreakingSpeed) ||
        Real_CompiledGt(std::fabs(gm::GetReal(item, "yVel")), kBreakingSpeed))
        Destroy(self, item);
}

}  // namespace

void Bosses_RegisterBarrierEmitter(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBarrierEmitter_Create_0", EmitterCreate);
    table.AddEvent("qvs_Object_oBarrierEmitter_Destroy_0", EmitterDestroy);
    table.AddEvent("qvs_Object_oBarrierEmitter_Step_0", EmitterStep);
    table.AddEvent("qvs_Object_oBarrierEmitter_Collision_17", EmitterHitByItem);  // oItem
    table.AddEvent("qvs_Object_oBarrierEmitter_Collision_225", Destroy);          // oBullet
}
