// The explosion: its life, the damage it repeats on creatures and the damsel, magma men,
// bombs, items and treasure flung, and blocks broken with their tiles, treasure and spikes.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

class Explosion : public EffectsRoom {
protected:
    // A blast at (100, 100); its 48 x 48 reach covers 76 to 124 each way.
    int32_t Blast(float x = 100, float y = 100) { return IdOf(Create(oExplosion, x, y)); }
    // Steps once with every held instance put back where it stood.
    void HeldFrames(int count, std::initializer_list<CObjectInstance*> held) {
        std::vector<std::pair<double, double>> at;
        for (CObjectInstance* h : held)
            at.emplace_back(GetReal(h, "x"), GetReal(h, "y"));
        for (int k = 0; k < count; ++k) {
            Frames(1);
            size_t n = 0;
            for (CObjectInstance* h : held) {
                Set(h, "x", at[n].first);
                Set(h, "y", at[n].second);
                ++n;
            }
        }
    }
};

TEST_F(Explosion, ItShakesSoundsAndDiesInItsThirteenthStep) {
    const int32_t blast = Blast();
    EXPECT_EQ(GetReal(Live(blast), "image_speed"), 0.8f);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{kSndExplosion});
    EXPECT_EQ(GetGlobalReal("shake"), 5);
    EXPECT_EQ(FramesUntilGone(blast, 20), 13);
}

TEST_F(Explosion, ItHurtsThrowsAndBurnsWhateverStaysInsideUnlessProtected) {
    CObjectInstance* snake = Creature(oEnemy, 104, 92, "Snake", 100);  // right of the blast
    CObjectInstance* damsel = Thing(oDamsel, 92, 96, "Damsel");        // left of it
    Set(damsel, "hp", 400);
    Set(damsel, "invincible", 0);
    CObjectInstance* guarded = Creature(oEnemy, 96, 80, "Snake", 100);
    Set(guarded, "invincible", 1);
    CObjectInstance* spared = Thing(oDamsel, 100, 110, "Damsel");
    Set(spared, "hp", 4);
    Set(spared, "invincible", 1);
    Blast();
    HeldFrames(3, {snake, damsel, guarded, spared});
    EXPECT_EQ(GetReal(snake, "hp"), 10);
    EXPECT_EQ(GetReal(damsel, "hp"), 100);
    const double snakeX = GetReal(snake, "xVel"), damselX = GetReal(damsel, "xVel");
    EXPECT_TRUE(snakeX >= 4 && snakeX <= 6 && snakeX == int(snakeX)) << snakeX;
    EXPECT_TRUE(damselX >= -6 && damselX <= -4) << damselX;
    EXPECT_EQ(GetReal(snake, "burning"), 50);
    EXPECT_EQ(GetReal(damsel, "burning"), 50);
    EXPECT_EQ(GetReal(damsel, "status"), 2);
    EXPECT_EQ(GetReal(guarded, "hp"), 100);
    EXPECT_EQ(GetReal(guarded, "burning"), 0);
    EXPECT_EQ(GetReal(guarded, "xVel"), 0);
    EXPECT_EQ(GetReal(spared, "hp"), 4);
    EXPECT_EQ(GetReal(spared, "burning"), 0);
    EXPECT_EQ(GetReal(spared, "status"), 0);
}

// The flash is the reach: it grows from a round core that still reaches every block around
// the bomb to the blast's whole reach and shrinks again, so a creature is hurt in the steps its
// drawn frames cover it. Each case puts the creature's box corner nearest the blast at the
// offset and lists the steps it is hurt in. A unit test of the blast: each creature is placed by
// hand, since no walk stops a box's corner on an exact offset.
TEST_F(Explosion, ACreatureIsHurtInTheStepsTheFlashCoversIt) {
    const struct {
        double dx, dy;
        std::vector<int> hurt;
    } cases[] = {
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // the core, every step it lives
        {-18, -18, {4, 5, 6}},  // at the rim: only the two widest frames, steps 4 to 6
        {23, -6, {4, 5, 6}},
        {-24, 5, {4, 5, 6}},
        {17, 17, {}},  // the round flash leaves the box's corners alone
        {21, 21, {}},
    };
    for (const auto& c : cases) {
        CObjectInstance* snake = Creature(oEnemy, 100, 100, "Snake", 1000);
        // Its box's near corner put on the offset, right and down of it for a positive one.
        const double left = GetReal(snake, "bbox_left"), right = GetReal(snake, "bbox_right");
        const double top = GetReal(snake, "bbox_top"), bottom = GetReal(snake, "bbox_bottom");
        Set(snake, "x", 100 + c.dx - (c.dx >= 0 ? left : right) + 100);
        Set(snake, "y", 100 + c.dy - (c.dy >= 0 ? top : bottom) + 100);
        const int32_t blast = Blast();
        std::vector<int> hurt;
        for (int step = 1; Live(blast) && step <= 20; ++step) {
            const double hp = GetReal(snake, "hp");
            HeldFrames(1, {snake});
            Set(snake, "invincible", 0);
            if (GetReal(snake, "hp") < hp) hurt.push_back(step);
        }
        EXPECT_EQ(hurt, c.hurt) << c.dx << ", " << c.dy;
        gm::Call(snake, snake, "instance_destroy");
        Frames(1);
    }
}

