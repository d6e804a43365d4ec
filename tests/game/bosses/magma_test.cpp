// oMagma, oMagmaTrail and oMagmaMan: what the blob and the man burn and spare, the marks'
// life, the man's borrowed hit points, his first step, the whips, the bombs and the blobs he
// leaves.
#include <algorithm>
#include <tuple>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/bosses/aliens_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Checks how the magma blob and the magma man hurt what they touch and how each turns into the
// other. Collision tests call one event directly and read the fields of both sides, while the
// tests of his life and movement run whole frames. Hit points link the two forms: a risen blob
// hands its own to the man, he loses one in each step, and a melting man hands the rest to a new
// blob. Random choices in his Step are fixed beforehand where the outcome depends on them.
class Magma : public AliensRoom {
protected:
    // A magma man on a long floor, held in a state his own Step leaves alone.
    CObjectInstance* Standing(float x) {
        // The floor's top is at y 112, so a man made at y 96 stands on it with his 16 pixels of
        // height.
        Cells(32, 112, {"####################"});
        CObjectInstance* man = CreateIn(oMagmaMan, x, 96, 2);
        // His Create gives him a walking speed, which would carry him away from the things placed
        // around him.
        Set(man, "xVel", 0);
        return man;
    }
};

TEST_F(Magma, BlobsAndMenBurnEveryEnemyButMagmaMenAndMenSpareTheLordsTheirStun) {
    struct SCase {
        int burner;
        const char* type;
        bool burnt, stunned;
    };
    // The fields are read after two touches. Each touch takes 2 hit points, so 10 becomes 6 for an
    // enemy that burns, and one already burning is not spared the second loss.
    for (const SCase& c :
         {SCase{oMagma, "Snake", true, true}, SCase{oMagma, "Shopkeeper", true, true},
          SCase{oMagma, "Tomb Lord", true, true}, SCase{oMagma, "Magma Man", false, false},
          SCase{oMagmaMan, "Snake", true, true}, SCase{oMagmaMan, "Tomb Lord", true, false},
          SCase{oMagmaMan, "Yeti King", true, false},
          SCase{oMagmaMan, "Magma Man", false, false}}) {
        CObjectInstance* burner = Create(c.burner, 100, 100);
        CObjectInstance* enemy = Thing(oEnemy, 120, 100, c.type);
        Set(enemy, "hp", 10);
        const int sounds = Played("sndFlame");
        Touch(burner, enemy, oEnemy);
        Touch(burner, enemy, oEnemy);
        EXPECT_EQ(GetReal(enemy, "hp"), c.burnt ? 6 : 10) << c.burner << c.type;
        EXPECT_EQ(GetReal(enemy, "burning"), c.burnt ? 100 : 0) << c.burner << c.type;
        EXPECT_EQ(GetReal(enemy, "xVel"), c.burnt ? -3 : 0) << c.burner << c.type;
        // A man's touch burns the Tomb Lord and the Yeti King but leaves their state at 0. A
        // blob's touch does stun the Tomb Lord, so the exception belongs to the man and not to the
        // enemy.
        EXPECT_EQ(GetReal(enemy, "status"), c.stunned ? 98 : 0) << c.burner << c.type;
        // A stunned enemy burns on in silence.
        EXPECT_EQ(Played("sndFlame") - sounds, c.burnt ? (c.stunned ? 1 : 2) : 0)
            << c.burner << c.type;
        Remove({burner, enemy});
    }
}

