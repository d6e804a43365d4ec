// What the player's hands and cloth take hold of, played by the buttons alone in small rooms
// of 16 x 16 blocks: a ledge hang and the jump off it, a tree trunk caught where a wall gives no
// hold, a ladder caught from the air or from its top, the drag of a parachute or a spread cape
// on a fall, and the push against a wall counted no further than its cap.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/character/character_room.h"
#include "tests/game/character/character_step_fixture.h"
#include "tests/game/player/player_step_room.h"

namespace game_test {
namespace {

class HoldsOnFoot : public PlayerStepRoom {
protected:
    // Lays the room out, row r from y 16 r, column c from x 16 c: '#' a brick, 't' a tree
    // trunk, 'H' a ladder, 'T' a ladder top, 'P' the player standing in the middle of its
    // tile ('h' the same on a ladder's piece); then lets the player settle.
    void Lay(const std::vector<const char*>& rows) {
        ASSERT_NO_FATAL_FAILURE(StartRoom());
        Create(res::object::oGame, 0, 0);  // the clock that paces the body's pixel steps
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; rows[size_t(r)][c]; ++c) {
                const float x = float(16 * c), y = float(16 * r);
                switch (rows[size_t(r)][c]) {
                    case 't':
                        Create(res::object::oTree, x, y);
                        break;
                    case 'h':
                        Create(res::object::oLadderOrange, x, y);
                        [[fallthrough]];
                    case 'P':
                        p = Player(x + 8, y + 8);
                        break;
                    default:
                        if (const int object = CellObject(rows[size_t(r)][c]); object >= 0)
                            Create(object, x, y);
                        break;
                }
            }
        ASSERT_NE(p, nullptr);
        Press(0, 10);
    }
    void Press(uint32_t held, int frames = 1) {
        for (int k = 0; k < frames; ++k) {
            dp.down = {{held}};
            Frames(1);
        }
    }
    double State() { return GetReal(p, "state"); }
    double X() { return GetReal(p, "x"); }
    double Y() { return GetReal(p, "y"); }
    bool Stands() { return State() == kStanding || State() == kRunning || State() == kLookingUp; }
    // An item of the player's stash, as a run that bought it would have it.
    void Own(const char* item) { gm::SetGlobal(item, 1, int(GetReal(p, "stash"))); }
    CObjectInstance* p = nullptr;
};

// The floor's top at y 192, a wall two tiles high from x 128 on, its top at y 160.
const std::vector<const char*> kLedgeRoom = {"",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "        ############",
                                             "      P ############",
                                             "####################"};
constexpr float kFloorTop = 192, kLedgeTop = 160, kWallLeft = 128;

struct SHangJump {
    const char* name;
    uint32_t held;  // with the jump button, from the hang on
    bool ontoTheLedge;
};

std::ostream& operator<<(std::ostream& out, const SHangJump& c) {
    return out << c.name;
}

class HangOnFoot : public HoldsOnFoot, public testing::WithParamInterface<SHangJump> {};

// The jump up off a hang moves the body 2 pixels off the wall, so its hands lose the wall in
// the same step and it goes on as a fall that still rises: with the key toward the ledge held
// it rises over the ledge and onto it; with no key toward it (jump alone, or up and jump) it
// rises beside the wall and comes down to the floor again, with no hand held out to take hold
// once more.
TEST_P(HangOnFoot, AJumpOffAFlushHangRisesAndOnlyTheKeyTowardTheLedgeTakesItOnto) {
    const SHangJump& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Lay(kLedgeRoom));
    // A jump at the wall with the key toward it held: the hands take hold of its top.
    for (int k = 0; k < 40 && State() != kHanging; ++k)
        Press(kRightButton | (k < 12 ? kJumpButton : 0));
    ASSERT_EQ(State(), kHanging);
    const double hangX = X(), hangY = Y();
    EXPECT_EQ(hangX + 5, kWallLeft);  // flush: the box ends where the wall begins
    EXPECT_EQ(hangY, kLedgeTop + 8);
    Press(0, 3);
    EXPECT_EQ(State(), kHanging);

