// oTombLord: the big pacer that turns at walls and at a player close behind it, stops to
// release flies at a player in front, is hurt by whips only near its top and by stomps, and
// falls apart into bones, leaving the sceptre on level 13.
#include <cmath>

#include "game/bosses/boss_kin.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;
using namespace res::sprite;

// A state machine held in the instance's status drives this boss, and LordStep runs it: move,
// check for death, tick the timers, act on the state, pick the sprite. Walking leads to a turn or
// an attack, and both last until their animation ends. The whip handler only lowers hp, and the
// death itself happens in the next step that runs in full. The turn, attack and whip cooldowns are
// counted in steps.
constexpr double kTurnCooldown = 30, kAttackCooldown = 100, kWhipCooldown = 10;
constexpr double kSceptreLevel = 13;

// Status and counter both start at 0, so the first full step goes from IDLE to WALK. The state
// numbers are stored on the instance, and LordStep reads STUNNED back from there, so they must be
// set before it runs.
void LordCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {6, 0, 26, 32});
    SetAll(self, {{"xVel", 2.5}, {"image_speed", 0.25}});
    gm::Set(self, "type", "Tomb Lord");
    SetAll(self, {{"hp", 20},         {"invincible", 0}, {"heavy", 1},   {"bloodless", 1},
                  {"IDLE", 0},        {"WALK", 1},       {"TURN", 2},    {"ACTIVE", 3},
                  {"STUNNED", 98},    {"DEAD", 99},      {"status", 0},  {"canPickUp", 0},
                  {"bounced", 0},     {"dead", 0},       {"whipped", 0}, {"counter", 0},
                  {"attackTimer", 0}, {"LEFT", 0},       {"RIGHT", 1},   {"facing", 1},
                  {"shakeCounter", 0}});
}

// Bones, the sceptre on its level, the kill; the blood burst makes nothing for a bloodless
// body but still draws.
void FallApart(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Each random draw gets its own statement, since C++ does not fix the order in which arguments
    // are evaluated. The bones below draw dy before dx, and swapping the two would change where
    // they land for the same random sequence.
    const double bx = Rand(self, other, 0, 4);
    const double by = Rand(self, other, 0, 4);
    Bleed(self, other, x + 14 + bx, y + 14 + by, 4);
    for (int k = 0; k < 4; ++k) {
        const double dy = Rand(self, other, 0, 6);
        const double dx = Rand(self, other, 0, 4);
        Make(self, other, x + 14 + dx, y + 12 + dy, res::object::oBone);
    }
    // The position was read at the top, and everything is made and counted before the body is
    // destroyed.
    if (Real_CompiledEq(gm::GlobalReal("currLevel"), kSceptreLevel))
        Make(self, other, x + 16, y + 16, res::object::oSceptre);
    CountKill(self, other, boss_kin::kTombLordKill, "tomblords");
    Destroy(self, other);
}

// One side's walk: a turn at the wall ahead or for a player close behind, an attack on a player
// in front, else a pixel a step that way. `ahead` is -1 facing left, 1 facing right.
void Pace(CObjectInstance* self, CObjectInstance* other, double ahead, bool found, double px,
          double py) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double centre = x + 16;
    const bool left = ahead < 0;
    const bool wall = left ? WallLeft(self, other) : WallRight(self, other);
    // With x at 100 the centre is 116, so for a lord facing left a player at 130 is behind and one
    // at 90 is in front. A player at exactly 116 is neither.
    const bool behind = found && (left ? Real_CompiledGt(px, centre) : Real_CompiledLt(px, centre));
    // The turn is tested before the attack. A wall turns the lord whatever the counter holds; only
    // the turn towards a player waits for the cooldown. With y at 200 that player's y must lie
    // strictly between 216 and 248.
    if (wall ||
        (behind && Real_CompiledLt(std::fabs(py - (y + 32)), 16) && Equals(self, "counter", 0))) {
        // The sprite is named for the side he turns to, so a lord facing left shows the right
        // turn.
        gm::Set(self, "sprite_index", left ? sTombLordTurnR : sTombLordTurnL);
        Enter(self, "TURN");
        gm::Set(self, "counter", kTurnCooldown);
        return;
    }
    const bool before = found && (left ? Real_CompiledLt(px, centre) : Real_CompiledGt(px, centre));
    // The height band is wider than for a turn: with y at 200 the player's y may lie strictly
    // between 184 and 248.
    if (before && Real_CompiledLt(std::fabs(py - (y + 16)), 32) && Equals(self, "attackTimer", 0)) {
        Enter(self, "ACTIVE");
        gm::Set(self, "sprite_index", left ? sTombLordAttackL : sTombLordAttackR);
        // The attack starts from frame 0 because Attack times its flies by the frame number.
        gm::Set(self, "image_index", 0);
        gm::Set(self, "xVel", 0);
        return;
    }
    gm::Set(self, "xVel", ahead);
}

void Walk(CObjectInstance* self, CObjectInstance* other) {
    // The turn cooldown runs down only in WALK and IDLE, not during a turn or an attack. It drops
    // before Pace looks at it, so a counter of 1 already allows a turn on this step.
    if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    const Value p = gm::Script(self, other, res::script::findPlayer, {-1});
    // Without a player both coordinates are 0, which could pass for a real place, so Pace tests
    // the found flag before using them.
    const bool found = p.Int() > 0;
    const double px = found ? gm::GetOn(p.Int(), "x").Real() : 0;
    const double py = found ? gm::GetOn(p.Int(), "y").Real() : 0;
    if (Facing(self, "LEFT"))
        Pace(self, other, -1, found, px, py);
    else if (Facing(self, "RIGHT"))
        Pace(self, other, 1, found, px, py);
}

