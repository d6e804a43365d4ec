// oScreen's hold on the frame and the pause: surfaces kept alive, the start button pausing and
// resuming behind a dimmed picture, give-up and quit while paused, the music muted around the
// pause, the picture cleared at each room's end, and the frame drawn by the redraw script.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Runs oScreen's frame: each step first replaces lost surfaces, then looks at the bomb, rope and
// start buttons, and drawing is left to scrRedraw. The field `paused` joins the parts: Pause sets
// it, resuming and GiveUp clear it, and the step and the music volume event read it. Pause copies
// the picture and gathers what it needs from the players before it deactivates them, and both ways
// back into play activate all instances again. Surfaces are named by the field of oScreen that
// holds their handle.
constexpr const char* kTracks[] = {"musTitle", "musCave",   "musLush",
                                   "musIce",   "musTemple", "musBoss"};
constexpr double kFacingLeft = 18;
constexpr double kGiveUpLife = -99;

// The size is the unscaled picture, 320 by 240 as oScreen's Create event sets it, so a change of
// scale needs no new surface.
Value NewSurface(CObjectInstance* self, CObjectInstance* other) {
    return gm::Call(self, other, "surface_create",
                    {gm::Get(self, "screen_w"), gm::Get(self, "screen_h")});
}

bool SurfaceExists(CObjectInstance* self, CObjectInstance* other, gm::Name surface) {
    return gm::Call(self, other, "surface_exists", {gm::Get(self, surface)}).Truth();
}

// Only the surface comes back, not what was drawn in it.
void Remake(CObjectInstance* self, CObjectInstance* other, gm::Name surface) {
    if (!SurfaceExists(self, other, surface)) gm::Set(self, surface, NewSurface(self, other));
}

// Sets every playing music track to `volume`.
void TrackVolumes(CObjectInstance* self, CObjectInstance* other, double volume) {
    // musVictory and musCredits are not in kTracks, so their volume is left alone here.
    for (const char* track : kTracks) {
        const Value handle = gm::Global(track);
        if (gm::Script(self, other, res::script::SS_IsSoundPlaying, {handle}).Truth())
            gm::Script(self, other, res::script::SS_SetSoundVol, {handle, volume});
    }
}

bool Pressed(CObjectInstance* self, CObjectInstance* other, int script, int player) {
    return gm::Script(self, other, script, {player}).Truth();
}

void KeepSurfaces(CObjectInstance* self, CObjectInstance* other) {
    for (const char* surface : {"pSurf", "screen", "darkSurf"})
        Remake(self, other, surface);
    // This one is kept out of the loop because views hold its handle by value. If the lost handle
    // was 7 and the new one is 9, a view set to 7 moves to 9 and a view with another surface stays
    // as it is. The old handle has to be read before the field is overwritten.
    if (SurfaceExists(self, other, "dismiss")) return;
    // The views that drew into the lost surface draw into its replacement.
    const Value lost = gm::Get(self, "dismiss");
    gm::Set(self, "dismiss", NewSurface(self, other));
    for (int view : {0, 1})
        if (Real_CompiledEq(gm::GetReal(self, "view_surface_id", view), lost.Real()))
            gm::Set(self, "view_surface_id", gm::Get(self, "dismiss"), view);
}

void GiveUp(CObjectInstance* self, CObjectInstance* other) {
    // This comes first because the players were deactivated by Pause, and a `with` over oPlayer
    // passes over deactivated instances.
    gm::Call(self, other, "instance_activate_all");
    gm::Set(self, "paused", 0);
    gm::Script(self, other, res::script::scrPlayerLife, {1, kGiveUpLife});
    gm::With(res::object::oPlayer, self, other, [](CObjectInstance* player, CObjectInstance*) {
        // The player is thrown forward and up: 3 to the side being faced, and 6 upward, since y
        // grows downward.
        gm::Set(player, "xVel",
                Real_CompiledEq(gm::GetReal(player, "facing"), kFacingLeft) ? -3 : 3);
        gm::Set(player, "yVel", -6);
    });
    // User event 1 is ScreenMusicVolume. It reads `paused`, so the flag must already be 0 or the
    // tracks would stay silent.
    gm::Call(self, other, "event_user", {1});
    if (!Value_TruthCompiled(gm::GlobalReal("hasAnkh")))
        gm::Script(self, other, res::script::stopAllMusic);
}

void Pause(CObjectInstance* self, CObjectInstance* other) {
    // The frozen picture, dimmed more on a dark level.
    gm::Call(self, other, "surface_set_target", {gm::Get(self, "pSurf")});
    gm::Call(self, other, "draw_surface", {gm::Get(self, "application_surface"), 0, 0});
    gm::Call(self, other, "draw_set_alpha",
             {gm::Script(self, other, res::script::select, {gm::Global("darkLevel"), 0.75, 0.9})});
    gm::Call(self, other, "draw_set_colour", {0});
    const double scale = gm::GetReal(self, "screen_scale");
    // The scale is at least 1 after the layout, so the rectangle covers the whole surface: at
    // scale 2 it is 640 by 480 over 320 by 240, and the surplus falls outside.
    gm::Call(self, other, "draw_rectangle",
             {0, 0, gm::GetReal(self, "screen_w") * scale, gm::GetReal(self, "screen_h") * scale,
              false});
    // Alpha is drawing state that outlasts this function; left dimmed, later drawing would be
    // translucent too.
    gm::Call(self, other, "draw_set_alpha", {1});
    gm::Call(self, other, "surface_reset_target");

    // The tracks keep playing at volume 0 rather than stopping, so resuming only has to raise the
    // volume.
    TrackVolumes(self, other, 0);
    // The largest y is the player lowest in the room: 120 and 200 give 200. Without players it
    // stays 0.
    Value lowest = 0;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        lowest = gm::Call(player, self, "max", {lowest, gm::Get(player, "y")});
    });
    gm::Set(self, "py", lowest);
    // Players count from 1, so slot 0 is not written. This has to happen while the player
    // instances are still active.
    for (int i = 1; Real_CompiledLe(i, gm::GetOn(res::object::dp, "players").Real()); ++i) {
        const Value player = gm::Script(self, other, res::script::findPlayer, {i});
        gm::Set(self, "playerPickupItemType",
                player.Truth() ? gm::GetOn(player.Int(), "pickupItemType") : Value(""), i);
    }
    // The argument true spares the calling instance, so oScreen goes on stepping and can notice
    // the press that resumes the game.
    gm::Call(self, other, "instance_deactivate_all", {true});
    gm::Call(self, other, "instance_activate_object", {res::object::oGamepad});
    gm::Call(self, other, "instance_activate_object", {res::object::dp});
    gm::Set(self, "paused", 1);
}

