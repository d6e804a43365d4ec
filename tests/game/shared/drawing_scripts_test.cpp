// Nine-slice backgrounds, the text state in one call and characters drawn with their colour
// overlay, read from the drawing builtins they call.
#include "engine/font/text.h"
#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

constexpr int kFrame = res::background::bgReserved28;  // a background the test resizes

// Reads the drawing scripts through the builtins they call, without looking at pixels. For the
// nine-slice tests StartWithFrame puts a background of known size into the game data, and Slices
// runs the script and reduces each recorded call to the numbers that matter. The other tests start
// a plain room and check the text state, or the two sprite calls that draw a character and its
// colour overlay.
class DrawingScripts : public SharedScriptsTest {
protected:
    // Nine-slice calls as {builtin, left, top, width, height, x, y, xscale, yscale}.
    std::vector<std::vector<double>> Slices(std::initializer_list<gm::Value> args) {
        // Each call of Slices returns its own parts only, so results can be compared with one
        // another.
        Recorded().clear();
        Run("draw_background_9slice", self_, args);
        std::vector<std::vector<double>> parts;
        for (const SBuiltinCall& call : Recorded()) {
            // Builtin 0 is the stretched call with x, y, width and height, builtin 1 a part.
            // Background, colour and alpha are left out of both.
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
            // The change is made in the game data handed to this callback by StartRoom, before the
            // test draws anything.
            for (SPackBackground& b : game.backgrounds)
                if (b.index == kFrame) {
                    b.image.width = width;
                    b.image.height = height;
                    // The pixel count has to match the new width and height; the old pixels belong
                    // to another size.
                    b.image.pixels.assign(size_t(width * height), 0xffffffffu);
                }
        });
        // Both builtins go into one record, which keeps the order of the parts and shows at once
        // when the script stretches instead of slicing.
        Record({"draw_background_part_ext", "draw_background_stretched_ext"});
    }
};

TEST_F(DrawingScripts, NineSliceBordersDefaultToAThirdOfTheBackground) {
    StartWithFrame(48, 30);
    // No border is given: a third of 48 by 30 is 16 by 10.
    const auto seven = Slices({kFrame, 100, 50, 96, 60, 0xffffff, 1});
    ASSERT_EQ(seven.size(), 9u);
    // Top-left corner, top-right corner at x + w - 16, centre scaled (96 - 32) / 16 = 4.
    EXPECT_EQ(seven[0], (std::vector<double>{1, 0, 0, 16, 10, 100, 50, 1, 1}));
    EXPECT_EQ(seven[1], (std::vector<double>{1, 32, 0, 16, 10, 180, 50, 1, 1}));
    // The centre is drawn last. It starts one border in, at 100 + 16 and 50 + 10, and its height
    // scale is (60 - 20) / 10 = 4.
    EXPECT_EQ(seven[8], (std::vector<double>{1, 16, 10, 16, 10, 116, 60, 4, 4}));
    // A border of -1 counts as not given.
    EXPECT_EQ(Slices({kFrame, 100, 50, 96, 60, 0xffffff, 1, -1}), seven);
    // Border 4 gives both borders 4; border y -1 follows border x.
    const auto four = Slices({kFrame, 0, 0, 48, 30, 0xffffff, 1, 4, -1});
    ASSERT_EQ(four.size(), 9u);
    // Drawn at the background's own size, the middle of 48 - 8 by 30 - 8 pixels keeps scale 1.
    EXPECT_EQ(four[8], (std::vector<double>{1, 4, 4, 40, 22, 4, 4, 1, 1}));
    // A border 0 one way draws three rows.
    const auto rows = Slices({kFrame, 0, 0, 96, 30, 0xffffff, 1, 0, 5});
    ASSERT_EQ(rows.size(), 3u);
    // Without side borders the middle row takes the full 48 pixels and is scaled 96 / 48 = 2
    // across. Its height is 30 - 2 * 5 = 20, which fits exactly at scale 1.
    EXPECT_EQ(rows[1], (std::vector<double>{1, 0, 5, 48, 20, 0, 5, 2, 1}));
}

// A border of half the background leaves no middle: the whole frame is stretched instead
// of scaling by a division by zero.
TEST_F(DrawingScripts, NineSliceWithoutAMiddleStretchesTheWholeBackground) {
    StartWithFrame(48, 30);
    // Two borders of 24 use up the 48 pixels across. There would still be 10 pixels of middle
    // downwards, but one missing middle is enough to stretch the whole.
    EXPECT_EQ(Slices({kFrame, 10, 20, 96, 60, 0xffffff, 1, 24, 10}),
              (std::vector<std::vector<double>>{{0, 10, 20, 96, 60}}));
    // Borders of 30 overlap, which would make the middle negative.
    EXPECT_EQ(Slices({kFrame, 10, 20, 96, 60, 0xffffff, 1, 30}),
              (std::vector<std::vector<double>>{{0, 10, 20, 96, 60}}));
    // With no border either way there is nothing to keep unscaled, and one call does.
    EXPECT_EQ(Slices({kFrame, 10, 20, 96, 60, 0xffffff, 1, 0}),
              (std::vector<std::vector<double>>{{0, 10, 20, 96, 60}}));
}

