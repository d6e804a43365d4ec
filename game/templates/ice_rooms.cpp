// scrRoomGen3: one cell of the ice caves, with the Moai and its exit, the alien ship's hull,
// and the narrow "F" blocks of falling ice.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

using namespace res::object;
using res::background::bgAlienShip3;

// Side rooms, when the 1 in 2 picks one: the altar room while none exists (1 in 12), else the
// idol room among the others until it exists.
void ChooseSide(Cell& cell, const IceSets& s) {
    // The number ends up between 1 and 10. Entry 9 goes with the idol flag and entry 10 with the
    // altar flag; 1 to 8 touch no flag.
    double n;
    // The flag is tested first, so once the altar exists Rand is not called here at all. Swapping
    // the operands would add a roll to each later side room.
    if (!cell.GameFlag("altar") && Real_CompiledEq(cell.Rand(1, 12), 1)) {
        n = 10;
        // This 10 was assigned rather than drawn, so it has to be handed to KeepN by hand.
        cell.KeepN(n);
        cell.SetGameFlag("altar");
    } else if (cell.GameFlag("idol")) {
        // Ending the range at 8 is what stops a second idol room. With the idol flag clear, the
        // draw below can give 9, which sets the flag before the room is chosen.
        n = cell.DrawN(1, 8);
    } else {
        n = cell.DrawN(1, 9);
        if (Real_CompiledEq(n, 9)) cell.SetGameFlag("idol");
    }
    cell.Choose(s.side, n);
}

// The tests run in order of priority: entrance and exit win over whatever the path value says. A
// path value of 0 gets two chances. If Rand(1, 2) gives 2 it joins the path rooms, and if Rand(1,
// 10) then gives 10 it ends in the ground-marker room at the bottom.
void Choose(Cell& cell) {
    const IceSets& s = Ice();
    if (cell.IsEntrance()) {
        // Both ranges hold one value, so the entrance is fixed by the path: entry 2 for a path
        // value of 2, entry 1 otherwise.
        cell.Choose(s.entrance, cell.PathIs(2) ? cell.DrawN(2, 2) : cell.DrawN(1, 1));
        return;
    }
    if (cell.IsExit()) {
        // There is a single exit text, so the drawn number indexes nothing and is dropped. The
        // same pattern serves the ship cells and the ground marker below.
        cell.DrawN(1, 1);
        cell.ChooseText(s.exit);
        return;
    }
    if (cell.PathIs(0) && Real_CompiledEq(cell.Rand(1, 2), 1)) {
        ChooseSide(cell, s);
        return;
    }
    // Nine path rooms in ten; the tenth falls through to the ground-marker room.
    if ((cell.PathIs(0) || cell.PathIs(1) || cell.PathIs(2)) &&
        Real_CompiledLt(cell.Rand(1, 10), 10)) {
        cell.Choose(s.path, cell.DrawN(1, 9));
        return;
    }
    // Values from 4 up fail the group of path tests above before its Rand call, so they do not use
    // up the one in ten roll.
    if (cell.PathIs(4) || cell.PathIs(5)) {
        ChooseShop(cell, s.shop, s.dice, s.kissing, 7);
    } else if (cell.PathIs(6)) {
        cell.Choose(s.moai, cell.DrawN(1, 2));
    } else if (cell.PathIs(7) || cell.PathIs(8) || cell.PathIs(9)) {
        cell.DrawN(1, 1);
        // The value picks the section: 7 left, 8 middle and, as the enclosing test leaves nothing
        // else, 9 right.
        cell.ChooseText(cell.PathIs(7) ? s.shipLeft : cell.PathIs(8) ? s.shipMiddle : s.shipRight);
    } else {
        // Reached by a path value of 0, 1 or 2 whose roll gave 10, and directly by values with no
        // branch of their own, such as 3.
        cell.DrawN(1, 1);
        cell.ChooseText(s.groundMarker);
    }
}

