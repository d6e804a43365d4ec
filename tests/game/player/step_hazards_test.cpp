// The Step's life floor, gibbing and hazards driven through the real Step: what each hazard
// deals, when it does not, and the death statistics it counts.
#include "game/resource_index.h"
#include "tests/game/player/death_step_room.h"

namespace game_test {
namespace {

using namespace res::object;

class StepHazards : public DeathStepRoom {};

TEST_F(StepHazards, LifeIsFlooredAndAGibbedBodyIsOutOfReach) {
    StartStep();
    CObjectInstance* p = Player(100, 100);
    SetLife(-20000);
    Frames(1);
    EXPECT_EQ(Life(), -10000);

    SetLife(-150);
    gm::Set(p, "visible", 1);
    const int blood = InstanceCount(oBlood);
    Thing(oExplosion, 100, 100);
    Frames(1);
    EXPECT_EQ(Var(p, "visible"), 0);
    EXPECT_EQ(InstanceCount(oBlood), blood + 3);
    EXPECT_EQ(Life(), -150);  // the explosion tested nothing
    EXPECT_EQ(Var(p, "burning"), 0);
    Frames(2);
    EXPECT_EQ(Life(), -150);
    EXPECT_EQ(Var(p, "stunTimer"), 0);
}

TEST_F(StepHazards, SpearsHurtFromFrame20ToBelow24) {
    // Spears standing alone: their own Step would take them away without their block.
    editGame = [](SPackGame& game) {
        std::erase_if(game.objects[size_t(oSpearsLeft)].events,
                      [](const SPackEvent& e) { return e.type == 3 && e.number == 0; });
    };
    StartStep();
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* spears = Thing(oSpearsLeft, 92, 92);
    for (double frame : {19.5, 20.0, 23.9, 24.0}) {
        SetLife(4);
        gm::Set(p, "xVel", 0);
        gm::Set(p, "y", 100);
        gm::Set(spears, "image_index", frame);
        Frames(1);
        const bool hurts = frame >= 20 && frame < 24;
        EXPECT_EQ(Life(), hurts ? 0 : 4) << frame;
        if (!hurts) continue;
        // Pushed left, away from spears drawn pointing left, and lifted a pixel.
        EXPECT_LE(Var(p, "xVel"), -4) << frame;
        EXPECT_GE(Var(p, "xVel"), -6) << frame;
        EXPECT_EQ(Var(p, "yVel"), -6) << frame;
        EXPECT_EQ(Var(p, "y"), 99) << frame;
    }
}

TEST_F(StepHazards, AnExplosionHurtsBurnsAndStunsExceptOverABlastShelter) {
    StartStep();
    CObjectInstance* p = Player(100, 100);
    gm::Set(p, "invincible", 30);  // explosions ignore it
    SetLife(20);
    CObjectInstance* blast = Thing(oExplosion, 100, 100);
    CObjectInstance* shelter = Thing(oBlastProtect, 92, 92);
    gm::Set(shelter, "sprite_index", res::sprite::sBlock);
    Frames(1);
    EXPECT_EQ(Life(), 20);
    EXPECT_EQ(Var(p, "stunned"), 0);

    gm::Call(shelter, shelter, "instance_destroy");
    Frames(1);
    EXPECT_EQ(Life(), 10);
    EXPECT_EQ(Var(p, "burning"), 50);
    EXPECT_EQ(Var(p, "stunned"), 1);
    EXPECT_EQ(Var(p, "stunTimer"), 100);
    EXPECT_EQ(Var(p, "yVel"), -6);
    EXPECT_LE(Var(p, "xVel"), -4);  // the blast is not left of the player
    EXPECT_GE(Var(p, "xVel"), -6);
    EXPECT_EQ(Var(p, "explosion"), gm::Id(blast));
}

TEST_F(StepHazards, ALaserKillsOnceThenOnlyKnocksTheDeadBack) {
    StartStep();
    GoTo(res::room::rLevel);
    CObjectInstance* p = Player(100, 100);
    SetLife(3);
    Thing(oLaser, 100, 100);
    Frames(1);
    EXPECT_EQ(gm::GlobalReal("enemyDeaths", 16), 1);
    EXPECT_EQ(Var(p, "dead"), 1);
    EXPECT_EQ(InstanceCount(oLaser), 0);
    EXPECT_EQ(InstanceCount(oLaserExplode), 1);

    gm::Set(p, "stunned", 0);
    gm::Set(p, "stunTimer", 0);
    Thing(oLaser, 110, 100);  // right of the body
    Frames(1);
    EXPECT_EQ(Life(), 0);
    EXPECT_EQ(gm::GlobalReal("enemyDeaths", 16), 1);
    EXPECT_EQ(Var(p, "xVel"), -2);
    EXPECT_EQ(Var(p, "yVel"), -4);
    EXPECT_EQ(Var(p, "stunned"), 1);
    EXPECT_EQ(Var(p, "stunTimer"), 20);
    EXPECT_EQ(InstanceCount(oLaser), 0);
}

TEST_F(StepHazards, ACrushCountsWhetherOrNotItKilledInAnyRoom) {
    StartStep();  // the test room is no level
    Thing(oBrick, 92, 92);
    CObjectInstance* p = Player(100, 100);
    SetLife(300);  // alive after the crush, when nothing clamps it first
    gm::SetGlobal("plife", 300, 1);
    Frames(1);
    EXPECT_EQ(gm::GlobalReal("miscDeaths", 2), 1);
    EXPECT_EQ(Var(p, "visible"), 0);
    EXPECT_EQ(Var(p, "active"), 0);
    const double left = Life();
    Frames(1);  // invisible: not crushed again
    EXPECT_EQ(gm::GlobalReal("miscDeaths", 2), 1);
    EXPECT_EQ(Life(), left);

    // Already dead, the crush kills nobody and still counts.
    gm::Set(p, "visible", 1);
    gm::Set(p, "dead", 1);
    SetLife(0);
    Frames(1);
    EXPECT_EQ(gm::GlobalReal("miscDeaths", 2), 2);
    EXPECT_EQ(Life(), -200);
}

TEST_F(StepHazards, AStunnedPlayerPassesThroughAPsychicWave) {
    StartStep();
    CObjectInstance* p = Player(100, 100);
    SetLife(4);
    gm::Set(p, "stunned", 1);
    gm::Set(p, "stunTimer", 90);
    Thing(oPsychicWave, 100, 100);
    Frames(1);
    EXPECT_EQ(Life(), 4);
    gm::Set(p, "stunned", 0);
    Frames(1);
    EXPECT_EQ(Life(), 3);
    EXPECT_EQ(Var(p, "stunTimer"), 40);
    EXPECT_EQ(Var(p, "stunned"), 1);
}

TEST_F(StepHazards, ADeadBodySlidesDownSpikesUntilItRestsAboveASolid) {
    StartStep();
    CObjectInstance* p = Player(100, 100);
    SetLife(0);
    gm::Set(p, "dead", 1);
    gm::Set(p, "visible", 1);
    Thing(oSpikes, 92, 96);
    Frames(1);
    EXPECT_NEAR(Var(p, "y"), 100.05, 1e-4);
    Thing(oBrick, 92, 109);  // 9 px below the origin
    gm::Set(p, "myGrav", 0);
    Frames(1);
    EXPECT_NEAR(Var(p, "y"), 100.05, 1e-4);
    EXPECT_EQ(Var(p, "myGrav"), 0.6);
}

}  // namespace
}  // namespace game_test
