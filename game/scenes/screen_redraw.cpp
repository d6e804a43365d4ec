// scrRedraw: each frame's picture composed on oScreen's screen surface (the pause screen, the
// title fade, or a level's light map, HUD and message lines) and copied to the GUI layer.
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/scenes/dark_lighting.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/text_outline.h"

namespace {

using gm::Value;

// The helpers below take the names as gm::Name, so each literal passed keeps its call site's
// resolved slot instead of a lookup by text every frame.
constexpr double kWhite = 16777215, kYellow = 65535, kBlack = 0;
// The engine's own numbers for blend factors. They are passed in pairs, the source factor first
// and the destination factor second.
constexpr int kBmZero = 1, kBmOne = 2, kBmSrcColour = 3, kBmInvSrcAlpha = 6;
constexpr int kButtonPause = 0, kButtonBomb = 9, kButtonRope = 10;
constexpr const char* kTitleCaption = "DEEPER AND DEEPER";

// Takes the name of the instance variable that holds the surface. Each call needs a matching
// Reset, or later drawing would land on the wrong surface.
void Target(CObjectInstance* self, CObjectInstance* other, gm::Name surface) {
    gm::Call(self, other, "surface_set_target", {gm::Get(self, surface)});
}

void Reset(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "surface_reset_target");
}

void NormalBlend(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_set_blend_mode", {0});
}

void Font(CObjectInstance* self, CObjectInstance* other, gm::Name font, double colour) {
    gm::Call(self, other, "draw_set_font", {gm::Global(font)});
    gm::Call(self, other, "draw_set_colour", {colour});
}

void FullRectangle(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_rectangle",
             {0, 0, gm::Get(self, "screen_w"), gm::Get(self, "screen_h"), false});
}

bool InRoom(CObjectInstance* self, int room) {
    return Real_CompiledEq(gm::GetReal(self, "room"), room);
}

std::string Key(CObjectInstance* self, CObjectInstance* other, int button) {
    return gm::Script(self, other, res::script::findKey, {button}).Str();
}

std::string Elapsed(CObjectInstance* self, CObjectInstance* other, gm::Name seconds) {
    return gm::Script(self, other, res::script::string_elapsed, {gm::Global(seconds)}).Str();
}

// Black drawn with (source colour, one) leaves every colour and makes every pixel opaque.
void OpaqueFix(CObjectInstance* self, CObjectInstance* other) {
    // The black source adds nothing to the colours, and the destination is kept whole. Its alpha
    // of 1 is added to what is there, so 0.25 becomes 1.25 and is capped at 1. This relies on a
    // draw alpha of 1, and the blend mode stays changed until the caller runs NormalBlend.
    gm::Call(self, other, "draw_set_blend_mode_ext", {kBmSrcColour, kBmOne});
    gm::Call(self, other, "draw_set_colour", {kBlack});
    FullRectangle(self, other);
}

