// The player's Step, upkeep section: clamps, the red flash, the bomb arrow, the cape, the
// first step's view, teetering, water, lava, the jetpack and falling out of the room.
#include "game/resource_index.h"
#include "tests/game/player/player_step_room.h"

namespace game_test {
namespace {

constexpr int kArrowBomb = 2;

class PlayerStepUpkeep : public PlayerStepRoom {
protected:
    double Deaths(int cause) { return gm::GlobalReal("miscDeaths", cause); }
    void ClearDeaths() {
        for (int k = 0; k < 12; ++k)
            gm::SetGlobal("miscDeaths", 0, k);
    }
    // An item the player carries, its kind given the way the item's Create would.
    CObjectInstance* Carried(CObjectInstance* p, int object, const char* type) {
        CObjectInstance* item = Create(object, gm::GetReal(p, "x"), gm::GetReal(p, "y"));
        gm::Set(item, "type", type);
        gm::Set(item, "held", 1);
        gm::Set(p, "holdItem", gm::Id(item));
        gm::Set(p, "pickupItemType", type);
        return item;
    }
};

TEST_F(PlayerStepUpkeep, LifeBombsAndRopesAboveNinetyNineAreClampedAndNinetyNineStays) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    struct SCase {
        double life, bombs, ropes;
    };
    for (const SCase& c : {SCase{150, 100, 99}, SCase{99, 1000, 5}, SCase{100.5, 99, 250}}) {
        SetLife(p, c.life);
        Run("scrPlayerBombs", p, {1, c.bombs});
        Run("scrPlayerRopes", p, {1, c.ropes});
        Frames(1);
        EXPECT_EQ(Life(p), std::min(c.life, 99.0)) << c.life;
        EXPECT_EQ(Run("scrPlayerBombs", p, {1}).Real(), std::min(c.bombs, 99.0)) << c.bombs;
        EXPECT_EQ(Run("scrPlayerRopes", p, {1}).Real(), std::min(c.ropes, 99.0)) << c.ropes;
    }
}

TEST_F(PlayerStepUpkeep, TheRedFlashRisesToTwentyThenFadesAndTheToggleStaysSet) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Set(p, "redColor", 15);
    Set(p, "redToggle", 0);
    std::vector<double> seen;
    for (int k = 0; k < 7; ++k) {
        Frames(1);
        seen.push_back(GetReal(p, "redColor"));
    }
    EXPECT_EQ(seen, (std::vector<double>{20, 20, 15, 10, 5, 0, 0}));
    EXPECT_EQ(GetReal(p, "redToggle"), 1);
}

TEST_F(PlayerStepUpkeep, ABombArrowHeldEightyOneStepsExplodesOnTheEightyFirstAndAngersTheShop) {
    StubScript("isInShop", [](const SStubCall&) { return 1; });
    StubScript("scrShopkeeperAnger");
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Set(p, "holdArrow", kArrowBomb);
    Set(p, "bombArrowCounter", 80);
    const size_t before = CallsOf("scrShopkeeperAnger").size();
    Frames(80);
    EXPECT_EQ(GetReal(p, "bombArrowCounter"), 0);
    EXPECT_EQ(InstanceCount(res::object::oExplosion), 0);
    Frames(1);
    ASSERT_EQ(InstanceCount(res::object::oExplosion), 1);
    CObjectInstance* blast = First(res::object::oExplosion);
    EXPECT_EQ(GetReal(blast, "x"), 100);
    EXPECT_EQ(GetReal(blast, "y"), 100);
    EXPECT_EQ(GetReal(p, "bombArrowCounter"), 80);
    EXPECT_EQ(GetReal(p, "holdArrow"), 0);
    // Inside a shop the keeper is angered in every one of those steps, the last included.
    const std::vector<SStubCall> anger = CallsOf("scrShopkeeperAnger");
    ASSERT_EQ(anger.size() - before, 81u);
    EXPECT_EQ(anger.back().arguments, (std::vector<double>{2}));
    Frames(1);
    EXPECT_EQ(CallsOf("scrShopkeeperAnger").size() - before, 81u);
}

