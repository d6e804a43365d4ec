// The rooms' own code and the small objects: the custom level's make-up, the extra bow of a
// two-player moon room, the placement markers, oBricks leaving, the delayed chat command and
// the sound test room's position line.
#include <algorithm>
#include <tuple>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

// The player figure the level controller hands items to: player 0, holding nothing.
void FigureCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "dp_index", 0);
}

class RoomCode : public RunStateRoom {
protected:
    // Starts with oPlayer1 a bare figure and the given room holding only `keep`'s instances.
    void Begin(int room, int keep) {
        const int figure = AddEvent("qvs_Object_oRoomCodeFigure_Create_0", FigureCreate);
        StartRun([&](SPackGame& game) {
            for (SPackObject& o : game.objects)
                if (o.index == res::object::oPlayer1) o.events = {{0, 0, figure}};
            for (SPackRoom& r : game.rooms)
                if (r.index == room)
                    std::erase_if(r.instances,
                                  [&](const SPackInstance& i) { return i.object != keep; });
        });
    }
    // id, x, y of each instance of the object, by id.
    std::vector<std::tuple<double, double, double>> Placed(int object) {
        std::vector<std::tuple<double, double, double>> placed;
        for (int k = 0; k < InstanceCount(object); ++k) {
            CObjectInstance* at =
                gm::Instance(int32_t(CallReal("instance_find", {double(object), double(k)})));
            placed.emplace_back(gm::Id(at), GetReal(at, "x"), GetReal(at, "y"));
        }
        std::sort(placed.begin(), placed.end());
        return placed;
    }
};

TEST_F(RoomCode, TheCustomLevelRoomGetsItsCellsThenThePlayerAndControllers) {
    Begin(res::room::rLevelX, -1);
    GoTo(res::room::rLevelX);
    const auto cells = Placed(res::object::oRoom);
    ASSERT_EQ(cells.size(), 4u);
    const std::pair<double, double> expected[] = {{16, 16}, {16, 144}, {176, 16}, {176, 144}};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(std::pair(std::get<1>(cells[k]), std::get<2>(cells[k])), expected[k]) << k;
    const auto player = Placed(res::object::oPlayer1), game = Placed(res::object::oGame);
    const auto level = Placed(res::object::oLevel);
    ASSERT_EQ(player.size(), 1u);
    ASSERT_EQ(game.size(), 1u);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_GT(std::get<0>(player[0]), std::get<0>(cells[3]));
    EXPECT_GT(std::get<0>(game[0]), std::get<0>(player[0]));
    EXPECT_GT(std::get<0>(level[0]), std::get<0>(game[0]));
    EXPECT_EQ(std::get<1>(game[0]), 16);
    EXPECT_EQ(std::get<2>(game[0]), 0);
}

TEST_F(RoomCode, TwoPlayersAddOneBowInTheMoonRoom) {
    Begin(res::room::rMoon, res::object::oBow);
    dp.players = 2;
    Frames(1);
    GoTo(res::room::rMoon);
    const auto bows = Placed(res::object::oBow);
    ASSERT_EQ(bows.size(), 2u);
    EXPECT_EQ(std::get<1>(bows[0]), 54);  // the placed bow, moved left
    EXPECT_EQ(std::get<1>(bows[1]), 58);
    EXPECT_EQ(std::get<2>(bows[1]), 104);
}

TEST_F(RoomCode, MarkersSurviveOnlyWhereTheirTestPasses) {
    StubScript("scrSetupWalls");
    StubScript("scrChatCmd");
    Begin(res::room::rLevelX, -1);
    Create(res::object::oBrick, 96, 96);  // a terrain tile, so a solid too
    struct SCase {
        int object;
        float x, y;
        int survives;
    } cases[] = {
        {res::object::oInSolid, 100, 100, 1}, {res::object::oInSolid, 200, 200, 0},
        {res::object::oNoSolid, 100, 100, 0}, {res::object::oNoSolid, 200, 200, 1},
        {res::object::oInTile, 100, 100, 1},  {res::object::oNoTile, 100, 100, 0},
        {res::object::oVoid, 200, 200, 0},    {res::object::oBricks, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.object);
        CObjectInstance* marker = Create(c.object, c.x, c.y);
        Frames(1);
        EXPECT_EQ(InstanceCount(c.object), c.survives);
        if (c.survives) gm::Call(marker, marker, "instance_destroy");
        Frames(1);
    }
    ASSERT_FALSE(StubCalls().empty());
    EXPECT_EQ(StubCalls()[0].script, "scrSetupWalls");
    EXPECT_EQ(StubCalls()[0].arguments, std::vector<double>{224});
}

TEST_F(RoomCode, ADelayedCommandRunsForItsPlayerOnly) {
    StubScript("scrChatCmd");
    Begin(res::room::rLevelX, -1);
    CObjectInstance* nobody = Create(res::object::oDelayCmd, 0, 0);
    gm::Set(nobody, "alarm", 2, 0);
    CObjectInstance* asked = Create(res::object::oDelayCmd, 0, 0);
    gm::Set(asked, "command", "ropes 9");
    gm::Set(asked, "player", 1);
    gm::Set(asked, "alarm", 3, 0);
    Frames(5);
    ASSERT_EQ(StubCalls().size(), 1u);
    EXPECT_EQ(StubCalls()[0].texts[0], "ropes 9");
    EXPECT_EQ(StubCalls()[0].arguments[1], 1);
    EXPECT_EQ(InstanceCount(res::object::oDelayCmd), 2);  // both stay until the room ends
}

TEST_F(RoomCode, TheSoundTestRoomPrintsThePositionOfWhatTheSoundScriptsReport) {
    Begin(res::room::rLevelX, -1);
    GoTo(res::room::room0);
    EXPECT_FLOAT_EQ(GetReal(First(res::object::mascara), "image_speed"), 0.18f);  // kept as a float
    Record({"draw_text"});
    Frames(1);
    // A numeric handle: the position answers -1, the length and the rate 0.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"20 10 Sound position/length: -inf/NaN  =  -inf%"}));
}

}  // namespace
}  // namespace game_test
