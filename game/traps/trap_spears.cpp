// The spear trap: oSpearTrapTop (its lit twin inherits all) over oSpearTrapBottom, blocks that
// thrust oSpearsLeft at a victim level with them and collapse in view with nothing under them.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

using namespace res::object;
using namespace res::sprite;

constexpr double kReach = 64;
constexpr double kSupportMargin = 8;

void BlockCreate(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    gm::Set(self, "fired", 0);
    gm::Set(self, "firedMax", 50);
    gm::Set(self, "prox", 4);
    gm::Set(self, "invincible", 0);
}

void TopCreate(CObjectInstance* self, CObjectInstance* other) {
    BlockCreate(self, other);
    gm::Set(self, "image_speed", 0.5);
}

void BlockStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrSpearTrapLogic, {kReach});
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Traps_Seen(self, other, kSupportMargin) && !Traps_PointIn(self, other, x, y + 16, oSolid))
        Traps_Destroy(self, other);
}

void BottomStep(CObjectInstance* self, CObjectInstance* other) {
    BlockStep(self, other);
    Traps_CeilPosition(self);
}

// Replaces the solid base's Destroy; the water looks again even after a clean removal.
void BlockDestroy(CObjectInstance* self, CObjectInstance* other) {
    Traps_TanBurst(self, other);
    gm::SetGlobal("checkWater", 1);
}

bool BlockAt(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    return Traps_PointIn(self, other, x, y, oSpearTrapTop) ||
           Traps_PointIn(self, other, x, y, oSpearTrapBottom);
}

// Spears go with the block they came out of.
void SpearsStep(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double sprite = gm::GetReal(self, "sprite_index");
    if (Real_CompiledEq(sprite, sSpearsLeft) && !BlockAt(self, other, x + 16, y))
        Traps_Destroy(self, other);
    if (Real_CompiledEq(sprite, sSpearsRight) && !BlockAt(self, other, x - 16, y))
        Traps_Destroy(self, other);
    gm::Set(self, "depth", 995);
}

void SpearsAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "action_kill_object");
}

}  // namespace

void Traps_RegisterSpearTraps(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSpearTrapTop_Create_0", TopCreate);
    table.AddEvent("qvs_Object_oSpearTrapTop_Step_0", BlockStep);
    table.AddEvent("qvs_Object_oSpearTrapTop_Destroy_0", BlockDestroy);
    table.AddEvent("qvs_Object_oSpearTrapBottom_Create_0", BlockCreate);
    table.AddEvent("qvs_Object_oSpearTrapBottom_Step_0", BottomStep);
    table.AddEvent("qvs_Object_oSpearTrapBottom_Destroy_0", BlockDestroy);
    table.AddEvent("qvs_Object_oSpearsLeft_Step_0", SpearsStep);
    table.AddEvent("qvs_Object_oSpearsLeft_Other_7", SpearsAnimationEnd);
}
