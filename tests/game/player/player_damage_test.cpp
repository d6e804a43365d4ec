// Damage, healing and harm: life, the damage and killer statistics, the all-players forms and
// the hurt and death sounds.
#include <vector>

#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

// Damage scripts are run from the test's own instance, and their return values are checked along
// with the life, loss and kill counters. Hurting works on slot numbers and returns 1 when the hit
// kills, while harming takes a player's instance id, checks that the target is open to harm, and
// adds the blink, the invincible spell and the sound. The last test uses neither directly and lets
// real creatures touch two players in a running level.
class PlayerDamage : public PlayerRoom {
protected:
    double Hurt(std::initializer_list<gm::Value> args) {
        return Run("scrPlayerHurt", self_, args).Real();
    }
    double Life(int slot) { return gm::GlobalReal("plife", slot); }
    double Lost(int p) { return gm::GlobalReal("lifeLost", p); }
    double Kills(int k) { return gm::GlobalReal("enemyDeaths", k); }
};

TEST_F(PlayerDamage, AFatalHitInALevelCountsTheKiller) {
    StartRoom();
    GoTo(res::room::rLevel);
    gm::SetGlobal("plife", 1, 1);
    // The reason is written to the calling instance, so it is emptied there first.
    gm::Set(self_, "deathReason", "");
    EXPECT_EQ(Hurt({1, 1, "Snake"}), 1);
    EXPECT_EQ(Life(1), 0);
    EXPECT_EQ(Kills(1), 1);
    // Slot 0 keeps the total over the players and slot 1 the player's own loss, so one hit raises
    // both.
    EXPECT_EQ(Lost(0), 1);
    EXPECT_EQ(Lost(1), 1);
    EXPECT_EQ(gm::Get(self_, "deathReason").Str(), "Snake");
    // A name of another case is the reason but counts nowhere; hitting the dead kills no more.
    gm::SetGlobal("plife", 1, 2);
    EXPECT_EQ(Hurt({2, 1, "bat"}), 1);
    EXPECT_EQ(gm::Get(self_, "deathReason").Str(), "bat");
    EXPECT_EQ(Kills(0), 0);
    EXPECT_EQ(Hurt({2, 1, "Bat"}), 0);
    // A hit on a player already at 0 still lowers the life to -1, but it returns 0 and adds
    // nothing to the losses.
    EXPECT_EQ(Life(2), -1);
    EXPECT_EQ(Lost(2), 1);
    EXPECT_EQ(Kills(0), 0);
}

TEST_F(PlayerDamage, TheTutorialCountsDamageButNoKiller) {
    StartRoom();
    GoTo(res::room::rTutorial);
    gm::SetGlobal("plife", 1, 1);
    gm::Set(self_, "deathReason", "");
    EXPECT_EQ(Hurt({1, 1, "Snake"}), 1);
    EXPECT_EQ(Kills(1), 0);
    EXPECT_EQ(Lost(1), 1);
    EXPECT_EQ(gm::Get(self_, "deathReason").Str(), "");
}

TEST_F(PlayerDamage, DamageBelowZeroAndHealingFromIt) {
    StartRoom();
    gm::SetGlobal("plife", 1, 1);
    EXPECT_EQ(Hurt({1, 3}), 1);
    EXPECT_EQ(Life(1), -2);
    // Damage of 3 against a life of 1 counts as a loss of 1, since no more was there to lose.
    EXPECT_EQ(Lost(0), 1);
    EXPECT_EQ(Hurt({1, -2}), 0);
    // Negative damage heals, and healing from below zero starts at 0: -2 healed by 2 gives 2, not
    // 0.
    EXPECT_EQ(Life(1), 2);
    EXPECT_EQ(Hurt({1, 0}), 0);
    EXPECT_EQ(Life(1), 2);
    Run("scrPlayerHeal", self_, {1, 3});
    EXPECT_EQ(Life(1), 5);
    EXPECT_EQ(Lost(0), 1);
}

TEST_F(PlayerDamage, AllPlayersStopsAtTheFirstKilledOrSharesOneLife) {
    StartRoom();
    SetPlayers(2);
    gm::SetGlobal("plife", 2, 1);
    gm::SetGlobal("plife", 10, 2);
    // Player 1 falls from 2 to -3 and ends the round, so player 2 is never reached and keeps 10.
    EXPECT_EQ(Hurt({-1, 5}), 1);
    EXPECT_EQ(Life(1), -3);
    EXPECT_EQ(Life(2), 10);
    gm::SetGlobal("empathy", 1);
    gm::SetGlobal("plife", 4, 0);
    gm::SetGlobal("lifeLost", 0, 0);
    gm::SetGlobal("lifeLost", 0, 1);
    EXPECT_EQ(Hurt({-1, 1}), 0);
    // The shared life is hit once, not once per player: 4 - 1 = 3, with the loss booked in slot 0
    // alone.
    EXPECT_EQ(Life(0), 3);
    EXPECT_EQ(Lost(0), 1);
    EXPECT_EQ(Lost(1), 0);
    EXPECT_EQ(Lost(2), 0);
}

