// The ice caves and the yeti lair: the entrance floors, preset idol and damsel flags, the Moai,
// the ship's floor, and the yeti king's den made once and low in the level.
#include "game/resource_index.h"
#include "game/templates/template_sets.h"
#include "tests/game/templates/room_fixture.h"

namespace game_test {
namespace {

using namespace res::object;

TEST_F(RoomTemplates, IceEntranceHasItsGappedFloorExactlyWhenThePathDrops) {
    ScriptRand();
    StartLevel();
    for (double path : {0.0, 1.0, 2.0, 3.0}) {
        SetPath(0, 0, path);
        Run("scrRoomGen3", CellAt(0, 0));
        const std::string floor = Text(CellAt(0, 0)).substr(70);
        EXPECT_EQ(floor, path == 2 ? "0011111110" : "1111111111") << path;
    }
}

TEST_F(RoomTemplates, PresetIdolAndDamselKeepTheIdolRoomOutAndLampsRed) {
    ScriptRand();
    StartLevel();
    Set(Game(), "idol", 1);
    Set(Game(), "damsel", 1);
    CObjectInstance* side = CellAt(1, 1);
    randAnswers = {1, 2};  // a side room; no altar
    Run("scrRoomGen3", side);
    const std::vector<std::pair<double, double>> draws = {{1, 2}, {1, 12}, {1, 8}};
    const auto ranges = RandRanges(side);
    ASSERT_GE(ranges.size(), 3u);
    const std::vector<std::pair<double, double>> first(ranges.begin(), ranges.begin() + 3);
    EXPECT_EQ(first, draws);
    SetPath(2, 1, 4);
    randAnswers = {1};  // a general store
    Run("scrRoomGen3", CellAt(2, 1));
    EXPECT_EQ(InstanceCount(oLampRed), 1);
    EXPECT_EQ(InstanceCount(oLamp), 1);
}

TEST_F(RoomTemplates, TheMoaiNeedsAFreeTileAndItsExitLeavesTheLevelExit) {
    StartLevel();
    SetGlobal("exitX", 77);
    Create(oDark, 176, 144);
    EXPECT_TRUE(Passes(rooms::IceArea(), CellAt(1, 1), TemplateAt(1, "M").c_str()).empty());
    const std::vector<Made> made =
        PassesWithoutDoorLadders(rooms::IceArea(), CellAt(1, 1), TemplateAt(2, "M").c_str());
    EXPECT_EQ(made, std::vector<Made>({{oMoai, 192, 144},
                                       {oMoai2, 208, 144},
                                       {oMoai3, 224, 144},
                                       {oMoaiInside, 208, 160},
                                       {oThinIce, 208, 176},
                                       {oExit, 208, 192},
                                       {oCrown, 216, 200}}));
    EXPECT_EQ(std::string(gm::Get(First(oExit), "type").Text()), "Moai Exit");
    EXPECT_EQ(GetGlobalReal("exitX"), 77);
    EXPECT_EQ(GetReal(First(oCrown), "forSale"), 0);
}

TEST_F(RoomTemplates, ShipFloorBlocksStandEvenOverSolids) {
    ScriptRand();
    StartLevel();
    randAnswers = {1, 2};  // the 1 in 2, then not the 1 in 10: dark rock
    Create(oDark, 176, 144);
    const std::vector<Made> made =
        Passes(rooms::IceArea(), CellAt(1, 1), TemplateAt(1, "bB").c_str());
    EXPECT_EQ(made, std::vector<Made>({{oDark, 176, 144}, {oAlienShip, 192, 144}}));
    CObjectInstance* hull = Exactly(oAlienShip);
    EXPECT_EQ(GetReal(hull, "sprite_index"), res::sprite::sAlienFloor);
}

TEST_F(RoomTemplates, TheYetiDenIsMadeOnceInTheLowRows) {
    ScriptRand();
    StartLevel();
    CObjectInstance* low = Create(oRoom, 16 + 160, 16 + 128 * 4);
    for (int c = 0; c < 3; ++c)
        SetPath(c, 3, 1);
    SetPath(1, 4, 1);
    // Row 4 without a yeti king: the den whatever the draw.
    randAnswers = {1};
    Run("scrRoomGenYeti", low);
    EXPECT_EQ(Text(low), rooms::Yeti().main[9].text);
    EXPECT_EQ(InstanceCount(oYetiKing), 1);
    EXPECT_EQ(InstanceCount(oYeti), 4);
    // With the king made, a row-3 cell draws from the other nine.
    Run("scrRoomGenYeti", CellAt(1, 3));
    EXPECT_EQ(RandRanges(CellAt(1, 3)).front(), std::make_pair(1.0, 9.0));
    EXPECT_EQ(InstanceCount(oYetiKing), 1);
    // Without one again, a row-3 cell becomes the den.
    CObjectInstance* king = First(oYetiKing);
    gm::Call(king, king, "instance_destroy");
    randAnswers = {3};
    Run("scrRoomGenYeti", CellAt(2, 3));
    EXPECT_EQ(Text(CellAt(2, 3)), rooms::Yeti().main[9].text);
}

TEST_F(RoomTemplates, AYetiExitInTheTopRowDrawsThreeToSix) {
    ScriptRand();
    StartLevel();
    SetGlobal("endRoomY", 0);
    Run("scrRoomGenYeti", CellAt(3, 0));
    EXPECT_EQ(RandRanges(CellAt(3, 0)).front(), std::make_pair(3.0, 6.0));
    SetGlobal("endRoomY", 2);
    SetPath(3, 1, 2);
    Run("scrRoomGenYeti", CellAt(3, 2));
    EXPECT_EQ(RandRanges(CellAt(3, 2)).front(), std::make_pair(1.0, 4.0));
}

}  // namespace
}  // namespace game_test
