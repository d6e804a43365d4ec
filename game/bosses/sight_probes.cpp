// oEnemySight, the ray that wakes the cavemen and hawkmen near a player it reaches, and
// oEntranceCheck, the probe that clears the first arrow trap in its line.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Two unrelated probes act through their collision events. The sight ray, on touching a character,
// goes through all cavemen and hawkmen and wakes those with a player within reach; a solid ends
// it. The entrance probe moves sideways until it meets a solid, removes that solid if it is an
// arrow trap, and ends itself either way.
constexpr double kAlertReach = 100;
constexpr double kAlertSteps = 60;
constexpr double kStunned = 98, kActive = 2;
constexpr double kEntranceStep = 16;

void SightCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "owner", 0);
}

void Vanish(CObjectInstance* self, CObjectInstance* other) {
    Destroy(self, other);
}

// A walker must be alive, below the stunned status, not yet active and with its last alert run
// out. The ray survives touching a character, so this test is what stops a repeat on the next
// step.
bool Alertable(CObjectInstance* walker) {
    const double status = gm::GetReal(walker, "status");
    return !gm::Get(walker, "dead").Truth() && Real_CompiledLt(status, kStunned) &&
           !Real_CompiledEq(status, kActive) && !Above(walker, "alertTime", 0);
}

// Every player close to the walker sounds the alert, so two near players sound it twice.
void Alert(CObjectInstance* walker, CObjectInstance* sight) {
    if (!Alertable(walker)) return;
    gm::With(res::object::oPlayer, walker, sight, [&](CObjectInstance* p, CObjectInstance*) {
        const double gap = gm::Call(p, walker, "distance_to_object", {gm::Id(walker)}).Real();
        // The gap must be under 100, so a player at exactly 100 wakes nobody.
        if (!Real_CompiledLt(gap, kAlertReach)) return;
        gm::Set(walker, "status", kActive);
        Sound(p, walker, "sndAlert", gm::GetReal(p, "x") + 8, gm::GetReal(p, "y") + 8);
        gm::Set(walker, "alertTime", kAlertSteps);
    });
}

// The touched character does not choose who wakes: each walker measures its own distance to the
// players.
void SightMeetsCharacter(CObjectInstance* self, CObjectInstance* other) {
    for (int walkers : {res::object::oCaveman, res::object::oHawkman})
        gm::With(walkers, self, other,
                 [](CObjectInstance* e, CObjectInstance* sight) { Alert(e, sight); });
}

void EntranceStep(CObjectInstance* self, CObjectInstance*) {
    if (Equals(self, "dir", 0))
        gm::Decrease(self, "x", kEntranceStep);
    else
        gm::Increase(self, "x", kEntranceStep);
}

void EntranceMeetsSolid(CObjectInstance* self, CObjectInstance* solid) {
    // The type is read before anything is destroyed. A plain wall also ends the probe, so a trap
    // behind it stays.
    if (gm::Get(solid, "type").Is("Arrow Trap")) Destroy(solid, self);
    Destroy(self, solid);
}

}  // namespace

void Bosses_RegisterSightProbes(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oEnemySight_Create_0", SightCreate);
    table.AddEvent("qvs_Object_oEnemySight_Collision_2", SightMeetsCharacter);  // oCharacter
    table.AddEvent("qvs_Object_oEnemySight_Collision_14", Vanish);              // oSolid
    table.AddEvent("qvs_Object_oEntranceCheck_Step_0", EntranceStep);
    table.AddEvent("qvs_Object_oEntranceCheck_Collision_14", EntranceMeetsSolid);  // oSolid
}
