// oEnemy's Create, Step (out of sight, carried, water, lava, spears, spikes, the altar, a
// thrown stunned enemy), End Step, Destroy and Outside Room, run by the game loop.
#include "game/resource_index.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The tests place enemies by hand, run a few frames and read the variables back. The two stubbed
// scripts only have their calls recorded, so a change in an enemy comes from its own events.
class EnemyBase : public BasesRoom {
protected:
    // The stubs and the game edit are set before StartRoom, which builds the game from them. The
    // sound globals get distinct numbers so that a recorded sound can be told apart.
    void SetUp() override {
        StubScript("scrItemHit");
        StubScript("scrGetFavorMsg");
        // Spears standing alone: their own Step would take them away without their block.
        editGame = [](SPackGame& game) {
            std::erase_if(game.objects[size_t(oSpearsLeft)].events,
                          [](const SPackEvent& e) { return e.type == 3 && e.number == 0; });
        };
        StartRoom();
        gm::SetGlobal("freezeRegion", 1);
        gm::SetGlobal("favor", 0);
        gm::SetGlobal("shake", 0);
        gm::SetGlobal("sndSplash", 201);
        gm::SetGlobal("sndHit", 202);
    }
    // The variables are set after creation, so they replace whatever the enemy's Create chose.
    // With no speed and no invincibility, later movement or damage is due to the thing under test.
    // Status 98 is stunned and 99 dead, as the Create test shows.
    CObjectInstance* Enemy(int object, float x, float y, const char* type, double status = 0) {
        CObjectInstance* enemy = Thing(object, x, y, type);
        Set(enemy, "status", status);
        Set(enemy, "xVel", 0);
        Set(enemy, "yVel", 0);
        Set(enemy, "invincible", 0);
        return enemy;
    }
    // Counts from the start of the test, so a later check of the same number means that no further
    // call was made.
    int Calls(const char* script) {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == script;
        return n;
    }
};

