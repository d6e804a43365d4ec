// oFrog and oFireFrog: they rest, croak and leap at a near player, and rest again on landing;
// a dead frog bursts into blood, a dead fire frog leaves its armed bomb.
#include "game/character/collision_box.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Both frogs run the same Create, Step and Die, steered by a constant SFrog record that thin event
// wrappers pass in. A step moves the frog, settles crushing and death, refreshes `colBot` and
// `dist`, and then lets Act advance the state. The cycle is `IDLE` until a player is near,
// `BOUNCE` for the take-off, `RECOVER` in the air, and `IDLE` again on landing with a random rest.
// kNobody stands in for the distance when no player is found, so the frog stays put.
constexpr double kNobody = 2147483647;
constexpr double kCroakReach = 64;

// How the two frogs differ.
struct SFrog {
    const char* type;
    int resting, jumping;
    bool movesFirst;  // the fire frog judges the nearest player from where it has moved to
    // Chooses what Die leaves: a bomb when true, blood when false.
    bool fire;
    // Index of the kind's entry in `enemyKills`; `tally` names the global counted beside it.
    int kind;
    const char* tally;
};
constexpr SFrog kFrog{
    "Frog", res::sprite::sFrogLeft, res::sprite::sFrogJumpL, false, false, kFrogKill, "frogs"};
constexpr SFrog kFireFrog{
    "Fire Frog", res::sprite::sFireFrogLeft, res::sprite::sFireFrogJumpL, true, true, kFireFrogKill,
    "firefrogs"};

void Create(CObjectInstance* self, CObjectInstance* other, const SFrog& frog) {
    Begin(self, other, {1, 2, 14, 16});
    SetAll(self, {{"xVel", 0},
                  {"yVel", 0},
                  {"yDelta", -0.4},
                  {"myGrav", 0.2},
                  {"myGravNorm", 0.2},
                  {"image_speed", 0.4}});
    gm::Set(self, "type", frog.type);
    SetAll(self, {{"hp", 1}, {"invincible", 0}, {"LEFT", 0}, {"RIGHT", 1}});
    // 0 or 1 matches the `LEFT` and `RIGHT` values set just above.
    gm::Set(self, "facing", Rand(self, other, 0, 1));
    // `status` 0 is `IDLE`, and a `counter` of 0 means a new frog can croak at once when a player
    // is near.
    SetAll(self, {{"IDLE", 0},
                  {"BOUNCE", 1},
                  {"RECOVER", 2},
                  {"WALK", 3},
                  {"DROWNED", 4},
                  {"status", 0},
                  {"counter", 0},
                  {"bounceCounter", 0},
                  {"shakeCounter", 0}});
    if (At(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), res::object::oWater))
        gm::Set(self, "swimming", 1);
}

void FrogCreate(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, kFrog);
}
void FireFrogCreate(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, kFireFrog);
}

void Die(CObjectInstance* self, CObjectInstance* other, const SFrog& frog) {
    const double cx = gm::GetReal(self, "x") + 8, cy = gm::GetReal(self, "y") + 8;
    // Death spawns things at the centre and books the kill while the instance still exists;
    // destroying it comes last.
    if (!frog.fire) Bleed(self, other, cx, cy, 3);
    CountKill(self, other, frog.kind, frog.tally);
    // The bomb is left whether or not the kill counts.
    if (frog.fire) gm::Set(self, "obj", Make(self, other, cx, cy, res::object::oFireFrogBomb));
    Destroy(self, other);
}

void Leap(CObjectInstance* self, CObjectInstance* other, const gm::Value& player) {
    // The frog stays in `BOUNCE` after take-off, so the first step that finds it off the ground
    // moves it on to `RECOVER`.
    if (!Equals(self, "colBot", 1)) {
        Enter(self, "RECOVER");
        return;
    }
    gm::Set(self, "yVel", -Rand(self, other, 2, 4));
    // Without a player it still hops, upwards only, keeping the `xVel` it has.
    if (!player.Truth()) return;
    const bool left = Real_CompiledLt(gm::GetOn(player.Int(), "x").Real(), gm::GetReal(self, "x"));
    Face(self, left ? "LEFT" : "RIGHT");
    // Replaces the push of 1 away from a wall that Step may have set just before.
    gm::Set(self, "xVel", left ? -3 : 3);
}

