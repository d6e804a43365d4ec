// The heads-up display lies over the world: in the tutorial cave, webs spawned by the chat under
// the heart count show around its digit, and every pixel of the digit stays as it was drawn; in
// a generated first level walked through from its start door, every figure's glyphs stay whole
// over the items, blocks and webs the view carries under them, and so they do through a long play
// in which the clock stalls as a frozen process's does and still spells make frames repeat.
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/gfx_device.h"
#include "engine/graphics/device/png_io.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "tests/game/packed_art.h"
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

// The HUD's figures as its block draws them: the big font's 16 x 16 glyphs, one a character
// from the space on, side by side from each figure's corner, in white.
constexpr int kGlyph = 16, kFiguresTop = 8;
struct SFigure {
    const char* name;
    int left;
};
constexpr SFigure kFigures[] = {{"life", 24}, {"bombs", 80}, {"ropes", 136}, {"money", 192}};

// What lies under the figures' row: the kinds a level scatters over its rooms, by their parents.
constexpr int kWorldKinds[] = {res::object::oItem,     res::object::oTreasure,
                               res::object::oBlock,    res::object::oPushBlock,
                               res::object::oWeb,      res::object::oArrowTrapLeft,
                               res::object::oEntrance, res::object::oArrowTrapRight};

// Keeps the last frame the device presents: the picture a player is shown, which a read-back
// of the screen would make the device draw anew.
class KeptFrame : public gfx::FramePresenter {
public:
    bool PresentFrame(const uint32_t* p, int w, int h, int pitch) override {
        width = w;
        pixels.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            std::copy_n(p + size_t(y) * size_t(pitch / 4), size_t(w),
                        pixels.data() + size_t(y) * size_t(w));
        return true;
    }
    // A frame the device did not draw again, shown as the one before it.
    bool PresentRepeat(const uint32_t* p, int w, int h, int pitch) override {
        ++repeats;
        return PresentFrame(p, w, h, pitch);
    }
    int width = 0, repeats = 0;
    std::vector<uint32_t> pixels;
};

// The device shows its frames to the presenter while in scope, and to none after.
class CPresentingTo {
public:
    explicit CPresentingTo(gfx::FramePresenter* presenter) {
        GR_D3D_Device()->SetPresenter(presenter);
    }
    ~CPresentingTo() { GR_D3D_Device()->SetPresenter(nullptr); }
    CPresentingTo(const CPresentingTo&) = delete;
    CPresentingTo& operator=(const CPresentingTo&) = delete;
};

class HudOverALevel : public HudOverTheWorld {
protected:
    std::string Figure(const char* name) {
        if (std::string(name) == "money") return std::to_string(int(Global("money")));
        const std::string script =
            std::string("scrPlayer") + char(name[0] - 'a' + 'A') + (name + 1);
        return std::to_string(int(CallScript(script.c_str(), Player(), {1})));
    }
    // The glyph pixels of one figure that the picture does not show as drawn.
    int Broken(const std::vector<uint32_t>& picture, const SFigure& figure, int* glyphPixels) {
        const SPackSprite* font = PackedSprite(res::sprite::sFont);
        int broken = 0;
        const std::string text = Figure(figure.name);
        for (size_t k = 0; k < text.size(); ++k) {
            const SPackImage& glyph = font->frames[size_t(text[k] - ' ')];
            for (int y = 0; y < kGlyph; ++y)
                for (int x = 0; x < kGlyph; ++x) {
                    const uint32_t p = glyph.pixels[size_t(y) * size_t(glyph.width) + size_t(x)];
                    const int sx = figure.left + int(k) * kGlyph + x, sy = kFiguresTop + y;
                    if ((p >> 24) != 0xFF || sx >= 320) continue;
                    ++*glyphPixels;
                    broken += At(picture, sx, sy) != (p & 0xFFFFFF);
                }
        }
        return broken;
    }
    // Instances of the world's kinds whose boxes reach into the figures' row in view.
    int UnderTheFigures() {
        const double vx = ViewX(), vy = ViewY();
        int under = 0;
        for (int kind : kWorldKinds)
            for (auto* node = Object_Lookup(kind)->familyInstances.first; node; node = node->next) {
                CObjectInstance* at = node->value;
                if (at->deactivated || at->markedDestroyed || !at->visible) continue;
                at->RefreshBoundingBox();
                under += at->bboxBottom >= vy + kFiguresTop &&
                         at->bboxTop < vy + kFiguresTop + kGlyph &&
                         at->bboxRight >= vx + kFigures[0].left && at->bboxLeft < vx + 320;
            }
        return under;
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
    int digit = 0, covered = 0, changed = 0, edge = 0, unlined = 0;
    const auto white = [&](int x, int y) { return At(plain, x, y) == kWhite; };
    for (int y = kDigitTop; y < kDigitBottom; ++y)
        for (int x = kDigitLeft; x < kDigitRight; ++x) {
            if (white(x, y)) {
                ++digit;
                covered += At(webs, x, y) != kWhite;
                continue;
            }
            changed += At(webs, x, y) != At(plain, x, y);
            // A pixel beside the digit belongs to its black outline, so white strands of a web
            // never run into the digit's strokes.
            if (white(x - 1, y) || white(x + 1, y) || white(x, y - 1) || white(x, y + 1)) {
                ++edge;
                unlined += At(webs, x, y) != 0;
            }
        }
    EXPECT_GT(digit, 10) << "the heart count's digit";
    EXPECT_GT(changed, 10) << "the webs show around the digit";
    EXPECT_EQ(covered, 0) << "pixels of the digit drawn over by the world";
    EXPECT_GT(edge, 10) << "pixels beside the digit";
    EXPECT_EQ(unlined, 0) << "pixels beside the digit that are not its black outline";
}

// The start door taken from the title, the player walks left off its ledge and down into the
// level, the view following: in every frame shown, the figures' glyphs are whole, whatever the
// view carries under them. The frames are read as presented, not by reading the screen back,
// which would make the device draw the frame anew.
TEST_F(HudOverALevel, FiguresStayWholeOverTheWorldInAGeneratedLevel) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(EnterDoorAt(392, res::room::rLevel));
    ASSERT_TRUE(UntilStill());
    KeptFrame kept;
    const CPresentingTo presenting(&kept);
    int framesWithWorldUnder = 0, glyphPixels = 0;
    Hold(kLeft);
    for (int frame = 0; frame < 40 && Player(); ++frame) {
        Wait(3);
        const int under = UnderTheFigures();
        ASSERT_EQ(kept.width, 320);
        const std::vector<uint32_t>& picture = kept.pixels;
        ASSERT_EQ(picture.size(), 320u * 240u);
        framesWithWorldUnder += under > 0;
        for (const SFigure& figure : kFigures)
            EXPECT_EQ(Broken(picture, figure, &glyphPixels), 0)
                << figure.name << " " << Figure(figure.name) << " in frame " << frame << ", view "
                << ViewX() << " " << ViewY() << ", " << under << " instances under the row";
    }
    Release(kLeft);
    EXPECT_GT(glyphPixels, 1000) << "the figures' glyphs were found";
    EXPECT_GE(framesWithWorldUnder, 5) << "frames with the world's instances under the figures";
}