void Attack(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "xVel", 0);
    gm::Set(self, "image_speed", 0.5);
    // The timer is refilled on each step of the attack, so the 100 steps start to run down only
    // once the attack is over.
    gm::Set(self, "attackTimer", kAttackCooldown);
    const double frame = gm::GetReal(self, "image_index");
    // Flies come only from frame 7 to 12, one on each step. At half a frame a step that makes
    // about ten in one attack.
    if (Real_CompiledLt(frame, 7) || Real_CompiledGt(frame, 12)) return;
    const bool left = Facing(self, "LEFT");
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double dy = Rand(self, other, 0, 4);
    const Value fly = Make(self, other, x + (left ? 8 : 24), y + 12 + dy, res::object::oFly);
    gm::Set(self, "obj", fly);
    const double speed = Rand(self, other, 3, 5);
    gm::SetOn(fly.Int(), "xVel", left ? -speed : speed);
}

void LordStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (!Seen(self, other, 36)) return;
    MoveAndFall(self, other);
    // A solid at the lord's centre kills him outright. The test sits before the hp check so that
    // he falls apart on this same step.
    if (SolidAt(self, other, gm::GetReal(self, "x") + 16, gm::GetReal(self, "y") + 16))
        gm::Set(self, "hp", 0);
    if (Below(self, "hp", 1)) {
        FallApart(self, other);
        return;
    }
    // On the floor the fall speed is cleared, except while stunned.
    if (Floor(self, other) && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);
    if (Above(self, "attackTimer", 0)) gm::Decrease(self, "attackTimer", 1);
    if (Above(self, "whipped", 0)) gm::Decrease(self, "whipped", 1);
    if (InState(self, "IDLE")) {
        if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
        if (!Above(self, "counter", 0)) Enter(self, "WALK");
    } else if (InState(self, "WALK")) {
        Walk(self, other);
    } else if (InState(self, "TURN")) {
        gm::Set(self, "xVel", 0);
    } else if (InState(self, "ACTIVE")) {
        // STUNNED and DEAD share this branch, and both go straight back to WALK, so a stun lasts
        // no longer than the next full step.
        Attack(self, other);
    } else if (Real_CompiledGe(gm::GetReal(self, "status"), gm::GetReal(self, "STUNNED"))) {
        Enter(self, "WALK");
    }
    // When stuck in a solid he is lifted 2 pixels a step until he is free.
    if (gm::Script(self, other, res::script::isCollisionSolid).Truth()) gm::Decrease(self, "y", 2);
    const bool left = Facing(self, "LEFT");
    if (left || Facing(self, "RIGHT")) {
        // Only WALK and IDLE choose a sprite here. TURN and ACTIVE must keep the one Pace gave
        // them, as LordAnimationEnd works from those sprites.
        if (InState(self, "WALK"))
            gm::Set(self, "sprite_index", left ? sTombLordWalkL : sTombLordWalkR);
        else if (InState(self, "IDLE"))
            gm::Set(self, "sprite_index", left ? sTombLordLeft : sTombLordRight);
    }
}

// Only a blow near the top counts, and then none for 10 steps.
void LordWhipped(CObjectInstance* self, CObjectInstance* whip) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // With y at 200 a whip at 211 counts and one at 212 does not. The cooldown matters because a
    // collision event repeats on each step the two overlap, and one swing would otherwise hit many
    // times.
    if (!Equals(self, "whipped", 0) || !Real_CompiledLt(gm::GetReal(whip, "y"), y + 12)) return;
    gm::Set(self, "hp", gm::Minus(gm::Get(self, "hp"), gm::Get(whip, "damage")));
    gm::Set(self, "countsAsKill", 1);
    Make(self, whip, x + 16, y + 24, res::object::oBlood);
    Sound(self, whip, "sndHit", x + 16, y + 16);
    gm::Set(self, "whipped", kWhipCooldown);
}

void LordTouch(CObjectInstance* self, CObjectInstance* character) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double cx = gm::GetReal(character, "x");
    // Touches more than 16 pixels from the centre are ignored: with x at 100, the character's x
    // must be from 100 to 132.
    if (Real_CompiledGt(std::fabs(cx - (x + 16)), 16)) return;
    if (Stomping(character, y + 8)) {
        // The character is thrown up harder the faster he fell: a fall of 5 gives -7.
        gm::Set(character, "yVel", gm::GetReal(character, "yVel") * -0.2 - 6);
        StompBlow(self, character, FallBlow(character));
        gm::Set(self, "countsAsKill", 1);
        Make(self, character, x + 16, y, res::object::oBone);
        Sound(self, character, "sndHit", x + 16, y + 16);
        return;
    }
    // The shove follows only when Harm reports true.
    if (!boss_kin::Harm(self, character, 2)) return;
    ShoveFromCentre(self, character, x + 16, y + 16);
}

// LordStep has no way out of TURN or ACTIVE, so both depend on this handler. The sprites passed
// here must be the ones Pace sets.
void LordAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    EndTurnOrAct(self, sTombLordTurnR, sTombLordTurnL, sTombLordAttackL, sTombLordAttackR,
                 kTurnCooldown);
}

}  // namespace

void Bosses_RegisterTombLord(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTombLord_Create_0", LordCreate);
    table.AddEvent("qvs_Object_oTombLord_Step_0", LordStep);
    table.AddEvent("qvs_Object_oTombLord_Collision_2", LordTouch);     // oCharacter
    table.AddEvent("qvs_Object_oTombLord_Collision_62", LordWhipped);  // oWhip
    // Other_7 is GameMaker's animation end event.
    table.AddEvent("qvs_Object_oTombLord_Other_7", LordAnimationEnd);
    table.AddEvent("qvs_Object_oTombLord_Draw_0", DrawUnmirrored);  // a sprite for each side
}