TEST_F(Magma, ACharacterTheHarmReachesIsBurntAndThrownAwayAndOneItMissesIsLeft) {
    for (const auto& [burner, harmable] :
         {std::pair<int, bool>{oMagma, true}, {oMagma, false}, {oMagmaMan, true}}) {
        Harmable() = harmable;
        CObjectInstance* blob = Create(burner, 100, 100);
        // The character is left of the burner, 90 against 100, so a throw away from it has a speed
        // of -6.
        CObjectInstance* p = StandIn(90, 100);
        Touch(blob, p, oCharacter);
        EXPECT_EQ(GetReal(p, "burning"), harmable ? 100 : 0) << burner;
        EXPECT_EQ(GetReal(p, "stunned"), harmable ? 1 : 0) << burner;
        EXPECT_EQ(GetReal(p, "xVel"), harmable ? -6 : 0) << burner;
        EXPECT_EQ(InstanceCount(oBlood), harmable ? 1 : 0) << burner;
        const SStubCall* harm = LastCall("scrPlayerHarm");
        ASSERT_NE(harm, nullptr);
        EXPECT_EQ(harm->texts.size() > 2 ? harm->texts[2] : "",
                  burner == oMagmaMan ? "Magma Man" : "");
        Remove({blob, p});
        // Blood is checked as a total and not as a difference, so what one pass leaves must go
        // before the next.
        RemoveAll(oBlood);
    }
}

TEST_F(Magma, WaterPutsABlobOutAndEachTrailMarkLastsThirteenSteps) {
    Cells(96, 96, {"W"});
    CObjectInstance* blob = Create(oMagma, 100, 100);
    // A W cell holds an oWaterSwim, but the event to run is the blob's collision with oWater.
    Touch(blob, First(oWaterSwim), oWater);
    EXPECT_EQ(InstanceCount(oMagma), 0);
    EXPECT_EQ(InstanceCount(oSmokePuff), 1);

    Create(oMagmaTrail, 200, 100);
    Frames(12);
    EXPECT_EQ(InstanceCount(oMagmaTrail), 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(oMagmaTrail), 0);
}

// The end of the animation matters only once dying is set. The man then appears 8 pixels left of
// and above the blob's position, with its 77 hit points in place of the 200 he is otherwise made
// with.
TEST_F(Magma, ARisenBlobBecomesAManCarryingItsHitPoints) {
    CObjectInstance* blob = Create(oMagma, 100, 100);
    Set(blob, "hp", 77);
    AnimationEnd(blob);
    EXPECT_EQ(InstanceCount(oMagma), 1);  // still falling: nothing rises
    Set(blob, "dying", 1);
    AnimationEnd(blob);
    EXPECT_EQ(InstanceCount(oMagma), 0);
    CObjectInstance* man = First(oMagmaMan);
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(GetReal(man, "hp"), 77);
    EXPECT_EQ(GetReal(man, "x"), 92);
    EXPECT_EQ(GetReal(man, "y"), 92);
}

TEST_F(Magma, AManMadeWithTwoHundredHitPointsDiesOnHisTwoHundredthStep) {
    CObjectInstance* man = Standing(100);
    // Each step costs him one hit point, so 199 steps leave 1 and he is still in state 2. The next
    // step brings 0 and the dying state, 99, at once.
    Frames(199);
    EXPECT_EQ(GetReal(man, "hp"), 1);
    EXPECT_EQ(GetReal(man, "status"), 2);
    Frames(1);
    EXPECT_EQ(GetReal(man, "hp"), 0);
    EXPECT_EQ(GetReal(man, "status"), 99);
    EXPECT_EQ(GetReal(man, "sprite_index"), res::sprite::sMagmaManDie);
}

TEST_F(Magma, OnHisFirstStepAManMovesRightAtHisCreateSpeedWhateverHisFacing) {
    Cells(32, 112, {"####################"});
    // He is made by his plain Create here, because the speed and state it leaves are what the
    // first step is tested on.
    CObjectInstance* man = Create(oMagmaMan, 100, 96);
    // The values follow the order in which his Step draws, so a draw added or moved there changes
    // what each one decides.
    Draws({20, 0, 6}, man);  // no ember, facing left, no melting
    Frames(1);
    EXPECT_EQ(GetReal(man, "facing"), 0);
    EXPECT_EQ(GetReal(man, "status"), 1);
    // This room has no step counter, so the 2.5 takes 3 whole pixels.
    EXPECT_EQ(GetReal(man, "x"), 103);
}

