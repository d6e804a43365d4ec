// A player spawned, a ball and chain fastened to a player, and the ghost at a view's edge.
#include <algorithm>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

using namespace res::object;

class PlayerSpawning : public PlayerRoom {};

TEST_F(PlayerSpawning, APlayerAndItsBallAndChain) {
    StartRoom();
    const double made = Run("scrSpawnPlayer", self_, {40, 60}).Real();
    CObjectInstance* p = gm::Instance(int32_t(made));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetReal(p, "object_index"), oPlayer1);
    EXPECT_EQ(GetReal(p, "index"), 1);  // its Create ran inside the call

    Run("scrPlayerChains", p);
    ASSERT_EQ(InstanceCount(oBall), 1);
    CObjectInstance* ball = First(oBall);
    EXPECT_EQ(GetReal(ball, "owner"), 1);
    EXPECT_EQ(GetReal(ball, "x"), 40);
    ASSERT_EQ(InstanceCount(oChain), 4);
    std::vector<double> links;
    for (int k = 0; k < 4; ++k) {
        const int32_t link = int32_t(CallReal("instance_find", {double(oChain), double(k)}));
        EXPECT_EQ(gm::GetOn(link, "ball").Real(), gm::Id(ball));
        EXPECT_EQ(gm::GetOn(link, "y").Real(), 60);
        links.push_back(gm::GetOn(link, "linkVal").Real());
    }
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(PlayerSpawning, TheGhostComesInBesideTheViewOfThePlayerFarthestFromTheCentre) {
    StartRoom();                            // 640 wide; view 1 at x 320, 320 x 240
    CObjectInstance* p = Player(320, 100);  // on the centre line
    gm::Set(p, "dp_index", 1);
    Run("scrSpawnGhost", self_);
    EXPECT_EQ(InstanceCount(oGhost), 0);
    EXPECT_EQ(gm::GlobalReal("ghostExists"), 0);

    gm::Set(p, "x", 500);
    gm::Set(p, "sprite_index", GetReal(p, "sprExit"));  // leaving: not chosen
    Run("scrSpawnGhost", self_);
    EXPECT_EQ(InstanceCount(oGhost), 0);

    gm::Set(p, "sprite_index", GetReal(p, "sprStand"));
    Run("scrSpawnGhost", self_);
    ASSERT_EQ(InstanceCount(oGhost), 1);
    EXPECT_EQ(GetReal(First(oGhost), "x"), 648);
    EXPECT_EQ(GetReal(First(oGhost), "y"), 120);
    EXPECT_EQ(gm::GlobalReal("ghostExists"), 1);

    // Left of the centre, on view 0: 32 before its left edge.
    gm::Set(p, "x", 100);
    gm::Set(p, "dp_index", 0);
    Run("scrSpawnGhost", self_);
    ASSERT_EQ(InstanceCount(oGhost), 2);
    EXPECT_EQ(
        GetReal(gm::Instance(int32_t(CallReal("instance_find", {double(oGhost), 1}))), "x") +
            GetReal(gm::Instance(int32_t(CallReal("instance_find", {double(oGhost), 0}))), "x"),
        648 - 32);
}

}  // namespace
}  // namespace game_test
