// The cave generator: its template choice by path type, the once-per-level rooms on oGame, and
// the cave codes with their offsets, tiles and shop fields.
#include "game/resource_index.h"
#include "tests/game/templates/room_fixture.h"

namespace game_test {
namespace {

using namespace res::object;
using Ranges = std::vector<std::pair<double, double>>;

// A template is eight rows of ten characters, one per 16-pixel tile, read left to right and then
// down. The tests count on a 0 making nothing, so whatever a pass makes comes from the codes put
// in.
std::string Zeros() {
    return std::string(80, '0');
}

// Positions count from 1: 12 is index 11, which is row 1, column 1 counting from 0, one tile right
// of and below the cell's corner.
std::string TemplateAt(int position, const char* codes) {
    std::string text = Zeros();
    // As many zeros go as codes come in, so the text stays 80 long while the codes fit before its
    // end. A position of 0 would wrap to a huge index and throw.
    text.replace(size_t(position - 1), std::char_traits<char>::length(codes), codes);
    return text;
}

class CaveRooms : public RoomTemplates {
protected:
    // Keeps the order of the calls, so an index into the result is the order of drawing. The calls
    // add up over a test's passes unless the test clears Recorded.
    std::vector<SBuiltinCall> Tiles() {
        std::vector<SBuiltinCall> tiles;
        for (const SBuiltinCall& call : Recorded())
            if (call.name == "tile_add") tiles.push_back(call);
        return tiles;
    }
};

// The same code goes into both cells, so the cell alone decides the door. Cells are 160 by 128
// pixels, counted from (16, 16): cell (3, 2) starts at (496, 272), and position 12 adds 16 each
// way for (512, 288), with the brick one tile lower.
TEST_F(CaveRooms, DoorsAreTheEntranceInItsCellElseAnExit) {
    StartLevel();
    // Entrance cell (0, 0): the base brick, then the entrance.
    std::vector<Made> made =
        PassesWithoutDoorLadders(rooms::CaveArea(), CellAt(0, 0), TemplateAt(12, "9").c_str());
    EXPECT_EQ(made, std::vector<Made>({{oBrick, 32, 48}, {oEntrance, 32, 32}}));
    // Making the entrance must leave the exit's position alone.
    EXPECT_EQ(GetGlobalReal("exitX"), 0);
    made = PassesWithoutDoorLadders(rooms::CaveArea(), CellAt(3, 2), TemplateAt(12, "9").c_str());
    EXPECT_EQ(made, std::vector<Made>({{oBrick, 512, 304}, {oExit, 512, 288}}));
    EXPECT_EQ(GetGlobalReal("exitX"), 512);
    EXPECT_EQ(GetGlobalReal("exitY"), 288);
}

TEST_F(CaveRooms, AltarIdolAndTikiHeadStandAtTheirOffsets) {
    ScriptRand();
    StartLevel();
    randAnswers = {2, 1};  // the tiki arms' frames
    Record({"tile_add"});
    // Cell (1, 1) at (176, 144); the altar at row 5, column 5: (240, 224).
    std::vector<Made> made = Passes(rooms::CaveArea(), CellAt(1, 1), TemplateAt(55, "x").c_str());
    // Measured from the altar's code, the right half is 16 pixels right and the head 16 right and
    // 64 up.
    EXPECT_EQ(made,
              std::vector<Made>(
                  {{oSacAltarLeft, 240, 224}, {oSacAltarRight, 256, 224}, {oKaliHead, 256, 160}}));
    ASSERT_EQ(Tiles().size(), 1u);
    // The arguments run background, left, top, width, height, x, y, depth; the body is a 64-pixel
    // square placed 16 left of and 48 above the code.
    EXPECT_EQ(Tiles()[0].args, std::vector<double>({double(res::background::bgKaliBody), 0, 0, 64,
                                                    64, 224, 176, 10001}));

    made = Passes(rooms::CaveArea(), CellAt(1, 1), TemplateAt(15, "B").c_str());
    EXPECT_EQ(made, std::vector<Made>({{oGiantTikiHead, 256, 172}}));
    // The altar's one tile is still in the list, and the head adds three. This has to be an
    // assertion that stops the test, because the lines below index up to 3.
    ASSERT_EQ(Tiles().size(), 4u);
    EXPECT_EQ(Tiles()[1].args, std::vector<double>({double(res::background::bgTiki), 0, 0, 32, 64,
                                                    240, 192, 10001}));
    // The scripted answers show up as the source column at 16 pixels a frame: 2 gives left 32 for
    // the arm at x 272, then 1 gives left 16 for the arm at x 224.
    EXPECT_EQ(Tiles()[2].args, std::vector<double>({double(res::background::bgTikiArms), 32, 0, 16,
                                                    16, 272, 192, 10001}));
    EXPECT_EQ(Tiles()[3].args, std::vector<double>({double(res::background::bgTikiArms), 16, 16, 16,
                                                    16, 224, 192, 10001}));

    made = Passes(rooms::CaveArea(), CellAt(1, 2), TemplateAt(1, "IA").c_str());
    EXPECT_EQ(made, std::vector<Made>(
                        {{oGoldIdol, 192, 284}, {oAltarLeft, 192, 272}, {oAltarRight, 208, 272}}));
}

TEST_F(CaveRooms, WantedPosterShowsOnlyForAWantedPlayer) {
    StartLevel();
    Record({"tile_add"});
    struct Case {
        double murderer, thiefLevel, isDamsel, isTunnelMan;
        double left;  // -1: no poster
    };
    // A murderer or a thiefLevel above 0 is enough for a poster; a negative level is not. The
    // pictures lie 32 pixels apart, and the fourth case sets both isDamsel and isTunnelMan to show
    // that the damsel's picture wins.
    const Case cases[] = {
        {0, 0, 0, 0, -1}, {1, 0, 0, 0, 0},  {0, 2, 0, 0, 0},
        {1, 0, 1, 1, 32}, {0, 1, 0, 1, 64}, {0, -1, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SetGlobal("murderer", c.murderer);
        SetGlobal("thiefLevel", c.thiefLevel);
        SetGlobal("isDamsel", c.isDamsel);
        SetGlobal("isTunnelMan", c.isTunnelMan);
        // Tiles of earlier cases would otherwise still be counted, and the check for a single tile
        // would fail.
        Recorded().clear();
        Passes(rooms::CaveArea(), CellAt(1, 1), TemplateAt(1, "W").c_str());
        if (c.left < 0) {
            EXPECT_TRUE(Tiles().empty()) << c.murderer << " " << c.thiefLevel;
            continue;
        }
        ASSERT_EQ(Tiles().size(), 1u);
        EXPECT_EQ(Tiles()[0].args, std::vector<double>({double(res::background::bgWanted), c.left,
                                                        0, 32, 32, 176, 144, 9004}));
    }
}

TEST_F(CaveRooms, ShopFittingsCarryTheirShopFields) {
    StartLevel();
    Record({"tile_add"});
    CObjectInstance* cell = CellAt(1, 1);
    // The plain cell keeps the default shop type: no dice sign, and the sign's own sprite.
    std::vector<Made> made = Passes(rooms::CaveArea(), cell, TemplateAt(1, "QKk+bD").c_str());
    EXPECT_EQ(Text(cell, "shopType"), "General");
    EXPECT_TRUE(Tiles().empty());
    // Six codes make five objects, since Q adds nothing in a General shop. The list follows the
    // order of the codes, so the damsel is made[4].
    ASSERT_EQ(made.size(), 5u);
    CObjectInstance* keeper = First(oShopkeeper);
    EXPECT_EQ(std::string(gm::Get(keeper, "style").Text()), "General");
    CObjectInstance* sign = First(oSign);
    EXPECT_EQ(GetReal(sign, "shopWall"), 1);
    EXPECT_EQ(GetReal(sign, "sprite_index"), res::sprite::sSignGeneral);
    CObjectInstance* glass = Exactly(oSolid);
    EXPECT_EQ(GetReal(glass, "sprite_index"), res::sprite::sIceBlock);
    EXPECT_EQ(GetReal(glass, "shopWall"), 1);
    EXPECT_EQ(GetReal(First(oBrickSmooth), "shopWall"), 1);
    CObjectInstance* damsel = First(oDamsel);
    // D is the sixth code, so it lies five columns in: 80 pixels from the cell's left, plus 8 to
    // reach the middle of the tile.
    EXPECT_EQ(std::get<1>(made[4]), 176 + 80 + 8);
    EXPECT_EQ(GetReal(damsel, "forSale"), 1);
    EXPECT_EQ(GetReal(damsel, "status"), 5);
    EXPECT_EQ(GetReal(cell, "obj"), GetReal(damsel, "id"));
}

TEST_F(CaveRooms, TheDicePrizeIsMarkedAndItsSignNeedsACrapsShop) {
    StubScript("scrGenerateItem", [](const SStubCall& call) {
        const gm::Value article = gm::Call(call.self, call.self, "instance_create",
                                           {call.arguments.at(0), call.arguments.at(1), oJar});
        gm::Set(call.self, "obj", article);
        return 0.0;
    });
    ScriptRand();
    StartLevel();
    Record({"tile_add"});
    SetPath(1, 1, 4);
    randAnswers = {6};  // "Craps": the dice house
    CObjectInstance* cell = CellAt(1, 1);
    Run("scrRoomGen", cell);
    EXPECT_EQ(Text(cell, "shopType"), "Craps");
    ASSERT_EQ(Tiles().size(), 1u);
    EXPECT_EQ(Tiles()[0].args[0], res::background::bgDiceSign);
    EXPECT_EQ(Tiles()[0].args[7], 9004);
    CObjectInstance* prize = First(oJar);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(GetReal(prize, "inDiceHouse"), 1);
    EXPECT_EQ(InstanceCount(oDice), 2);
    // Without this flag the loop would pass even if no item had been asked for.
    bool asked = false;
    for (const SStubCall& call : StubCalls())
        if (call.script == "scrGenerateItem") {
            EXPECT_EQ(call.arguments.at(2), 1);
            asked = true;
        }
    EXPECT_TRUE(asked);
}

TEST_F(CaveRooms, EntranceAndExitDrawsFollowThePath) {
    ScriptRand();
    StartLevel();
    const std::pair<double, std::pair<double, double>> entrances[] = {
        {0, {1, 4}}, {1, {1, 4}}, {2, {5, 8}}, {3, {1, 4}}};
    for (const auto& [path, range] : entrances) {
        SetPath(0, 0, path);
        CObjectInstance* cell = CellAt(0, 0);
        // Ranges drawn in earlier runs may still be at the front of the list, so the count taken
        // before a run is the index of that run's first draw.
        const size_t before = RandRanges(cell).size();
        Run("scrRoomGen", cell);
        EXPECT_EQ(RandRanges(cell).at(before), range) << path;
    }
    // The exit at (3, 3) below a drop cell, below another cell, and in row 0.
    const std::tuple<int, double, std::pair<double, double>> exits[] = {
        {3, 2, {1, 3}}, {3, 1, {2, 5}}, {0, 2, {2, 5}}};
    // Only a drop directly above changes the range. Row 0 has no cell above it, so its 2 is never
    // stored as a path and the exit draws 2-5, as it does below a cell that is no drop.
    for (const auto& [row, above, range] : exits) {
        SetGlobal("endRoomY", row);
        if (row > 0) SetPath(3, row - 1, above);
        CObjectInstance* cell = CellAt(3, row);
        const size_t before = RandRanges(cell).size();
        Run("scrRoomGen", cell);
        EXPECT_EQ(RandRanges(cell).at(before), range) << row << " " << above;
        if (row == 0) {
            EXPECT_EQ(GetReal(cell, "roomPathAbove"), -1);
        }
    }
}

TEST_F(CaveRooms, SideRoomsMakeTheAltarAndIdolOncePerLevel) {
    ScriptRand();
    StartLevel();
    // Level 1: no altar draw.
    Run("scrRoomGen", CellAt(1, 0));
    EXPECT_EQ(RandRanges(CellAt(1, 0)).front(), std::make_pair(1.0, 10.0));
    // Level 2: the altar's 1 in 16 first; won, it makes the altar room.
    SetGlobal("currLevel", 2);
    Record({"tile_add"});
    Run("scrRoomGen", CellAt(2, 0));
    EXPECT_EQ(RandRanges(CellAt(2, 0)).front(), std::make_pair(1.0, 16.0));
    EXPECT_EQ(GameFlag("altar"), 1);
    EXPECT_EQ(InstanceCount(oKaliHead), 1);
    // With the altar made, the idol's room draws 1-10; a 10 makes it and sets the flag.
    randAnswers = {10};
    Run("scrRoomGen", CellAt(1, 1));
    EXPECT_EQ(RandRanges(CellAt(1, 1)).front(), std::make_pair(1.0, 10.0));
    EXPECT_EQ(GameFlag("idol"), 1);
    EXPECT_EQ(InstanceCount(oGoldIdol), 1);
    EXPECT_EQ(InstanceCount(oGiantTikiHead), 1);
    Run("scrRoomGen", CellAt(2, 1));
    // The idol room was the 10, so leaving that number out of the range is what keeps a second one
    // from being made.
    EXPECT_EQ(RandRanges(CellAt(2, 1)).front(), std::make_pair(1.0, 9.0));
    // Row 3 draws 1-9 even before an idol room exists.
    Set(Game(), "idol", 0);
    Run("scrRoomGen", CellAt(1, 3));
    EXPECT_EQ(RandRanges(CellAt(1, 3)).front(), std::make_pair(1.0, 9.0));
}

TEST_F(CaveRooms, PathTypesPickTheirSets) {
    ScriptRand();
    StartLevel();
    // The cell above is not a drop here, so path 2 draws from the full 1-12; the case after the
    // loop changes just that.
    const std::pair<double, std::pair<double, double>> cases[] = {
        {1, {1, 12}}, {3, {1, 8}}, {7, {4, 12}}, {2, {1, 12}}, {6, {1, 12}}};
    for (const auto& [path, range] : cases) {
        SetPath(1, 1, path);
        CObjectInstance* cell = CellAt(1, 1);
        const size_t before = RandRanges(cell).size();
        Run("scrRoomGen", cell);
        EXPECT_EQ(RandRanges(cell).at(before), range) << path;
    }
    // Below a drop cell, a drop room comes from the open-topped 1-8.
    SetPath(1, 1, 2);
    SetPath(1, 2, 2);
    Run("scrRoomGen", CellAt(1, 2));
    EXPECT_EQ(RandRanges(CellAt(1, 2)).front(), std::make_pair(1.0, 8.0));
    // The snake pit's rooms are fixed: no template draw.
    SetPath(2, 2, 9);
    randAnswers = {};
    Run("scrRoomGen", CellAt(2, 2));
    // Characters 60 to 69 are row 6 of the template, with the M in column 4.
    EXPECT_EQ(Text(CellAt(2, 2)).substr(60, 10), "1111M11111");
    EXPECT_EQ(InstanceCount(oMattock), 1);
    EXPECT_EQ(GetReal(First(oMattock), "forSale"), 0);
}

TEST_F(CaveRooms, AKissingParlourTurnsLaterLampsRed) {
    ScriptRand();
    StartLevel();
    SetPath(1, 1, 4);
    SetPath(2, 2, 5);
    SetPath(1, 2, 4);
    // The order of the three shops matters: this one must be filled before the parlour sets the
    // damsel flag, to show that a lamp already hanging is not changed.
    randAnswers = {1};  // a general store first
    Run("scrRoomGen", CellAt(1, 1));
    EXPECT_EQ(InstanceCount(oLamp), 1);
    randAnswers = {7};
    Run("scrRoomGen", CellAt(2, 2));
    EXPECT_EQ(Text(CellAt(2, 2), "shopType"), "Kissing");
    EXPECT_EQ(GameFlag("damsel"), 1);
    EXPECT_EQ(InstanceCount(oDamsel), 1);
    EXPECT_EQ(InstanceCount(oLampRed), 1);  // the parlour's own lamp
    randAnswers = {2};
    Run("scrRoomGen", CellAt(1, 2));
    EXPECT_EQ(InstanceCount(oLampRed), 2);
    // Red lamps are counted as oLamp too, so the three shops give 3 lamps, less 2 red ones.
    EXPECT_EQ(InstanceCount(oLamp) - InstanceCount(oLampRed), 1);  // the first stays plain
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

TEST_F(RoomTemplates, ALevelControllerStartsWithItsEightRoomFlagsClear) {
    StartLevel();
    for (const char* flag : {"altar", "idol", "damsel", "genSupplyShop", "genBombShop",
                             "genWeaponShop", "genRareShop", "genClothingShop"}) {
        const VMValue value = Get(Game(), flag);
        // The kind is checked as well as the value, so a flag that merely reads as 0 without
        // holding a real number does not pass.
        EXPECT_EQ(value.Kind(), uint32_t(KIND_REAL)) << flag;
        EXPECT_EQ(GetReal(Game(), flag), 0) << flag;
    }
}

}  // namespace
}  // namespace game_test