    double highest = hangY;
    bool hungAgain = false;
    for (int k = 0; k < 40; ++k) {
        Press(c.held | kJumpButton);
        if (k == 0) EXPECT_EQ(X(), hangX - 2);  // off the wall at once
        highest = std::min(highest, Y());
        hungAgain = hungAgain || State() == kHanging;
    }
    EXPECT_LE(highest, hangY - 16);  // the feet rise over the ledge's top
    EXPECT_FALSE(hungAgain);
    EXPECT_TRUE(Stands());
    if (c.ontoTheLedge) {
        EXPECT_EQ(Y(), kLedgeTop - 8);
        EXPECT_GT(X() - 5, kWallLeft);
    } else {
        EXPECT_EQ(Y(), kFloorTop - 8);
        EXPECT_EQ(X(), hangX - 2);
    }
}

const SHangJump kHangJumps[] = {
    {"JumpAlone", 0, false},
    {"UpAndJump", kUpButton, false},
    {"TowardTheLedgeAndJump", kRightButton, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, HangOnFoot, testing::ValuesIn(kHangJumps),
                         [](const auto& info) { return std::string(info.param.name); });

// A column six tiles high on the player's left, with no ledge within reach of a jump: a tree's
// trunk is caught at any height, a wall of bricks (without the gloves) nowhere.
TEST_F(HoldsOnFoot, ATreeTrunkIsCaughtWhereAWallGivesNoHold) {
    for (const char trunk : {'t', '#'}) {
        SCOPED_TRACE(trunk == 't' ? "a tree" : "a wall");
        std::vector<std::string> rows(13);
        for (int r = 6; r < 12; ++r)
            rows[size_t(r)] = std::string("    ") + trunk;
        rows[11] += "P";
        rows[12] = "##########";
        std::vector<const char*> text;
        for (const std::string& row : rows)
            text.push_back(row.c_str());
        ASSERT_NO_FATAL_FAILURE(Lay(text));
        bool hung = false;
        for (int k = 0; k < 30 && !hung; ++k) {
            Press(kLeftButton | (k < 12 ? kJumpButton : 0));
            hung = State() == kHanging;
        }
        EXPECT_EQ(hung, trunk == 't');
        if (hung) {
            EXPECT_EQ(X() - 5, 80);  // beside the trunk
            EXPECT_EQ(std::fmod(Y(), 8.0), 0);
        }
        Stop();
        p = nullptr;
    }
}

// A ladder whose lowest piece ends a tile over the floor: a jump under it with up held takes
// hold while the body's own point is still under the ladder, from the piece 8 pixels over it,
// and the body is put 14 pixels under that piece's top. Without up held the jump passes it by.
TEST_F(HoldsOnFoot, AJumpWithUpHeldTakesHoldOfALadderOverhead) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "up held" : "up not held");
        ASSERT_NO_FATAL_FAILURE(Lay({"", "", "", "", "", "     H", "     H", "     H", "     H", "",
                                     "     P", "##########"}));
        bool climbing = false;
        double yAtHold = 0;
        for (int k = 0; k < 30 && !climbing; ++k) {
            Press((up ? kUpButton : 0) | (k < 12 ? kJumpButton : 0));
            climbing = State() == kClimbing;
            yAtHold = Y();
        }
        EXPECT_EQ(climbing, up);
        if (climbing) {
            EXPECT_EQ(yAtHold, 128 + 14);  // the lowest piece's top is at y 128
            EXPECT_EQ(X(), 88);            // the ladder's middle
        }
        Stop();
        p = nullptr;
    }
}

