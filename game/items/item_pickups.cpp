// The supply and equipment pickups: each one's kind, box, shop price and the shop line fixed
// when it is made.
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Builds the shop pickups from one table, a row per item. Registration turns each row index into
// its own instance of PickupCreate, which runs the shared opening in Begin, stores the price and
// composes the buying line from it. Optional columns are written only when filled, so the
// inherited values stand otherwise. The rope bag stays outside the table, as it sets only its type
// and box.
struct SPickup {
    const char* event;
    const char* type;
    double left, top, right, bottom;
    double cost;
    const char* shopDesc;  // null: the item's empty default stands
    const char* line;      // the price and a full stop follow unless `fixed`
    // When true, the line is shown exactly as written and the cost is not appended.
    bool fixed;
    // Zero in either means not written, so a row cannot use it to reset an inherited value.
    double heavy, layer;
};

constexpr const char* kRefusal = "I SHOULDN'T BE SELLING THIS!";

// The row for Skyhops spells its price inside a fixed line, so a change to its cost must be made
// in both places. Other rows with a price in their line take it from the cost column.
constexpr SPickup kPickups[] = {
    {"qvs_Object_oBombBag_Create_0", "Bomb Bag", -6, -2, 6, 6, 2500, "A BAG OF 3 BOMBS",
     "A BAG OF 3 BOMBS FOR $", false, 0, 1},
    {"qvs_Object_oBombBox_Create_0", "Bomb Box", -6, -2, 6, 8, 10000, "A BOX OF 12 BOMBS",
     "A BOX OF 12 BOMBS FOR $", false, 1, 1},
    {"qvs_Object_oPaste_Create_0", "Paste", -6, -2, 6, 6, 3000, "BOMB PASTE", "BOMB PASTE FOR $",
     false, 0, 0},
    {"qvs_Object_oRopePile_Create_0", "Rope Pile", -6, -5, 6, 5, 2500, nullptr, "EXTRA ROPE FOR $",
     false, 0, 1},
    {"qvs_Object_oParaPickup_Create_0", "Parachute", -6, -6, 6, 6, 2000, nullptr,
     "A PARACHUTE FOR $", false, 0, 0},
    {"qvs_Object_oCompass_Create_0", "Compass", -6, -6, 6, 6, 3000, nullptr, "A COMPASS FOR $",
     false, 0, 0},
    {"qvs_Object_oSpringShoes_Create_0", "Spring Shoes", -6, -6, 6, 6, 5000, "SPRINGY SHOES",
     "SPRINGY SHOES FOR $", false, 0, 0},
    {"qvs_Object_oSpikeShoes_Create_0", "Spike Shoes", -6, -6, 6, 6, 4000, nullptr,
     "SPIKE SHOES FOR $", false, 0, 0},
    {"qvs_Object_oSkyhops_Create_0", "Skyhops", -6, -6, 6, 6, 50000, nullptr, "SKYHOPS FOR $50000!",
     true, 0, 0},
    {"qvs_Object_oSpectacles_Create_0", "Spectacles", -6, -6, 6, 6, 8000, nullptr,
     "SPECTACLES FOR $", false, 0, 0},
    {"qvs_Object_oUdjatEye_Create_0", "Udjat Eye", -6, -6, 6, 6, 0, nullptr, kRefusal, true, 0, 0},
    {"qvs_Object_oCrown_Create_0", "Crown", -6, -6, 6, 8, 999999, nullptr, kRefusal, true, 0, 0},
    {"qvs_Object_oKapala_Create_0", "Kapala", -6, -6, 6, 8, 999999, nullptr, kRefusal, true, 0, 0},
    {"qvs_Object_oAnkh_Create_0", "Ankh", -4, -6, 4, 8, 50000, nullptr, "AN ANKH FOR $", false, 0,
     0},
    {"qvs_Object_oGloves_Create_0", "Gloves", -6, -6, 6, 8, 8000, "CLIMBING GLOVES",
     "CLIMBING GLOVES FOR $", false, 0, 0},
    {"qvs_Object_oMitt_Create_0", "Mitt", -6, -6, 6, 8, 4000, "PITCHER'S MITT",
     "PITCHER'S MITT FOR $", false, 0, 0},
    {"qvs_Object_oJetpack_Create_0", "Jetpack", -5, -5, 5, 8, 20000, nullptr, "JETPACK FOR $",
     false, 0, 0},
    {"qvs_Object_oCapePickup_Create_0", "Cape", -6, -6, 6, 6, 12000, nullptr, "A CAPE FOR $", false,
     0, 0},
};

// The inherited Create goes first so that it cannot overwrite the type and box.
void Begin(CObjectInstance* self, CObjectInstance* other, const char* type,
           std::initializer_list<gm::Value> box) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", type);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, box);
}

// The line carries the price of this moment; a later change of `cost` leaves it.
template <size_t K>
void PickupCreate(CObjectInstance* self, CObjectInstance* other) {
    const SPickup& p = kPickups[K];
    Begin(self, other, p.type, {p.left, p.top, p.right, p.bottom});
    gm::Set(self, "cost", p.cost);
    if (p.shopDesc) gm::Set(self, "shopDesc", p.shopDesc);
    std::string line = p.line;
    // A bomb bag costing 2500 gets "A BAG OF 3 BOMBS FOR $2500."
    if (!p.fixed) line += gm::Call(self, other, "string", {gm::Get(self, "cost")}).Str() + ".";
    gm::Set(self, "buyMessage", line);
    if (p.heavy > 0) gm::Set(self, "heavy", p.heavy);
    if (p.layer > 0) gm::Set(self, "layer", p.layer);
}

// Counted as a bomb bag wherever a kind is compared; no price and no shop line.
void RopeBagCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, "Bomb Bag", {-4, -6, 4, 6});
}

// Passes the event on to the parent's handler for that same event, which is why it can serve both
// a Step and a Draw below.
void ParentStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}

// The fold over the comma operator adds the events in table order.
template <size_t... K>
void RegisterPickups(CGameCodeTable& table, std::index_sequence<K...>) {
    (table.AddEvent(kPickups[K].event, PickupCreate<K>), ...);
}

}  // namespace

void Items_RegisterPickups(CGameCodeTable& table) {
    // The index sequence is sized from the table, so a new row registers itself.
    RegisterPickups(table, std::make_index_sequence<std::size(kPickups)>());
    table.AddEvent("qvs_Object_oRopeBag_Create_0", RopeBagCreate);
    table.AddEvent("qvs_Object_oJetpack_Step_0", ParentStep);
    table.AddEvent("qvs_Object_oCapePickup_Draw_0", ParentStep);
}
