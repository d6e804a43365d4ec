// Entering a level exit: the entry conditions, the pose and booked money, each kind of held
// item, the exit's destinations, a carried player and clinging monkeys.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/player/exit_room.h"

namespace game_test {
namespace {

// A test fills the player's hands or changes one condition, runs scrPlayerExitLevel and reads the
// result from the player, the item and the globals. The globals are set once in SetUp, so amounts
// add up when a test enters more than once.
class PlayerExitLevel : public ExitRoom {
protected:
    void SetUp() override {
        StartExits();
        GoTo(res::room::rLevel);
        for (const char* zero :
             {"money", "xmoney", "collect", "levelType", "idols", "skulls", "idolsConverted",
              "damsels", "xdamsels", "damselsSavedTotal", "genBlackMarket", "cityOfGold"})
            gm::SetGlobal(zero, 0);
        // -1 stands for nobody having left yet; a player's entry replaces it, and refused entries
        // must leave it alone.
        gm::SetGlobal("firstToExit", -1);
        gm::SetGlobal("nextCustomLevel", "level1");
        // A marker that an entry has to overwrite, even when nothing is carried on.
        gm::SetGlobal("pickupItem", "Rock", 0);
        // Different numbers for steps and coin, so the recorded sounds show which one was played.
        gm::SetGlobal("sndSteps", 201);
        gm::SetGlobal("sndCoin", 202);
        exit_ = Create(res::object::oExit, 96, 96);
    }
    CObjectInstance* Enter(float x = 100, float y = 104) {
        CObjectInstance* p = PayingPlayer(x, y);
        Run("scrPlayerExitLevel", p, {0});
        return p;
    }
    // Both the exit sprite and being out of play are needed; the sprite alone would not show that
    // control was taken away.
    bool Exiting(CObjectInstance* p) {
        return GetReal(p, "sprite_index") == GetReal(p, "sprExit") && GetReal(p, "active") == 0;
    }
    // An item of the object held by the player, with its type.
    CObjectInstance* Held(CObjectInstance* p, int object, const char* type) {
        CObjectInstance* item = Create(object, GetReal(p, "x"), GetReal(p, "y"));
        gm::Set(item, "type", type);
        gm::Set(item, "held", 1);
        // Light by default, since a heavy item is let go instead of being carried on. A test that
        // wants weight sets it afterwards.
        gm::Set(item, "heavy", 0);
        gm::Set(p, "holdItem", gm::Id(item));
        return item;
    }
    bool Exists(CObjectInstance* instance) {
        return CallReal("instance_exists", {double(gm::Id(instance))}) > 0.5;
    }

