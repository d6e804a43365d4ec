// The ice caves' and the temple's entity steps: scarabs, UFOs, spring traps and yetis on ice;
// the tomb lord, the gold door, statues, spear, smash and arrow traps and creatures in the temple.
#include "game/levelgen/entity_tests.h"

namespace lg {

namespace {

namespace obj = res::object;

// Spring traps stand on dark stone under four free cells, away from the exit.
void IceAbove(Inst* block) {
    const double x = X(block), y = Y(block);
    if (!(Real_CompiledGt(y, 16) && Real_CompiledLt(y, 592) && !At(block, x, y - 16, obj::oSolid) &&
          !At(block, x + 8, y - 8, obj::oEnemy) && !At(block, x + 8, y - 1, obj::oSpikes) &&
          FarFromEntrance(block) && !InShop(block)))
        return;
    // The roll stands first, so each block that gets here uses up a draw whatever its sprite. A
    // failure of any test in the chain, not just the roll, leads on to the yeti's one in twenty.
    if (OneIn(block, 10) && SpriteIs(block, res::sprite::sDark) &&
        !Box(block, x, y - 64, x + 15, y - 1, obj::oSolid) &&
        Real_CompiledGt(DistanceTo(block, obj::oExit), 64))
        Create(block, x, y - 16, obj::oSpringTrap);
    else if (OneIn(block, 20) && FarFromEntrance(block))
        Create(block, x, y - 16, obj::oYeti);
}

void GoldDoor(Inst* block) {
    Create(block, X(block), Y(block) - 16, obj::oGoldDoor);
    gm::Set(block, "invincible", 1);
    gm::SetGlobal("madeGoldEntrance", 1);
}

bool GoldDoorDue() {
    return WholeFlag("genGoldEntrance") && !Flag("madeGoldEntrance");
}

bool TempleTrapSpot(Inst* block) {
    const double x = X(block), y = Y(block);
    // The roll sits inside the chain, so it is drawn only when the tests before it pass; moving it
    // shifts the random numbers later steps get. A block at (160, 320) needs y 304 and 288 free
    // above it, a solid at 336, and a wall on at most one side, both in its own row and at 288.
    return !IsText(block, "type", "Tree") && !IsAltar(block) && !Real_CompiledEq(y, 0) &&
           !At(block, x, y - 16, obj::oSolid) && !At(block, x, y - 16, obj::oLava) &&
           !Box(block, x, y - 16, x + 15, y - 1, obj::oEnemy) &&
           !At(block, x, y - 32, obj::oSolid) &&
           !(At(block, x - 16, y, obj::oSolid) && At(block, x + 16, y, obj::oSolid)) &&
           At(block, x, y + 16, obj::oSolid) && !InShop(block) && !SeamColumn(x) &&
           OneIn(block, 12) && FarFromEntrance(block) &&
           !(At(block, x - 16, y - 32, obj::oSolid) && At(block, x + 16, y - 32, obj::oSolid));
}

void TempleAbove(Inst* block) {
    const double x = X(block), y = Y(block);
    // The row is taken from y - 16, the cell a creature would stand in, so a block just under the
    // start room counts as its floor.
    if (Real_CompiledEq(RoomX(block, x), gm::GlobalReal("startRoomX")) &&
        (Real_CompiledEq(RoomY(block, y - 16), gm::GlobalReal("startRoomY")) ||
         At(block, x, y - 16, obj::oEnemy)))
        return;
    if (!Real_CompiledGt(y, 16) || At(block, x, y - 16, obj::oSolid)) return;
    // Both corners are inclusive: for x 160 the box spans 160 to 192, so a solid that begins at
    // 192 also rules the tomb lord out. The TombLord flag keeps it to one a level.
    if (WholeFlag("genTombLord") && !Flag("TombLord") &&
        !Box(block, x, y - 32, x + 32, y - 1, obj::oSolid) && OneIn(block, 40)) {
        Create(block, x, y - 32, obj::oTombLord);
        gm::SetGlobal("TombLord", 1);
    } else if (OneIn(block, 40)) {
        Create(block, x, y - 16, obj::oCaveman);
    } else if (OneIn(block, 40)) {
        Create(block, x, y - 16, obj::oHawkman);
    } else if (OneIn(block, 60)) {
        // Two rolls of 40 have failed by now, so the chance here is 39/40 * 39/40 * 1/60, about
        // 1.6 percent.
        Create(block, x, y - 16, Flag("darkLevel") ? obj::oSmashTrapLit : obj::oSmashTrap);
    }
}

void TempleBlocks(Inst* game) {
    gm::With(obj::oSolid, game, game, [&](Inst* block, Inst*) {
        const double x = X(block), y = Y(block);
        if (OneIn(block, 100) && !At(block, x, y - 16, obj::oSolid))
            TileAdd(block, res::background::bgStatues, 0, 0, 16, 48, x, y - 32, 9005);
        if (InShop(block)) return;
        // Each failed roll lowers goldChance by one, so the odds climb: from 3 they run 1/3, 1/2,
        // 1/1. While the door is due, a block that fits it is not tried as a spear trap.
        if (Real_CompiledGt(y, 32) && !At(block, x, y - 16, obj::oSolid) && GoldDoorDue()) {
            if (OneIn(block, gm::GlobalReal("goldChance")))
                GoldDoor(block);
            else
                gm::SetGlobal("goldChance", gm::GlobalReal("goldChance") - 1);
        } else if (TempleTrapSpot(block)) {
            SpearTrap(block);
        }
        if (OpenBelow(block, false) && WholeFlag("darkLevel") && OneIn(block, 40))
            Create(block, x, y + 16, obj::oScarab);
        TempleAbove(block);
        if (!IsAltar(block)) Treasure(block, game);
    });
}

// Level 14's gold door comes even when every roll failed.
void GoldDoorLastChance(Inst* game) {
    if (!GoldDoorDue()) return;
    gm::With(obj::oSolid, game, game, [&](Inst* block, Inst*) {
        if (!Real_CompiledGt(Y(block), 32) || At(block, X(block), Y(block) - 16, obj::oSolid))
            return true;
        GoldDoor(block);
        return false;
    });
}

void TempleArrowTraps(Inst* game) {
    const double entranceY = gm::GetOn(obj::oEntrance, "y").Real();
    gm::With(obj::oBlock, game, game, [&](Inst* block, Inst*) {
        gm::Set(block, "cleanDeath", 1);
        if (InShop(block)) return;
        const double n = EntranceDistance(block);
        gm::Set(block, "n", n);
        if (InShop(block) || !OneIn(block, 3)) return;
        // On the entrance's row a trap needs n of at least 144, elsewhere more than 48. With n at
        // 100, a block on that row is passed over and one on another row becomes a trap.
        if ((Real_CompiledEq(Y(block), entranceY) && Real_CompiledLt(n, 144)) ||
            Real_CompiledLe(n, 48))
            return;
        SideTrap(block);
    });
}

}  // namespace

void IceSteps(Inst* game) {
    gm::With(obj::oSolid, game, game, [&](Inst* block, Inst*) {
        if (InShop(block)) return;
        const double n = Flag("yetiLair") ? 90 : 30;
        gm::Set(block, "n", n);
        const double x = X(block), y = Y(block);
        // Only scarabs and UFOs are kept out of the start room here; IceAbove makes its own
        // distance test.
        if (!StartRoom(block)) {
            if (OpenBelow(block, false)) {
                if (WholeFlag("darkLevel") && OneIn(block, 40))
                    Create(block, x, y + 16, obj::oScarab);
            } else if (Real_CompiledGt(y, 16) && Real_CompiledLt(y, 592) &&
                       !At(block, x, y - 16, obj::oSolid) && !InShop(block) && OneIn(block, n)) {
                Create(block, x, y - 16, obj::oUFO);
            }
        }
        IceAbove(block);
        if (!IsAltar(block)) Treasure(block, game);
    });
}

void TempleSteps(Inst* game) {
    // The flags must be set before TempleBlocks reads them. A TombLord left at 1 from an earlier
    // level would keep this level from getting one.
    gm::SetGlobal("TombLord", 0);
    gm::SetGlobal("genTombLord", 0);
    if (Real_CompiledEq(gm::GlobalReal("currLevel"), 13) || OneIn(game, 4))
        gm::SetGlobal("genTombLord", 1);
    gm::SetGlobal("genGoldEntrance", Real_CompiledEq(gm::GlobalReal("currLevel"), 14) ? 1 : 0);
    gm::SetGlobal("madeGoldEntrance", 0);
    TempleBlocks(game);
    // Has to follow TempleBlocks, or it would take the first fitting block before the rolls had
    // their turn.
    GoldDoorLastChance(game);
    TempleArrowTraps(game);
}

}  // namespace lg
