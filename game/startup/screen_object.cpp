// oScreen, the persistent screen controller: its Create event, the layout (User event 0) of
// the window and of every room's views, the scale keys F1 to F4 and the full-screen watch.
#include "game/startup/screen_object.h"

#include "engine/run/runner.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/settings_file.h"

namespace {

using gm::Value;

constexpr double kPictureWidth = 320, kPictureHeight = 240;
constexpr const char* kNoSurfaceMessage =
    "DirectX surfaces are not supported. Game needs these to function. Sorry.";

// One room's view layout: view 0 follows `follow` with these borders and speeds; view 1,
// where set, is the same but invisible.
struct SRoomViews {
    int room;
    double hborder, vborder, hspeed, vspeed;
    int follow;
    bool setsView1;
};

constexpr int kNoFollow = -4;
// In the order they are laid out; the start-up rooms, the configuration rooms and room0
// keep the views stored with them.
constexpr SRoomViews kRoomViews[] = {
    {res::room::rIntro, 128, 0, -1, -1, res::object::oPDummy3, false},
    {res::room::rEnd, 0, 0, 0, 0, res::object::oPDummy, false},
    {res::room::rCredits1, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rCredits2, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rTitle, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rHighscores, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rSun, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rMoon, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rStars, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rLevelEditor, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rTransition1, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rTransition1x, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rTransition2, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rTransition2x, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rTransition3, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rTransition3x, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rTransition4, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rEnd2, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rEnd3, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rEndCustom, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rSplash, 0, 0, 0, 0, kNoFollow, true},
    {res::room::rLoadLevel, 128, 96, -1, -1, res::object::oPlayer, true},
    {res::room::rTutorial, 128, 96, -1, -1, res::object::oPlayer, true},
    {res::room::rLevel, 128, 96, -1, -1, res::object::oPlayer, true},
    {res::room::rLevel2, 128, 96, -1, -1, res::object::oPlayer, true},
    {res::room::rLevel3, 128, 96, -1, -1, res::object::oPlayer, true},
    {res::room::rRorir, 128, 96, -1, -1, res::object::oPlayer, true},
    {res::room::rLevelX, 128, 96, -1, -1, res::object::oPlayer, true},
};
static_assert(sizeof(kRoomViews) / sizeof(kRoomViews[0]) == 28);

// a div 2: a truncated toward zero to a whole number, then halved toward zero.
double HalfTruncated(double a) {
    return double(Real_ToInt64(a) / 2);
}

void SetView(CObjectInstance* self, CObjectInstance* other, const SRoomViews& r, int view,
             bool visible) {
    gm::Call(self, other, "room_set_view",
             {r.room, view, visible, 0, 0, kPictureWidth, kPictureHeight, 0, 0, kPictureWidth,
              kPictureHeight, r.hborder, r.vborder, r.hspeed, r.vspeed, r.follow});
}

Value Surface(CObjectInstance* self, CObjectInstance* other) {
    return gm::Call(self, other, "surface_create",
                    {gm::Get(self, "screen_w"), gm::Get(self, "screen_h")});
}

void OScreenCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrReadStats);
    gm::Script(self, other, res::script::scrInit);
    gm::SetGlobal("dp_color", 6714618, 0);
    gm::SetGlobal("dp_color", 16431718, 1);
    gm::Script(self, other, res::script::scrChatInit);
    gm::Set(self, "py", 0);
    gm::Set(self, "screen_x", 0);
    gm::Set(self, "screen_y", 0);
    gm::Set(self, "screen_w", kPictureWidth);
    gm::Set(self, "screen_h", kPictureHeight);

    double screen[2];
    Settings_Read({ESetting::kScreenScale, ESetting::kScreenFull}, screen);
    gm::SetGlobal("screenScale", screen[0]);
    gm::Set(self, "screen_full", screen[1]);
    if (Value_TruthCompiled(screen[1])) gm::Call(self, other, "window_set_fullscreen", {true});
    gm::Set(self, "screen_scale", gm::Global("screenScale"));

    gm::Set(self, "pSurf", Surface(self, other));
    gm::Set(self, "focus", 1);
    gm::Set(self, "paused", 0);
    for (const char* surface : {"screen", "dismiss", "darkSurf"})
        gm::Set(self, surface, Surface(self, other));
    gm::Call(self, other, "event_user", {0});
    Screen_FinishCreate(self, other);
}

