// The players the Rorir carries: who is recorded, where each is put back, and how one put into
// a solid is moved out of it.
#include "game/resource_index.h"
#include "tests/game/bosses/bosses_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr double kStart2 = -2;

class RorirRiders : public BossesRoom {};

TEST_F(RorirRiders, PlayersReachingTheRowAboveTheHeadOrItsSidesAreCarriedAtTheirOffsets) {
    CObjectInstance* head = Head(304, 200, kStart2);
    Set(head, "yVel", 3);
    struct Case {
        float x, y;
        bool carried;
    };
    std::vector<std::pair<CObjectInstance*, Case>> players;
    for (const Case& c : {Case{336, 192, true}, Case{336, 191, false}, Case{300, 220, true},
                          Case{296, 220, false}}) {
        CObjectInstance* p = StandIn(c.x, c.y, int(players.size()) + 1);
        Set(p, "visible", 0);  // carried all the same
        players.push_back({p, c});
    }
    Frames(1);
    ASSERT_EQ(GetReal(head, "y"), 203);
    for (const auto& [p, c] : players) {
        EXPECT_EQ(GetReal(p, "x"), c.x) << c.x << " " << c.y;
        EXPECT_EQ(GetReal(p, "y"), c.y + (c.carried ? 3 : 0)) << c.x << " " << c.y;
    }
}

TEST_F(RorirRiders, ARiderPutIntoASolidGoesUpElseLeftElseRightWhereEightPixelsAreFree) {
    struct Case {
        bool up, left, right;
        double x, y;
    };
    // An 8-pixel block holds the rider's origin; others close the ways out one by one.
    for (const Case& c : {Case{false, false, false, 336, 185}, Case{true, false, false, 331, 192},
                          Case{true, true, false, 340, 192}, Case{true, true, true, 336, 192}}) {
        CObjectInstance* head = Head(304, 200, kStart2);
        Block(332, 186, 0.5);
        if (c.up) Block(332, 178, 0.5);
        if (c.left) Block(324, 186, 0.5);
        if (c.right) Block(340, 186, 0.5);
        CObjectInstance* p = StandIn(336, 192);
        Frames(1);
        EXPECT_EQ(GetReal(p, "x"), c.x) << c.up << c.left << c.right;
        EXPECT_EQ(GetReal(p, "y"), c.y) << c.up << c.left << c.right;
        Remove({head, p});
        RemoveAll(oBrick);
    }
}

}  // namespace
}  // namespace game_test
