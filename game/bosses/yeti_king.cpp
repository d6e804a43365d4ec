// oYetiKing: the 32-pixel yeti boss; it patrols, turns on walls and on a player close behind,
// roars at a player in front (shaking ice loose and wearing thin ice), and bursts into blood,
// bones and four rewards.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;
using namespace res::sprite;

// Runs the boss as a state machine whose state, timers and health live in instance variables.
// YetiKingStep moves the king, checks for death, runs the timers down and then acts on the state:
// Walk picks between patrolling, turning and roaring, and Roar works on the ice around it. The
// animation end event passes the turn and yell sprites to EndTurnOrAct. The whip and touch
// handlers never destroy the king themselves; Dies is called from the step once hp is below 1.
constexpr double kRoarPause = 100, kTurnPause = 30;
// Shake and thin reach are distances between middles; the shield reach is measured across only,
// whatever the height.
constexpr double kShakeReach = 100, kThinReach = 200, kShieldReach = 20;

// With status equal to IDLE and counter at 0, the first step that gets past the Seen test goes
// straight to WALK. Walk later replaces the starting xVel with 1 or -1.
void YetiKingCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {6, 0, 26, 32});
    gm::Set(self, "xVel", 2.5);
    gm::Set(self, "image_speed", 0.25);
    gm::Set(self, "type", "Yeti King");
    SetAll(self, {{"hp", 30},   {"invincible", 0}, {"heavy", 1},     {"IDLE", 0},
                  {"WALK", 1},  {"TURN", 2},       {"ATTACK", 3},    {"STUNNED", 98},
                  {"DEAD", 99}, {"status", 0},     {"canPickUp", 0}, {"bounced", 0},
                  {"dead", 0},  {"whipped", 0},    {"counter", 0},   {"attackTimer", 0},
                  {"LEFT", 0},  {"RIGHT", 1},      {"facing", 1},    {"shakeCounter", 0}});
}

void Dies(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A script's arguments are drawn first to last, a builtin's last to first.
    const double bloodX = x + 14 + Rand(self, other, 0, 4);
    Bleed(self, other, bloodX, y + 14 + Rand(self, other, 0, 4), 3);
    for (int k = 0; k < 4; ++k) {
        // The vertical offset is drawn in a statement of its own because C++ leaves the evaluation
        // order of arguments open; written inside the call, the two draws could swap.
        const double dy = Rand(self, other, 0, 6);
        Make(self, other, x + 14 + Rand(self, other, 0, 4), y + 14 + dy, res::object::oBone);
    }
    for (int k = 0; k < 4; ++k) {
        int kind = res::object::oRopePile;
        // The second draw happens only when the first is not 1, so a reward uses one or two random
        // numbers before its toss.
        if (Real_CompiledEq(Rand(self, other, 1, 12), 1))
            kind = res::object::oSpikeShoes;
        else if (Real_CompiledEq(Rand(self, other, 1, 2), 1))
            kind = res::object::oSapphireBig;
        const Value reward = Make(self, other, x + 16, y + 16, kind);
        if (kind != res::object::oSapphireBig) {
            gm::SetOn(reward.Int(), "cost", 0);
            gm::SetOn(reward.Int(), "forSale", 0);
        }
        // Each pass overwrites obj, so after the loop it holds the fourth reward.
        gm::Set(self, "obj", reward);
        gm::SetOn(reward.Int(), "xVel", Toss(self, other));
        // y grows downwards, so the negated draw throws the reward up.
        gm::SetOn(reward.Int(), "yVel", -Rand(self, other, 1, 2));
    }
    // Booked in any room.
    if (Real_CompiledGt(gm::GetReal(self, "countsAsKill"), 0.5)) {
        // The read and the write take the same index, so just this king's entry in enemyKills goes
        // up; the two globals below are plain totals.
        gm::SetGlobal("enemyKills", gm::Plus(gm::Global("enemyKills", kYetiKingKill), 1.0),
                      kYetiKingKill);
        gm::AddGlobal("yetikings", 1);
        gm::AddGlobal("kills", 1);
    }
    Destroy(self, other);
}

// An ice tile under any king's centre line is held in place.
bool Shielded(CObjectInstance* self, CObjectInstance* other, CObjectInstance* ice) {
    const double line = gm::GetReal(ice, "x") + 8;
    bool shielded = false;
    // The loop covers every king, not just the roaring one. With a king at x 100 the centre line
    // is 116: a tile at x 96 has its line at 104, 12 away, and is held, while one at x 128 is
    // exactly 20 away and is not.
    gm::With(res::object::oYetiKing, self, other, [&](CObjectInstance* king, CObjectInstance*) {
        if (Real_CompiledLt(std::fabs(gm::GetReal(king, "x") + 16 - line), kShieldReach))
            shielded = true;
    });
    return shielded;
}