// Null means that the code does not stand for a block. Place has no case for 8, 5, 6 or F, so one
// of these left in the text would put nothing in the level.
const Block* ChooseBlock(Cell& cell, char code) {
    const IceSets& s = Ice();
    switch (code) {
        case '8':
            return PickBlock(cell, s.door);
        case '5':
            return PickBlock(cell, s.ground);
        case '6':
            return PickBlock(cell, s.air);
        case 'F':
            return PickBlock(cell, s.narrow);
        default:
            return nullptr;
    }
}

// Codes 1, 2 and b share this mix, so their ground changes together. The caller tests Free where
// it matters; this function does not.
void DarkOrIce(Cell& cell) {
    MakeEither(cell, oDark, oIce, 10);
}

// A hull block with the given sprite, under the ship's background.
void Hull(Cell& cell, double at_y, int sprite) {
    // The height is a parameter, apart from cell.ypos, so that code C can stack several blocks
    // from one character. A negative sprite leaves the block with the sprite it was created with.
    const int32_t hull = cell.Make(cell.xpos, at_y, oAlienShip);
    if (sprite >= 0) SetOn(hull, "sprite_index", sprite);
}

// Code C does not use this helper, because its two lower squares need 160 in place of 9005 as the
// last argument.
void HullTile(Cell& cell) {
    cell.Tile(bgAlienShip3, 0, 0, 16, 16, cell.xpos, cell.ypos, 9005);
}

// One character builds the whole group. The statue pieces stand at x, x + 16 and x + 32, and the
// middle column runs down from the inside piece to the crown at y + 56. Free is asked once, before
// anything is made, so the group is built whole or not at all.
void Moai(Cell& cell) {
    if (!cell.Free()) return;
    const double x = cell.xpos, y = cell.ypos;
    cell.Make(x, y, oMoai);
    cell.Make(x + 16, y, oMoai2);
    cell.Make(x + 32, y, oMoai3);
    cell.Make(x + 16, y + 16, oMoaiInside);
    cell.Tile(bgAlienShip3, 0, 0, 16, 16, x + 16, y + 16, 150);
    cell.Tile(bgAlienShip3, 0, 0, 16, 16, x + 16, y + 32, 150);
    // Thin ice at y + 32 lies between the inside piece at y + 16 and the exit at y + 48.
    cell.Make(x + 16, y + 32, oThinIce);
    // The type is set on this one instance, which tells it from an oExit made elsewhere.
    SetOn(cell.Keep(cell.Make(x + 16, y + 48, oExit)), "type", "Moai Exit");
    // The offset is the exit's corner at (16, 48) plus 8 each way, the middle of a 16 by 16
    // square.
    const int32_t crown = cell.Keep(cell.Make(x + 24, y + 56, oCrown));
    SetOn(crown, "cost", 0);
    SetOn(crown, "forSale", 0);
}

