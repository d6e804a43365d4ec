// A generated first level of each area as the software device draws it, the player standing on
// a floor: the decoration tiles drawn in front of the player (depth 3) leave the player and the
// exit door showing, every piece of it the level uses is mostly open and darker than the area's
// top block, and the area's backdrop shows behind it all. The pictures are kept under
// build/test/art/.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/graphics/device/png_io.h"
#include "tests/game/levelgen/level_room.h"
#include "tests/game/packed_art.h"
#include "tests/game/play_driver.h"
#include "tests/test_paths.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr int kDecorationDepth = 3;
constexpr double kShownShare = 0.8;     // of a figure's opaque pixels left as they were
constexpr double kOpaqueShare = 0.15;   // of a decoration piece at the least
constexpr double kBackdropShare = 0.1;  // of a level's picture, the backdrop behind the rest

double Luminance(uint32_t argb) {
    return 0.299 * ((argb >> 16) & 0xff) + 0.587 * ((argb >> 8) & 0xff) + 0.114 * (argb & 0xff);
}

// The share of a rectangle's pixels that are not transparent, and their mean luminance.
std::pair<double, double> Coverage(const SPackImage& image, int left, int top, int width,
                                   int height) {
    int opaque = 0;
    double sum = 0;
    for (int y = top; y < top + height && y < image.height; ++y)
        for (int x = left; x < left + width && x < image.width; ++x) {
            const uint32_t p = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
            if ((p >> 24) == 0) continue;
            ++opaque;
            sum += Luminance(p);
        }
    return {double(opaque) / double(width * height), opaque ? sum / opaque : 0};
}

struct SFrame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const {
        return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xffffffu;
    }
};

// One level's picture and what is in it, the checks every road into a level shares.
template <class Base>
class LevelPicture : public Base {
protected:
    using Base::CallReal;
    using Base::First;
    using Base::GetReal;
    using Base::ReadSaved;

    // One world frame.
    virtual void Advance() = 0;

    CObjectInstance* ThePlayer() { return First(oPlayer1); }

    // Frames until the player stands on a floor (a solid right under its box and no fall for
    // a few frames), at most `limit`.
    bool UntilStanding(int limit) {
        int still = 0;
        double lastY = NAN;
        for (int k = 0; k < limit; ++k) {
            Advance();
            CObjectInstance* player = ThePlayer();
            if (!player) continue;
            const double x = GetReal(player, "x"), y = GetReal(player, "y");
            const double below = GetReal(player, "bbox_bottom") + 1;
            const bool floor = CallReal("instance_position", {x, below, double(oSolid)}) >= 0;
            still = floor && y == lastY ? still + 1 : 0;
            lastY = y;
            if (still >= 10) return true;
        }
        return false;
    }