// Positions are top left corners, so 8 and 16 lead to the middle of a 16-pixel tile and of the
// 32-pixel king.
double ToCentre(CObjectInstance* self, CObjectInstance* other, CObjectInstance* tile) {
    return gm::Call(self, other, "point_distance",
                    {gm::GetReal(tile, "x") + 8, gm::GetReal(tile, "y") + 8,
                     gm::GetReal(self, "x") + 16, gm::GetReal(self, "y") + 16})
        .Real();
}

// Runs on every step spent in ATTACK and sets attackTimer back to 100 each time, so the pause is
// counted from the last roaring step, not from the first.
void Roar(CObjectInstance* self, CObjectInstance* other) {
    SetAll(self, {{"xVel", 0}, {"image_speed", 0.5}, {"attackTimer", kRoarPause}});
    const double frame = gm::GetReal(self, "image_index");
    // Ice is touched only while the animation is between frames 7 and 12. The code below runs
    // again on each step in that window, so the effects add up.
    if (!Real_CompiledGe(frame, 7) || !Real_CompiledLe(frame, 12)) return;
    const Value yell = gm::Global("sndYetiYell");
    // Without this test the yell would start afresh on each step of the window.
    if (!gm::Script(self, other, res::script::SS_IsSoundPlaying, {yell}).Truth())
        gm::Script(self, other, res::script::playSound, {yell});
    gm::With(res::object::oIce, self, other, [&](CObjectInstance* ice, CObjectInstance*) {
        if (Shielded(self, other, ice)) return;
        // random gives a number from 0 up to 60, so a tile has about one chance in 60 per step.
        // The draw comes before the distance test, so distant tiles use up random numbers too;
        // swapping the tests would change the sequence.
        if (!Real_CompiledLt(gm::Call(self, other, "random", {60}).Real(), 1)) return;
        if (!Real_CompiledLt(ToCentre(self, other, ice), kShakeReach)) return;
        // The block takes its place from the tile, so it is made before the tile is destroyed.
        Make(self, other, gm::GetReal(ice, "x"), gm::GetReal(ice, "y"), res::object::oIceBlock);
        Destroy(ice, self);
    });
    // Thin ice has neither shield nor chance: each tile in reach loses 2 thickness per step.
    gm::With(res::object::oThinIce, self, other, [&](CObjectInstance* ice, CObjectInstance*) {
        if (Real_CompiledLt(ToCentre(self, other, ice), kThinReach))
            gm::Decrease(ice, "thickness", 2);
    });
}

// A turn needs 30 steps of walking since the last one unless a wall forces it; a roar needs
// the 100 steps since the last roar to have passed.
void Walk(CObjectInstance* self, CObjectInstance* other) {
    if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value p = gm::Script(self, other, res::script::findPlayer, {-2});
    const bool present = p.Int() > 0;
    // The 0 stands in when there is no player; both branches that use these positions test present
    // first.
    const double px = present ? gm::GetOn(p.Int(), "x").Real() : 0;
    const double py = present ? gm::GetOn(p.Int(), "y").Real() : 0;
    const bool left = Facing(self, "LEFT");
    if (!left && !Facing(self, "RIGHT")) return;
    const bool wall = left ? WallLeft(self, other) : WallRight(self, other);
    // A player exactly on the centre line is neither behind nor ahead, so the king walks on.
    const bool behind = left ? Real_CompiledGt(px, x + 16) : Real_CompiledLt(px, x + 16);
    const bool ahead = left ? Real_CompiledLt(px, x + 16) : Real_CompiledGt(px, x + 16);
    // A wall wins over everything and ignores the counter. For a king at y 100, a player behind
    // must have y between 116 and 148, and one ahead between 84 and 148, ends excluded.
    if (wall || (present && behind && Real_CompiledLt(std::fabs(py - (y + 32)), 16) &&
                 Equals(self, "counter", 0))) {
        gm::Set(self, "sprite_index", left ? sYetiKingTurnR : sYetiKingTurnL);
        Enter(self, "TURN");
        gm::Set(self, "counter", kTurnPause);
    } else if (present && ahead && Real_CompiledLt(std::fabs(py - (y + 16)), 32) &&
               Equals(self, "attackTimer", 0)) {
        Enter(self, "ATTACK");
        gm::Set(self, "sprite_index", left ? sYetiKingYellL : sYetiKingYellR);
        // The roar has to start from the first frame, or it could begin inside or past the window
        // that Roar tests.
        gm::Set(self, "image_index", 0);
        gm::Set(self, "xVel", 0);
    } else {
        gm::Set(self, "xVel", left ? -1 : 1);
    }
}

void YetiKingStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // Leaving here skips the timers as well, so the pauses stand still until Seen holds again.
    if (!Seen(self, other, 36)) return;
    MoveAndFall(self, other);
    // A solid at the king's middle kills it whatever its health; countsAsKill is not set here.
    if (SolidAt(self, other, gm::GetReal(self, "x") + 16, gm::GetReal(self, "y") + 16))
        gm::Set(self, "hp", 0);
    if (Below(self, "hp", 1)) {
        Dies(self, other);
        // Dies has destroyed the instance, so nothing below may run on it.
        return;
    }
    if (Floor(self, other) && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);
    if (Above(self, "attackTimer", 0)) gm::Decrease(self, "attackTimer", 1);
    if (Above(self, "whipped", 0)) gm::Decrease(self, "whipped", 1);
    // The branches exclude each other, so a state entered here first acts on the next step.
    if (InState(self, "IDLE")) {
        if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
        if (!Above(self, "counter", 0)) Enter(self, "WALK");
    } else if (InState(self, "WALK")) {
        Walk(self, other);
    } else if (InState(self, "TURN")) {
        gm::Set(self, "xVel", 0);
    } else if (InState(self, "ATTACK")) {
        Roar(self, other);
    }
    // Lifts the king 2 pixels per step for as long as it is stuck in a solid.
    if (gm::Script(self, other, res::script::isCollisionSolid).Truth()) gm::Decrease(self, "y", 2);
    const bool left = Facing(self, "LEFT");
    // TURN and ATTACK got their sprites when Walk entered them and must not be overwritten here.
    if (InState(self, "WALK"))
        gm::Set(self, "sprite_index", left ? sYetiKingWalkL : sYetiKingWalkR);
    else if (InState(self, "IDLE"))
        gm::Set(self, "sprite_index", left ? sYetiKingLeft : sYetiKingRight);
}

// Only a cutting blow to its top 12 pixels wounds it.
void YetiKingWhipped(CObjectInstance* self, CObjectInstance* whip) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // For a king at y 100, a whip at y 111 lands and one at 112 does not. After a blow, whipped
    // keeps further ones out for 10 counted steps.
    if (!Equals(self, "whipped", 0) || !Real_CompiledLt(gm::GetReal(whip, "y"), y + 12)) return;
    // A whip without puncture still sounds and starts the pause, but takes no health.
    if (Real_CompiledGt(gm::GetReal(whip, "puncture"), 0.5)) {
        gm::Set(self, "hp", gm::Minus(gm::Get(self, "hp"), gm::Get(whip, "damage")));
        gm::Set(self, "countsAsKill", 1);
        Bleed(self, whip, x + gm::GetReal(self, "sprite_width") / 2,
              y + gm::GetReal(self, "sprite_height") / 2, 1);
    }
    Sound(self, whip, "sndHit", x + 16, y + 16);
    gm::Set(self, "whipped", 10);
}

void YetiKingTouch(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double px = gm::GetReal(player, "x");
    if (Real_CompiledGt(std::fabs(px - (x + 16)), 16)) return;
    if (Stomping(player, y + 8)) {
        // Turns the fall into a bounce: a yVel of 5 becomes 5 * -0.2 - 6 = -7.
        gm::Set(player, "yVel", gm::GetReal(player, "yVel") * -0.2 - 6);
        // The blow grows with the fall: a fallTimer of 20 gives 1.25, rounded up to 2.
        StompBlow(self, player,
                  gm::Call(self, player, "ceil", {gm::GetReal(player, "fallTimer") / 16}).Real());
        gm::Set(self, "countsAsKill", 1);
        Make(self, player, x + 16, y + 8, res::object::oBlood);
        Sound(self, player, "sndHit", x + 16, y + 16);
        // A stomp ends here, so it cannot also harm the player.
        return;
    }
    if (!gm::Script(self, player, res::script::scrPlayerHarm,
                    {gm::Get(player, "id"), 2, gm::Get(self, "type")})
             .Truth())
        return;
    ShoveFromCentre(self, player, x + 16, y + 16);
}

// Both pairs stand in the order facing left, facing right, matching Walk: a king facing left turns
// with sYetiKingTurnR and yells with sYetiKingYellL.
void YetiKingAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    EndTurnOrAct(self, sYetiKingTurnR, sYetiKingTurnL, sYetiKingYellL, sYetiKingYellR, kTurnPause);
}

}  // namespace

void Bosses_RegisterYetiKing(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oYetiKing_Create_0", YetiKingCreate);
    table.AddEvent("qvs_Object_oYetiKing_Step_0", YetiKingStep);
    table.AddEvent("qvs_Object_oYetiKing_Collision_2", YetiKingTouch);     // oCharacter
    table.AddEvent("qvs_Object_oYetiKing_Collision_62", YetiKingWhipped);  // oWhip
    table.AddEvent("qvs_Object_oYetiKing_Other_7", YetiKingAnimationEnd);
    table.AddEvent("qvs_Object_oYetiKing_Draw_0", DrawUnmirrored);  // a sprite for each side
}
