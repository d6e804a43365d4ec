// scrShopItemsGen and scrGetName: one article for a shop's goods cell by the shop's kind,
// priced up from the third level on, and the shopkeepers' names.
#include "game/levelgen/levelgen.h"
#include "game/shared/game_code.h"

namespace {

using namespace lg;
namespace obj = res::object;

// How far below the cell's top an article stands.
double Drop(int object) {
    switch (object) {
        case obj::oBombBox:
        case obj::oGloves:
        case obj::oMitt:
        case obj::oJetpack:
            return 8;
        case obj::oRopePile:
            return 11;
        case obj::oMachete:
        case obj::oPistol:
        case obj::oShotgun:
            return 12;
        default:
            return 10;
    }
}

// Binds a stock function to the instance standing for the goods cell. Its methods leave their
// results in that instance's obj and n variables, and ScrShopItemsGen reads obj back to find the
// article to price.
struct SShop {
    Inst* self;
    double xpos, ypos;

    // The article, or false when it is unique and one already stands in the room.
    bool Make(int object, bool unique, double dy) const {
        // Tested before anything is created, so a refusal leaves obj as it was and the caller can
        // roll again.
        if (unique && Exists(self, object)) return false;
        gm::Set(self, "obj", Create(self, xpos + 8, ypos + dy, object));
        return true;
    }
    // Uses the usual drop of the article; stocks that want another height pass it themselves.
    bool Make(int object, bool unique = false) const { return Make(object, unique, Drop(object)); }
    double Draw(double low, double high) const {
        const double n = Rand(self, low, high);
        gm::Set(self, "n", n);
        return n;
    }
    bool Is(double n, double k) const { return Real_CompiledEq(n, k); }
};

// Paste, box and bag come up 1/5, 4/5 x 1/4 = 1/5 and 3/5 of the time. A refused paste rolls
// again, and the loop ends because the box and the bag cannot be refused.
void BombStock(const SShop& s) {
    for (;;) {
        if (OneIn(s.self, 5)) {
            if (s.Make(obj::oPaste, true)) return;
        } else if (OneIn(s.self, 4)) {
            s.Make(obj::oBombBox, false, 8);
            return;
        } else {
            s.Make(obj::oBombBag);
            return;
        }
    }
}

// After twenty failed attempts the weapon stock settles for a bomb bag.
void WeaponStock(const SShop& s) {
    // Indexed by the 1 to 4 roll less one.
    constexpr int kByRoll[] = {obj::oPistol, obj::oMachete, obj::oBombBag, obj::oBow};
    gm::Set(s.self, "m", 20);
    for (;;) {
        // Drawn on each pass, even when one of the special rolls below wins and n goes unused.
        const double n = s.Draw(1, 4);
        if (Real_CompiledLe(gm::GetReal(s.self, "m"), 0)) {
            s.Make(obj::oBombBag);
            return;
        }
        // The special articles come first: web cannon 1/12, shotgun 11/12 x 1/10, about 7.6 per
        // cent, bomb box 13.75 per cent. The remaining 68.75 per cent is shared evenly by the four
        // ordinary ones.
        bool made;
        if (OneIn(s.self, 12))
            made = s.Make(obj::oWebCannon, true);
        else if (OneIn(s.self, 10))
            made = s.Make(obj::oShotgun, true);
        else if (OneIn(s.self, 6))
            made = s.Make(obj::oBombBox, false, 10);
        else {
            const int k = Real_ToInt32(n) - 1;
            const int object = kByRoll[k < 0 ? 0 : k > 3 ? 3 : k];
            // The bomb bag may repeat, so this roll succeeds with it even when one already stands
            // in the room.
            made = s.Make(object, object != obj::oBombBag);
        }
        if (made) return;
        gm::Decrease(s.self, "m", 1);
    }
}

// The fallback's chance grows as the attempts run out: certain on the twentieth.
void ListStock(const SShop& s, const int* articles, int count, int fallback, double fallbackDy) {
    // Doubles as attempt counter and odds: one in 20 at first, one in 19 next, down to one in 1.
    // The loop therefore ends even when each listed article already stands in the room.
    gm::Set(s.self, "m", 20);
    for (;;) {
        const double n = s.Draw(1, count);
        if (OneIn(s.self, gm::GetReal(s.self, "m"))) {
            s.Make(fallback, false, fallbackDy);
            return;
        }
        const int k = Real_ToInt32(n) - 1;
        // A refused article costs an attempt, just as a roll outside the list would.
        if (k >= 0 && k < count && s.Make(articles[k], true)) return;
        gm::Decrease(s.self, "m", 1);
    }
}

// Mattock 5 per cent, gloves 9.5, compass about 8.6, and the rest split evenly over bag, rope and
// parachute. It needs no attempt counter, since the last branch cannot be refused.
void GeneralStock(const SShop& s) {
    constexpr int kByRoll[] = {obj::oBombBag, obj::oRopePile, obj::oParaPickup};
    for (;;) {
        const double n = s.Draw(1, 3);
        if (OneIn(s.self, 20)) {
            if (s.Make(obj::oMattock, true)) return;
        } else if (OneIn(s.self, 10)) {
            if (s.Make(obj::oGloves, true)) return;
        } else if (OneIn(s.self, 10)) {
            if (s.Make(obj::oCompass, true)) return;
        } else {
            const int k = Real_ToInt32(n) - 1;
            s.Make(kByRoll[k < 0 ? 0 : k > 2 ? 2 : k]);
            return;
        }
    }
}

// The lengths of this list and the next are passed as plain numbers in ScrShopItemsGen, 6 and 11;
// an added article is not drawn until its number is raised.
constexpr int kClothing[] = {obj::oSpringShoes, obj::oSpectacles, obj::oGloves,
                             obj::oMitt,        obj::oCapePickup, obj::oSpikeShoes};
constexpr int kRare[] = {obj::oSpringShoes, obj::oCompass,    obj::oMattock,   obj::oSpectacles,
                         obj::oJetpack,     obj::oGloves,     obj::oMitt,      obj::oWebCannon,
                         obj::oCapePickup,  obj::oTeleporter, obj::oSpikeShoes};

// Ten per cent of the article's own price for every level past the second.
void Price(Inst* article) {
    gm::Set(article, "forSale", 1);
    const double level = gm::GlobalReal("currLevel");
    // Up to level 2 the article keeps its own cost and message and is merely marked for sale.
    if (!Real_CompiledGt(level, 2)) return;
    const double cost = gm::GetReal(article, "cost");
    // A cost of 1000 on level 4 gains 1000 / 100 x 10 x 2 = 200 and becomes 1200.
    gm::Set(article, "cost", cost + (cost / 100) * 10 * (level - 2));
    const Value desc = gm::Get(article, "shopDesc");
    std::string message = desc.Text();
    // An article without a description is announced by its type in capitals instead.
    if (message.empty())
        message = std::string("A ") +
                  gm::Call(article, article, "string_upper", {gm::Get(article, "type")}).Text();
    message += " FOR $";
    // Read back after the raise, so the message quotes the price actually asked.
    message += gm::Call(article, article, "string", {gm::Get(article, "cost")}).Text();
    message += ".";
    gm::Set(article, "buyMessage", message);
}

VMValue* ScrShopItemsGen(Inst* self, Inst*, VMValue* result, int, VMValue**) {
    const SShop s{self, gm::GetReal(self, "xpos"), gm::GetReal(self, "ypos")};
    // Cleared first, so that the pricing below cannot pick up an article from an earlier call.
    gm::Set(self, "obj", gm::kNoone);
    // A type that matches none of the four names gets the general stock.
    const Value type = gm::Get(self, "shopType");
    if (type.Is("Bomb"))
        BombStock(s);
    else if (type.Is("Weapon"))
        WeaponStock(s);
    else if (type.Is("Clothing"))
        ListStock(s, kClothing, 6, obj::oRopePile, Drop(obj::oRopePile));
    else if (type.Is("Rare"))
        ListStock(s, kRare, 11, obj::oBombBox, 8);
    else
        GeneralStock(s);
    if (Inst* article = gm::Instance(gm::Get(self, "obj").Int())) Price(article);
    return result;
}

// Five of the names stand twice and come up twice as often.
constexpr const char* kNames[32] = {
    "ABEL",  "BORIS",  "CARLO",  "DENIS",  "EDGAR",  "FELIX",  "GUSTAV", "HUGO",
    "IGOR",  "JASPER", "KARL",   "LUDWIG", "MARCO",  "NESTOR", "OSCAR",  "PABLO",
    "RUFUS", "SILAS",  "TOBIAS", "URBAN",  "VIKTOR", "WALTER", "YURI",   "ZORAN",
    "OTTO",  "BORIS",  "HUGO",   "IGOR",   "MARCO",  "OSCAR",  "ELMER",  "FRANZ"};

VMValue* ScrGetName(Inst* self, Inst*, VMValue* result, int, VMValue**) {
    // The roll of 1 to 32 becomes an index of 0 to 31, clamped so that it stays inside the list.
    const int k = Real_ToInt32(Rand(self, 1, 32)) - 1;
    return gm::Return(result, Value(kNames[k < 0 ? 0 : k > 31 ? 31 : k]));
}

}  // namespace

void Levelgen_RegisterShopItems(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrShopItemsGen", ScrShopItemsGen);
    table.AddScript("qvs_Script_scrGetName", ScrGetName);
}
