// oYeti: stands, wanders and sends sight probes ahead; grabs a player who walks into it and
// throws him over its back, is stunned by stomps and cutting weapons, and dies a limp body.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;
using namespace res::sprite;

// Keeps the yeti's behaviour in `status`, compared with state numbers that YetiCreate stores on
// the instance. YetiStep moves the yeti, checks whether it is crushed, runs one branch for the
// state, then applies friction and picks the sprite; THROW has no branch there and ends with its
// animation. Touching a player is tested first as a stomp, then as a shove, then as a throw. Both
// weapon collisions meet in Struck, which shares `whipped` with the alarm. Stomps and wounding
// hits load `counter`, which the stunned branch runs down until the yeti wakes.
constexpr double kWeaponCooldown = 10;
// Used for both axes, so the player starts off at 45 degrees.
constexpr double kThrowSpeed = 6;

void YetiCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other,
          {2, 0, gm::GetReal(self, "sprite_width") - 2, gm::Get(self, "sprite_height")});
    gm::Set(self, "xVel", 2.5);
    gm::Set(self, "image_speed", 0.5);
    gm::Set(self, "type", "Yeti");
    // Down compares `status` with STUNNED as a lower bound, so STUNNED and DEAD must stay above
    // the other states. LEFT and RIGHT must stay 0 and 1 because Idle rolls its facing as a
    // number.
    SetAll(self, {{"hp", 5},
                  {"invincible", 0},
                  {"favor", 4},
                  {"IDLE", 0},
                  {"WALK", 1},
                  {"ATTACK", 2},
                  {"THROW", 3},
                  {"STUNNED", 98},
                  {"DEAD", 99},
                  {"status", 0},
                  {"whipped", 0},
                  {"bounced", 0},
                  {"dead", 0},
                  {"counter", 0},
                  {"sightCounter", 0},
                  {"LEFT", 0},
                  {"RIGHT", 1},
                  {"facing", 1},
                  {"shakeCounter", 0}});
}

bool Down(CObjectInstance* self) {
    return Real_CompiledGe(gm::GetReal(self, "status"), gm::GetReal(self, "STUNNED"));
}

// One probe every sixth step, flying ahead at 10 pixels a step.
void Look(CObjectInstance* self, CObjectInstance* other) {
    if (Above(self, "sightCounter", 0)) {
        gm::Decrease(self, "sightCounter", 1);
        return;
    }
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value sight = Make(self, other, x, y, res::object::oEnemySight);
    gm::Set(self, "sight", sight);
    gm::SetOn(sight.Int(), "direction", Facing(self, "LEFT") ? 180 : 0);
    gm::SetOn(sight.Int(), "speed", 10);
    gm::SetOn(sight.Int(), "owner",
              gm::Call(self, other, "instance_place", {x, y, res::object::oYeti}));
    gm::Set(self, "sightCounter", 5);
}

void Stop(CObjectInstance* self, CObjectInstance* other) {
    Enter(self, "IDLE");
    gm::Set(self, "counter", Rand(self, other, 20, 50));
    gm::Set(self, "xVel", 0);
}

void Idle(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Set(self, "bounced", 0);
    if (Floor(self, other) && (SolidAt(self, other, x - 1, y) || SolidAt(self, other, x + 16, y))) {
        gm::Set(self, "yVel", -6);
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -1 : 1);
        // This can go below 0, from 5 to -5 for instance. The tests below ask for above 0 and
        // below 1, so the yeti then sets off in the same step.
        gm::Decrease(self, "counter", 10);
    }
    if (Below(self, "yVel", 0) && Ceiling(self, other)) gm::Set(self, "yVel", 0);
    if (Floor(self, other) && Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    if (Below(self, "counter", 1)) {
        gm::Set(self, "facing", Rand(self, other, 0, 1));
        Enter(self, "WALK");
    }
    Look(self, other);
}

// It never walks off a ledge.
void Walk(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Facing(self, "LEFT")) {
        if (gm::Get(self, "colLeft").Truth()) Face(self, "RIGHT");
    } else if (gm::Get(self, "colRight").Truth()) {
        Face(self, "LEFT");
    }
    // Without a floor nothing is decided, so a yeti in the air keeps its speed, less friction.
    if (gm::Get(self, "colBot").Truth()) {
        if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) {
            Stop(self, other);
        } else if (Facing(self, "LEFT")) {
            gm::Set(self, "xVel", -1.5);
            // Looks one column ahead and one row under the feet. Stop wipes the speed set just
            // above, so the yeti halts before the edge.
            if (!SolidAt(self, other, x - 1, y + 16)) Stop(self, other);
        } else if (Facing(self, "RIGHT")) {
            gm::Set(self, "xVel", 1.5);
            if (!SolidAt(self, other, x + 16, y + 16)) Stop(self, other);
        }
    }
    Look(self, other);
}

