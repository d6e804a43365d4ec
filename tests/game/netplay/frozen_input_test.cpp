// Keys pressed and let go while the lockstep keeps the world frozen reach the world's instances
// at its next step, once.
#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {
namespace {

int g_presses = 0, g_releases = 0;
void ProbePress(CObjectInstance*, CObjectInstance*) {
    ++g_presses;
}
void ProbeRelease(CObjectInstance*, CObjectInstance*) {
    ++g_releases;
}

constexpr int kKeyPressEvent = 9, kKeyReleaseEvent = 10, kKeyE = 'E';

class FrozenInput : public NetplayTest {
protected:
    void StartWithProbe() {
        g_presses = g_releases = 0;
        StartMenuWithProbe(
            {{kKeyPressEvent, kKeyE, AddEvent("qvs_Object_oProbe_KeyPress_69", ProbePress)},
             {kKeyReleaseEvent, kKeyE, AddEvent("qvs_Object_oProbe_KeyRelease_69", ProbeRelease)}});
    }
    // Engine steps up to and including the next one that runs a lockstep frame.
    void UntilAFrameRuns() {
        const double frame = Var("frame");
        for (int k = 0; k < 50 && Var("frame") == frame; ++k)
            Frames(1);
        ASSERT_GT(Var("frame"), frame);
    }
};

TEST_F(FrozenInput, APressAndReleaseBetweenFramesReachTheWorldOnce) {
    StartWithProbe();
    Run(res::script::dp_quickplay, {0});
    UntilAFrameRuns();
    const double frame = Var("frame");
    KeyDown(kKeyE);
    Frames(1);
    KeyUp(kKeyE);
    Frames(1);
    ASSERT_EQ(Var("frame"), frame) << "both steps froze the world";
    EXPECT_EQ(g_presses, 0);
    UntilAFrameRuns();
    EXPECT_EQ(g_presses, 1);
    EXPECT_EQ(g_releases, 1);
    UntilAFrameRuns();
    UntilAFrameRuns();
    EXPECT_EQ(g_presses, 1) << "gathered edges are handed over once";
    EXPECT_EQ(g_releases, 1);
}

}  // namespace
}  // namespace game_test
