// The object commands: object lists, spawning, destroying and replacing around an origin,
// snapping and swapping, the spawn script with its short names, and what no command may make.
#include <string>

#include "game/resource_index.h"
#include "tests/game/chat/chat_room.h"

namespace game_test {
namespace {

// Sends object commands through the chat and checks both the instances left in the room and the
// log lines they produce. Fixed positions for players and objects let offsets, areas and swaps be
// compared as exact numbers. Some tests call the list parser or the spawn script directly, because
// their return values do not show in the log. Centre works out sprite centres, so that snapping
// and swapping can be judged independently of sprite origins. Commands within a test build on each
// other: counts carry over from one to the next.
class ChatObjects : public ChatRoom {
protected:
    // The centre of an instance's sprite box.
    std::pair<double, double> Centre(CObjectInstance* instance) {
        const double s = gm::GetReal(instance, "sprite_index");
        // Subtracting the origin offset gives the box's left or top edge, and half the size leads
        // to the middle: x 100 with offset 4 and width 16 gives 104.
        return {gm::GetReal(instance, "x") - CallReal("sprite_get_xoffset", {s}) +
                    CallReal("sprite_get_width", {s}) / 2,
                gm::GetReal(instance, "y") - CallReal("sprite_get_yoffset", {s}) +
                    CallReal("sprite_get_height", {s}) / 2};
    }
};

// The empty entry between the two bars is skipped without a line, while the found objects move up
// to slots 0 and 1 in typed order. The log reads newest first, so "other" was reported before
// "nosuch".
TEST_F(ChatObjects, ListsDropUnknownNamesWithALineEach) {
    StartChat();
    const double n = Run("scrChatFindObjects", self_, {"bat|nosuch||snake|other", 0, 5}).Real();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(gm::GlobalReal("splitTable", 0), res::object::oBat);
    EXPECT_EQ(gm::GlobalReal("splitTable", 1), res::object::oSnake);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Could not find nosuch", "Could not find other"}));
    // The last argument is 0 instead of 5 here: nothing is found, yet the log stays at two lines.
    EXPECT_EQ(Run("scrChatFindObjects", self_, {"42", 0, 0}).Real(), 0);
    EXPECT_EQ(Lines(), 2);
}

TEST_F(ChatObjects, SpawnAtTheIssuerWithCountOffsetAndChance) {
    StartChat();
    CObjectInstance* player = Player(160, 160);
    Send("/spawn goldbar 3");
    EXPECT_EQ(Newest(), "Spawned 3 of GoldBar");
    ASSERT_EQ(InstanceCount(res::object::oGoldBar), 3);
    // The count asserted above matters, since this loop would pass unnoticed with no bars to
    // visit.
    gm::With(res::object::oGoldBar, self_, self_, [&](CObjectInstance* bar, CObjectInstance*) {
        EXPECT_EQ(gm::GetReal(bar, "x"), gm::GetReal(player, "x"));
        EXPECT_EQ(gm::GetReal(bar, "cost"), 0);
    });
    // The second offset points up the screen: from 160, 160 the rock lands at 160 + 16 = 176 and
    // 160 - 32 = 128.
    Send("/sp rock 16 32");
    CObjectInstance* rock = First(res::object::oRock);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(gm::GetReal(rock, "x"), 176);
    EXPECT_EQ(gm::GetReal(rock, "y"), 128);
    const int lines = Lines();
    Send("/spawn rock 0 0 5 0");  // chance 0: nothing and no line
    EXPECT_EQ(Lines(), lines);
    Send("/ospawn rock");  // no second player: silent
    EXPECT_EQ(Lines(), lines);
    Send("/spawn");
    EXPECT_EQ(Newest(), "Not enough arguments.");
    Send("/ms rock");
    EXPECT_EQ(Newest(), "Not enough arguments.");
    // Anchored: one at each rock that existed when the command began; one number is a chance.
    Send("/mspawn rock rock 100");
    // One rock stood there, so one is added. Rocks made by the command do not serve as anchors
    // themselves.
    EXPECT_EQ(InstanceCount(res::object::oRock), 2);
}

TEST_F(ChatObjects, SpawnRefusesControllersAndStopsAtItsCap) {
    StartChat();
    Player(160, 160);
    // The start-up may already have made such controllers, so the checks compare with these counts
    // instead of with 0.
    const int games = InstanceCount(res::object::dp);
    const int screens = InstanceCount(res::object::oScreen);  // the start-up's own
    Send("/spawn dp|oGlobals");
    EXPECT_EQ(InstanceCount(res::object::dp), games);
    EXPECT_EQ(Log()[1], "Globals can not be created by a command.");
    EXPECT_EQ(Newest(), "dp can not be created by a command.");
    EXPECT_EQ(Run("scrComSpawn", self_, {0, 0, "oScreen", 1}).Real(), -1);
    EXPECT_EQ(InstanceCount(res::object::oScreen), screens);
    // The cap cuts the run short but keeps what was made: 1000 of the 5000 exist, and the tally
    // comes before the line about the limit.
    Send("/spawn nugget 5000");
    EXPECT_EQ(InstanceCount(res::object::oGoldNugget), 1000);
    EXPECT_EQ(Log()[1], "Spawned 1000 of GoldNugget");
    EXPECT_EQ(Newest(), "Stopped at the limit of 1000 per command.");
}

TEST_F(ChatObjects, DestroyInsideAnAreaKeepsCleanSolids) {
    StartChat();
    Player(160, 160);
    for (auto [x, y] : {std::pair{150.f, 150.f}, {170.f, 170.f}, {300.f, 160.f}})
        Create(res::object::oSnake, x, y);
    // 7 is a marker value: finding it again after the command shows that destroying did not write
    // to this global.
    gm::SetGlobal("cleanSolids", 7);
    // With y counted upward, the corners around 160, 160 span 128 to 192 both ways. The snakes at
    // 150 and 170 fall inside, the one at x 300 stays.
    Send("/destroy snake -32 32 32 -32");
    EXPECT_EQ(Newest(), "Destroyed 2 of Snake");
    EXPECT_EQ(InstanceCount(res::object::oSnake), 1);
    EXPECT_EQ(gm::GlobalReal("cleanSolids"), 7);
    Send("/mdestroy rock");
    EXPECT_EQ(Newest(), "Not enough arguments.");
    Send("/KILL snake|bat 0");  // chance 0: a tally of 0 for each kind
    EXPECT_EQ(Log()[1], "Destroyed 0 of Snake");
    EXPECT_EQ(Newest(), "Destroyed 0 of Bat");
    Send("/remove snake");
    EXPECT_EQ(InstanceCount(res::object::oSnake), 0);
}

TEST_F(ChatObjects, ReplaceTurnsInstancesAndRefusesControllers) {
    StartChat();
    Player(160, 160);
    Create(res::object::oRock, 100, 100);
    Create(res::object::oRock, 200, 100);
    Send("/replace rock");
    EXPECT_EQ(Newest(), "Not enough arguments.");
    Send("/replace rock oGame");
    EXPECT_EQ(Newest(), "Game can not be created by a command.");
    // A refused target must leave the originals in place, as the successful replacement below
    // counts on both rocks.
    EXPECT_EQ(InstanceCount(res::object::oRock), 2);
    Send("/rc rock goldbar");
    EXPECT_EQ(Newest(), "Replaced 2 of Rock");
    EXPECT_EQ(InstanceCount(res::object::oGoldBar), 2);
}

TEST_F(ChatObjects, SnapPutsSpriteCentreOnSpriteCentre) {
    StartChat();
    CObjectInstance* player = Player(160, 160);
    CObjectInstance* rock = Create(res::object::oRock, 64, 200);
    Send("/snap rock 0 16");
    const auto p = Centre(player), r = Centre(rock);
    EXPECT_DOUBLE_EQ(p.first, r.first);
    // An offset of 16 means 16 pixels above the rock's centre, hence the minus.
    EXPECT_DOUBLE_EQ(p.second, r.second - 16);
    Send("/snap rock 16");
    EXPECT_EQ(Newest(), "Did you mean /mswap?");
    Send("/swap rock 16");
    EXPECT_EQ(Newest(), "Usage: /mswap [o1] [o2] [x] [y]");
    Send("/msnap");
    EXPECT_EQ(Newest(), "Not enough arguments.");
    // Swapping: each centre where the other's was.
    gm::Set(player, "x", 100);
    gm::Set(player, "y", 100);
    // Both centres must be read before the swap, because Centre works from the instances' current
    // positions.
    const auto before = Centre(player), rockBefore = Centre(rock);
    Send("/SWAP rock");
    EXPECT_DOUBLE_EQ(Centre(rock).first, before.first);
    EXPECT_DOUBLE_EQ(Centre(rock).second, before.second);
    EXPECT_DOUBLE_EQ(Centre(player).first, rockBefore.first);
    EXPECT_DOUBLE_EQ(Centre(player).second, rockBefore.second);
}

// The last argument picks the mode: 2 returns the object's index, 1 creates and returns the new
// instance, 0 removes. Names match without their leading "o" and in lower case.
TEST_F(ChatObjects, SpawnScriptKeysAndModes) {
    StartChat();
    EXPECT_EQ(Run("scrComSpawn", self_, {0, 0, "GoldBar", 2}).Real(), res::object::oGoldBar);
    EXPECT_EQ(Run("scrComSpawn", self_, {0, 0, "bat", 2}).Real(), res::object::oBat);
    EXPECT_EQ(Run("scrComSpawn", self_, {0, 0, "nosuch", 1}).Real(), -1);
    // The altar is made of two halves: the returned one stands at x 100 and the left one 16 pixels
    // before it, at 84.
    const double right = Run("scrComSpawn", self_, {100, 50, "altar", 1}).Real();
    CObjectInstance* left = First(res::object::oSacAltarLeft);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(gm::GetReal(left, "x"), 84);
    EXPECT_EQ(gm::GetReal(gm::Instance(int32_t(right)), "x"), 100);
    // Removing an altar returns -1 even though its left half is gone afterwards, so this result
    // does not tell success from failure.
    EXPECT_EQ(Run("scrComSpawn", self_, {0, 0, "altar", 0}).Real(), -1);
    EXPECT_EQ(InstanceCount(res::object::oSacAltarLeft), 0);
    Run("scrComSpawn", self_, {0, 0, "rock", 1});
    Run("scrComSpawn", self_, {0, 0, "stone", 1});
    // Removal returns how many went. The 2 shows that "rock" and "stone" name the same object.
    EXPECT_EQ(Run("scrComSpawn", self_, {0, 0, "rock", 0}).Real(), 2);
    const double item = Run("scrComSpawn", self_, {0, 0, "chunk", 1}).Real();
    EXPECT_EQ(gm::GetReal(gm::Instance(int32_t(item)), "cost"), 0);
}

}  // namespace
}  // namespace game_test
