// oArrowRepeaterR and oArrowRepeaterL, wall blocks that shoot on their own timer while a
// player lives, and oTemp, a block of the arrow trap family that never shoots.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

constexpr double kArrowSpeed = 8;

void RepeaterCreate(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    gm::Set(self, "type", "Arrow Trap");
    gm::Set(self, "fired", 100 + gm::Call(self, other, "irandom", {100}).Real());
    gm::Set(self, "invincible", 0);
}

// The wait is held at 0 while every player is dead, so the shot comes with the first one alive.
void Step(CObjectInstance* self, CObjectInstance* other, bool right) {
    if (Real_CompiledGt(gm::GetReal(self, "fired"), 0)) {
        gm::Decrease(self, "fired", 1);
        return;
    }
    if (!Real_CompiledGt(gm::Script(self, other, res::script::scrPlayersAlive).Real(), 0)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const gm::Value arrow = gm::Call(self, other, "instance_create",
                                     {right ? x + 18 : x - 2, y + 4, res::object::oArrow});
    gm::Set(self, "arrow", arrow);
    gm::SetOn(arrow.Int(), "xVel", right ? kArrowSpeed : -kArrowSpeed);
    gm::Set(self, "fired", Traps_Rand(self, other, 100, 200));
    Traps_SoundAt(self, other, "sndArrowTrap", x + 8, y + 8);
}

void RightStep(CObjectInstance* self, CObjectInstance* other) {
    Step(self, other, true);
}

void LeftStep(CObjectInstance* self, CObjectInstance* other) {
    Step(self, other, false);
}

// Replaces the solid base's Destroy: rubble, and no arrow falls out.
void RepeaterDestroy(CObjectInstance* self, CObjectInstance* other) {
    Traps_TanBurst(self, other);
}

void TempCreate(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    gm::Set(self, "type", "Arrow Trap");
    gm::Set(self, "invincible", 0);
}

void TempStep(CObjectInstance* self, CObjectInstance*) {
    Traps_CeilPosition(self);
}

}  // namespace

void Traps_RegisterArrowRepeaters(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oArrowRepeaterR_Create_0", RepeaterCreate);
    table.AddEvent("qvs_Object_oArrowRepeaterR_Step_0", RightStep);
    table.AddEvent("qvs_Object_oArrowRepeaterR_Destroy_0", RepeaterDestroy);
    table.AddEvent("qvs_Object_oArrowRepeaterL_Create_0", RepeaterCreate);
    table.AddEvent("qvs_Object_oArrowRepeaterL_Step_0", LeftStep);
    table.AddEvent("qvs_Object_oArrowRepeaterL_Destroy_0", RepeaterDestroy);
    table.AddEvent("qvs_Object_oTemp_Create_0", TempCreate);
    table.AddEvent("qvs_Object_oTemp_Step_0", TempStep);
}
