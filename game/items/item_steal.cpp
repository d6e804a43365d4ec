// scrStealItem: a shop item becomes the player's: equipment an ownership flag, packs bombs or
// ropes, the cape and the jetpack taking each other's place, weapons and damsels kept in the
// hands without their price.
#include <cstring>

#include "game/items/item_use.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;
using namespace item_use;

// What a kind does; the outcome says how the item leaves the hands.
enum EOutcome { kKept = 0, kConsumed = 1, kBombPack = 2, kRopePack = 3, kBought = 4 };

// Take switches on this to choose how an item is given, and so which EOutcome StealItem acts on.
enum class EKind {
    kShared,    // a flag all players share, set again whatever it held: heard by everyone
    kPerStash,  // a flag of the player's stash, nothing when already owned
    kBombs,     // bombs added
    kRopes,     // ropes added
    kWeapon,    // kept in the hands; only a priced one says so
    kDamsel,    // as a weapon, and counted
};

struct SGoods {
    const char* type;
    EKind kind;
    // Read only for kShared and kPerStash, so it is null in the rows for packs, weapons and
    // damsels; a pack's count is in amount.
    const char* flag;  // the ownership flag, or the count added for packs
    int amount;
    const char* message;
    // Null when there is only one line to show; Show then calls the message script with one text
    // fewer.
    const char* message2;
};

// StealItem compares the held item's type with these names and stops at the first match. A kind
// with no row here gives no message or sound: it stays in the hands and only loses its price.
constexpr SGoods kGoods[] = {
    {"Udjat Eye", EKind::kShared, "hasUdjatEye", 0, "You got the Udjat Eye!", "You feel awakened."},
    {"Ankh", EKind::kShared, "hasAnkh", 0, "You got the Ankh!", "You feel protected."},
    {"Crown", EKind::kShared, "hasCrown", 0, "You got the Hedjet!", "It glows a brilliant white."},
    {"Kapala", EKind::kShared, "hasKapala", 0, "You got the Kapala!", "It thirsts for blood..."},
    {"Bomb Bag", EKind::kBombs, nullptr, 3, "You got 3 more bombs!", nullptr},
    {"Bomb Box", EKind::kBombs, nullptr, 12, "You got 12 more bombs!", nullptr},
    {"Paste", EKind::kPerStash, "hasStickyBombs", 0, "You got sticky bombs!", nullptr},
    {"Rope Pile", EKind::kRopes, nullptr, 3, "You got 3 more ropes!", nullptr},
    {"Parachute", EKind::kPerStash, "hasParachute", 0, "You got a parachute!",
     "It will deploy automatically."},
    {"Spectacles", EKind::kShared, "hasSpectacles", 0, "You got spectacles!",
     "Your eyesight seems improved..."},
    {"Gloves", EKind::kPerStash, "hasGloves", 0, "You got climbing gloves!", nullptr},
    {"Mitt", EKind::kPerStash, "hasMitt", 0, "You got a pitcher's mitt!", nullptr},
    {"Compass", EKind::kPerStash, "hasCompass", 0, "You got a compass!", nullptr},
    {"Spring Shoes", EKind::kPerStash, "hasSpringShoes", 0, "You got spring shoes!",
     "You feel bouncy."},
    {"Spike Shoes", EKind::kPerStash, "hasSpikeShoes", 0, "You got spike shoes!", nullptr},
    {"Skyhops", EKind::kPerStash, "hasSkyhops", 0, "You got skyhops!",
     "You feel light on your feet."},
    {"Cape", EKind::kPerStash, "hasCape", 0, "You got a cape!", nullptr},
    {"Jetpack", EKind::kPerStash, "hasJetpack", 0, "You got a jetpack!", nullptr},
    {"Machete", EKind::kWeapon, nullptr, 0, "You got a machete!", nullptr},
    {"Mattock", EKind::kWeapon, nullptr, 0, "You got a mattock!", "It seems a bit rusty."},
    {"Pistol", EKind::kWeapon, nullptr, 0, "You got a pistol!", nullptr},
    {"Shotgun", EKind::kWeapon, nullptr, 0, "You got a shotgun!", nullptr},
    {"Web Cannon", EKind::kWeapon, nullptr, 0, "You got a web cannon!", nullptr},
    {"Teleporter", EKind::kWeapon, nullptr, 0, "You got a teleporter!", nullptr},
    {"Bow", EKind::kWeapon, nullptr, 0, "You got the bow and arrows!", nullptr},
    {"Damsel", EKind::kDamsel, nullptr, 0, "You must be in love!", nullptr},
};