TEST_F(PlayerStepUpkeep, TheFirstStepBindsTheViewOutsideRorirOnly) {
    StartRoom();
    CObjectInstance* p = Player(100, 100);
    Set(p, "view_object", -1, 0);
    Frames(1);
    EXPECT_EQ(GetReal(p, "inited"), 1);
    EXPECT_EQ(GetReal(p, "view_object", 0), gm::Id(p));
    // Bound once: a later change stays.
    Set(p, "view_object", -1, 0);
    Frames(1);
    EXPECT_EQ(GetReal(p, "view_object", 0), -1);

    GoTo(res::room::rRorir);
    CObjectInstance* q = Player(100, 100);
    Set(q, "view_object", -1, 0);
    Frames(1);
    EXPECT_EQ(GetReal(q, "inited"), 1);
    EXPECT_NE(GetReal(q, "view_object", 0), gm::Id(q));
}

TEST_F(PlayerStepUpkeep, ACapeIsMadeOnceForItsOwnerAndASpreadOneStopsTheFallCount) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    gm::SetGlobal("hasCape", 1, int(GetReal(p, "stash")));
    Frames(2);
    ASSERT_EQ(InstanceCount(res::object::oCape), 1);
    CObjectInstance* cape = First(res::object::oCape);
    EXPECT_EQ(GetReal(cape, "owner"), gm::Id(p));

    // Another player's cape is no match; an open cape of one's own clears fallTimer.
    Set(cape, "owner", gm::Id(p) + 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oCape), 2);
    Set(cape, "owner", gm::Id(p));
    Set(cape, "open", 1);
    gm::SetGlobal("hasCape", 0, int(GetReal(p, "stash")));
    Set(p, "yVel", 3);  // falling: the fall count would grow
    Set(p, "fallTimer", 10);
    gm::Set(p, "y", 60);
    Frames(1);
    EXPECT_EQ(GetReal(p, "fallTimer"), 1);  // cleared by the cape, then one step of falling
}

// At a ledge the character shows its teetering sprite; after whoaTimerMax steps of it the
// load drops forward.
TEST_F(PlayerStepUpkeep, TeeteringTooLongDropsTheLoadForward) {
    StartRoom();
    Floor(50, 108, 3);  // the last brick ends at x 98, two pixels left of the player's origin
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* rock = Carried(p, res::object::oRock, "Rock");
    Frames(1);
    ASSERT_EQ(GetReal(p, "sprite_index"), GetReal(p, "sprWhoa"));
    EXPECT_EQ(GetReal(p, "whoaTimer"), 30);
    Frames(30);
    EXPECT_EQ(GetReal(p, "whoaTimer"), 0);
    EXPECT_EQ(GetReal(p, "holdItem"), gm::Id(rock));
    Frames(1);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
    EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "");
    EXPECT_EQ(GetReal(rock, "held"), 0);
    EXPECT_EQ(GetReal(rock, "xVel"), GetReal(p, "facing") == GetReal(p, "LEFT") ? -2 : 2);
}

TEST_F(PlayerStepUpkeep, TeeteringWithAnArmedBowFiresItAndAGoneLoadIsGivenBack) {
    StubScript("scrFireBow");
    // Standing in for the item script: the hands come back empty.
    StubScript("scrHoldItem", [](const SStubCall& call) {
        gm::Set(call.self, "holdItem", 0);
        return 0;
    });
    StartRoom();
    Floor(50, 108, 3);
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* bow = Carried(p, res::object::oBow, "Bow");
    Set(p, "bowArmed", 1);
    Frames(32);
    EXPECT_EQ(CallsOf("scrFireBow").size(), 1u);
    EXPECT_EQ(GetReal(bow, "held"), 0);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);

    // A load that no longer exists reads no type, so scrHoldItem is asked to hand back what
    // the player picked up; nothing is written to the gone instance.
    CObjectInstance* rock = Carried(p, res::object::oRock, "Rock");
    // Taken away unheld, so its Destroy does not empty the hands.
    Set(rock, "held", 0);
    gm::Call(rock, rock, "instance_destroy");
    Frames(1);
    const std::vector<SStubCall> given = CallsOf("scrHoldItem");
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].texts, (std::vector<std::string>{"Rock"}));
}

