// scrRoomGen5: one cell of the boss level, solid rock in the bottom row of cells and open rooms
// with hanging treasure ledges above.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/templates/template_sets.h"

namespace rooms {

namespace {

using namespace res::object;

// Builds one cell of the boss level. ScrRoomGen5 makes a Cell on the calling instance, and Choose
// takes one of six templates, from the solid set when the cell's y is 480 or more and from the
// open set otherwise. Splice then works through ChooseBlock, and Place turns characters into
// objects. Splice has to come first, as Place has no case for the markers 5, 6 and 8. BossArea
// offers the same two functions as a shared Area.
void Choose(Cell& cell) {
    const BossSets& s = Boss();
    if (Real_CompiledGe(cell.y, 480))
        cell.Choose(s.solid, cell.Rand(1, 6));
    else
        cell.Choose(s.open, cell.Rand(1, 6));
}

const Block* ChooseBlock(Cell& cell, char code) {
    static const Block door{{"00900", "21112", "21112", nullptr}};
    switch (code) {
        case '8':
            return &door;
        case '5': {
            const BlockTable& ground = Temple().ground;
            const int n = Real_ToInt32(cell.Rand(1, 8));
            // The draw counts from 1 and the table from 0, so 1 takes the first entry. A draw past
            // the end gives the empty block instead of reading outside the table.
            return n >= 1 && n <= int(ground.size()) ? &ground[size_t(n) - 1] : EmptyBlock();
        }
        case '6': {
            // Two draws of eight leave no ledge: the marker is only erased.
            const BlockTable& air = Boss().air;
            const int n = Real_ToInt32(cell.Rand(1, 8));
            return n >= 1 && n <= int(air.size()) ? &air[size_t(n) - 1] : EmptyBlock();
        }
        default:
            // Null says the character is no marker at all, unlike EmptyBlock, which stands for a
            // marker with nothing to put in.
            return nullptr;
    }
}

void TempleOrBlock(Cell& cell) {
    MakeEither(cell, oTemple, oBlock, 10);
}

// A treasure tile: a chest, gold, a gem, a crate, or at last a block hanging in the air.
void Treasure(Cell& cell) {
    // Each test is reached only when those before it failed, so the order sets the odds: a chest 1
    // in 15, gold 14/15 x 1/6 or about 16%, the emerald about 13%, and the closing block about
    // 46%.
    const double x = cell.xpos, y = cell.ypos;
    if (cell.OneIn(15))
        cell.Make(x + 8, y + 8, oChest);
    else if (cell.OneIn(6))
        cell.Make(x + 8, y + 8, oGoldBars);
    else if (cell.OneIn(6))
        cell.Make(x + 8, y + 12, oEmeraldBig);
    else if (cell.OneIn(8))
        cell.Make(x + 8, y + 12, oSapphireBig);
    else if (cell.OneIn(10))
        cell.Make(x + 8, y + 12, oRubyBig);
    else if (cell.OneIn(10))
        cell.Make(x + 8, y + 8, oCrate);
    else
        TempleOrBlock(cell);
}

void Place(Cell& cell, char code) {
    switch (code) {
        case '1':
            if (cell.Free()) TempleOrBlock(cell);
            break;
        case '2':
            // The draw comes before the check for room, so an occupied spot uses up a random
            // number too; swapping them would change what follows for the same seed.
            if (cell.OneIn(2) && cell.Free()) TempleOrBlock(cell);
            break;
        case 'L':
            cell.MakeHere(oVine);
            break;
        case 'P':
            cell.MakeHere(oVineTop);
            break;
        case '7':
            if (cell.OneIn(3)) cell.MakeHere(oSpikes);
            break;
        case '4':
            if (cell.OneIn(4)) cell.MakeHere(oPushBlock);
            break;
        case '9':
            EntranceOrExit(cell);
            // The door gets a temple block right below it, whose id is kept in block on the
            // calling instance.
            gm::Set(cell.self, "block", cell.Make(cell.xpos, cell.ypos + 16, oTemple));
            break;
        case 'a':
            cell.Make(cell.xpos + 8, cell.ypos + 8, oChest);
            break;
        case 'T':
            Treasure(cell);
            break;
        case 't':
            cell.MakeHere(oThwompTrap);
            break;
        case 'I':
            GoldIdol(cell, 0);
            break;
        case 'C':
            cell.MakeHere(oCeilingTrap);
            break;
        case 'D':
            // Two fake blocks, one above the other, with the door on the upper one.
            cell.MakeHere(oTempleFake);
            cell.Make(cell.xpos, cell.ypos + 16, oTempleFake);
            cell.MakeHere(oDoor);
            break;
        case 'w':
            cell.MakeHere(oWaterSwim);
            break;
        default:
            break;
    }
}

VMValue* ScrRoomGen5(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    Cell cell(self, BossArea().lookup);
    Choose(cell);
    cell.Splice(ChooseBlock);
    cell.Place(Place);
    return result;
}

}  // namespace

const Area& BossArea() {
    // Made on the first call and kept, so the reference stays valid for callers that hold on to
    // it.
    static const Area area{ChooseBlock, Place, Lookup::kPathOnly};
    return area;
}

}  // namespace rooms

void Templates_RegisterBoss(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRoomGen5", rooms::ScrRoomGen5);
}