TEST_F(Explosion, AMagmaManSplitsIntoTwoBlobsWhateverItsProtection) {
    for (double invincible : {0, 1}) {
        // On a floor and in a state its own Step leaves alone, it neither melts nor walks off.
        Create(oBrick, 96, 108);
        CObjectInstance* man = Creature(oMagmaMan, 96, 92, "Magma Man", 10);
        Set(man, "invincible", invincible);
        Set(man, "status", 2);
        Set(man, "xVel", 0);
        const int32_t id = IdOf(man), blast = Blast();
        Frames(1);
        EXPECT_FALSE(Live(id));
        ASSERT_EQ(InstanceCount(oMagma), 2) << invincible;
        gm::With(oMagma, self_, self_, [](CObjectInstance* blob, CObjectInstance* o) {
            const double yVel = gm::GetReal(blob, "yVel");
            EXPECT_TRUE(yVel >= -3 && yVel <= -1 && yVel == int(yVel)) << yVel;
            EXPECT_EQ(gm::GetReal(blob, "x"), 104);
            EXPECT_EQ(gm::GetReal(blob, "y"), 88);
            gm::Call(blob, o, "instance_destroy");
        });
        gm::Call(Live(blast), Live(blast), "instance_destroy");
        Frames(1);
    }
}

TEST_F(Explosion, ABombInsideIsLitAgainEachStepAndThrownClear) {
    CObjectInstance* above = Thing(oBomb, 110, 90, "Bomb");
    CObjectInstance* level = Thing(oBomb, 90, 100, "Bomb");
    CObjectInstance* away = Thing(oBomb, 300, 100, "Bomb");  // what its own step leaves
    for (CObjectInstance* bomb : {above, level, away}) {
        Set(bomb, "myGrav", 0);
        Set(bomb, "enemyID", 12345);
    }
    Set(level, "yVel", 1.5);
    Blast();
    for (int k = 0; k < 3; ++k) {
        for (CObjectInstance* bomb : {level, away})
            Set(bomb, "yVel", 1.5);
        HeldFrames(1, {above, level, away});
        for (CObjectInstance* bomb : {above, level}) {
            EXPECT_EQ(GetReal(bomb, "sprite_index"), res::sprite::sBombArmed);
            EXPECT_EQ(GetReal(bomb, "enemyID"), 0);
            const double fuse = GetReal(bomb, "alarm", 1);
            EXPECT_TRUE(fuse >= 4 && fuse <= 8) << fuse;
        }
        const double up = GetReal(above, "yVel");
        EXPECT_TRUE(up >= -4 && up <= -2 && up == int(up)) << up;
        EXPECT_EQ(GetReal(level, "yVel"), GetReal(away, "yVel"));
        const double right = GetReal(above, "xVel"), left = GetReal(level, "xVel");
        EXPECT_TRUE(right >= 2 && right <= 4) << right;
        EXPECT_TRUE(left >= -4 && left <= -2) << left;
    }
}

TEST_F(Explosion, ItemsAreFlungByTypeAndLetGoOf) {
    struct Case {
        float x, y;
        const char* type;
        double falling;
        double yVel;  // after the hit; NAN when the item is gone
        double xLow, xHigh;
    };
    const Case cases[] = {
        {100, 100, "Rock", 0, 6, 4, 6},   // exactly level: down and right
        {90, 90, "Rock", 0, -6, -6, -4},  // above and left
        {100, 100, "Rope", 1, 0, 0, 0},   // an unrolling rope is left alone
        {100, 100, "Rope", 0, 6, 4, 6},   // a rope at rest is not
        {100, 100, "Jar", 0, NAN, 0, 0},  // fragile kinds break
        {100, 100, "Arrow", 0, NAN, 0, 0},
    };
    for (const Case& c : cases) {
        CObjectInstance* item = Thing(oRock, c.x, c.y, c.type);
        Set(item, "myGrav", 0);
        Set(item, "falling", c.falling);
        const int32_t id = IdOf(item), blast = Blast();
        Frames(1);
        if (std::isnan(c.yVel)) {
            EXPECT_FALSE(Live(id)) << c.type;
        } else {
            ASSERT_TRUE(Live(id)) << c.type;
            EXPECT_EQ(GetReal(item, "yVel"), c.yVel) << c.type;
            const double xVel = GetReal(item, "xVel");
            EXPECT_TRUE(xVel >= c.xLow && xVel <= c.xHigh) << c.type << " " << xVel;
            gm::Call(item, item, "instance_destroy");
        }
        gm::Call(Live(blast), Live(blast), "instance_destroy");
        Frames(1);
    }
    // A held item is taken from its holder's hands.
    CObjectInstance* holder = Holder(100, 100);
    CObjectInstance* rock = Thing(oRock, 100, 100, "Rock");
    Hold(holder, rock);
    Blast();
    Frames(1);
    EXPECT_EQ(GetReal(rock, "held"), 0);
    EXPECT_EQ(GetReal(holder, "holdItem"), 0);
}

