// oArrowTrapRight and oArrowTrapLeft (their lit twins inherit all): a wall block that, a step
// after it is made, lays its probe over the free run in front of its slit, and that drops its
// unshot arrow when it breaks.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

using namespace res::object;

// The scan looks this far past the slit.
constexpr double kReach = 96;
constexpr double kTile = 16;

void Create(CObjectInstance* self, CObjectInstance* other, double facing) {
    Traps_Inherit(self, other);
    gm::Set(self, "type", "Arrow Trap");
    gm::Set(self, "facing", facing);
    gm::Set(self, "fired", 0);
    gm::Set(self, "invincible", 0);
    gm::Set(self, "xAct", 0);
    gm::Set(self, "alarm", 1, 1);
}

void RightCreate(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, 1);
}

void LeftCreate(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, 0);
}

bool InEditor(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::isRoom, {"rLevelEditor"}).Truth();
}

void LayProbe(CObjectInstance* self, CObjectInstance* other, double x, double y, double tiles) {
    const gm::Value probe = gm::Call(self, other, "instance_create", {x, y, oArrowTrapTest});
    gm::SetOn(probe.Int(), "image_xscale", tiles);
    gm::SetOn(probe.Int(), "trapID", gm::Id(self));
}

// The probe starts at the slit and reaches to the first block pixel, at least two tiles from
// the trap's centre.
void RightArm(CObjectInstance* self, CObjectInstance* other) {
    if (InEditor(self, other)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Set(self, "xAct", x + 16);
    while (!Traps_PointIn(self, other, gm::GetReal(self, "xAct"), y + 8, oSolid) &&
           !Real_CompiledGt(gm::GetReal(self, "xAct") - x, kReach))
        gm::Increase(self, "xAct", 1);
    gm::Set(self, "xAct", gm::GetReal(self, "xAct") - (x + 8));
    if (Real_CompiledLt(gm::GetReal(self, "xAct"), 32)) gm::Set(self, "xAct", 32);
    LayProbe(self, other, x + 16, y, std::ceil((gm::GetReal(self, "xAct") - 16) / kTile));
}

// The probe ends at the slit and starts at the first block pixel, at least a tile out.
void LeftArm(CObjectInstance* self, CObjectInstance* other) {
    if (InEditor(self, other)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Set(self, "xAct", x - 1);
    while (!Traps_PointIn(self, other, gm::GetReal(self, "xAct"), y + 8, oSolid) &&
           !Real_CompiledGt(x - gm::GetReal(self, "xAct"), kReach))
        gm::Decrease(self, "xAct", 1);
    if (Real_CompiledGt(gm::GetReal(self, "xAct"), x - 16)) gm::Set(self, "xAct", x - 16);
    const double left = gm::GetReal(self, "xAct");
    LayProbe(self, other, left, y, std::ceil((x - 1 - left) / kTile));
}

// Replaces the solid base's Destroy.
void TrapDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (!Traps_TanBurst(self, other)) return;
    if (!Real_CompiledEq(gm::GetReal(self, "fired"), 0)) return;
    gm::Call(self, other, "instance_create",
             {gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8, oArrow});
}

}  // namespace

void Traps_RegisterArrowTraps(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oArrowTrapRight_Create_0", RightCreate);
    table.AddEvent("qvs_Object_oArrowTrapRight_Alarm_1", RightArm);
    table.AddEvent("qvs_Object_oArrowTrapRight_Destroy_0", TrapDestroy);
    table.AddEvent("qvs_Object_oArrowTrapLeft_Create_0", LeftCreate);
    table.AddEvent("qvs_Object_oArrowTrapLeft_Alarm_1", LeftArm);
    table.AddEvent("qvs_Object_oArrowTrapLeft_Destroy_0", TrapDestroy);
}
