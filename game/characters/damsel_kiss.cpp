// oDamselKiss: the rescued damsel of the between-level room, her kiss and its reward of lives at
// the room's end.
#include "game/characters/position.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using characters::X;
using characters::Y;

// The kiss is not kept as a state of its own: it is read from the sprite, so whatever sets
// sprite_index to sprKiss starts it.
bool Kissing(CObjectInstance* self) {
    const gm::Value shown = gm::Get(self, "sprite_index");
    return VMValue_Equal(shown.Raw(), gm::Get(self, "sprKiss").Raw());
}

void DamselKissCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.5);
    gm::Set(self, "kissed", 0);
    gm::Script(self, other, res::script::scrLoadStyle, {gm::Global("damselStyle")});
    gm::Set(self, "sprite_index", gm::Get(self, "sprWait"));
}

void DamselKissStep(CObjectInstance* self, CObjectInstance* other) {
    // An exact frame, not a range: a playback speed that stepped over 7 would lose both the heart
    // and the sound.
    if (!Kissing(self) || !creature::Equals(self, "image_index", 7)) return;
    creature::Make(self, other, X(self) - 8, Y(self) - 8, res::object::oHeart);
    gm::Script(self, other, res::script::playSoundLife, {gm::Global("sndKiss"), -1});
}

void DamselKissAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    // Loops of the waiting sprite end here too; without this test they would mark her as having
    // kissed.
    if (!Kissing(self)) return;
    gm::Set(self, "kissed", 1);
    gm::Set(self, "sprite_index", gm::Get(self, "sprWait"));
}

// Every living player gains a life; a dead one comes back with `reviveLives`.
void DamselKissRoomEnd(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledEq(gm::GlobalReal("empathy"), 1)) {
        gm::Script(self, other, res::script::scrPlayerHeal, {-1, 1});
        return;
    }
    const double players = gm::GetOn(res::object::dp, "players").Real();
    // Players are numbered from 1 to `players` inclusive.
    for (int i = 1; Real_CompiledLe(i, players); ++i) {
        // With one argument the script's result is read as the player's life; with two it is
        // handed a new amount. With two players at 3 and 0 and reviveLives 4, the first is healed
        // by 1 and the second gets 4; with reviveLives 0 the second is left alone.
        if (Real_CompiledGt(gm::Script(self, other, res::script::scrPlayerLife, {i}).Real(), 0))
            gm::Script(self, other, res::script::scrPlayerHeal, {i, 1});
        else if (gm::Global("reviveLives").Truth())
            gm::Script(self, other, res::script::scrPlayerLife, {i, gm::Global("reviveLives")});
    }
}

}  // namespace

void Characters_RegisterDamselKiss(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oDamselKiss_Create_0", DamselKissCreate);
    table.AddEvent("qvs_Object_oDamselKiss_Step_0", DamselKissStep);
    // In GameMaker's numbering Other_7 is the end of an animation and Other_5 the end of the room.
    table.AddEvent("qvs_Object_oDamselKiss_Other_7", DamselKissAnimationEnd);
    table.AddEvent("qvs_Object_oDamselKiss_Other_5", DamselKissRoomEnd);
}
