// The Step's death section through the real Step: death from the life left in the same step,
// the ankh's revival points with the ball and chain, the last death's challenge records and
// high scores, and the invincibility and blink timers.
#include <string>

#include "game/resource_index.h"
#include "tests/game/player/death_step_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The tests set life directly instead of using a hazard, run whole steps, then read back the
// player, the globals and the recorded calls. The room matters: a player without life dies in
// rLevel and rStars, but not in the room the fixture starts in.
class StepDeath : public DeathStepRoom {
protected:
    // Gives one entry per recorded call, with -1 standing for a call without arguments, so
    // comparing with a one-element vector checks the number of calls and the argument together.
    std::vector<double> Arguments(const std::string& script) const {
        std::vector<double> first;
        for (const SStubCall& call : StubCalls())
            if (call.script == script)
                first.push_back(call.arguments.empty() ? -1 : call.arguments[0]);
        return first;
    }
};

TEST_F(StepDeath, DeadFromTheLifeLeftInTheSameStep) {
    StartStep({"scrUpdateHighscores", "stopAllMusic"});
    GoTo(res::room::rLevel);
    CObjectInstance* p = Player(100, 100);
    // Life 1 still counts as alive, while 0.5 below kills and is then brought to exactly 0, so the
    // limit lies above 0.5 and not above 1.
    SetLife(1);
    Frames(1);
    EXPECT_EQ(Var(p, "dead"), 0);
    EXPECT_EQ(Calls("scrUpdateHighscores"), 0);

    // What a fall below the room leaves: the hurt took the life, nothing set `dead` yet.
    SetLife(0.5);
    Frames(1);
    EXPECT_EQ(Var(p, "dead"), 1);
    EXPECT_EQ(Life(), 0);
    EXPECT_EQ(gm::GlobalReal("drawHUD"), 0);
    EXPECT_EQ(Arguments("scrUpdateHighscores"), std::vector<double>{0});
    EXPECT_EQ(Sounds("playSoundLife"), std::vector<double>{107});  // sndDie
    EXPECT_EQ(Calls("stopAllMusic"), 1);
    Frames(1);  // dead players are not tested again; the music stays stopped
    EXPECT_EQ(Calls("scrUpdateHighscores"), 1);
    EXPECT_EQ(Calls("stopAllMusic"), 2);
}

TEST_F(StepDeath, TheAnkhRevivesAtTheEntranceWithTheBallAndChain) {
    StartStep({"scrUpdateHighscores", "stopAllMusic"});
    GoTo(res::room::rLevel);
    CObjectInstance* p = Player(100, 100);
    Create(oEntrance, 200, 150);
    CObjectInstance* ball = Create(oBall, 50, 50);
    // The ball refers to its owner by the number 1, while each chain link refers to the ball by
    // instance id.
    gm::Set(ball, "owner", 1);
    CObjectInstance* links[2] = {Create(oChain, 60, 60), Create(oChain, 70, 60)};
    for (CObjectInstance* link : links)
        gm::Set(link, "ball", gm::Id(ball));
    gm::SetGlobal("hasAnkh", 1);
    // The HUD is switched off and invincibility cleared beforehand, so the 1 and the 59 read after
    // the step must come from the revival.
    gm::SetGlobal("drawHUD", 0);
    gm::Set(p, "invincible", 0);
    SetLife(0);
    Frames(1);
    EXPECT_EQ(Life(), 4);
    EXPECT_EQ(Var(p, "dead"), 0);
    // The revival point lies 8 px right of and below the entrance: 200 + 8 = 208 and 150 + 8 =
    // 158. The ball and both links are brought to the same point.
    EXPECT_EQ(Var(p, "x"), 208);
    EXPECT_EQ(Var(p, "y"), 158);
    // 60 each, counted down once in the same step.
    EXPECT_EQ(Var(p, "blink"), 59);
    EXPECT_EQ(Var(p, "invincible"), 59);
    EXPECT_EQ(Var(p, "visible"), 1);
    EXPECT_EQ(Var(p, "active"), 1);
    EXPECT_EQ(gm::GlobalReal("hasAnkh"), 0);
    EXPECT_EQ(gm::GlobalReal("drawHUD"), 1);
    EXPECT_EQ(gm::Global("message").Str(), "The Ankh shatters!");
    EXPECT_EQ(gm::Global("message2").Str(), "You have been revived!");
    EXPECT_EQ(gm::GlobalReal("messageTimer"), 149);              // less the frame's screen redraw
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{120});  // sndTeleport
    EXPECT_EQ(Var(ball, "x"), 208);
    for (CObjectInstance* link : links) {
        EXPECT_EQ(Var(link, "x"), 208);
        EXPECT_EQ(Var(link, "y"), 158);
    }

    // The ankh is gone: the next death kills.
    SetLife(0);
    Frames(1);
    EXPECT_EQ(Var(p, "dead"), 1);
}

TEST_F(StepDeath, InRorirsRoomTheAnkhRevivesAtItsStart) {
    StartStep({"scrUpdateHighscores", "stopAllMusic"});
    GoTo(res::room::rRorir);
    // Starting far from 24, 552 makes the move visible; a player revived on the spot would still
    // read 300, 300.
    CObjectInstance* p = Player(300, 300);
    gm::SetGlobal("hasAnkh", 1);
    SetLife(0);
    Frames(1);
    EXPECT_EQ(Life(), 4);
    EXPECT_EQ(Var(p, "x"), 24);
    EXPECT_EQ(Var(p, "y"), 552);
}