TEST_F(EnemyBase, CreateGivesTheSharedDefaults) {
    CObjectInstance* snake = Create(oEnemy, 100, 100);
    const std::pair<const char*, double> expected[] = {
        {"hp", 1},       {"sacCount", 20},     {"stunTime", 200},     {"favor", 1},
        {"flying", 0},   {"shaking", 0},       {"bounceFactor", 0.5}, {"frictionFactor", 0.3},
        {"heavy", 1},    {"myGravWater", 0.2}, {"countsAsKill", 1},   {"bloodLeft", 4},
        {"STUNNED", 98}, {"DEAD", 99},         {"RIGHT", 1},          {"canPickUp", 1}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(GetReal(snake, name), value) << name;
    EXPECT_EQ(gm::Get(snake, "type").Text(), std::string("None"));
}

TEST_F(EnemyBase, ACarriedEnemySitsAboveItsCarriersHandsUntilItWakes) {
    CObjectInstance* holder = Holder(100, 100);
    CObjectInstance* caveman = Enemy(oEnemy, 40, 40, "Caveman", 98);
    Hold(holder, caveman);
    // The holder stands at (100, 100). Facing 18 puts the enemy at x - 12 = 88 and facing 19 at x
    // - 4 = 96. Its y is 100 - 12 = 88, except in state 12 with a speed below 2, where it sits two
    // pixels lower at 90; the speeds 1.9 and -2 lie on either side of that limit.
    struct Case {
        double facing, state, xVel, x, y, facingAfter;
    };
    for (const Case& c : {Case{18, 0, 0, 88, 88, 0}, Case{19, 0, 0, 96, 88, 1},
                          Case{19, 12, 1.9, 96, 90, 1}, Case{18, 12, -2, 88, 88, 0}}) {
        Set(holder, "facing", c.facing);
        Set(holder, "state", c.state);
        Set(holder, "xVel", c.xVel);
        Frames(1);
        EXPECT_EQ(GetReal(caveman, "x"), c.x) << c.facing;
        EXPECT_EQ(GetReal(caveman, "y"), c.y) << c.state << " " << c.xVel;
        EXPECT_EQ(GetReal(caveman, "facing"), c.facingAfter);
        EXPECT_EQ(GetReal(caveman, "depth"), 1);
        EXPECT_EQ(GetReal(caveman, "held"), 1);
    }
    // Any status that is neither stunned nor dead ends the carrying. Depth 1 belongs to a held
    // enemy and 60 to a free one, so both values change together.
    Set(caveman, "status", 3);  // it wakes
    Frames(1);
    EXPECT_EQ(GetReal(caveman, "held"), 0);
    EXPECT_EQ(GetReal(caveman, "depth"), 60);

    // A carrier that is gone leaves it to fall.
    Set(caveman, "status", 98);
    Set(caveman, "held", 1);
    // The enemy is stunned and held again, so the missing player entry is the only reason left for
    // letting it go.
    gm::SetOn(oGlobals, "player", 0, 1);
    Frames(1);
    EXPECT_EQ(GetReal(caveman, "held"), 0);
    EXPECT_EQ(GetReal(caveman, "depth"), 60);
}

TEST_F(EnemyBase, OutOfSightItIsIdleButStillFollowsItsCarrier) {
    Cells(400, 300, {"Aa"});  // far below both views
    CObjectInstance* holder = Holder(420, 230);
    CObjectInstance* snake = Enemy(oEnemy, 400, 284, "Snake", 98);
    // Longer than the 20 steps a sacrifice takes, so a snake that survives on the altar shows that
    // the count doesn't run out of sight.
    Frames(25);
    EXPECT_EQ(GetReal(snake, "active"), 0);
    EXPECT_EQ(InstanceCount(oEnemy), 1);  // not sacrificed
    Hold(holder, snake);
    Frames(1);
    // The offsets are those of a holder facing 19 in view: 420 - 4 = 416 and 230 - 12 = 218.
    EXPECT_EQ(GetReal(snake, "x"), 416);
    EXPECT_EQ(GetReal(snake, "y"), 218);
}

TEST_F(EnemyBase, WaterSplashesOnceAndTurnsAFireFrogIntoAFrog) {
    Cells(96, 96, {"W"});
    CObjectInstance* snake = Enemy(oEnemy, 96, 96, "Snake");
    Frames(1);
    EXPECT_EQ(InstanceCount(oSplash), 1);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{201});
    // In water the gravity is the myGravWater value of 0.2, and it returns to 0.6 once the snake
    // is moved out.
    EXPECT_EQ(GetReal(snake, "myGrav"), 0.2);
    Set(snake, "x", 200);
    Frames(1);
    EXPECT_EQ(GetReal(snake, "myGrav"), 0.6);
    Set(snake, "x", 96);
    Frames(1);
    // The first splash has played and gone; the second entry makes none.
    EXPECT_EQ(InstanceCount(oSplash), 0);
    EXPECT_EQ(Sounds("playSoundAt").size(), 1u);
    // The snake goes before the frog arrives, so the two don't share the water cell.
    gm::Call(snake, snake, "instance_destroy");

    // The fire frog is replaced by a new instance, so its status of 4 has to be carried over to
    // the frog.
    Enemy(oFireFrog, 96, 96, "Fire Frog", 4);
    Frames(1);
    EXPECT_EQ(InstanceCount(oFireFrog), 0);
    ASSERT_EQ(InstanceCount(oFrog), 1);
    EXPECT_EQ(GetReal(First(oFrog), "status"), 4);
}

// Lava works in two stages. Touching it with the bottom row takes the last hit point and leaves
// the body sinking at 0.1 a step, not counted as a kill; the instance disappears only when its top
// row is in too.
TEST_F(EnemyBase, LavaKillsAtTheBottomRowAndTakesItAtTheTop) {
    Create(oLava, 96, 108);
    CObjectInstance* snake = Enemy(oEnemy, 96, 96, "Snake");  // bottom row at 110
    Perform(snake, 3, 0);  // the Step alone: the End Step puts a free enemy at depth 60
    EXPECT_EQ(GetReal(snake, "hp"), 0);
    EXPECT_EQ(GetReal(snake, "countsAsKill"), 0);
    EXPECT_EQ(GetReal(snake, "burning"), 1);
    EXPECT_EQ(GetReal(snake, "yVel"), 0.1);
    EXPECT_EQ(GetReal(snake, "depth"), 999);
    Set(snake, "y", 110);  // top row in the lava
    Frames(1);
    EXPECT_EQ(InstanceCount(oEnemy), 0);
}

