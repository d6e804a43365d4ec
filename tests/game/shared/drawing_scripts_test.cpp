// Nine-slice backgrounds, the text state in one call and characters drawn with their colour
// overlay, read from the drawing builtins they call.
#include "engine/font/text.h"
#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

constexpr int kFrame = res::background::bgReserved26;  // a background the test resizes

class DrawingScripts : public SharedScriptsTest {
protected:
    // Nine-slice calls as {builtin, left, top, width, height, x, y, xscale, yscale}.
    std::vector<std::vector<double>> Slices(std::initializer_list<gm::Value> args) {
        Recorded().clear();
        Run("draw_background_9slice", self_, args);
        std::vector<std::vector<double>> parts;
        for (const SBuiltinCall& call : Recorded()) {
            if (call.name == "draw_background_stretched_ext")
                parts.push_back({0, call.args[1], call.args[2], call.args[3], call.args[4]});
            else
                parts.push_back({1, call.args[1], call.args[2], call.args[3], call.args[4],
                                 call.args[5], call.args[6], call.args[7], call.args[8]});
        }
        return parts;
    }
    void StartWithFrame(int width, int height) {
        StartRoom(320, 240, [=](SPackGame& game) {
            for (SPackBackground& b : game.backgrounds)
                if (b.index == kFrame) {
                    b.image.width = width;
                    b.image.height = height;
                    b.image.pixels.assign(size_t(width * height), 0xffffffffu);
                }
        });
        Record({"draw_background_part_ext", "draw_background_stretched_ext"});
    }
};

TEST_F(DrawingScripts, NineSliceBordersDefaultToAThirdOfTheBackground) {
    StartWithFrame(48, 30);
    const auto seven = Slices({kFrame, 100, 50, 96, 60, 0xffffff, 1});
    ASSERT_EQ(seven.size(), 9u);
    // Top-left corner, top-right corner at x + w - 16, centre scaled (96 - 32) / 16 = 4.
    EXPECT_EQ(seven[0], (std::vector<double>{1, 0, 0, 16, 10, 100, 50, 1, 1}));
    EXPECT_EQ(seven[1], (std::vector<double>{1, 32, 0, 16, 10, 180, 50, 1, 1}));
    EXPECT_EQ(seven[8], (std::vector<double>{1, 16, 10, 16, 10, 116, 60, 4, 4}));
    EXPECT_EQ(Slices({kFrame, 100, 50, 96, 60, 0xffffff, 1, -1}), seven);
    // Border 4 gives both borders 4; border y -1 follows border x.
    const auto four = Slices({kFrame, 0, 0, 48, 30, 0xffffff, 1, 4, -1});
    ASSERT_EQ(four.size(), 9u);
    EXPECT_EQ(four[8], (std::vector<double>{1, 4, 4, 40, 22, 4, 4, 1, 1}));
    // A border 0 one way draws three rows.
    const auto rows = Slices({kFrame, 0, 0, 96, 30, 0xffffff, 1, 0, 5});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::vector<double>{1, 0, 5, 48, 20, 0, 5, 2, 1}));
}

// A border of half the background leaves no middle: the whole frame is stretched instead
// of scaling by a division by zero.
TEST_F(DrawingScripts, NineSliceWithoutAMiddleStretchesTheWholeBackground) {
    StartWithFrame(48, 30);
    EXPECT_EQ(Slices({kFrame, 10, 20, 96, 60, 0xffffff, 1, 24, 10}),
              (std::vector<std::vector<double>>{{0, 10, 20, 96, 60}}));
    EXPECT_EQ(Slices({kFrame, 10, 20, 96, 60, 0xffffff, 1, 30}),
              (std::vector<std::vector<double>>{{0, 10, 20, 96, 60}}));
    EXPECT_EQ(Slices({kFrame, 10, 20, 96, 60, 0xffffff, 1, 0}),
              (std::vector<std::vector<double>>{{0, 10, 20, 96, 60}}));
}

TEST_F(DrawingScripts, SmallBackgroundsAreStretchedInOneCall) {
    StartWithFrame(2, 2);
    EXPECT_EQ(Slices({kFrame, 1, 2, 30, 40, 0xffffff, 1}),
              (std::vector<std::vector<double>>{{0, 1, 2, 30, 40}}));
}

TEST_F(DrawingScripts, TextStateSetsOnlyWhatIsGiven) {
    StartRoom();
    Run("draw_set_text", self_, {2, 2});
    Run("draw_set_text", self_, {1});
    EXPECT_EQ(Text_GetHAlign(), 1);
    EXPECT_EQ(Text_GetVAlign(), 2);
    Run("draw_set_text", self_, {});
    EXPECT_EQ(Text_GetHAlign(), 0);
    EXPECT_EQ(Text_GetVAlign(), 0);
    Record({"draw_set_font"});
    Run("draw_set_text", self_, {1, 1, 1.7});
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].args, std::vector<double>{1});
}

TEST_F(DrawingScripts, CharactersGetTheirColourOverlayInAColouredGame) {
    StartRoom();
    EXPECT_EQ(Run("sprite_get_overlay", self_, {res::sprite::sStandLeft}).Real(),
              res::sprite::sStandLeftCol);
    EXPECT_EQ(Run("sprite_get_overlay", self_, {res::sprite::sRock}).Real(), -1);
    Record({"draw_sprite_ext"});
    CObjectInstance* player = Create(res::object::oFrill, 40, 50);
    Set(player, "sprite_index", res::sprite::sStandLeft);
    Set(player, "image_blend", 0x00ff00);
    Set(player, "image_alpha", 0.5);
    Set(player, "dp_index", 1);
    gm::SetGlobal("useColor", 0, 0);
    gm::SetGlobal("useColor", 1, 1);
    gm::SetGlobal("dp_color", 0x0000ff, 1);
    Run("draw_self_overlay", player, {});
    ASSERT_EQ(Recorded().size(), 2u);
    const std::vector<double> base{res::sprite::sStandLeft, -1, 40, 50, 1, 1, 0, 0x00ff00, 0.5};
    const std::vector<double> overlay{
        res::sprite::sStandLeftCol, -1, 40, 50, 1, 1, 0, 0x0000ff, 0.45};
    EXPECT_EQ(Recorded()[0].args, base);
    ASSERT_EQ(Recorded()[1].args.size(), 9u);
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(Recorded()[1].args[k], overlay[k]) << k;
    EXPECT_NEAR(Recorded()[1].args[8], 0.45, 1e-12);
    // Single play, or a sprite without a twin: drawn once.
    Recorded().clear();
    Set(player, "dp_index", 0);
    Run("draw_self_overlay", player, {});
    Set(player, "dp_index", 1);
    Set(player, "sprite_index", res::sprite::sRock);
    Run("draw_self_overlay", player, {});
    EXPECT_EQ(Recorded().size(), 2u);
}

}  // namespace
}  // namespace game_test
