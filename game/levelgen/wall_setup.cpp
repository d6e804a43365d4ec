// scrSetupWalls: every terrain piece takes its final look from its neighbours, block kinds
// first (brick family, ice, temple family), then water, lava, vines, push blocks and trees.
#include <initializer_list>

#include "game/levelgen/levelgen.h"
#include "game/shared/game_code.h"

namespace {

using namespace lg;
namespace obj = res::object;
namespace spr = res::sprite;
namespace bg = res::background;

// Goes over the terrain one object kind at a time, looks at the neighbours a cell of 16 pixels
// away, stores what it finds on the piece as 1 or 0, and picks the sprite from that. ScrSetupWalls
// runs the passes in a fixed order on behalf of the calling instance, and its first argument is
// the level's bottom limit for the brick and temple passes. Looks are not all that changes: the
// ice pass adds icicles, the block pass swaps instances, and the tree pass removes branches.
bool AnyAt(Inst* self, double x, double y, std::initializer_list<int> objects) {
    for (int object : objects)
        if (At(self, x, y, object)) return true;
    return false;
}

// For bricks, ice, temples and vines, 1 means covered by a piece of the family, not open.
void Flags(Inst* self, bool up, bool down) {
    gm::Set(self, "up", up ? 1 : 0);
    gm::Set(self, "down", down ? 1 : 0);
}

// Cuts a 16 x 16 piece out of the background, left pixels from its left edge, and lays it at depth
// 3.
void Decorate(Inst* self, int background, double left, double x, double y) {
    TileAdd(self, background, left, 0, 16, 16, x, y, 3);
}

// One row of settings for BrickPass: the object to walk over, what counts as covering it, and the
// sprites for a piece open above, open below, or both.
struct SBrickKind {
    int object, neighbour, alsoNeighbour;  // alsoNeighbour -1: none
    int top, bottom, topAndBottom, background;
};

// The sign is tested first, so that -1 is not looked up as an object.
bool KindAt(Inst* self, const SBrickKind& kind, double x, double y) {
    return At(self, x, y, kind.neighbour) ||
           (kind.alsoNeighbour >= 0 && At(self, x, y, kind.alsoNeighbour));
}

// The top row counts as covered above and the bottom limit as covered below.
void BrickPass(Inst* game, const SBrickKind& kind, double bottom) {
    const bool high = Flag("graphicsHigh");
    gm::With(kind.object, game, game, [&](Inst* self, Inst*) {
        const double x = X(self), y = Y(self);
        // A piece covered both above and below gets no sprite here and keeps the one it has.
        const bool up = Real_CompiledEq(y, 0) || KindAt(self, kind, x, y - 16);
        const bool down = Real_CompiledGe(y, bottom) || KindAt(self, kind, x, y + 16);
        Flags(self, up, down);
        if (!up) {
            gm::Set(self, "sprite_index", kind.top);
            if (high) {
                // Chooses which 16-pixel piece of the background sits on top. Lush takes the one
                // at 32 once in eight; otherwise 0 comes up two times in three and 16 the third
                // time.
                double left = 16;
                if (kind.object == obj::oLush && OneIn(self, 8))
                    left = 32;
                else if (Real_CompiledLt(Rand(self, 1, 3), 3))
                    left = 0;
                Decorate(self, kind.background, left, x, y - 16);
            }
        }
        if (!down) {
            // Replaces the top sprite set above when the piece is open on both sides, which is why
            // up is tested again.
            gm::Set(self, "sprite_index", up ? kind.bottom : kind.topAndBottom);
            // down speaks only of the piece's own kind and the bottom limit, so another solid may
            // still be below; hanging growth needs that space empty.
            if (kind.object == obj::oLush && high && !At(self, x, y + 16, obj::oSolid)) {
                if (OneIn(self, 12))
                    Decorate(self, kind.background, 48, x, y + 16);
                else if (OneIn(self, 12))
                    Decorate(self, kind.background, 64, x, y + 16);
            }
        }
    });
}

// Sprites by the open sides: above 1, below 2, left 4, right 8.
constexpr int kIceSprites[16] = {
    -1,          spr::sIceUp,  spr::sIceDown,  spr::sIceUp2,  spr::sIceLeft, spr::sIceUL,
    spr::sIceDL, spr::sIceUDL, spr::sIceRight, spr::sIceUR,   spr::sIceDR,   spr::sIceUDR,
    spr::sIceLR, spr::sIceULR, spr::sIceDLR,   spr::sIceBlock};

void IcePass(Inst* game) {
    gm::With(obj::oIce, game, game, [&](Inst* self, Inst*) {
        const double x = X(self), y = Y(self);
        // Ice alone counts as cover, and there is no exception for the top row or the bottom limit
        // as in BrickPass.
        const bool up = At(self, x, y - 16, obj::oIce), down = At(self, x, y + 16, obj::oIce);
        const bool left = At(self, x - 16, y, obj::oIce), right = At(self, x + 16, y, obj::oIce);
        Flags(self, up, down);
        gm::Set(self, "left", left ? 1 : 0);
        gm::Set(self, "right", right ? 1 : 0);
        // Builds the index into kIceSprites: with ice above and to the left but not below or to
        // the right, 2 + 8 = 10 selects sIceDR.
        const int open = (up ? 0 : 1) | (down ? 0 : 2) | (left ? 0 : 4) | (right ? 0 : 8);
        // Ice enclosed on all four sides gives 0, whose entry is -1, so its sprite is left alone.
        if (open) gm::Set(self, "sprite_index", kIceSprites[open]);
        // The icicle's chance is drawn before the solid below is looked at.
        if (!down && OneIn(self, 20) && !At(self, x, y + 16, obj::oSolid))
            Create(self, x, y + 16, obj::oIceBottom);
    });
}

// Both sets are filled by position, so the order of the fields, bottom before top, has to match
// the order of the sprites.
struct STempleSet {
    int bottom, top, up2, up3, up4, up5, up6, up7, up8;
};
constexpr STempleSet kGoldSet{spr::sGTempleDown, spr::sGTempleUp,  spr::sGTempleUp2,
                              spr::sGTempleUp3,  spr::sGTempleUp4, spr::sGTempleUp5,
                              spr::sGTempleUp6,  spr::sGTempleUp7, spr::sGTempleUp8};
constexpr STempleSet kPlainSet{spr::sTempleDown, spr::sTempleUp,  spr::sTempleUp2,
                               spr::sTempleUp3,  spr::sTempleUp4, spr::sTempleUp5,
                               spr::sTempleUp6,  spr::sTempleUp7, spr::sTempleUp8};

// Real and fake temple pieces cover each other, so a wall mixing the two shows no seam.
bool TempleAt(Inst* self, double x, double y) {
    return At(self, x, y, obj::oTemple) || At(self, x, y, obj::oTempleFake);
}

// For pieces open above; a true argument means covered on that side. Covered on the left alone
// gives up4 over another piece and up8 when open below as well.
int TempleVariant(const STempleSet& set, bool left, bool right, bool down) {
    if (left && right) return down ? set.top : set.up2;
    if (right) return down ? set.up3 : set.up7;
    if (left) return down ? set.up4 : set.up8;
    return down ? set.up5 : set.up6;
}

void TemplePass(Inst* game, int object, double bottom) {
    const bool gold = Flag("cityOfGold");
    const STempleSet& set = gold ? kGoldSet : kPlainSet;
    // Fake pieces are decorated only in the city of gold, real ones wherever high graphics are on.
    const bool decorate = Flag("graphicsHigh") && (object == obj::oTemple || gold);
    gm::With(object, game, game, [&](Inst* self, Inst*) {
        const double x = X(self), y = Y(self);
        const bool up = Real_CompiledEq(y, 0) || TempleAt(self, x, y - 16);
        // The bottom limit covers real temple pieces only; a fake one down there still counts as
        // open below.
        const bool down =
            TempleAt(self, x, y + 16) || (object == obj::oTemple && Real_CompiledGe(y, bottom));
        const bool left = TempleAt(self, x - 16, y), right = TempleAt(self, x + 16, y);
        Flags(self, up, down);
        gm::Set(self, "left", left ? 1 : 0);
        gm::Set(self, "right", right ? 1 : 0);
        // Under another piece the sides make no difference: it either shows its underside or keeps
        // its sprite.
        if (up) {
            if (!down) gm::Set(self, "sprite_index", set.bottom);
            return;
        }
        gm::Set(self, "sprite_index", set.top);
        if (decorate) {
            // The first tile comes up 1/4 of the time and the second 3/4 x 1/4 = 3/16, so 9/16 of
            // the tops stay bare.
            if (OneIn(self, 4))
                Decorate(self, bg::bgCaveTop4, 0, x, y - 16);
            else if (OneIn(self, 4))
                Decorate(self, bg::bgCaveTop4, 16, x, y - 16);
        }
        gm::Set(self, "sprite_index", TempleVariant(set, left, right, down));
    });
}

constexpr int kWaterBottoms[4] = {spr::sWaterBottom, spr::sWaterBottom2, spr::sWaterBottom3,
                                  spr::sWaterBottom4};

void WaterPass(Inst* game) {
    gm::With(obj::oWater, game, game, [&](Inst* self, Inst*) {
        // Lava can be met as oWater too and is told apart by its type; LavaPass deals with it.
        if (!IsText(self, "type", "Water")) return;
        const double x = X(self), y = Y(self);
        const bool upWater = At(self, x, y - 16, obj::oWater);
        const bool up = At(self, x, y - 16, obj::oSolid);
        // Water resting on more water is not the bottom, even if a solid is found at the same
        // spot.
        const bool down = At(self, x, y + 16, obj::oSolid) && !At(self, x, y + 16, obj::oWater);
        Flags(self, up, down);
        gm::Set(self, "upWater", upWater ? 1 : 0);
        if (!up && !upWater) gm::Set(self, "sprite_index", spr::sWaterTop);
        // The water two tiles up is asked only where the rest holds, before the draw as ever.
        if (upWater && down && At(self, x, y - 32, obj::oWater) && OneIn(self, 4)) {
            gm::Set(self, "sprite_index", spr::sWaterBottomTall2);
            // Dresses the water above as the upper half of the tall pair. Its own turn does not
            // undo this: it has water over it and water under it, so none of the sprite choices
            // here applies to it.
            const int32_t above = Place(self, x, y - 16, obj::oWater);
            gm::Set(self, "water", above);
            if (Inst* water = gm::Instance(above))
                gm::Set(water, "sprite_index", spr::sWaterBottomTall1);
        } else if ((up || upWater) && down) {
            const double n = Rand(self, 1, 4);
            gm::Set(self, "n", n);
            const int k = Real_ToInt32(n) - 1;
            // A roll of 1 to 4 picks one of the four bottoms; a number outside the list would
            // leave the sprite unchanged.
            if (k >= 0 && k < 4) gm::Set(self, "sprite_index", kWaterBottoms[k]);
        }
    });
}

void LavaPass(Inst* game) {
    gm::With(obj::oLava, game, game, [&](Inst* self, Inst*) {
        const double x = X(self), y = Y(self);
        const bool upWater = At(self, x, y - 16, obj::oWater);
        const bool up = At(self, x, y - 16, obj::oSolid);
        gm::Set(self, "up", up ? 1 : 0);
        gm::Set(self, "upWater", upWater ? 1 : 0);
        // Covered lava keeps its sprite and makes no draw, so just one surface piece in four gets
        // spurt.
        if (up || upWater) return;
        gm::Set(self, "sprite_index", spr::sLavaTop);
        if (OneIn(self, 4)) gm::Set(self, "spurt", 1);
    });
}

void VinePass(Inst* game) {
    gm::With(obj::oVine, game, game, [&](Inst* self, Inst*) {
        const double x = X(self), y = Y(self);
        // Probes the middle of the cell above and the top edge of the cell below, both at half
        // width.
        const bool up = At(self, x + 8, y - 8, obj::oLadder);
        const bool down = At(self, x + 8, y + 16, obj::oLadder);
        Flags(self, up, down);
        // The top is tested first, so a vine of a single piece shows the source; pieces in the
        // middle keep their sprite.
        if (!up)
            gm::Set(self, "sprite_index", spr::sVineSource);
        else if (!down)
            gm::Set(self, "sprite_index", spr::sVineBottom);
    });
}

// Blocks swapped for push blocks leave no rubble and anger no one.
void PushBlockPass(Inst* game) {
    // The former value is put back after the pass, whatever it was, so a caller that had it set
    // finds it unchanged.
    const Value kept = gm::Global("cleanSolids");
    gm::SetGlobal("cleanSolids", 1);
    gm::With(obj::oBlock, game, game, [&](Inst* self, Inst*) {
        const double x = X(self), y = Y(self);
        // Only blocks resting on brick, temple or hard block qualify, and lava directly to the
        // left or right rules them out again. One in four of those left is swapped.
        bool down = AnyAt(self, x, y + 16, {obj::oBrick, obj::oTemple, obj::oHardBlock});
        if (At(self, x - 16, y, obj::oLava) || At(self, x + 16, y, obj::oLava)) down = false;
        gm::Set(self, "down", down ? 1 : 0);
        if (down && OneIn(self, 4)) {
            // The push block takes the position read at the start, and the old block goes last
            // because it is the instance doing the work.
            Create(self, x, y, obj::oPushBlock);
            Destroy(self);
        }
    });
    gm::SetGlobal("cleanSolids", kept);
}

void TreePasses(Inst* game) {
    const bool dead = Flag("cemetary");
    gm::With(obj::oTree, game, game, [&](Inst* self, Inst*) {
        // Only the topmost piece of a trunk gets the treetop sprite and the new depth.
        const bool up = At(self, X(self), Y(self) - 16, obj::oTree);
        gm::Set(self, "up", up ? 1 : 0);
        if (up) return;
        gm::Set(self, "sprite_index", dead ? spr::sTreeTopDead : spr::sTreeTop);
        gm::Set(self, "depth", 1);
    });
    gm::With(obj::oTreeBranch, game, game, [&](Inst* self, Inst*) {
        const double x = X(self), y = Y(self);
        // A branch with leaves over it is removed outright. Of the others, one with the trunk on
        // its right takes the left-hand sprite and the rest keep theirs.
        const bool up = At(self, x, y - 16, obj::oLeaves);
        const bool right = At(self, x + 16, y, obj::oTree);
        gm::Set(self, "up", up ? 1 : 0);
        gm::Set(self, "right", right ? 1 : 0);
        if (up)
            Destroy(self);
        else if (right)
            gm::Set(self, "sprite_index", dead ? spr::sTreeBranchDeadL : spr::sTreeBranchLeft);
    });
}

VMValue* ScrSetupWalls(Inst* self, Inst*, VMValue* result, int argc, VMValue** args) {
    // Pieces at this height or lower count as covered below, so the level's lowest row shows no
    // underside.
    const double bottom = gm::ArgReal(argc, args, 0);
    // Hard blocks count as cover for bricks but are not walked themselves, so their own sprites
    // stay as they are.
    BrickPass(self,
              {obj::oBrick, obj::oBrick, obj::oHardBlock, spr::sCaveUp, spr::sBrickDown,
               spr::sCaveUp2, bg::bgCaveTop},
              bottom);
    BrickPass(
        self,
        {obj::oLush, obj::oLush, -1, spr::sLushUp, spr::sLushDown, spr::sLushUp2, bg::bgCaveTop2},
        bottom);
    BrickPass(
        self,
        {obj::oDark, obj::oDark, -1, spr::sDarkUp, spr::sDarkDown, spr::sDarkUp2, bg::bgCaveTop3},
        bottom);
    IcePass(self);
    TemplePass(self, obj::oTemple, bottom);
    // Runs separately from the real temple because the bottom limit and the decoration rule differ
    // for fake pieces.
    TemplePass(self, obj::oTempleFake, bottom);
    WaterPass(self);
    LavaPass(self);
    VinePass(self);
    PushBlockPass(self);
    TreePasses(self);
    return result;
}

}  // namespace

void Levelgen_RegisterWallSetup(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrSetupWalls", ScrSetupWalls);
}