// The layout: the scale limited by the display, the window sized and (windowed) centred, the
// picture's place on the GUI layer, every room's views, and a changed scale written back.
void OScreenLayout(CObjectInstance* self, CObjectInstance* other) {
    const double full = gm::Call(self, other, "window_get_fullscreen").Real();
    const double dw = gm::Call(self, other, "display_get_width").Real();
    const double dh = gm::Call(self, other, "display_get_height").Real();
    const Value limited =
        gm::Call(self, other, "min",
                 {gm::Get(self, "screen_scale"), dw / kPictureWidth, dh / kPictureHeight});
    const double scale = gm::Call(self, other, "max", {1, limited}).Real();
    gm::Set(self, "screen_scale", scale);
    const double w = scale * kPictureWidth, h = scale * kPictureHeight;
    // Where the picture sits on the GUI layer. The netplay controller fits that layer to the
    // rectangle the room's picture is shown in, kept in shape and centred on a full screen,
    // so the picture's corner is the layer's in a window and on a full screen alike: an
    // offset measured in display pixels, applied again in the layer's scaled units, put the
    // picture beyond the screen's edge and showed only black.
    gm::Set(self, "screen_x", 0);
    gm::Set(self, "screen_y", 0);
    gm::Call(self, other, "window_set_size", {w, h});
    // The room is drawn at the game's size and scaled to the window by the GUI layer's copy;
    // without this the first frame after the resize would size the room's picture to the window.
    gm::Call(self, other, "surface_resize",
             {gm::Get(self, "application_surface"), kPictureWidth, kPictureHeight});
    if (!Value_TruthCompiled(full))
        gm::Call(self, other, "window_set_position",
                 {HalfTruncated(dw - w), HalfTruncated(dh - h)});
    for (const SRoomViews& r : kRoomViews) {
        SetView(self, other, r, 0, true);
        if (r.setsView1) SetView(self, other, r, 1, false);
    }
    if (Real_CompiledNe(gm::GetReal(self, "screen_scale"), gm::GlobalReal("screenScale"))) {
        gm::SetGlobal("screenScale", gm::Get(self, "screen_scale"));
        Settings_Write(ESetting::kScreenScale,
                       gm::Script(self, other, res::script::string_format_auto,
                                  {gm::Get(self, "screen_scale")})
                           .Str());
    }
}

// F1 to F4 (held): a scale that is not already the key's runs the layout once.
template <int kScale>
void OScreenScaleKey(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledEq(gm::GetReal(self, "screen_scale"), kScale)) return;
    gm::Set(self, "screen_scale", kScale);
    gm::Call(self, other, "event_user", {0});
}

// A full-screen change, from wherever it came, is laid out again and remembered in the file.
void OScreenEndStep(CObjectInstance* self, CObjectInstance* other) {
    const Value full = gm::Call(self, other, "window_get_fullscreen");
    if (Real_CompiledEq(full.Real(), gm::GetReal(self, "screen_full"))) return;
    gm::SetOn(res::object::dp, "chatting", 0);
    gm::Set(self, "screen_full", full);
    gm::Call(self, other, "event_user", {0});
    Settings_Write(ESetting::kScreenFull, full.Str());
}

}  // namespace

void Screen_FinishCreate(CObjectInstance* self, CObjectInstance* other) {
    if (gm::GetReal(self, "screen") == -1) {
        gm::Call(self, other, "show_message", {kNoSurfaceMessage});
        // Not a clean end: the game could not start.
        Runner_MarkStartFailed();
        gm::Call(self, other, "game_end");
        return;
    }
    gm::Call(self, other, "room_goto_next");
}

void Startup_RegisterScreenObject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oScreen_Create_0", OScreenCreate);
    table.AddEvent("qvs_Object_oScreen_Step_2", OScreenEndStep);
    table.AddEvent("qvs_Object_oScreen_Keyboard_112", OScreenScaleKey<1>);
    table.AddEvent("qvs_Object_oScreen_Keyboard_113", OScreenScaleKey<2>);
    table.AddEvent("qvs_Object_oScreen_Keyboard_114", OScreenScaleKey<3>);
    table.AddEvent("qvs_Object_oScreen_Keyboard_115", OScreenScaleKey<4>);
    table.AddEvent("qvs_Object_oScreen_Other_10", OScreenLayout);
}
