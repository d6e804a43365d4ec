// oGhost: the level's time-limit pursuer, drifting through walls to the nearest living player,
// killing on touch, untouched by whips, and fading once nobody is left alive.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using res::sprite::sGhostDisappear;
using res::sprite::sGhostLeft;
using res::sprite::sGhostRight;
using res::sprite::sGhostTurnLeft;
using res::sprite::sGhostTurnRight;

// Starting distance for the search in GhostStep. It is far beyond any distance met in a level, so
// the first player who passes the tests replaces it.
constexpr double kNobody = 2147483647;
constexpr double kDrift = 0.7;
constexpr double kFallen = 9999;  // a victim's protection: the ghost never takes it twice

// Takes the name of a global, not a sound: the global's current value is looked up here and handed
// to playSoundLife.
void Everyone(CObjectInstance* self, CObjectInstance* other, gm::Name sound) {
    gm::Script(self, other, res::script::playSoundLife, {gm::Global(sound), -1});
}

void GhostCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.5);
    gm::Script(self, other, res::script::setCollisionBounds, {4, 0, 12, 16});
    // Status starts at 1, the value stored as ATTACK, so the ghost hunts from its first step. Only
    // GhostTouch puts it in IDLE.
    SetAll(self, {{"origX", 0},
                  {"origY", 0},
                  {"xVel", 0},
                  {"yVel", 0},
                  {"xAcc", 0.2},
                  {"yAcc", 0.2},
                  {"hp", 1},
                  {"invincible", 1},
                  {"IDLE", 0},
                  {"ATTACK", 1},
                  {"status", 1},
                  {"LEFT", 0},
                  {"RIGHT", 1}});
    Face(self, "RIGHT");
    gm::Set(self, "shakeCounter", 0);
    Everyone(self, other, "sndGhost");
}

void GhostStep(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* target = nullptr;
    double best = kNobody;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        // GhostTouch sets a victim's visible to 0, so a player already taken drops out of the hunt
        // here.
        if (!gm::Get(p, "visible").Truth() || !gm::Get(p, "active").Truth() ||
            gm::Get(p, "dead").Truth())
            return;
        // Called on the player with the ghost as argument. It measures the gap between the two
        // bounding boxes, so it is 0 once they overlap.
        const double d = gm::Call(p, self, "distance_to_object", {gm::Id(self)}).Real();
        // The test is strict, so of two players equally near, the one visited first stays the
        // target.
        if (Real_CompiledLt(d, best)) {
            best = d;
            target = p;
        }
    });
    // With no target the ghost hangs where it is and keeps its sprite.
    if (InState(self, "IDLE") || !InState(self, "ATTACK") || !target) return;
    const double tx = gm::GetReal(target, "x");
    const double dir = gm::Call(self, other, "point_direction",
                                {gm::GetReal(self, "x") + 12, gm::GetReal(self, "y") + 12, tx,
                                 gm::Get(target, "y")})
                           .Real();
    gm::Set(self, "dir", dir);
    // y grows downward and lengthdir_y already allows for that, so both results are simply added.
    // No solid is asked about, which is how it passes through walls.
    gm::Increase(self, "x", gm::Call(self, other, "lengthdir_x", {kDrift, dir}).Real());
    gm::Increase(self, "y", gm::Call(self, other, "lengthdir_y", {kDrift, dir}).Real());
    // Uses x after the move. A turn starts only from a facing sprite: while a turn sprite shows,
    // neither branch matches, so the turn plays out until GhostAnimationEnd restores a facing one.
    // With x at 100, a target at 111 is to the left and one at 112 to the right.
    if (Real_CompiledLt(tx, gm::GetReal(self, "x") + 12)) {
        if (ShowsSprite(self, sGhostRight)) gm::Set(self, "sprite_index", sGhostTurnLeft);
    } else if (ShowsSprite(self, sGhostLeft)) {
        gm::Set(self, "sprite_index", sGhostTurnRight);
    }
}

// The victim falls to bones and a skull and drops what it held; with nobody left the ghost
// fades away.
void GhostTouch(CObjectInstance* self, CObjectInstance* player) {
    // Protection must be exactly 0 for the touch to kill, and a ghost that is already fading kills
    // nobody.
    if (!gm::Get(player, "visible").Truth() || gm::Get(player, "dead").Truth() ||
        !Equals(player, "invincible", 0) || ShowsSprite(self, sGhostDisappear))
        return;
    if (gm::Script(self, player, res::script::isRealLevel).Truth())
        gm::SetGlobal("enemyDeaths", gm::Plus(gm::Global("enemyDeaths", 23), 1.0), 23);
    const double px = gm::GetReal(player, "x"), py = gm::GetReal(player, "y");
    BonesAndSkull(self, player, px, py, -2);
    gm::Set(player, "visible", 0);
    gm::Set(player, "invincible", kFallen);
    gm::Set(player, "bounced", 1);
    gm::Script(self, player, res::script::scrPlayerHurt, {gm::Get(player, "index"), 200});
    Everyone(self, player, "sndDie");
    const gm::Value item = gm::Get(player, "holdItem");
    if (item.Truth()) {
        gm::SetOn(item.Int(), "held", 0);
        gm::SetOn(item.Int(), "xVel", Facing(self, "LEFT") ? -2 : 2);
        // Negative y is up, so the item starts by flying upward.
        gm::SetOn(item.Int(), "yVel", -4);
        gm::Set(player, "holdItem", 0);
    }
    // A result of 0 means nobody is left. IDLE stops the drift, and the disappear sprite both
    // makes further touches harmless and leads GhostAnimationEnd to destroy the ghost.
    if (Real_CompiledEq(gm::Script(self, player, res::script::scrPlayerLife, {-1}).Real(), 0)) {
        Enter(self, "IDLE");
        gm::Set(self, "image_speed", 0.2);
        gm::Set(self, "sprite_index", sGhostDisappear);
        Everyone(self, player, "sndGhost");
    }
}

// A whip passes through it.
void GhostWhipped(CObjectInstance*, CObjectInstance*) {}

// The facing sprites match no branch, so they go on looping.
void GhostAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    if (ShowsSprite(self, sGhostTurnRight))
        gm::Set(self, "sprite_index", sGhostRight);
    else if (ShowsSprite(self, sGhostTurnLeft))
        gm::Set(self, "sprite_index", sGhostLeft);
    else if (ShowsSprite(self, sGhostDisappear))
        Destroy(self, other);
}

}  // namespace

void Creatures_RegisterGhost(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGhost_Create_0", GhostCreate);
    table.AddEvent("qvs_Object_oGhost_Step_0", GhostStep);
    table.AddEvent("qvs_Object_oGhost_Collision_2", GhostTouch);     // oCharacter
    table.AddEvent("qvs_Object_oGhost_Collision_62", GhostWhipped);  // oWhip
    table.AddEvent("qvs_Object_oGhost_Other_7", GhostAnimationEnd);
}