// Writes the texts onto pSurf itself, over whatever picture it holds. Paused then copies that
// surface to the screen.
void PauseTexts(CObjectInstance* self, CObjectInstance* other) {
    Target(self, other, "pSurf");
    Font(self, other, "myFont", kWhite);
    gm::Call(self, other, "draw_text", {112, 200, "PAUSED"});
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    if (gm::Script(self, other, res::script::isLevel).Truth()) {
        const Value level = gm::Global("currLevel");
        std::string line;
        // The tutorial test comes first, so a level number below 1 shows the cave's name even in
        // the custom level room.
        if (Real_CompiledLt(level.Real(), 1))
            line = "TUTORIAL CAVE";
        else if (InRoom(self, res::room::rLoadLevel))
            line = "LEVEL: " + gm::Global("levelName").Str() + " BY " + gm::Global("author").Str();
        else
            line = "LEVEL " + level.Str();
        gm::Call(self, other, "draw_text", {40, 80, line});
        // The deepest player's feet, 174.8 feet to a level. The level's time is the running
        // one (ztime holds only the levels already finished, 0 through the first level), as
        // the transition screen shows it.
        const double depth = (gm::GetReal(self, "py") + 8) * 0.34 + (level.Real() - 1) * 174.8;
        // Each # starts a new line in the engine's text drawing. For the depth, py 92 on level 3
        // gives (92 + 8) * 0.34 + 2 * 174.8 = 383.6 feet.
        const std::string stats =
            "Depth: " + Value(depth).Str() + " FEET" + "#Money: " + gm::Global("money").Str() +
            "#Kills: " + gm::Global("kills").Str() + "#Time: " + Elapsed(self, other, "exitTime") +
            " / " + Elapsed(self, other, "xtime") + "#Saves: " + gm::Global("xdamsels").Str();
        gm::Call(self, other, "draw_text", {40, 88, stats});
    }
    gm::Call(self, other, "draw_set_halign", {1});
    // Dying and quitting are offered only when dp_single is set; otherwise the line names the
    // return key alone. The wrap width of 304 leaves 8 pixels free on either side of the 320-pixel
    // picture.
    if (gm::Global("dp_single").Truth()) {
        const std::string keys = Key(self, other, kButtonPause) + "-RETURN  " +
                                 Key(self, other, kButtonBomb) + "-DIE  " +
                                 Key(self, other, kButtonRope) + "-QUIT";
        gm::Call(self, other, "draw_text_ext", {160, 216, keys, -1, 304});
    } else {
        gm::Call(self, other, "draw_text", {160, 216, Key(self, other, kButtonPause) + "-RETURN"});
    }
    gm::Call(self, other, "draw_set_halign", {0});
    Reset(self, other);
}

void Paused(CObjectInstance* self, CObjectInstance* other) {
    PauseTexts(self, other);
    Target(self, other, "screen");
    // Wipes the room picture that ScrRedraw has just copied to this surface, so the paused frame
    // shows pSurf over black.
    gm::Call(self, other, "draw_clear", {kBlack});
    gm::Call(self, other, "draw_surface", {gm::Get(self, "pSurf"), 0, 0});
    Reset(self, other);
    // ScrRedraw returns right after Paused, so the overlay has to be drawn here as well. It comes
    // before the copy below, or it would miss this frame.
    gm::Script(self, other, res::script::scrDrawOverUI, {gm::Get(self, "screen")});
    gm::Call(self, other, "draw_surface",
             {gm::Get(self, "screen"), gm::Get(self, "screen_x"), gm::Get(self, "screen_y")});
}

void Title(CObjectInstance* self, CObjectInstance* other) {
    Target(self, other, "screen");
    const Value a = gm::GetOn(res::object::oTitle, "darkness");
    gm::Call(self, other, "draw_set_alpha", {a});
    gm::Call(self, other, "draw_set_colour", {kBlack});
    if (Real_CompiledGt(a.Real(), 0)) FullRectangle(self, other);
    if (Real_CompiledEq(gm::GetOn(res::object::oTitle, "state").Real(), 1)) {
        // The caption fades in with the same alpha.
        Font(self, other, "myFontSmall", kWhite);
        gm::Call(self, other, "draw_text", {88, 48, kTitleCaption});
    }
    // Full alpha must be back before OpaqueFix, whose rectangle makes pixels opaque only when
    // drawn at full strength.
    gm::Call(self, other, "draw_set_alpha", {1});
    OpaqueFix(self, other);
    NormalBlend(self, other);
    Reset(self, other);
}

// One message line centred by the 8-pixel font; the centring is not clamped. Outlined, since
// the line lies over whatever part of the level is under it.
void MessageLine(CObjectInstance* self, CObjectInstance* other, gm::Name name, double y) {
    // Ten characters are 80 pixels wide and start at 120. Fifty are 400 wide and start at -40, so
    // a long line loses both ends equally.
    const Value text = gm::Global(name);
    const double w = gm::Call(self, other, "string_length", {text}).Real() * 8;
    const double x = std::ceil((320 - w) * 0.5);
    gm::OutlinedText(self, other, x, y, gm::Call(self, other, "string", {text}));
}