TEST_F(EnemyBase, SpearsStunAHumanoidAndWoundAnyOther) {
    CObjectInstance* spears = Create(oSpearsLeft, 96, 96);
    // Without animation the spears stay on the frame each check sets.
    Set(spears, "image_speed", 0);
    // Frames 19 and 24 lie just outside the harmful range; 20 and 23, used below, are its first
    // and last frames.
    for (double frame : {19.0, 24.0}) {
        Set(spears, "image_index", frame);
        CObjectInstance* spared = Enemy(oEnemy, 100, 96, "Caveman");
        Frames(1);
        EXPECT_EQ(GetReal(spared, "hp"), 1) << frame;
        gm::Call(spared, spared, "instance_destroy");
    }
    Set(spears, "image_index", 20);
    CObjectInstance* caveman = Enemy(oEnemy, 100, 96, "Caveman");
    Frames(1);
    // The hit takes two points, so an enemy with one ends at -1. A humanoid is also stunned, with
    // its counter filled from stunTime (200), and thrown up and away from the trap.
    EXPECT_EQ(GetReal(caveman, "hp"), -1);
    EXPECT_EQ(GetReal(caveman, "status"), 98);
    EXPECT_EQ(GetReal(caveman, "counter"), 200);
    EXPECT_EQ(GetReal(caveman, "yVel"), -6);
    EXPECT_EQ(GetReal(caveman, "xVel"), 4);  // the trap's centre is left of it
    EXPECT_EQ(GetReal(caveman, "countsAsKill"), 0);
    gm::Call(caveman, caveman, "instance_destroy");

    Set(spears, "image_index", 23);
    CObjectInstance* snake = Enemy(oEnemy, 92, 96, "Snake");
    Frames(1);
    EXPECT_EQ(GetReal(snake, "hp"), -1);
    // Other creatures take the same damage but are neither stunned nor pushed.
    EXPECT_EQ(GetReal(snake, "status"), 0);
    EXPECT_EQ(GetReal(snake, "xVel"), 0);
}

TEST_F(EnemyBase, SpikesImpaleAFallingEnemy) {
    CObjectInstance* spikes = Create(oSpikes, 96, 112);
    CObjectInstance* slow = Enemy(oEnemy, 96, 100, "Caveman");
    // A fall speed of exactly 2 is still harmless, while the 2.5 used next impales.
    Set(slow, "yVel", 2);
    Frames(1);
    EXPECT_EQ(GetReal(slow, "hp"), 1);
    gm::Call(slow, slow, "instance_destroy");

    CObjectInstance* caveman = Enemy(oEnemy, 96, 100, "Caveman");
    Set(caveman, "yVel", 2.5);
    Frames(1);
    EXPECT_EQ(GetReal(spikes, "sprite_index"), res::sprite::sSpikesBlood);
    EXPECT_EQ(GetReal(caveman, "hp"), 0);
    EXPECT_EQ(GetReal(caveman, "status"), 99);
    EXPECT_EQ(GetReal(caveman, "countsAsKill"), 0);
    // The body keeps a slow 0.2 and loses its gravity, so it settles onto the spikes without
    // speeding up.
    EXPECT_EQ(GetReal(caveman, "yVel"), 0.2);
    EXPECT_EQ(GetReal(caveman, "myGrav"), 0);
}