TEST_F(PlayerDamage, HarmNeedsAVisibleLivingOpenTargetAndSounds) {
    StartRoom();
    CObjectInstance* p = Player(50, 50);
    // A new player starts with an invincible spell, which would turn the first harm away.
    gm::Set(p, "invincible", 0);
    const double id = gm::Id(p);
    EXPECT_EQ(Run("scrPlayerHarm", self_, {id}).Real(), 1);  // no damage: nothing else
    EXPECT_EQ(GetReal(p, "blink"), 0);
    EXPECT_TRUE(StubCalls().empty());

    EXPECT_EQ(Run("scrPlayerHarm", self_, {id, 99.5}).Real(), 1);
    EXPECT_EQ(GetReal(p, "blink"), 30);
    EXPECT_EQ(GetReal(p, "invincible"), 30);
    // Life drops to -95.5, yet the hurt sound plays; the death sound comes with the damage of 100
    // below.
    EXPECT_EQ(gm::GlobalReal("plife", 1), 4 - 99.5);
    ASSERT_EQ(StubCalls().size(), 1u);
    EXPECT_EQ(StubCalls()[0].arguments, (std::vector<double>{106, 1}));  // hurt, for player 1

    EXPECT_EQ(Run("scrPlayerHarm", self_, {id, 100}).Real(), 0);  // invincible now
    gm::Set(p, "invincible", 0);
    EXPECT_EQ(Run("scrPlayerHarm", self_, {id, 100}).Real(), 1);
    ASSERT_EQ(StubCalls().size(), 2u);
    EXPECT_EQ(StubCalls()[1].arguments, (std::vector<double>{107, -1}));  // death, for all

    for (const char* closed : {"visible", "dead"}) {
        gm::Set(p, "invincible", 0);
        gm::Set(p, "visible", 1);
        gm::Set(p, "dead", 0);
        // Everything is opened first and then one condition is shut, so a refusal can come from
        // that condition alone.
        gm::Set(p, closed, std::string(closed) == "dead" ? 1 : 0);
        const double life = gm::GlobalReal("plife", 1);
        EXPECT_EQ(Run("scrPlayerHarm", self_, {id, 1}).Real(), 0) << closed;
        EXPECT_EQ(gm::GlobalReal("plife", 1), life) << closed;
        EXPECT_EQ(GetReal(p, "invincible"), 0) << closed;
    }
    EXPECT_EQ(StubCalls().size(), 2u);
}

// Two local players side by side under a bat and a snake that keep touching them: each
// player's heart goes once per spell of its own, whatever the other player's touches do.
TEST_F(PlayerDamage, TwoPlayersEachLoseOneHeartPerSpellOfTheirOwn) {
    for (int creature : {res::object::oBat, res::object::oSnake}) {
        StartRoom();
        SetPlayers(2);
        dp.active = {1, 1};
        dp.local = {1, 1};
        GoTo(res::room::rLevel);
        for (int x = 0; x < 640; x += 16)
            Create(res::object::oBrick, float(x), 112);
        Player(100, 100);  // the first player brings in the second beside it
        // Two players start with a spell of 30 steps, so 40 frames outlast it before the creature
        // appears.
        Frames(40);        // the arrival's own spell runs out
        Create(creature, 100, 96);
        std::vector<int> hurtAt[3];
        // Index 0 is filler, so that slot numbers index the array directly.
        double life[3] = {0, Life(1), Life(2)};
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            for (int slot : {1, 2})
                if (Life(slot) != life[slot]) {
                    EXPECT_EQ(life[slot] - Life(slot), 1) << creature << " slot " << slot;
                    // The new life becomes the mark for later frames; otherwise one lost heart
                    // would be recorded again on each frame that follows.
                    life[slot] = Life(slot);
                    hurtAt[slot].push_back(frame);
                }
        }
        for (int slot : {1, 2}) {
            EXPECT_FALSE(hurtAt[slot].empty()) << creature << " slot " << slot;
            // A spell lasts 30 steps, so two losses of the same player must lie at least 30 frames
            // apart. The slots are compared separately, as one player may be hurt during the
            // other's spell.
            for (size_t k = 1; k < hurtAt[slot].size(); ++k)
                EXPECT_GE(hurtAt[slot][k] - hurtAt[slot][k - 1], 30)
                    << creature << " slot " << slot << ": a heart inside the last spell";
        }
        Stop();
    }
}

}  // namespace
}  // namespace game_test
