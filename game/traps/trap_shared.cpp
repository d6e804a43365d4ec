// The helpers the trap objects share: inheritance, the tan rubble burst, sounds and tests.
#include "game/traps/trap_shared.h"

#include <cmath>

#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/instance_seen.h"
#include "game/terrain/feature_debris.h"

// Thin wrappers through which the traps reach the runtime, the game's scripts and the terrain
// helpers. They pass the event's self and other on, narrow a script's answer to a plain double or
// bool, and keep no state between calls. Only the burst decides anything: it asks the clean test
// first and makes pieces when that fails.
void Traps_Inherit(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}

void Traps_Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

bool Traps_Clean(CObjectInstance* self) {
    return Terrain_CleanRemoval(self);
}

bool Traps_TanBurst(CObjectInstance* self, CObjectInstance* other) {
    // Tested before any piece is made, so a false answer means that nothing was created.
    if (Traps_Clean(self)) return false;
    Terrain_TanRubble(self, other);
    return true;
}

double Traps_Rand(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

void Traps_SoundAt(CObjectInstance* self, CObjectInstance* other, gm::Name sound, double x,
                   double y) {
    gm::Script(self, other, res::script::playSoundAt, {gm::Global(sound), x, y});
}

bool Traps_PointIn(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::PointIn(self, other, x, y, object);
}

bool Traps_Side(CObjectInstance* self, CObjectInstance* other, int script, double distance) {
    return gm::Script(self, other, script, {distance}).Truth();
}

bool Traps_Seen(CObjectInstance* self, CObjectInstance* other, double margin) {
    return Shared_Seen(self, other, margin);
}

void Traps_CeilPosition(CObjectInstance* self) {
    // 10.25 becomes 11 and -3.5 becomes -3, while a whole number stays as it is, so calling this
    // every step does not move an aligned trap.
    gm::Set(self, "x", std::ceil(gm::GetReal(self, "x")));
    gm::Set(self, "y", std::ceil(gm::GetReal(self, "y")));
}