TEST_F(PlayerStepUpkeep, ClimbingOffTheTopOfTheTitleHandsOverToADummyAndTheLifeIsKeptFull) {
    StartRoom();
    GoTo(res::room::rTitle);
    CObjectInstance* p = Player(100, 40);
    Set(p, "dp_index", 0);
    CObjectInstance* rock = Carried(p, res::object::oRock, "Rock");
    SetLife(p, 1);
    Frames(1);
    EXPECT_EQ(Life(p), 4);  // 2 for the tunnel man
    gm::SetGlobal("isTunnelMan", 1);
    Frames(1);
    EXPECT_EQ(Life(p), 2);
    gm::SetGlobal("isTunnelMan", 0);

    gm::Set(p, "y", 31);
    Set(p, "state", GetReal(p, "CLIMBING"));
    Set(p, "active", 0);
    const int32_t id = gm::Id(p);
    const double sprite = GetReal(p, "sprite_index");
    Frames(1);
    EXPECT_EQ(gm::Instance(id), nullptr);
    ASSERT_EQ(InstanceCount(res::object::oPDummy5), 1);
    CObjectInstance* dummy = First(res::object::oPDummy5);
    EXPECT_EQ(GetReal(dummy, "x"), 100);
    EXPECT_EQ(GetReal(dummy, "y"), 31);
    EXPECT_EQ(GetReal(dummy, "sprite_index"), sprite);
    EXPECT_EQ(GetReal(dummy, "dp_index"), 0);
    EXPECT_EQ(GetReal(rock, "held"), 0);
}

// A unit test of the player's Step: the lock a yeti's or hawkman's throw sets (3) runs out.
TEST_F(PlayerStepUpkeep, AThrowsGrabLockCountsDownByOneAStepToZero) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Set(p, "throwTime", 3);
    for (double left : {2, 1, 0, 0}) {
        Frames(1);
        EXPECT_EQ(GetReal(p, "throwTime"), left);
    }
}

TEST_F(PlayerStepUpkeep, AnInvisibleCorpseIsFrozen) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Set(p, "dead", 1);
    Set(p, "visible", 0);
    Set(p, "xVel", 3);
    Set(p, "bounced", 0);
    Frames(1);
    EXPECT_EQ(GetReal(p, "grav"), 0);
    EXPECT_EQ(GetReal(p, "myGrav"), 0);
    EXPECT_EQ(GetReal(p, "bounced"), 1);
    EXPECT_EQ(GetReal(p, "xVel"), 0);
}

TEST_F(PlayerStepUpkeep, EnteringWaterSplashesOnce) {
    StartRoom();
    gm::SetGlobal("sndSplash", 77);
    Create(res::object::oWaterSwim, 92, 92);
    CObjectInstance* p = Player(100, 100);
    Set(p, "swimming", 0);
    Frames(1);
    ASSERT_EQ(InstanceCount(res::object::oSplash), 1);
    EXPECT_EQ(GetReal(First(res::object::oSplash), "y"), 92);
    // The splash plays once and goes; staying in the water makes no other.
    Frames(3);
    EXPECT_EQ(InstanceCount(res::object::oSplash), 0);
    EXPECT_EQ(GetReal(p, "swimming"), 1);
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{77}));
}

TEST_F(PlayerStepUpkeep, LavaBurnsTheBodyAndCountsOnlyALivingPlayerInARealLevel) {
    RecordHurts();
    StartRoom();
    GoTo(res::room::rLevel);
    ClearDeaths();
    gm::SetGlobal("sndFlame", 88);
    CObjectInstance* p = StandingPlayer(100, 100);
    Create(res::object::oLava, 92, 98);  // covers (x, y + 6)
    Hurts().clear();
    Frames(1);
    EXPECT_EQ(GetReal(p, "burning"), 100);
    EXPECT_EQ(GetReal(p, "depth"), 999);
    ASSERT_EQ(Hurts().size(), 1u);
    EXPECT_EQ(Hurts()[0].player, 1);
    EXPECT_EQ(Hurts()[0].amount, 100);
    EXPECT_EQ(GetReal(p, "dead"), 1);  // the death section, later in the step
    EXPECT_EQ(Deaths(11), 1);
    EXPECT_EQ(Sounds("playSoundAt").at(0), 88);

    // Already dead: still hurt and burning, not counted, no flame sound.
    const size_t sounds = Sounds("playSoundAt").size();
    Set(p, "burning", 5);
    Frames(1);
    EXPECT_EQ(GetReal(p, "burning"), 100);
    EXPECT_EQ(Hurts().size(), 2u);
    EXPECT_EQ(Deaths(11), 1);
    for (size_t k = sounds; k < Sounds("playSoundAt").size(); ++k)
        EXPECT_NE(Sounds("playSoundAt")[k], 88);
}

