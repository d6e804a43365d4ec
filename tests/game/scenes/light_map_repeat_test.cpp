// The light map is left as it stands on a frame that would draw it the same, so every light map
// a frame of a dark level draws must be the one drawn afresh from the world as it is then:
// while the player walks and the view scrolls, while it stands, and once the light map's
// surface was lost, drawn into or copied into by something else.
#include <cstring>
#include <vector>

#include "engine/graphics/surface.h"
#include "engine/texture/texture_table.h"
#include "game/shared/game_code.h"
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

constexpr uint32_t kRightButton = 1u << 2;

std::vector<uint32_t> LightMapOf(CObjectInstance* screen) {
    const int dark = Real_RoundToInt32(gm::GetReal(screen, "darkSurf"));
    int w = Surface_GetWidth(dark), h = Surface_GetHeight(dark);
    return Graphics_ReadTextureRegion(Texture_GetDeviceTexture(Surface_GetTexture(dark)), 0, 0, w,
                                      h);
}

void Whiten(CObjectInstance* screen) {
    gm::Call(screen, screen, "surface_set_target", {gm::Get(screen, "darkSurf")});
    gm::Call(screen, screen, "draw_clear", {0xFFFFFF});
    gm::Call(screen, screen, "surface_reset_target");
}

// The light map is drawn while a player lives.
bool AnyAlive(CObjectInstance* self) {
    bool alive = false;
    gm::With(res::object::oPlayer, self, self, [&](CObjectInstance* player, CObjectInstance*) {
        alive = alive || !gm::Get(player, "dead").Truth();
    });
    return alive;
}

// What the redraws checked saw.
struct SChecks {
    bool on = false;
    int frames = 0, unlikeFresh = 0, changed = 0;
    std::vector<uint32_t> last;
} g_checks;

TScriptFunction g_redraw = nullptr;

// The frame's redraw, then its light map compared with the one the redraw draws again over a
// whitened surface (as no light map leaves it): whatever the second keeps of it shows.
VMValue* CheckedRedraw(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       VMValue** args) {
    g_redraw(self, other, result, argc, args);
    if (!g_checks.on || !AnyAlive(self)) return result;
    const std::vector<uint32_t> drawn = LightMapOf(self);
    Whiten(self);
    g_redraw(self, other, result, argc, args);
    ++g_checks.frames;
    g_checks.unlikeFresh += drawn != LightMapOf(self);
    g_checks.changed += drawn != g_checks.last;
    g_checks.last = drawn;
    return result;
}

class LightMapRepeat : public LevelRoom {
protected:
    void SetUp() override {
        for (const SCompiledCodeEntry& entry : GameCode_Table())
            if (std::strcmp(entry.name, "qvs_Script_scrRedraw") == 0) g_redraw = entry.script;
        ASSERT_NE(g_redraw, nullptr);
        ReplaceScript("scrRedraw", CheckedRedraw);
        // The level's start rolls a dark level where every dark level is allowed and likely.
        Generate(2, 3, {{"noDarkLevel", 0}, {"probDarkLevel", 1}, {"hadDarkLevel", 0}});
        ASSERT_EQ(GetGlobalReal("darkLevel"), 1);
        ASSERT_NE(First(res::object::oPlayer1), nullptr);
        Frames(30);  // the player drops in and the surfaces are made
        ASSERT_FALSE(LightMapOf(Screen()).empty());
        g_checks = {};
        g_checks.on = true;
    }
    void TearDown() override {
        g_checks = {};
        LevelRoom::TearDown();
    }
    CObjectInstance* Screen() { return First(res::object::oScreen); }
    // Frames with the buttons held, every light map they draw checked.
    void Checked(int frames, uint32_t held, const char* what) {
        dp.down = {{held}};
        const int before = g_checks.frames, unlike = g_checks.unlikeFresh;
        Frames(frames);
        dp.down = {{0}};
        EXPECT_EQ(g_checks.frames - before, frames) << what;
        EXPECT_EQ(g_checks.unlikeFresh - unlike, 0) << what;
    }
};

TEST_F(LightMapRepeat, WhileThePlayerWalksAndStands) {
    const double viewX = GetReal(Screen(), "view_xview", 0);
    Checked(60, kRightButton, "walking");
    EXPECT_NE(GetReal(Screen(), "view_xview", 0), viewX);
    const int changed = g_checks.changed;
    Checked(30, 0, "standing");
    EXPECT_LT(g_checks.changed - changed, 30);  // frames that light the same places as the last
}

TEST_F(LightMapRepeat, OnceItsSurfaceWasLostOrWrittenBySomethingElse) {
    Checked(3, 0, "standing");
    const double lost = GetReal(Screen(), "darkSurf");
    CallReal("surface_free", {lost});  // as a reset of the device leaves it
    Checked(1, 0, "after the loss");
    EXPECT_NE(GetReal(Screen(), "darkSurf"), lost);

    Checked(3, 0, "standing");
    Whiten(Screen());
    Checked(1, 0, "after a draw into it");
    CallReal("surface_copy", {GetReal(Screen(), "darkSurf"), 0, 0, GetReal(Screen(), "screen")});
    Checked(1, 0, "after a copy into it");
}

}  // namespace
}  // namespace game_test
