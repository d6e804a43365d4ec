// Finding players by number and by search, the per-player entries by sharing mode, and the
// text of a bound key.
#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

class PlayerLookups : public PlayerRoom {
protected:
    double Find(double mode) { return Run("findPlayer", self_, {mode}).Real(); }
    void Place(CObjectInstance* instance, double x, double y) {
        gm::Set(instance, "x", x);
        gm::Set(instance, "y", y);
    }
};

TEST_F(PlayerLookups, NumbersReadTheTableAndOtherModesFindNothing) {
    StartRoom();
    CObjectInstance* p = Player(100, 100);
    const double id = gm::Id(p);
    EXPECT_EQ(Find(1), id);
    EXPECT_EQ(Find(1.9), id);
    EXPECT_EQ(Find(2), 0);  // single play never registers a second player
    for (double mode : {0.0, 3.0, -5.0})
        EXPECT_EQ(Find(mode), 0) << mode;
    // A caller that has destroyed itself finds no one.
    gm::Call(self_, self_, "instance_destroy");
    EXPECT_EQ(Find(1), 0);
    EXPECT_EQ(Find(-1), 0);
}

TEST_F(PlayerLookups, SearchesWeighTheGapsAndKeepTheFirstOnATie) {
    StartRoom();
    Place(self_, 100, 100);
    CObjectInstance* left = Player(90, 100);   // score 100 across
    CObjectInstance* above = Player(100, 94);  // 6 above: 104.04 across, 17.64 upward
    const double leftId = gm::Id(left), aboveId = gm::Id(above);
    EXPECT_EQ(Find(-2), leftId);
    Place(left, 100, 90);    // 10 above: 49 upward
    Place(above, 100, 106);  // 6 below: 81 upward, 17.64 downward
    EXPECT_EQ(Find(-3), leftId);
    EXPECT_EQ(Find(-4), aboveId);
    // Nearest by the distance between the boxes.
    Place(left, 200, 100);
    EXPECT_EQ(Find(-1), aboveId);
    // Equal scores: the one visited first stays.
    Place(left, 100, 80);
    Place(above, 100, 120);
    double first = 0;
    gm::With(res::object::oPlayer, self_, self_, [&](CObjectInstance* p, CObjectInstance*) {
        if (first == 0) first = gm::Id(p);
    });
    EXPECT_EQ(Find(-2), first);
    // Invisible players are passed over; with none visible every search finds nothing.
    gm::Set(gm::Instance(int32_t(first)), "visible", 0);
    EXPECT_EQ(Find(-2), first == leftId ? aboveId : leftId);
    gm::Set(left, "visible", 0);
    gm::Set(above, "visible", 0);
    for (double mode : {-1.0, -2.0, -3.0, -4.0})
        EXPECT_EQ(Find(mode), 0) << mode;
    // A visible player searching finds itself.
    gm::Set(left, "visible", 1);
    EXPECT_EQ(Run("findPlayer", left, {-2}).Real(), leftId);
}

TEST_F(PlayerLookups, EntriesFollowTheSharingMode) {
    StartRoom();
    struct Case {
        double mode, stash2, stats2, life2;
    } cases[] = {{0, 2, 2, 2}, {1, 0, 0, 0}, {2, 0, 2, 2}, {3, 0, 0, 2}};
    for (const Case& c : cases) {
        gm::SetGlobal("empathy", c.mode);
        EXPECT_EQ(Run("findStash", self_, {2}).Real(), c.stash2) << c.mode;
        EXPECT_EQ(Run("findStats", self_, {2}).Real(), c.stats2) << c.mode;
        EXPECT_EQ(Run("findLife", self_, {2}).Real(), c.life2) << c.mode;
        for (const char* lookup : {"findStash", "findStats", "findLife"}) {
            EXPECT_EQ(Run(lookup, self_, {-1}).Real(), -1) << lookup << c.mode;
            EXPECT_EQ(Run(lookup, self_, {0}).Real(), 0) << lookup << c.mode;
        }
    }
}

TEST_F(PlayerLookups, KeyTextsComeFromTheFollowedPlayersScheme) {
    StartRoom();
    CObjectInstance* controller = First(res::object::dp);
    ASSERT_NE(controller, nullptr);
    // A scheme of its own: local play binds every button of schemes 0 and 1.
    gm::Set(controller, "p_scheme", 3, 0);
    gm::Set(controller, "button", "Z", 3 * ARRAY_ROW_STRIDE + 5);
    gm::Set(controller, "button", "X", 0 * ARRAY_ROW_STRIDE + 5);
    EXPECT_EQ(Run("findKey", self_, {5}).Str(), "Z");
    EXPECT_EQ(Run("findKey", self_, {5.7}).Str(), "Z");
    // A followed player with no scheme here (a replay's recorded player has -1) or one the key
    // table lacks: the keys of the scheme this machine would give them, the first free one.
    for (double none : {-1.0, 4.0}) {
        gm::Set(controller, "p_scheme", none, 0);
        EXPECT_EQ(Run("findKey", self_, {5}).Str(), "X") << none;
    }
    // An action the key table lacks, or no followed player: "?" and the game goes on.
    gm::Set(controller, "p_scheme", 3, 0);
    EXPECT_EQ(Run("findKey", self_, {9}).Str(), "?");
    gm::Set(controller, "p_follow", -1);
    EXPECT_EQ(Run("findKey", self_, {5}).Str(), "?");
    // No controller at all.
    gm::Call(controller, controller, "instance_destroy");
    EXPECT_EQ(Run("findKey", self_, {5}).Str(), "?");
}

}  // namespace
}  // namespace game_test
