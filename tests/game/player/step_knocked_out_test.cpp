// The Step's knocked-out or dead player through the real Step: the held item let go, the pose
// by motion, wall damage, and the death camera every step.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/player/death_step_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Tests that knock the player out set stunTimer to 100, far more than the few steps they run, so
// the stun cannot end halfway and change the branch under test.
class StepKnockedOut : public DeathStepRoom {};

TEST_F(StepKnockedOut, AStunnedPlayerThrowsTheDamselUpAndLetsGo) {
    StartStep({"scrHoldItem"});
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* damsel = Create(oFrill, 100, 100);
    // The type string makes this a damsel for the Step, not the object, so a plain oFrill with the
    // right fields is enough.
    gm::Set(damsel, "type", "Damsel");
    gm::Set(damsel, "held", 1);
    gm::Set(p, "holdItem", gm::Id(damsel));
    gm::Set(p, "pickupItemType", "");
    gm::Set(p, "stunned", 1);
    gm::Set(p, "stunTimer", 100);
    gm::Set(p, "xVel", 1.5);
    Frames(1);
    EXPECT_EQ(Var(damsel, "held"), 0);
    EXPECT_EQ(Var(damsel, "yVel"), -6);
    EXPECT_EQ(Var(damsel, "armed"), 1);
    EXPECT_EQ(Var(damsel, "status"), 2);
    // Not the carried pickup: the pickup kind (none) is handed back.
    std::vector<std::string> kinds;
    for (const SStubCall& call : StubCalls())
        if (call.script == "scrHoldItem") kinds.push_back(call.texts.at(0));
    ASSERT_FALSE(kinds.empty());
    // Reads the last call, since the script may be called more than once in the step; what counts
    // is the kind handed over at the end.
    EXPECT_EQ(kinds.back(), "");
}

TEST_F(StepKnockedOut, ALoadThatIsGoneIsLetGoWithoutWritingToIt) {
    StartStep({"scrHoldItem"});
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* rock = Create(oFrill, 100, 100);
    gm::Set(p, "holdItem", gm::Id(rock));
    gm::Set(p, "pickupItemType", "Rock");
    // The player's holdItem keeps the id of the destroyed instance, which is the state under test:
    // the Step has to cope with an id that no longer leads to anything.
    gm::Call(rock, rock, "instance_destroy");
    gm::Set(p, "stunned", 1);
    gm::Set(p, "stunTimer", 100);
    Frames(2);
    ASSERT_EQ(InstanceCount(oPlayer1), 1);
    // The gone load's type reads undefined, so the pickup kind is handed back.
    std::vector<std::string> kinds;
    for (const SStubCall& call : StubCalls())
        if (call.script == "scrHoldItem") kinds.push_back(call.texts.at(0));
    ASSERT_FALSE(kinds.empty());
    // Reads the first call, because the second step may call the script again with another kind.
    EXPECT_EQ(kinds.front(), "Rock");
}

TEST_F(StepKnockedOut, ThePoseFollowsTheMotion) {
    StartStep();
    CObjectInstance* p = Player(100, 100);
    gm::Set(p, "stunTimer", 100);
    struct SCase {
        double dead, stunned, bounced, xVel, yVel;
        const char* pose;
    };
    // A moving dead body takes its pose from the side it moves to, but once bounced it shows
    // sprDieF even with xVel 3. At rest, dead gives sprDead and stunned gives sprStun.
    const SCase cases[] = {
        {1, 0, 0, -3, 0, "sprDieL"},   {1, 0, 0, 3, 0, "sprDieR"}, {1, 0, 1, 3, 0, "sprDieF"},
        {0, 1, 1, 3, -5, "sprBounce"}, {1, 0, 0, 0, 0, "sprDead"}, {0, 1, 0, 0, 0, "sprStun"},
    };
    // One player serves all the cases, and each step can change its speeds and flags, so every
    // field of the case is written again before the next step.
    for (const SCase& c : cases) {
        gm::Set(p, "dead", c.dead);
        gm::Set(p, "stunned", c.stunned);
        gm::Set(p, "bounced", c.bounced);
        gm::Set(p, "xVel", c.xVel);
        gm::Set(p, "yVel", c.yVel);
        Frames(1);
        EXPECT_EQ(Var(p, "sprite_index"), Pose(p, c.pose)) << c.pose;
    }
}

TEST_F(StepKnockedOut, AThrownPlayerHittingAWallLosesOneLifeOnce) {
    StartStep();
    CObjectInstance* p = Player(100, 100);
    Create(oBrick, 105, 92);  // where the right side of the player's box is probed
    SetLife(4);
    gm::Set(p, "stunned", 1);
    gm::Set(p, "stunTimer", 100);
    // wallHurt arms the damage. The hit takes life from 4 to 3 and clears the flag, so the second
    // step costs nothing although the brick is still there.
    gm::Set(p, "wallHurt", 1);
    const int blood = InstanceCount(oBlood);
    Frames(1);
    EXPECT_EQ(Life(), 3);
    EXPECT_EQ(Var(p, "wallHurt"), 0);
    EXPECT_EQ(Var(p, "i"), 3);
    EXPECT_EQ(InstanceCount(oBlood), blood + 3);
    EXPECT_EQ(Sounds("playSoundLife"), std::vector<double>{106});  // sndHurt
    Frames(1);
    EXPECT_EQ(Life(), 3);
}

TEST_F(StepKnockedOut, TheDeathCameraRunsEveryStepAndTheParachuteGoes) {
    StartStep();
    CObjectInstance* p = Player(100, 100);
    Frames(3);
    EXPECT_EQ(Calls("scrPlayerDeathCam"), 3);  // alive and well

    CObjectInstance* chute = Create(oParachute, 92, 84);
    // The parachute is tied to the player by instance id. Being stunned turns it into one
    // oParaUsed within a single step.
    gm::Set(chute, "owner", gm::Id(p));
    gm::Set(p, "stunned", 1);
    gm::Set(p, "stunTimer", 100);
    Frames(1);
    EXPECT_EQ(InstanceCount(oParachute), 0);
    EXPECT_EQ(InstanceCount(oParaUsed), 1);
    // Three calls from the healthy steps plus one from the stunned step: the camera script runs
    // once per step in either state.
    EXPECT_EQ(Calls("scrPlayerDeathCam"), 4);
}

}  // namespace
}  // namespace game_test
