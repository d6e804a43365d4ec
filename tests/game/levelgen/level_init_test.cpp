// scrInitLevel: the area by level, the edge blocks of each room and area, the dark-level and
// chest rolls, the players at the entrance, angry shopkeepers, treasure in the walls and the
// decorations.
#include "game/shared/runtime.h"
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Runs scrInitLevel in a small starting room, or as part of a whole build through Generate, and
// checks the globals, edge blocks, players and decorations it leaves. The later stages are mostly
// stubbed, so what is found comes from the script itself or from the tiny template below. StartIn
// has to come first, since Init needs the game object as self; the level and flags are set after
// it and before Init. Where a test calls Init repeatedly in one room, globals carry over unless
// they are set again.
class LevelInit : public LevelRoom {
protected:
    void Init() { CallScript("scrInitLevel", Game()); }
    // The edge block at (x, y), or null.
    CObjectInstance* BlockAt(int object, double x, double y) {
        // Positions are whole pixels, so exact comparison is enough. If two blocks share a spot,
        // the first one found is returned.
        for (CObjectInstance* i : All(object))
            if (GetReal(i, "x") == x && GetReal(i, "y") == y) return i;
        return nullptr;
    }
};

TEST_F(LevelInit, TheLevelNumberDecidesTheArea) {
    StubScript("scrLevelGen");
    StubScript("scrEntityGen");
    StubScript("scrSetupWalls");
    StartIn(res::room::rTitle, std::vector<SPackInstance>{{0, 0, oGame, 300000}});
    // Takes the first and last levels of the areas, where a wrong bound would show. Level 16 is an
    // area of its own, and from 17 on the area is 0 again.
    const std::pair<int, int> cases[] = {{1, 0},  {4, 0},  {5, 1},  {8, 1},  {9, 2}, {12, 2},
                                         {13, 3}, {15, 3}, {16, 4}, {17, 0}, {30, 0}};
    for (const auto& [level, area] : cases) {
        // 7 is no area in the table, so a right answer must have been written by Init and cannot
        // be left over from the case before. Level -1 below relies on the same mark: there the 7
        // has to stay.
        SetGlobal("levelType", 7);
        SetGlobal("currLevel", level);
        Init();
        EXPECT_EQ(GetGlobalReal("levelType"), area) << "level " << level;
    }
    SetGlobal("levelType", 7);
    SetGlobal("currLevel", -1);
    Init();
    EXPECT_EQ(GetGlobalReal("levelType"), 7);
}

TEST_F(LevelInit, EdgeBlocksByAreaAndRoom) {
    struct SCase {
        int room, level;
        bool lake, gold;
        int object, sprite;
        bool bottom;
    };
    const SCase cases[] = {
        {res::room::rLevel, 1, false, false, oBrick, res::sprite::sBrick, true},
        {res::room::rLevel, 5, false, false, oLush, res::sprite::sLush, true},
        {res::room::rLevel3, 6, true, false, oLush, res::sprite::sLush, true},
        {res::room::rLevel2, 10, false, false, oDark, res::sprite::sDark, false},
        {res::room::rLevel, 13, false, false, oTemple, res::sprite::sTemple, true},
        {res::room::rRorir, 16, false, false, oTemple, res::sprite::sTemple, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StubScript("scrLevelGen");
        StubScript("scrEntityGen");
        StubScript("scrSetupWalls");
        StartIn(c.room, std::vector<SPackInstance>{{0, 0, oGame, 300000}});
        SetGlobal("currLevel", c.level);
        SetGlobal("lake", c.lake);
        Init();
        const double w = GetReal(Game(), "room_width"), h = GetReal(Game(), "room_height");
        // Samples the top left corner, the right column twice and the left column near the bottom.
        // It stops at h - 32 because the bottom row, at h - 16, is missing in two of the rooms and
        // is checked separately.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w - 16, 0}, {0, h - 32}, {w - 16, 160}}) {
            CObjectInstance* block = BlockAt(c.object, x, y);
            ASSERT_NE(block, nullptr) << x << " " << y;
            EXPECT_EQ(GetReal(block, "invincible"), 1);
            EXPECT_EQ(GetReal(block, "sprite_index"), c.sprite);
        }
        EXPECT_EQ(BlockAt(c.object, 160, h - 16) != nullptr, c.bottom);
        // One block in from the top edge must be empty: the edge is a single block thick.
        EXPECT_EQ(BlockAt(c.object, 160, 16), nullptr);
        // The ice level has no edge row at the bottom. Its blocks at y 640 are dark stone as well,
        // but not invincible.
        if (c.level == 10) {
            CObjectInstance* floor = BlockAt(oDark, 160, 640);
            ASSERT_NE(floor, nullptr);
            EXPECT_NE(GetReal(floor, "invincible"), 1);
        }
        Stop();
    }
}

