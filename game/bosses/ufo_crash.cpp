// oUFOCrash: the burning wreck of a UFO, falling straight down and trailing flames until it
// meets a solid or an enemy and explodes.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Runs the wreck through events on one instance: creation zeroes its speed and starts an alarm,
// each alarm drops a flame and rearms itself, each step moves and then accelerates, and a
// collision ends it.
constexpr double kFlamePeriod = 3, kGravity = 0.6, kTopSpeed = 6;

void CrashCreate(CObjectInstance* self, CObjectInstance*) {
    SetAll(self, {{"xVel", 0}, {"yVel", 0}});
    gm::Set(self, "alarm", kFlamePeriod, 0);
}

void CrashFlame(CObjectInstance* self, CObjectInstance* other) {
    const int puff =
        Real_CompiledEq(Rand(self, other, 1, 2), 1) ? res::object::oFlameTrail : res::object::oBurn;
    // The two rolls are drawn in separate statements so their order is fixed; as arguments of one
    // call it would be unspecified.
    const double dy = Rand(self, other, 0, 16);
    const double dx = Rand(self, other, 0, 16);
    Make(self, other, gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + dy, puff);
    // An alarm fires once, so without this line the trail would stop after one puff.
    gm::Set(self, "alarm", kFlamePeriod, 0);
}

void CrashStep(CObjectInstance* self, CObjectInstance*) {
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    // The limit is tested before adding: a speed of 5.4 still passes and becomes 6, and after that
    // it holds.
    if (Below(self, "yVel", kTopSpeed)) gm::Increase(self, "yVel", kGravity);
}

void CrashExplode(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x") + 8, y = gm::GetReal(self, "y") + 8;
    Make(self, other, x, y, res::object::oExplosion);
    Sound(self, other, "sndExplosion", x, y);
    Destroy(self, other);
}

}  // namespace

void Bosses_RegisterUfoCrash(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oUFOCrash_Create_0", CrashCreate);
    table.AddEvent("qvs_Object_oUFOCrash_Alarm_0", CrashFlame);
    table.AddEvent("qvs_Object_oUFOCrash_Step_0", CrashStep);
    table.AddEvent("qvs_Object_oUFOCrash_Collision_14", CrashExplode);  // oSolid
    table.AddEvent("qvs_Object_oUFOCrash_Collision_16", CrashExplode);  // oEnemy
}
