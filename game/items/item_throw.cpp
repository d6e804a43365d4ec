// The throw branch of item use: the release speed from the player's speed, the keys, the
// item's weight and the mitt, kept clear of a wall beside the player, with the extras of a
// thrown damsel, a thrown player and an armed bomb.
#include "game/items/item_use.h"
#include "game/resource_index.h"

namespace {

using gm::Value;
using namespace item_use;

void ReleaseDamsel(CObjectInstance* self, CObjectInstance* damsel) {
    gm::Set(damsel, "status", 2);
    gm::Set(damsel, "counter", gm::Get(damsel, "stunMax"));
    gm::Decrease(damsel, "y", 4);
    if (gm::Get(damsel, "hp").Truth()) PlayAt(damsel, self, "sndDamsel");
}

// The horizontal push away from the player, moved back from a wall right beside it.
void Sideways(CObjectInstance* self, CObjectInstance* item, double push) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (FacingLeft(self)) {
        gm::Set(item, "xVel", gm::Minus(gm::Get(self, "xVel"), push));
        if (SolidAt(self, x - 8, y)) gm::Increase(item, "x", 8);
    } else if (FacingRight(self)) {
        gm::Set(item, "xVel", gm::Plus(gm::Get(self, "xVel"), push));
        if (SolidAt(self, x + 8, y)) gm::Decrease(item, "x", 8);
    }
}

// A wall ahead at head height flattens the throw, without the mitt.
void UnderOverhang(CObjectInstance* self, CObjectInstance* item) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y") - 10;
    if (FacingLeft(self) && SolidAt(self, x - 8, y)) {
        gm::Set(item, "yVel", 0);
        gm::Decrease(item, "xVel", 1);
    } else if (FacingRight(self) && SolidAt(self, x + 8, y)) {
        gm::Set(item, "yVel", 0);
        gm::Increase(item, "xVel", 1);
    }
}

// The mitt throws 6 faster the way the item already goes, flatter, and with less gravity.
void MittBonus(CObjectInstance* self, CObjectInstance* item) {
    if (Real_CompiledLt(gm::GetReal(item, "xVel"), 0))
        gm::Decrease(item, "xVel", 6);
    else
        gm::Increase(item, "xVel", 6);
    if (Key(self, "kDown"))
        gm::Set(item, "yVel", 6);
    else if (!Key(self, "kUp"))
        gm::Set(item, "yVel", -0.4);
    gm::Set(item, "myGrav", 0.1);
}

}  // namespace

namespace item_use {

void Throw(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item) {
    const Value type = gm::Get(item, "type");
    const bool player = type.Is("Player");
    if (type.Is("Damsel")) ReleaseDamsel(self, item);
    if (player) gm::Decrease(item, "y", 4);
    gm::Set(item, "held", 0);
    gm::Set(item, "safe", 1);
    gm::Set(item, "owner", gm::Id(self));
    gm::Set(item, "alarm", 7, 2);

    const bool heavy = gm::Get(item, "heavy").Truth();
    Sideways(self, item, heavy ? 4 : 8);
    gm::Set(item, "yVel", heavy ? -2 : -3);
    if (Key(self, "kUp")) gm::Set(item, "yVel", heavy ? -4 : -9);
    const int stash =
        gm::Script(self, other, res::script::findStash, {gm::Get(self, "index")}).Int();
    const bool mitt = gm::Global("hasMitt", stash).Truth();
    if (Key(self, "kDown")) {
        if (OnGround(self, other)) {
            gm::Decrease(item, "y", 2);
            gm::Multiply(item, "xVel", 0.6);
            gm::Set(item, "yVel", 0.5);
        } else {
            gm::Set(item, "yVel", 3);
        }
    } else if (!mitt) {
        UnderOverhang(self, item);
    }
    if (mitt && !Ducking(self, other)) MittBonus(self, item);

    if (player) {
        gm::Set(item, "stunned", 1);
        gm::Set(item, "bounced", 0);
        // The thrown player takes its first step in the air at once.
        gm::Call(item, self, "event_perform", {3, 0});
    }
    if (Equal(gm::Get(item, "sprite_index"), res::sprite::sBombArmed))
        gm::Script(self, other, res::script::scrHoldItem, {gm::Get(self, "pickupItemType")});
    else
        gm::Set(self, "holdItem", 0);
    PlayAt(self, other, "sndThrow");
}

}  // namespace item_use
