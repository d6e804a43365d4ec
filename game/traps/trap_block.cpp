// oTrapBlock: the skull block by the idol that, once the idol trap springs, stands out its
// countdown and crumbles with a thump and a shake.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

constexpr double kShake = 10;

void TrapBlockCreate(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    gm::Set(self, "dying", 0);
    gm::Set(self, "deathTimer", 0);
}

void TrapBlockStep(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    if (!gm::Get(self, "dying").Truth()) return;
    if (Real_CompiledGt(gm::GetReal(self, "deathTimer"), 0))
        gm::Decrease(self, "deathTimer", 1);
    else
        Traps_Destroy(self, other);
}

// Replaces the solid base's Destroy; only a block the idol brought down thumps and shakes.
void TrapBlockDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (!Traps_TanBurst(self, other)) return;
    if (!gm::Get(self, "dying").Truth()) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    Traps_SoundAt(self, other, "sndThump", x + 8, y + 8);
    gm::Script(self, other, res::script::scrShake, {kShake});
}

}  // namespace

void Traps_RegisterTrapBlock(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTrapBlock_Create_0", TrapBlockCreate);
    table.AddEvent("qvs_Object_oTrapBlock_Step_0", TrapBlockStep);
    table.AddEvent("qvs_Object_oTrapBlock_Destroy_0", TrapBlockDestroy);
}