    // Kept so that a test can destroy the plain exit and put a special one in its place. After a
    // change of room it has to be created anew.
    CObjectInstance* exit_ = nullptr;
};

TEST_F(PlayerExitLevel, PayOnTheGroundEntersTheExitAndBooksTheMoney) {
    gm::SetGlobal("money", 1000);
    gm::SetGlobal("collect", 300);
    CObjectInstance* p = Enter();
    EXPECT_TRUE(Exiting(p));
    EXPECT_EQ(GetReal(p, "image_speed"), 0.5);
    EXPECT_EQ(GetReal(p, "depth"), 999);
    EXPECT_EQ(GetReal(p, "invincible"), 2147483647);
    EXPECT_EQ(GetReal(p, "x"), 104);  // on the door: exit + 8
    EXPECT_EQ(GetReal(p, "y"), 104);
    // The 1000 in hand plus the 300 collected make 1300; the 300 is also booked in xmoney, and
    // collect goes back to 0 so it cannot be paid twice.
    EXPECT_EQ(GetGlobalReal("money"), 1300);
    EXPECT_EQ(GetGlobalReal("xmoney"), 300);
    EXPECT_EQ(GetGlobalReal("collect"), 0);
    EXPECT_EQ(GetGlobalReal("firstToExit"), 0);
    EXPECT_EQ(GlobalText("pickupItem", 0), "");  // nothing held, nothing carried on
    EXPECT_EQ(Sounds("playSoundLife"), std::vector<double>{201});
    // The exit is entered once: a second call changes nothing.
    gm::SetGlobal("collect", 50);
    Run("scrPlayerExitLevel", p, {0});
    // With the new 50 booked this would be 1350.
    EXPECT_EQ(GetGlobalReal("money"), 1300);
}

// With the game's own exit check.
class PlayerLevelCompletion : public PlayerExitLevel {
protected:
    // Set in the constructor because SetUp comes after it, so the choice is already made when the
    // inherited SetUp calls StartExits.
    PlayerLevelCompletion() { realExitCheck_ = true; }
};

// The exit animation plays out, its end checks the level, which closes: on to the transition.
TEST_F(PlayerLevelCompletion, TheLastPlayerOutCompletesTheLevel) {
    const struct {
        double level;
        int transition;
    } levels[] = {{1, res::room::rTransition1}, {4, res::room::rTransition1x}};
    for (const auto& l : levels) {
        // The case before ended in a transition room, so the level and its exit have to be set up
        // again.
        GoTo(res::room::rLevel);
        exit_ = Create(res::object::oExit, 96, 96);
        gm::SetGlobal("currLevel", l.level);
        gm::SetGlobal("gameStart", 1);
        CObjectInstance* p = Enter();
        ASSERT_TRUE(Exiting(p));
        // The walk into the door: 42 frames at half a frame a step.
        for (int step = 0; step < 100 && Room() == res::room::rLevel; ++step)
            Frames(1);
        EXPECT_EQ(Room(), l.transition) << l.level;
        // Closing the level also moves the count on: 1 becomes 2, and 4 becomes 5.
        EXPECT_EQ(GetGlobalReal("currLevel"), l.level + 1);
    }
}

// Each row spoils one condition and leaves the others good, so a refusal can only come from that
// one. The last two rows set kPay to 1 because their condition is the ground or the place, not a
// variable.
TEST_F(PlayerExitLevel, NoEntryUnlessEveryConditionHolds) {
    struct Case {
        const char* what;
        const char* variable;
        double value;
        bool ground;
        float x;
    } const cases[] = {
        {"not paying", "kPay", 0.7, true, 100}, {"dead", "dead", 1, true, 100},
        {"stunned", "stunned", 1, true, 100},   {"whipping", "whipping", 1, true, 100},
        {"in the air", "kPay", 1, false, 100},  {"beside the exit", "kPay", 1, true, 130},
    };
    for (const Case& c : cases) {
        onGround_ = c.ground;
        CObjectInstance* p = PayingPlayer(c.x, 104);
        Set(p, c.variable, c.value);
        Run("scrPlayerExitLevel", p, {0});
        EXPECT_FALSE(Exiting(p)) << c.what;
        EXPECT_EQ(GetReal(p, "active"), 1) << c.what;
        EXPECT_EQ(GetGlobalReal("firstToExit"), -1) << c.what;
        // The refused player is still in play, so it is taken out before the next case.
        gm::Call(p, p, "instance_destroy");
    }
}

TEST_F(PlayerExitLevel, AGoldIdolIsCashedByTheAreaAndASkullCountsApart) {
    gm::SetGlobal("levelType", 2);
    CObjectInstance* p = PayingPlayer(100, 104);
    CObjectInstance* idol = Held(p, res::object::oGoldIdol, "Gold Idol");
    gm::Set(idol, "value", 5000);
    Run("scrPlayerExitLevel", p, {0});
    // The idol's 5000 counts three times in area 2, as levelType + 1, giving 15000.
    EXPECT_EQ(GetGlobalReal("money"), 15000);
    EXPECT_EQ(GetGlobalReal("idols"), 1);
    EXPECT_EQ(GetGlobalReal("skulls"), 0);
    EXPECT_EQ(GetGlobalReal("idolsConverted"), 1);
    EXPECT_FALSE(Exists(idol));
    EXPECT_EQ(InstanceCount(res::object::oBigCollect), 1);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{202});

