// scrRoomGen2: one cell of a jungle level, with its lake, cemetery tomb, idol traps and trees.
#include <cmath>

#include "engine/code/vm_array.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

using namespace res::object;

// The number is settled first and the text second, because entry 9 has two possible rooms. Entries
// 1 to 8 touch no flag, and 10 is reached only through the altar roll.
void ChooseSide(Cell& cell, const JungleSets& s) {
    double n;
    if (!cell.GameFlag("altar") && Real_CompiledEq(cell.Rand(1, 12), 1)) {
        n = 10;
        // The 10 did not come from a draw, so it is passed to KeepN explicitly.
        cell.KeepN(n);
        cell.SetGameFlag("altar");
    } else if (cell.GameFlag("idol")) {
        n = cell.DrawN(1, 8);
    } else {
        n = cell.DrawN(1, 9);
        // The flag is set before the cemetery is looked at, so a tomb also uses up the idol room:
        // with the flag set, later draws stop at 8.
        if (Real_CompiledEq(n, 9)) cell.SetGameFlag("idol");
    }
    // On a cemetery level 9 gives the tomb text instead of s.side entry 9. The global is looked up
    // by this exact spelling.
    if (Real_CompiledEq(n, 9) && gm::Global("cemetary").Truth())
        cell.ChooseText(s.tomb);
    else
        cell.Choose(s.side, n);
}

// The first matching test wins, with entrance and exit ahead of the path value. A path value of 0
// takes a side room when Rand(1, 3) gives 1 or 2; on a 3 it shares the corridor rooms with a path
// value of 1.
void Choose(Cell& cell) {
    const JungleSets& s = Jungle();
    if (cell.IsEntrance()) {
        // A path value of 2 needs a way down, so it takes entries 3 and 4, whose bottom row has
        // gaps; entries 1 and 2 have a solid floor.
        cell.Choose(s.entrance, cell.PathIs(2) ? cell.DrawN(3, 4) : cell.DrawN(1, 2));
    } else if (cell.IsExit()) {
        // The lake test precedes the one on the cell above, so a lake level uses exit 5 even where
        // the path drops in.
        if (gm::Global("lake").Truth())
            cell.Choose(s.exit, cell.DrawN(5, 5));
        else
            cell.Choose(s.exit, cell.AboveIs(2) ? cell.DrawN(1, 2) : cell.DrawN(3, 4));
    } else if (cell.PathIs(0) && Real_CompiledLe(cell.Rand(1, 3), 2)) {
        ChooseSide(cell, s);
    } else if (cell.PathIs(0) || cell.PathIs(1)) {
        cell.Choose(s.corridor, cell.DrawN(1, 10));
    } else if (cell.PathIs(3)) {
        cell.Choose(s.fromAbove, cell.DrawN(1, 7));
    } else if (cell.PathIs(4) || cell.PathIs(5)) {
        ChooseShop(cell, s.shop, s.dice, s.kissing, 7);
    } else if (cell.PathIs(7)) {
        cell.Choose(s.underwater, cell.DrawN(1, 8));
    } else if (cell.PathIs(8)) {
        // The cell above as its row is clamped: a top-row cell reads itself.
        const double aboveRow =
            gm::Script(cell.self, cell.self, res::script::scrGetRoomY, {cell.y - 128}).Real();
        // The grid is one flat array, so column 2, row 1 is at 2 * ARRAY_ROW_STRIDE + 1. The row
        // comes from y - 128, one room height (eight rows of 16) up.
        const double above = gm::GlobalReal(
            "roomPath", Real_ToInt32(cell.column) * ARRAY_ROW_STRIDE + Real_ToInt32(aboveRow));
        // When the path drops in, only entries 1 to 5 are allowed, since their two top rows are
        // clear. A top-row cell finds its own 8 rather than a 2 and draws from all eight.
        cell.Choose(s.lake, Real_CompiledEq(above, 2) ? cell.DrawN(1, 5) : cell.DrawN(1, 8));
    } else if (cell.PathIs(9)) {
        cell.DrawN(1, 1);
        cell.ChooseText(s.bigFish);
    } else {
        // Takes every remaining path value, 2 among them. Entry 6 has a solid top, so it is left
        // out of the draw when the cell above has value 2.
        cell.Choose(s.drop, !cell.AboveIs(2) ? cell.DrawN(1, 6) : cell.DrawN(1, 5));
    }
}

// Code 5 goes through JungleGroundBlock, which the market also calls, so both areas get the same
// chance of a small tree.
const Block* ChooseBlock(Cell& cell, char code) {
    const JungleSets& s = Jungle();
    switch (code) {
        case '8':
            return PickBlock(cell, s.door);
        case '5':
            return JungleGroundBlock(cell);
        case '6':
            return PickBlock(cell, s.air);
        case 'V':
            return PickBlock(cell, s.vines);
        default:
            return nullptr;
    }
}

