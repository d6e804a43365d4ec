// scrRoomGenYeti: one cell of a yeti lair, the den of the yeti king made once, low in the level.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

using namespace res::object;

// The main set, whose tenth room is the den: certain in the two lowest rows until a yeti king
// exists, likelier the lower the cell.
double MainRoom(Cell& cell) {
    // With a king already in the level the draw stops at 9, so room 10, the den, can't come up a
    // second time.
    if (cell.Exists(oYetiKing)) return cell.DrawN(1, 9);
    // Room 10 is within this draw too, so a cell in a high row can still become the den without
    // passing any of the tests below.
    double n = cell.DrawN(1, 10);
    // The bounds are strict and the tests short-circuit. Above 384 nothing is rolled. At y 300 the
    // one-in-two roll comes first, and if it fails the cell still passes y > 128 and gets the
    // one-in-three roll, so the den is forced 1/2 + 1/2 × 1/3 = 2/3 of the time. At exactly 256
    // only the one-in-three roll is left.
    if (Real_CompiledGt(cell.y, 384) ||
        (Real_CompiledGt(cell.y, 256) && Real_CompiledEq(cell.Rand(1, 2), 1)) ||
        (Real_CompiledGt(cell.y, 128) && Real_CompiledEq(cell.Rand(1, 3), 1))) {
        n = 10;
        // The forced number replaces the one DrawN gave, so it is handed to the cell as well as
        // returned to Choose.
        cell.KeepN(n);
    }
    return n;
}

// The first matching branch wins, so entrance and exit are settled before the path is looked at.
// The number drawn picks a room within the chosen set, and the ranges narrow that choice by the
// path of this cell or of the one above.
void Choose(Cell& cell) {
    const YetiSets& s = Yeti();
    if (cell.IsEntrance()) {
        cell.Choose(s.entrance, cell.PathIs(2) ? cell.DrawN(3, 4) : cell.DrawN(1, 2));
    } else if (cell.IsExit()) {
        cell.Choose(s.exit, cell.AboveIs(2) ? cell.DrawN(1, 4) : cell.DrawN(3, 6));
    } else if (cell.PathIs(0) && Real_CompiledLt(cell.Rand(1, 4), 4)) {
        // Three in four cells of path 0 get here; the fourth falls through to the main set with
        // path 1. An idol field is cut to a whole number first, so 0.5 counts as none. Without an
        // idol, and outside row 3, side room 1 is the only choice.
        const bool chamber = std::trunc(cell.GameField("idol")) > 0 || Real_CompiledEq(cell.row, 3);
        cell.Choose(s.side, chamber ? cell.DrawN(1, 2) : cell.DrawN(1, 1));
    } else if (cell.PathIs(0) || cell.PathIs(1)) {
        cell.Choose(s.main, MainRoom(cell));
    } else if (cell.PathIs(3)) {
        cell.Choose(s.fromAbove, cell.DrawN(1, 9));
    } else if (cell.PathIs(4) || cell.PathIs(5)) {
        ChooseShop(cell, s.shop, s.dice, s.kissing, 7);
    } else if (cell.PathIs(8)) {
        cell.DrawN(1, 1);
        cell.ChooseText(s.pitShaft);
    } else if (cell.PathIs(9)) {
        cell.DrawN(1, 1);
        cell.ChooseText(s.pitBottom);
    } else if (cell.PathIs(7)) {
        cell.Choose(s.drop, cell.DrawN(4, 12));
    } else {
        // Every path value not named above ends here. Below a cell of path 2 rooms 9 to 12 are
        // left out, while path 7 just above leaves out rooms 1 to 3 instead.
        cell.Choose(s.drop, cell.AboveIs(2) ? cell.DrawN(1, 8) : cell.DrawN(1, 12));
    }
}

// Serves the codes that stand for a whole block, not a single object; Place has no case for them.
// Any other code gives null. The ground block comes from the cave sets, the other two from the
// yeti's own.
const Block* ChooseBlock(Cell& cell, char code) {
    switch (code) {
        case '8':
            return PickBlock(cell, Yeti().door);
        case '5':
            return PickBlock(cell, Cave().ground);
        case '6':
            return PickBlock(cell, Yeti().air);
        default:
            return nullptr;
    }
}

// Makes no check of its own that the spot is free, so both callers test Free first.
void IceOrDark(Cell& cell) {
    MakeEither(cell, oIce, oDark, 6);
}

// Called with one template code at a time; a code without a case leaves its spot empty.
void Place(Cell& cell, char code) {
    switch (code) {
        case '1':
            if (cell.Free()) IceOrDark(cell);
            break;
        case '2':
            // The roll comes before the Free test, so it is taken even where the spot is already
            // filled.
            if (cell.OneIn(2) && cell.Free()) IceOrDark(cell);
            break;
        case 't':
            if (cell.Free()) cell.MakeHere(oThinIce);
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
            Door(cell, oDark);
            break;
        case 'A':
            cell.MakeHere(oAltarLeft);
            // The right half goes one 16-pixel tile over, so a single 'A' in a template fills two
            // tiles.
            cell.Make(cell.xpos + 16, cell.ypos, oAltarRight);
            break;
        case 'a':
            cell.MakeHere(oChest);
            break;
        case 'I':
            GoldIdol(cell, 8);
            break;
        case 'B':
            cell.Make(cell.xpos + 16, cell.ypos + 12, oGiantTikiHead);
            break;
        case '.':
            ShopWall(cell, oDark);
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
            ShopFloor(cell, oBrickSmooth, res::sprite::sDarkSmooth);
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
        case '$':
            ShopItem(cell);
            break;
        case 'd':
            Dice(cell);
            break;
        case 'D':
            SaleDamsel(cell);
            break;
        case 's':
            cell.MakeHere(oSpikes);
            break;
        case 'S':
            cell.MakeHere(oSnake);
            break;
        case 'T':
            // Half a tile right and down puts the ruby on the middle of its 16-pixel tile.
            cell.Make(cell.xpos + 8, cell.ypos + 8, oRubyBig);
            break;
        case 'i':
            cell.MakeHere(oIce);
            break;
        case 'j':
            if (cell.OneIn(2)) cell.MakeHere(oIce);
            break;
        case 'Y':
            // From here on Exists(oYetiKing) holds, which keeps MainRoom from giving the den to
            // cells built later.
            cell.MakeHere(oYetiKing);
            break;
        case 'y':
            cell.MakeHere(oYeti);
            break;
        default:
            break;
    }
}

VMValue* ScrRoomGenYeti(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    // The lookup is taken from YetiArea, so this script and any user of the area read neighbours
    // the same way.
    Cell cell(self, YetiArea().lookup);
    Choose(cell);
    // Order matters: Choose must have set the room before block codes are spliced into it, and
    // Place then turns the finished text into objects.
    cell.Splice(ChooseBlock);
    cell.Place(Place);
    return result;
}

}  // namespace

const Area& YetiArea() {
    // Built on the first call and kept for the whole run, so the reference handed out stays valid.
    static const Area area{ChooseBlock, Place, Lookup::kWithAbove};
    return area;
}

}  // namespace rooms

void Templates_RegisterYeti(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRoomGenYeti", rooms::ScrRoomGenYeti);
}
