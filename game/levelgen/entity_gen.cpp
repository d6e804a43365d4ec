// scrEntityGen: the entry, the shared tests, the mines' creatures, locked chest, key and
// arrow traps, and the flare crates and clean-up every level closes with.
#include <cmath>

#include "game/levelgen/entity_tests.h"
#include "game/shared/game_code.h"

namespace lg {

namespace obj = res::object;

// Populates a generated level by walking the placed blocks and rolling a chance for each possible
// creature, trap or treasure. ScrEntityGen clears the level's flags, runs the steps of the one
// area that `levelType` names, then adds the flare crates. In the mines the order matters: blocks
// yield treasure, the exit gets the locked chest, a treasure then becomes the key, and arrow traps
// replace blocks last. Progress is passed between steps through globals such as `LockedChest` and
// `Key`, and the tests in `lg` have external linkage for use by other files.
double RoomX(Inst* block, double x) {
    return gm::Script(block, block, res::script::scrGetRoomX, {x}).Real();
}
double RoomY(Inst* block, double y) {
    return gm::Script(block, block, res::script::scrGetRoomY, {y}).Real();
}

// The row is taken 16 pixels above the block, so a block directly under the start room counts as
// part of it, being its floor.
bool StartRoom(Inst* block) {
    return Real_CompiledEq(RoomX(block, X(block)), gm::GlobalReal("startRoomX")) &&
           Real_CompiledEq(RoomY(block, Y(block) - 16), gm::GlobalReal("startRoomY"));
}

// Asks for two free cells under the block, without solids or water, and a place more than 64
// pixels above the room's bottom. `noEnemy` adds a test of the nearer cell alone.
bool OpenBelow(Inst* block, bool noEnemy) {
    const double x = X(block), y = Y(block);
    return Real_CompiledLt(y, gm::GetReal(block, "room_height") - 64) &&
           !At(block, x, y + 16, obj::oSolid) && !At(block, x, y + 32, obj::oSolid) &&
           !At(block, x, y + 16, obj::oWater) && !At(block, x, y + 32, obj::oWater) &&
           !(noEnemy && At(block, x, y + 16, obj::oEnemy));
}

// Matches the two 16-pixel columns that start at 160, 320 and 480. The comparison is exact, so 168
// is not a seam.
bool SeamColumn(double x) {
    for (double seam : {160, 176, 320, 336, 480, 496})
        if (Real_CompiledEq(x, seam)) return true;
    return false;
}

double EntranceDistance(Inst* block) {
    return gm::Call(block, block, "point_distance",
                    {X(block), Y(block), gm::GetOn(obj::oEntrance, "x").Real(),
                     gm::GetOn(obj::oEntrance, "y").Real()})
        .Real();
}

bool FarFromEntrance(Inst* block) {
    return Real_CompiledGt(EntranceDistance(block), 64);
}

bool IsAltar(Inst* block) {
    return IsText(block, "type", "Altar");
}

bool InShop(Inst* block) {
    return gm::Script(block, block, res::script::isInShop, {X(block), Y(block)}).Truth();
}

// The trap replaces the block when there is a solid behind it and open space in front; firing left
// is tried first, and if neither side fits the block stays. For a block at x 160 the left test
// covers 128 to 159 and the right one 176 to 208.
void SideTrap(Inst* block) {
    const double x = X(block), y = Y(block);
    const bool dark = Flag("darkLevel");
    if (At(block, x + 16, y, obj::oSolid) && !Box(block, x - 32, y, x - 1, y + 15, obj::oSolid)) {
        Create(block, x, y, dark ? obj::oArrowTrapLeftLit : obj::oArrowTrapLeft);
        Destroy(block);
    } else if (At(block, x - 16, y, obj::oSolid) &&
               !Box(block, x + 16, y, x + 48, y + 15, obj::oSolid)) {
        Create(block, x, y, dark ? obj::oArrowTrapRightLit : obj::oArrowTrapRight);
        Destroy(block);
    }
}

// Takes up the block's cell and the one above it. The upper cell is not tested here, so the caller
// must know that it is free.
void SpearTrap(Inst* block) {
    const double x = X(block), y = Y(block);
    Create(block, x, y, obj::oSpearTrapBottom);
    Create(block, x, y - 16, Flag("darkLevel") ? obj::oSpearTrapLit : obj::oSpearTrapTop);
    // Set before Destroy, so that the flag is already there when the block's destroy event runs.
    gm::Set(block, "cleanDeath", 1);
    Destroy(block);
}

void Treasure(Inst* block, Inst* game) {
    gm::Script(block, game, res::script::scrTreasureGen);
}

}  // namespace lg

