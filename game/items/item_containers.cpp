// The chest, crate and flare crate with their opening when struck, the locked chest and its
// key, and the armed fire frog: heavy box-like items set up alike.
#include <cmath>
#include <initializer_list>

#include "game/items/flare_light.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace obj = res::object;
namespace spr = res::sprite;

void Inherit(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}

// The inherited Create runs first so that the type and bounds set here override its own. The box
// is left, top, right, bottom around the origin: {-6, 0, 6, 8} is 12 wide and lies wholly below
// it.
void Begin(CObjectInstance* self, CObjectInstance* other, const char* type,
           std::initializer_list<gm::Value> box) {
    Inherit(self, other);
    gm::Set(self, "type", type);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, box);
}

// The armed fire frog passes false and keeps whatever layer its inherited Create left.
void Heavy(CObjectInstance* self, bool layered) {
    gm::Set(self, "heavy", 1);
    if (layered) gm::Set(self, "layer", 1);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0.2);
}

void ChestCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, "Chest", {-6, 0, 6, 8});
    Heavy(self, true);
}

void CrateCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, "Crate", {-6, 0, 6, 8});
    Heavy(self, true);
}

void FlareCrateCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, "Flare Crate", {-6, 0, 6, 8});
    gm::Set(self, "image_speed", 0.2);
    // Alarm 0 goes off one step later and runs FlareCrateSparks.
    gm::Set(self, "alarm", 1, 0);
    Heavy(self, true);
}

void LockedChestCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, "Locked Chest", {-6, -2, 6, 8});
    Heavy(self, true);
}

void FireFrogArmedCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, "Fire Frog", {-6, 0, 6, 8});
    Heavy(self, false);
}

void KeyCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, "Key", {-4, -4, 4, 4});
    gm::Set(self, "cost", 0);
}

// A held key turns with its holder.
void KeyStep(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    if (!Real_CompiledGt(gm::GetReal(self, "held"), 0.5)) return;
    // `held` identifies the holder and is passed to findPlayer. If no instance comes back, the key
    // shows its right-facing sprite.
    CObjectInstance* holder = gm::Instance(
        gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")}).Int());
    const bool left = holder && Real_CompiledEq(gm::GetReal(holder, "facing"), 18);
    gm::Set(self, "sprite_index", left ? spr::sKeyLeft : spr::sKeyRight);
}

// The item is separate from self because the locked chest uses this for itself and for the key.
void DropIfHeld(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item) {
    if (gm::Get(item, "held").Truth())
        gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(item)});
}

gm::Value Make(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Call(self, other, "instance_create",
                    {gm::Get(self, "x"), gm::Get(self, "y"), object});
}

double Rand(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::rand, {0, 3}).Real();
}

// In water the crate is lost with the flares inside it.
void FlareCrateStep(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    flare_light::Quench(self, other, true);
}

// A flare's sparks, 4 pixels higher.
void FlareCrateSparks(CObjectInstance* self, CObjectInstance* other) {
    flare_light::Spark(self, other, -4, -1);
}

// The switch is read at each strike. While it is off no blow opens the chest or crates, but a whip
// still gets its inherited reaction. The locked chest and its key do not consult it.
bool Thin() {
    return gm::Global("thinContainers").Truth();
}

// Each axis is tested alone and strictly: a speed of exactly 2 is not fast, nor is 1.9 on both
// axes together.
bool Fast(CObjectInstance* striker) {
    return Real_CompiledGt(std::fabs(gm::GetReal(striker, "xVel")), 2) ||
           Real_CompiledGt(std::fabs(gm::GetReal(striker, "yVel")), 2);
}

using OpenFn = gm::Value (*)(CObjectInstance*, CObjectInstance*);

// This turns a script number into a function of one common signature, so the strike handlers can
// take the opening as a template argument. The script receives the container's id, and its result
// is passed back for ChestShot to use.
template <int Script>
gm::Value Open(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, Script, {gm::Id(self)});
}

// These must be constexpr to serve as the template arguments in the registrations below.
constexpr OpenFn kOpenChest = Open<res::script::scrChestOpen>;
constexpr OpenFn kOpenCrate = Open<res::script::scrCrateOpen>;
constexpr OpenFn kOpenFlares = Open<res::script::scrFlareOpen>;

void DestroyOther(CObjectInstance* self, CObjectInstance* other) {
    // Self and other are swapped because instance_destroy acts on its first argument, the calling
    // instance.
    gm::Call(other, self, "instance_destroy");
}

// Only a shot that opens a closed chest is spent; one striking an open chest flies on.
void ChestShot(CObjectInstance* self, CObjectInstance* bullet) {
    // The opening is tried first, and its result decides whether the bullet goes. With thin
    // containers off, nothing is tried and the bullet survives.
    if (Thin() && kOpenChest(self, bullet).Truth()) DestroyOther(self, bullet);
}

template <OpenFn OpenIt>
void CrateShot(CObjectInstance* self, CObjectInstance* bullet) {
    if (!Thin()) return;
    // Unlike the chest's, this result is ignored: the crate consumes the bullet whatever the
    // script returns.
    OpenIt(self, bullet);
    DestroyOther(self, bullet);
}