    gm::SetGlobal("levelType", 0);
    CObjectInstance* q = PayingPlayer(100, 104);
    CObjectInstance* skull = Held(q, res::object::oCrystalSkull, "Gold Idol");
    gm::Set(skull, "value", 1000);
    // The skull has the idol's type text as well, so the type alone cannot separate the two
    // counters; the object and sprite differ.
    Set(skull, "sprite_index", res::sprite::sCrystalSkull);
    Run("scrPlayerExitLevel", q, {0});
    // In area 0 the value counts once: 15000 + 1000 = 16000.
    EXPECT_EQ(GetGlobalReal("money"), 16000);
    EXPECT_EQ(GetGlobalReal("skulls"), 1);
    EXPECT_EQ(GetGlobalReal("idols"), 1);
}

TEST_F(PlayerExitLevel, ALivingDamselWalksInAndADeadOneIsDropped) {
    CObjectInstance* p = PayingPlayer(100, 104);
    CObjectInstance* damsel = Held(p, res::object::oDamsel, "Damsel");
    gm::Set(damsel, "hp", 4);
    // Her own exit sprite is given here so that the sprite check below has a known value to
    // expect.
    gm::Set(damsel, "sprExit", res::sprite::sPExit);
    Run("scrPlayerExitLevel", p, {0});
    EXPECT_EQ(GetReal(damsel, "status"), 4);
    EXPECT_EQ(GetReal(damsel, "held"), 0);
    // One more than the player's 999, so she is drawn behind the player.
    EXPECT_EQ(GetReal(damsel, "depth"), 1000);
    EXPECT_EQ(GetReal(damsel, "active"), 0);
    EXPECT_EQ(GetReal(damsel, "sprite_index"), res::sprite::sPExit);
    EXPECT_EQ(GetReal(damsel, "x"), 104);
    EXPECT_EQ(GetReal(damsel, "y"), 104);
    for (const char* counter : {"damsels", "xdamsels", "damselsSavedTotal"})
        EXPECT_EQ(GetGlobalReal(counter), 1) << counter;

    CObjectInstance* q = PayingPlayer(100, 104);
    CObjectInstance* dead = Held(q, res::object::oDamsel, "Damsel");
    gm::Set(dead, "hp", 0);
    Run("scrPlayerExitLevel", q, {0});
    EXPECT_EQ(GetReal(dead, "status"), 2);
    EXPECT_EQ(GetReal(dead, "held"), 0);
    // Still 1 from the living damsel: the dead one adds nothing, though her carrier leaves all the
    // same.
    EXPECT_EQ(GetGlobalReal("damsels"), 1);
    EXPECT_TRUE(Exiting(q));
}

TEST_F(PlayerExitLevel, OtherItemsGoBackIntoTheSupplyOrAreCarriedOnByType) {
    struct Case {
        int object;
        const char* type;
        bool armed;
        bool remains;
        double bombs, ropes;
        const char* carriedOn;
    } const cases[] = {
        // A bomb or rope put back is destroyed first. A rope's Destroy (the item base's) lets
        // go of it, which forgets what the player put away; a bomb's own Destroy leaves the
        // hands as they are, and a lit bomb stays: both keep it.
        {res::object::oBomb, "Bomb", false, false, 5, 4, "Bomb"},
        {res::object::oBomb, "Bomb", true, true, 4, 4, "Bomb"},
        {res::object::oRopeThrow, "Rope", false, false, 4, 5, ""},
        {res::object::oJar, "Jar", false, false, 4, 4, "Jar"},
    };
    for (const Case& c : cases) {
        // Restores the supplies for each case. From the 4 expected when nothing is returned, a
        // bomb or rope put back makes 5.
        SetPlayerGlobals();
        CObjectInstance* p = PayingPlayer(100, 104);
        CObjectInstance* item = Held(p, c.object, c.type);
        gm::Set(item, "armed", c.armed ? 1 : 0);
        // What the player put away for the item in its hands.
        gm::Set(p, "pickupItemType", "Bomb");
        Run("scrPlayerExitLevel", p, {0});
        EXPECT_EQ(Exists(item), c.remains) << c.type;
        if (c.remains) {
            EXPECT_EQ(GetReal(item, "held"), 0);
        }
        EXPECT_EQ(gm::GlobalReal("bombs", 1), c.bombs) << c.type;
        EXPECT_EQ(gm::GlobalReal("rope", 1), c.ropes) << c.type;
        EXPECT_EQ(GlobalText("pickupItem", 0), c.carriedOn) << c.type;
        EXPECT_EQ(GetReal(p, "holdItem"), 0);
        EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "");
    }
}

TEST_F(PlayerExitLevel, AHeavyItemIsLetGo) {
    CObjectInstance* p = PayingPlayer(100, 104);
    CObjectInstance* rock = Held(p, res::object::oJar, "Jar");
    // Replaces the 0 from Held. The same jar when light is used up and carried on as "Jar"; heavy,
    // it stays in the room and nothing is carried.
    gm::Set(rock, "heavy", 1);
    Run("scrPlayerExitLevel", p, {0});
    EXPECT_TRUE(Exists(rock));
    EXPECT_EQ(GetReal(rock, "held"), 0);
    EXPECT_EQ(GlobalText("pickupItem", 0), "");
}

