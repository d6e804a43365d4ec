// The tile codes several areas share: doors, the sacrifice altar, the idol, the shop fittings,
// the dice house and the shop choice that leads to them.
#include <cmath>
#include <cstring>

#include "game/resource_index.h"
#include "game/templates/room_cell.h"

namespace rooms {

namespace {

using namespace res::object;

// Turns tile codes common to several areas into instances, tiles and instance variables at the
// cell's current xpos and ypos, so the placing functions rely on Cell::Place having set both.
// ChooseShop runs earlier, while the template is being chosen. The shop type it stores on the
// instance is what DiceSign, Shopkeeper and ShopSign read back during the walk.
constexpr const char* kShopTypes[] = {"General",  "Bomb",  "Weapon", "Rare",
                                      "Clothing", "Craps", "Kissing"};

struct SignSprite {
    const char* type;
    int sprite;
};

// Looked up by name, so the order here is free, unlike kShopTypes, whose order is the draw's
// numbering.
const SignSprite kSigns[] = {
    {"General", res::sprite::sSignGeneral}, {"Bomb", res::sprite::sSignBomb},
    {"Weapon", res::sprite::sSignWeapon},   {"Clothing", res::sprite::sSignClothing},
    {"Rare", res::sprite::sSignRare},       {"Craps", res::sprite::sSignCraps},
    {"Kissing", res::sprite::sSignKissing},
};

}  // namespace

double Facing(const Cell& cell) {
    // Path type 5 takes the second entry of a shop set; any other value takes the first.
    return cell.PathIs(5) ? 2 : 1;
}

void ChooseShop(Cell& cell, const TemplateSet& shop, const TemplateSet& dice,
                const TemplateSet& kissing, double types) {
    const double facing = Facing(cell);
    // The ordinary shop is chosen first and stays for types 1 to 5; 6 and 7 replace it below.
    cell.Choose(shop, facing);
    const double n = cell.DrawN(1, types);
    // The draw is matched to the array index plus one, so 4 gives "Rare". Reordering kShopTypes
    // would break the tests for 6 and 7.
    for (int k = 0; k < 7; ++k)
        if (Real_CompiledEq(n, k + 1)) cell.SetShopType(kShopTypes[k]);
    if (Real_CompiledEq(n, 6)) cell.Choose(dice, facing);
    if (Real_CompiledEq(n, 7)) {
        cell.Choose(kissing, facing);
        cell.SetGameFlag("damsel");
    }
}

void EntranceOrExit(Cell& cell) {
    // Any cell other than the start room gets an exit, whatever its path type, and the globals
    // then hold the position of the last exit made.
    if (cell.IsEntrance()) {
        cell.MakeHere(oEntrance);
        return;
    }
    cell.MakeHere(oExit);
    gm::SetGlobal("exitX", cell.xpos);
    gm::SetGlobal("exitY", cell.ypos);
}

void Door(Cell& cell, int base) {
    // Place walks from the top down, so the base exists before the row below is reached, and codes
    // there that test Free find it if it is solid.
    gm::Set(cell.self, "block", cell.Make(cell.xpos, cell.ypos + 16, base));
    EntranceOrExit(cell);
}

void SacrificeAltar(Cell& cell) {
    cell.MakeHere(oSacAltarLeft);
    cell.Make(cell.xpos + 16, cell.ypos, oSacAltarRight);
    // The 64 by 64 picture spans xpos - 16 to xpos + 48 and ends at ypos + 16, the bottom of the
    // altar's tile row.
    cell.Tile(res::background::bgKaliBody, 0, 0, 64, 64, cell.xpos - 16, cell.ypos - 48, 10001);
    cell.Make(cell.xpos + 16, cell.ypos - 64, oKaliHead);
}

int32_t GoldIdol(Cell& cell, double dy) {
    return cell.Make(cell.xpos + 16, cell.ypos + dy, oGoldIdol);
}

void DiceSign(Cell& cell) {
    if (cell.ShopType() == "Craps")
        cell.Tile(res::background::bgDiceSign, 0, 0, 48, 32, cell.xpos, cell.ypos, 9004);
}

void DicePrize(Cell& cell) {
    gm::Script(cell.self, cell.self, res::script::scrGenerateItem,
               {cell.xpos + 8, cell.ypos + 8, 1});
    // The id comes from the instance's `obj`, not from the script's result, so nothing may
    // overwrite `obj` between these two calls.
    SetOn(gm::Get(cell.self, "obj").Int(), "inDiceHouse", 1);
}

void GlassWall(Cell& cell) {
    const int32_t wall = cell.Keep(cell.MakeHere(oSolid));
    SetOn(wall, "sprite_index", res::sprite::sIceBlock);
    SetOn(wall, "shopWall", 1);
}

void WantedPoster(Cell& cell) {
    if (!(gm::Global("murderer").Truth() || Real_CompiledGt(gm::GlobalReal("thiefLevel"), 0)))
        return;
    // The offset selects a 32-pixel column of the picture: 0 by default, 32 for isDamsel, 64 for
    // isTunnelMan. isDamsel wins if both are set.
    double left = 0;
    if (gm::Global("isDamsel").Truth())
        left = 32;
    else if (gm::Global("isTunnelMan").Truth())
        left = 64;
    cell.Tile(res::background::bgWanted, left, 0, 32, 32, cell.xpos, cell.ypos, 9004);
}

void Lamp(Cell& cell, bool redOnceDamsel) {
    cell.Keep(cell.MakeHere(redOnceDamsel && cell.GameFlag("damsel") ? oLampRed : oLamp));
}

void Shopkeeper(Cell& cell) {
    SetOn(cell.Keep(cell.MakeHere(oShopkeeper)), "style", cell.ShopType());
}

void ShopSign(Cell& cell, bool kissingSign) {
    const int32_t sign = cell.Keep(cell.MakeHere(oSign));
    SetOn(sign, "shopWall", 1);
    const std::string type = cell.ShopType();
    // A type without a match, or "Kissing" when kissingSign is false, leaves the sign with its own
    // sprite.
    for (const SignSprite& s : kSigns)
        if (type == s.type && (kissingSign || std::strcmp(s.type, "Kissing") != 0))
            SetOn(sign, "sprite_index", s.sprite);
}

void ShopItem(Cell& cell) {
    gm::Script(cell.self, cell.self, res::script::scrShopItemsGen);
}

void Dice(Cell& cell) {
    cell.Make(cell.xpos + 8, cell.ypos + 8, oDice);
}

void SaleDamsel(Cell& cell) {
    const int32_t damsel = cell.Keep(cell.Make(cell.xpos + 8, cell.ypos + 8, oDamsel));
    SetOn(damsel, "forSale", 1);
    SetOn(damsel, "status", 5);
}

void ShopWall(Cell& cell, int block) {
    if (cell.Free()) SetOn(cell.Keep(cell.MakeHere(block)), "shopWall", 1);
}

void ShopFloor(Cell& cell, int block, int sprite) {
    const int32_t floor = cell.Keep(cell.MakeHere(block));
    if (sprite >= 0) SetOn(floor, "sprite_index", sprite);
    SetOn(floor, "shopWall", 1);
}

void MakeEither(Cell& cell, int usual, int rare, double oneIn) {
    cell.MakeHere(cell.OneIn(oneIn) ? rare : usual);
}

void Tree(Cell& cell, int points) {
    cell.MakeHere(oTree);
    double tx = cell.xpos;
    double ty = cell.ypos - 16;
    bool right = false, left = false;
    for (int m = 0; m < 5; ++m) {
        gm::Set(cell.self, "m", m);
        // With whole-number draws this cannot stop the first three pieces. At m = 3 only a 3 stops
        // growth, one in four; at m = 4 a 3 or 4 does, two in five.
        if (Real_CompiledGt(cell.Rand(0, m), 2)) break;
        // The test looks at the row above the piece about to be made, across three columns; with
        // six points it also covers the row above that.
        bool blocked = !cell.FreeAt(tx, ty - 16) || !cell.FreeAt(tx - 16, ty - 16) ||
                       !cell.FreeAt(tx + 16, ty - 16);
        if (!blocked && points > 3)
            blocked = !cell.FreeAt(tx, ty - 32) || !cell.FreeAt(tx - 16, ty - 32) ||
                      !cell.FreeAt(tx + 16, ty - 32);
        if (blocked) break;
        cell.Make(tx, ty, oTree);
        // The fifth piece, the highest possible, gets no branches.
        if (m < 4) {
            // A side never carries branches on two trunk pieces in a row.
            const bool rightBranch = Real_CompiledLt(cell.Rand(1, 5), 4) && !right;
            if (rightBranch) cell.Make(tx + 16, ty, oTreeBranch);
            right = rightBranch;
            const bool leftBranch = Real_CompiledLt(cell.Rand(1, 5), 4) && !left;
            if (leftBranch) cell.Make(tx - 16, ty, oTreeBranch);
            left = leftBranch;
        }
        ty -= 16;
    }
    gm::Set(cell.self, "tx", tx);
    gm::Set(cell.self, "ty", ty);
    // ty has moved one tile past the last piece, so adding 16 puts the leaves beside the top of
    // the trunk. If nothing grew, that is ypos, beside the base.
    cell.Make(tx - 16, ty + 16, oLeaves);
    cell.Make(tx + 16, ty + 16, oLeaves);
}

}  // namespace rooms