TEST_F(PlayerStepUpkeep, BurningCountsDownAndTheJetpackRefuelsOnTheGround) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Set(p, "burning", 3);
    Frames(2);
    EXPECT_EQ(GetReal(p, "burning"), 1);
    Frames(2);
    EXPECT_EQ(GetReal(p, "burning"), 0);
    EXPECT_LE(InstanceCount(res::object::oBurn), 3);

    Set(p, "jetpackFuel", 3);
    Frames(1);
    EXPECT_EQ(GetReal(p, "jetpackFuel"), 3);  // no jetpack
    gm::SetGlobal("hasJetpack", 1, int(GetReal(p, "stash")));
    Frames(1);
    EXPECT_EQ(GetReal(p, "jetpackFuel"), 50);
}

TEST_F(PlayerStepUpkeep, FallingOutOfTheRoomCountsAPitDeathInARealLevelAndDeals100) {
    RecordHurts();
    RecordDeathSounds();
    StartRoom();
    GoTo(res::room::rLevel);
    ClearDeaths();
    gm::SetGlobal("sndThud", 91);
    const double bottom = gm::GetReal(self_, "room_height") + 16;
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* rock = Carried(p, res::object::oRock, "Rock");
    gm::Set(rock, "visible", 0);
    Set(p, "active", 0);  // keeps the character where the test puts it

    // Exactly at room_height + 16 is not out yet.
    gm::Set(p, "y", bottom);
    Frames(1);
    EXPECT_EQ(Deaths(10), 0);
    EXPECT_TRUE(Hurts().empty());

    gm::Set(p, "y", bottom + 1);
    Set(p, "xVel", 2);
    Set(p, "yVel", 5);
    Frames(1);
    EXPECT_EQ(Deaths(10), 1);
    ASSERT_EQ(Hurts().size(), 1u);
    EXPECT_EQ(Hurts()[0].player, 1);
    EXPECT_EQ(Hurts()[0].amount, 100);
    EXPECT_EQ(GetReal(p, "dead"), 1);  // the death section, later in the step
    EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "");
    EXPECT_EQ(GetReal(rock, "visible"), 1);
    EXPECT_EQ(GetReal(rock, "held"), 0);
    EXPECT_EQ(Sounds("playSoundAt").at(0), 91);
    // The death sound comes last, the body stopped and the hands empty by then.
    ASSERT_FALSE(DeathSounds().empty());
    const SSoundLife& die = DeathSounds()[0];
    EXPECT_EQ(die.sound, gm::GlobalReal("sndDie"));
    EXPECT_EQ(die.player, -1);
    for (double v : {die.xVel, die.yVel, die.grav, die.myGrav, die.holdItem})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(die.bounced, 1);

    // Dead, it is not hurt or counted again.
    Frames(1);
    EXPECT_EQ(Hurts().size(), 1u);
    EXPECT_EQ(Deaths(10), 1);
}

TEST_F(PlayerStepUpkeep, APitOutsideARealLevelHurtsUncountedAndAGoneLoadIsLetGo) {
    RecordHurts();
    StartRoom();
    ClearDeaths();
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* rock = Carried(p, res::object::oRock, "Rock");
    Set(p, "active", 0);
    gm::Call(rock, rock, "instance_destroy");
    gm::Set(p, "y", gm::GetReal(self_, "room_height") + 17);
    Frames(1);
    EXPECT_EQ(Deaths(10), 0);
    ASSERT_EQ(Hurts().size(), 1u);
    EXPECT_EQ(Hurts()[0].amount, 100);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
    EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "");
}

}  // namespace
}  // namespace game_test
