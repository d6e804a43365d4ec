// oEnemy's contacts and Draw: stomps and hurts by player contact, whip swings, and the
// mirrored drawing of an enemy facing right.
#include <vector>

#include "game/resource_index.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Each test places an enemy and a player or whip so that they overlap, runs a frame and reads both
// sides. The order of the cases matters where they share a test, since recorded hurts and sounds
// add up.
class EnemyContact : public BasesRoom {
protected:
    // With scrPlayerHurt stubbed, its calls are recorded and the real script doesn't run. The
    // spike shoes are kept per player, and index 1 matches the index that Player gives its
    // character.
    void SetUp() override {
        StubScript("scrPlayerHurt");
        StartRoom();
        gm::SetGlobal("sndHit", 202);
        gm::SetGlobal("sndHurt", 203);
        gm::SetGlobal("hasSpikeShoes", 0, 1);
        gm::SetGlobal("empathy", 0);
    }
    // Ten hit points let the enemy survive every hit here, so what is left shows how much was
    // taken.
    CObjectInstance* Snake(const char* type = "Snake") {
        CObjectInstance* snake = Thing(oEnemy, 100, 100, type);
        Set(snake, "hp", 10);
        return snake;
    }
    // A character (the object the contact event names) with a player's variables.
    CObjectInstance* Player(float x, float y, double state, double fallTimer = 0) {
        CObjectInstance* p = Create(oCharacter, x, y);
        Set(p, "sprite_index", res::sprite::sStandLeft);
        // Set after Create, so these values win over any defaults. The yVel of 5 is a downward
        // speed, which a stomp needs and the bounce is worked out from.
        for (const auto& [name, value] : {std::pair<const char*, double>{"state", state},
                                          {"fallTimer", fallTimer},
                                          {"yVel", 5},
                                          {"xVel", 0},
                                          {"index", 1},
                                          {"dead", 0},
                                          {"swimming", 0},
                                          {"invincible", 0},
                                          {"blink", 0},
                                          {"bloodless", 0},
                                          {"hp", 4}})  // alive: it bleeds freely
            Set(p, name, value);
        return p;
    }
    // The list covers the whole test so far, so callers compare its size with a running total.
    std::vector<SStubCall> Hurts() {
        std::vector<SStubCall> calls;
        for (const SStubCall& call : StubCalls())
            if (call.script == "scrPlayerHurt") calls.push_back(call);
        return calls;
    }
};

TEST_F(EnemyContact, AFallingPlayerStompsHarderTheLongerItFell) {
    // With a fallTimer of 40 a plain stomp takes 10 - 7 = 3 points, and spike shoes triple that to
    // 9, leaving 1.
    for (const auto& [shoes, hp] : {std::pair<double, double>{0, 7}, {1, 1}}) {
        gm::SetGlobal("hasSpikeShoes", shoes, 1);
        CObjectInstance* snake = Snake();
        CObjectInstance* p = Player(108, 100, 16, 40);
        Frames(1);
        EXPECT_EQ(GetReal(snake, "hp"), hp) << shoes;
        // The bounce is -6 less a fifth of the fall speed of 5, which makes -7. The cleared
        // fallTimer means the next stomp starts from a new fall.
        EXPECT_EQ(GetReal(p, "yVel"), -6 - 0.2 * 5);
        EXPECT_EQ(GetReal(p, "fallTimer"), 0);
        EXPECT_TRUE(Hurts().empty());
        gm::Call(snake, snake, "instance_destroy");
        gm::Call(p, p, "instance_destroy");
    }
    // One hit sound for each stomp and no hurt sound, as the player takes no harm.
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{202, 202}));
}

TEST_F(EnemyContact, AContactThatIsNoStompHurtsAnUnprotectedPlayer) {
    // Each case breaks one condition of a stomp: the falling state, being higher than the enemy's
    // y + 8, or being out of the water.
    struct Case {
        float y;
        double state, swimming;
    };
    // Standing level with it; falling but at its y + 8; falling while swimming.
    for (const Case& c : {Case{110, 0, 0}, Case{108, 16, 0}, Case{100, 15, 1}}) {
        CObjectInstance* snake = Snake();
        CObjectInstance* p = Player(104, c.y, c.state);
        Set(p, "swimming", c.swimming);
        Frames(1);
        EXPECT_EQ(GetReal(snake, "hp"), 10);
        EXPECT_EQ(GetReal(p, "invincible"), 30);
        EXPECT_EQ(GetReal(p, "blink"), 30);
        // The push depends on the side. At x 104 against the enemy's 100 it is 6 to the right; the
        // player at 98 further down is pushed by -6.
        EXPECT_EQ(GetReal(p, "xVel"), 6);  // its x is not left of the snake's
        gm::Call(snake, snake, "instance_destroy");
        gm::Call(p, p, "instance_destroy");
    }
    const auto hurts = Hurts();
    ASSERT_EQ(hurts.size(), 3u);
    EXPECT_EQ(hurts[0].arguments[0], 1);
    EXPECT_EQ(hurts[0].arguments[1], 1);
    // The third argument passes on the enemy's type, so the hurt script knows what did it.
    EXPECT_EQ(hurts[0].texts[2], "Snake");
    EXPECT_EQ(InstanceCount(oBlood), 0);

    // Protected, nothing; a bat draws blood from the player it hurts.
    CObjectInstance* snake = Snake();
    CObjectInstance* p = Player(98, 110, 0);
    // A running invincibility blocks the hurt completely, so the total stays at three.
    Set(p, "invincible", 5);
    Frames(1);
    EXPECT_EQ(Hurts().size(), 3u);
    gm::Call(snake, snake, "instance_destroy");
    Set(p, "invincible", 0);
    Snake("Bat");
    Frames(1);
    EXPECT_EQ(Hurts().size(), 4u);
    EXPECT_EQ(GetReal(p, "xVel"), -6);
    EXPECT_EQ(InstanceCount(oBlood), 1);
}

