// scrRoomGen: one cell of a cave level, its template chosen by the cell's place on the path.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

using namespace res::object;

// Builds one cell of a cave level. ScrRoomGen makes the Cell, Choose picks a template, Splice
// fills in the markers 8, 5 and 6 through ChooseBlock, and Place turns characters into objects;
// Place has no case for those markers, so it runs last. Cells off the path come to ChooseSide,
// which first tries for the altar, past level 1 and on a 1 out of 16, and otherwise draws an
// ordinary side room. The altar and idol flags are kept on the game, so a later cell sees that one
// has been placed.
void ChooseSide(Cell& cell, const CaveSets& s) {
    if (Real_CompiledGt(gm::GlobalReal("currLevel"), 1) && !cell.GameFlag("altar") &&
        Real_CompiledEq(cell.Rand(1, 16), 1)) {
        cell.KeepN(11);
        cell.SetGameFlag("altar");
        cell.Choose(s.side, 11);
        return;
    }
    double n;
    // Template 10 is the idol's. Row 3, or an idol already placed, narrows the draw to 9 and so
    // rules it out.
    if (std::trunc(cell.GameField("idol")) > 0 || Real_CompiledEq(cell.row, 3)) {
        n = cell.DrawN(1, 9);
    } else {
        n = cell.DrawN(1, 10);
        if (Real_CompiledEq(n, 10)) cell.SetGameFlag("idol");
    }
    cell.Choose(s.side, n);
}

void Choose(Cell& cell) {
    const CaveSets& s = Cave();
    // Entrance and exit are asked first, because such a cell also has a path value that would
    // match a branch below.
    if (cell.IsEntrance()) {
        cell.Choose(s.entrance, cell.PathIs(2) ? cell.DrawN(5, 8) : cell.DrawN(1, 4));
    } else if (cell.IsExit()) {
        // The ranges overlap on 2 and 3: template 1 comes only below a cell of path 2, and 4 and 5
        // only elsewhere.
        cell.Choose(s.exit, cell.AboveIs(2) ? cell.DrawN(1, 3) : cell.DrawN(2, 5));
    } else if (cell.PathIs(0)) {
        ChooseSide(cell, s);
    } else if (cell.PathIs(1)) {
        cell.Choose(s.sideToSide, cell.DrawN(1, 12));
    } else if (cell.PathIs(3)) {
        cell.Choose(s.fromAbove, cell.DrawN(1, 8));
    } else if (cell.PathIs(4) || cell.PathIs(5)) {
        ChooseShop(cell, s.shop, s.dice, s.kissing, 7);
    } else if (cell.PathIs(8)) {
        // The pit has one fixed text for each part, so no number is drawn.
        cell.ChooseText(s.pitShaft);
    } else if (cell.PathIs(9)) {
        cell.ChooseText(s.pitBottom);
    } else if (cell.PathIs(7)) {
        cell.Choose(s.drop, cell.DrawN(4, 12));
    } else {
        // Takes path 2 and whatever else is left. Below another 2, templates 9 to 12 are kept out.
        cell.Choose(s.drop, cell.AboveIs(2) ? cell.DrawN(1, 8) : cell.DrawN(1, 12));
    }
}

const Block* ChooseBlock(Cell& cell, char code) {
    const CaveSets& s = Cave();
    switch (code) {
        case '8':
            return PickBlock(cell, s.door);
        case '5':
            return PickBlock(cell, s.ground);
        case '6':
            return PickBlock(cell, s.air);
        default:
            return nullptr;
    }
}

// A brick, or one time in ten the plain block.
void Brick(Cell& cell) {
    MakeEither(cell, oBrick, oBlock, 10);
}

void TikiHead(Cell& cell) {
    cell.Make(cell.xpos + 16, cell.ypos + 12, oGiantTikiHead);
    // The body is 32 wide and starts 32 below the marker. The arms are 16 pixel tiles on either
    // side of it, at x + 32 and x - 16.
    cell.Tile(res::background::bgTiki, 0, 0, 32, 64, cell.xpos, cell.ypos + 32, 10001);
    // The draw picks one of three pictures in the arm sheet: 2 gives the one at 32. The right arm
    // is cut from the top row and the left from the row at 16, each with its own draw.
    const double right = cell.Rand(0, 2);
    cell.Tile(res::background::bgTikiArms, right * 16, 0, 16, 16, cell.xpos + 32, cell.ypos + 32,
              10001);
    const double left = cell.Rand(0, 2);
    cell.Tile(res::background::bgTikiArms, left * 16, 16, 16, 16, cell.xpos - 16, cell.ypos + 32,
              10001);
}

void Place(Cell& cell, char code) {
    switch (code) {
        case '1':
            if (cell.Free()) Brick(cell);
            break;
        case '2':
            if (cell.OneIn(2) && cell.Free()) Brick(cell);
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
            Door(cell, oBrick);
            break;
        case 'A':
            cell.MakeHere(oAltarLeft);
            cell.Make(cell.xpos + 16, cell.ypos, oAltarRight);
            break;
        case 'x':
            SacrificeAltar(cell);
            break;
        case 'a':
            cell.MakeHere(oChest);
            break;
        case 'I':
            GoldIdol(cell, 12);
            break;
        case 'B':
            TikiHead(cell);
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
        case '.':
            if (cell.Free()) {
                // Brick hands back no id, so the choice is made here in order to mark the block as
                // shopWall. Unlike case 2, the draw is made only when the spot is free.
                const int block = cell.OneIn(10) ? oBlock : oBrick;
                SetOn(cell.Keep(cell.MakeHere(block)), "shopWall", 1);
            }
            break;
        case 'b':
            ShopFloor(cell, oBrickSmooth, -1);
            break;
        case 'l':
            Lamp(cell, true);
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
        case 'd':
            Dice(cell);
            break;
        case 'D':
            SaleDamsel(cell);
            break;
        case 's':
            // The second draw happens only if the first fails: 10% a snake, 45% a brick and 45%
            // nothing.
            if (cell.OneIn(10))
                cell.MakeHere(oSnake);
            else if (cell.OneIn(2))
                cell.MakeHere(oBrick);
            break;
        case 'S':
            cell.MakeHere(oSnake);
            break;
        case 'T':
            cell.Make(cell.xpos + 8, cell.ypos + 8, oRubyBig);
            break;
        case 'M': {
            // The mattock lies in the middle of the brick's own tile. Its cost and forSale are
            // cleared so that it does not count as shop goods.
            cell.MakeHere(oBrick);
            const int32_t mattock = cell.Keep(cell.Make(cell.xpos + 8, cell.ypos + 8, oMattock));
            SetOn(mattock, "cost", 0);
            SetOn(mattock, "forSale", 0);
            break;
        }
        default:
            break;
    }
}

VMValue* ScrRoomGen(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    Cell cell(self, CaveArea().lookup);
    Choose(cell);
    cell.Splice(ChooseBlock);
    cell.Place(Place);
    return result;
}

}  // namespace

const Area& CaveArea() {
    // The lookup has to cover what Choose reads: here the cell above and the shop as well, where
    // the boss level gets by with kPathOnly.
    static const Area area{ChooseBlock, Place, Lookup::kWithAboveAndShop};
    return area;
}

}  // namespace rooms

void Templates_RegisterCave(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRoomGen", rooms::ScrRoomGen);
}
