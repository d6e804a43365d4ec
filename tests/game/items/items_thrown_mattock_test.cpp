// The mattock strike at the end of its hit: which block it breaks, the rooms where it breaks
// nothing, treasure and loose spikes, the one-in-twenty break into a head, and the tunnel man.
#include <algorithm>

#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr double kCrunch = 301, kBreak = 302;

class MattockStrike : public ItemUseRoom {
protected:
    void SetUp() override {
        // The title and score rooms stand empty for the strikes made there, and a broken
        // block's rubble draws nothing from the queued draws meant for the strike.
        editGame = [](SPackGame& game) {
            for (int object : {oSolid, oBrick})
                std::erase_if(game.objects[size_t(object)].events,
                              [](const SPackEvent& e) { return e.type == 1; });
            for (SPackRoom& room : game.rooms)
                if (room.index == res::room::rTitle || room.index == res::room::rHighscores) {
                    room.instances.clear();
                    room.creationCode = -1;
                }
        };
        StartItems(160, 200, 400);
        gm::SetGlobal("sndCrunch", kCrunch);
        gm::SetGlobal("sndMattockBreak", kBreak);
    }
    CObjectInstance* Block(float x, float y, double invincible = 0) {
        CObjectInstance* block = Create(oBrick, x, y);
        Set(block, "invincible", invincible);
        return block;
    }
    // The hit's animation ends at (x, y); answers whether the hit is gone afterwards.
    bool Strike(float x, float y) {
        CObjectInstance* hit = Create(oMattockHit, x, y);
        Set(hit, "owner", 1);  // the player, where there is one
        const int32_t id = gm::Id(hit);
        gm::Call(hit, hit, "event_perform", {7, 7});
        return !Exists(id);
    }
    bool Played(double sound) {
        const std::vector<double> sounds = Sounds("playSoundAt");
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
};

TEST_F(MattockStrike, TheBlockAtThePointOrElseTheOneNinePixelsBelowBreaks) {
    // Into an invincible block: nothing breaks, nothing sounds, the block below is not tried.
    Block(240, 144, 1);
    CObjectInstance* below = Block(240, 160);
    const int32_t belowId = gm::Id(below);
    const int draws = CallsOf("rand");
    EXPECT_TRUE(Strike(248, 152));
    EXPECT_TRUE(Exists(belowId));
    EXPECT_TRUE(Sounds("playSoundAt").empty());
    EXPECT_EQ(CallsOf("rand"), draws);

    // Air at the point and a block 9 px below: that block breaks with a crunch.
    Draws({7});
    const int32_t lower = gm::Id(Block(304, 144));
    EXPECT_TRUE(Strike(312, 135));
    EXPECT_FALSE(Exists(lower));
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{kCrunch});
    EXPECT_EQ(InstanceCount(oMattockHead), 0);
}

TEST_F(MattockStrike, AStrikeWakesEveryTreasureAndRemovesSpikesWithNothingBelow) {
    CObjectInstance* treasure = Create(oTreasure, 40, 40);
    Set(treasure, "state", 0);
    const int32_t loose = gm::Id(Create(oSpikes, 240, 100));
    const int32_t standing = gm::Id(Create(oSpikes, 240, 192));  // on the floor
    Draws({7});
    Strike(320, 135);  // no block: nothing happens
    EXPECT_EQ(GetReal(treasure, "state"), 0);
    EXPECT_TRUE(Exists(loose));
    Block(304, 144);
    Strike(312, 135);
    EXPECT_EQ(GetReal(treasure, "state"), 1);
    EXPECT_FALSE(Exists(loose));
    EXPECT_TRUE(Exists(standing));
}

TEST_F(MattockStrike, InTheTitleAndScoreRoomsNothingBreaks) {
    for (int room : {res::room::rTitle, res::room::rHighscores}) {
        SCOPED_TRACE(room);
        GoTo(room);
        const int32_t block = gm::Id(Block(304, 144));
        EXPECT_TRUE(Strike(312, 135));
        EXPECT_TRUE(Exists(block));
        EXPECT_TRUE(Sounds("playSoundAt").empty());
    }
}

TEST_F(MattockStrike, OneInTwentyTheHeadFliesOffAndTheHiddenMattockInTheHandsGoes) {
    struct Case {
        const char* held;  // nullptr: empty hands
        bool visible;
        bool mattockGoes, handsEmptied;
    };
    const Case cases[] = {{"Mattock", false, true, true},
                          {"Mattock", true, false, true},
                          {"Rock", false, false, false},
                          {nullptr, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.held ? c.held : "none") << " " << c.visible);
        Stop();
        SetUp();
        int32_t item = 0;
        if (c.held) {
            CObjectInstance* thing = InHands(oRock, c.held);
            Set(thing, "visible", c.visible ? 1 : 0);
            item = gm::Id(thing);
        }
        Block(304, 144);
        Draws({1});
        EXPECT_TRUE(Strike(312, 135));
        ASSERT_EQ(InstanceCount(oMattockHead), 1);
        CObjectInstance* head = First(oMattockHead);
        EXPECT_EQ(Text(head, "type"), "Mattock Head");
        EXPECT_EQ(GetReal(head, "x"), 312);
        EXPECT_EQ(GetReal(head, "y"), 135);
        EXPECT_EQ(GetReal(head, "yVel"), -2);
        EXPECT_EQ(GetReal(head, "xVel"), 0);
        EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{kBreak});
        if (!c.held) continue;
        EXPECT_EQ(Exists(item), !c.mattockGoes);
        EXPECT_EQ(Held(), c.handsEmptied ? 0 : item);
        EXPECT_EQ(Carried(), c.handsEmptied ? "" : c.held);
    }
}

TEST_F(MattockStrike, TheTunnelManNeverBreaksItButTheDrawIsStillMade) {
    gm::SetGlobal("isTunnelMan", 1);
    Block(304, 144);
    Draws({1});
    const int draws = CallsOf("rand");
    EXPECT_TRUE(Strike(312, 135));
    EXPECT_EQ(CallsOf("rand") - draws, 1);
    EXPECT_EQ(InstanceCount(oMattockHead), 0);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{kCrunch});
}

TEST_F(MattockStrike, TheHeadHopsAndFallsBackOntoTheFloor) {
    CObjectInstance* head = Create(oMattockHead, 240, 180);
    EXPECT_EQ(GetReal(head, "yVel"), 0);  // its Create leaves it at rest
    Set(head, "yVel", -2);
    double highest = GetReal(head, "y");
    for (int k = 0; k < 40; ++k) {
        Press(0);
        highest = std::min(highest, GetReal(head, "y"));
    }
    EXPECT_LT(highest, 180);
    EXPECT_EQ(GetReal(head, "yVel"), 0);
    EXPECT_EQ(GetReal(head, "y"), 204);  // its box's bottom, 4 px below, on the floor at 208
}

}  // namespace
}  // namespace game_test