TEST_F(StepDeath, WithAMoaiTheInsidesBecomeSheltersAndThePlayerComesBackInIt) {
    StartStep({"scrUpdateHighscores", "stopAllMusic"});
    GoTo(res::room::rLevel);
    CObjectInstance* p = Player(100, 100);
    Create(oMoai, 300, 200);
    CObjectInstance* inside = Create(oMoaiInside, 316, 216);
    // Gives the inside piece a known sprite, so the check on the shelter shows that it takes over
    // the look as well as the place of the piece it replaces.
    gm::Set(inside, "sprite_index", res::sprite::sBlock);
    gm::SetGlobal("hasAnkh", 1);
    SetLife(0);
    Frames(1);
    // The player lands 24 px right of and below the Moai's corner, 300 + 24 and 200 + 24, which is
    // also 8 px into the inside piece at 316, 216.
    EXPECT_EQ(Var(p, "x"), 324);
    EXPECT_EQ(Var(p, "y"), 224);
    EXPECT_EQ(InstanceCount(oMoaiInside), 0);
    ASSERT_EQ(InstanceCount(oBlastProtect), 1);
    CObjectInstance* shelter = First(oBlastProtect);
    EXPECT_EQ(Var(shelter, "x"), 316);
    EXPECT_EQ(Var(shelter, "sprite_index"), res::sprite::sBlock);
    EXPECT_EQ(Var(shelter, "visible"), 0);
}

TEST_F(StepDeath, TheLastDeathInTheStarsRoomKeepsAtMost99) {
    StartStep({"scrUpdateHighscores", "stopAllMusic"});
    GoTo(res::room::rStars);
    // The player here is the one the room brings with it, so it is looked up and checked for null
    // before use.
    CObjectInstance* p = First(oPlayer1);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(First(oStarsRoom), nullptr);
    // The 120 kills end up in mini3 as 99. A record already above the limit is cut too, mini1 from
    // 150 to 99, while mini2 stays at 40 because it is below.
    gm::Set(First(oStarsRoom), "shopkeeperKills", 120);
    gm::SetGlobal("mini1", 150);
    gm::SetGlobal("mini2", 40);
    SetLife(0);
    Frames(1);
    EXPECT_EQ(Var(p, "dead"), 1);
    EXPECT_EQ(gm::GlobalReal("mini3"), 99);
    EXPECT_EQ(gm::GlobalReal("mini1"), 99);
    EXPECT_EQ(gm::GlobalReal("mini2"), 40);
    // The high score script gets 2 for a death in this room, where a death in rLevel passes 0.
    EXPECT_EQ(Arguments("scrUpdateHighscores"), std::vector<double>{2});
}

TEST_F(StepDeath, TheFirstOfTwoDeathsLeavesTheHudAndTheRecords) {
    StartStep({"scrUpdateHighscores", "stopAllMusic"});
    SetPlayers(2);
    dp.active = {1, 1};
    dp.local = {1, 1};
    GoTo(res::room::rLevel);
    CObjectInstance* one = Player(100, 100);
    CObjectInstance* two = gm::Instance(int32_t(gm::GetOn(oGlobals, "player", 2).Real()));
    ASSERT_NE(two, nullptr);
    // The second argument picks the player, so only player 2 loses its life here. The end-of-run
    // work waits until player 1 is dead as well.
    SetLife(0, 2);
    Frames(1);
    EXPECT_EQ(Var(two, "dead"), 1);
    EXPECT_EQ(Var(one, "dead"), 0);
    EXPECT_EQ(gm::GlobalReal("drawHUD"), 1);
    EXPECT_EQ(Calls("scrUpdateHighscores"), 0);
    EXPECT_EQ(Calls("stopAllMusic"), 0);
    SetLife(0, 1);
    Frames(1);
    EXPECT_EQ(gm::GlobalReal("drawHUD"), 0);
    EXPECT_EQ(Calls("scrUpdateHighscores"), 1);
    // Only a lower bound: the music is stopped again in each step for a dead player, as the first
    // test shows, and two bodies are present by now.
    EXPECT_GE(Calls("stopAllMusic"), 1);
}

TEST_F(StepDeath, TimersCountDownInEveryRoomAndInvincibilityFreezesWhenDead) {
    StartStep({"scrUpdateHighscores", "stopAllMusic"});  // the test room: nobody dies here
    CObjectInstance* p = Player(100, 100);
    SetLife(0);
    gm::Set(p, "invincible", 2);
    gm::Set(p, "blink", 3);
    gm::Set(p, "blinkToggle", -1);
    std::vector<double> toggles, invincible;
    for (int k = 0; k < 5; ++k) {
        Frames(1);
        toggles.push_back(Var(p, "blinkToggle"));
        invincible.push_back(Var(p, "invincible"));
    }
    EXPECT_EQ(Var(p, "dead"), 0);
    // Starting from -1 with blink 3, the toggle flips in three steps to 1, -1, 1. Once blink has
    // run out it is put back to -1 and stays there, so it does not stop on 1.
    EXPECT_EQ(toggles, (std::vector<double>{1, -1, 1, -1, -1}));
    EXPECT_EQ(invincible, (std::vector<double>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Var(p, "blink"), 0);

    // For a dead player the two timers part ways: invincible keeps its 5, while blink still goes
    // from 2 to 1.
    gm::Set(p, "dead", 1);
    gm::Set(p, "invincible", 5);
    gm::Set(p, "blink", 2);
    Frames(1);
    EXPECT_EQ(Var(p, "invincible"), 5);
    EXPECT_EQ(Var(p, "blink"), 1);
}

}  // namespace
}  // namespace game_test
