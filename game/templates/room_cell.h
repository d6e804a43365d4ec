// The four steps every room generator runs on its oRoom cell (lookup, template choice, obstacle
// splice, placement walk) and the tile codes several areas share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/shared/runtime.h"

namespace rooms {

// One entry of a template set: 80 codes, ten per row, top row first. An entry that is a pair
// of mirrored variants holds both; a second draw picks one.
struct Template {
    const char* text;
    const char* mirrored = nullptr;
};
using TemplateSet = std::vector<Template>;

// One obstacle block: three rows (four for the tall vine blocks), all of one width.
struct Block {
    const char* rows[4];
};
using BlockTable = std::vector<Block>;

class Cell;
// A generator's splice rule: the block a marker code stands for, or null for any other code.
using BlockChooser = const Block* (*)(Cell& cell, char code);
// A generator's code table: makes what one tile code stands for at (xpos, ypos).
using CodePlacer = void (*)(Cell& cell, char code);

// How much of the cell lookup a generator runs.
enum class Lookup { kPathOnly, kWithAbove, kWithAboveAndShop };

class Cell {
public:
    // The cell lookup: an empty template and the cell's path type (and the one above, and the
    // default shop type, for the generators that keep them).
    Cell(CObjectInstance* self, Lookup lookup);

    CObjectInstance* self;
    double x, y;
    double column, row;
    double path;
    double above = -1;
    std::string text;  // strTemp
    double xpos = 0, ypos = 0;
    int32_t idol = 0;  // the gold idol this pass made, which the jungle's trap blocks time by

    bool IsEntrance() const;
    bool IsExit() const;
    bool PathIs(double value) const { return Real_CompiledEq(path, value); }
    bool AboveIs(double value) const { return Real_CompiledEq(above, value); }

    double Rand(double low, double high);
    // A chance of 1 in n.
    bool OneIn(double n) { return Real_CompiledEq(Rand(1, n), 1); }
    // A template, shop-type or block number: drawn and kept in the cell's `n`.
    double DrawN(double low, double high);
    void KeepN(double n);
    // The n-th template of the set (1-based; a pair draws which variant), kept as strTemp.
    void Choose(const TemplateSet& set, double n);
    void ChooseText(const char* text);

    // The cell's shop type (strTemp's companion on the instance).
    void SetShopType(const char* type);
    std::string ShopType() const;

    // oGame's per-level flags.
    bool GameFlag(gm::Name name) const;
    double GameField(gm::Name name) const;
    void SetGameFlag(gm::Name name);

    int32_t Make(double at_x, double at_y, int object);
    int32_t MakeHere(int object) { return Make(xpos, ypos, object); }
    // Makes the object and keeps its id in the cell's `obj`.
    int32_t Keep(int32_t id);
    bool FreeAt(double at_x, double at_y);
    bool Free() { return FreeAt(xpos, ypos); }
    void Tile(int background, double left, double top, double width, double height, double at_x,
              double at_y, double depth);
    bool Exists(int object);

    // The splice pass over the template, then the placement walk.
    void Splice(BlockChooser choose);
    void Place(CodePlacer place);

private:
    void WriteText();
};

// An area's splice rule and code table, and the lookup its generator runs.
struct Area {
    BlockChooser blocks;
    CodePlacer codes;
    Lookup lookup;
};
const Area& CaveArea();
const Area& JungleArea();
const Area& MarketArea();
const Area& IceArea();
const Area& YetiArea();
const Area& TempleArea();
const Area& BossArea();
// The lookup, then the two passes over `text` in place of a chosen template.
void RunPasses(CObjectInstance* self, const Area& area, const char* text);

void SetOn(int32_t id, gm::Name name, const gm::Value& value);

// Draws a block number from 1 to the table's size and hands back that block.
const Block* PickBlock(Cell& cell, const BlockTable& table);
// A block of three "00000" rows: a marker erased.
const Block* EmptyBlock();

// Shop choice shared by the areas: the shop of the cell's facing, a type drawn from 1 to
// `types`, and for "Craps" and "Kissing" the dice house or kissing parlour of that facing (the
// parlour also sets oGame's damsel). Each set holds the facings of path types 4 and 5.
void ChooseShop(Cell& cell, const TemplateSet& shop, const TemplateSet& dice,
                const TemplateSet& kissing, double types);
// The index of a facing in a shop set.
double Facing(const Cell& cell);

// Shared codes.
void Door(Cell& cell, int base);  // the base block below, then the entrance or an exit
void EntranceOrExit(Cell& cell);  // the door alone, exits setting exitX and exitY
void SacrificeAltar(Cell& cell);
int32_t GoldIdol(Cell& cell, double dy);
void DiceSign(Cell& cell);
void DicePrize(Cell& cell);
void GlassWall(Cell& cell);
void WantedPoster(Cell& cell);
void Lamp(Cell& cell, bool redOnceDamsel);
void Shopkeeper(Cell& cell);
void ShopSign(Cell& cell, bool kissingSign);
void ShopItem(Cell& cell);
void Dice(Cell& cell);
void SaleDamsel(Cell& cell);
// A shop wall of the area's block, on a free tile only.
void ShopWall(Cell& cell, int block);
// A shop floor block, its sprite replaced when `sprite` is not negative.
void ShopFloor(Cell& cell, int block, int sprite);
// A block with the given chance of the second kind, else the first.
void MakeEither(Cell& cell, int usual, int rare, double oneIn);
// What the jungle and the black market share: the ground marker's two-stage draw (a small
// tree one time in eight) and the codes both tables give the same meaning.
const Block* JungleGroundBlock(Cell& cell);
bool PlaceJungleCode(Cell& cell, char code);
// A tree from this tile upward; each growth step tests `points` (3 or 6) places above it.
void Tree(Cell& cell, int points);

}  // namespace rooms
