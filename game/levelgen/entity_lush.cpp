// The lush area's entity steps: graves with buried gems and the one shotgun grave, trees,
// the black market's hidden entrance, tiki torches and spear traps, creatures, monkeys, fish.
#include <cmath>

#include "game/levelgen/entity_tests.h"

namespace lg {

namespace {

namespace obj = res::object;

// Each roll is drawn only when the one before failed, so the real odds are 1/2 for a nugget, 1/8
// sapphire, 1/16 emerald and 5/128 ruby; the remaining 35/128, about 27 percent, leave nothing.
void BuriedGem(Inst* block, double x, double y) {
    if (OneIn(block, 2))
        Create(block, x, y, obj::oGoldNugget);
    else if (OneIn(block, 4))
        Create(block, x, y, obj::oSapphireBig);
    else if (OneIn(block, 6))
        Create(block, x, y, obj::oEmeraldBig);
    else if (OneIn(block, 8))
        Create(block, x, y, obj::oRubyBig);
}

void Graveyard(Inst* game) {
    gm::With(obj::oLush, game, game, [&](Inst* soil, Inst*) {
        const double x = X(soil), y = Y(soil);
        if (At(soil, x, y - 16, obj::oSolid) || At(soil, x, y - 16, obj::oEntrance) ||
            At(soil, x, y - 16, obj::oExit) || !OneIn(soil, 20) || SeamColumn(x))
            return;
        const int32_t grave = Create(soil, x, y - 16, obj::oGrave);
        gm::Set(soil, "obj", grave);
        // One grave in 40 until the first success; the flag then sends later graves to the gem
        // branch. The ash grave itself holds the gun instead of a gem.
        if (!Flag("ashGrave") && OneIn(soil, 40)) {
            gm::Set(gm::Instance(grave), "sprite_index", res::sprite::sGraveAsh);
            // The offset of 8 puts the gun in the middle of the soil's 16-pixel cell, under the
            // grave. The cost and forSale values below keep it from counting as shop goods.
            const int32_t gun = Create(soil, x + 8, y + 8, obj::oShotgun);
            gm::Set(soil, "obj", gun);
            gm::Set(gm::Instance(gun), "cost", 0);
            gm::Set(gm::Instance(gun), "forSale", 0);
            gm::SetGlobal("ashGrave", 1);
        } else if (!At(soil, x + 8, y + 8, obj::oTreasure)) {
            BuriedGem(soil, x + 8, y + 8);
        }
    });
}

// The block above may take the market's entrance unless it is a tree or indestructible.
bool MarketSpot(Inst* block) {
    // Both callers have already found a solid at y - 16. The tree and invincible tests look at
    // that upper solid, the altar test at the block itself, and obj is overwritten even when the
    // answer is no.
    Inst* above = gm::Instance(Place(block, X(block), Y(block) - 16, obj::oSolid));
    gm::Set(block, "obj", gm::Id(above));
    return !IsText(above, "type", "Tree") && !IsAltar(block) &&
           !gm::Get(above, "invincible").Truth();
}

// The made flag is not cleared in LushSteps, and RollChests reads it too, so an entrance made on
// level 5 rules out levels 6 and 7.
bool MarketDue() {
    return WholeFlag("genMarketEntrance") && !Flag("madeMarketEntrance");
}

bool TrapSpot(Inst* block) {
    const double x = X(block), y = Y(block);
    // Makes no roll of its own: LushBlocks draws for the torch or the trap afterwards. The
    // oXMarket test matters because an entrance made from the block below lies in this block's
    // cell, and a trap here would replace the block that hides it.
    return !IsText(block, "type", "Tree") && !IsAltar(block) && !Real_CompiledEq(y, 0) &&
           !Box(block, x, y - 32, x + 15, y - 1, obj::oSolid, true) &&
           !Box(block, x, y - 16, x + 15, y - 1, obj::oEnemy) &&
           !(At(block, x - 16, y, obj::oSolid) && At(block, x + 16, y, obj::oSolid)) &&
           At(block, x, y + 16, obj::oSolid) && !At(block, x, y, obj::oXMarket) && !InShop(block) &&
           FarFromEntrance(block);
}

void Above(Inst* block) {
    const double x = X(block), y = Y(block);
    if (!Real_CompiledGt(y, 16) || At(block, x, y - 16, obj::oSolid) ||
        At(block, x, y, obj::oEnemy) || At(block, x, y, obj::oSpikes))
        return;
    const double ay = y - 16;
    // A cemetery takes this branch before water is looked at, so it gets no frogs, man-traps or
    // cavemen from here.
    if (Flag("cemetary")) {
        if (OneIn(block, 25))
            Create(block, x, ay, obj::oZombie);
        else if (OneIn(block, 160))
            Create(block, x, ay, obj::oVampire);
    } else if (At(block, x, ay, obj::oWater)) {
        if (OneIn(block, 120))
            Create(block, x, ay, obj::oFireFrog);
        else if (OneIn(block, 30))
            Create(block, x, ay, obj::oFrog);
    } else {
        // The market's bottom tile rows keep clear of man-traps, the roll drawn all the same.
        const bool bottomRow = WholeFlag("blackMarket") && Real_CompiledEq(std::fmod(y, 128), 0);
        // Rand from 1 to 60 cannot give 0, so n = 0 shuts man-traps out. At y 256 fmod gives 0 and
        // n is 0 in the market; at y 272 it gives 16 and n is 1.
        const double n = bottomRow ? 0 : 1;
        gm::Set(block, "n", n);
        if (Real_CompiledEq(Rand(block, 1, 60), n))
            Create(block, x, ay, obj::oManTrap);
        else if (OneIn(block, 60))
            Create(block, x, ay, obj::oCaveman);
        else if (OneIn(block, 120))
            Create(block, x, ay, obj::oFireFrog);
        else if (OneIn(block, 30))
            Create(block, x, ay, obj::oFrog);
    }
}

void LushBlocks(Inst* game) {
    gm::With(obj::oSolid, game, game, [&](Inst* block, Inst*) {
        const double x = X(block), y = Y(block);
        if (OneIn(block, 100) && !At(block, x, y - 16, obj::oSolid))
            TileAdd(block, res::background::bgTrees, 0, 0, 16, 48, x, y - 32, 9005);
        if (InShop(block)) return;
        // The entrance needs a solid above to hide in, where the temple's gold door needs a free
        // cell. An unfit spot lowers marketChance just as a failed roll does, so the count can
        // drop past 1, and the test accepts 1 or less.
        if (Real_CompiledGt(y, 32) && MarketDue() && At(block, x, y - 16, obj::oSolid)) {
            if (MarketSpot(block) &&
                Real_CompiledLe(Rand(block, 1, gm::GlobalReal("marketChance")), 1)) {
                Create(block, x, y - 16, obj::oXMarket);
                gm::SetGlobal("madeMarketEntrance", 1);
            } else {
                gm::SetGlobal("marketChance", gm::GlobalReal("marketChance") - 1);
            }
        } else if (TrapSpot(block)) {
            if (WholeFlag("darkLevel") && !At(block, x, y - 32, obj::oWater) && OneIn(block, 20))
                Create(block, x, y - 32, obj::oTikiTorch);
            else if (OneIn(block, 12) && !SeamColumn(x))
                SpearTrap(block);
        }
        if (!IsAltar(block)) Treasure(block, game);
        // Treasure comes before this return, so the start room can hold it; bats, scarabs and what
        // Above places are kept out.
        if (StartRoom(block)) return;
        if (OpenBelow(block, false)) {
            const double n = Flag("cemetary") ? 60 : 80;
            gm::Set(block, "n", n);
            if (WholeFlag("darkLevel") && OneIn(block, 40))
                Create(block, x, y + 16, obj::oScarab);
            else if (OneIn(block, n))
                Create(block, x, y + 16, obj::oBat);
        }
        Above(block);
    });
}

// A due entrance comes even when every roll failed: the first block that can take it.
void MarketLastChance(Inst* game) {
    if (!MarketDue()) return;
    gm::With(obj::oSolid, game, game, [&](Inst* block, Inst*) {
        const double x = X(block), y = Y(block);
        if (!Real_CompiledGt(y, 32) || !At(block, x, y - 16, obj::oSolid) || !MarketSpot(block))
            return true;
        Create(block, x, y - 16, obj::oXMarket);
        gm::SetGlobal("madeMarketEntrance", 1);
        return false;
    });
}

}  // namespace

void LushSteps(Inst* game) {
    gm::SetGlobal("ashGrave", 0);
    // Graves go in before LushBlocks, so its later tests of the cells above meet them already in
    // place.
    if (Flag("cemetary")) Graveyard(game);
    LushBlocks(game);
    MarketLastChance(game);
    gm::With(obj::oVine, game, game, [&](Inst* vine, Inst*) {
        if (OneIn(vine, 15)) Create(vine, X(vine), Y(vine), obj::oMonkey);
    });
    const bool dead = Flag("cemetary");
    gm::With(obj::oWater, game, game, [&](Inst* water, Inst*) {
        const double x = X(water), y = Y(water);
        if (!At(water, x, y, obj::oSolid) && OneIn(water, 30))
            Create(water, x + 4, y + 4, dead ? obj::oDeadFish : obj::oPiranha);
    });
}

}  // namespace lg