void Stunned(CObjectInstance* self, CObjectInstance* other) {
    int sprite;
    // A living yeti without sideways speed shows the stunned pose whatever else holds. Otherwise
    // `bounced` chooses between the sprites for the first flight and those for after the landing.
    if (Equals(self, "xVel", 0) && Above(self, "hp", 0))
        sprite = sYetiStunL;
    else if (gm::Get(self, "bounced").Truth())
        sprite = Below(self, "yVel", 0) ? sYetiBounceL : sYetiFallL;
    else
        sprite = Equals(self, "xVel", 0) ? sYetiDieLR : sYetiDieLL;
    gm::Set(self, "sprite_index", sprite);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The roll comes last, so a random number is drawn only for a dead body moving vertically on
    // spikes.
    if (At(self, other, x, y, res::object::oSpikes) && gm::Get(self, "dead").Truth() &&
        !Equals(self, "yVel", 0) && Real_CompiledEq(Rand(self, other, 1, 8), 1))
        Make(self, other, x, y, res::object::oBlood);
    if (gm::Get(self, "colBot").Truth() && !gm::Get(self, "bounced").Truth()) {
        if (Real_CompiledLt(std::fabs(gm::GetReal(self, "yVel")), 2.5)) gm::Set(self, "yVel", 0);
        gm::Set(self, "bounced", 1);
        Bleed(self, other, x + 8, y + 8, 1);
    }
    // The stun only runs out on the floor or in a carrier's hands.
    if (!gm::Get(self, "held").Truth() && !gm::Get(self, "colBot").Truth()) return;
    // A body with no hit points passes both branches once the counter is out and stays stunned;
    // YetiStep turns it DEAD when it lies still.
    if (Above(self, "counter", 0)) {
        gm::Decrease(self, "counter", 1);
    } else if (Above(self, "hp", 0)) {
        Enter(self, "IDLE");
        if (gm::Get(self, "held").Truth())
            gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
    }
}

// Counted and mourned once; the body goes limp again while it moves right or down.
void Dead(CObjectInstance* self, CObjectInstance* other) {
    if (Equals(self, "dead", 0)) {
        CountKill(self, other, kYetiKill, "yetis");
        Sound(self, other, "sndCavemanDie", gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8);
        gm::Set(self, "dead", 1);
    }
    gm::Set(self, "sprite_index", sYetiDeadL);
    if (Above(self, "xVel", 0) || Above(self, "yVel", 0)) Enter(self, "STUNNED");
}

void YetiStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (Equals(self, "active", 0)) return;
    MoveAndSense(self, other, !gm::Get(self, "held").Truth());
    // Stops downward speed from building up on the floor. A stunned yeti is exempt because Stunned
    // still needs the speed it landed with.
    if (gm::Get(self, "colBot").Truth() && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);
    if (!InState(self, "DEAD") && !InState(self, "STUNNED") && Below(self, "hp", 1))
        Enter(self, "DEAD");
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (!gm::Get(self, "held").Truth() && SolidAt(self, other, x + 8, y + (Down(self) ? 12 : 8))) {
        Bleed(self, other, x + 8, y + 8, 3);
        Sound(self, other, "sndCavemanDie", x + 8, y + 8);
        Destroy(self, other);
        // The instance has been destroyed, so the state code must not run on it.
        return;
    }
    if (InState(self, "IDLE")) {
        Idle(self, other);
    } else if (InState(self, "WALK")) {
        Walk(self, other);
    } else if (InState(self, "ATTACK")) {
        gm::Set(self, "image_speed", 1);
        if (WallLeft(self, other) || WallRight(self, other))
            Face(self, Facing(self, "LEFT") ? "RIGHT" : "LEFT");
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -3 : 3);
    } else if (InState(self, "STUNNED")) {
        Stunned(self, other);
    } else if (InState(self, "DEAD")) {
        Dead(self, other);
    }
    if (Down(self)) {
        gm::Script(self, other, res::script::scrCheckCollisions);
        if (Equals(self, "xVel", 0) && Equals(self, "yVel", 0) && Below(self, "hp", 1))
            Enter(self, "DEAD");
    }
    Friction(self);
    // THROW is left out so that the throw sprite survives: YetiAnimationEnd looks for that very
    // sprite before it returns the yeti to IDLE. Overwriting it here would leave the yeti stuck in
    // THROW.
    if (!Down(self) && !InState(self, "THROW"))
        gm::Set(self, "sprite_index", Equals(self, "xVel", 0) ? sYetiLeft : sYetiRunLeft);
    if (gm::Get(self, "held").Truth())
        gm::Set(self, "sprite_index", Above(self, "hp", 0) ? sYetiHeldL : sYetiDHeldL);
    gm::Script(self, other, res::script::scrEnemyStunWarn);
}

void YetiAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    // The event fires at the end of other animations too, and those must not change the state.
    if (!ShowsSprite(self, sYetiThrowL)) return;
    Enter(self, "IDLE");
    gm::Set(self, "sprite_index", sYetiLeft);
}

// Ends the ten steps during which Struck ignores weapons.
void YetiAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "whipped", 0);
}

void Stomped(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A player falling at 10 leaves at -8, so a faster fall bounces him higher.
    gm::Set(player, "yVel", gm::GetReal(player, "yVel") * -0.2 - 6);
    // A stomp from no height at all stuns without wounding.
    const double blow =
        gm::Call(self, player, "ceil", {gm::GetReal(player, "fallTimer") * 0.0625}).Real();
    // The blow counts sixteens of `fallTimer`, rounded up: 0 gives 0, 1 to 16 give 1, and 17 gives
    // 2.
    StompBlow(self, player, blow);
    Enter(self, "STUNNED");
    gm::Set(self, "counter", gm::Get(self, "stunTime"));
    gm::Set(self, "yVel", -6);
    if (Real_CompiledGe(gm::GetReal(player, "x"), x + 8))
        gm::Decrease(self, "xVel", 1);
    else
        gm::Increase(self, "xVel", 1);
    gm::Set(self, "image_speed", 0.5);
    Sound(self, player, "sndHit", x + 8, y + 8);
}

// The player goes over the yeti's back: placed behind it, edged out of any wall there, and
// flung up the way the yeti now faces, dropping what he held.
void Throw(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    Enter(self, "THROW");
    gm::Set(self, "xVel", 0);
    // A player exactly on the centre counts as left. With the yeti at 100, a player at 104 makes
    // it face left; he is put at 116 and flung left across it. A player at 112 is put at 100 and
    // flung right.
    const bool left = Real_CompiledLe(gm::GetReal(player, "x"), x + 8);
    Face(self, left ? "LEFT" : "RIGHT");
    gm::Set(self, "sprite_index", sYetiThrowL);
    gm::Set(player, "x", left ? x + 16 : x);
    gm::Set(player, "y", y);
    // Each try moves him one pixel toward the yeti's centre, from 116 to 108 at most in that
    // example. The limit of 8 ends the search even if he is still inside a solid.
    for (int k = 0;
         k < 8 && SolidAt(player, self, gm::GetReal(player, "x"), gm::GetReal(player, "y")); ++k)
        gm::Increase(player, "x", left ? -1 : 1);
    gm::Set(player, "yVel", -kThrowSpeed);
    gm::Set(player, "xVel", left ? -kThrowSpeed : kThrowSpeed);
    // YetiTouch refuses another throw while `throwTime` is above 0.
    SetAll(player, {{"stunned", 1}, {"bounced", 0}, {"wallHurt", 1}, {"throwTime", 3}});
    gm::Set(self, "hitItem", gm::Get(player, "id"));
    gm::Set(self, "hitTimer", 0);
    const Value item = gm::Get(player, "holdItem");
    // A value up to 0.5 means empty hands, and there is nothing to drop.
    if (!Real_CompiledGt(item.Real(), 0.5)) return;
    if (gm::GetOn(item.Int(), "type").Is("Gold Idol"))
        gm::SetOn(item.Int(), "y", gm::GetOn(item.Int(), "y").Real() - 8);
    // Has to follow the lines that set the player's speeds, since those are what the drop is
    // given.
    gm::Script(player, self, res::script::scrDropItem,
               {gm::Get(player, "xVel"), gm::Get(player, "yVel")});
}

