// The teleporter, bow, machete, sceptre and mattock: kind, box, price and shop line made once,
// and the sprite turned to the holder's side (the bow drawn as far as its holder pulls it).
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace spr = res::sprite;

struct SWeapon {
    const char* type;
    double halfHeight;  // the box is 4 wide each way and this tall each way
    double cost;
    const char* shopDesc;  // null: the item's empty default stands
    const char* line;      // the price and a full stop follow unless `fixed`
    bool fixed;
    int left, right;  // the sprites shown in a holder's hands
};

constexpr SWeapon kTeleporter{
    "Teleporter",    4, 10000, nullptr, "A TELEPORTER FOR $", false, spr::sTeleporter,
    spr::sTeleporter};
constexpr SWeapon kBow{
    "Bow", 4, 1000, "BOW AND ARROWS", "BOW AND ARROWS FOR $", false, spr::sBowLeft, spr::sBowRight};
constexpr SWeapon kMachete{
    "Machete", 4, 7000, nullptr, "A MACHETE FOR $", false, spr::sMacheteLeft, spr::sMacheteRight};
constexpr SWeapon kSceptre{
    "Sceptre",         4, 0, nullptr, "I SHOULDN'T BE SELLING THIS!", true, spr::sSceptreLeft,
    spr::sSceptreRight};
constexpr SWeapon kMattock{
    "Mattock", 6, 8000, nullptr, "A MATTOCK FOR $", false, spr::sMattockLeft, spr::sMattockRight};

// The line carries the price of this moment; a later change of `cost` leaves it.
template <const SWeapon& W>
void WeaponCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", W.type);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {-4, -W.halfHeight, 4, W.halfHeight});
    gm::Set(self, "cost", W.cost);
    if (W.shopDesc) gm::Set(self, "shopDesc", W.shopDesc);
    std::string line = W.line;
    if (!W.fixed) line += gm::Call(self, other, "string", {gm::Get(self, "cost")}).Str() + ".";
    gm::Set(self, "buyMessage", line);
    // The bow's frame follows the draw alone.
    if (&W == &kBow) gm::Set(self, "image_speed", 0);
}

bool Held(CObjectInstance* self) {
    return Real_CompiledGt(gm::GetReal(self, "held"), 0.5);
}

// The player a held weapon names, or null when that player is gone.
CObjectInstance* Holder(CObjectInstance* self, CObjectInstance* other) {
    return gm::Instance(
        gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")}).Int());
}

void TurnToHolder(CObjectInstance* self, CObjectInstance* other, const SWeapon& w) {
    if (!Held(self)) return;
    CObjectInstance* holder = Holder(self, other);
    const bool left = holder && Real_CompiledEq(gm::GetReal(holder, "facing"), 18);
    gm::Set(self, "sprite_index", left ? w.left : w.right);
}

template <const SWeapon& W>
void WeaponStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    TurnToHolder(self, other, W);
}

int BowFrame(double strength) {
    if (Real_CompiledGe(strength, 10)) return 3;
    if (Real_CompiledGt(strength, 6)) return 2;
    if (Real_CompiledGt(strength, 2)) return 1;
    return 0;
}

// A free bow shows its undrawn frame and keeps the side it last faced.
void BowStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (!Held(self)) {
        gm::Set(self, "image_index", 0);
        return;
    }
    TurnToHolder(self, other, kBow);
    CObjectInstance* holder = Holder(self, other);
    gm::Set(self, "image_index", BowFrame(holder ? gm::GetReal(holder, "bowStrength") : 0));
}

// Using the machete may hide it in the hands; once let go it is shown again.
void MacheteStep(CObjectInstance* self, CObjectInstance* other) {
    WeaponStep<kMachete>(self, other);
    if (!Held(self)) gm::Set(self, "visible", 1);
}

}  // namespace

void Items_RegisterShopWeapons(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTeleporter_Create_0", WeaponCreate<kTeleporter>);
    table.AddEvent("qvs_Object_oBow_Create_0", WeaponCreate<kBow>);
    table.AddEvent("qvs_Object_oBow_Step_0", BowStep);
    table.AddEvent("qvs_Object_oMachete_Create_0", WeaponCreate<kMachete>);
    table.AddEvent("qvs_Object_oMachete_Step_0", MacheteStep);
    table.AddEvent("qvs_Object_oSceptre_Create_0", WeaponCreate<kSceptre>);
    table.AddEvent("qvs_Object_oSceptre_Step_0", WeaponStep<kSceptre>);
    table.AddEvent("qvs_Object_oMattock_Create_0", WeaponCreate<kMattock>);
    table.AddEvent("qvs_Object_oMattock_Step_0", WeaponStep<kMattock>);
}
