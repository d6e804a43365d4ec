// scrInitLevel: a generated level from its area and resets through the edge blocks, the room
// path, the templates, the feature rolls and the entities to the walls, decorations and the
// liquid surfaces, in that order inside oGame's Create.
#include "game/levelgen/levelgen.h"
#include "game/shared/game_code.h"

namespace {

using namespace lg;
namespace obj = res::object;
namespace spr = res::sprite;

double Level() {
    return gm::GlobalReal("currLevel");
}
double Area() {
    return gm::GlobalReal("levelType");
}
bool AreaIs(double type) {
    return Real_CompiledEq(Area(), type);
}
bool LevelIs(double level) {
    return Real_CompiledEq(Level(), level);
}

void ChooseArea() {
    const double level = Level();
    // Later tests overwrite this first answer: levels 0 to 4 stay 0, 5 to 8 give 1, 9 to 12 give
    // 2, 13 to 15 give 3 and 16 gives 4. A level above 16 keeps 0, and a negative one leaves
    // levelType as it was.
    if (Real_CompiledGe(level, 0)) gm::SetGlobal("levelType", 0);
    if (Real_CompiledGt(level, 4) && Real_CompiledLt(level, 9)) gm::SetGlobal("levelType", 1);
    if (Real_CompiledGt(level, 8) && Real_CompiledLt(level, 13)) gm::SetGlobal("levelType", 2);
    if (Real_CompiledGt(level, 12) && Real_CompiledLt(level, 16)) gm::SetGlobal("levelType", 3);
    if (Real_CompiledEq(level, 16)) gm::SetGlobal("levelType", 4);
}

void Reset() {
    const double level = Level();
    // These are the first levels of the areas, so RollDarkLevel can grant one dark level in each
    // of them rather than one in a whole game.
    if (Real_CompiledLe(level, 1) || LevelIs(5) || LevelIs(9) || LevelIs(13))
        gm::SetGlobal("hadDarkLevel", 0);
    for (const gm::SNamedReal& zero :
         {gm::SNamedReal{"startRoomX", 0}, {"startRoomY", 0}, {"endRoomX", 0}, {"endRoomY", 0}})
        gm::SetGlobal(zero.name, zero.value);
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 4; ++j)
            SetPath(i, j, 0);
}

void EdgeBlock(Inst* self, double x, double y, int object, int sprite, bool setSprite) {
    Inst* block = gm::Instance(Create(self, x, y, object));
    gm::Set(self, "obj", gm::Id(block));
    if (setSprite) gm::Set(block, "sprite_index", sprite);
    // Other steps rely on this mark: TreasureInWalls destroys treasure found inside such a block,
    // and MarketSpot refuses to put the entrance in one.
    gm::Set(block, "invincible", 1);
}

// Ice and the boss level leave the bottom open; every other area walls all four sides.
void EdgeBlocks(Inst* self) {
    const double width = gm::GetReal(self, "room_width");
    const double height = gm::GetReal(self, "room_height");
    const bool openBottom = AreaIs(2) || AreaIs(4);
    for (double i = 0; Real_CompiledLt(i, width); i += 16)
        for (double j = 0; Real_CompiledLt(j, height); j += 16) {
            // Despite its name this takes in the top row as well. In a room 672 wide the side
            // columns are i = 0 and i = 656; the bottom row is tested separately below.
            const bool side =
                Real_CompiledEq(i, 0) || Real_CompiledEq(i, width - 16) || Real_CompiledEq(j, 0);
            if (openBottom) {
                if (!side) continue;
                if (AreaIs(2))
                    EdgeBlock(self, i, j, obj::oDark, spr::sDark, true);
                else
                    EdgeBlock(self, i, j, obj::oTemple, spr::sTemple, true);
                continue;
            }
            if (!side && !Real_CompiledEq(j, height - 16)) continue;
            // The lake is asked first, so its walls are lush whatever the area number says.
            if (Flag("lake"))
                EdgeBlock(self, i, j, obj::oLush, spr::sLush, true);
            else if (AreaIs(0))
                EdgeBlock(self, i, j, obj::oBrick, spr::sBrick, true);
            else if (AreaIs(1))
                EdgeBlock(self, i, j, obj::oLush, spr::sLush, true);
            else  // the city of gold keeps the sprite its blocks chose
                EdgeBlock(self, i, j, obj::oTemple, spr::sTemple, !Flag("cityOfGold"));
        }
}