// A ladder that goes on up and down through a ladder top in the floor, the player standing
// still on the top. Down alone drops through the top (no ladder lies a body's height below it)
// and the fall goes on past the ladder; down held while the whip is out, when down neither
// ducks nor drops, takes hold of the ladder at the top.
TEST_F(HoldsOnFoot, DownHeldStandingStillOnALadderTopTakesHoldOnlyWhileWhipping) {
    for (const bool whip : {true, false}) {
        SCOPED_TRACE(whip ? "whipping" : "not whipping");
        ASSERT_NO_FATAL_FAILURE(Lay({"", "", "", "", "", "", "      H", "      h", "######T###",
                                     "      H", "      H", "      H", "##########"}));
        ASSERT_TRUE(Stands());
        ASSERT_EQ(Y(), 128 - 8);  // on the top, its point on the ladder going on up
        if (whip) Press(kAttackButton);
        ASSERT_EQ(GetReal(p, "whipping") > 0.5, whip);
        Press(kDownButton);
        EXPECT_EQ(State() == kClimbing, whip);
        EXPECT_EQ(X(), 104);
        Stop();
        p = nullptr;
    }
}

struct SDragCase {
    const char* name;
    const char* item;  // owned, or null
    bool jumpAloft;    // the jump button pressed in the air, which spreads a cape
    bool dragged;
};

std::ostream& operator<<(std::ostream& out, const SDragCase& c) {
    return out << c.name;
}

class DragOnFoot : public HoldsOnFoot, public testing::WithParamInterface<SDragCase> {};

// Off the end of a high ledge: an open parachute of the player's own (it opens once the fall
// has gone on a while) or its own cape, spread by a jump press in the air, halves the fall's
// speed every step, so that 30 steps into the fall it has slowed to 1 a step; a plain fall is
// at its limit of 10 by then.
TEST_P(DragOnFoot, AParachuteOrASpreadCapeSlowsAFall) {
    const SDragCase& c = GetParam();
    std::vector<const char*> rows(29, "");
    rows[3] = "  P";
    rows[4] = "#####";
    rows[28] = "##########################";
    ASSERT_NO_FATAL_FAILURE(Lay(rows));
    if (c.item) Own(c.item);
    Press(0, 2);
    int aloft = 0, chutes = 0;
    for (int k = 0; k < 100 && aloft < 30; ++k) {
        if (Y() > 64 - 8 + 2) ++aloft;
        Press((aloft ? 0 : kRightButton) | (c.jumpAloft && aloft == 3 ? kJumpButton : 0));
        chutes = std::max(chutes, InstanceCount(res::object::oParachute));
    }
    ASSERT_EQ(aloft, 30);
    if (c.dragged)
        EXPECT_LT(GetReal(p, "yVel"), 1.01);
    else
        EXPECT_EQ(GetReal(p, "yVel"), 10);
    EXPECT_EQ(chutes, std::string(c.item ? c.item : "") == "hasParachute" ? 1 : 0);
}

const SDragCase kDragCases[] = {
    {"Parachute", "hasParachute", false, true},
    {"Cape", "hasCape", true, true},
    {"CapeNotSpread", "hasCape", false, false},
    {"NothingOwned", nullptr, true, false},
};

INSTANTIATE_TEST_SUITE_P(Falls, DragOnFoot, testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Running into a wall counts the push up a step at a time, and the count stops at 100.
TEST_F(HoldsOnFoot, APushAgainstAWallCountsUpToItsCap) {
    ASSERT_NO_FATAL_FAILURE(
        Lay({"", "", "", "", "", "", "", "", "", "", "", "  P    #", "##########"}));
    double most = 0;
    for (int k = 0; k < 160; ++k) {
        Press(kRightButton);
        most = std::max(most, GetReal(p, "pushTimer"));
    }
    EXPECT_EQ(X() + 5, 112);  // against the wall
    EXPECT_EQ(most, 100);
    EXPECT_EQ(GetReal(p, "pushTimer"), 100);
    EXPECT_EQ(GetReal(p, "sprite_index"), GetReal(p, "sprPush"));
}

}  // namespace
}  // namespace game_test
