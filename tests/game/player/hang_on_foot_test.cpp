// A ledge hang played by the buttons alone in a small room of bricks: the player jumps at a
// wall two tiles high, takes hold of its top flush against it, and leaves the hang by the jump
// button. The jump up off a hang moves the body 2 pixels off the wall, so its hands lose the
// wall in the same step and it goes on as a fall that still rises: with the key toward the
// ledge held it rises over the ledge and onto it; with no key toward it (jump alone, or up and
// jump) it rises beside the wall and comes down to the floor again, with no hand held out to
// take hold once more.
#include <algorithm>
#include <ostream>

#include "game/resource_index.h"
#include "tests/game/player/player_step_room.h"

namespace game_test {
namespace {

constexpr uint32_t kRightButton = 1u << 2, kUpButton = 1u << 3, kJumpButton = 1u << 5;
constexpr int kStanding = 10, kLookingUp = 13, kRunning = 11, kHanging = 23;
constexpr float kFloorTop = 192, kLedgeTop = 160, kWallLeft = 128;

struct SHangJump {
    const char* name;
    uint32_t held;  // with the jump button, from the hang on
    bool ontoTheLedge;
};

std::ostream& operator<<(std::ostream& out, const SHangJump& c) {
    return out << c.name;
}

class HangOnFoot : public PlayerStepRoom, public testing::WithParamInterface<SHangJump> {
protected:
    // The floor, and the wall from column 8 on, two tiles high; the player stands two tiles to
    // its left.
    void SetUp() override {
        PlayerStepRoom::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartRoom());
        Create(res::object::oGame, 0, 0);  // the clock that paces the body's pixel steps
        for (int c = 0; c < 20; ++c)
            Create(res::object::oBrick, float(16 * c), kFloorTop);
        for (int c = 8; c < 20; ++c)
            for (float y = kLedgeTop; y < kFloorTop; y += 16)
                Create(res::object::oBrick, float(16 * c), y);
        p = Player(16 * 6 + 8, kFloorTop - 8);
        Press(0, 10);
    }
    void Press(uint32_t held, int frames) {
        for (int k = 0; k < frames; ++k) {
            dp.down = {{held}};
            Frames(1);
        }
    }
    double State() { return GetReal(p, "state"); }
    bool Stands() { return State() == kStanding || State() == kRunning || State() == kLookingUp; }
    CObjectInstance* p = nullptr;
};

TEST_P(HangOnFoot, AJumpOffAFlushHangRisesAndOnlyTheKeyTowardTheLedgeTakesItOnto) {
    const SHangJump& c = GetParam();
    // A jump at the wall with the key toward it held: the hands take hold of its top.
    for (int k = 0; k < 40 && State() != kHanging; ++k)
        Press(kRightButton | (k < 12 ? kJumpButton : 0), 1);
    ASSERT_EQ(State(), kHanging);
    const double hangX = GetReal(p, "x"), hangY = GetReal(p, "y");
    EXPECT_EQ(hangX + 5, kWallLeft);  // flush: the box ends where the wall begins
    EXPECT_EQ(hangY, kLedgeTop + 8);
    Press(0, 3);
    EXPECT_EQ(State(), kHanging);

    double highest = hangY;
    bool hungAgain = false;
    for (int k = 0; k < 40; ++k) {
        Press(c.held | kJumpButton, 1);
        if (k == 0) EXPECT_EQ(GetReal(p, "x"), hangX - 2);  // off the wall at once
        highest = std::min(highest, GetReal(p, "y"));
        hungAgain = hungAgain || State() == kHanging;
    }
    EXPECT_LE(highest, hangY - 16);  // the feet rise over the ledge's top
    EXPECT_FALSE(hungAgain);
    EXPECT_TRUE(Stands());
    if (c.ontoTheLedge) {
        EXPECT_EQ(GetReal(p, "y"), kLedgeTop - 8);
        EXPECT_GT(GetReal(p, "x") - 5, kWallLeft);
    } else {
        EXPECT_EQ(GetReal(p, "y"), kFloorTop - 8);
        EXPECT_EQ(GetReal(p, "x"), hangX - 2);
    }
}

const SHangJump kHangJumps[] = {
    {"JumpAlone", 0, false},
    {"UpAndJump", kUpButton, false},
    {"TowardTheLedgeAndJump", kRightButton, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, HangOnFoot, testing::ValuesIn(kHangJumps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