TEST_F(DrawingScripts, SmallBackgroundsAreStretchedInOneCall) {
    StartWithFrame(2, 2);
    // Two pixels can't be divided into border, middle and border.
    EXPECT_EQ(Slices({kFrame, 1, 2, 30, 40, 0xffffff, 1}),
              (std::vector<std::vector<double>>{{0, 1, 2, 30, 40}}));
}

TEST_F(DrawingScripts, TextStateSetsOnlyWhatIsGiven) {
    StartRoom();
    Run("draw_set_text", self_, {2, 2});
    // One argument sets the horizontal alignment and leaves the vertical one at 2 from the call
    // before.
    Run("draw_set_text", self_, {1});
    EXPECT_EQ(Text_GetHAlign(), 1);
    EXPECT_EQ(Text_GetVAlign(), 2);
    // With no arguments at all both alignments go back to 0; this is the one case that changes
    // what wasn't given.
    Run("draw_set_text", self_, {});
    EXPECT_EQ(Text_GetHAlign(), 0);
    EXPECT_EQ(Text_GetVAlign(), 0);
    Record({"draw_set_font"});
    Run("draw_set_text", self_, {1, 1, 1.7});
    ASSERT_EQ(Recorded().size(), 1u);
    // The font index loses its fraction: 1.7 selects font 1.
    EXPECT_EQ(Recorded()[0].args, std::vector<double>{1});
}

TEST_F(DrawingScripts, CharactersGetTheirColourOverlayInAColouredGame) {
    StartRoom();
    EXPECT_EQ(Run("sprite_get_overlay", self_, {res::sprite::sStandLeft}).Real(),
              res::sprite::sStandLeftCol);
    // -1 means that the sprite has no overlay.
    EXPECT_EQ(Run("sprite_get_overlay", self_, {res::sprite::sRock}).Real(), -1);
    Record({"draw_sprite_ext"});
    // Any instance will do, as the script reads only the variables set below; dp_index links it to
    // a player's colour.
    CObjectInstance* player = Create(res::object::oFrill, 40, 50);
    Set(player, "sprite_index", res::sprite::sStandLeft);
    Set(player, "image_blend", 0x00ff00);
    Set(player, "image_alpha", 0.5);
    Set(player, "dp_index", 1);
    // The switch is kept per player: off for player 0 and on for player 1, which the last part of
    // the test uses to turn the overlay off.
    gm::SetGlobal("useColor", 0, 0);
    gm::SetGlobal("useColor", 1, 1);
    gm::SetGlobal("dp_color", 0x0000ff, 1);
    Run("draw_self_overlay", player, {});
    ASSERT_EQ(Recorded().size(), 2u);
    const std::vector<double> base{res::sprite::sStandLeft, -1, 40, 50, 1, 1, 0, 0x00ff00, 0.5};
    // The overlay repeats frame, position, scale and angle, or it would not lie on the figure. It
    // takes the player's colour instead of image_blend, and nine tenths of the alpha: 0.5 * 0.9 =
    // 0.45.
    const std::vector<double> overlay{
        res::sprite::sStandLeftCol, -1, 40, 50, 1, 1, 0, 0x0000ff, 0.45};
    EXPECT_EQ(Recorded()[0].args, base);
    ASSERT_EQ(Recorded()[1].args.size(), 9u);
    // The alpha is a product and may differ in its last digits, so it is compared separately with
    // a tolerance.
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
    // One call from each of the two runs.
    EXPECT_EQ(Recorded().size(), 2u);
}