void Act(CObjectInstance* self, CObjectInstance* other, const gm::Value& player) {
    if (InState(self, "IDLE")) {
        gm::Set(self, "xVel", 0);
        // A `counter` of 10 takes ten steps to run out; the distance is first looked at in the
        // eleventh.
        if (Above(self, "counter", 0)) {
            gm::Decrease(self, "counter", 1);
        } else if (Below(self, "dist", kCroakReach)) {
            Enter(self, "BOUNCE");
            Sound(self, other, "sndFrog", gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8);
        }
    } else if (InState(self, "RECOVER")) {
        Land(self, other, 10, 40);
    } else if (InState(self, "BOUNCE")) {
        Leap(self, other, player);
    } else if (!InState(self, "DROWNED")) {
        // Reached by `WALK` or an unlisted value, which fall back to resting; `DROWNED` is left as
        // it is.
        Enter(self, "IDLE");
        gm::Set(self, "xVel", 0);
    }
}

void Step(CObjectInstance* self, CObjectInstance* other, const SFrog& frog) {
    gm::Call(self, other, "event_inherited");
    if (!Seen(self, other, 20)) return;
    gm::Value player;
    // The search runs once a step, before or after the move; when two players are almost equally
    // near, the move can decide which one is chosen.
    if (!frog.movesFirst) player = gm::Script(self, other, res::script::findPlayer, {-1});
    MoveAndFall(self, other);
    if (frog.movesFirst) player = gm::Script(self, other, res::script::findPlayer, {-1});
    if (SolidAt(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8))
        gm::Set(self, "hp", -999);
    if (Below(self, "hp", 1)) {
        Die(self, other, frog);
        return;
    }
    // The walls and the floor are tested at one place, sharing a box; the ceiling's test comes
    // after the frog has acted, which may change the room.
    CSolidEdges edges(self, other);
    // A touched wall pushes the frog back at 1; squeezed between two walls, the left test comes
    // last and wins.
    if (edges.Touches(ECollisionSide::kRight)) gm::Set(self, "xVel", -1);
    if (edges.Touches(ECollisionSide::kLeft)) gm::Set(self, "xVel", 1);
    gm::Set(self, "colBot", 0);
    if (edges.Touches(ECollisionSide::kBottom)) gm::Set(self, "colBot", 1);
    // Measured after the move for both kinds, even where the player was picked before it. Act
    // needs this and `colBot` to be current.
    gm::Set(self, "dist",
            player.Truth() ? gm::Call(self, other, "distance_to_object", {player})
                           : gm::Value(kNobody));
    Act(self, other, player);
    // Overrides a take-off made in Act, so a leap under a touching ceiling turns into a downward
    // speed of 1.
    if (Ceiling(self, other)) gm::Set(self, "yVel", 1);
    // `colBot` dates from before the leap, so the take-off step still shows the resting sprite and
    // the jumping one follows once the frog is off the ground.
    gm::Set(self, "sprite_index", Equals(self, "colBot", 0) ? frog.jumping : frog.resting);
}

void FrogStep(CObjectInstance* self, CObjectInstance* other) {
    Step(self, other, kFrog);
}
void FireFrogStep(CObjectInstance* self, CObjectInstance* other) {
    Step(self, other, kFireFrog);
}

}  // namespace

void Creatures_RegisterFrogs(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oFrog_Create_0", FrogCreate);
    table.AddEvent("qvs_Object_oFrog_Step_0", FrogStep);
    table.AddEvent("qvs_Object_oFireFrog_Create_0", FireFrogCreate);
    table.AddEvent("qvs_Object_oFireFrog_Step_0", FireFrogStep);
}
