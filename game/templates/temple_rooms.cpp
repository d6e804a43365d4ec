// scrRoomGen4: one cell of a temple level or the golden city, with the gem wall, the pits, the
// treasure vaults and the narrow "r" blocks.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

using namespace res::object;

// Fills one temple cell in three steps: a template is picked by position and path type, blocks are
// spliced over its markers, and the remaining codes are turned into instances and tiles.
// ScrRoomGen4 runs these in order on a single Cell, while TempleArea exposes the same splice rule
// and code table for use on a given text. The altar, idol and damsel flags on oGame outlive the
// cell, so what one cell draws narrows the choices of later ones. Outside the golden city,
// SideRoom uses them to stop drawing the altar and idol rooms once each has appeared.
double SideRoom(Cell& cell) {
    if (gm::Global("cityOfGold").Truth()) {
        // The golden city's vaults take the idol room's number; it has no altar room.
        double n = cell.DrawN(1, 14);
        // A draw of 12 becomes 15, so the results are 1 to 11 and 13 to 15. KeepN updates the
        // instance's `n` to match.
        if (Real_CompiledEq(n, 12)) {
            n = 15;
            cell.KeepN(n);
        }
        return n;
    }
    // The flag is tested first, so no number is drawn once an altar room exists. A failed draw
    // falls through to the idol choice below.
    if (!cell.GameFlag("altar") && Real_CompiledEq(cell.Rand(1, 12), 1)) {
        cell.KeepN(16);
        cell.SetGameFlag("altar");
        return 16;
    }
    if (!cell.GameFlag("idol")) {
        const double n = cell.DrawN(1, 12);
        // Setting the flag on a 12 limits later calls to 1 to 11, which leaves the idol room out.
        if (Real_CompiledEq(n, 12)) cell.SetGameFlag("idol");
        return n;
    }
    return cell.DrawN(1, 11);
}

void Choose(Cell& cell) {
    const TempleSets& s = Temple();
    const bool golden = gm::Global("cityOfGold").Truth();
    // Start and end rooms are settled before the path type is considered; only the entrance looks
    // at it, to use the drop variant on type 2.
    if (cell.IsEntrance()) {
        cell.ChooseText(cell.PathIs(2) ? s.entranceDrop : s.entrance);
    } else if (cell.IsExit()) {
        cell.ChooseText(s.exit);
    } else if (cell.PathIs(0) && !Real_CompiledEq(cell.Rand(1, 4), 1)) {
        cell.Choose(s.side, SideRoom(cell));
    } else if (cell.PathIs(0) || cell.PathIs(1)) {
        // Path 0 arrives here on the one-in-four draw that passed over a side room, path 1 without
        // any draw. Numbers 11 and 12 come up only in the golden city.
        cell.Choose(s.corridor, golden ? cell.DrawN(1, 12) : cell.DrawN(1, 10));
    } else if (cell.PathIs(3)) {
        cell.Choose(s.fromAbove, cell.DrawN(1, 4));
    } else if (cell.PathIs(4) || cell.PathIs(5)) {
        // Six types leave out "Kissing", the seventh, once the damsel flag is set.
        ChooseShop(cell, s.shop, s.dice, s.kissing, cell.GameFlag("damsel") ? 6 : 7);
    } else if (cell.PathIs(6)) {
        cell.ChooseText(s.gemWall);
    } else if (cell.PathIs(7)) {
        cell.ChooseText(s.pitTop);
    } else if (cell.PathIs(8)) {
        cell.ChooseText(s.pitShaft);
    } else if (cell.PathIs(9)) {
        cell.ChooseText(s.pitBottom);
    } else {
        // Takes path 2 and any value not tested above.
        cell.Choose(s.drop, cell.DrawN(1, 8));
    }
}

const Block* ChooseBlock(Cell& cell, char code) {
    const TempleSets& s = Temple();
    switch (code) {
        case '8':
            return PickBlock(cell, s.door);
        case '5':
            return PickBlock(cell, s.ground);
        case '6':
            return PickBlock(cell, s.air);
        case 'r':
            return PickBlock(cell, s.narrow);
        default:
            return nullptr;
    }
}

// k counts columns and l rows from the wall's top-left block, both from 0, so {2, 1} lies 32
// pixels right and 16 down.
struct GemSpot {
    int k, l;
    const char* treasure;
};

const GemSpot kGems[] = {{2, 1, "Diamond"}, {1, 2, "Sapphire"}, {3, 2, "Sapphire"},
                         {0, 3, "Emerald"}, {4, 3, "Emerald"},  {2, 4, "Ruby"}};

// Thirty carved blocks, five wide and six high, each under its own part of the picture; six
// of them hold gems.
void GemWall(Cell& cell) {
    // A single code builds the whole 80 by 96 wall, reaching over tiles that Place visits later.
    // Codes there that test Free skip those tiles if the blocks are solid.
    for (int l = 0; l <= 5; ++l)
        for (int k = 0; k <= 4; ++k) {
            gm::Set(cell.self, "k", k);
            gm::Set(cell.self, "l", l);
            const double x = cell.xpos + 16 * k, y = cell.ypos + 16 * l;
            const int32_t block = cell.Keep(cell.Make(x, y, oQueshBlock));
            for (const GemSpot& gem : kGems)
                if (gem.k == k && gem.l == l) SetOn(block, "treasure", gem.treasure);
            cell.Tile(res::background::bgLadyQuesh, 16 * k, 16 * l, 16, 16, x, y, 99);
        }
}