namespace {

using namespace lg;
namespace obj = res::object;

void MinesBelow(Inst* block) {
    const double x = X(block), y = Y(block);
    // OpenBelow has cleared just the block's own column, so the wider spider needs the next one
    // tested too. The roll comes last and is made only where it could fit; the global then limits
    // it to one per level.
    if (WholeFlag("genGiantSpider") && !Flag("giantSpider") &&
        !At(block, x + 16, y + 16, obj::oSolid) && !At(block, x + 16, y + 32, obj::oSolid) &&
        OneIn(block, 40)) {
        Create(block, x, y + 16, obj::oGiantSpiderHang);
        gm::SetGlobal("giantSpider", 1);
        return;
    }
    const bool dark = WholeFlag("darkLevel");
    // Each roll happens only if those before it failed, so the order shapes the odds: on a lit
    // level a bat has 1 in 60 and a hanging spider 59/60 of 1 in 80, about 1.2 percent.
    if (dark && OneIn(block, 60))
        Create(block, x, y + 16, obj::oLamp);
    else if (dark && OneIn(block, 40))
        Create(block, x, y + 16, obj::oScarab);
    else if (OneIn(block, 60))
        Create(block, x, y + 16, obj::oBat);
    else if (OneIn(block, 80))
        Create(block, x, y + 16, obj::oSpiderHang);
}

void MinesBlocks(Inst* game) {
    gm::With(obj::oSolid, game, game, [&](Inst* block, Inst*) {
        if (InShop(block) || Real_CompiledLe(Y(block), 16)) return;
        // Treasure comes before the start room test, so the start room can hold treasure but gets
        // none of the creatures below.
        if (!IsAltar(block)) Treasure(block, game);
        if (StartRoom(block)) return;
        if (OpenBelow(block, true)) MinesBelow(block);
        const double x = X(block), y = Y(block);
        if (At(block, x, y - 16, obj::oSolid)) return;
        if (OneIn(block, 60))
            Create(block, x, y - 16, obj::oSnake);
        else if (OneIn(block, 800))
            Create(block, x, y - 16, obj::oCaveman);
    });
}

bool ChestRoom(Inst* exit, double cx) {
    const double y = Y(exit);
    return !At(exit, cx, y, obj::oSolid) && !At(exit, cx, y + 15, obj::oTreasure) &&
           !At(exit, cx, y + 8, obj::oChest) && !At(exit, cx, y + 8, obj::oSpikes);
}

// Tries the cell left of the exit, then the right, then settles for the exit itself without a
// test, so a chest is made in any case. For an exit at x 100 the chest's x is 92, 124 or 108.
void LockedChestAtExit(Inst* game) {
    if (!WholeFlag("genUdjatEye") || Flag("LockedChest")) return;
    gm::With(obj::oExit, game, game, [&](Inst* exit, Inst*) {
        const double x = X(exit), y = Y(exit);
        double cx = x + 8;
        if (ChestRoom(exit, x - 8))
            cx = x - 8;
        else if (ChestRoom(exit, x + 24))
            cx = x + 24;
        Create(exit, cx, y + 8, obj::oLockedChest);
        gm::SetGlobal("LockedChest", 1);
    });
}

void ReplaceWithKey(Inst* treasure) {
    const double x = X(treasure), y = Y(treasure);
    Create(treasure, x, IsText(treasure, "type", "Gold Bars") ? y + 4 : y, obj::oKey);
    gm::SetGlobal("Key", 1);
    Destroy(treasure);
}

// The key takes the place of a loose treasure: seven rounds of chances, then the first one.
void Key(Inst* game) {
    // Without a chest there is nothing to unlock, so LockedChestAtExit has to run first.
    if (!Exists(game, obj::oLockedChest)) return;
    // The counter lives on the game instance and runs from 1 to 7. A single free treasure is
    // passed over in all seven rounds with a chance of (7/8)^7, about 39 percent, which is when
    // the fallback below decides.
    for (gm::Set(game, "n", 1); Real_CompiledLt(gm::GetReal(game, "n"), 8);
         gm::Increase(game, "n", 1)) {
        if (Real_CompiledNe(gm::GlobalReal("Key"), 0)) break;
        gm::With(obj::oTreasure, game, game, [&](Inst* treasure, Inst*) {
            if (OneIn(treasure, 8) && !At(treasure, X(treasure), Y(treasure), obj::oSolid) &&
                Real_CompiledEq(gm::GlobalReal("Key"), 0)) {
                ReplaceWithKey(treasure);
                // Returning false ends the walk, so one treasure at most is turned into a key.
                return false;
            }
            return true;
        });
    }
    if (Flag("Key")) return;
    // Treasure embedded in a solid is still refused here; if all of it is embedded, the level has
    // no key and `Key` stays 0.
    gm::With(obj::oTreasure, game, game, [&](Inst* treasure, Inst*) {
        if (At(treasure, X(treasure), Y(treasure), obj::oSolid)) return true;
        ReplaceWithKey(treasure);
        return false;
    });
}

// Arrow traps keep away from the entrance and its row.
bool NearEntrance(Inst* block, double n) {
    // On the entrance's own row a trap needs a distance of at least 144; on other rows anything
    // over 48 will do. At 100 pixels a block is refused on that row and accepted on another.
    return (Real_CompiledEq(Y(block), gm::GetOn(obj::oEntrance, "y").Real()) &&
            Real_CompiledLt(n, 144)) ||
           Real_CompiledLe(n, 48);
}

void MinesArrowTraps(Inst* game) {
    gm::With(obj::oBlock, game, game, [&](Inst* block, Inst*) {
        if (InShop(block)) return;
        const double n = EntranceDistance(block);
        gm::Set(block, "n", n);
        if (InShop(block) || !OneIn(block, 4)) return;
        if (NearEntrance(block, n)) return;
        SideTrap(block);
    });
}

void MinesSteps(Inst* game) {
    gm::SetGlobal("giantSpider", 0);
    gm::SetGlobal("genGiantSpider", 0);
    // Decided once for the level, before the blocks are walked; MinesBelow then still needs its
    // own 1 in 40 at a fitting place.
    if (OneIn(game, 6)) gm::SetGlobal("genGiantSpider", 1);
    MinesBlocks(game);
    LockedChestAtExit(game);
    Key(game);
    if (Flag("Key")) gm::SetGlobal("madeUdjatEye", 1);
    MinesArrowTraps(game);
}

// On dark levels, puts a crate left of the entrance if that cell is open, else right, else on the
// door itself. For a door at x 200 that is 192, 224 or 208.
void FlareCrates(Inst* game) {
    if (!Flag("darkLevel")) return;
    gm::With(obj::oEntrance, game, game, [&](Inst* door, Inst*) {
        const double x = X(door), y = Y(door);
        double cx = x + 8;
        if (!At(door, x - 16, y, obj::oSolid))
            cx = x - 8;
        else if (!At(door, x + 16, y, obj::oSolid))
            cx = x + 24;
        Create(door, cx, y + 8, obj::oFlareCrate);
    });
}

VMValue* ScrEntityGen(Inst* self, Inst*, VMValue* result, int, VMValue**) {
    // The flags are cleared before any area step, because LockedChestAtExit and Key skip their
    // work when they find them set from an earlier level.
    gm::SetGlobal("LockedChest", 0);
    gm::SetGlobal("Key", 0);
    gm::SetGlobal("lockedChestChance", 8);
    const double area = gm::GlobalReal("levelType");
    // A `levelType` outside 0 to 3 runs no area steps but still gets the closing ones.
    if (Real_CompiledEq(area, 0))
        MinesSteps(self);
    else if (Real_CompiledEq(area, 1))
        LushSteps(self);
    else if (Real_CompiledEq(area, 2))
        IceSteps(self);
    else if (Real_CompiledEq(area, 3))
        TempleSteps(self);
    FlareCrates(self);
    gm::SetGlobal("cleanSolids", 0);
    return result;
}

}  // namespace

void Levelgen_RegisterEntityGen(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrEntityGen", ScrEntityGen);
}
