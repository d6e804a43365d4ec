// oShotgun, oPistol and oWebCannon: the firearm's kind, price and offer, and its sprite turning
// with the player who carries it.
#include <string>

#include "game/items/item_kind.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::sprite;

// Any other facing value selects the right-hand sprite.
constexpr double kLeftFacing = 18;

// All that tells one firearm from another; the handlers below are shared. The last two fields are
// sprite indices for the two facings.
struct SFirearm {
    const char* type;
    double cost;
    const char* offer;
    int left, right;
};

constexpr SFirearm kShotgun{"Shotgun", 15000, "A SHOTGUN FOR $", sShotgunLeft, sShotgunRight};
constexpr SFirearm kPistol{"Pistol", 5000, "A PISTOL FOR $", sPistolLeft, sPistolRight};
constexpr SFirearm kWebCannon{"Web Cannon", 2000, "A WEB CANNON FOR $", sWebCannonL, sWebCannonR};

// The record is a template argument, so each firearm gets a plain function with the signature the
// event table takes. This needs records with static storage, as the constants above have.
template <const SFirearm& kGun>
void FirearmCreate(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, kGun.type, -4, -4, 4, 4);
    gm::Set(self, "cost", kGun.cost);
    // The offer is built from the same cost that is charged, so the two cannot drift apart: 15000
    // gives "A SHOTGUN FOR $15000."
    const std::string price = gm::Call(self, other, "string", {kGun.cost}).Str();
    gm::Set(self, "buyMessage", std::string(kGun.offer) + price + ".");
}

// A free firearm keeps the sprite it had when it left the hands.
template <const SFirearm& kGun>
void FirearmStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // Must come before the lookup, since held is what findPlayer uses to find the carrier.
    if (!gm::Get(self, "held").Truth()) return;
    const gm::Value holder =
        gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")});
    const double facing = gm::GetOn(holder.Int(), "facing").Real();
    gm::Set(self, "sprite_index", Real_CompiledEq(facing, kLeftFacing) ? kGun.left : kGun.right);
}

}  // namespace

void Items_RegisterFirearms(CGameCodeTable& table) {
    // Create and Step of one object must name the same record, or the gun would change into
    // another's sprite when carried.
    table.AddEvent("qvs_Object_oShotgun_Create_0", FirearmCreate<kShotgun>);
    table.AddEvent("qvs_Object_oShotgun_Step_0", FirearmStep<kShotgun>);
    table.AddEvent("qvs_Object_oPistol_Create_0", FirearmCreate<kPistol>);
    table.AddEvent("qvs_Object_oPistol_Step_0", FirearmStep<kPistol>);
    table.AddEvent("qvs_Object_oWebCannon_Create_0", FirearmCreate<kWebCannon>);
    table.AddEvent("qvs_Object_oWebCannon_Step_0", FirearmStep<kWebCannon>);
}
