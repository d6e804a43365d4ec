// The worn cape: each End Step it sits on its owner with the sprite of the owner's pose, and it
// draws with the owner's colour overlay.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace spr = res::sprite;

void CapeCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "open", 0);
    // A negative index marks the overlay as not yet taken from the owner; CapeDraw fills it in.
    gm::Set(self, "dp_index", -1);
}

// Both names are fields of the owner, so a pose is recognised by comparing its current sprite or
// state with the value it keeps itself. Owners with different sprites need no special case.
bool Same(CObjectInstance* owner, gm::Name a, gm::Name b) {
    return Real_CompiledEq(gm::GetReal(owner, a), gm::GetReal(owner, b));
}

// In GameMaker a larger depth draws further back: callers pass 0 for the cape seen from behind and
// 100 for the other poses.
void Place(CObjectInstance* self, double x, double y, int sprite, double depth) {
    gm::Set(self, "x", x);
    gm::Set(self, "y", y);
    gm::Set(self, "sprite_index", sprite);
    gm::Set(self, "depth", depth);
}

void OnPlayer(CObjectInstance* self, CObjectInstance* o, bool right) {
    const double ox = gm::GetReal(o, "x"), oy = gm::GetReal(o, "y");
    const double behind = right ? ox - 4 : ox + 4;
    const bool climbingOrLeaving =
        Real_CompiledEq(gm::GetReal(o, "state"), 14) || Same(o, "sprite_index", "sprExit");
    // A whipping owner skips this pose and falls through to the ones below.
    if (climbingOrLeaving && !Real_CompiledGt(gm::GetReal(o, "whipping"), 0.5)) {
        Place(self, ox, oy + 4, spr::sCapeBack, 0);
        // The cape shrinks as the owner's animation advances: frame 0 gives full size and frame 21
        // gives half.
        const double scale = 1 - gm::GetReal(o, "image_index") / 42;
        gm::Set(self, "image_xscale", scale);
        gm::Set(self, "image_yscale", scale);
    } else if (Same(o, "sprite_index", "sprDuckToHang")) {
        Place(self, right ? ox - 2 : ox + 2, oy + 7, right ? spr::sCapeRight : spr::sCapeLeft, 100);
        gm::Set(self, "image_speed", 0);
    } else if (Same(o, "state", "DUCKING") || Real_CompiledGt(gm::GetReal(o, "dead"), 0.5)) {
        Place(self, behind, oy + 1, right ? spr::sCapeDR : spr::sCapeDL, 100);
    } else {
        // An open cape takes precedence over running, and running over standing. The flutter
        // quickens with speed: 0.5 at rest, 0.8 at a speed of 3.
        const double speed = std::fabs(gm::GetReal(o, "xVel"));
        int sprite = right ? spr::sCapeDR : spr::sCapeDL;
        if (Real_CompiledGt(gm::GetReal(self, "open"), 0.5))
            sprite = right ? spr::sCapeUR : spr::sCapeUL;
        else if (Real_CompiledGt(speed, 0.5))
            sprite = right ? spr::sCapeRight : spr::sCapeLeft;
        Place(self, behind, oy - 2, sprite, 100);
        gm::Set(self, "image_speed", speed / 10 + 0.5);
    }
}

// A scene's figure: no facing, only leaving through a door or running.
void OnFigure(CObjectInstance* self, CObjectInstance* o) {
    const double ox = gm::GetReal(o, "x"), oy = gm::GetReal(o, "y");
    if (Same(o, "sprite_index", "sprExit"))
        Place(self, ox, oy + 4, spr::sCapeBack, 0);
    else
        Place(self, ox - 4, oy - 2,
              Same(o, "sprite_index", "sprRun") ? spr::sCapeRight : spr::sCapeDR, 100);
}

// An owner never set, or one gone, ends the cape in any room.
void CapeEndStep(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value owner = gm::Get(self, "owner");
    // The threshold rejects 0 and negative ids before any instance lookup.
    CObjectInstance* o = Real_CompiledGt(owner.Real(), 0.5) ? gm::Instance(owner.Int()) : nullptr;
    if (!o) {
        gm::Call(self, other, "instance_destroy");
        return;
    }
    gm::Set(self, "visible", gm::Get(o, "visible"));
    // Only a player's `facing` is read, with 19 meaning right; other owners go to OnFigure, which
    // does not need the field.
    if (gm::Script(self, other, res::script::instance_is, {res::object::oPlayer, owner}).Truth())
        OnPlayer(self, o, Real_CompiledEq(gm::GetReal(o, "facing"), 19));
    else
        OnFigure(self, o);
}

void CapeDraw(CObjectInstance* self, CObjectInstance* other) {
    // The index is copied at the first draw that finds an owner and then kept, so later changes on
    // the owner are not followed. If the owner's is still negative, the next draw tries again.
    if (Real_CompiledLt(gm::GetReal(self, "dp_index"), 0)) {
        if (CObjectInstance* o = gm::Instance(gm::Get(self, "owner").Int()))
            gm::Set(self, "dp_index", gm::Get(o, "dp_index"));
    }
    // Registering a Draw event replaces GameMaker's default drawing, so without this call the cape
    // would not appear.
    gm::Script(self, other, res::script::draw_self_overlay);
}

}  // namespace

void Items_RegisterCape(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oCape_Create_0", CapeCreate);
    table.AddEvent("qvs_Object_oCape_Step_2", CapeEndStep);
    table.AddEvent("qvs_Object_oCape_Draw_0", CapeDraw);
}