TEST_F(Explosion, TreasureIsPushedAwayOnEachAxisItIsNotLevelOn) {
    CObjectInstance* level = Thing(oGoldBar, 100, 100, "Gold Bar");
    CObjectInstance* aside = Thing(oGoldBar, 110, 90, "Gold Bar");
    for (CObjectInstance* bar : {level, aside})
        Set(bar, "state", 0);
    Blast();
    Frames(1);
    EXPECT_EQ(GetReal(level, "xVel"), 0);
    EXPECT_EQ(GetReal(level, "yVel"), 0);
    EXPECT_EQ(GetReal(aside, "yVel"), -6);
    const double xVel = GetReal(aside, "xVel");
    EXPECT_TRUE(xVel >= 4 && xVel < 6) << xVel;
}

TEST_F(Explosion, ABlockGoesWithItsTwoTilesAndWakesTreasureAndDropsLooseSpikes) {
    Create(oBrick, 92, 92);
    AddTile(92, 76, 3);   // on top: covers (93, 91)
    AddTile(92, 108, 3);  // hanging below: covers (93, 108)
    AddTile(92, 76, 4);   // another layer stays
    CObjectInstance* bar = Thing(oGoldBar, 300, 100, "Gold Bar");
    Set(bar, "state", 0);
    Create(oSpikes, 92, 76);  // stood on the brick
    Blast();
    Frames(1);
    EXPECT_EQ(InstanceCount(oBrick), 0);
    EXPECT_FALSE(TileAt(3, 93, 91));
    EXPECT_FALSE(TileAt(3, 93, 108));
    EXPECT_TRUE(TileAt(4, 93, 91));
    EXPECT_EQ(GetReal(bar, "state"), 1);
    EXPECT_EQ(InstanceCount(oSpikes), 0);
}

TEST_F(Explosion, AnInvincibleBlockStaysYetTreasureWakesAndUnsupportedSpikesGo) {
    CObjectInstance* brick = Create(oBrick, 92, 92);
    Set(brick, "invincible", 1);
    AddTile(92, 76, 3);
    Create(oBrick, 300, 200);
    CObjectInstance* kept = Create(oSpikes, 300, 184);  // a block under it
    const int32_t keptId = IdOf(kept);
    Create(oSpikes, 400, 100);  // nothing under it
    CObjectInstance* bar = Thing(oGoldBar, 300, 100, "Gold Bar");
    Set(bar, "state", 0);
    Blast();
    Frames(1);
    EXPECT_EQ(InstanceCount(oBrick), 2);
    EXPECT_TRUE(TileAt(3, 93, 91));
    EXPECT_EQ(GetReal(bar, "state"), 1);
    EXPECT_EQ(InstanceCount(oSpikes), 1);
    EXPECT_TRUE(Live(keptId));
}

TEST_F(Explosion, OutsideALevelRoomOnlyABlastNearAViewBreaksBlocks) {
    gm::SetGlobal("freezeRegion", 1);
    // The views end at y 240: 21 px beyond the margin of 20, and within it.
    for (const auto& [y, breaks] : {std::pair<float, bool>{261, false}, {255, true}}) {
        Create(oBrick, 92, y - 8);
        Create(oSpikes, 400, 100);
        const int32_t blast = Blast(100, y);
        Frames(1);
        EXPECT_EQ(InstanceCount(oBrick), breaks ? 0 : 1) << y;
        EXPECT_EQ(InstanceCount(oSpikes), breaks ? 0 : 1) << y;
        gm::Call(Live(blast), Live(blast), "instance_destroy");
        gm::With(kTargetAll, self_, self_, [](CObjectInstance* s, CObjectInstance* o) {
            if (gm::GetReal(s, "object_index") == oBrick ||
                gm::GetReal(s, "object_index") == oSpikes)
                gm::Call(s, o, "instance_destroy");
        });
        Frames(1);
    }
}

TEST_F(Explosion, ABoulderBreaksIntoTanRubbleAndIsRemoved) {
    const int32_t boulder = IdOf(Thing(oBoulder, 92, 92, ""));
    Blast();
    Frames(1);
    EXPECT_FALSE(Live(boulder));
    EXPECT_EQ(InstanceCount(oRubble), 3);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 6);
    EXPECT_LE(InstanceCount(oRock), 3);
    EXPECT_EQ(GetReal(First(oRubble), "sprite_index"), res::sprite::sRubbleTan);
    EXPECT_EQ(GetReal(First(oRubbleSmall), "sprite_index"), res::sprite::sRubbleTanSmall);
}

TEST_F(Explosion, WebsAndBarrierEmittersInsideGo) {
    const int32_t web = IdOf(Create(oWeb, 92, 92));
    const int32_t emitter = IdOf(Create(oBarrierEmitter, 100, 84));
    Blast();
    Frames(1);
    EXPECT_FALSE(Live(web));
    EXPECT_FALSE(Live(emitter));
}

}  // namespace
}  // namespace game_test
