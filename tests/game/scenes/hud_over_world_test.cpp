// The heads-up display lies over the world: in the tutorial cave, webs spawned by the chat under
// the heart count show around its digit, and every pixel of the digit stays as it was drawn.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/device/png_io.h"
#include "tests/game/play_driver.h"
#include "tests/test_paths.h"

namespace game_test {
namespace {

// Where the heart count's digit is drawn on the 320 x 240 picture.
constexpr int kDigitLeft = 24, kDigitTop = 4, kDigitRight = 40, kDigitBottom = 24;
constexpr uint32_t kWhite = 0xFFFFFF;

class HudOverTheWorld : public PlayDriver {
protected:
    std::vector<uint32_t> Picture(const std::string& name) {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(Screenshot(name));
        const std::string path =
            (std::filesystem::path(DELVANIX_BINARY_DIR) / "rooms" / (name + ".png")).string();
        EXPECT_TRUE(gfx::DecodePngFile(path, pixels, width, height)) << path;
        EXPECT_EQ(width, 320);
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& p, int x, int y) {
        return p[size_t(y) * 320 + size_t(x)] & 0xFFFFFF;
    }
};

TEST_F(HudOverTheWorld, WebsUnderTheHeartCountLeaveItsDigitWhole) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(EnterDoorAt(344, res::room::rTutorial));
    ASSERT_TRUE(UntilStill());
    Wait(30);
    const std::vector<uint32_t> plain = Picture("hud_over_world_plain");
    ASSERT_EQ(plain.size(), 320u * 240u);
    // Two webs of 16 x 16 over the digit's box, the view at the room's top left.
    ASSERT_EQ(ViewX(), 0);
    ASSERT_EQ(ViewY(), 0);
    for (int x : {20, 28}) {
        Say("/spawn web " + std::to_string(x - int(PlayerX())) + " " +
            std::to_string(int(PlayerY()) - 6));
        Wait(2);
    }
    ASSERT_EQ(InstanceCount(res::object::oWeb), 2);
    const std::vector<uint32_t> webs = Picture("hud_over_world_webs");
    ASSERT_EQ(webs.size(), plain.size());
    int digit = 0, covered = 0, changed = 0;
    for (int y = kDigitTop; y < kDigitBottom; ++y)
        for (int x = kDigitLeft; x < kDigitRight; ++x) {
            if (At(plain, x, y) == kWhite) {
                ++digit;
                covered += At(webs, x, y) != kWhite;
            } else {
                changed += At(webs, x, y) != At(plain, x, y);
            }
        }
    EXPECT_GT(digit, 10) << "the heart count's digit";
    EXPECT_GT(changed, 10) << "the webs show around the digit";
    EXPECT_EQ(covered, 0) << "pixels of the digit drawn over by the world";
}

}  // namespace
}  // namespace game_test