// The chest is knocked by the whip whether or not it opened.
void ChestWhipped(CObjectInstance* self, CObjectInstance* whip) {
    if (Thin()) kOpenChest(self, whip);
    Inherit(self, whip);
}

template <OpenFn OpenIt>
void CrateWhipped(CObjectInstance* self, CObjectInstance* whip) {
    // A whip blow here either opens or knocks, never both.
    if (Thin())
        OpenIt(self, whip);
    else
        Inherit(self, whip);
}

template <OpenFn OpenIt>
void StruckByItem(CObjectInstance* self, CObjectInstance* item) {
    // The speed is the striking item's. A container thrown against an item at rest does not open
    // by this rule.
    if (Thin() && Fast(item)) OpenIt(self, item);
}

// Only a stunned or dead creature flung against it opens it.
template <OpenFn OpenIt>
void StruckByCreature(CObjectInstance* self, CObjectInstance* creature) {
    if (Thin() && Fast(creature) && Real_CompiledGe(gm::GetReal(creature, "status"), 98))
        OpenIt(self, creature);
}

void LockedChestKey(CObjectInstance* self, CObjectInstance* key) {
    // Either the chest or the key must be in hand; a key merely lying against the chest does
    // nothing. Truncation makes a `held` of 0.9 count as not held.
    const bool carried =
        std::trunc(gm::GetReal(self, "held")) > 0 || std::trunc(gm::GetReal(key, "held")) > 0;
    // The sprite serves as the lock's state: with any other sprite the key has no effect.
    if (!carried || !Real_CompiledEq(gm::GetReal(self, "sprite_index"), spr::sLockedChest)) return;
    // Both are dropped before either is destroyed, so that no player is left holding an instance
    // that is gone.
    DropIfHeld(self, key, self);
    DropIfHeld(self, key, key);
    DestroyOther(self, key);
    gm::Script(self, key, res::script::playSoundAt,
               {gm::Global("sndChestOpen"), gm::Get(self, "x"), gm::Get(self, "y")});
    CObjectInstance* eye = gm::Instance(Make(self, key, obj::oUdjatEye).Int());
    // Two named rolls fix their order, which C++ leaves open inside a single subtraction. Rolls of
    // 1 and 2.5 give 1.5, and the reverse gives -1.5, so the eye can fly to either side.
    const double a = Rand(self, key);
    const double b = Rand(self, key);
    gm::Set(eye, "xVel", b - a);
    gm::Set(eye, "yVel", -2);
    for (double drift : {-0.4, 0.4})
        gm::Set(gm::Instance(Make(self, key, obj::oPoof).Int()), "xVel", drift);
    // The chest goes last, because the sound, the eye and both puffs are placed at its position.
    gm::Call(self, key, "instance_destroy");
}

}  // namespace

// In a Collision event the number is the other object's index, so these names must agree with the
// object order in the game data: 16 is the creature, 17 the item, 62 the whip, 100 the key and 225
// the bullet. A handler bound to the wrong number would read fields from the wrong kind of
// instance.
void Items_RegisterContainers(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oChest_Create_0", ChestCreate);
    table.AddEvent("qvs_Object_oChest_Collision_16", StruckByCreature<kOpenChest>);
    table.AddEvent("qvs_Object_oChest_Collision_17", StruckByItem<kOpenChest>);
    table.AddEvent("qvs_Object_oChest_Collision_62", ChestWhipped);
    table.AddEvent("qvs_Object_oChest_Collision_225", ChestShot);
    table.AddEvent("qvs_Object_oCrate_Create_0", CrateCreate);
    table.AddEvent("qvs_Object_oCrate_Collision_16", StruckByCreature<kOpenCrate>);
    table.AddEvent("qvs_Object_oCrate_Collision_17", StruckByItem<kOpenCrate>);
    table.AddEvent("qvs_Object_oCrate_Collision_62", CrateWhipped<kOpenCrate>);
    table.AddEvent("qvs_Object_oCrate_Collision_225", CrateShot<kOpenCrate>);
    table.AddEvent("qvs_Object_oFlareCrate_Create_0", FlareCrateCreate);
    table.AddEvent("qvs_Object_oFlareCrate_Alarm_0", FlareCrateSparks);
    table.AddEvent("qvs_Object_oFlareCrate_Step_0", FlareCrateStep);
    table.AddEvent("qvs_Object_oFlareCrate_Collision_16", StruckByCreature<kOpenFlares>);
    table.AddEvent("qvs_Object_oFlareCrate_Collision_17", StruckByItem<kOpenFlares>);
    table.AddEvent("qvs_Object_oFlareCrate_Collision_62", CrateWhipped<kOpenFlares>);
    table.AddEvent("qvs_Object_oFlareCrate_Collision_225", CrateShot<kOpenFlares>);
    table.AddEvent("qvs_Object_oLockedChest_Create_0", LockedChestCreate);
    table.AddEvent("qvs_Object_oLockedChest_Collision_100", LockedChestKey);
    table.AddEvent("qvs_Object_oKey_Create_0", KeyCreate);
    table.AddEvent("qvs_Object_oKey_Step_0", KeyStep);
    table.AddEvent("qvs_Object_oFireFrogArmed_Create_0", FireFrogArmedCreate);
}