TEST_F(LevelInit, CityOfGoldEdgeBlocksKeepTheirSprite) {
    StubScript("scrLevelGen");
    StubScript("scrEntityGen");
    StubScript("scrSetupWalls");
    StartIn(res::room::rLevel, std::vector<SPackInstance>{{0, 0, oGame, 300000}});
    SetGlobal("currLevel", 14);
    // The same area at level 13 without this flag gets sTemple on its edge blocks, so the sprite
    // checked below comes from the flag.
    SetGlobal("cityOfGold", 1);
    Init();
    CObjectInstance* block = BlockAt(oTemple, 0, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetReal(block, "invincible"), 1);
    // The temple's own Create chose the golden look, and the edge pass keeps it.
    EXPECT_EQ(GetReal(block, "sprite_index"), res::sprite::sGTemple);
    EXPECT_EQ(GetReal(Game(), "background_index", 0), res::background::bgTemple);
}

TEST_F(LevelInit, DarkLevelsComeOnlyWhereAllowed) {
    // Low rolls win, so wherever the table says false, a rule and not the dice kept the level
    // light.
    RandLow();
    StubScript("scrLevelGen");
    StubScript("scrEntityGen");
    StubScript("scrSetupWalls");
    StartIn(res::room::rTitle, std::vector<SPackInstance>{{0, 0, oGame, 300000}});
    struct SCase {
        int level;
        double had, noDark, market;
        bool dark;
    };
    // With hadDarkLevel at 1, levels 3 and 14 stay light, but 5 and 13, the first of their areas,
    // may be dark again. Level 9 is the first of its area too and yet stays light, as does level
    // 10 with no flag set.
    const SCase cases[] = {
        {2, 0, 0, 0, true},  {1, 0, 0, 0, false}, {16, 0, 0, 0, false}, {10, 0, 0, 0, false},
        {6, 0, 0, 1, false}, {3, 0, 1, 0, false}, {3, 1, 0, 0, false},  {5, 1, 0, 0, true},
        {9, 1, 0, 0, false}, {13, 1, 0, 0, true}, {14, 1, 0, 0, false},
    };
    for (const SCase& c : cases) {
        SetGlobal("currLevel", c.level);
        SetGlobal("hadDarkLevel", c.had);
        SetGlobal("noDarkLevel", c.noDark);
        SetGlobal("blackMarket", c.market);
        // All the inputs are written again for each case, because Init runs many times in one room
        // and its changes would otherwise reach the next case.
        SetGlobal("probDarkLevel", 12);
        Init();
        EXPECT_EQ(GetGlobalReal("darkLevel"), c.dark) << "level " << c.level;
    }
}

TEST_F(LevelInit, TheChestAndMarketEntranceAreDueByTheirThirdLevel) {
    // High rolls lose, so the chest and the market entrance can come only when they are due.
    RandHigh();
    StubScript("scrLevelGen");
    StubScript("scrEntityGen");
    StubScript("scrSetupWalls");
    StartIn(res::room::rTitle, std::vector<SPackInstance>{{0, 0, oGame, 300000}});
    // The levels run in order with nothing reset between them, so chances that change from level
    // to level build up as in a real game. The chest must be due at 4 and no other level, the
    // market entrance at 7 and no other.
    for (int level = 1; level <= 8; ++level) {
        SetGlobal("currLevel", level);
        Init();
        EXPECT_EQ(GetGlobalReal("genUdjatEye"), level == 4) << level;
        EXPECT_EQ(GetGlobalReal("genMarketEntrance"), level == 7) << level;
    }
    // Level 4 made the chest due a moment ago; once it counts as made, the same level must not ask
    // for it again.
    SetGlobal("madeUdjatEye", 1);
    SetGlobal("currLevel", 4);
    Init();
    EXPECT_EQ(GetGlobalReal("genUdjatEye"), 0);
}

// A template that lays an entrance and an exit, treasure in an edge block and in a plain one.
VMValue* DoorsAndTreasure(CObjectInstance* self, CObjectInstance*, VMValue* result, int,
                          VMValue**) {
    // The template runs for each room cell but lays its objects only from the one at (16, 16).
    // Without this test there would be a set for every cell.
    if (gm::GetReal(self, "x") != 16 || gm::GetReal(self, "y") != 16) return result;
    gm::Call(self, self, "instance_create", {96, 96, oEntrance});
    // instance_create answers with the new instance's id as a number, which has to be turned into
    // an integer to look the instance up.
    const double exit = gm::Call(self, self, "instance_create", {400, 400, oExit}).Real();
    gm::Set(gm::Instance(Real_ToInt32(exit)), "type", "Exit");
    const double brick = gm::Call(self, self, "instance_create", {200, 240, oBrick}).Real();
    // Marks the brick as a plain block. Edge blocks carry 1 here, and that is what sets the two
    // pieces of treasure apart.
    gm::Set(gm::Instance(Real_ToInt32(brick)), "invincible", 0);
    // Inside the plain brick, which covers 200 to 216 and 240 to 256. This one must survive.
    gm::Call(self, self, "instance_create", {204, 244, oGoldBars});
    // Inside the left edge column, x 0 to 16, which is invincible. This one must be removed.
    gm::Call(self, self, "instance_create", {4, 100, oGoldBars});
    return result;
}

