// scrUseItem: the held item's answer to the attack key, chosen by sprite and kind, the weapons'
// put-down while ducking, and the closing step every use ends with.
#include "game/items/item_use.h"

#include <cstring>

#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace item_use {

using gm::Value;

bool Ducking(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::scrPlayerIsDucking).Truth();
}

bool OnGround(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::platformCharacterIs, {gm::Get(self, "ON_GROUND")})
        .Truth();
}

// Tests a single point rather than the player's box, so callers choose the offset, such as 8
// pixels to the side for a neighbouring wall.
bool SolidAt(CObjectInstance* self, double x, double y) {
    return gm::Call(self, self, "collision_point", {x, y, res::object::oSolid, 0, 0}).Truth();
}

// The sound name is looked up as a global, and the position is that of the first argument, so pass
// the instance the sound should come from.
void PlayAt(CObjectInstance* self, CObjectInstance* other, const char* sound) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(gm::Name(sound)), gm::Get(self, "x"), gm::Get(self, "y")});
}

// The new instance is also left in the maker's obj variable, where each further call replaces it.
CObjectInstance* Make(CObjectInstance* self, CObjectInstance* other, double x, double y,
                      int object) {
    const Value made = gm::Call(self, other, "instance_create", {x, y, object});
    gm::Set(self, "obj", made);
    return gm::Instance(made.Int());
}

}  // namespace item_use

namespace {

using gm::Value;
using namespace item_use;

// The weapon goes down in front of the player; the teleporter slides off at a fixed speed.
void PutDown(CObjectInstance* self, CObjectInstance* item, bool teleporter) {
    gm::Set(item, "held", 0);
    gm::Set(item, "safe", 1);
    // Starts alarm 2 at 10 steps; Throw starts the same alarm at 7.
    gm::Set(item, "alarm", 10, 2);
    if (teleporter) {
        gm::Set(item, "xVel", FacingRight(self) ? 3.2 : -3.2);
    } else {
        const double push = gm::Get(item, "heavy").Truth() ? 4 : 8;
        if (FacingLeft(self))
            gm::Set(item, "xVel", gm::Minus(gm::Get(self, "xVel"), push));
        else if (FacingRight(self))
            gm::Set(item, "xVel", gm::Plus(gm::Get(self, "xVel"), push));
        // Scales the player's speed and the push together. Facing right at speed 3, a light item
        // gets (3 + 8) * 0.4 = 4.4 and a heavy one (3 + 4) * 0.4 = 2.8.
        gm::Multiply(item, "xVel", 0.4);
    }
    gm::Set(item, "yVel", 0.5);
    // Emptying the hands here also makes the closing step in UseItem skip the move to the feet and
    // forget pickupItemType.
    gm::Set(self, "holdItem", 0);
}

enum class EPutDown { kWhenDucking, kWhenDuckingNotSwinging, kDownKeyOnly };

using TUse = void (*)(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item);

struct SWeapon {
    const char* type;
    EPutDown putDown;
    TUse use;
};

// Drops the item argument, so that functions taking only self and other fit the TUse column of
// kWeapons.
template <void (*Fire)(CObjectInstance*, CObjectInstance*)>
void Without(CObjectInstance* self, CObjectInstance* other, CObjectInstance*) {
    Fire(self, other);
}

constexpr SWeapon kWeapons[] = {
    {"Machete", EPutDown::kWhenDuckingNotSwinging, SwingMachete},
    {"Mattock", EPutDown::kWhenDuckingNotSwinging, SwingMattock},
    {"Pistol", EPutDown::kWhenDucking, Without<FirePistol>},
    {"Sceptre", EPutDown::kWhenDucking, Without<FireSceptre>},
    {"Web Cannon", EPutDown::kWhenDucking, Without<FireWebCannon>},
    {"Teleporter", EPutDown::kDownKeyOnly, Without<Teleport>},
    {"Bow", EPutDown::kDownKeyOnly, Without<DrawBow>},
    {"Shotgun", EPutDown::kWhenDucking, Without<FireShotgun>},
};

void UseWeapon(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item,
               const SWeapon& weapon) {
    const bool down = Key(self, "kDown");
    const bool teleporter = std::strcmp(weapon.type, "Teleporter") == 0;
    switch (weapon.putDown) {
        // During a swing the key still reaches the weapon's own function, even with down held.
        case EPutDown::kWhenDuckingNotSwinging:
            if (down && !Key(self, "whipping") && Ducking(self, other))
                return PutDown(self, item, teleporter);
            break;
        case EPutDown::kWhenDucking:
            if (down && Ducking(self, other)) return PutDown(self, item, teleporter);
            break;
        case EPutDown::kDownKeyOnly:
            // With the down key held these are only ever put down, and only while ducking.
            if (down) {
                if (Ducking(self, other)) PutDown(self, item, teleporter);
                return;
            }
            break;
    }
    weapon.use(self, other, item);
}

// Sprites come before kinds, since they tell an unarmed bomb from an armed one. An armed bomb
// passes the first test and goes on towards Throw, as does any kind not in kWeapons.
void Dispatch(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item) {
    const Value sprite = gm::Get(item, "sprite_index");
    if (Equal(sprite, res::sprite::sBomb)) return ArmBomb(item);
    if (Equal(sprite, res::sprite::sRopeEnd)) return UseRope(self, other, item);
    const Value type = gm::Get(item, "type");
    for (const SWeapon& weapon : kWeapons)
        if (type.Is(weapon.type)) return UseWeapon(self, other, item, weapon);
    Throw(self, other, item);
}

VMValue* UseItem(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    Dispatch(self, other, Held(self));
    // Closing: held down, what is still in the hands sits at the player's feet.
    if (Key(self, "kDown") && Key(self, "holdItem"))
        if (CObjectInstance* item = Held(self)) {
            // The item is fetched again after Dispatch because the hands may hold something else
            // by now: throwing an armed bomb calls scrHoldItem with the remembered kind.
            gm::Set(item, "x", gm::Get(self, "x"));
            gm::Set(item, "y", gm::Get(self, "y"));
        }
    // Must come after Dispatch, since Throw still needs pickupItemType to bring back the carried
    // item. Once the hands are empty the name is dropped, so that nothing is restored from it
    // later.
    if (Real_CompiledEq(gm::GetReal(self, "holdItem"), 0)) gm::Set(self, "pickupItemType", "");
    return result;
}

}  // namespace

void Items_RegisterItemUse(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrUseItem", UseItem);
}