TEST_F(EnemyBase, AStunnedEnemyStillOnTheAltarIsSacrificedOnTheTwentiethStep) {
    Cells(96, 112, {"Aa", "##"});  // an altar left without ground collapses
    // The altar is two cells wide, and standing on either half counts.
    CObjectInstance* snake = Enemy(oEnemy, 112, 96, "Snake", 98);  // on the right half
    Frames(10);
    // Ten steps are already counted, and a single step of movement puts sacCount back to 20. After
    // that 19 still steps leave the snake alive and the twentieth takes it.
    Set(snake, "xVel", 2);  // moving: the count starts again
    Frames(1);
    EXPECT_EQ(GetReal(snake, "sacCount"), 20);
    Set(snake, "xVel", 0);
    Frames(19);
    ASSERT_EQ(InstanceCount(oEnemy), 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(oEnemy), 0);
    EXPECT_EQ(gm::Global("message").Text(), std::string("KALI ACCEPTS THE SACRIFICE!"));
    EXPECT_EQ(gm::GlobalReal("messageTimer"), 200);
    EXPECT_EQ(gm::GlobalReal("shake"), 10);
    EXPECT_EQ(gm::GlobalReal("favor"), 1);
    EXPECT_EQ(Calls("scrGetFavorMsg"), 1);

    // A favor of -8 is already too low: the sacrifice is devoured and gains nothing. At -7.5 it is
    // accepted, but a dead enemy brings half of what the stunned one gave above: -7.5 + 0.5 = -7.
    struct Case {
        double favor, status, after;
        const char* message;
    };
    for (const Case& c : {Case{-8, 98, -8, "KALI DEVOURS THE SACRIFICE!"},
                          Case{-7.5, 99, -7, "KALI ACCEPTS THE SACRIFICE!"}}) {
        gm::SetGlobal("favor", c.favor);
        Enemy(oEnemy, 96, 96, "Snake", c.status);
        // Its own count runs down while it lies still on the altar.
        Frames(19);
        ASSERT_EQ(InstanceCount(oEnemy), 1);
        Frames(1);
        EXPECT_EQ(InstanceCount(oEnemy), 0);
        EXPECT_EQ(gm::GlobalReal("favor"), c.after);
        EXPECT_EQ(gm::Global("message").Text(), std::string(c.message));
    }
}

TEST_F(EnemyBase, AThrownStunnedEnemyHitsAnotherOnceWhileTheyTouch) {
    CObjectInstance* thrown = Enemy(oEnemy, 100, 100, "Caveman", 98);
    Set(thrown, "xVel", 3);
    CObjectInstance* snake = Enemy(oEnemy, 110, 100, "Snake");
    // The enemies overlap on both steps, yet only the first makes a hit. The snake stores the
    // thrown enemy's id in hitItem, which rules out a repeat, and takes over its speed of 3.
    Frames(2);
    EXPECT_EQ(Calls("scrItemHit"), 1);
    EXPECT_EQ(GetReal(snake, "hitItem"), gm::Id(thrown));
    EXPECT_EQ(GetReal(snake, "xVel"), 3);
    gm::Call(snake, snake, "instance_destroy");

    // A magma man in the same spot isn't hit, so the total stays at one.
    CObjectInstance* magma = Enemy(oMagmaMan, 110, 100, "Magma Man");
    Frames(1);
    EXPECT_EQ(Calls("scrItemHit"), 1);
    (void)magma;
}

TEST_F(EnemyBase, TheLastHitIsForgottenOnTheTenthEndStepAway) {
    Cells(0, 160, {"##########"});
    // The rock lies 100 pixels away, so the two never touch and the timer is free to run.
    CObjectInstance* rock = Thing(oRock, 140, 156, "Rock");
    CObjectInstance* snake = Enemy(oEnemy, 40, 100, "Snake");
    Set(snake, "hitItem", gm::Id(rock));
    Frames(9);
    EXPECT_EQ(GetReal(snake, "hitTimer"), 9);
    EXPECT_EQ(GetReal(snake, "hitItem"), gm::Id(rock));
    Frames(1);
    EXPECT_EQ(GetReal(snake, "hitItem"), 0);

    // A gone item is forgotten at once.
    Set(snake, "hitItem", gm::Id(rock));
    // The item's id is stored before the rock is destroyed. A single frame then clears it, where a
    // rock that still exists would take ten.
    gm::Call(rock, rock, "instance_destroy");
    Frames(1);
    EXPECT_EQ(GetReal(snake, "hitItem"), 0);
}

TEST_F(EnemyBase, LeavingTheRoomDestroysItAndFreesAStuckBomb) {
    CObjectInstance* bomb = Thing(oBomb, 100, 100, "Bomb");
    CObjectInstance* snake = Enemy(oEnemy, 700, 100, "Snake");
    // Enemy and bomb point at each other. When the enemy goes, the bomb's enemyID has to be
    // cleared, or it would name an instance that no longer exists.
    Set(bomb, "enemyID", gm::Id(snake));
    Set(snake, "bombID", gm::Id(bomb));
    Frames(1);
    EXPECT_EQ(InstanceCount(oEnemy), 0);
    EXPECT_EQ(GetReal(bomb, "enemyID"), 0);
}

}  // namespace
}  // namespace game_test