// Characters without a case, such as 0, place nothing. Codes 1, 2, M and m ask Free before they
// build; the other cases do not ask it here.
void Place(Cell& cell, char code) {
    switch (code) {
        case '1':
            if (cell.Free()) DarkOrIce(cell);
            break;
        case '2':
            // The roll comes first, so it is made even where the spot is taken, and Free is asked
            // only after the roll succeeds.
            if (cell.OneIn(2) && cell.Free()) DarkOrIce(cell);
            break;
        case 'L':
        case 'P':
            cell.MakeHere(oVine);
            break;
        case '7':
            cell.MakeHere(oSpikes);
            break;
        case '4':
            if (cell.OneIn(4)) cell.MakeHere(oPushBlock);
            break;
        case '9':
            Door(cell, oDark);
            break;
        case 'a':
            cell.MakeHere(oChest);
            break;
        case 'I':
            GoldIdol(cell, 12);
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
        case ':':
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
        case 'u':
            Dice(cell);
            break;
        case '!':
            SaleDamsel(cell);
            break;
        case 'Y':
            cell.MakeHere(oYeti);
            break;
        case 'A':
            cell.MakeHere(oAlienShip);
            HullTile(cell);
            break;
        case 'B':
            Hull(cell, cell.ypos, res::sprite::sAlienFloor);
            HullTile(cell);
            break;
        case 'b':
            // Half the time this is plain ground, otherwise the same floor and tile as code B.
            if (cell.OneIn(2)) {
                DarkOrIce(cell);
            } else {
                Hull(cell, cell.ypos, res::sprite::sAlienFloor);
                HullTile(cell);
            }
            break;
        case 'C':
            // One character makes a front three squares tall, at ypos, ypos + 16 and ypos + 32,
            // with the last square using a different sprite.
            Hull(cell, cell.ypos, res::sprite::sAlienFront);
            Hull(cell, cell.ypos + 16, res::sprite::sAlienFront);
            Hull(cell, cell.ypos + 32, res::sprite::sAlienFront2);
            cell.Tile(bgAlienShip3, 0, 0, 16, 16, cell.xpos, cell.ypos, 9005);
            cell.Tile(bgAlienShip3, 0, 0, 16, 16, cell.xpos, cell.ypos + 16, 160);
            cell.Tile(bgAlienShip3, 0, 0, 16, 16, cell.xpos, cell.ypos + 32, 160);
            break;
        case 'D':
            Hull(cell, cell.ypos, res::sprite::sAlienFront3);
            HullTile(cell);
            break;
        case 'E': {
            // The value is the left edge of a 32 wide slice of the background: one time in three
            // columns 32 to 63, otherwise 0 to 31.
            const double left = cell.OneIn(3) ? 32 : 0;
            cell.Tile(res::background::bgAlienShip, left, 0, 32, 64, cell.xpos, cell.ypos, 9005);
            break;
        }
        case 'G':
            cell.Tile(res::background::bgAlienShip2, 0, 0, 32, 48, cell.xpos, cell.ypos, 9005);
            break;
        case 'X':
            cell.MakeHere(oAlienBoss);
            break;
        case 'x':
            SacrificeAltar(cell);
            break;
        case 'T': {
            // The jetpack shares its square with a solid block: 8 in and 8 down is the middle of
            // the 16 by 16 block made here.
            cell.MakeHere(oDark);
            const int32_t jetpack = cell.Keep(cell.Make(cell.xpos + 8, cell.ypos + 8, oJetpack));
            SetOn(jetpack, "cost", 0);
            SetOn(jetpack, "forSale", 0);
            break;
        }
        case 't':
            cell.MakeHere(oBarrierEmitter);
            break;
        case 'c':
            cell.MakeHere(oThinIce);
            break;
        case 'M':
            Moai(cell);
            break;
        case 'm':
            if (cell.Free()) SetOn(cell.Keep(cell.MakeHere(oDark)), "invincible", 1);
            break;
        case 'i':
            cell.MakeHere(oIce);
            break;
        case 'j':
            if (cell.OneIn(2)) cell.MakeHere(oIce);
            break;
        case 'f':
            cell.MakeHere(oDarkFall);
            break;
        case 'w':
            cell.MakeHere(oWaterSwim);
            break;
        default:
            break;
    }
}

// Choose sets the room text, Splice resolves the block codes through ChooseBlock, and Place turns
// the characters into instances. Splice has to precede Place, which knows no block codes. The
// result slot is handed back untouched.
VMValue* ScrRoomGen3(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    Cell cell(self, IceArea().lookup);
    Choose(cell);
    cell.Splice(ChooseBlock);
    cell.Place(Place);
    return result;
}

}  // namespace

const Area& IceArea() {
    // Choose in the ice caves does not call AboveIs, so the path-only lookup is enough; the jungle
    // and the market do call it and use kWithAbove. The static is built on the first call, and
    // later calls return the same object.
    static const Area area{ChooseBlock, Place, Lookup::kPathOnly};
    return area;
}

}  // namespace rooms

void Templates_RegisterIce(CGameCodeTable& table) {
    // The string is the key of the registration, so it has to stay as it is even if the C++
    // function is renamed.
    table.AddScript("qvs_Script_scrRoomGen3", rooms::ScrRoomGen3);
}
