// The instance and number utilities: setr, owned counts, moving, family tests, the random
// offset and the square spiral.
#include <algorithm>
#include <cmath>
#include <set>

#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

using namespace res::object;

class InstanceScripts : public SharedScriptsTest {
protected:
    void SetUp() override { StartRoom(); }
};

TEST_F(InstanceScripts, SetrKeepsItsOwnCopy) {
    EXPECT_EQ(Run("setr", self_, {5}).Real(), 5);
    EXPECT_EQ(GetGlobalReal("r"), 5);
    gm::Value text("found");
    Run("setr", self_, {text});
    text = gm::Value("other");
    EXPECT_STREQ(gm::Global("r").Text(), "found");
}

TEST_F(InstanceScripts, OwnedCountsMoveAndFamilies) {
    CObjectInstance* owner = Create(oPlayer1, 10, 10);
    const double ownerId = gm::Id(owner);
    for (int k = 0; k < 3; ++k)
        Set(Create(oRock, 0, 0), "owner", k < 2 ? ownerId : 7);
    Set(Create(oGoldIdol, 0, 0), "owner", ownerId);  // another item, counted through oItem
    EXPECT_EQ(Run("instance_number_owned", self_, {oRock, ownerId}).Real(), 2);
    EXPECT_EQ(Run("instance_number_owned", self_, {oItem, ownerId}).Real(), 3);
    EXPECT_EQ(Run("instance_number_owned", self_, {oBat, ownerId}).Real(), 0);

    Run("instance_move", owner, {33, 44});
    EXPECT_EQ(GetReal(owner, "x"), 33);
    EXPECT_EQ(GetReal(owner, "y"), 44);

    EXPECT_EQ(Run("instance_is", owner, {oPlayer1}).Real(), 0);
    EXPECT_EQ(Run("instance_is", owner, {oPlayer}).Real(), 1);
    EXPECT_EQ(Run("instance_is", self_, {oCharacter, ownerId}).Real(), 1);
    EXPECT_EQ(Run("instance_is", self_, {oItem, ownerId}).Real(), 0);
}

// A unit test of the one script: the owners are written by hand. Owners compare with the
// script language's value equality: two reals are equal only when they differ by less than
// the epsilon, and a number held as an integer kind never equals a real.
TEST_F(InstanceScripts, OwnersCompareByScriptValueEquality) {
    Set(Create(oRock, 0, 0), "owner", 0);
    gm::Value five;
    VMValue_SetInt64(five.Raw(), 5);
    gm::Set(Create(oRock, 0, 0), "owner", five);
    EXPECT_EQ(Run("instance_number_owned", self_, {oRock, 0.5e-10}).Real(), 1);
    EXPECT_EQ(Run("instance_number_owned", self_, {oRock, 1e-10}).Real(), 0);
    EXPECT_EQ(Run("instance_number_owned", self_, {oRock, 5}).Real(), 0);
    EXPECT_EQ(Run("instance_number_owned", self_, {oRock, five}).Real(), 1);
}

TEST_F(InstanceScripts, RandomOffsetsTakeTwoDraws) {
    EXPECT_EQ(Run("irandom_subt", self_, {0}).Real(), 0);
    std::set<double> seen;
    for (int k = 0; k < 200; ++k) {
        Call("random_set_seed", {double(k)});
        const double v = Run("irandom_subt", self_, {2.9}).Real();
        Call("random_set_seed", {double(k)});
        const double a = CallReal("irandom", {2});
        const double b = CallReal("irandom", {2});
        ASSERT_EQ(v, a - b);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<double>{-2, -1, 0, 1, 2}));
}

TEST_F(InstanceScripts, TheSpiralVisitsTheSquareRingByRing) {
    const std::pair<double, double> walk[] = {
        {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},  {0, 1},   {1, 1},   {1, 0},
        {1, -1}, {1, -2},  {0, -2}, {-1, -2}, {-2, -2}, {-2, -1},
    };
    double x = 0, y = 0;
    for (const auto& next : walk) {
        const double nx = Run("spiral_next_x", self_, {x, y}).Real();
        const double ny = Run("spiral_next_y", self_, {x, y}).Real();
        x = nx;
        y = ny;
        ASSERT_EQ(std::make_pair(x, y), next);
    }
    std::set<std::pair<double, double>> square{{0, 0}};
    x = y = 0;
    for (int step = 1; step < 25; ++step) {
        const double nx = Run("spiral_next_x", self_, {x, y}).Real();
        y = Run("spiral_next_y", self_, {x, y}).Real();
        x = nx;
        square.insert({x, y});
        EXPECT_LE(std::max(std::abs(x), std::abs(y)), 2);
    }
    EXPECT_EQ(square.size(), 25u);
    const double nx = Run("spiral_next_x", self_, {x, y}).Real();
    y = Run("spiral_next_y", self_, {x, y}).Real();
    EXPECT_EQ(std::make_pair(nx, y), std::make_pair(2.0, -3.0));
}

}  // namespace
}  // namespace game_test