    SFrame Picture(const std::string& name) {
        SFrame frame;
        const std::string file = name + ".png";
        CallReal("screen_save", {}, file.c_str());
        const std::string bytes = ReadSaved(file);
        EXPECT_TRUE(gfx::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   frame.pixels, frame.width, frame.height))
            << file;
        return frame;
    }

    void Keep(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(DELVANIX_BINARY_DIR) / "art";
        std::filesystem::create_directories(folder);
        const std::string file = name + ".png";
        CallReal("screen_save", {}, file.c_str());
        std::ofstream(folder / file, std::ios::binary) << ReadSaved(file);
    }

    // The frame positions of an instance's opaque pixels inside the view.
    std::vector<std::pair<int, int>> OpaquePixels(CObjectInstance* instance, const SFrame& frame) {
        std::vector<std::pair<int, int>> out;
        const SPackSprite* sprite = PackedSprite(int(GetReal(instance, "sprite_index")));
        if (!sprite || sprite->frames.empty()) return out;
        const int count = int(sprite->frames.size());
        const int index =
            ((int(std::floor(GetReal(instance, "image_index"))) % count) + count) % count;
        const SPackImage& image = sprite->frames[size_t(index)];
        const double vx = GetReal(instance, "view_xview", 0);
        const double vy = GetReal(instance, "view_yview", 0);
        const double scale = frame.width / GetReal(instance, "view_wview", 0);
        const double x = GetReal(instance, "x"), y = GetReal(instance, "y");
        const double xs = GetReal(instance, "image_xscale");
        const double ys = GetReal(instance, "image_yscale");
        for (int r = 0; r < image.height; ++r)
            for (int c = 0; c < image.width; ++c) {
                if ((image.pixels[size_t(r) * size_t(image.width) + size_t(c)] >> 24) == 0)
                    continue;
                // A mirrored figure's column c covers the pixel left of x - (c - origin).
                const double rx = x + (xs < 0 ? -(c - sprite->originX) - 1 : c - sprite->originX);
                const double ry = y + (ys < 0 ? -(r - sprite->originY) - 1 : r - sprite->originY);
                const int fx = int(std::floor((rx - vx) * scale));
                const int fy = int(std::floor((ry - vy) * scale));
                if (fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height)
                    out.emplace_back(fx, fy);
            }
        return out;
    }

    static double SharedShare(const std::vector<std::pair<int, int>>& at, const SFrame& a,
                              const SFrame& b) {
        int same = 0;
        for (const auto& [x, y] : at)
            same += a.At(x, y) == b.At(x, y);
        return at.empty() ? 1 : double(same) / double(at.size());
    }

    // The decoration placed in the level: each tile's sheet, cut rectangle and room position.
    struct STile {
        int background, left, top, width, height;
        double x, y;
    };
    std::vector<STile> Decoration() {
        std::vector<STile> tiles;
        const int count = int(CallReal("tile_get_count"));
        for (int k = 0; k < count; ++k) {
            const double id = CallReal("tile_get_id", {double(k)});
            if (CallReal("tile_get_depth", {id}) != kDecorationDepth) continue;
            tiles.push_back(
                {int(CallReal("tile_get_background", {id})), int(CallReal("tile_get_left", {id})),
                 int(CallReal("tile_get_top", {id})), int(CallReal("tile_get_width", {id})),
                 int(CallReal("tile_get_height", {id})), CallReal("tile_get_x", {id}),
                 CallReal("tile_get_y", {id})});
        }
        return tiles;
    }

    // The share of a door's opaque pixels that no decoration tile covers with one of its own,
    // in the room wherever the view is.
    static double UncoveredShare(const SPackImage& door, double doorX, double doorY,
                                 const std::vector<STile>& tiles) {
        int opaque = 0, covered = 0;
        for (int r = 0; r < door.height; ++r)
            for (int c = 0; c < door.width; ++c) {
                if ((door.pixels[size_t(r) * size_t(door.width) + size_t(c)] >> 24) == 0) continue;
                ++opaque;
                const double x = doorX + c, y = doorY + r;
                for (const STile& t : tiles) {
                    const int u = int(std::floor(x - t.x)), v = int(std::floor(y - t.y));
                    if (u < 0 || v < 0 || u >= t.width || v >= t.height) continue;
                    const SPackImage& sheet = PackedBackground(t.background)->image;
                    if (sheet
                            .pixels[size_t(t.top + v) * size_t(sheet.width) + size_t(t.left + u)] >>
                        24) {
                        ++covered;
                        break;
                    }
                }
            }
        return opaque ? 1 - double(covered) / opaque : 1;
    }

    // The area's backdrop is the room's first background, shown and tiled, and it is what the
    // picture shows wherever no block, figure or decoration stands in front.
    void CheckBackdrop(CObjectInstance* player, const SFrame& frame) {
        const std::map<int, int> backdrops = {{0, res::background::bgCave},
                                              {1, res::background::bgLush},
                                              {2, res::background::bgIce},
                                              {3, res::background::bgTemple}};
        const int area = int(gm::GlobalReal("levelType"));
        ASSERT_EQ(backdrops.count(area), 1u) << area;
        const int backdrop = backdrops.at(area);
        EXPECT_EQ(GetReal(player, "background_index", 0), backdrop) << "area " << area;
        EXPECT_EQ(GetReal(player, "background_visible", 0), 1);
        EXPECT_EQ(GetReal(player, "background_htiled", 0), 1);
        EXPECT_EQ(GetReal(player, "background_vtiled", 0), 1);
        const SPackImage& image = PackedBackground(backdrop)->image;
        const double vx = GetReal(player, "view_xview", 0), vy = GetReal(player, "view_yview", 0);
        const double scale = frame.width / GetReal(player, "view_wview", 0);
        const double bx = GetReal(player, "background_x", 0);
        const double by = GetReal(player, "background_y", 0);
        int shown = 0;
        for (int fy = 0; fy < frame.height; ++fy)
            for (int fx = 0; fx < frame.width; ++fx) {
                const int u = int(std::floor(vx + (fx + 0.5) / scale - bx));
                const int v = int(std::floor(vy + (fy + 0.5) / scale - by));
                const int tu = ((u % image.width) + image.width) % image.width;
                const int tv = ((v % image.height) + image.height) % image.height;
                shown += frame.At(fx, fy) ==
                         (image.pixels[size_t(tv) * size_t(image.width) + size_t(tu)] & 0xffffffu);
            }
        EXPECT_GE(double(shown) / (double(frame.width) * frame.height), kBackdropShare)
            << "the backdrop hardly shows in area " << area;
    }

    // The picture with and without the decoration: the player and the exit door keep their
    // pixels, each piece used is open and darker than the top block it stands for.
    void CheckLevel(const std::string& name) {
        CObjectInstance* player = ThePlayer();
        ASSERT_NE(player, nullptr);
        Keep("level_" + name);
        const SFrame shown = Picture("shown");
        CheckBackdrop(player, shown);
        // The next frame without the decoration: a standing player and a door stay as they were.
        CallReal("tile_layer_hide", {double(kDecorationDepth)});
        Advance();
        const SFrame bare = Picture("bare");
        CallReal("tile_layer_show", {double(kDecorationDepth)});

        const auto playerPixels = OpaquePixels(player, bare);
        ASSERT_FALSE(playerPixels.empty()) << "the player is out of the picture";
        EXPECT_GE(SharedShare(playerPixels, shown, bare), kShownShare) << "the player";
        const std::vector<STile> tiles = Decoration();
        for (const STile& t : tiles)
            ASSERT_NE(PackedBackground(t.background), nullptr) << t.background;
        int exits = 0;
        gm::With(oExit, player, player, [&](CObjectInstance* exit, CObjectInstance*) {
            if (GetReal(exit, "sprite_index") != res::sprite::sExit) return;
            ++exits;
            const SPackImage& door = PackedSprite(res::sprite::sExit)->frames[0];
            EXPECT_GE(UncoveredShare(door, GetReal(exit, "x"), GetReal(exit, "y"), tiles),
                      kShownShare)
                << "the exit door in the room";
            const auto exitPixels = OpaquePixels(exit, bare);
            if (exitPixels.empty()) return;  // out of view
            EXPECT_GE(SharedShare(exitPixels, shown, bare), kShownShare) << "the exit door";
        });
        EXPECT_GE(exits, 1) << "no exit door";

        // The top block each decoration sheet is placed on.
        const std::map<int, std::vector<int>> tops = {
            {res::background::bgCaveTop, {res::sprite::sCaveUp}},
            {res::background::bgCaveTop2, {res::sprite::sLushUp}},
            {res::background::bgCaveTop3, {res::sprite::sDarkUp}},
            {res::background::bgCaveTop4, {res::sprite::sTempleUp, res::sprite::sGTempleUp}},
        };
        std::set<std::tuple<int, int, int, int, int>> pieces;
        for (const STile& t : tiles)
            pieces.emplace(t.background, t.left, t.top, t.width, t.height);
        EXPECT_FALSE(pieces.empty()) << "no decoration in the level";
        for (const auto& [background, left, top, width, height] : pieces) {
            const SPackBackground* sheet = PackedBackground(background);
            ASSERT_NE(sheet, nullptr) << background;
            const auto [opaque, luminance] = Coverage(sheet->image, left, top, width, height);
            const std::string piece = sheet->name + " at " + std::to_string(left);
            EXPECT_GE(opaque, kOpaqueShare) << piece;
            const auto found = tops.find(background);
            ASSERT_NE(found, tops.end()) << piece << " is not a decoration sheet";
            for (int sprite : found->second) {
                const SPackSprite* block = PackedSprite(sprite);
                ASSERT_NE(block, nullptr);
                const auto [blockOpaque, blockLuminance] =
                    Coverage(block->frames[0], 0, 0, block->width, block->height);
                EXPECT_LT(luminance, blockLuminance) << piece << " against " << block->name;
            }
        }
    }
};

