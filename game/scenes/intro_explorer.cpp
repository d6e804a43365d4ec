// oPDummy3, the intro's explorer: runs in from the left, ducks at the cave mouth and throws a
// rope, runs on and climbs down, and tells oIntro to fade out once it is deep enough.
#include "game/resource_index.h"
#include "game/scenes/scenery.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Plays a fixed sequence held in the explorer's "status", with ExplorerStep moving him 2 px a
// step. He runs to x 904 and ducks, waits 20 steps until ExplorerAlarm0 throws the rope, runs on
// to 920 and climbs down to y 256, where oIntro is told to fade. Waiting has no branch in the
// step, so only the alarm leads out of it.
constexpr double kTransition = 0, kRopeDrop = 1, kWaiting = 2, kRunning = 3, kClimbing = 4;
constexpr double kRight = 1;

void PlayAtSelf(CObjectInstance* self, CObjectInstance* other, const char* sound) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(sound), gm::Get(self, "x"), gm::Get(self, "y")});
}

void ExplorerCreate(CObjectInstance* self, CObjectInstance* other) {
    // Comes first, so that the parent's event cannot overwrite the values set below.
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "TRANSITION", kTransition);
    gm::Set(self, "ROPEDROP", kRopeDrop);
    gm::Set(self, "status", kTransition);
    gm::Set(self, "climbSndToggle", 0);
    gm::Set(self, "LEFT", 0);
    gm::Set(self, "RIGHT", kRight);
    gm::Set(self, "facing", kRight);
    gm::Set(self, "image_speed", 0.6);
}

void ExplorerStep(CObjectInstance* self, CObjectInstance*) {
    const double status = gm::GetReal(self, "status");
    const double x = gm::GetReal(self, "x");
    if (Real_CompiledEq(status, kTransition)) {
        if (Real_CompiledGe(x, 904)) {
            gm::Set(self, "sprite_index", res::sprite::sDuckLeft);
            // The branches are chained by else, so the new status is acted on in the next step.
            gm::Set(self, "status", kRopeDrop);
        } else {
            gm::Increase(self, "x", 2);
        }
    } else if (Real_CompiledEq(status, kRopeDrop)) {
        gm::Set(self, "alarm", 20, 0);
        // The status must change together with the alarm. Left at 1, each step would set alarm 0
        // back to 20 and the rope would never be thrown.
        gm::Set(self, "status", kWaiting);
    } else if (Real_CompiledEq(status, kRunning)) {
        // The duck sprite is still up when the alarm sets this status, so the run sprite is put
        // back here.
        gm::Set(self, "sprite_index", res::sprite::sRunLeft);
        if (Real_CompiledGe(x, 920)) {
            gm::Set(self, "sprite_index", res::sprite::sClimbUp3);
            gm::Set(self, "status", kClimbing);
        } else {
            gm::Increase(self, "x", 2);
        }
    } else if (Real_CompiledEq(status, kClimbing)) {
        // The status stays at 4 at the bottom, so fadeOut is set again in each later step and the
        // climbing alarm below keeps being renewed.
        if (Real_CompiledGe(gm::GetReal(self, "y"), 256))
            gm::SetOn(res::object::oIntro, "fadeOut", 1);
        else
            gm::Increase(self, "y", 2);
        // The two climbing sounds alternate every 8 steps.
        if (Real_CompiledLt(gm::GetReal(self, "alarm", 2), 1)) gm::Set(self, "alarm", 8, 2);
    }
}

void ExplorerAlarm0(CObjectInstance* self, CObjectInstance* other) {
    // Thrown from x 904 the rope appears at 920, just where the run ends and the climb begins, so
    // this offset and the two stops must change together.
    const gm::Value rope =
        gm::Call(self, other, "instance_create",
                 {gm::Plus(gm::Get(self, "x"), 16), gm::Get(self, "y"), res::object::oRopeThrow});
    gm::SetOn(rope.Int(), "falling", 1);
    gm::SetOn(rope.Int(), "armed", 1);
    gm::Set(self, "status", kRunning);
    PlayAtSelf(self, other, "sndThrow");
}

void ExplorerDraw(CObjectInstance* self, CObjectInstance* other) {
    // Facing right mirrors the sprite. The scale must be set before the draw call, which reads it
    // back from the instance.
    gm::Set(self, "image_xscale", Real_CompiledEq(gm::GetReal(self, "facing"), kRight) ? -1 : 1);
    gm::Call(
        self, other, "draw_sprite_ext",
        {gm::Get(self, "sprite_index"), gm::Get(self, "image_index"), gm::Get(self, "x"),
         gm::Get(self, "y"), gm::Get(self, "image_xscale"), gm::Get(self, "image_yscale"),
         gm::Get(self, "image_angle"), gm::Get(self, "image_blend"), gm::Get(self, "image_alpha")});
}

}  // namespace

void Scenes_RegisterIntroExplorer(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPDummy3_Create_0", ExplorerCreate);
    table.AddEvent("qvs_Object_oPDummy3_Step_0", ExplorerStep);
    table.AddEvent("qvs_Object_oPDummy3_Alarm_0", ExplorerAlarm0);
    table.AddEvent("qvs_Object_oPDummy3_Alarm_2", Scenes_ClimbSound);
    table.AddEvent("qvs_Object_oPDummy3_Draw_0", ExplorerDraw);
}
