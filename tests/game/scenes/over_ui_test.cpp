// The over-UI layer: the dimming only while the chat is open over a lifeless or paused game,
// and the desynchronisation mark everywhere but the start-up rooms and the splash.
#include <algorithm>

#include "tests/game/scenes/overlay_room.h"

namespace game_test {
namespace {

constexpr double kGrey = 0xc8c8c8;

class OverUI : public OverlayRoom {
protected:
    // The chat draws its own rows while it is open; its tests are the chat's.
    void SetUp() override { StubScript("scrChatDraw"); }
    // The layer drawn over a surface of plain grey: the red of a pixel afterwards.
    double RedAfterDrawing() {
        const double surface = CallReal("surface_create", {320, 240});
        Call("surface_set_target", {surface});
        Call("draw_clear", {kGrey});
        Call("surface_reset_target");
        Run("scrDrawOverUI", Screen(), {surface});
        const double pixel = CallReal("surface_getpixel", {surface, 160, 120});
        Call("surface_free", {surface});
        return double(int64_t(pixel) & 0xff);
    }
    void KillEveryone() {
        for (int slot = 0; slot < 3; ++slot)
            gm::SetGlobal("plife", 0, slot);
    }
};

TEST_F(OverUI, TheOpenChatDimsThePictureOnlyWhileNobodyLivesOrThePauseHolds) {
    EnterWithPlayer();
    EXPECT_EQ(RedAfterDrawing(), 200);  // the chat closed
    Set(Dp(), "chatting", 1);
    EXPECT_EQ(RedAfterDrawing(), 200);  // a living player
    Set(Screen(), "paused", 1);
    EXPECT_NEAR(RedAfterDrawing(), 150, 1);
    Set(Screen(), "paused", 0);
    KillEveryone();
    EXPECT_NEAR(RedAfterDrawing(), 150, 1);  // three quarters of the brightness
}

TEST_F(OverUI, DesyncIsMarkedInALevelButNotInTheSplash) {
    EnterWithPlayer();
    SetGlobal("dp_desync", 1);
    Record({"draw_text"});
    Run("scrDrawOverUI", Screen(), {GetReal(Screen(), "screen")});
    EXPECT_EQ(Texts(), std::vector<std::string>{"316 4 DESYNC"});
    SetGlobal("dp_desync", 0);
    Recorded().clear();
    Run("scrDrawOverUI", Screen(), {GetReal(Screen(), "screen")});
    EXPECT_TRUE(Texts().empty());

    SetGlobal("dp_desync", 1);
    GoTo(res::room::rSplash);
    Recorded().clear();
    Run("scrDrawOverUI", Screen(), {GetReal(Screen(), "screen")});
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace game_test
