// The machete, mattock and bow branches of item use: starting the player's swing with the
// weapon hidden, drawing the bow, or saying the arrows are gone.
#include "game/items/item_use.h"
#include "game/resource_index.h"

namespace {

using namespace item_use;

// The attack animation from its first frame; the combat script makes the swing objects.
void StartSwing(CObjectInstance* self, double speed) {
    gm::Set(self, "image_speed", speed);
    gm::Set(self, "sprite_index", gm::Get(self, "sprAttack"));
    gm::Set(self, "image_index", 0);
    gm::Set(self, "whipping", 1);
}

bool CanSwing(CObjectInstance* self, CObjectInstance* other) {
    return !Ducking(self, other) && !Key(self, "whipping");
}

}  // namespace

namespace item_use {

void SwingMachete(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item) {
    if (!CanSwing(self, other)) return;
    StartSwing(self, 1);
    gm::Set(item, "visible", 0);
}

// Five times slower than the machete, only from the ground, and no jumping out of it.
void SwingMattock(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item) {
    if (!CanSwing(self, other) || !OnGround(self, other)) return;
    StartSwing(self, 0.2);
    gm::Set(self, "cantJump", 20);
    gm::Set(item, "visible", 0);
}

void DrawBow(CObjectInstance* self, CObjectInstance* other) {
    const double arrows = gm::GlobalReal("arrows");
    if (!Ducking(self, other) && Real_CompiledEq(gm::GetReal(self, "firing"), 0) &&
        !Key(self, "bowArmed") && Real_CompiledGt(arrows, 0)) {
        gm::Set(self, "bowArmed", 1);
        PlayAt(self, other, "sndBowPull");
    } else if (Real_CompiledLe(arrows, 0)) {
        gm::SetGlobal("message", "I'M OUT OF ARROWS!");
        gm::SetGlobal("message2", "");
        gm::SetGlobal("messageTimer", 80);
    }
}

}  // namespace item_use
