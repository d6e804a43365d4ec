// The held-item protocol: putting a new item of a named kind into a holder's hands, keeping a
// held item in its holder's hands, and making the holder forget an item.
#include <cmath>
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// The kinds that can be made by name; any other name empties the hands.
constexpr std::pair<const char*, int> kHoldTable[] = {{"Rock", res::object::oRock},
                                                      {"Jar", res::object::oJar},
                                                      {"Skull", res::object::oSkull},
                                                      {"Fish Bone", res::object::oFishBone},
                                                      {"Arrow", res::object::oArrow},
                                                      {"Machete", res::object::oMachete},
                                                      {"Mattock", res::object::oMattock},
                                                      {"Mattock Head", res::object::oMattockHead},
                                                      {"Pistol", res::object::oPistol},
                                                      {"Web Cannon", res::object::oWebCannon},
                                                      {"Teleporter", res::object::oTeleporter},
                                                      {"Shotgun", res::object::oShotgun},
                                                      {"Bow", res::object::oBow},
                                                      {"Flare", res::object::oFlare},
                                                      {"Sceptre", res::object::oSceptre},
                                                      {"Key", res::object::oKey},
                                                      {"Paste", res::object::oPaste},
                                                      {"Parachute", res::object::oParaPickup},
                                                      {"Compass", res::object::oCompass},
                                                      {"Spring Shoes", res::object::oSpringShoes},
                                                      {"Spike Shoes", res::object::oSpikeShoes},
                                                      {"Skyhops", res::object::oSkyhops},
                                                      {"Gloves", res::object::oGloves},
                                                      {"Mitt", res::object::oMitt},
                                                      {"Jetpack", res::object::oJetpack},
                                                      {"Cape", res::object::oCapePickup}};

// Heavy kinds carried higher than the other heavy things.
constexpr const char* kHighHeavy[] = {"Gold Idol", "Crystal Skull", "Lamp", "Damsel", "Player"};

// Scans the table by exact name. Object indices are not negative, so -1 can stand for an unknown
// kind.
int HoldObject(const Value& kind) {
    for (const auto& [name, object] : kHoldTable)
        if (kind.Is(name)) return object;
    return -1;
}

VMValue* HoldItem(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                  VMValue** args) {
    const Value kind = gm::Arg(argc, args, 0);
    const int object = HoldObject(kind);
    // An unknown kind only resets the holder's two variables. The item held until now is not
    // destroyed here; its own scrItemUpdateHeld call clears its held once it sees holdItem at 0.
    if (object < 0) {
        gm::Set(self, "holdItem", 0);
        gm::Set(self, "pickupItemType", "");
        return result;
    }
    const Value item =
        gm::Call(self, other, "instance_create", {gm::Get(self, "x"), gm::Get(self, "y"), object});
    gm::Set(self, "holdItem", item);
    CObjectInstance* made = gm::Instance(item.Int());
    // Written after instance_create, which has already run the item's Create event, so these
    // values win over its defaults. held stores the holder's index, not its instance id, because
    // findPlayer looks holders up by it.
    gm::Set(made, "held", gm::Get(self, "index"));
    gm::Set(made, "cost", 0);
    gm::Set(made, "new", 0);
    // Records the requested name, not the object's: "Cape" creates oCapePickup but is remembered
    // as "Cape".
    gm::Set(self, "pickupItemType", kind);
    gm::Set(self, "whoaTimer", gm::Get(self, "whoaTimerMax"));
    return result;
}

// Uses the VM's own equality on the raw values, so both sides may hold whatever type the game's
// variables carry.
bool Equal(const Value& a, const Value& b) {
    return VMValue_Equal(a.Raw(), b.Raw());
}

// The y axis points down, so a negative offset lifts the item. Light things sit at 2, the kinds in
// kHighHeavy at 0 and other heavy things at -4; low adds 2 to each. With the holder at y = 100, a
// heavy item outside the list is drawn at 96, or 98 when low.
double HeldOffsetY(CObjectInstance* item, bool low) {
    if (!gm::Get(item, "heavy").Truth()) return low ? 4 : 2;
    const Value type = gm::Get(item, "type");
    for (const char* kind : kHighHeavy)
        if (type.Is(kind)) return low ? 2 : 0;
    return low ? -2 : -4;
}

VMValue* ItemUpdateHeld(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                        VMValue**) {
    const Value found = gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")});
    // Without a holder the script returns 0 and leaves the item's position and speed alone; after
    // a normal update the result is left as it came in.
    if (!found.Truth()) return gm::Return(result, 0);
    CObjectInstance* holder = gm::Instance(found.Int());
    // Stopped on each update, so speed gathered earlier does not carry the item off when it is let
    // go.
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    const bool right = Equal(gm::Get(holder, "facing"), gm::Get(holder, "RIGHT"));
    gm::Set(self, "x", gm::GetReal(holder, "x") + (right ? 4 : -4));
    // Ducking lowers the item only while the holder moves slower than 2 either way: 1.9 or -1.9
    // counts, 2 does not.
    const bool low = Equal(gm::Get(holder, "state"), gm::Get(holder, "DUCKING")) &&
                     Real_CompiledLt(std::fabs(gm::GetReal(holder, "xVel")), 2);
    gm::Set(self, "y", gm::GetReal(holder, "y") + HeldOffsetY(self, low));
    gm::Set(self, "depth", 1);
    // Checked last, so the item is still placed at the hands once more before it is let go. Only
    // an empty hand counts; a holder with a different item in holdItem does not release this one.
    if (Real_CompiledEq(gm::GetReal(holder, "holdItem"), 0)) gm::Set(self, "held", 0);
    return result;
}

// Works on the item passed as argument 0, which need not be self; ArrowExplode passes its own id
// before the arrow is destroyed.
VMValue* PlayerDropItem(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    const Value item = gm::Arg(argc, args, 0);
    CObjectInstance* dropped = gm::Instance(item.Int());
    const Value held = gm::Get(dropped, "held");
    // An item in nobody's hands is left untouched, so dropping it twice does no more than dropping
    // it once.
    if (!held.Truth()) return result;
    const Value found = gm::Script(self, other, res::script::findPlayer, {held});
    CObjectInstance* holder = gm::Instance(found.Int());
    // The holder forgets the item only if holdItem still names this very one, so an item taken up
    // since stays in hand. The null test must come first, as the holder may be gone.
    if (holder && Equal(gm::Get(holder, "holdItem"), item)) {
        gm::Set(holder, "holdItem", 0);
        gm::Set(holder, "pickupItemType", "");
    }
    // Cleared even when no holder was found or it holds something else, so the item does not stay
    // bound to an old index.
    gm::Set(dropped, "held", 0);
    return result;
}

}  // namespace

void Items_RegisterHeldItems(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrHoldItem", HoldItem);
    table.AddScript("qvs_Script_scrItemUpdateHeld", ItemUpdateHeld);
    table.AddScript("qvs_Script_scrPlayerDropItem", PlayerDropItem);
}
