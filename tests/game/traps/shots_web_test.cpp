// The web shot's flight, settling and the web it leaves; the web's fading and burning and
// what it holds fast.
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The fixture for the flying shot. Shot gives a known path to the tests that need exact steps,
// while the test of creation uses Create directly to see the drawn values.
class WebShot : public EffectsRoom {
protected:
    // A shot at rest in the air with `life` steps of flight.
    CObjectInstance* Shot(float x, float y, double life) {
        // Create draws random speeds and a random life, so all three are overwritten before the
        // first step. A test that wants movement sets its speed after this call.
        CObjectInstance* shot = Create(oWebBall, x, y);
        Set(shot, "xVel", 0);
        Set(shot, "yVel", 0);
        Set(shot, "life", life);
        return shot;
    }
};

TEST_F(WebShot, CreateDrawsItsSpeedsAndFlightTimeAndStaysProtected) {
    // The values are drawn at random, so eight shots are tried against the ranges. yVel may be a
    // fraction above -4 and up to -1; xVel is a whole number from 1 to 3 either way; life is a
    // whole number from 20 to 100.
    for (int k = 0; k < 8; ++k) {
        CObjectInstance* shot = Create(oWebBall, 100, 100);
        const double yVel = GetReal(shot, "yVel"), xVel = GetReal(shot, "xVel");
        const double life = GetReal(shot, "life");
        EXPECT_TRUE(yVel > -4 && yVel <= -1) << yVel;
        EXPECT_TRUE(std::abs(xVel) >= 1 && std::abs(xVel) <= 3 && xVel == int(xVel)) << xVel;
        EXPECT_TRUE(life >= 20 && life <= 100 && life == int(life)) << life;
        EXPECT_EQ(GetReal(shot, "invincible"), 1);
        gm::Call(shot, shot, "instance_destroy");
    }
}

TEST_F(WebShot, AShotThatHitsNothingFliesItsLifeFormsAndBecomesAFadingWeb) {
    CObjectInstance* shot = Shot(200, 60, 3);
    const int32_t id = IdOf(shot);
    // With a life of 3 the shot still looks like a ball after three steps, and the fourth turns it
    // into the forming web. A check one step earlier or later would miss the change.
    Frames(3);
    EXPECT_EQ(GetReal(shot, "sprite_index"), res::sprite::sWebBall);
    Frames(1);
    EXPECT_EQ(GetReal(shot, "sprite_index"), res::sprite::sWebCreate);
    // Read while the shot still lives, because the web is placed from the shot's last position and
    // the shot is gone by then.
    const double x = GetReal(shot, "x");
    EXPECT_EQ(FramesUntilGone(id, 10), 5);
    ASSERT_EQ(InstanceCount(oWeb), 1);
    CObjectInstance* web = First(oWeb);
    // A web left by a shot begins with dying at 1, so it fades; one made directly stays.
    EXPECT_EQ(GetReal(web, "dying"), 1);
    EXPECT_EQ(GetReal(web, "x"), x - 8);
    // Still falling while it formed: 0.2 more each of its eight steps.
    EXPECT_NEAR(GetReal(web, "y"), 60 + 0.2 * (1 + 2 + 3 + 4 + 5 + 6 + 7) - 8, 1e-3);
}

TEST_F(WebShot, AShotLeavingTheRoomLeavesNoWeb) {
    CObjectInstance* shot = Shot(630, 100, 50);
    // One step at 20 px takes it from 630 to 650, while its life still has many steps left.
    Set(shot, "xVel", 20);
    const int32_t id = IdOf(shot);
    Frames(2);
    EXPECT_FALSE(Live(id));
    // Sixty steps are more than the shot's life of 50, so a web put off until the end of that life
    // would show up here.
    Frames(60);
    EXPECT_EQ(InstanceCount(oWeb), 0);
}