void FillRooms(Inst* self) {
    // Stands for area 4, and for any number the tests below don't match.
    int script = res::script::scrRoomGen5;
    if (AreaIs(0))
        script = res::script::scrRoomGen;
    else if (AreaIs(1))
        script = Flag("blackMarket") ? res::script::scrRoomGenMarket : res::script::scrRoomGen2;
    else if (AreaIs(2))
        script = Flag("yetiLair") ? res::script::scrRoomGenYeti : res::script::scrRoomGen3;
    else if (AreaIs(3))
        script = res::script::scrRoomGen4;
    // Each marker runs the script as self with the game object as other. The blackMarket and
    // yetiLair flags must have their final values by now, since they choose the script.
    gm::With(obj::oRoom, self, self,
             [&](Inst* marker, Inst* game) { gm::Script(marker, game, script); });
}

void RollDarkLevel(Inst* self) {
    gm::SetGlobal("darkLevel", 0);
    // The roll is last, so no number is drawn on a level that can't be dark: 0, 1, 16, the ice
    // area, or an area that has had its dark level.
    if (!Flag("hadDarkLevel") && !Flag("noDarkLevel") && !LevelIs(0) && !LevelIs(1) &&
        !LevelIs(16) && !AreaIs(2) && OneIn(self, gm::GlobalReal("probDarkLevel"))) {
        gm::SetGlobal("darkLevel", 1);
        gm::SetGlobal("hadDarkLevel", 1);
    }
    // Only darkLevel is cleared; hadDarkLevel stays as the roll left it.
    if (Flag("blackMarket")) gm::SetGlobal("darkLevel", 0);
}

// Three levels in a row each may take the feature; the last of them always does.
bool DueOnOneOf(Inst* self, double first) {
    // The odds even out over the three levels: 1/3 on the first, 2/3 * 1/2 = 1/3 on the second,
    // and the remaining 1/3 on the last. That holds because RollChests stops asking once the
    // feature's made flag is set.
    return (LevelIs(first) && OneIn(self, 3)) || (LevelIs(first + 1) && OneIn(self, 2)) ||
           LevelIs(first + 2);
}

void RollChests(Inst* self) {
    gm::SetGlobal("genUdjatEye", 0);
    if (!Flag("madeUdjatEye") && DueOnOneOf(self, 2)) gm::SetGlobal("genUdjatEye", 1);
    gm::SetGlobal("genMarketEntrance", 0);
    if (!Flag("madeMarketEntrance") && DueOnOneOf(self, 5)) gm::SetGlobal("genMarketEntrance", 1);
}

bool InRoom(Inst* self, const char* name) {
    return gm::Script(self, self, res::script::isRoom, {name}).Truth();
}

void PlayersToEntrance(Inst* self) {
    // Without an entrance, or on a custom level, the players stay where they are. The 8 added
    // below moves them from the entrance's corner to the middle of its cell.
    if (!Exists(self, obj::oEntrance) || Flag("customLevel")) return;
    const double x = gm::GetOn(obj::oEntrance, "x").Real() + 8;
    const double y = gm::GetOn(obj::oEntrance, "y").Real() + 8;
    gm::With(obj::oPlayer, self, self, [&](Inst* player, Inst*) {
        gm::Set(player, "x", x);
        gm::Set(player, "y", y);
    });
}

void LevelFeeling(Inst* self) {
    bool feeling = false;
    for (const char* flag : {"darkLevel", "blackMarket", "snakePit", "cemetary", "lake", "yetiLair",
                             "alienCraft", "sacrificePit", "cityOfGold"})
        feeling = feeling || WholeFlag(flag);
    if (!feeling || InRoom(self, "rLoadLevel")) return;
    // The value comes before the index, as in SetPath, so this sets alarm 0 to 10 steps, not alarm
    // 10 to 0.
    gm::With(obj::oPlayer, self, self,
             [&](Inst* player, Inst*) { gm::Set(player, "alarm", 10, 0); });
}

void Decorations(Inst* self) {
    if (!Flag("graphicsHigh")) return;
    for (int k = 0; k < 20; ++k) {
        int background = res::background::bgExtras;
        // Two times in three the area's own tile sheet is used, otherwise the common one. The area
        // test comes first, so areas 0 and 4 draw nothing here.
        if (AreaIs(1) && Real_CompiledLt(Rand(self, 1, 3), 3))
            background = res::background::bgExtrasLush;
        else if (AreaIs(2) && Real_CompiledLt(Rand(self, 1, 3), 3))
            background = res::background::bgExtrasIce;
        else if (AreaIs(3) && Real_CompiledLt(Rand(self, 1, 3), 3))
            background = res::background::bgExtrasTemple;
        // Gives 0 or 32, which picks one of two 32-pixel pieces lying side by side in the sheet.
        const double left = Rand(self, 0, 1) * 32;
        const double x = Rand(self, 1, 42) * 16;
        const double y = Rand(self, 1, 33) * 16;
        TileAdd(self, background, left, 0, 32, 32, x, y, 10002);
    }
}

