// scrRoomGenMarket: one cell of the black market, each stall taking a shop type the level
// does not have yet, the Ankh shop at the right edge and the dice house.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

using namespace res::object;

// Pairs the name given to SetShopType with the game flag that records that the level already has
// such a stall.
struct StallType {
    const char* type;
    const char* flag;
};

// A drawn number n stands for entry n - 1. The count of five is also written into the draw, the
// loop, the bounds check and the wrap in ChooseStallType, so a new type needs all of them changed.
const StallType kStallTypes[] = {{"General", "genSupplyShop"},
                                 {"Bomb", "genBombShop"},
                                 {"Weapon", "genWeaponShop"},
                                 {"Rare", "genRareShop"},
                                 {"Clothing", "genClothingShop"}};

// The first type tried is drawn; the next ones follow in turn, and a level with all five
// already has its sixth stall as a general store.
void ChooseStallType(Cell& cell) {
    cell.ChooseText(Market().stall);
    cell.SetShopType("");
    // Example: with the flags of Rare and Clothing set, a draw of 4 tries 4, then 5, wraps to 1
    // and takes General if that flag is clear.
    double n = cell.DrawN(1, 5);
    const double first = n;
    gm::Set(cell.self, "m", first);
    for (int tried = 0; tried < 5; ++tried) {
        const int k = Real_ToInt32(n) - 1;
        // The bounds are tested before the table is read, so an unexpected number counts as a type
        // that is taken.
        if (k >= 0 && k < 5 && !cell.GameFlag(kStallTypes[k].flag)) {
            cell.SetShopType(kStallTypes[k].type);
            // Set at once, so that the next stall to be chosen already sees this type as used.
            cell.SetGameFlag(kStallTypes[k].flag);
            return;
        }
        n = Real_CompiledGe(n, 5) ? 1 : n + 1;
        // The number was stepped on by hand, so KeepN is told of each change.
        cell.KeepN(n);
        if (Real_CompiledEq(n, first)) break;
    }
    // No flag is set for this fallback, as it is reached only after every type was found in use.
    cell.SetShopType("General");
}

// Entrances and rooms entered from above come from the jungle's lists, so their ranges must match
// those lists. There are no side rooms: a path value of 0 takes a drop room like any other value
// without a branch.
void Choose(Cell& cell) {
    const MarketSets& s = Market();
    const JungleSets& jungle = Jungle();
    if (cell.IsEntrance()) {
        cell.Choose(jungle.entrance, cell.PathIs(2) ? cell.DrawN(3, 4) : cell.DrawN(1, 2));
    } else if (cell.IsExit()) {
        cell.Choose(s.exit, cell.AboveIs(2) ? cell.DrawN(1, 2) : cell.DrawN(3, 4));
    } else if (cell.PathIs(1)) {
        cell.Choose(s.corridor, cell.DrawN(1, 8));
    } else if (cell.PathIs(3)) {
        cell.Choose(jungle.fromAbove, cell.DrawN(1, 7));
    } else if (cell.PathIs(4) && Real_CompiledEq(cell.x, 496)) {
        // This test has to precede the plain one for 4, which would otherwise turn the cell at x
        // 496 into an ordinary stall.
        cell.ChooseText(s.ankhShop);
        cell.SetShopType("Ankh");
    } else if (cell.PathIs(4)) {
        ChooseStallType(cell);
    } else if (cell.PathIs(5)) {
        cell.ChooseText(s.dice);
        cell.SetShopType("Craps");
    } else {
        cell.Choose(s.drop, !cell.AboveIs(2) ? cell.DrawN(1, 6) : cell.DrawN(1, 5));
    }
}

// Differs from the jungle's version only in code 6, which uses the market's own air blocks.
const Block* ChooseBlock(Cell& cell, char code) {
    const JungleSets& jungle = Jungle();
    switch (code) {
        case '8':
            return PickBlock(cell, jungle.door);
        case '5':
            return JungleGroundBlock(cell);
        case '6':
            return PickBlock(cell, Market().air);
        case 'V':
            return PickBlock(cell, jungle.vines);
        default:
            return nullptr;
    }
}

void Place(Cell& cell, char code) {
    // The shared codes are tried first, and this switch holds what the market does its own way.
    // Dice are z here, not u as in the jungle, and a trap block under B gets no timer.
    if (PlaceJungleCode(cell, code)) return;
    switch (code) {
        case 'L':
            cell.MakeHere(oVine);
            break;
        case 'P':
            cell.MakeHere(oVineTop);
            break;
        case 'G':
            cell.MakeHere(oLadderOrange);
            break;
        case 'H':
            cell.MakeHere(oLadderTop);
            break;
        case 'I':
            GoldIdol(cell, 8);
            break;
        case 'l':
            Lamp(cell, false);
            break;
        case 'k':
            ShopSign(cell, false);
            break;
        case 'A':
            // Half a square in and down, so the Ankh is placed from the middle of its 16 by 16
            // square.
            cell.Keep(cell.Make(cell.xpos + 8, cell.ypos + 8, oAnkh));
            break;
        case 'z':
            Dice(cell);
            break;
        case 'B':
            cell.MakeHere(oTrapBlock);
            break;
        case 'T':
            Tree(cell, 3);
            break;
        default:
            break;
    }
}

VMValue* ScrRoomGenMarket(CObjectInstance* self, CObjectInstance*, VMValue* result, int,
                          VMValue**) {
    Cell cell(self, MarketArea().lookup);
    Choose(cell);
    cell.Splice(ChooseBlock);
    // By now Splice has replaced the codes 8, 5, 6 and V, none of which has a case in Place or in
    // the shared jungle codes.
    cell.Place(Place);
    return result;
}

}  // namespace

const Area& MarketArea() {
    // The cell above is included in the lookup because the exits and the drop rooms depend on
    // AboveIs.
    static const Area area{ChooseBlock, Place, Lookup::kWithAbove};
    return area;
}

}  // namespace rooms

void Templates_RegisterMarket(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRoomGenMarket", rooms::ScrRoomGenMarket);
}