TEST_F(PlayerExitLevel, SpecialExitsAndTheNextCustomLevelOnlyByABareName) {
    // The plain exit has to go, or two exits would stand at the same point.
    gm::Call(exit_, exit_, "instance_destroy");
    CObjectInstance* market = Create(res::object::oXMarket, 96, 96);
    gm::Set(market, "leadsTo", "cave2");
    Enter();
    EXPECT_EQ(GetGlobalReal("genBlackMarket"), 1);
    EXPECT_EQ(GetGlobalReal("cityOfGold"), 0);
    EXPECT_EQ(GlobalText("nextCustomLevel"), "cave2");

    gm::Call(market, market, "instance_destroy");
    CObjectInstance* gold = Create(res::object::oXGold, 96, 96);
    const std::string tooLong(65, 'a');
    // The empty name, names with a slash or backslash, the double dot and one of 65 characters are
    // each refused, which shows as "cave2" staying from the market exit.
    for (const char* unsafe : {"", "../saves/x", "levels/x", "a\\b", "..", tooLong.c_str()}) {
        gm::Set(gold, "leadsTo", unsafe);
        Enter();
        EXPECT_EQ(GlobalText("nextCustomLevel"), "cave2") << unsafe;
    }
    // Refusing the name does not refuse the exit: the flag is set all the same.
    EXPECT_EQ(GetGlobalReal("cityOfGold"), 1);
    // 64 characters is the longest name accepted, one less than the refused one above.
    const std::string longest(64, 'b');
    gm::Set(gold, "leadsTo", longest);
    Enter();
    EXPECT_EQ(GlobalText("nextCustomLevel"), longest);
}

TEST_F(PlayerExitLevel, ACarriedLivingPlayerGoesAlongAndADeadOneIsLetGo) {
    SetPlayers(2);
    CObjectInstance* carrier = PayingPlayer(100, 104);
    CObjectInstance* carried = SecondPlayer();
    ASSERT_NE(carried, nullptr);
    // At 150 the carried player is away from the exit and also stunned, so could not enter alone;
    // being held by the carrier is what brings it in, to the door's 104.
    gm::Set(carried, "x", 150);
    gm::Set(carried, "held", 1);
    gm::Set(carried, "stunned", 1);
    gm::Set(carrier, "holdItem", gm::Id(carried));
    Run("scrPlayerExitLevel", carrier, {0});
    EXPECT_TRUE(Exiting(carried));
    EXPECT_EQ(GetReal(carried, "stunned"), 0);
    EXPECT_EQ(GetReal(carried, "held"), 0);
    EXPECT_EQ(GetReal(carried, "x"), 104);
    EXPECT_EQ(GetGlobalReal("firstToExit"), 0);  // the carrier went first

    CObjectInstance* a = PayingPlayer(100, 104);
    CObjectInstance* b = PayingPlayer(150, 104);
    gm::Set(b, "dead", 1);
    gm::Set(b, "held", 1);
    gm::Set(a, "holdItem", gm::Id(b));
    Run("scrPlayerExitLevel", a, {0});
    EXPECT_FALSE(Exiting(b));
    EXPECT_EQ(GetReal(b, "held"), 0);
    // Not moved to the door: the dead player stays where it was when let go.
    EXPECT_EQ(GetReal(b, "x"), 150);
}

TEST_F(PlayerExitLevel, EveryClingingMonkeyLetsGo) {
    // Far from the exit and the player, to show that distance does not matter; status 7 is what
    // marks a monkey as clinging.
    CObjectInstance* far = Create(res::object::oMonkey, 500, 400);
    CObjectInstance* near = Create(res::object::oMonkey, 110, 100);
    CObjectInstance* free = Create(res::object::oMonkey, 300, 100);
    for (CObjectInstance* m : {far, near})
        gm::Set(m, "status", 7);
    // Another status and a speed of its own, so any change to a monkey that is not clinging would
    // show.
    gm::Set(free, "status", 3);
    gm::Set(free, "yVel", 2);
    Enter();
    for (CObjectInstance* m : {far, near}) {
        EXPECT_EQ(GetReal(m, "status"), 1);
        EXPECT_EQ(GetReal(m, "yVel"), -4);
        EXPECT_EQ(GetReal(m, "vineCounter"), 20);
        EXPECT_EQ(GetReal(m, "grabCounter"), 60);
        const double xVel = GetReal(m, "xVel");
        // The sideways push may differ from run to run, so each of the three values is accepted.
        EXPECT_TRUE(xVel == -1 || xVel == 0 || xVel == 1) << xVel;
    }
    EXPECT_EQ(GetReal(free, "status"), 3);
    EXPECT_EQ(GetReal(free, "yVel"), 2);
}

}  // namespace
}  // namespace game_test