// Taking one of the two worn things drops the other.
struct SSwap {
    const char* type;
    const char* otherFlag;
    int otherPickup;
};

// Each row names the flag to clear and the pickup to drop for the thing being taken. Taking the
// Jetpack, for instance, clears hasCape and drops an oCapePickup; taking the Cape clears
// hasJetpack and drops an oJetpack.
constexpr SSwap kSwaps[] = {{"Cape", "hasJetpack", res::object::oJetpack},
                            {"Jetpack", "hasCape", res::object::oCapePickup}};

void Show(CObjectInstance* self, CObjectInstance* other, const SGoods& goods) {
    if (goods.message2)
        gm::Script(self, other, res::script::scrShowMessage, {120, goods.message, goods.message2});
    else
        gm::Script(self, other, res::script::scrShowMessage, {120, goods.message});
}

// The other worn thing of the pair pops off the player as a free item.
void PopOff(CObjectInstance* self, CObjectInstance* other, int stash, const char* flag,
            int object) {
    // Without the other thing there is nothing to drop, so no pickup appears for a player who wore
    // neither.
    if (!gm::Global(gm::Name(flag), stash).Truth()) return;
    gm::SetGlobal(gm::Name(flag), 0, stash);
    const Value made =
        gm::Call(self, other, "instance_create", {gm::Get(self, "x"), gm::Get(self, "y"), object});
    CObjectInstance* item = gm::Instance(made.Int());
    // With no price and not for sale, the dropped pickup can be taken again without paying. The
    // negative yVel sends it upwards, as y grows downwards.
    gm::Set(item, "cost", 0);
    gm::Set(item, "forSale", 0);
    gm::Set(item, "yVel", -1);
}

// Worn capes whose owner's stash no longer has one are taken off.
void RemoveLostCapes(CObjectInstance* self, CObjectInstance* other) {
    // The body runs once for each cape in the room, with the cape itself as the first argument. A
    // cape whose owner no longer exists is skipped, since there is no stash to look up.
    gm::With(res::object::oCape, self, other, [](CObjectInstance* cape, CObjectInstance* o) {
        CObjectInstance* owner = gm::Instance(gm::Get(cape, "owner").Int());
        if (!owner) return;
        // The stash is that of the cape's own owner, not of the player who took the item, so capes
        // worn by players whose stash still has hasCape stay on.
        const int stash =
            gm::Script(cape, o, res::script::findStash, {gm::Get(owner, "index")}).Int();
        if (!gm::Global("hasCape", stash).Truth()) gm::Call(cape, o, "instance_destroy");
    });
}

