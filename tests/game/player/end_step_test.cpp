// oPlayer1's End Step through the game loop: the altar sacrifice, the thrown body striking an
// enemy, being carried and jumping free, the duck-to-hang repair, and spectating the other
// player (only a live one).
#include <vector>

#include "game/resource_index.h"
#include "tests/game/player/death_step_room.h"

namespace game_test {
namespace {

using namespace res::object;

class PlayerEndStep : public DeathStepRoom {
protected:
    // A dead body, visible, at rest at (100, 100).
    CObjectInstance* Body() {
        CObjectInstance* p = Player(100, 100);
        SetLife(0);
        gm::Set(p, "dead", 1);
        gm::Set(p, "visible", 1);
        return p;
    }
};

TEST_F(PlayerEndStep, ABodyAtRestOnTheAltarFor20StepsIsSacrificed) {
    StartStep();
    CObjectInstance* p = Body();
    Create(oSacAltarLeft, 92, 108);
    Create(oBrick, 92, 124);  // an altar left without ground collapses
    struct SCase {
        double favour, after;
        const char* message;
    };
    const SCase cases[] = {
        {0, 6, "KALI ACCEPTS YOUR SACRIFICE!"},   {3, 9, "KALI ACCEPTS YOUR SACRIFICE!"},
        {-7, -3, "KALI ACCEPTS YOUR SACRIFICE!"}, {-0.5, 3.5, "KALI ACCEPTS YOUR SACRIFICE!"},
        {-8, -8, "KALI DEVOURS YOUR SACRIFICE!"}, {-20, -20, "KALI DEVOURS YOUR SACRIFICE!"},
    };
    for (const SCase& c : cases) {
        gm::Set(p, "visible", 1);
        gm::Set(p, "sacCount", 20);
        gm::SetGlobal("favor", c.favour);
        gm::SetGlobal("messageTimer", 0);
        gm::SetGlobal("shake", 0);
        // An earlier case's flame burns out on its own within these steps: clear it first.
        gm::With(oFlame, p, p, [](CObjectInstance* s, CObjectInstance* o) {
            gm::Call(s, o, "instance_destroy");
        });
        const int flames = InstanceCount(oFlame);
        Frames(19);
        EXPECT_EQ(Var(p, "visible"), 1) << c.favour;
        EXPECT_EQ(gm::GlobalReal("favor"), c.favour);
        Frames(1);
        EXPECT_EQ(Var(p, "visible"), 0) << c.favour;
        EXPECT_EQ(InstanceCount(oFlame), flames + 1) << c.favour;
        EXPECT_EQ(gm::Global("message").Str(), c.message) << c.favour;
        EXPECT_EQ(gm::GlobalReal("favor"), c.after) << c.favour;
        EXPECT_EQ(gm::GlobalReal("messageTimer"), 200);
        EXPECT_EQ(gm::GlobalReal("shake"), 10);
        // Nobody is left alive to see it.
        EXPECT_EQ(gm::Global("message2").Str(), "SHE SEEMS ASTONISHED ABOUT YOUR IDEA.");
    }
    Frames(25);  // the invisible body is not sacrificed again
    EXPECT_EQ(gm::GlobalReal("favor"), -20);
}

TEST_F(PlayerEndStep, MovingOrBesideTheAltarTheCountStartsAgain) {
    StartStep();
    CObjectInstance* p = Body();
    Create(oSacAltarLeft, 120, 108);  // beside: a plain block 8 px below the body
    Create(oBrick, 120, 124);
    CObjectInstance* floor = Create(oBrick, 92, 108);
    Frames(5);
    EXPECT_EQ(Var(p, "sacCount"), 20);
    gm::Call(floor, floor, "instance_destroy");
    Create(oSacAltarLeft, 92, 108);
    Create(oBrick, 92, 124);  // an altar left without ground collapses
    Frames(5);
    EXPECT_EQ(Var(p, "sacCount"), 15);
    gm::Set(p, "xVel", 1);
    Frames(1);
    EXPECT_EQ(Var(p, "sacCount"), 20);
}

TEST_F(PlayerEndStep, AThrownBodyStrikesAnEnemyOnce) {
    StartStep({"scrItemHit"});
    CObjectInstance* p = Body();
    CObjectInstance* magma = Create(oCaveman, 92, 92);
    gm::Set(magma, "type", "Magma Man");
    gm::Set(magma, "invincible", 0);
    gm::Set(magma, "hitItem", 0);
    gm::Set(p, "xVel", 5);
    Frames(1);
    EXPECT_EQ(Calls("scrItemHit"), 0);

    gm::Set(magma, "type", "Caveman");
    gm::Set(magma, "xVel", 0);
    gm::Set(p, "xVel", 5);
    Frames(1);
    ASSERT_EQ(Calls("scrItemHit"), 1);
    EXPECT_EQ(StubCalls().back().arguments.at(0), gm::Id(magma));
    EXPECT_EQ(Var(magma, "hitItem"), gm::Id(p));
    EXPECT_EQ(Var(magma, "countsAsKill"), 0);
    EXPECT_EQ(Var(magma, "xVel"), 1.5);
    gm::Set(p, "xVel", 5);
    Frames(1);
    EXPECT_EQ(Calls("scrItemHit"), 1);
}

TEST_F(PlayerEndStep, ACarriedPlayerIsStunnedInTheHandsOrJumpsFreeAndStepsAgain) {
    bool jump = false;
    StubScript("checkJumpPressed", [&](const SStubCall&) { return jump ? 1.0 : 0.0; });
    // The carrier lets go as the item scripts will have it: the carried player's `held` clears.
    StubScript("scrPlayerDropItem", [](const SStubCall& call) {
        gm::SetOn(int32_t(call.arguments.at(0)), "held", 0);
        return 0.0;
    });
    StartStep({"scrItemUpdateHeld"});
    SetPlayers(2);
    dp.active = {1, 1};
    dp.local = {1, 1};
    CObjectInstance* carrier = Player(100, 100);
    CObjectInstance* carried = gm::Instance(int32_t(gm::GetOn(oGlobals, "player", 2).Real()));
    ASSERT_NE(carried, nullptr);
    gm::Set(carrier, "x", 150);
    gm::Set(carrier, "facing", Var(carrier, "LEFT"));
    gm::Set(carrier, "holdItem", gm::Id(carried));
    gm::Set(carried, "held", 1);
    gm::Set(carried, "stunTimer", 0);
    Frames(1);
    EXPECT_EQ(Var(carried, "sprite_index"), Pose(carried, "sprHold"));
    EXPECT_EQ(Var(carried, "facing"), Var(carried, "LEFT"));
    EXPECT_EQ(Var(carried, "stunned"), 1);
    EXPECT_EQ(Var(carried, "stunTimer"), 2);
    EXPECT_EQ(Var(carried, "wallHurt"), -1);
    EXPECT_GE(Calls("scrItemUpdateHeld"), 1);

    // Jumping free takes the carrier's motion, jumps, and runs its own Step once more.
    jump = true;
    gm::Set(carrier, "xVel", 2);
    gm::Set(carrier, "y", 90);
    gm::Set(carried, "bounced", 1);
    const int cameras = Calls("scrPlayerDeathCam"), moves = Calls("moveTo");
    Frames(1);
    EXPECT_EQ(Var(carried, "x"), 150);
    EXPECT_EQ(Var(carried, "y"), 90);
    EXPECT_EQ(Var(carried, "xVel"), 2);
    EXPECT_EQ(Var(carried, "state"), Var(carried, "JUMPING"));
    EXPECT_EQ(Var(carried, "yAccLimit"), 6);
    EXPECT_EQ(Var(carried, "stunned"), 0);
    EXPECT_EQ(Var(carried, "bounced"), 0);
    EXPECT_GE(Calls("moveTo"), moves + 1);
    const SStubCall* move = nullptr;
    for (const SStubCall& call : StubCalls())
        if (call.script == "moveTo") move = &call;
    EXPECT_EQ(move->arguments, (std::vector<double>{2, 0}));
    EXPECT_EQ(Calls("scrPlayerDeathCam"), cameras + 3);  // the carrier's Step and two of its own
}

TEST_F(PlayerEndStep, AStuckDuckToHangStandsUp) {
    StartStep();
    CObjectInstance* p = Player(100, 100);
    gm::Set(p, "state", Var(p, "DUCKTOHANG"));
    gm::Set(p, "sprite_index", Pose(p, "sprStand"));
    Frames(1);
    EXPECT_EQ(Var(p, "state"), Var(p, "STANDING"));
}

TEST_F(PlayerEndStep, AnOutOfPlayPlayerWatchesOnlyALiveOtherPlayer) {
    StartStep();
    SetPlayers(2);
    dp.active = {1, 1};
    dp.local = {1, 1};
    CObjectInstance* one = Player(100, 100);
    CObjectInstance* two = gm::Instance(int32_t(gm::GetOn(oGlobals, "player", 2).Real()));
    ASSERT_NE(two, nullptr);
    gm::Set(two, "x", 400);
    Frames(1);
    // Out of play: the count runs down, then the view follows player 2.
    gm::Set(one, "active", 0);
    gm::Set(one, "spectate", 2);
    Frames(1);
    EXPECT_EQ(Var(one, "spectate"), 1);
    EXPECT_NE(gm::GetReal(self_, "view_object", 0), gm::Id(two));
    Frames(1);
    EXPECT_EQ(Var(one, "spectate"), 0);
    EXPECT_EQ(gm::GetReal(self_, "view_object", 0), gm::Id(two));

    // With nobody registered as player 2 the view stays where it is.
    gm::Set(self_, "view_object", 0, 0);
    gm::Call(two, two, "instance_destroy");
    Frames(2);
    EXPECT_EQ(gm::GetReal(self_, "view_object", 0), 0);
    EXPECT_LT(Var(one, "spectate"), 0);
}

}  // namespace
}  // namespace game_test
