// The jar and the skull: their breaking bounces off walls and floors, the block and lava tests,
// the one content a jar gives and whom it leaves alone, and the whip sparing the skull.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr int kCollision = 4;

class ConcreteJar : public EffectsRoom {
protected:
    void SetUp() override {
        StubScript("playSoundAt");
        // Draws answer their highest value unless the chosen content's draw is due: then 1.
        StubScript("rand", [this](const SStubCall& call) {
            const double low = call.arguments.at(0), high = call.arguments.at(1);
            if (low == 1 && high == contentHigh_ && ++seen_ == contentCall_) return 1.0;
            return high;
        });
        EffectsRoom::SetUp();
        Cells(0, 160, {"##########", "##########"});
        Cells(128, 48, {"#", "#", "#"});
    }
    // The n-th rand(1, high) of the contents chain comes out 1.
    void Content(double high, int n) {
        contentHigh_ = high;
        contentCall_ = n;
        seen_ = 0;
    }
    CObjectInstance* Flying(int object, float x, float y, double xVel, double yVel) {
        CObjectInstance* item = Create(object, x, y);
        Set(item, "xVel", xVel);
        Set(item, "yVel", yVel);
        return item;
    }
    bool Alive(int32_t id) { return CallReal("instance_exists", {double(id)}) > 0.5; }
    int Count(int object) { return InstanceCount(object); }

    double contentHigh_ = 0;
    int contentCall_ = 0, seen_ = 0;
};

TEST_F(ConcreteJar, AWallBreaksAJarAboveThreeAndASkullAboveTwo) {
    struct Case {
        int object;
        double xVel;
        bool breaks;
    };
    for (const Case& c :
         {Case{oJar, 3, false}, {oJar, 3.5, true}, {oSkull, 2, false}, {oSkull, 2.5, true}}) {
        // Its right edge ends the move against the wall at x 128.
        CObjectInstance* item = Flying(c.object, float(124 - c.xVel), 80, c.xVel, 0);
        const int32_t id = IdOf(item);
        Frames(1);
        EXPECT_EQ(!Alive(id), c.breaks) << c.object << " at " << c.xVel;
        if (!c.breaks) {
            EXPECT_DOUBLE_EQ(GetReal(item, "xVel"), -c.xVel / 2);
            gm::Call(item, item, "instance_destroy");
        }
        Frames(1);
    }
}

TEST_F(ConcreteJar, OnTheFloorAJarBouncesAtThreeBreaksAboveAndStopsAtOne) {
    struct Case {
        double landing;  // yVel after this Step's gravity
        bool breaks;
        double after;
    };
    for (const Case& c : {Case{3, false, -1.5}, {3.2, true, 0}, {1, false, 0}, {0.8, false, 0}}) {
        CObjectInstance* jar = Flying(oJar, 60, 154, 0, c.landing - 0.6);
        Set(jar, "breakPieces", 0);
        const int32_t id = IdOf(jar);
        Frames(1);
        EXPECT_EQ(!Alive(id), c.breaks) << c.landing;
        if (!c.breaks) {
            EXPECT_NEAR(GetReal(jar, "yVel"), c.after, 1e-9) << c.landing;
            gm::Call(jar, jar, "instance_destroy");
        }
        Frames(1);
    }
}

TEST_F(ConcreteJar, AnOriginInsideABlockBreaksAJarNotASkull) {
    const int32_t jar = IdOf(Flying(oJar, 136, 72, 0, 0));
    const int32_t skull = IdOf(Flying(oSkull, 136, 88, 0, 0));
    Frames(1);
    EXPECT_FALSE(Alive(jar));
    EXPECT_TRUE(Alive(skull));
}

TEST_F(ConcreteJar, InLavaItSinksAndBreaksOnceCoveredFivePixels) {
    Cells(16, 96, {"L"});
    CObjectInstance* jar = Flying(oJar, 24, 100, 0, 0);
    const int32_t id = IdOf(jar);
    Frames(1);
    EXPECT_NEAR(GetReal(jar, "y"), 100.05, 1e-4);  // positions are single precision
    EXPECT_EQ(GetReal(jar, "yVel"), 0);
    Frames(17);
    EXPECT_TRUE(Alive(id));
    Frames(4);
    EXPECT_FALSE(Alive(id));
}

TEST_F(ConcreteJar, AJarGivesOneContentAtMost) {
    Content(3, 7);  // after the six sideways draws of the pieces: a gold chunk, nothing more
    Set(Flying(oJar, 60, 100, 0, 0), "breakObject", -1);
    gm::Call(First(oJar), First(oJar), "instance_destroy");
    EXPECT_EQ(Count(oGoldChunk), 1);
    EXPECT_EQ(Count(oGoldNugget) + Count(oSpider) + Count(oSnake) + Count(oRubyBig), 0);
    EXPECT_EQ(Count(oRubbleSmall), 3);
}

TEST_F(ConcreteJar, ASpiderOutOfAJarIgnoresTheBulletThatBrokeItNotAFall) {
    Content(6, 2);  // the second rand(1, 6): the spider
    CObjectInstance* jar = Flying(oJar, 60, 100, 0, 0);
    CObjectInstance* bullet = Create(oBullet, 60, 100);
    gm::Call(jar, bullet, "event_perform", {kCollision, oBullet});
    ASSERT_EQ(Count(oSpider), 1);
    EXPECT_EQ(GetReal(First(oSpider), "hitItem"), IdOf(bullet));
    gm::Call(First(oSpider), First(oSpider), "instance_destroy");
    Frames(1);

    Content(6, 2);
    Flying(oJar, 60, 150, 0, 6);  // lands far too fast
    Frames(1);
    ASSERT_EQ(Count(oSpider), 1);
    EXPECT_EQ(GetReal(First(oSpider), "hitItem"), -1);
}

TEST_F(ConcreteJar, AWhippedSkullDoesNotBreakAWhippedJarDoes) {
    CObjectInstance* skull = Flying(oSkull, 60, 152, 0, 0);
    CObjectInstance* jar = Flying(oJar, 90, 150, 0, 0);
    CObjectInstance* whip = Create(oWhip, 60, 152);
    const int32_t skullId = IdOf(skull), jarId = IdOf(jar);
    gm::Call(skull, whip, "event_perform", {kCollision, oWhip});
    gm::Call(jar, whip, "event_perform", {kCollision, oWhip});
    EXPECT_TRUE(Alive(skullId));
    EXPECT_FALSE(Alive(jarId));
}

}  // namespace
}  // namespace game_test