// Gives the goods and returns an EOutcome, negated for treasures shared by all. kKept means
// nothing was gained: the flag was already owned or the item had no price.
int Take(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item, int stash,
         const SGoods& goods) {
    const Value index = gm::Get(self, "index");
    switch (goods.kind) {
        case EKind::kShared:
            // Set without a stash index, so there is one value for all players, unlike the
            // kPerStash flags below.
            gm::SetGlobal(gm::Name(goods.flag), 1);
            Show(self, other, goods);
            // The minus sign is the only mark that all players should hear the pickup; StealItem
            // reads it for the sound and then turns -1 back into kConsumed.
            return -kConsumed;
        case EKind::kPerStash:
            // A second copy is not used up: it shows no message, makes no sound and stays in the
            // hands as a free item.
            if (gm::Global(gm::Name(goods.flag), stash).Truth()) return kKept;
            gm::SetGlobal(gm::Name(goods.flag), 1, stash);
            Show(self, other, goods);
            for (const SSwap& swap : kSwaps)
                if (std::strcmp(goods.type, swap.type) == 0)
                    PopOff(self, other, stash, swap.otherFlag, swap.otherPickup);
            // Must follow the swap loop, because PopOff is what clears hasCape; run earlier, this
            // would still find the flag set and leave the worn cape in place beside the jetpack.
            if (std::strcmp(goods.type, "Jetpack") == 0) RemoveLostCapes(self, other);
            return kConsumed;
        case EKind::kBombs:
        case EKind::kRopes: {
            const int script = goods.kind == EKind::kBombs ? res::script::scrPlayerBombs
                                                           : res::script::scrPlayerRopes;
            // The same script reads the count when given the index alone and stores it when given
            // a second argument. With 4 bombs, a Bomb Box reads 4 and stores 16.
            const Value count = gm::Script(self, other, script, {index});
            gm::Script(self, other, script, {index, gm::Plus(count, goods.amount)});
            Show(self, other, goods);
            return goods.kind == EKind::kBombs ? kBombPack : kRopePack;
        }
        case EKind::kWeapon:
        case EKind::kDamsel:
            // StealItem sets cost to 0 at its end, so a weapon or damsel already obtained stops
            // here on a later call, and damselsBought is not raised twice for it.
            if (!gm::Get(item, "cost").Truth()) return kKept;
            if (goods.kind == EKind::kDamsel) gm::AddGlobal("damselsBought", 1);
            Show(self, other, goods);
            return kBought;
    }
    return kKept;
}

// Acts on whatever the player holds and hands back result untouched, so the script's effects are
// all in globals and instances.
VMValue* StealItem(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const Value index = gm::Get(self, "index");
    const int stash = gm::Script(self, other, res::script::findStash, {index}).Int();
    CObjectInstance* item = Held(self);
    const Value type = gm::Get(item, "type");
    int outcome = kKept;
    for (const SGoods& goods : kGoods)
        if (type.Is(goods.type)) {
            outcome = Take(self, other, item, stash, goods);
            break;
        }
    if (outcome != kKept) {
        // Everyone hears a shared treasure; the rest only the player's own stash.
        const Value hearer = outcome < 0 ? Value(-1) : index;
        // Done after hearer is chosen, so that the comparisons below see plain outcomes only.
        if (outcome < 0) outcome = kConsumed;
        gm::Script(self, other, res::script::playSoundStash, {gm::Global("sndPickup"), hearer});
        // Everything but a bought weapon or damsel is used up here. The shine is placed 14 pixels
        // above the item, so the item's position must be read before it is destroyed.
        if (outcome != kBought) {
            const Value made =
                gm::Call(self, other, "instance_create",
                         {gm::Get(item, "x"), gm::GetReal(item, "y") - 14, res::object::oItemsGet});
            CObjectInstance* shine = gm::Instance(made.Int());
            if (outcome == kBombPack) gm::Set(shine, "sprite_index", res::sprite::sBombsGet);
            if (outcome == kRopePack) gm::Set(shine, "sprite_index", res::sprite::sRopeGet);
            if (item) gm::Call(item, self, "instance_destroy");
            // Both are cleared because the item is gone: holdItem would name a destroyed instance,
            // and pickupItemType would let a later switch bring the old item back by name.
            gm::Set(self, "holdItem", 0);
            gm::Set(self, "pickupItemType", "");
            return result;
        }
    }
    // Reached by bought and by kept items alike. Besides making the item free, a zero cost lets
    // scrPlayerSwitchItem put it away, which it refuses for a priced item.
    gm::Set(item, "cost", 0);
    gm::Set(item, "forSale", 0);
    return result;
}

}  // namespace

void Items_RegisterItemSteal(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrStealItem", StealItem);
}