TEST_F(WebShot, ItSettlesOnWhatItStrikesButNotItsCannonOrAGiantSpider) {
    Cells(96, 96, {"#"});
    // Each case gives the object to strike, the type text it carries and whether the shot settles
    // on it. The brick has no type because it comes from Cells.
    const struct {
        int object;
        const char* type;
        bool settles;
    } cases[] = {{oBrick, "", true},
                 {oRock, "Rock", true},
                 {oWebCannon, "Web Cannon", false},
                 {oSnake, "Snake", true},
                 {oGiantSpider, "Giant Spider", false}};
    for (const auto& c : cases) {
        // The brick was laid once by Cells, so there is no target to make or to destroy for that
        // case. The other targets stand at x 208, away from the brick, so each shot meets one
        // thing.
        CObjectInstance* target = c.object == oBrick ? nullptr : Thing(c.object, 208, 104, c.type);
        const float x = c.object == oBrick ? 104 : 208;
        CObjectInstance* shot = Shot(x, 104, 50);
        // A small speed that is not zero makes the result readable: a shot that settles has xVel
        // 0, one that passes keeps its 1.
        Set(shot, "xVel", 1);
        Set(shot, "yVel", -0.1);
        Frames(1);
        EXPECT_EQ(GetReal(shot, "sprite_index") == res::sprite::sWebCreate, c.settles) << c.type;
        EXPECT_EQ(GetReal(shot, "xVel"), c.settles ? 0 : 1) << c.type;
        gm::Call(shot, shot, "instance_destroy");
        if (target) gm::Call(target, target, "instance_destroy");
        Frames(1);
    }
}

// The fixture for the web itself. Tests set dying to choose what the web does and then count steps
// or look at what it caught.
class Web : public EffectsRoom {
protected:
    // The tests pass 0 for a web that stays, 1 for a fading one and 20 for a burning one.
    CObjectInstance* At96(double dying) {
        CObjectInstance* web = Create(oWeb, 96, 96);
        Set(web, "dying", dying);
        return web;
    }
};

TEST_F(Web, APlacedWebStaysAFadingOneGoesInIts550thStepABurningOneInIts28th) {
    // The placed web stands at x 300 as a control: it lives through the same 550 steps as the
    // fading one and must keep its full alpha and its life of 12.
    CObjectInstance* placed = Create(oWeb, 300, 96);
    EXPECT_EQ(GetReal(placed, "life"), 12);
    const int32_t fading = IdOf(At96(1));
    Frames(1);
    EXPECT_EQ(GetReal(Live(fading), "image_alpha"), 1);
    // One step has already run, so 549 more make the 550th the last.
    EXPECT_EQ(FramesUntilGone(fading, 600), 549);
    EXPECT_EQ(GetReal(placed, "image_alpha"), 1);
    EXPECT_EQ(GetReal(placed, "life"), 12);

    const int32_t burning = IdOf(At96(20));
    std::vector<double> depths;
    int steps = 0;
    // The limit of 40 ends the loop if the web never goes; the check for 28 then fails instead of
    // the test hanging.
    while (Live(burning) && steps < 40) {
        Frames(1);
        ++steps;
        // The flames are looked at after each step, so one that lives for several steps adds its
        // depth several times.
        gm::With(oBurn, self_, self_, [&](CObjectInstance* burn, CObjectInstance*) {
            depths.push_back(gm::GetReal(burn, "depth"));
        });
    }
    EXPECT_EQ(steps, 28);
    // With no flames at all the loop below would check nothing and pass, so an empty list has to
    // fail first.
    ASSERT_FALSE(depths.empty());
    for (double depth : depths)
        EXPECT_EQ(depth, 199);
}

