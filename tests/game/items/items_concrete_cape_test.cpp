// The worn cape: its place and sprite on a standing player, and the end of a cape nobody wears.
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Each test creates capes, runs one frame and checks what the cape did about its owner, which it
// finds through an instance id. With a living player it takes its place and look from them;
// without one it is gone after that frame.
class ConcreteCape : public EffectsRoom {};

TEST_F(ConcreteCape, OnAPlayerStandingFacingRightItHangsFourLeftAndTwoUp) {
    Cells(0, 160, {"##########"});
    CObjectInstance* player = Player(80, 152);
    Set(player, "facing", 19);
    Set(player, "xVel", 0);
    CObjectInstance* cape = Create(oCape, 0, 0);
    Set(cape, "owner", IdOf(player));
    Frames(1);
    // The offsets checked below are those of a standing player, so the test stops here if the
    // frame set the player moving.
    ASSERT_EQ(GetReal(player, "xVel"), 0);
    EXPECT_EQ(GetReal(cape, "x"), GetReal(player, "x") - 4);
    EXPECT_EQ(GetReal(cape, "y"), GetReal(player, "y") - 2);
    EXPECT_EQ(GetReal(cape, "sprite_index"), res::sprite::sCapeDR);
    EXPECT_EQ(GetReal(cape, "depth"), 100);
    EXPECT_DOUBLE_EQ(GetReal(cape, "image_speed"), 0.5);
}

TEST_F(ConcreteCape, ACapeWhoseOwnerWasNeverSetOrIsGoneEndsInItsFirstEndStep) {
    const int32_t unowned = IdOf(Create(oCape, 50, 50));
    CObjectInstance* gone = Create(oCape, 70, 50);
    // An id that no instance here has stands for an owner that is gone.
    Set(gone, "owner", 999999);
    const int32_t goneId = IdOf(gone);
    Frames(1);
    EXPECT_EQ(CallReal("instance_exists", {double(unowned)}), 0);
    EXPECT_EQ(CallReal("instance_exists", {double(goneId)}), 0);
}

}  // namespace
}  // namespace game_test
