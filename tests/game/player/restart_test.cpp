// Game over: the count-up a press finishes, restarting a run where it began, the score pages,
// two players' votes, the editor's test levels, and revival with its money rule.
#include "game/resource_index.h"
#include "tests/game/player/exit_room.h"

namespace game_test {
namespace {

// Bits of a player's pressed word: attack is 64, item 128, both together 192.
constexpr uint32_t kAttack = 1u << 6, kItem = 1u << 7;

class PlayerRestart : public ExitRoom {
protected:
    // Level 7 counts its deaths in slot 6, so a counted death turns the 2 into 3. The globals
    // follow GoTo so that entering the room cannot change them, and Controller comes last because
    // it copies the money.
    void SetUp() override {
        StartExits();
        GoTo(res::room::rLevel);
        gm::SetGlobal("currLevel", 7);
        gm::SetGlobal("levelDeaths", 2, 6);
        gm::SetGlobal("money", 1234);
        gm::SetGlobal("usedShortcut", 0);
        gm::SetGlobal("testLevel", "");
        gm::SetGlobal("customLevel", 0);
        gm::SetGlobal("jackLives", 0);
        gm::SetGlobal("jackTries", 0);
        Controller();
    }
    // The game controller's game-over state, the count-up finished.
    void Controller() {
        // A plain instance plays the controller. It does not outlive its room, so tests call this
        // again after each GoTo or restart.
        controller_ = Create(res::object::oFrill, 0, 0);
        gm::Set(controller_, "moneyCount", gm::Global("money"));
        Set(controller_, "drawStatus", 3);
        Set(controller_, "goRestart", -1);
        Set(controller_, "goScores", -1);
    }
    // The buttons pressed this step by each player, then the controller's step.
    void Press(std::vector<uint32_t> buttons) {
        // The frame lets the game take in the presses before the script looks at them. The script
        // is run by hand, and the words are zeroed afterwards so that a following Settle sees no
        // button.
        dp.pressed.clear();
        for (uint32_t word : buttons)
            dp.pressed.push_back({word});
        Frames(1);
        Run("scrPlayerRestart", controller_);
        dp.pressed = {{0}, {0}};
    }
    // The controller, self_ and the pad are all oFrill, and a room built anew has none of them.
    // This also holds after a move to another room, so tests check Room() as well.
    bool Restarted() { return InstanceCount(res::object::oFrill) == 0; }