TEST_F(EnemyContact, ThePlayerTouchesWithinTwelvePixelsOfTheCentre) {
    // Grows only in the touching cases, so a call in a case that should miss breaks the
    // comparison.
    size_t hurts = 0;
    for (const auto& [x, touches] :
         {std::pair<float, bool>{120, true}, {96, true}, {120.5f, false}, {95.5f, false}}) {
        // The enemy's centre is at 100 + 8 = 108. The limits are inclusive: 120 and 96 lie exactly
        // 12 away and touch, while half a pixel more on either side misses.
        CObjectInstance* snake = Snake();
        CObjectInstance* p = Player(x, 110, 0);
        Frames(1);
        hurts += touches;
        EXPECT_EQ(Hurts().size(), hurts) << x;
        EXPECT_EQ(GetReal(p, "invincible"), touches ? 30 : 0) << x;
        gm::Call(snake, snake, "instance_destroy");
        gm::Call(p, p, "instance_destroy");
    }
}

TEST_F(EnemyContact, EachWhipSwingHurtsEveryStepButNotTheRememberedOne) {
    CObjectInstance* snake = Snake();
    Set(snake, "countsAsKill", 0);
    // The swings follow their owner: a right-facing whip stays 16 px in front of him.
    Holder(92, 108);
    CObjectInstance* whip = Create(oWhip, 108, 108);
    Set(whip, "owner", 1);
    Set(whip, "damage", 2);
    // Two steps at 2 damage each bring 10 down to 6. The whip also turns countsAsKill back on,
    // which the test had switched off.
    Frames(2);
    EXPECT_EQ(GetReal(snake, "hp"), 6);
    EXPECT_EQ(GetReal(snake, "countsAsKill"), 1);
    // With the whip's id in hitItem, the same overlap does nothing more.
    Set(snake, "hitItem", gm::Id(whip));
    Frames(1);
    EXPECT_EQ(GetReal(snake, "hp"), 6);
    gm::Call(whip, whip, "instance_destroy");

    // A sprite of neither wind-up side leaves the wind-up where it is.
    CObjectInstance* pre = Create(oWhipPre, 108, 108);
    // The wind-up has an id of its own, so the remembered whip doesn't block it, and its 1 damage
    // takes 6 to 5.
    Set(pre, "owner", 1);
    Set(pre, "sprite_index", res::sprite::sWhipRight);
    Set(pre, "damage", 1);
    Frames(1);
    EXPECT_EQ(GetReal(snake, "hp"), 5);
}

TEST_F(EnemyContact, AnEnemyFacingRightIsDrawnMirroredAboutItsCell) {
    const gm::Value target = gm::Call(self_, self_, "surface_create", {320, 240});
    CObjectInstance* snake = Snake();
    // A sprite whose picture is not symmetric shows which way it was drawn.
    Set(snake, "sprite_index", res::sprite::sSpearsLeft);
    Set(snake, "image_speed", 0);
    const double x0 = GetReal(snake, "x"), y0 = GetReal(snake, "y");
    std::vector<bool> drawn[2];
    for (int facing = 0; facing < 2; ++facing) {
        Set(snake, "facing", facing);
        gm::Call(self_, self_, "surface_set_target", {target});
        // The surface is cleared to zero, colour and alpha, so any pixel that reads non-zero was
        // drawn by the enemy.
        gm::Call(self_, self_, "draw_clear_alpha", {0, 0});
        // Runs the Draw event alone, with the surface as its target, so nothing else in the room
        // gets into the picture.
        Perform(snake, 8, 0);
        gm::Call(self_, self_, "surface_reset_target");
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn[facing].push_back(
                    gm::Call(self_, self_, "surface_getpixel_ext", {target, x0 + x, y0 + y})
                        .Real() != 0);
    }
    bool asymmetric = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Pixels are stored row by row, so (x, y) is at y * 16 + x. Column 3 facing left must
            // match column 12 facing right.
            const bool left = drawn[0][size_t(y * 16 + x)];
            asymmetric = asymmetric || left != drawn[0][size_t(y * 16 + 15 - x)];
            EXPECT_EQ(drawn[1][size_t(y * 16 + 15 - x)], left) << x << "," << y;
        }
    // A symmetric picture would pass the mirror check even if it were never flipped, so the sprite
    // itself has to differ from its mirror image.
    EXPECT_TRUE(asymmetric) << "sSpearsLeft reads the same both ways";
}

}  // namespace
}  // namespace game_test
