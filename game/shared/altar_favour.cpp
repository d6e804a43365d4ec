// The altar goddess's answer to a sacrifice: the second HUD line chosen by
// favour and, once per favour level, a gift (equipment, a kapala, a full
// satchel, then healing every 16 points).
#include <initializer_list>
#include <vector>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

// The equipment kinds in the order the gift looks for one a stash lacks.
struct SEquipmentKind {
    // Kinds with one name leave the second pointer null through aggregate initialisation.
    const char* owned[2];  // either array owning it is enough; null ends the list
    bool shared;           // one value for every stash
    int item;
};
// The order matters twice: it is how a drawn rank maps to an item, and the cape entry counts a
// jetpack as owning it, so a jetpack holder is not offered a cape.
const SEquipmentKind kEquipment[] = {
    {{"hasCape", "hasJetpack"}, false, oCapePickup},
    {{"hasGloves"}, false, oGloves},
    {{"hasSpectacles"}, true, oSpectacles},
    {{"hasMitt"}, false, oMitt},
    {{"hasSpringShoes"}, false, oSpringShoes},
    {{"hasSpikeShoes"}, false, oSpikeShoes},
    {{"hasStickyBombs"}, false, oPaste},
    {{"hasCompass"}, false, oCompass},
};

struct SGiftPlace {
    double x, y;
};

bool Owns(const SEquipmentKind& kind, int stash) {
    for (const char* name : kind.owned) {
        if (!name) break;
        // Shared kinds are read as a plain global, the others as an array indexed by stash. For a
        // shared kind the answer is therefore the same whichever stash is asked.
        const gm::Value owned = kind.shared ? gm::Global(name) : gm::Global(name, stash);
        if (owned.Truth()) return true;
    }
    return false;
}

// One stash lacking the kind is enough, so an item that one player owns can still be given for the
// other. An empty stash list yields false.
bool Missing(const SEquipmentKind& kind, const std::vector<int>& stashes) {
    for (int stash : stashes)
        if (!Owns(kind, stash)) return true;
    return false;
}

// The gift is free and is no shop stock; `obj` names it afterwards.
void CreateGift(CObjectInstance* self, CObjectInstance* other, SGiftPlace at, double object) {
    const gm::Value made = gm::Call(self, other, "instance_create", {at.x, at.y, object});
    gm::Set(self, "obj", made);
    gm::Set(gm::Instance(made.Int()), "cost", 0);
    gm::Set(gm::Instance(made.Int()), "forSale", 0);
}

void Puff(CObjectInstance* self, CObjectInstance* other, SGiftPlace at, double xVel) {
    const gm::Value made = gm::Call(self, other, "instance_create", {at.x, at.y, oPoof});
    gm::Set(self, "obj", made);
    gm::Set(gm::Instance(made.Int()), "xVel", xVel);
    gm::Set(gm::Instance(made.Int()), "yVel", 0);
}

void GiveEquipment(CObjectInstance* self, CObjectInstance* other, SGiftPlace at) {
    // Two puffs leave the same point in opposite directions, one at speed -1 and one at 1.
    Puff(self, other, at, -1);
    Puff(self, other, at, 1);
    gm::Set(self, "n", gm::Script(self, other, res::script::rand, {1, 8}));
    std::vector<int> stashes;
    if (gm::Global("empathy").Truth()) {
        // With empathy on, ownership is looked up in stash 0 alone; otherwise in stashes 1 up to 2
        // - dp_single, so 1 and 2 when dp_single is 0 and just 1 when it is 1.
        stashes = {0};
    } else {
        const int64_t last = Real_ToInt64(2 - gm::GlobalReal("dp_single"));
        for (int64_t stash = 1; stash <= last; ++stash)
            stashes.push_back(int(stash));
    }
    // The fallback when every stash has every kind and a jetpack too.
    double item = oBombBox;
    double count = 0;
    for (const SEquipmentKind& kind : kEquipment)
        if (Missing(kind, stashes)) count += 1;
    double rank = count;
    if (Real_CompiledGt(count, 0)) {
        // Picks among the missing kinds with equal chance. With 3 missing and a draw of 2, the
        // loop below takes rank to 1 at the first missing kind and to 0 at the second, which
        // becomes the gift.
        rank = gm::Call(self, other, "irandom_range", {1, count}).Real();
    } else {
        for (int stash : stashes) {
            // Reached only when nothing is missing. A cape alone satisfies the first kind, so a
            // stash may still be without the jetpack.
            if (!gm::Global("hasJetpack", stash).Truth()) {
                item = oJetpack;
                break;
            }
        }
    }
    for (const SEquipmentKind& kind : kEquipment) {
        // Must apply the same test as the count above, or the rank could run out on the wrong kind
        // or never reach 0.
        if (!Missing(kind, stashes)) continue;
        rank -= 1;
        if (Real_CompiledEq(rank, 0)) {
            item = kind.item;
            break;
        }
    }
    gm::Set(self, "b2", rank);
    CreateGift(self, other, at, item);
}