bool AnyPlayerAlive(CObjectInstance* self, CObjectInstance* other) {
    bool alive = false;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        if (!gm::Get(player, "dead").Truth()) alive = true;
        // Returning false ends the walk at the first living player. With no players at all the
        // answer is false.
        return !alive;
    });
    return alive;
}

void Level(CObjectInstance* self, CObjectInstance* other) {
    // The light map is skipped once all players are dead, even on a dark level.
    if (gm::Global("darkLevel").Int() > 0 && AnyPlayerAlive(self, other))
        Scenes_DrawLightMap(self, other);
    Target(self, other, "screen");
    gm::Script(self, other, res::script::scrDrawHUD);
    const Value timer = gm::Global("messageTimer");
    if (Real_CompiledGt(timer.Real(), 0)) {
        Font(self, other, "myFontSmall", kWhite);
        MessageLine(self, other, "message", 216);
        // The second line turns yellow except in the tutorial, where it keeps the white set for
        // the first.
        if (!InRoom(self, res::room::rTutorial))
            gm::Call(self, other, "draw_set_colour", {kYellow});
        MessageLine(self, other, "message2", 224);
        // Counts frames drawn here, so a timer of 3 shows the lines for three frames. Paused
        // frames never reach this point, and the message waits for the game to resume.
        if (timer.IsReal()) gm::SetGlobal("messageTimer", timer.Real() - 1);
    }
    OpaqueFix(self, other);
    NormalBlend(self, other);
    Reset(self, other);
}

VMValue* ScrRedraw(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    // A frame in which the engine has no room picture yet keeps the last one.
    const Value picture = gm::Get(self, "application_surface");
    if (gm::Call(self, other, "surface_exists", {picture}).Truth()) {
        Target(self, other, "screen");
        // The picture's colours are added in full and the old ones are kept by one minus its
        // alpha. An opaque pixel replaces the last frame's, and a fully transparent black one
        // leaves it standing.
        gm::Call(self, other, "draw_set_blend_mode_ext", {kBmOne, kBmInvSrcAlpha});
        gm::Call(self, other, "draw_surface", {picture, 0, 0});
        NormalBlend(self, other);
        Reset(self, other);
    }
    // The screen surface is no longer the target here, so this clears the layer the finished
    // picture is copied to and leaves the picture itself alone.
    gm::Call(self, other, "draw_clear", {kBlack});

    // Pausing is tested before the room, so it overrides both the title and the level drawing. A
    // room that is neither gets its picture and the overlay alone.
    if (gm::Get(self, "paused").Truth()) {
        Paused(self, other);
        return result;
    }
    if (gm::Script(self, other, res::script::isRoom, {"rTitle"}).Truth())
        Title(self, other);
    else if (gm::Script(self, other, res::script::isLevel).Truth() &&
             gm::Call(self, other, "instance_exists", {res::object::oPlayer}).Truth())
        Level(self, other);

    gm::Script(self, other, res::script::scrDrawOverUI, {gm::Get(self, "screen")});
    // One and zero make this a plain copy: the surface replaces what lies under it, alpha
    // included, with no blending. Normal blending must follow, or later drawing would overwrite in
    // the same way.
    gm::Call(self, other, "draw_set_blend_mode_ext", {kBmOne, kBmZero});
    gm::Call(self, other, "draw_surface",
             {gm::Get(self, "screen"), gm::Get(self, "screen_x"), gm::Get(self, "screen_y")});
    NormalBlend(self, other);
    return result;
}

}  // namespace

void Scenes_RegisterScreenRedraw(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRedraw", ScrRedraw);
}