TEST_F(Web, ItHoldsItemsAndCreaturesFastButPassesRopesHeldItemsAndSpiders) {
    // held is the value given to the thing beforehand; stops is whether the web is expected to
    // take its speed away.
    struct Case {
        int object;
        const char* type;
        bool held, stops;
    };
    // The second case is an oRock with the type text "Rope", and it passes through. It is the type
    // text, not the object, that sets it apart from the first case.
    const Case cases[] = {{oRock, "Rock", false, true},   {oRock, "Rope", false, false},
                          {oRock, "Rock", true, false},   {oSpider, "Spider", false, false},
                          {oSnake, "Snake", false, true}, {oGoldBar, "Gold Bar", false, true}};
    for (const Case& c : cases) {
        At96(0);
        CObjectInstance* thing = Thing(c.object, 100, 100, c.type);
        // Without gravity the web is what can change the vertical speed, so a stopped thing reads
        // exactly 0.
        Set(thing, "myGrav", 0);
        Set(thing, "held", c.held ? 1 : 0);
        // The second round starts again with fresh speed at the same place, so the web has to stop
        // the thing each step and not just on first contact.
        for (int k = 0; k < 2; ++k) {
            Set(thing, "xVel", 0.5);
            Set(thing, "yVel", 0.5);
            Frames(1);
            Set(thing, "x", 100);
            Set(thing, "y", 100);
            EXPECT_EQ(GetReal(thing, "xVel"), c.stops ? 0 : 0.5) << c.type << c.held;
            EXPECT_EQ(GetReal(thing, "yVel") == 0, c.stops) << c.type << c.held;
        }
        gm::Call(thing, thing, "instance_destroy");
        // The next case makes its own web at the same place; an old one left there would lie over
        // it.
        gm::Call(First(oWeb), First(oWeb), "instance_destroy");
        Frames(1);
    }
}

TEST_F(Web, ALivingShopkeeperIsPutInStateTwoADeadOneOnlyStopped) {
    // A body in the web keeps falling into it between the web's stops, so a dead keeper there
    // counts as stunned (a moving body) by his own Step.
    for (const auto& [hp, status] : {std::pair<double, double>{1, 2}, {0, 98}}) {
        At96(0);
        CObjectInstance* keeper = Creature(oShopkeeper, 96, 96, "Shopkeeper", hp);
        // The living keeper starts in status 0 and must come to 2. The dead one has hp 0, starts
        // in 99 and ends the step in 98, so the web did not put him in 2.
        Set(keeper, "status", hp > 0 ? 0 : 99);
        Set(keeper, "xVel", 2);
        Frames(1);
        EXPECT_EQ(GetReal(keeper, "status"), status) << hp;
        EXPECT_EQ(GetReal(keeper, "xVel"), 0) << hp;
        gm::Call(keeper, keeper, "instance_destroy");
        gm::Call(First(oWeb), First(oWeb), "instance_destroy");
        Frames(1);
    }
}

TEST_F(Web, WaterLasersAndMagmaMenEndItAndRubbleFreezesInIt) {
    Cells(96, 96, {"W"});
    // The four webs lie about 100 px apart, so each one meets a single thing and one step is
    // enough to judge them all.
    const int32_t wet = IdOf(At96(0));
    const int32_t lasered = IdOf(Create(oWeb, 200, 96));
    Create(oLaser, 208, 104);
    const int32_t melted = IdOf(Create(oWeb, 300, 96));
    // On a floor and in a state its own Step leaves alone, the man neither melts nor walks off.
    Cells(300, 112, {"#"});
    CObjectInstance* man = Creature(oMagmaMan, 300, 96, "Magma Man", 10);
    // The speed of 1 set next shows whether the web touched him: it must be 0 after the step even
    // though that same web is gone.
    Set(man, "status", 2);
    Set(man, "xVel", 1);
    Create(oWeb, 400, 96);
    // The leaf stands for rubble: both its fall and its animation must stop.
    CObjectInstance* leaf = Create(oLeaf, 408, 100);
    Frames(1);
    EXPECT_FALSE(Live(wet));
    EXPECT_FALSE(Live(lasered));
    EXPECT_FALSE(Live(melted));
    EXPECT_EQ(GetReal(man, "xVel"), 0);
    EXPECT_EQ(GetReal(leaf, "yVel"), 0);
    EXPECT_EQ(GetReal(leaf, "image_speed"), 0);
}

}  // namespace
}  // namespace game_test
