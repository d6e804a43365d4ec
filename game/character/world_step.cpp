// The world step the game controller runs once per step: the player list and step counter,
// the moving solids (carrying, lifting and pushing players) and the falling moveable solids;
// and the stack drop that lowers the blocks resting on a sinking one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/character/collision_box.h"
#include "game/character/pixel_rhythm.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"

namespace {

using gm::Value;
using res::object::oGame, res::object::oPlayer;

constexpr double kTimeWrap = 100000000;

// A pixel-pass rule's edge test: false only when it answers 0.
bool EdgeTouches(CObjectInstance* self, CObjectInstance* other, int script, double d) {
    return Real_CompiledNe(gm::Script(self, other, script, {d}).Real(), 0);
}

void BuildPlayerList(CObjectInstance* game) {
    gm::SetOn(oGame, "players", gm::kNoone, 0);
    gm::SetOn(oGame, "players_length", 0);
    gm::With(oPlayer, game, game, [&](CObjectInstance* player, CObjectInstance*) {
        gm::Set(player, "viscidMovementOk", 1);
        const int32_t length = gm::GetOn(oGame, "players_length").Int();
        gm::SetOn(oGame, "players", gm::Get(player, "id"), length);
        gm::SetOn(oGame, "players_length", gm::Plus(gm::GetOn(oGame, "players_length"), 1));
    });
    double time = gm::GetOn(oGame, "time").Real() + 1;
    if (Real_CompiledGt(time, kTimeWrap)) time = 0;
    gm::SetOn(oGame, "time", time);
}

// The player loops walk the controller's list, its length read again on every turn; the
// body returns false to end the loop.
template <typename Body>
void ForEachListedPlayer(CObjectInstance* solid, Body&& body) {
    for (int i = 0;; ++i) {
        gm::Set(solid, "i", i);
        if (!Real_CompiledLt(i, gm::GetOn(oGame, "players_length").Real())) return;
        CObjectInstance* player = gm::Instance(gm::GetOn(oGame, "players", i).Int());
        if (!player) continue;
        if (!body(player)) return;
    }
}

void SettleVelocity(CObjectInstance* solid, CObjectInstance* other) {
    gm::Increase(solid, "xVel", gm::GetReal(solid, "xAcc"));
    gm::Increase(solid, "yVel", gm::GetReal(solid, "yAcc"));
    for (const char* name : {"xVel", "yVel", "xAcc", "yAcc"})
        if (gm::Script(solid, other, res::script::approximatelyZero, {gm::Get(solid, name)})
                .Truth())
            gm::Set(solid, name, 0);
}

bool NearAnyPlayer(CObjectInstance* solid, double xStep, double yStep) {
    const double x = gm::GetReal(solid, "x"), y = gm::GetReal(solid, "y");
    const double xo = gm::GetReal(solid, "sprite_xoffset"),
                 yo = gm::GetReal(solid, "sprite_yoffset");
    const double x1 = x - std::fabs(xStep) - xo - 2, y1 = y - std::fabs(yStep) - yo - 2;
    const double x2 = x + gm::GetReal(solid, "sprite_width") + std::fabs(xStep) - xo + 2;
    const double y2 = y + gm::GetReal(solid, "sprite_height") + std::fabs(yStep) - yo + 2;
    bool near = false;
    ForEachListedPlayer(solid, [&](CObjectInstance* p) {
        near = gm::Script(solid, solid, res::script::isCollisionRectangle,
                          {x1, y1, x2, y2, gm::Get(p, "lb"), gm::Get(p, "tb"), gm::Get(p, "rb"),
                           gm::Get(p, "bb")})
                   .Truth();
        return !near;
    });
    return near;
}

bool StickyTop(CObjectInstance* solid) {
    return gm::Get(solid, "viscidTop").Int() >= 1;
}

bool CharacterTouches(CObjectInstance* solid, int script, double d, CObjectInstance* p) {
    return gm::Script(solid, solid, script, {d, gm::Get(p, "id")}).Truth();
}

// The push rule: a player against the solid's leading side moves with it unless its own edge
// test finds a solid beyond, which ends the pass.
bool PushPlayer(CObjectInstance* solid, CObjectInstance* p, int touchScript, int edgeScript,
                gm::Name axis, double step) {
    if (!CharacterTouches(solid, touchScript, 1, p)) return true;
    // The player's own test, with the player as self and the solid as other.
    gm::Set(p, "collision", gm::Script(p, solid, edgeScript, {1}));
    if (gm::Get(p, "collision").Truth()) {
        gm::Set(solid, "breakNow", 1);
        return false;
    }
    gm::Increase(p, axis, step);
    return true;
}

// Carry sideways: a player on a sticky top moves with the solid once per world step.
bool CarrySideways(CObjectInstance* solid, CObjectInstance* p, int edgeScript, double step) {
    if (!StickyTop(solid) || !CharacterTouches(solid, res::script::isCollisionCharacterTop, 1, p))
        return false;
    const Value ok = gm::Get(p, "viscidMovementOk");
    if (!Real_CompiledEq(ok.Real(), 1) && !Real_CompiledEq(ok.Real(), 2)) return false;
    if (!EdgeTouches(p, solid, edgeScript, 1)) {
        gm::Increase(p, "x", step);
        gm::Set(p, "viscidMovementOk", 2);
    }
    return true;
}

void HorizontalRules(CObjectInstance* solid, CObjectInstance* p, double step) {
    const bool right = step > 0;
    const int edge = right ? res::script::isCollisionRight : res::script::isCollisionLeft;
    if (CarrySideways(solid, p, edge, step)) return;
    PushPlayer(
        solid, p,
        right ? res::script::isCollisionCharacterRight : res::script::isCollisionCharacterLeft,
        edge, "x", step);
}

// Carry down: the solid steps 5 px away while the player tests its ground, so only other
// solids hold the player up.
void DownRules(CObjectInstance* solid, CObjectInstance* p) {
    if (StickyTop(solid) && CharacterTouches(solid, res::script::isCollisionCharacterTop, 2, p)) {
        gm::Increase(solid, "y", 5);
        if (!EdgeTouches(p, solid, res::script::isCollisionBottom, 1)) gm::Increase(p, "y", 1);
        gm::Increase(solid, "y", -5);
        return;
    }
    PushPlayer(solid, p, res::script::isCollisionCharacterBottom, res::script::isCollisionBottom,
               "y", 1);
}

// Lift whatever stands on the solid, and end the jump of a player rising into its underside.
void UpRules(CObjectInstance* solid, CObjectInstance* p) {
    if (!PushPlayer(solid, p, res::script::isCollisionCharacterTop, res::script::isCollisionTop,
                    "y", -1))
        return;
    if (CharacterTouches(solid, res::script::isCollisionCharacterBottom, 1, p) &&
        Real_CompiledLt(gm::GetReal(p, "jumpTime"), gm::GetReal(p, "jumpTimeTotal"))) {
        gm::Set(p, "yVel", -2);
        gm::Set(p, "jumpTime", gm::Get(p, "jumpTimeTotal"));
    }
}

// One direction pass: the player rules run before every pixel the solid moves.
template <typename Rules>
void Pass(CObjectInstance* solid, gm::Name axis, double goal, double step, Rules&& rules) {
    gm::Set(solid, "breakNow", 0);
    while (step > 0 ? Real_CompiledLt(gm::GetReal(solid, axis), goal)
                    : Real_CompiledGt(gm::GetReal(solid, axis), goal)) {
        ForEachListedPlayer(solid, [&](CObjectInstance* p) {
            rules(p);
            return !gm::Get(solid, "breakNow").Truth();
        });
        if (gm::Get(solid, "breakNow").Truth()) return;
        gm::Increase(solid, axis, step);
    }
}

void MoveSolid(CObjectInstance* solid, CObjectInstance* game) {
    SettleVelocity(solid, game);
    gm::Set(solid, "mstXPrev", gm::Get(solid, "x"));
    gm::Set(solid, "mstYPrev", gm::Get(solid, "y"));
    const double time = gm::GetOn(oGame, "time").Real();
    const SPixelStep xs = PixelRhythm_Step(gm::GetReal(solid, "xVel"), time);
    const SPixelStep ys = PixelRhythm_Step(gm::GetReal(solid, "yVel"), time);
    gm::Set(solid, "xVelFrac", xs.fraction);
    gm::Set(solid, "xVelInteger", xs.pixels);
    gm::Set(solid, "yVelFrac", ys.fraction);
    gm::Set(solid, "yVelInteger", ys.pixels);
    gm::With(oPlayer, solid, solid, [&](CObjectInstance* player, CObjectInstance* other) {
        gm::Script(player, other, res::script::calculateCollisionBounds);
    });

    const bool near = NearAnyPlayer(solid, xs.pixels, ys.pixels);
    gm::Set(solid, "solidIsNearPlayers", near ? 1 : 0);
    if (!near) {
        gm::Increase(solid, "x", xs.pixels);
        gm::Increase(solid, "y", ys.pixels);
        return;
    }
    const double xGoal = gm::GetReal(solid, "mstXPrev") + xs.pixels;
    const double yGoal = gm::GetReal(solid, "mstYPrev") + ys.pixels;
    if (Real_CompiledGt(xs.pixels, 0))
        Pass(solid, "x", xGoal, 1, [&](CObjectInstance* p) { HorizontalRules(solid, p, 1); });
    if (Real_CompiledLt(xs.pixels, 0))
        Pass(solid, "x", xGoal, -1, [&](CObjectInstance* p) { HorizontalRules(solid, p, -1); });
    if (Real_CompiledGt(ys.pixels, 0))
        Pass(solid, "y", yGoal, 1, [&](CObjectInstance* p) { DownRules(solid, p); });
    if (Real_CompiledLt(ys.pixels, 0))
        Pass(solid, "y", yGoal, -1, [&](CObjectInstance* p) { UpRules(solid, p); });
    // A player carried sideways by this solid may be carried by no other this step.
    gm::With(oPlayer, solid, solid, [&](CObjectInstance* player, CObjectInstance*) {
        if (Real_CompiledEq(gm::GetReal(player, "viscidMovementOk"), 2))
            gm::Set(player, "viscidMovementOk", 0);
    });
}

// A block in view falls under its own gravity pixel by pixel and thuds when it lands fast.
void DropBlock(CObjectInstance* block, CObjectInstance* game) {
    if (!Shared_Seen(block, game, 16)) return;
    gm::Set(block, "yMPrev", gm::Get(block, "y"));
    gm::Increase(block, "yVel", gm::GetReal(block, "myGrav"));
    if (Real_CompiledGt(gm::GetReal(block, "yVel"), 8)) gm::Set(block, "yVel", 8);
    while (Real_CompiledLt(gm::GetReal(block, "y"),
                           gm::GetReal(block, "yMPrev") + gm::GetReal(block, "yVel"))) {
        const double x = gm::GetReal(block, "x"), y = gm::GetReal(block, "y");
        if (gm::Call(block, game, "place_meeting", {x, y + 1, res::object::oSolid}).Truth()) {
            if (Real_CompiledGt(gm::GetReal(block, "yVel"), gm::GetReal(block, "myGrav")))
                gm::Script(block, game, res::script::playSoundAt,
                           {gm::Global("sndThud"), x + 8, y + 8});
            gm::Set(block, "yVel", 0);
            return;
        }
        gm::Increase(block, "y", 1);
    }
}

VMValue* GameStepEvent(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    BuildPlayerList(self);
    gm::With(res::object::oMovingSolid, self, self,
             [&](CObjectInstance* solid, CObjectInstance*) { MoveSolid(solid, self); });
    gm::With(res::object::oMoveableSolid, self, self,
             [&](CObjectInstance* block, CObjectInstance*) { DropBlock(block, self); });
    return result;
}

// Each block moves at most once per drop: overlapping blocks would otherwise find each other
// above themselves without end.
void DropStackAbove(CObjectInstance* block, CObjectInstance* other,
                    std::vector<CObjectInstance*>& seen) {
    const Value above =
        gm::Call(block, other, "instance_place",
                 {gm::Get(block, "x"), gm::GetReal(block, "y") - 1, res::object::oMoveableSolid});
    if (!above.Truth()) return;
    CObjectInstance* top = gm::Instance(above.Int());
    if (!top || std::find(seen.begin(), seen.end(), top) != seen.end()) return;
    seen.push_back(top);
    gm::With(above.Int(), block, other, [&](CObjectInstance* t, CObjectInstance* below) {
        DropStackAbove(t, below, seen);
        gm::Increase(t, "y", 0.05);
    });
}

VMValue* ScrMoveableSolidRecurseDrop(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                                     int, VMValue**) {
    std::vector<CObjectInstance*> seen{self};
    DropStackAbove(self, other, seen);
    return result;
}

}  // namespace

void Character_RegisterWorldStep(CGameCodeTable& table) {
    table.AddScript("qvs_Script_gameStepEvent", GameStepEvent);
    table.AddScript("qvs_Script_scrMoveableSolidRecurseDrop", ScrMoveableSolidRecurseDrop);
}
