// The gold idol and the crystal skull (an idol of higher worth): armed on their resting place,
// springing the level's trap once they leave it, and sold to a calm shopkeeper when set down on
// his shop's floor.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"

namespace {

namespace obj = res::object;
namespace scr = res::script;

constexpr double kSeenMargin = 8;
constexpr double kShopReach = 80;
constexpr double kCollectCap = 100;

void IdolCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Gold Idol");
    gm::Script(self, other, scr::makeActive);
    gm::Script(self, other, scr::setCollisionBounds, {-4, -4, 4, 4});
    gm::Set(self, "trigger", 1);
    gm::Set(self, "heavy", 1);
    gm::Set(self, "value", 5000);
}

// Counted as a gold idol everywhere a kind is compared.
void CrystalSkullCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Gold Idol");
    gm::Set(self, "value", 15000);
}

bool IsZero(const gm::Value& v) {
    return Real_CompiledEq(v.Real(), 0);
}

// Lying free on a shop's floor near its keeper while the shop holds no grudge.
bool ForSale(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "held").Truth()) return false;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (!gm::Call(self, other, "collision_point", {x, y + 4, obj::oBrickSmooth, 0, 0}).Truth() ||
        !gm::Call(self, other, "instance_exists", {obj::oShopkeeper}).Truth() ||
        !IsZero(gm::Global("thiefLevel")) || gm::Global("murderer").Truth() ||
        !IsZero(gm::GetOn(obj::oShopkeeper, "status")))
        return false;
    return Real_CompiledLt(std::fabs(x - gm::GetOn(obj::oShopkeeper, "x").Real()), kShopReach);
}

// Paid by the area's depth; the money waits in `xmoney` for the count to carry it over.
void Sell(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("xmoney", gm::GlobalReal("xmoney") +
                                (gm::GlobalReal("levelType") + 1) * gm::GetReal(self, "value"));
    gm::SetGlobal("collectCounter", gm::GlobalReal("collectCounter") + 20);
    if (Real_CompiledGt(gm::GlobalReal("collectCounter"), kCollectCap))
        gm::SetGlobal("collectCounter", kCollectCap);
    gm::AddGlobal("idols", 1);
    gm::Script(self, other, scr::playSound, {gm::Global("sndCoin")});
    gm::Call(self, other, "instance_create",
             {gm::Get(self, "x"), gm::GetReal(self, "y") - 8, obj::oBigCollect});
    gm::SetGlobal("message", "PLEASURE DOING BUSINESS!");
    gm::SetGlobal("message2", "");
    gm::SetGlobal("messageTimer", 100);
    gm::Call(self, other, "instance_destroy");
}

void IdolStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (!Shared_Seen(self, other, kSeenMargin)) return;
    if (gm::Script(self, other, scr::isLevel).Truth() && ForSale(self, other)) Sell(self, other);
    // Off its resting place an armed idol springs the trap.
    if (!gm::Get(self, "colBot").Truth() && Real_ToInt64(gm::GetReal(self, "trigger")) > 0)
        gm::Script(self, other, scr::scrGoldIdolTrigger);
}

// An armed idol cannot be whipped off its place.
void IdolWhipped(CObjectInstance* self, CObjectInstance* whip) {
    if (gm::Get(self, "trigger").Truth()) return;
    gm::Call(self, whip, "event_inherited");
}

}  // namespace

void Items_RegisterGoldIdol(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGoldIdol_Create_0", IdolCreate);
    table.AddEvent("qvs_Object_oGoldIdol_Step_0", IdolStep);
    table.AddEvent("qvs_Object_oGoldIdol_Collision_62", IdolWhipped);
    table.AddEvent("qvs_Object_oCrystalSkull_Create_0", CrystalSkullCreate);
}
