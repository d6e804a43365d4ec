// Instance morphing: one instance becomes another object with its sprite centred in place,
// the variables both objects share by family carried over, a holding player re-pointed and
// the shop price kept; and the centring offsets of a sprite change.
#include <initializer_list>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/object_classes.h"
#include "game/shared/runtime.h"

namespace {

// Replaces an instance by creating one of the new object, copying state across and destroying the
// old one last. The sprite boxes feed one pair of offset formulas, used both for placing the new
// instance and by the two sprite delta scripts. State is copied only after creation and before
// destruction, since both instances must exist for it. The caller has to go on with the returned
// id, because the old one is gone after a morph.
struct SSpriteBox {
    double width = 0, height = 0, xoffset = 0, yoffset = 0;
};

// A negative index (no sprite) counts as a box of zeros.
SSpriteBox SpriteBox(double sprite) {
    SSpriteBox box;
    if (!Real_CompiledGe(sprite, 0)) return box;
    box.width = gm::Call(nullptr, nullptr, "sprite_get_width", {sprite}).Real();
    box.height = gm::Call(nullptr, nullptr, "sprite_get_height", {sprite}).Real();
    box.xoffset = gm::Call(nullptr, nullptr, "sprite_get_xoffset", {sprite}).Real();
    box.yoffset = gm::Call(nullptr, nullptr, "sprite_get_yoffset", {sprite}).Real();
    return box;
}

// Keeps the centre of the sprite rectangle in place when the sprite changes from a to b.
double DeltaX(const SSpriteBox& a, const SSpriteBox& b) {
    // The centre lies at x - xoffset + width / 2, and this is the shift that keeps it equal for
    // both boxes. From width 16, offset 8 to width 32, offset 0: (0 - 8) - (32 - 16) / 2 = -16,
    // and x - 16 - 0 + 16 is the old centre x.
    return (b.xoffset - a.xoffset) - (b.width - a.width) / 2;
}
double DeltaY(const SSpriteBox& a, const SSpriteBox& b) {
    return (b.yoffset - a.yoffset) - (b.height - a.height) / 2;
}

// Overwrites the target's values without a check, so the caller first makes sure that both objects
// belong to the family that uses these names.
void CopyVariables(CObjectInstance* from, CObjectInstance* to,
                   std::initializer_list<const char*> names) {
    for (const char* name : names)
        gm::Set(to, name, gm::Get(from, name));
}

VMValue* InstanceMorph(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       VMValue** args) {
    const gm::Value id = gm::Arg(argc, args, 0);
    const gm::Value object = gm::Arg(argc, args, 1);
    CObjectInstance* old = gm::Instance(id.Int());
    // When nothing can be morphed the given id comes back, so the caller can use the result the
    // same way in either case.
    if (!object.IsReal() || !old) return gm::Return(result, id);
    const gm::Value oldObjectValue = gm::Get(old, "object_index");
    // Morphing to the same object keeps the instance as it is, with no new id and no create or
    // destroy.
    if (VMValue_Equal(oldObjectValue.Raw(), object.Raw())) return gm::Return(result, id);
    const double oldObject = oldObjectValue.Real(), newObject = object.Real();

    // The old box comes from the sprite the instance shows now, the new one from the new object's
    // default sprite.
    const SSpriteBox a = SpriteBox(gm::GetReal(old, "sprite_index"));
    const SSpriteBox b = SpriteBox(gm::Call(self, other, "object_get_sprite", {newObject}).Real());
    // Positions are kept in single precision, as instance_create keeps them.
    const double x = float(gm::GetReal(old, "x") + DeltaX(a, b));
    const double y = float(gm::GetReal(old, "y") + DeltaY(a, b));
    // instance_create runs the new object's create event before it returns, so the copies below
    // replace the values set there.
    const gm::Value created = gm::Call(self, other, "instance_create", {x, y, newObject});
    CObjectInstance* made = gm::Instance(created.Int());

    using namespace res::object;
    if (Object_Descends(oldObject, oSolid) && Object_Descends(newObject, oSolid))
        CopyVariables(old, made, {"invincible"});
    if (Object_HasVelocity(oldObject) && Object_HasVelocity(newObject))
        CopyVariables(old, made, {"xVel", "yVel"});
    if (Object_HasHealth(oldObject) && Object_HasHealth(newObject))
        CopyVariables(old, made,
                      {"myGrav", "hp", "dead", "status", "facing", "hitItem", "bloodLeft",
                       "sacCount", "counter", "bounced", "swimming", "image_index"});

    if (Object_IsHoldable(oldObject) && Object_IsHoldable(newObject)) {
        const gm::Value held = gm::Get(old, "held");
        const gm::Value player = gm::Script(self, other, res::script::findPlayer, {held});
        if (held.Truth()) {
            // setr returns the player it is given and also leaves it in the global r.
            const gm::Value found = gm::Script(self, other, res::script::setr, {player});
            const gm::Value holding = gm::GetOn(found.Int(), "holdItem");
            // The player is re-pointed only if its holdItem is still this very instance; otherwise
            // neither side's held link is touched.
            if (found.Truth() && VMValue_Equal(holding.Raw(), id.Raw())) {
                gm::SetOn(found.Int(), "holdItem", created);
                gm::Set(made, "held", held);
                // Cleared before the destroy below, so the old instance no longer reads as held
                // when that runs.
                gm::Set(old, "held", 0);
            }
        }
    }

    if (Object_Descends(newObject, oItem)) {
        gm::Set(made, "forSale", gm::Get(old, "forSale"));
        // The price survives only from one item to another while it is for sale. Any other source
        // gives an item with forSale 0 and cost 0.
        const bool forSale = Object_Descends(oldObject, oItem) && gm::Get(old, "forSale").Truth();
        gm::Set(made, "forSale", forSale ? 1 : 0);
        gm::Set(made, "cost", forSale ? gm::Get(old, "cost") : gm::Value(0));
    }

    // Has to stay last, as the old instance is read up to this point. It runs with the old
    // instance as self, so that one is destroyed and not the script's caller.
    gm::Call(old, old, "instance_destroy");
    return gm::Return(result, created);
}

VMValue* SpriteDeltaX(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    return gm::Return(result, DeltaX(SpriteBox(gm::ArgReal(argc, args, 0)),
                                     SpriteBox(gm::ArgReal(argc, args, 1))));
}

VMValue* SpriteDeltaY(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    return gm::Return(result, DeltaY(SpriteBox(gm::ArgReal(argc, args, 0)),
                                     SpriteBox(gm::ArgReal(argc, args, 1))));
}

}  // namespace

void Shared_RegisterInstanceMorph(CGameCodeTable& table) {
    table.AddScript("qvs_Script_instance_morph", InstanceMorph);
    table.AddScript("qvs_Script_sprite_delta_x", SpriteDeltaX);
    table.AddScript("qvs_Script_sprite_delta_y", SpriteDeltaY);
}