void Treasure(Cell& cell) {
    // Each draw is made only if the one before failed, so the ruby has 1 in 120 and the sapphire
    // 119/120 of 1 in 80. The -1 means no gem came up, and gold bars are made.
    int gem = -1;
    if (cell.OneIn(120))
        gem = oRubyBig;
    else if (cell.OneIn(80))
        gem = oSapphireBig;
    else if (cell.OneIn(60))
        gem = oEmeraldBig;
    if (gem >= 0)
        cell.Make(cell.xpos + 8, cell.ypos + 12, gem);
    else
        cell.Make(cell.xpos + 8, cell.ypos + 8, oGoldBars);
}

void TempleBlock(Cell& cell) {
    // oLush takes 1 in 100; a tenth of the rest, 9.9 in 100, becomes oBlock and the remaining 89.1
    // oTemple.
    if (cell.OneIn(100))
        cell.MakeHere(oLush);
    else
        MakeEither(cell, oTemple, oBlock, 10);
}

void Place(Cell& cell, char code) {
    switch (code) {
        case '1':
            // Free is tested before any draw, so an occupied tile uses no random numbers here,
            // unlike code 2, which draws first.
            if (cell.Free()) TempleBlock(cell);
            break;
        case '2':
            if (cell.OneIn(2) && cell.Free()) MakeEither(cell, oTemple, oBlock, 10);
            break;
        case '3':
            // An even chance between a temple block and lava.
            if (cell.Free()) MakeEither(cell, oTemple, oLava, 2);
            break;
        case 'R':
            if (cell.Free()) {
                const int32_t block = cell.MakeHere(oTemple);
                // This id goes into `block`, as Door does with its base, and leaves `obj` alone.
                gm::Set(cell.self, "block", block);
                SetOn(block, "treasure", "Big Ruby");
            }
            break;
        case 'L':
            cell.MakeHere(oLadderOrange);
            break;
        case 'P':
            cell.MakeHere(oLadderTop);
            break;
        case '7':
            if (cell.OneIn(3)) cell.MakeHere(oSpikes);
            break;
        case '4':
            if (cell.OneIn(4)) cell.MakeHere(oPushBlock);
            break;
        case '9':
            Door(cell, oTemple);
            break;
        case 'a':
            cell.Make(cell.xpos + 8, cell.ypos + 8, oChest);
            break;
        case 'c':
            cell.Make(cell.xpos + 8, cell.ypos + 8, cell.OneIn(2) ? oChest : oCrate);
            break;
        case 't':
            Treasure(cell);
            break;
        case 'x':
            SacrificeAltar(cell);
            break;
        case 'X':
            GemWall(cell);
            break;
        case 'I':
            GoldIdol(cell, 12);
            break;
        case ';': {
            const int32_t damsel = cell.Keep(cell.Make(cell.xpos + 8, cell.ypos + 8, oDamsel));
            // The same object as in SaleDamsel, but with no price and not for sale; the idol is
            // made 16 pixels to her right.
            SetOn(damsel, "cost", 0);
            SetOn(damsel, "forSale", 0);
            cell.Make(cell.xpos + 24, cell.ypos + 12, oGoldIdol);
            break;
        }
        case 'B':
            cell.MakeHere(oTrapBlock);
            break;
        case 'C':
            cell.MakeHere(oCeilingTrap);
            break;
        case 'D':
            cell.MakeHere(oDoor);
            // One fake block shares the door's tile and a second fills the tile below, so the code
            // covers two tiles in height.
            cell.MakeHere(oTempleFake);
            cell.Make(cell.xpos, cell.ypos + 16, oTempleFake);
            break;
        case 'A':
            SaleDamsel(cell);
            break;
        case '?':
            cell.MakeHere(oTombLord);
            break;
        case '.':
            ShopWall(cell, oTemple);
            break;
        case 'Q':
            DiceSign(cell);
            break;
        case 'q':
            DicePrize(cell);
            break;
        case '+':
            GlassWall(cell);
            break;
        case 'W':
            WantedPoster(cell);
            break;
        case 'b':
            // The -1 keeps the block's own sprite.
            ShopFloor(cell, oTemple, -1);
            break;
        case 'l':
            // The template fixes the lamp's colour through codes l and p, so the damsel flag plays
            // no part and `obj` is not changed.
            cell.MakeHere(oLamp);
            break;
        case 'p':
            cell.MakeHere(oLampRed);
            break;
        case 'K':
            Shopkeeper(cell);
            break;
        case 'k':
            ShopSign(cell, true);
            break;
        case 'i':
            ShopItem(cell);
            break;
        case 'w':
            cell.MakeHere(oLava);
            break;
        case 'u':
            Dice(cell);
            break;
        case 'd':
            cell.MakeHere(oLush);
            break;
        case 'e':
            if (cell.OneIn(2)) cell.MakeHere(oLush);
            break;
        case 'T':
            // Three points check a single row above each new trunk piece.
            Tree(cell, 3);
            break;
        default:
            break;
    }
}

VMValue* ScrRoomGen4(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    // This lookup leaves `above` at -1 and sets no default shop type, so the shop codes rely on
    // ChooseShop having stored one.
    Cell cell(self, TempleArea().lookup);
    Choose(cell);
    cell.Splice(ChooseBlock);
    cell.Place(Place);
    return result;
}

}  // namespace

const Area& TempleArea() {
    // Kept static because callers receive a reference that must outlive the call.
    static const Area area{ChooseBlock, Place, Lookup::kPathOnly};
    return area;
}

}  // namespace rooms

void Templates_RegisterTemple(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRoomGen4", rooms::ScrRoomGen4);
}
