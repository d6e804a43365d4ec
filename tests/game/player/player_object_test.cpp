// A player's creation (numbering, registration, starting condition, style) and removal.
#include <utility>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

// Players are created under different conditions, and the fields they start with are checked
// against the table of players kept on oGlobals. That table maps a player's number to its instance
// id, with 0 for no one, and findPlayer answers in step with it. Globals such as life, player
// count and style, and the room itself, must be set before the creation that is to see them.
class PlayerObject : public PlayerRoom {
protected:
    double Registered(int index) {
        return gm::GetOn(res::object::oGlobals, "player", index).Real();
    }
};

TEST_F(PlayerObject, SinglePlayIsPlayerOneInPlay) {
    StartRoom();
    CObjectInstance* p = Player(100, 50);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(InstanceCount(res::object::oPlayer), 1);
    EXPECT_EQ(GetReal(p, "dp_index"), 0);
    EXPECT_EQ(GetReal(p, "index"), 1);
    EXPECT_EQ(GetReal(p, "stash"), 1);
    // Single play gives 15 steps of protection; with two players it is 30.
    EXPECT_EQ(GetReal(p, "invincible"), 15);
    EXPECT_EQ(GetReal(p, "sprite_index"), res::sprite::sStandLeft);
    EXPECT_EQ(GetReal(p, "sprStand"), res::sprite::sStandLeft);
    EXPECT_EQ(Registered(1), gm::Id(p));
    EXPECT_EQ(Run("findPlayer", self_, {1}).Real(), gm::Id(p));
    EXPECT_EQ(GetReal(p, "active"), 1);
    EXPECT_EQ(GetReal(p, "dead"), 0);
    EXPECT_EQ(GetReal(p, "spectate"), 75);
    EXPECT_EQ(GetReal(p, "deadCap"), 1);
    EXPECT_EQ(gm::Get(p, "type").Str(), "Player");
    EXPECT_EQ(gm::Get(p, "sprStyle").Str(), "Delvanaut");
    // The character set-up ran first, its constants copied.
    EXPECT_EQ(GetReal(p, "state0"), 10);
    EXPECT_EQ(GetReal(p, "whipFacing"), 19);
    EXPECT_EQ(GetReal(p, "myGrav"), 0.6);
    // It steps without faults.
    Frames(3);
    EXPECT_EQ(InstanceCount(res::object::oPlayer1), 1);
}

TEST_F(PlayerObject, TheFirstOfTwoPlayersSpawnsTheSecondWhichRegistersFirst) {
    // Each Create looks its stash up right after registering: what the table holds then shows
    // the order of registration.
    std::vector<std::pair<double, double>> seen;
    // The stub stands in for the real lookup: it notes both table entries at the moment of the
    // call and hands the number back, so each player gets its own stash.
    StubScript("findStash", [&](const SStubCall& call) {
        seen.emplace_back(Registered(1), Registered(2));
        return call.arguments.at(0);
    });
    StartRoom();
    // Value first, then index: both entries are emptied, so that the first snapshot can show a 0
    // for an unregistered player.
    gm::SetOn(res::object::oGlobals, "player", 0, 1);
    gm::SetOn(res::object::oGlobals, "player", 0, 2);
    SetPlayers(2);
    gm::SetGlobal("pvp", 1);
    gm::SetGlobal("dp_style", "cube", 1);
    // One call yields two instances, because the first player creates the second during its own
    // creation. The second is then fetched through the table.
    CObjectInstance* first = Player(64, 32);
    ASSERT_EQ(InstanceCount(res::object::oPlayer1), 2);
    CObjectInstance* second = gm::Instance(int32_t(Registered(2)));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(Registered(1), gm::Id(first));
    EXPECT_EQ(GetReal(first, "dp_index"), 0);
    EXPECT_EQ(GetReal(first, "index"), 1);
    EXPECT_EQ(GetReal(second, "dp_index"), 1);
    EXPECT_EQ(GetReal(second, "index"), 2);
    EXPECT_EQ(GetReal(second, "x"), 64);
    EXPECT_EQ(GetReal(second, "y"), 32);
    EXPECT_EQ(GetReal(first, "invincible"), 30);
    EXPECT_EQ(gm::Get(first, "sprStyle").Str(), "Delvanaut");
    EXPECT_EQ(gm::Get(second, "sprStyle").Str(), "Cube");
    EXPECT_EQ(GetReal(second, "sprite_index"), res::sprite::sCubeStand);
    ASSERT_EQ(seen.size(), 2u);
    // At the first lookup entry 1 is still 0 while entry 2 is filled: the second player is
    // registered before the first, whose creation began earlier.
    EXPECT_EQ(seen[0], std::make_pair(0.0, double(gm::Id(second))));
    EXPECT_EQ(seen[1], std::make_pair(double(gm::Id(first)), double(gm::Id(second))));

    // A third instance takes number 2 over; destroying the older one keeps the newer entry.
    CObjectInstance* third = Player(10, 10);
    EXPECT_EQ(GetReal(third, "index"), 2);
    EXPECT_EQ(Registered(2), gm::Id(third));
    // Entry 2 already names the third instance, so removing the second must not clear it. Removal
    // clears an entry that still holds the leaving player's id, as the third's removal shows.
    gm::Call(second, second, "instance_destroy");
    EXPECT_EQ(InstanceCount(res::object::oPlayer1), 2);
    Frames(1);
    EXPECT_EQ(Registered(2), gm::Id(third));
    gm::Call(third, third, "instance_destroy");
    Frames(1);
    EXPECT_EQ(Registered(2), 0);
    EXPECT_EQ(Run("findPlayer", self_, {2}).Real(), 0);
}

TEST_F(PlayerObject, APlayerWithNoLifeStartsDeadAndUnseen) {
    StartRoom();
    // Life has to be 0 before the creation, which reads it to choose the starting condition.
    gm::SetGlobal("plife", 0, 1);
    CObjectInstance* p = Player(100, 50);
    EXPECT_EQ(GetReal(p, "visible"), 0);
    EXPECT_EQ(GetReal(p, "active"), 0);
    EXPECT_EQ(GetReal(p, "dead"), 1);
    // A living player starts with 75 here and with a deadCap of 1; both are 0 for one that starts
    // dead.
    EXPECT_EQ(GetReal(p, "spectate"), 0);
    EXPECT_EQ(GetReal(p, "deadCap"), 0);
}

TEST_F(PlayerObject, InTheBossRoomALivingPlayerStartsOutOfPlayButSeen) {
    StartRoom();
    GoTo(res::room::rRorir);
    CObjectInstance* p = Player(100, 50);
    // Only active differs from a normal start: the player is out of play but neither dead nor
    // hidden, and keeps its spectate of 75.
    EXPECT_EQ(GetReal(p, "active"), 0);
    EXPECT_EQ(GetReal(p, "visible"), 1);
    EXPECT_EQ(GetReal(p, "dead"), 0);
    EXPECT_EQ(GetReal(p, "spectate"), 75);
}

}  // namespace
}  // namespace game_test
