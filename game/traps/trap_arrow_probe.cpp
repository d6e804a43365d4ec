// oArrowTrapTest, the arrow trap's invisible probe: the first trigger that touches it makes
// its trap shoot (only while the trap has not shot) and spends it.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

constexpr double kArrowSpeed = 8;

void ProbeCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "trapID", 0);
    gm::Set(self, "yOfs", 6);
}

bool Moving(CObjectInstance* touching) {
    return Real_CompiledNe(gm::GetReal(touching, "xVel"), 0) ||
           Real_CompiledNe(gm::GetReal(touching, "yVel"), 0);
}

// A character lowering itself into a hang counts once its animation is past frame 6; the
// sprite test compares values, so kinds that differ never match.
bool CharacterTriggers(CObjectInstance* touching) {
    if (Moving(touching)) return true;
    const gm::Value sprite = gm::Get(touching, "sprite_index");
    const gm::Value duckToHang = gm::Get(touching, "sprDuckToHang");
    return VMValue_Equal(sprite.Raw(), duckToHang.Raw()) &&
           Real_CompiledGt(gm::GetReal(touching, "image_index"), 6);
}

// In the trap's context, the probe being the other instance.
void Fire(CObjectInstance* trap, CObjectInstance* probe, bool orient) {
    if (!Real_CompiledEq(gm::GetReal(trap, "fired"), 0)) return;
    const double x = gm::GetReal(trap, "x"), y = gm::GetReal(trap, "y");
    const double arrowY = y + gm::GetReal(probe, "yOfs");
    const bool right = !Real_CompiledEq(gm::GetReal(trap, "facing"), 0);
    const gm::Value arrow = gm::Call(trap, probe, "instance_create",
                                     {right ? x + 18 : x - 2, arrowY, res::object::oArrow});
    gm::Set(trap, "arrow", arrow);
    gm::SetOn(arrow.Int(), "xVel", right ? kArrowSpeed : -kArrowSpeed);
    if (orient) {
        gm::With(arrow.Int(), trap, probe,
                 [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "event_user", {0}); });
    }
    gm::Increase(trap, "fired", 1);
    Traps_SoundAt(trap, probe, "sndArrowTrap", x + 8, y + 8);
}

void Touched(CObjectInstance* self, CObjectInstance* other, bool triggers, bool orient) {
    if (Real_CompiledEq(gm::GetReal(self, "trapID"), 0)) {
        Traps_Destroy(self, other);
        return;
    }
    if (!triggers) return;
    gm::With(
        gm::Get(self, "trapID").Int(), self, other,
        [orient](CObjectInstance* trap, CObjectInstance* probe) { Fire(trap, probe, orient); });
    Traps_Destroy(self, other);
}

// A boulder's arrow is left to orient itself in its own Step.
void MeetsBoulder(CObjectInstance* self, CObjectInstance* other) {
    Touched(self, other, Moving(other), false);
}

void MeetsRope(CObjectInstance* self, CObjectInstance* other) {
    Touched(self, other, true, true);
}

void MeetsMover(CObjectInstance* self, CObjectInstance* other) {
    Touched(self, other, Moving(other), true);
}

void MeetsCharacter(CObjectInstance* self, CObjectInstance* other) {
    Touched(self, other, CharacterTriggers(other), true);
}

}  // namespace

void Traps_RegisterArrowProbe(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oArrowTrapTest_Create_0", ProbeCreate);
    table.AddEvent("qvs_Object_oArrowTrapTest_Collision_2", MeetsCharacter);  // oCharacter
    table.AddEvent("qvs_Object_oArrowTrapTest_Collision_9", MeetsMover);      // oMoveableSolid
    table.AddEvent("qvs_Object_oArrowTrapTest_Collision_16", MeetsMover);     // oEnemy
    table.AddEvent("qvs_Object_oArrowTrapTest_Collision_17", MeetsMover);     // oItem
    table.AddEvent("qvs_Object_oArrowTrapTest_Collision_18", MeetsMover);     // oTreasure
    table.AddEvent("qvs_Object_oArrowTrapTest_Collision_60", MeetsRope);      // oRope
    table.AddEvent("qvs_Object_oArrowTrapTest_Collision_261", MeetsBoulder);  // oBoulder
}