void Heal(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value amount = gm::Script(self, other, res::script::rand, {4, 8});
    gm::Script(self, other, res::script::scrPlayerHeal, {-1, amount});
}

VMValue* ScrGetFavorMsg(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                        VMValue**) {
    // Both values are read once at the start, so the branches below judge the state before this
    // call's own update of kaliGift.
    const double favour = gm::GlobalReal("favor");
    const double gifts = gm::GlobalReal("kaliGift");
    const bool altar = gm::Call(self, other, "instance_exists", {oSacAltarRight}).Truth();
    // Without an altar the gift appears at the sacrifice itself.
    const SGiftPlace at{altar ? gm::GetOn(oSacAltarRight, "x").Real() : gm::GetReal(self, "x"),
                        gm::GetReal(self, "y") - 8};
    auto say = [](const char* text) { gm::SetGlobal("message2", text); };
    // The branches run from the extremes inward and the first match wins, so -8 is "very angry",
    // -7 is "angry", and 1 to 7 fall through to "pleased".
    if (Real_CompiledLe(favour, -8)) {
        say("SHE SEEMS VERY ANGRY WITH YOU!");
    } else if (Real_CompiledLt(favour, 0)) {
        say("SHE SEEMS ANGRY WITH YOU.");
    } else if (Real_CompiledEq(favour, 0)) {
        say("SHE HAS FORGIVEN YOU!");
    } else if (Real_CompiledGe(favour, 32)) {
        const bool early = Real_CompiledLt(gifts, 3);
        // The bomb count is asked for only while fewer than 3 gifts are recorded. A player already
        // holding 80 or more gets healing instead, and the level rises by one.
        if (early && Real_CompiledLt(
                         gm::Script(self, other, res::script::scrPlayerBombs, {-1}).Real(), 80)) {
            say("YOUR SATCHEL FEELS VERY FULL NOW!");
            gm::SetGlobal("kaliGift", 3);
            gm::Script(self, other, res::script::scrPlayerBombs, {-1, 99});
        } else if (early || Real_CompiledGe(favour, 32 + 16 * (gifts - 2))) {
            say("YOU FEEL INVIGORATED!");
            gm::SetGlobal("kaliGift", gifts + 1);
            Heal(self, other);
        } else {
            say("SHE SEEMS ECSTATIC WITH YOU!");
        }
    } else if (Real_CompiledGe(favour, 16)) {
        if (Real_CompiledGe(gifts, 2)) {
            say("SHE SEEMS VERY HAPPY WITH YOU!");
        } else {
            say("SHE BESTOWS A GIFT UPON YOU!");
            // Set to 2 outright, not raised by one. Favour that jumps past 8 straight to 16 brings
            // the kapala and also closes the equipment gift, which needs a value below 1.
            gm::SetGlobal("kaliGift", 2);
            CreateGift(self, other, at, oKapala);
        }
    } else if (Real_CompiledGe(favour, 8)) {
        if (Real_CompiledGe(gifts, 1)) {
            say("SHE SEEMS HAPPY WITH YOU.");
        } else {
            say("SHE BESTOWS A GIFT UPON YOU!");
            gm::SetGlobal("kaliGift", 1);
            if (altar) GiveEquipment(self, other, at);
        }
    } else {
        say("SHE SEEMS PLEASED WITH YOU.");
    }
    // The return value is left as it came in; the answer travels through message2 and the gift
    // instances.
    return result;
}

}  // namespace

void Shared_RegisterAltarFavour(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrGetFavorMsg", ScrGetFavorMsg);
}