void Place(Cell& cell, char code) {
    // A code accepted here ends the call, so a case below for the same letter would not be
    // reached. That holds too when the shared code places nothing, as with a 2 whose roll fails.
    if (PlaceJungleCode(cell, code)) return;
    switch (code) {
        case 'I':
            // The idol is remembered for the trap blocks, which read cell.idol under code B. The
            // ice caves and the market do not store this result.
            cell.idol = GoldIdol(cell, 12);
            break;
        case 'l':
            Lamp(cell, true);
            break;
        case 'k':
            ShopSign(cell, true);
            break;
        case 'L':
            cell.MakeHere(oVine);
            break;
        case 'P':
            cell.MakeHere(oVineTop);
            break;
        case 'D':
            SaleDamsel(cell);
            break;
        case 'x':
            SacrificeAltar(cell);
            break;
        case 'r':
            if (cell.Free()) MakeEither(cell, oLush, oTemple, 2);
            break;
        case 'v':
            // Water and ground are both made on the same spot. Code v does so each time, while a
            // comma adds the ground only half the time, which gives ragged edges to the lake bed.
            cell.MakeHere(oWaterSwim);
            cell.MakeHere(oLush);
            break;
        case ',':
            cell.MakeHere(oWaterSwim);
            if (cell.OneIn(2)) cell.MakeHere(oLush);
            break;
        case 'J':
            cell.MakeHere(oWaterSwim);
            cell.MakeHere(oJaws);
            break;
        case 'C':
            // In the tomb the C is in column 4, so the skull's x is 4 * 16 + 16 = 80 from the
            // room's left edge, the middle of its 160 width.
            cell.Make(cell.xpos + 16, cell.ypos + 12, oCrystalSkull);
            break;
        case 'u':
            Dice(cell);
            break;
        case 'B': {
            // Without an idol made before it in this room the trap has no delay.
            const int32_t trap = cell.Keep(cell.MakeHere(oTrapBlock));
            double delay = 0;
            if (CObjectInstance* idol = gm::Instance(cell.idol)) {
                // Blocks nearer the idol get a larger value. With the idol's x at 88 the centre is
                // 80: a block at 80 gets 40, one at 112 gets 8, and one at 128 would get -8 and is
                // raised to 0.
                delay = 40 - std::fabs(cell.xpos - (gm::GetReal(idol, "x") - 8));
                if (delay < 0) delay = 0;
            }
            SetOn(trap, "deathTimer", delay);
            break;
        }
        case 'T':
            Tree(cell, 6);
            break;
        default:
            break;
    }
}

// One Cell serves the whole call, so the idol stored while placing one character is there for the
// later ones, and each room starts with its own Cell.
VMValue* ScrRoomGen2(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    Cell cell(self, JungleArea().lookup);
    Choose(cell);
    cell.Splice(ChooseBlock);
    cell.Place(Place);
    return result;
}

}  // namespace

// One time in eight this is a small tree, otherwise one of the ground blocks. The second draw is
// made only after the first gives 1.
const Block* JungleGroundBlock(Cell& cell) {
    const JungleSets& s = Jungle();
    if (Real_CompiledEq(cell.Rand(1, 8), 1)) {
        const double n = cell.DrawN(100, 102);
        // The draw is a double, so the small addition keeps a value a hair under a whole number
        // from being floored one too low. A draw of 102 gives index 2.
        const double k = std::floor(n + 1e-10) - 100;
        // The range is checked while k is still a double, before the cast to an unsigned index; a
        // number outside 0 to 2 gives the empty block.
        return k >= 0 && k <= 2 ? &s.smallTree[size_t(k)] : EmptyBlock();
    }
    return PickBlock(cell, s.ground);
}

// True means that the code belongs to the shared set, not that something was made. Letters on
// which the jungle and the market differ, such as l and k, must stay out of this switch so that
// each area's own Place sees them.
bool PlaceJungleCode(Cell& cell, char code) {
    switch (code) {
        case '1':
            if (cell.Free()) cell.MakeHere(oLush);
            return true;
        case '2':
            if (cell.OneIn(2) && cell.Free()) cell.MakeHere(oLush);
            return true;
        case 't':
            if (cell.Free()) cell.MakeHere(oTemple);
            return true;
        case '3':
            // Used along the sides of pools: each such square is rolled separately, so the banks
            // vary.
            if (cell.Free()) MakeEither(cell, oLush, oWaterSwim, 2);
            return true;
        case 's':
            cell.MakeHere(oSpikes);
            return true;
        case '4':
            cell.MakeHere(oPushBlock);
            return true;
        case '7':
            if (cell.OneIn(3)) cell.MakeHere(oSpikes);
            return true;
        case '9':
            Door(cell, oLush);
            return true;
        case 'c':
            cell.MakeHere(oChest);
            return true;
        case 'd':
            // The water is made as well, so that the chest does not leave a dry square in the
            // pool.
            cell.MakeHere(oWaterSwim);
            cell.MakeHere(oChest);
            return true;
        case 'w':
            cell.MakeHere(oWaterSwim);
            return true;
        case '.':
            ShopWall(cell, oLush);
            return true;
        case 'b':
            ShopFloor(cell, oBrickSmooth, res::sprite::sLushSmooth);
            return true;
        case 'Q':
            DiceSign(cell);
            return true;
        case 'q':
            DicePrize(cell);
            return true;
        case '+':
            GlassWall(cell);
            return true;
        case 'W':
            WantedPoster(cell);
            return true;
        case 'K':
            Shopkeeper(cell);
            return true;
        case 'i':
            ShopItem(cell);
            return true;
        case 'p':
            if (cell.OneIn(2))
                cell.MakeHere(oFakeBones);
            else
                cell.Make(cell.xpos + 8, cell.ypos + 10, oJar);
            return true;
        default:
            return false;
    }
}

const Area& JungleArea() {
    // The lookup includes the cell above because Choose calls AboveIs for the exits and the drop
    // rooms.
    static const Area area{ChooseBlock, Place, Lookup::kWithAbove};
    return area;
}

}  // namespace rooms

void Templates_RegisterJungle(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRoomGen2", rooms::ScrRoomGen2);
}