    CObjectInstance* controller_ = nullptr;
};

TEST_F(PlayerRestart, AttackDuringTheCountUpFinishesItTheNextRestartsTheRun) {
    gm::SetGlobal("money", 5000);
    Set(controller_, "moneyCount", 1000);
    Set(controller_, "drawStatus", 2);
    CObjectInstance* pad = Create(res::object::oFrill, 0, 0);
    Set(pad, "attackPressed", 1);
    gm::SetGlobal("gamepad", gm::Id(pad));
    // The first press only ends the count-up: the shown money jumps from 1000 to 5000 and the
    // status to 3, with the run untouched.
    Press({kAttack});
    EXPECT_EQ(GetReal(controller_, "moneyCount"), 5000);
    EXPECT_EQ(GetReal(controller_, "drawStatus"), 3);
    Settle();
    EXPECT_FALSE(Restarted());
    EXPECT_EQ(GetGlobalReal("money"), 5000);

    Press({kAttack});
    // Checked before Settle, since the pad goes away with the room.
    EXPECT_EQ(GetReal(pad, "attackPressed"), 0);  // handled, not carried into the run
    EXPECT_EQ(gm::GlobalReal("levelDeaths", 6), 3);
    EXPECT_EQ(GetGlobalReal("money"), 0);  // the run cleared
    EXPECT_EQ(GetGlobalReal("currLevel"), 1);
    EXPECT_EQ(GetGlobalReal("gameStart"), 1);
    Settle();
    EXPECT_EQ(Room(), res::room::rLevel);
    EXPECT_TRUE(Restarted());
}

TEST_F(PlayerRestart, ARunRestartsWhereItsShortcutBegan) {
    // Shortcut s starts at level 4 * s + 1: 5, 9 and 13. Only the second one starts in rLevel2.
    const struct {
        double shortcut, level;
        int room;
    } starts[] = {
        {1, 5, res::room::rLevel}, {2, 9, res::room::rLevel2}, {3, 13, res::room::rLevel}};
    for (const auto& s : starts) {
        GoTo(res::room::rTransition1);  // not a real level: no death counted
        Controller();
        gm::SetGlobal("usedShortcut", s.shortcut);
        Press({kAttack});
        Settle();
        EXPECT_EQ(GetGlobalReal("currLevel"), s.level) << s.shortcut;
        EXPECT_EQ(Room(), s.room) << s.shortcut;
    }
    EXPECT_EQ(gm::GlobalReal("levelDeaths", 6), 2);
    // A start of no known kind clears the run and stays.
    GoTo(res::room::rTransition1);
    Controller();
    gm::SetGlobal("usedShortcut", 7);
    Press({kAttack});
    Settle();
    EXPECT_EQ(Room(), res::room::rTransition1);
    EXPECT_FALSE(Restarted());
}

TEST_F(PlayerRestart, ItemOpensTheScoresOfTheChallengeLeft) {
    const struct {
        int room;
        double page;
    } rooms[] = {{res::room::rStars, 3},
                 {res::room::rMoon, 2},
                 {res::room::rSun, 1},
                 {res::room::rLevel, 0}};
    for (const auto& r : rooms) {
        GoTo(r.room);
        Controller();
        Press({kAttack | kItem});  // both at once: the scores
        Settle();
        EXPECT_EQ(Room(), res::room::rHighscores) << r.room;
        EXPECT_EQ(GetGlobalReal("scoresStart"), r.page) << r.room;
    }
}

TEST_F(PlayerRestart, AChallengeOrAnEditorsLevelRestartsItsRoom) {
    GoTo(res::room::rMoon);
    Controller();
    Press({kAttack});
    Settle();
    // The room number would be the same if nothing had happened; it is Restarted that shows the
    // room was entered again.
    EXPECT_EQ(Room(), res::room::rMoon);
    EXPECT_TRUE(Restarted());

    GoTo(res::room::rLevel);
    Controller();
    gm::SetGlobal("testLevel", "cave");
    Press({kAttack});
    Settle();
    EXPECT_EQ(Room(), res::room::rLevel);
    EXPECT_TRUE(Restarted());
    EXPECT_EQ(GetGlobalReal("currLevel"), 1);
    // The restart took the controller with it, so the item press needs a new one.
    Controller();
    Press({kItem});
    Settle();
    EXPECT_EQ(Room(), res::room::rLevelEditor);

    GoTo(res::room::rLevel);
    Controller();
    gm::SetGlobal("testLevel", "");
    gm::SetGlobal("customLevel", 1);
    Press({kItem});
    Settle();
    EXPECT_EQ(Room(), res::room::rLoadLevel);
}

TEST_F(PlayerRestart, TwoPlayersMustPressTheSameButton) {
    SetPlayers(2);
    dp.active = dp.local = {1, 1};  // the second one presses on its own keys
    Press({kAttack, 0});
    // goRestart and goScores hold the index of the player who voted, -1 for nobody; here it is the
    // first player, 0.
    EXPECT_EQ(GetReal(controller_, "goRestart"), 0);
    // Pressing again does not stand in for the other player, and the second player's item press is
    // a vote for something else, so nothing happens yet.
    Press({kAttack, 0});
    Press({0, kItem});
    EXPECT_EQ(GetReal(controller_, "goScores"), 1);
    Settle();
    EXPECT_FALSE(Restarted());
    // The second player changes to attack, which now agrees with the first player's standing vote.
    Press({0, kAttack});
    Settle();
    EXPECT_TRUE(Restarted());
    EXPECT_EQ(GetGlobalReal("currLevel"), 1);

    // A vote during the count-up ends it and is forgotten.
    GoTo(res::room::rLevel);
    Controller();
    Set(controller_, "drawStatus", 1);
    Press({kAttack, 0});
    EXPECT_EQ(GetReal(controller_, "drawStatus"), 3);
    EXPECT_EQ(GetReal(controller_, "goRestart"), -1);
    EXPECT_EQ(GetReal(controller_, "goScores"), -1);
}

TEST_F(PlayerRestart, RevivalLivesReviveEveryoneAndRestartTheRoom) {
    gm::SetGlobal("jackLives", 2);
    gm::SetGlobal("jackBombs", 3);
    gm::SetGlobal("jackRopes", -1);
    gm::SetGlobal("jackMoney", 0.5);
    for (int slot = 0; slot < 3; ++slot)
        gm::SetGlobal("plife", 0, slot);
    // With revival lives set, attack revives instead of ending the run. Half of 1234 is 617, which
    // leaves 600.
    Press({kAttack});
    Settle();
    EXPECT_TRUE(Restarted());
    EXPECT_EQ(Room(), res::room::rLevel);
    EXPECT_EQ(gm::GlobalReal("plife", 1), 2);
    EXPECT_EQ(gm::GlobalReal("bombs", 1), 3);
    EXPECT_EQ(gm::GlobalReal("rope", 1), 4);  // a negative setting keeps them
    EXPECT_EQ(GetGlobalReal("money"), 600);
    EXPECT_EQ(GetGlobalReal("jackTries"), 1);
    EXPECT_EQ(GetGlobalReal("currLevel"), 7);  // no game over: the run goes on
    EXPECT_EQ(gm::GlobalReal("levelDeaths", 6), 2);
}

TEST_F(PlayerRestart, RevivalChargesItsShareOfTheMoneyAndClearsTheCarriedItem) {
    // A share from 0 to 1 is the part kept, cut to a coarser step: 617 and 625 both leave 600, yet
    // 250 stays 250. A negative rule is a flat charge that stops at 0, so 200 less 300 leaves 0. A
    // rule of 1 leaves 777 as it is.
    const struct {
        double rule, money, left;
    } rules[] = {{0.5, 1234, 600}, {0.5, 1250, 600},  {0.25, 1000, 250},
                 {-300, 200, 0},   {-300, 1000, 700}, {1, 777, 777}};
    for (const auto& r : rules) {
        gm::SetGlobal("jackMoney", r.rule);
        gm::SetGlobal("money", r.money);
        Run("scrPlayerJack", self_, {1});
        EXPECT_EQ(GetGlobalReal("money"), r.left) << r.rule << " " << r.money;
    }
    SetPlayers(2);
    gm::SetGlobal("pickupItem", "Bow", 0);
    gm::SetGlobal("pickupItem", "Mattock", 1);
    // The argument counts players from 1 while the slots count from 0, so 2 clears slot 1 and
    // leaves the Bow in slot 0.
    Run("scrPlayerJack", self_, {2});
    EXPECT_EQ(GlobalText("pickupItem", 0), "Bow");
    EXPECT_EQ(GlobalText("pickupItem", 1), "");
    gm::SetGlobal("pickupItem", "Mattock", 1);
    // -1 stands for everyone and clears both slots.
    Run("scrPlayerJack", self_, {-1});
    EXPECT_EQ(GlobalText("pickupItem", 0), "");
    EXPECT_EQ(GlobalText("pickupItem", 1), "");
    // Six rules and two calls after them make 8; reviving everyone counts as one try.
    EXPECT_EQ(GetGlobalReal("jackTries"), 8);
}

}  // namespace
}  // namespace game_test