// A long play as a person frozen and thawed between looks plays it: keys held for a moment, still
// spells in which the world stops and the device repeats its frames, and jumps of the clock of up
// to eight seconds, as a process stopped and continued meets them; ropes and bombs thrown, hearts
// lost and money picked up change the figures, some in a frame right after repeated ones (whose
// drawing starts as a repeat and catches up where it differs). In every frame shown with the HUD
// up, the figures' glyphs are whole. The keys come from a fixed sequence; a death restarts the
// run with X.
TEST_F(HudOverALevel, FiguresStayWholeThroughStallsAndRepeatedFrames) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(EnterDoorAt(392, res::room::rLevel));
    ASSERT_TRUE(UntilStill());
    KeptFrame kept;
    const CPresentingTo presenting(&kept);
    std::mt19937 keys(7);
    const int moves[] = {kLeft, kRight}, extras[] = {kJump, kRun, kAction, kDown, kBomb, kRope};
    CObjectInstance* lastPlayer = nullptr;
    std::string lastFigures;
    int frames = 0, checked = 0, broken = 0, glyphPixels = 0, stalls = 0, changes = 0;
    int lastRepeats = 0, changesAfterRepeats = 0;
    while (frames < 2000) {
        const int what = int(keys() % 10), length = 1 + int(keys() % 20);
        std::vector<int> held;
        int spell = length;
        if (what < 5) {
            held.push_back(moves[keys() % 2]);
            if (keys() % 2) held.push_back(extras[keys() % 6]);
        } else if (what < 7) {
            clock.Advance(int64_t(1 + keys() % 8) * 1'000'000);
            ++stalls;
        } else {
            spell = 5 + length * 2;
        }
        for (int key : held)
            Hold(key);
        for (int k = 0; k < spell; ++k, ++frames) {
            const int repeatsBefore = kept.repeats;
            Step();
            const bool wasRepeating = repeatsBefore > lastRepeats;
            lastRepeats = repeatsBefore;
            // The frame of a restart is the old room's last, and a dying player's count reads
            // below the 0 the HUD shows.
            CObjectInstance* player = Player();
            const bool restarted = player != lastPlayer;
            lastPlayer = player;
            if (restarted || !player || Read(player, "dead") > 0.5 || Global("drawHUD") < 1 ||
                Room() != res::room::rLevel || std::stoi(Figure("life")) < 1)
                continue;
            ASSERT_EQ(kept.width, 320);
            ++checked;
            std::string figures;
            int bad = 0;
            for (const SFigure& figure : kFigures) {
                bad += Broken(kept.pixels, figure, &glyphPixels);
                figures += Figure(figure.name) + " ";
            }
            const bool changed = !lastFigures.empty() && figures != lastFigures;
            changes += changed;
            changesAfterRepeats += changed && wasRepeating;
            lastFigures = figures;
            if (bad > 0 && ++broken <= 3)
                ADD_FAILURE() << bad << " glyph pixels not shown in frame " << frames
                              << ", figures " << figures << "view " << ViewX() << " " << ViewY();
        }
        for (int key : held)
            Release(key);
        CObjectInstance* player = Player();
        if (!player || Read(player, "dead") > 0.5 || Room() != res::room::rLevel) {
            // X restarts once the game-over screen has counted its score up.
            const auto restarted = [&] {
                return Room() == res::room::rLevel && Player() && Read(Player(), "dead") < 0.5;
            };
            for (int tries = 0; tries < 30 && !restarted(); ++tries) {
                Tap(kAction);
                Until(restarted, 30);
            }
            ASSERT_TRUE(restarted()) << "a new run after the death in frame " << frames;
        }
    }
    EXPECT_EQ(broken, 0) << "frames with figures drawn over, of " << checked;
    EXPECT_GT(checked, 1500);
    EXPECT_GT(glyphPixels, 400000) << "the figures' glyphs were found";
    EXPECT_GT(kept.repeats, 200) << "frames the device repeated in the still spells";
    EXPECT_GE(stalls, 15);
    EXPECT_GE(changes, 20) << "frames whose figures changed";
    EXPECT_GE(changesAfterRepeats, 2) << "figures changed in a frame that followed repeated ones";
}

}  // namespace
}  // namespace game_test