void AngryShopkeepers(Inst* self) {
    if (!(WholeFlag("murderer") || Real_CompiledGt(gm::GlobalReal("thiefLevel"), 0))) return;
    gm::With(obj::oExit, self, self, [&](Inst* exit, Inst*) {
        // The walk covers every oExit instance, so the type text narrows it to the plain exits.
        if (!IsText(exit, "type", "Exit")) return;
        Inst* keeper = gm::Instance(Create(exit, X(exit), Y(exit), obj::oShopkeeper));
        gm::Set(keeper, "status", 4);
    });
}

// Treasure a template laid inside an edge block could never be reached.
void TreasureInWalls(Inst* self) {
    gm::With(obj::oTreasure, self, self, [&](Inst* treasure, Inst*) {
        // Only the point at the treasure's own x and y is probed. Gems buried in ordinary soil
        // stay, because the solid there must also be invincible.
        Inst* solid = gm::Instance(Probe(treasure, X(treasure), Y(treasure), obj::oSolid));
        if (solid && gm::Get(solid, "invincible").Truth()) Destroy(treasure);
    });
}

void LiquidSurfaces(Inst* self) {
    gm::With(obj::oWater, self, self, [&](Inst* water, Inst* game) {
        if (SpriteIs(water, spr::sWaterTop) || SpriteIs(water, spr::sLavaTop))
            gm::Script(water, game, res::script::scrCheckWaterTop);
    });
}

// The backdrop tiled behind the level: the level rooms hold the mines' cave wall; the other
// areas show their own stone.
void AreaBackdrop(Inst* self) {
    // Minus one means no change, so areas 0 and 4 keep the backdrop the room came with.
    int backdrop = -1;
    if (AreaIs(1)) backdrop = res::background::bgLush;
    if (AreaIs(2)) backdrop = res::background::bgIce;
    if (AreaIs(3)) backdrop = res::background::bgTemple;
    if (backdrop >= 0) gm::Set(self, "background_index", backdrop, 0);
}

VMValue* ScrInitLevel(Inst* self, Inst*, VMValue* result, int, VMValue**) {
    ChooseArea();
    Reset();
    if (gm::Script(self, self, res::script::isLevel).Truth()) EdgeBlocks(self);
    if (AreaIs(2)) {
        const double width = gm::GetReal(self, "room_width");
        // The ice area's floor row. These blocks come straight from Create, so unlike those of
        // EdgeBlock they are not marked invincible here.
        for (double i = 0; Real_CompiledLt(i, width); i += 16)
            Create(self, i, 640, obj::oDark);
    }
    AreaBackdrop(self);
    gm::Script(self, self, res::script::scrLevelGen);
    // Cleared on every level, so a cemetery never carries over into another area. It must be
    // settled before scrEntityGen, as the lush steps choose graves, creatures and fish by it.
    gm::SetGlobal("cemetary", 0);
    if (AreaIs(1) && OneIn(self, gm::GlobalReal("probCemetary"))) gm::SetGlobal("cemetary", 1);
    FillRooms(self);
    // Both rolls come before scrEntityGen because the entity steps read darkLevel and
    // genMarketEntrance while placing things.
    RollDarkLevel(self);
    RollChests(self);
    if (!InRoom(self, "rTutorial") && !InRoom(self, "rLoadLevel"))
        gm::Script(self, self, res::script::scrEntityGen);
    PlayersToEntrance(self);
    LevelFeeling(self);
    // Area 4 is asked before the lake, so the boss level keeps 864 even if the lake flag is set.
    const double bottom = AreaIs(4) ? 864 : Flag("lake") ? 656 : 528;
    gm::Script(self, self, res::script::scrSetupWalls, {bottom});
    Decorations(self);
    AngryShopkeepers(self);
    // Runs after the templates and entities have laid their treasure, so that pieces from both are
    // checked.
    TreasureInWalls(self);
    LiquidSurfaces(self);
    return result;
}

}  // namespace

void Levelgen_RegisterLevelInit(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrInitLevel", ScrInitLevel);
}
