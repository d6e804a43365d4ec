// The autoplayer with lives by what bites: where the whip's lash meets a creature, a bat barring
// the only way cleared by the whip alone, and an arrow trap's line kept out of.
#include "tests/game/autoplay/creatures.h"

#include <vector>

#include "game/resource_index.h"
#include "tests/game/autoplay/hazards.h"
#include "tests/game/autoplay/level_view.h"
#include "tests/game/player/player_step_room.h"

namespace game_test {
namespace {

using autoplay::Creature;

// A creature's box `dx` px ahead of a body facing right and `dy` px below it, coming at it at
// `xVel`.
Creature Ahead(double dx, double dy, double xVel) {
    Creature c;
    c.left = 100 + dx - 4;
    c.right = 100 + dx + 4;
    c.top = 100 + dy - 4;
    c.bottom = 100 + dy + 4;
    c.xVel = xVel;
    return c;
}

// The lash meets what is in front of the body once it is out, seven frames after the press:
// a creature right in front, or coming into the lash's reach by then, but not one behind, far
// ahead and still, or above the body's head.
TEST(AutoplayWhip, TheLashMeetsWhatIsInFrontWhileItIsOut) {
    autoplay::Body body;
    body.x = 100;
    body.y = 100;
    struct {
        const char* name;
        Creature c;
        int facing;
        bool meets;
    } const cases[] = {
        {"right in front", Ahead(14, 0, 0), 1, true},
        {"coming into reach", Ahead(60, 0, -5), 1, true},
        {"behind", Ahead(-14, 0, 0), 1, false},
        {"in front, the body facing away", Ahead(14, 0, 0), -1, false},
        {"far ahead, still", Ahead(60, 0, 0), 1, false},
        {"over the head", Ahead(14, -24, 0), 1, false},
        {"going away out of reach", Ahead(20, 0, 3), 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoplay::WhipMeets(body, c.facing, c.c), c.meets) << c.name;
}

// An arrow trap's line (its probe, from the slit out to the first block) over a floor marks its
// three tiles nearest the slit as no place to land, on the side it shoots to, up to a block in
// the way, and on past them over a pit; a trap that has shot marks nothing.
TEST(AutoplayArrowLines, TheNearEndOfALineNotYetShotIsNoPlaceToLand) {
    struct {
        const char* name;
        double left, right;  // the probe's box along row 9, in pixels
        int facing;
        bool spent;
        int block;  // a block in row 9 at this column, or -1 (-2: no floor under column 5)
        std::vector<int> marked;
    } const cases[] = {
        {"shooting right", 32, 127, 1, false, -1, {2, 3, 4}},
        {"shooting left", 160, 271, -1, false, -1, {14, 15, 16}},
        {"a block two tiles out", 32, 127, 1, false, 4, {2, 3}},
        {"shot", 32, 127, 1, true, -1, {}},
        {"over a pit past its near end", 32, 127, 1, false, -2, {2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        walk::Grid g(30, 12);
        for (int column = 0; column < g.columns; ++column)
            if (c.block != -2 || column != 5) g.Set(column, 10, walk::kSolid);
        if (c.block >= 0) g.Set(c.block, 9, walk::kSolid);
        Creature line;
        line.kind = Creature::kArrowTrap;
        line.left = c.left;
        line.right = c.right;
        line.top = 144;
        line.bottom = 159;
        line.xVel = c.facing;
        line.spent = c.spent;
        autoplay::MarkArrowLines(g, {line});
        std::vector<int> marked;
        for (int column = 0; column < g.columns; ++column)
            if (g.At(column, 9) & autoplay::kSpikes) marked.push_back(column);
        EXPECT_EQ(marked, c.marked) << c.name;
    }
}

// A room of bricks with a real bat, the player's buttons through local play, read as the
// autoplayer reads a level.
class AutoplayWhipRoom : public PlayerStepRoom, public autoplay::Pad {
protected:
    void Frame(uint32_t held) override {
        dp.down = {{autoplay::LocalPlayButtons(held)}};
        Frames(1);
    }
    autoplay::Body Read() override { return autoplay::BodyOf(First(res::object::oPlayer1)); }
    walk::Grid Look() override { return autoplay::ReadLevel(First(res::object::oPlayer1), 40, 30); }
    autoplay::Hazards Threats() override {
        return autoplay::ReadHazards(First(res::object::oPlayer1));
    }
    autoplay::Creatures Around() override {
        return autoplay::ReadCreatures(First(res::object::oPlayer1));
    }
};

// A tunnel one tile high from column 1 to 23, a bat hanging in it at column 12 between the
// player at column 2 and the goal at column 21: no jump goes over the bat, and the player
// carries no bomb, rope or item (set by hand, for the room's sake). The autoplayer with lives
// walks on; the bat flies at it and only the whip stops it: the bat is dead and the player, who
// loses a life to each bite, comes to the goal with all four.
TEST_F(AutoplayWhipRoom, ABatBarringATunnelIsWhippedDead) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    // The game's clock, which paces the bat's flight and the body's steps as in a level.
    Create(res::object::oGame, 0, 0);
    for (int c = 0; c < 25; ++c) {
        Create(res::object::oBrick, float(16 * c), 160);
        Create(res::object::oBrick, float(16 * c), 128);
    }
    Create(res::object::oBrick, 0, 144);
    Create(res::object::oBrick, 16 * 24, 144);
    CObjectInstance* p = StandingPlayer(16 * 2 + 8, 152);
    Run("scrPlayerBombs", p, {gm::Get(p, "index"), 0});
    Run("scrPlayerRopes", p, {gm::Get(p, "index"), 0});
    SetLife(p, 4);
    Create(res::object::oBat, 16 * 12, 144);
    ASSERT_EQ(InstanceCount(res::object::oBat), 1);
    const autoplay::Outcome out = autoplay::PlayTo(*this, {21, 9}, 900, true);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_GE(out.whips, 1);
    CObjectInstance* bat = First(res::object::oBat);
    EXPECT_TRUE(!bat || GetReal(bat, "status") >= 98) << "the bat lives on";
    EXPECT_EQ(Life(First(res::object::oPlayer1)), 4) << "bitten on the way";
}

}  // namespace
}  // namespace game_test