void YetiTouch(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double px = gm::GetReal(player, "x");
    // A yeti at 100 reacts only to a player from 100 to 116; contact further out is ignored.
    if (Real_CompiledGt(std::fabs(px - (x + 8)), 8)) return;
    // Landing on a yeti that is already down also returns here: it neither wounds, nor restarts
    // the stun, nor bounces the player.
    if (!gm::Get(player, "stunned").Truth() && Stomping(player, y + 8)) {
        if (!Down(self)) Stomped(self, player);
        return;
    }
    if (Below(player, "visible", 1) || !Equals(player, "invincible", 0) ||
        gm::Get(player, "held").Truth() || Down(self))
        return;
    // Under a low ceiling there is no room to throw: a shove instead.
    if (SolidAt(self, player, x + 8, y - 4)) {
        gm::Set(player, "xVel", Real_CompiledLt(px, x) ? -6 : 6);
        Make(self, player, px, gm::GetReal(player, "y"), res::object::oBlood);
        gm::Script(self, player, res::script::scrPlayerHarm,
                   {gm::Get(player, "id"), 1, gm::Get(self, "type")});
        return;
    }
    if (!InState(self, "THROW") && !Above(player, "throwTime", 0) &&
        gm::Get(player, "visible").Truth())
        Throw(self, player);
}

// Only cutting weapons wound it; any weapon knocks it, and then it ignores weapons a while.
void Struck(CObjectInstance* self, CObjectInstance* weapon, bool wounds) {
    if (gm::Get(self, "whipped").Truth()) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value p = gm::Script(self, weapon, res::script::findPlayer, {gm::Get(weapon, "owner")});
    // When no player is found the upward knock and any wound still apply; only the sideways push
    // is left out.
    const bool player = Real_CompiledGt(p.Real(), 0.5);
    const bool fromLeft = player && Real_CompiledLt(gm::GetOn(p.Int(), "x").Real(), x + 8);
    if (wounds) {
        gm::Set(self, "hp", gm::Minus(gm::Get(self, "hp"), gm::Get(weapon, "damage")));
        gm::Set(self, "countsAsKill", 1);
        Bleed(self, weapon, x + gm::GetReal(self, "sprite_width") * 0.5,
              y + gm::GetReal(self, "sprite_height") * 0.5, 1);
        // This holds for a yeti already down as well, so a wound restarts its stun.
        Enter(self, "STUNNED");
        gm::Set(self, "counter", gm::Get(self, "stunTime"));
        gm::Set(self, "yVel", -3);
        if (player)
            gm::Set(self, "xVel",
                    gm::Script(self, weapon, res::script::select, {fromLeft ? 1 : 0, -2, 2}));
        gm::Set(self, "image_speed", 0.5);
    } else {
        // A blunt hit leaves state and hit points alone, so a walking yeti goes on walking.
        gm::Set(self, "yVel", -2);
        if (player) gm::Set(self, "xVel", fromLeft ? 1 : -1);
    }
    Sound(self, weapon, "sndHit", x + 8, y + 8);
    gm::Set(self, "whipped", 1);
    gm::Set(self, "alarm", kWeaponCooldown, 0);
}

void YetiSwung(CObjectInstance* self, CObjectInstance* weapon) {
    Struck(self, weapon, gm::Get(weapon, "type").Is("Machete"));
}

// `puncture` is read as a flag. Both weapon handlers share `whipped`, so touching both whip
// objects within ten steps counts as one hit.
void YetiHit(CObjectInstance* self, CObjectInstance* weapon) {
    Struck(self, weapon, Real_CompiledGt(gm::GetReal(weapon, "puncture"), 0.5));
}

}  // namespace

void Bosses_RegisterYeti(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oYeti_Create_0", YetiCreate);
    table.AddEvent("qvs_Object_oYeti_Alarm_0", YetiAlarm0);
    table.AddEvent("qvs_Object_oYeti_Step_0", YetiStep);
    table.AddEvent("qvs_Object_oYeti_Collision_2", YetiTouch);   // oCharacter
    table.AddEvent("qvs_Object_oYeti_Collision_62", YetiHit);    // oWhip
    table.AddEvent("qvs_Object_oYeti_Collision_63", YetiSwung);  // oWhipPre
    table.AddEvent("qvs_Object_oYeti_Other_7", YetiAnimationEnd);
}