// Every pose of the three figures a player can wear, and each of the cape's sprites, has a twin
// drawn over it frame for frame.
TEST_F(DrawingScripts, EveryFigurePoseAndCapeSpriteHasATwinOfItsShape) {
    StartRoom();
    // Only sprites listed here are checked; a new pose or cape sprite has to be added by hand.
    const int bases[] = {res::sprite::sAttackLeft,
                         res::sprite::sClimbUp,
                         res::sprite::sClimbUp2,
                         res::sprite::sClimbUp3,
                         res::sprite::sCrawlLeft,
                         res::sprite::sDamselAttackL,
                         res::sprite::sDamselBounceL,
                         res::sprite::sDamselClimb,
                         res::sprite::sDamselClimb2,
                         res::sprite::sDamselClimb3,
                         res::sprite::sDamselCrawlL,
                         res::sprite::sDamselDieL,
                         res::sprite::sDamselDieLL,
                         res::sprite::sDamselDieLR,
                         res::sprite::sDamselDtHL,
                         res::sprite::sDamselDuckL,
                         res::sprite::sDamselExit,
                         res::sprite::sDamselFallL,
                         res::sprite::sDamselHangL,
                         res::sprite::sDamselHoldL,
                         res::sprite::sDamselKissL,
                         res::sprite::sDamselLeft,
                         res::sprite::sDamselLookL,
                         res::sprite::sDamselPushL,
                         res::sprite::sDamselRunL,
                         res::sprite::sDamselStunL,
                         res::sprite::sDamselWhoaL,
                         res::sprite::sDamselYellL,
                         res::sprite::sDieL,
                         res::sprite::sDieLBounce,
                         res::sprite::sDieLFall,
                         res::sprite::sDieLL,
                         res::sprite::sDieLR,
                         res::sprite::sDuckLeft,
                         res::sprite::sDuckToHangL,
                         res::sprite::sFallLeft,
                         res::sprite::sHangLeft,
                         res::sprite::sJumpLeft,
                         res::sprite::sLookLeft,
                         res::sprite::sLookRunL,
                         res::sprite::sManTrapEatDamselL,
                         res::sprite::sManTrapEatL,
                         res::sprite::sManTrapEatTunnelL,
                         res::sprite::sPExit,
                         res::sprite::sPKissL,
                         res::sprite::sPushLeft,
                         res::sprite::sRunLeft,
                         res::sprite::sStandLeft,
                         res::sprite::sStunL,
                         res::sprite::sTunnelAttackL,
                         res::sprite::sTunnelClimb,
                         res::sprite::sTunnelClimb2,
                         res::sprite::sTunnelClimb3,
                         res::sprite::sTunnelCrawlL,
                         res::sprite::sTunnelDieL,
                         res::sprite::sTunnelDieLL,
                         res::sprite::sTunnelDieLR,
                         res::sprite::sTunnelDtHL,
                         res::sprite::sTunnelDuckL,
                         res::sprite::sTunnelExit,
                         res::sprite::sTunnelFallL,
                         res::sprite::sTunnelHangL,
                         res::sprite::sTunnelJumpL,
                         res::sprite::sTunnelKissL,
                         res::sprite::sTunnelLBounce,
                         res::sprite::sTunnelLFall,
                         res::sprite::sTunnelLeft,
                         res::sprite::sTunnelLookL,
                         res::sprite::sTunnelLookRunL,
                         res::sprite::sTunnelPushL,
                         res::sprite::sTunnelRunL,
                         res::sprite::sTunnelStunL,
                         res::sprite::sTunnelWhoaL,
                         res::sprite::sTunnelYellL,
                         res::sprite::sWhoaLeft,
                         res::sprite::sYellLeft,
                         res::sprite::sCape,
                         res::sprite::sCapeBack,
                         res::sprite::sCapeDL,
                         res::sprite::sCapeDR,
                         res::sprite::sCapeLeft,
                         res::sprite::sCapeRight,
                         res::sprite::sCapeUL,
                         res::sprite::sCapeUR};
    for (const int base : bases) {
        const std::string name = gm::Call(self_, self_, "sprite_get_name", {base}).Str();
        const double twin = Run("sprite_get_overlay", self_, {base}).Real();
        // Ends the test at the first sprite without a twin, since the queries below need a valid
        // sprite.
        ASSERT_GE(twin, 0) << name;
        // The twin follows a naming rule: sStandLeft goes with sStandLeftCol.
        EXPECT_EQ(gm::Call(self_, self_, "sprite_get_name", {twin}).Str(), name + "Col");
        // The overlay is drawn with the base sprite's frame number and position. A different frame
        // count would pair the wrong frames, and a different size or origin would shift the colour
        // against the figure.
        for (const char* fact : {"sprite_get_number", "sprite_get_width", "sprite_get_height",
                                 "sprite_get_xoffset", "sprite_get_yoffset"})
            EXPECT_EQ(gm::Call(self_, self_, fact, {twin}).Real(),
                      gm::Call(self_, self_, fact, {base}).Real())
                << name << " " << fact;
    }
    // Pins the end of the sprite list: 919 exists and 920 does not, so a sprite added after it
    // means changing both numbers.
    EXPECT_EQ(gm::Call(self_, self_, "sprite_exists", {919}).Real(), 1);
    EXPECT_EQ(gm::Call(self_, self_, "sprite_exists", {920}).Real(), 0);
}

}  // namespace
}  // namespace game_test