void ScreenStep(CObjectInstance* self, CObjectInstance* other) {
    KeepSurfaces(self, other);
    const double room = gm::GetReal(self, "room");
    // In these rooms the surfaces are still looked after, but the buttons do nothing here.
    for (int excluded : {res::room::rScreenInit, res::room::rm_dp, res::room::rSplash})
        if (Real_CompiledEq(room, excluded)) return;
    const bool single = gm::Global("dp_single").Int() > 0;
    // A bomb press ends the step even when there is nothing to give up, so a rope or start press
    // in the same step is not looked at. Giving up needs a pause, a player 1 whose life is not
    // zero, and a level room.
    if (single && Pressed(self, other, res::script::checkBombPressed, 0)) {
        if (gm::Get(self, "paused").Int() > 0 &&
            Value_TruthCompiled(gm::Script(self, other, res::script::scrPlayerLife, {1}).Real()) &&
            gm::Script(self, other, res::script::isLevel).Truth())
            GiveUp(self, other);
        return;
    }
    if (single && Pressed(self, other, res::script::checkRopePressed, 0)) {
        if (gm::Get(self, "paused").Truth()) gm::Call(self, other, "game_end");
        return;
    }
    if (!Pressed(self, other, res::script::checkStartPressed, 0) &&
        !Pressed(self, other, res::script::checkStartPressed, 1))
        return;
    // With `focus` below 1, start takes the resume path even if the game is not paused.
    if (gm::Get(self, "paused").Truth() || gm::Get(self, "focus").Int() < 1) {
        gm::Call(self, other, "instance_activate_all");
        TrackVolumes(self, other, gm::GlobalReal("musicVol") / 18 * 8000 + 2000);
        gm::Set(self, "paused", 0);
    } else if (Real_CompiledGt(gm::Script(self, other, res::script::scrPlayersAlive).Real(), 0)) {
        // Reached only with a player alive, so start does nothing once all are dead.
        Pause(self, other);
    }
}

// The music volume of the running game, or silence while paused.
void ScreenMusicVolume(CObjectInstance* self, CObjectInstance* other) {
    // At musicVol 9 the running game gets 8000 * 9 / 18 = 4000, and at 18 the full 8000.
    const double level = gm::Get(self, "paused").Truth() ? 0 : 8000;
    TrackVolumes(self, other, level * gm::GlobalReal("musicVol") / 18);
}

// The draw target is left on the surface; ScreenRoomEnd puts it back after the call.
void Clear(CObjectInstance* self, CObjectInstance* other, const char* surface) {
    gm::Call(self, other, "surface_set_target", {gm::Get(self, surface)});
    gm::Call(self, other, "draw_clear", {0});
}

void ScreenRoomEnd(CObjectInstance* self, CObjectInstance* other) {
    Clear(self, other, "screen");
    gm::Call(self, other, "surface_reset_target");
}

void ScreenGameEnd(CObjectInstance* self, CObjectInstance* other) {
    for (const char* surface : {"screen", "pSurf", "darkSurf"}) {
        // A surface can already be gone by now, and only an existing one can be drawn into.
        if (!SurfaceExists(self, other, surface)) continue;
        Clear(self, other, surface);
        gm::Call(self, other, "surface_free", {gm::Get(self, surface)});
    }
    gm::Script(self, other, res::script::stopAllMusic);
    gm::Script(self, other, res::script::SS_Unload);
    gm::Script(self, other, res::script::scrWriteStats);
}

// A surface can be lost between the step and the drawing, so these are checked again before
// scrRedraw runs.
void ScreenDrawBegin(CObjectInstance* self, CObjectInstance* other) {
    for (const char* surface : {"screen", "dismiss", "darkSurf"})
        Remake(self, other, surface);
}

void ScreenDrawGui(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrRedraw);
}

}  // namespace

// oScreen's other events, among them Create, End Step and user event 0, are registered in
// screen_object.cpp.
void Startup_RegisterScreenPause(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oScreen_Step_0", ScreenStep);
    table.AddEvent("qvs_Object_oScreen_Other_11", ScreenMusicVolume);
    table.AddEvent("qvs_Object_oScreen_Other_5", ScreenRoomEnd);
    table.AddEvent("qvs_Object_oScreen_Other_3", ScreenGameEnd);
    table.AddEvent("qvs_Object_oScreen_Draw_72", ScreenDrawBegin);
    table.AddEvent("qvs_Object_oScreen_Draw_64", ScreenDrawGui);
}