TEST_F(Magma, AWhipSoundsOnceInTenStepsAndNeverWoundsButAWhipStartWounds) {
    // He starts with 200 hit points and loses one per step, which has to be taken off before a
    // loss can be blamed on a whip.
    CObjectInstance* man = Standing(100);
    CObjectInstance* whip = Weapon(100, 100, "Whip", 2);
    Touch(man, whip, oWhip);
    Touch(man, whip, oWhip);
    EXPECT_EQ(Played("sndHit"), 1);
    EXPECT_EQ(GetReal(man, "hp"), 200);
    Frames(10);
    Touch(man, whip, oWhip);
    EXPECT_EQ(Played("sndHit"), 2);
    // The ten frames account for the whole drop from 200 to 190, so the three whip touches took
    // nothing. The oWhipPre touch below takes the weapon's 2 and leaves 188.
    EXPECT_EQ(GetReal(man, "hp"), 190);
    Touch(man, whip, oWhipPre);
    EXPECT_EQ(GetReal(man, "hp"), 188);
}

TEST_F(Magma, ABombIsLitOnceButKickedAwayAndOutOfHandsAtEveryTouch) {
    CObjectInstance* man = Standing(100);
    // The unlit bomb must get a short fuse of 8 to 12. The lit one keeps its 30, which shows that
    // a second touch does not restart a fuse. The lit one is also held, so it must be dropped as
    // well.
    for (const auto& [armed, heldBy] : {std::pair<bool, double>{false, 0}, {true, 1}}) {
        CObjectInstance* bomb = Create(oBomb, 90, 90);
        if (armed) {
            Set(bomb, "sprite_index", res::sprite::sBombArmed);
            Set(bomb, "alarm", 30, 1);
        }
        Set(bomb, "held", heldBy);
        const int drops = Calls("scrPlayerDropItem");
        Touch(man, bomb, oBomb);
        EXPECT_EQ(GetReal(bomb, "sprite_index"), res::sprite::sBombArmed) << armed;
        // No frame has run since the touch, so the alarm still holds exactly what was set.
        const double fuse = GetReal(bomb, "alarm", 1);
        if (armed) {
            EXPECT_EQ(fuse, 30);
        } else {
            EXPECT_GE(fuse, 8);
            EXPECT_LE(fuse, 12);
        }
        EXPECT_LE(GetReal(bomb, "xVel"), -2) << armed;  // away to the left
        EXPECT_LE(GetReal(bomb, "yVel"), -2) << armed;  // and up: it was higher
        EXPECT_EQ(Calls("scrPlayerDropItem") - drops, heldBy > 0 ? 1 : 0) << armed;
        Remove({bomb});
    }
}

TEST_F(Magma, AManLosingHisFootingAtThePauseEndCanLeaveTwoBlobsInOneStep) {
    // Nothing is below him, so the loss of footing and the melting draw both apply in the same
    // step.
    CObjectInstance* man = Create(oMagmaMan, 100, 20);  // in mid-air
    Set(man, "hp", 50);
    Draws({20, 1, 1}, man);  // no ember, facing right, melting
    Frames(1);
    EXPECT_EQ(InstanceCount(oMagmaMan), 0);
    ASSERT_EQ(InstanceCount(oMagma), 2);
    std::vector<double> hps;
    gm::With(oMagma, self_, self_,
             [&](CObjectInstance* blob, CObjectInstance*) { hps.push_back(GetReal(blob, "hp")); });
    // The order in which the blobs are visited is not part of the test, so the values are sorted.
    std::sort(hps.begin(), hps.end());
    // The step's own cost comes off before he melts, so 50 is handed on as 49.
    EXPECT_EQ(hps, (std::vector<double>{49, 200}));  // the melted man's and a fresh blob's
}

}  // namespace
}  // namespace game_test
