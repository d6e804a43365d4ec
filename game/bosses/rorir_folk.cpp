// The Rorir's retinue: the slam wave that breaks the blocks it lands on, the stone chips it
// sheds, and the kneeling cavemen.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// A slam wave is short-lived: its creation sets the alarm that ends it, and each solid it touches
// before then is destroyed unless it is the head. Chips get a random throw and sprite at creation,
// then move themselves step by step until a slow landing on a temple block turns them to smoke.
// The kneeling cavemen only get an animation speed.
constexpr double kTileDepth = 3;
constexpr double kChipFallLimit = 6;

void WorshipCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", 0.25);
}

void SlamCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "alarm", 1, 0);
    Sound(self, other, "sndSlam", gm::GetReal(self, "x") + 32, gm::GetReal(self, "y"));
}

void SlamAlarm0(CObjectInstance* self, CObjectInstance* other) {
    Destroy(self, other);
}

// Every block it touches goes with its rubble and the tile just above it; the head is spared.
void SlamMeetsSolid(CObjectInstance* self, CObjectInstance* solid) {
    if (Real_CompiledEq(gm::GetReal(solid, "object_index"), res::object::oRorir)) return;
    gm::Set(solid, "cleanDeath", 0);
    // The lookup needs the block's position, so it comes before the block is destroyed. A block at
    // y 160 loses the tile found at y 144.
    const gm::Value tile =
        gm::Call(solid, self, "tile_layer_find",
                 {kTileDepth, gm::Get(solid, "x"), gm::GetReal(solid, "y") - 16});
    if (tile.Truth()) gm::Call(solid, self, "tile_delete", {tile});
    Destroy(solid, self);
}

void DebrisCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.3);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {-4, -4, 4, 4});
    // The first draw has its own statement because C++ leaves open the order of two calls in one
    // subtraction. The result lies between -4 and 4, more often near 0: draws of 3.5 and 1 give
    // 2.5.
    const double first = gm::Call(self, other, "random", {4}).Real();
    gm::Set(self, "xVel", first - gm::Call(self, other, "random", {4}).Real());
    gm::Set(self, "yVel", -1 - gm::Call(self, other, "random", {2}).Real());
    SetAll(self, {{"grav", 0.6}, {"invincible", 1}, {"bounce", 1}});
    gm::Set(self, "n", Rand(self, other, 1, 3));
    if (Equals(self, "n", 1))
        gm::Set(self, "sprite_index", res::sprite::sRorirDebris2);
    else if (Equals(self, "n", 2))
        gm::Set(self, "sprite_index", res::sprite::sRorirDebris3);
}

// Chips bounce only on the temple's blocks, losing most of their speed, and end as smoke.
void DebrisStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "x", gm::Plus(gm::Get(self, "x"), gm::Get(self, "xVel")));
    gm::Set(self, "y", gm::Plus(gm::Get(self, "y"), gm::Get(self, "yVel")));
    // With bounce cleared, this step adds no gravity and checks for no landing.
    if (!gm::Get(self, "bounce").Truth()) return;
    // The limit is tested before the gain, so the speed can end a little above it: 5.8 becomes
    // 6.4.
    if (Below(self, "yVel", kChipFallLimit))
        gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "grav")));
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (!At(self, other, x, y + 4, res::object::oTemple)) return;
    // A fall at 5 rebounds at -2. A speed of 1 or less, rising included, ends the chip.
    if (Above(self, "yVel", 1)) {
        gm::Multiply(self, "yVel", -0.4);
    } else {
        Make(self, other, x, y, res::object::oSmokePuff);
        Destroy(self, other);
    }
    // Sideways speed shrinks on each step with a temple block 4 pixels below: 2, 0.6, 0.18, 0.054,
    // then 0.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 0.1))
        gm::Set(self, "xVel", 0);
    else
        gm::Multiply(self, "xVel", 0.3);
}

}  // namespace

void Bosses_RegisterRorirFolk(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oCavemanWorship_Create_0", WorshipCreate);
    table.AddEvent("qvs_Object_oRorirDebris_Create_0", DebrisCreate);
    table.AddEvent("qvs_Object_oRorirDebris_Step_0", DebrisStep);
    table.AddEvent("qvs_Object_oRorirSlam_Create_0", SlamCreate);
    table.AddEvent("qvs_Object_oRorirSlam_Alarm_0", SlamAlarm0);
    table.AddEvent("qvs_Object_oRorirSlam_Collision_14", SlamMeetsSolid);  // oSolid
}