TEST_F(LevelInit, PlayersFeelingShopkeepersAndTreasureInTheWalls) {
    ReplaceScript("scrRoomGen", DoorsAndTreasure);
    StubScript("scrEntityGen");
    Generate(2, 1,
             {{"murderer", 1},
              {"noDarkLevel", 0},
              {"probDarkLevel", 1},
              {"hadDarkLevel", 0},
              {"graphicsHigh", 0}});
    // Ends the test if the forced roll did not make the level dark, as the checks below are meant
    // for a dark level.
    ASSERT_EQ(GetGlobalReal("darkLevel"), 1);
    CObjectInstance* player = First(oPlayer);
    ASSERT_NE(player, nullptr);
    // The player is moved to the entrance plus 8 px each way: 96 + 8 = 104.
    EXPECT_EQ(GetReal(player, "x"), 104);
    EXPECT_EQ(GetReal(player, "y"), 104);
    EXPECT_EQ(GetReal(player, "alarm", 0), 10);
    ASSERT_EQ(InstanceCount(oShopkeeper), 1);
    // The template lays no shop, so this shopkeeper comes from the murderer flag. He stands at the
    // exit's x, 400.
    EXPECT_EQ(GetReal(First(oShopkeeper), "status"), 4);
    EXPECT_EQ(GetReal(First(oShopkeeper), "x"), 400);
    ASSERT_EQ(InstanceCount(oGoldBars), 1);
    EXPECT_EQ(GetReal(First(oGoldBars), "x"), 204);
}

TEST_F(LevelInit, PlayersStayWithoutAnEntranceOrInACustomLevel) {
    ReplaceScript("scrRoomGen", DoorsAndTreasure);
    StubScript("scrEntityGen");
    Generate(1, 1, {{"customLevel", 1}});
    CObjectInstance* player = First(oPlayer);
    ASSERT_NE(player, nullptr);
    // The template did lay an entrance at 96, which would put the player at 104. Staying at 16
    // shows that customLevel stops the move.
    EXPECT_EQ(GetReal(player, "x"), 16);
    EXPECT_NE(GetReal(player, "alarm", 0), 10);
}

TEST_F(LevelInit, DecorationsOnlyWithHighGraphics) {
    StubScript("scrEntityGen");
    StubScript("scrSetupWalls");
    StartIn(res::room::rLevel, std::vector<SPackInstance>{{0, 0, oGame, 300000}});
    SetGlobal("currLevel", 5);
    SetGlobal("graphicsHigh", 1);
    // Recording starts once the room is up, so tiles added while it was starting are not counted.
    Record({"tile_add"});
    Init();
    int tiles = 0;
    for (const SBuiltinCall& call : Recorded()) {
        ASSERT_EQ(call.name, "tile_add");
        ++tiles;
        // The arguments of tile_add are background, left, top, width, height, x, y and depth:
        // index 7 is the depth, and index 5 is the x, which must lie on the 16 px grid.
        EXPECT_EQ(call.args[7], 10002);
        EXPECT_TRUE(call.args[0] == res::background::bgExtrasLush ||
                    call.args[0] == res::background::bgExtras);
        EXPECT_EQ(int(call.args[5]) % 16, 0);
    }
    EXPECT_EQ(tiles, 20);
    // Drops the first pass's calls; otherwise the list could not be empty after the second.
    Recorded().clear();
    SetGlobal("graphicsHigh", 0);
    Init();
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(LevelInit, TheStagesRunInOrderAndTheTutorialGetsNoEntities) {
    for (const char* script : {"scrLevelGen", "scrRoomGen", "scrEntityGen", "scrSetupWalls"})
        StubScript(script);
    // Two oRoom instances, so scrRoomGen is expected twice in the order below, once for each.
    StartIn(res::room::rLevel,
            std::vector<SPackInstance>{
                {0, 0, oGame, 300000}, {16, 16, oRoom, 300001}, {176, 16, oRoom, 300002}});
    SetGlobal("currLevel", 3);
    Init();
    std::vector<std::string> order;
    for (const SStubCall& call : StubCalls())
        order.push_back(call.script);
    EXPECT_EQ(order, (std::vector<std::string>{"scrLevelGen", "scrRoomGen", "scrRoomGen",
                                               "scrEntityGen", "scrSetupWalls"}));
    // The last recorded call is scrSetupWalls, going by the order just compared.
    EXPECT_EQ(StubCalls().back().arguments.at(0), 528);
    Stop();
    StubScript("scrEntityGen");
    StartIn(res::room::rTutorial, std::vector<SPackInstance>{{0, 0, oGame, 300000}});
    SetGlobal("currLevel", 1);
    Init();
    // The call list must no longer hold the first half's scrEntityGen call, or this would fail. An
    // empty list passes.
    for (const SStubCall& call : StubCalls())
        EXPECT_NE(call.script, "scrEntityGen");
}

}  // namespace
}  // namespace game_test