// The first level of each area and of each feature, generated by the game from a seed (the
// run's level number and the feature's flag set as the level generator's tests set them) and
// played in the harness's local play while time passes.
class AreaPicture : public LevelPicture<LevelRoom>, public testing::WithParamInterface<SLevelArea> {
protected:
    void Advance() override { Frames(1); }
};

TEST_P(AreaPicture, PlayerAndExitShowThroughTheDecoration) {
    const SLevelArea& c = GetParam();
    Generate(c.level, c.seed, c.flags, c.room);
    ASSERT_FALSE(HasFatalFailure());
    if (c.made) {
        EXPECT_EQ(GetGlobalReal(c.made), 1) << c.made;
    }
    ASSERT_TRUE(UntilStanding(300)) << "the player never stood";
    CheckLevel(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    EachArea, AreaPicture,
    testing::Values(
        SLevelArea{"Mines", 1, res::room::rLevel, {}, nullptr, 30},
        SLevelArea{"Jungle", 5, res::room::rLevel, {}, nullptr, 31},
        SLevelArea{"BlackMarket", 5, res::room::rLevel, {{"genBlackMarket", 1}}, "blackMarket", 32},
        SLevelArea{"Cemetery", 5, res::room::rLevel, {{"probCemetary", 1}}, "cemetary", 33},
        SLevelArea{"IceCaves", 9, res::room::rLevel2, {}, nullptr, 34},
        SLevelArea{"Moai", 12, res::room::rLevel2, {{"madeMoai", 0}}, "madeMoai", 19},
        SLevelArea{"YetiLair",
                   9,
                   res::room::rLevel2,
                   {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 1}},
                   "yetiLair",
                   36},
        SLevelArea{"AlienCraft",
                   9,
                   res::room::rLevel2,
                   {{"madeMoai", 1}, {"probAlien", 1}},
                   "alienCraft",
                   37},
        SLevelArea{"Temple", 13, res::room::rLevel, {}, nullptr, 38},
        SLevelArea{"SacrificePit", 13, res::room::rLevel, {{"probSacPit", 1}}, "sacrificePit", 39},
        SLevelArea{"GoldenCity", 13, res::room::rLevel, {{"cityOfGold", 1}}, "cityOfGold", 40}),
    [](const testing::TestParamInfo<SLevelArea>& info) { return std::string(info.param.name); });

// The mines' first level as a player reaches it: SINGLE, the intro skipped, the title room's
// start door walked to and entered, all by input.
class MinesOnFoot : public LevelPicture<PlayDriver> {
protected:
    void Advance() override { Step(); }
};

TEST_F(MinesOnFoot, PlayerAndExitShowThroughTheDecoration) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(EnterDoorAt(392, res::room::rLevel)) << PlayerX();
    EXPECT_EQ(Global("currLevel"), 1);
    ASSERT_TRUE(UntilStanding(300)) << "the player never stood";
    CheckLevel("MinesOnFoot");
}

}  // namespace
}  // namespace game_test
