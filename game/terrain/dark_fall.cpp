// oDarkFall, the block that gives way: stood on long enough it is released to fall, its speed
// held to 10, and it shatters into dark rubble on the first solid it meets.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/terrain/terrain_drops.h"

namespace {

constexpr double kHoldSteps = 20;
constexpr double kFastestFall = 10;

void DarkFallCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "viscidTop", 1);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {0, 0, 16, 8});
    gm::Set(self, "invincible", 0);
    gm::Set(self, "grav", 1);
    gm::Set(self, "timeFall", kHoldSteps);
    gm::Set(self, "timeFallMax", kHoldSteps);
}

// The count runs down while someone stands on it and back up while nobody does; once released
// the world step keeps adding the acceleration.
void DarkFallStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (gm::Script(self, other, res::script::isCollisionCharacterTop, {1}).Truth()) {
        gm::Decrease(self, "timeFall", 1);
        if (Real_CompiledLe(gm::GetReal(self, "timeFall"), 0))
            gm::Set(self, "yAcc", gm::Get(self, "grav"));
    } else if (Real_CompiledLt(gm::GetReal(self, "timeFall"), gm::GetReal(self, "timeFallMax"))) {
        gm::Increase(self, "timeFall", 1);
    }
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), kFastestFall))
        gm::Set(self, "yVel", kFastestFall);
}

// Its mask reaches a row below the box the world step stops, so landing overlaps the floor.
void DarkFallMeetsSolid(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Script(self, other, res::script::playSoundAt, {gm::Global("sndBreak"), x + 8, y});
    gm::Call(self, other, "instance_create", {x + 8, y + 8, res::object::oSmokePuff});
    for (int k = 0; k < 3; ++k) {
        const double dy = Terrain_Rand(self, other, 2, 14);
        const double dx = Terrain_Rand(self, other, 2, 14);
        const gm::Value piece =
            gm::Call(self, other, "instance_create", {x + dx, y + dy, res::object::oRubbleDark});
        const double right = Terrain_Rand(self, other, 1, 3);
        const double left = Terrain_Rand(self, other, 1, 3);
        gm::SetOn(piece.Int(), "xVel", right - left);
        gm::SetOn(piece.Int(), "yVel", -Terrain_Rand(self, other, 0, 3));
    }
    Terrain_Destroy(self, other);
}

}  // namespace

void Terrain_RegisterDarkFall(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oDarkFall_Create_0", DarkFallCreate);
    table.AddEvent("qvs_Object_oDarkFall_Step_0", DarkFallStep);
    table.AddEvent("qvs_Object_oDarkFall_Collision_14", DarkFallMeetsSolid);  // oSolid
}
