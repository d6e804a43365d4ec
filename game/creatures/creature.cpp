// What the creatures share: probes, the move with gravity, state tests, remains and kills.
#include "game/creatures/creature.h"

#include <cmath>

#include "game/character/collision_box.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/instance_seen.h"

namespace creature {

using gm::Value;

// Building blocks that creature events combine; they keep nothing of their own and pass results on
// through instance variables such as `xVel`, `yVel`, `hp`, `status` and `colBot`. A typical step
// moves with the old speed, updates the speed, senses contacts at the new place and then acts on
// its state. States and sides are themselves variables looked up by name, so Create must define
// them before Enter, InState, Face or Facing is used. A death spawns the remains, books the kill
// and destroys the instance last.
void Begin(CObjectInstance* self, CObjectInstance* other, std::initializer_list<gm::Value> box) {
    gm::Call(self, other, "event_inherited");
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, box);
}

double Rand(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

double Toss(CObjectInstance* self, CObjectInstance* other) {
    // Drawn into a variable because C++ does not fix the order in which the operands of a
    // subtraction are evaluated; swapping the draws would flip the sign. Draws of 1 then 3 give 2,
    // and results run from -3 to 3 with 0 the likeliest.
    const double subtracted = Rand(self, other, 0, 3);
    return Rand(self, other, 0, 3) - subtracted;
}

bool Seen(CObjectInstance* self, CObjectInstance* other, double margin) {
    return Shared_Seen(self, other, margin);
}

bool At(CObjectInstance* self, CObjectInstance* other, double px, double py, int object) {
    return gm::PointIn(self, other, px, py, object);
}

bool SolidAt(CObjectInstance* self, CObjectInstance* other, double px, double py) {
    return At(self, other, px, py, res::object::oSolid);
}

// The script index picks the side, so the four wrappers below differ in nothing else.
bool Touches(CObjectInstance* self, CObjectInstance* other, int script, double d) {
    return gm::Script(self, other, script, {d}).Truth();
}
bool Floor(CObjectInstance* self, CObjectInstance* other, double d) {
    return Touches(self, other, res::script::isCollisionBottom, d);
}
bool Ceiling(CObjectInstance* self, CObjectInstance* other, double d) {
    return Touches(self, other, res::script::isCollisionTop, d);
}
bool WallLeft(CObjectInstance* self, CObjectInstance* other, double d) {
    return Touches(self, other, res::script::isCollisionLeft, d);
}
bool WallRight(CObjectInstance* self, CObjectInstance* other, double d) {
    return Touches(self, other, res::script::isCollisionRight, d);
}

void MoveAndFall(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    // Gravity is added after the move and so first counts in the next step: from `yVel` 0 with
    // `myGrav` 0.2 this step moves by 0 and the next by 0.2.
    gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "myGrav")));
    const Value limit = gm::Get(self, "yVelLimit");
    // Only downward speed is capped; a negative `yVel`, upwards, passes at any size.
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), limit.Real())) gm::Set(self, "yVel", limit);
}

void MoveAndSense(CObjectInstance* self, CObjectInstance* other, bool falls) {
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    if (falls) gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "myGrav")));
    const Value limit = gm::Get(self, "yVelLimit");
    // The cap applies even when `falls` is false, so a downward speed set elsewhere is still held
    // to the limit.
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), limit.Real())) gm::Set(self, "yVel", limit);
    // Sensed after the move, so the flags describe the place the creature has reached.
    SenseContacts(self, other);
}

void SenseContacts(CObjectInstance* self, CObjectInstance* other) {
    // The four tests are made at one place: they share a box and its nearby solids.
    CSolidEdges edges(self, other);
    // The flags are a snapshot: once the instance moves again they are out of date until the next
    // call.
    gm::Set(self, "colLeft", edges.Touches(ECollisionSide::kLeft) ? 1 : 0);
    gm::Set(self, "colRight", edges.Touches(ECollisionSide::kRight) ? 1 : 0);
    gm::Set(self, "colBot", edges.Touches(ECollisionSide::kBottom) ? 1 : 0);
    gm::Set(self, "colTop", edges.Touches(ECollisionSide::kTop) ? 1 : 0);
}

void Friction(CObjectInstance* self) {
    if (Real_CompiledGt(gm::GetReal(self, "xVel"), 0)) gm::Decrease(self, "xVel", 0.1);
    if (Real_CompiledLt(gm::GetReal(self, "xVel"), 0)) gm::Increase(self, "xVel", 0.1);
    // This also settles small speeds that the two lines above would swing around 0: 0.05 becomes
    // -0.05, then 0.05 again, and ends here as 0. A speed of 0.55 drops to 0.45 and stops as well.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 0.5)) gm::Set(self, "xVel", 0);
}

// The base's Step runs even out of sight. True means only that the creature was moved, not that it
// survived: a crushed one also returns true, so the caller has to test `hp` afterwards.
bool StepInView(CObjectInstance* self, CObjectInstance* other, double crushedHp) {
    gm::Call(self, other, "event_inherited");
    if (!Seen(self, other, 20)) return false;
    MoveAndFall(self, other);
    if (SolidAt(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8))
        gm::Set(self, "hp", crushedHp);
    return true;
}

// Both sides are read from the instance: with `HANG` 0 and `ATTACK` 1, a `status` of 1 matches
// "ATTACK". Two states given the same number could not be told apart.
bool InState(CObjectInstance* self, gm::Name state) {
    return Real_CompiledEq(gm::GetReal(self, "status"), gm::GetReal(self, state));
}

// Only `status` changes; speeds, counters and sprite are left to the caller.
void Enter(CObjectInstance* self, gm::Name state) {
    gm::Set(self, "status", gm::Get(self, state));
}

void SetAll(CObjectInstance* self, std::initializer_list<gm::SNamedReal> values) {
    for (const auto& [name, value] : values)
        gm::Set(self, name, value);
}

// The limit itself does not count as below: with limit 1, an `hp` of 0 or -999 passes and 1 does
// not, which is how the death tests use it.
bool Below(CObjectInstance* self, gm::Name name, double limit) {
    return Real_CompiledLt(gm::GetReal(self, name), limit);
}
bool Above(CObjectInstance* self, gm::Name name, double limit) {
    return Real_CompiledGt(gm::GetReal(self, name), limit);
}
bool Equals(CObjectInstance* self, gm::Name name, double value) {
    return Real_CompiledEq(gm::GetReal(self, name), value);
}

bool ShowsSprite(CObjectInstance* self, int sprite) {
    return Real_CompiledEq(gm::GetReal(self, "sprite_index"), sprite);
}

bool Facing(CObjectInstance* self, gm::Name side) {
    return Real_CompiledEq(gm::GetReal(self, "facing"), gm::GetReal(self, side));
}

void Face(CObjectInstance* self, gm::Name side) {
    gm::Set(self, "facing", gm::Get(self, side));
}

void SpringAtNearest(CObjectInstance* self, CObjectInstance* other, double low, double high,
                     double centre) {
    // Set before the search, so with no player found the creature still springs up and keeps the
    // `xVel` it had.
    gm::Set(self, "yVel", -Rand(self, other, low, high));
    const Value p = gm::Script(self, other, res::script::findPlayer, {-1});
    if (!p.Truth()) return;
    // Positive when the player is to the right: from x 100 with `centre` 8, a player at 140 gives
    // 32, sign 1 and an `xVel` of 2.5.
    const double gap = gm::GetOn(p.Int(), "x").Real() - (gm::GetReal(self, "x") + centre);
    gm::Set(self, "xVel", gm::Call(self, other, "sign", {gap}).Real() * 2.5);
    // A gap of 0 has sign 0, which would make a purely vertical hop, so a side is drawn at random.
    if (Equals(self, "xVel", 0))
        gm::Set(self, "xVel", gm::Call(self, other, "choose", {-2.5, 2.5}));
}

// The result is the new instance's id, which callers pass to gm::SetOn to give it speeds.
Value Make(CObjectInstance* self, CObjectInstance* other, double px, double py, int object) {
    return gm::Call(self, other, "instance_create", {px, py, object});
}

// `sound` is the name of a global variable holding the sound, not the sound itself, so that global
// must be set beforehand.
void Sound(CObjectInstance* self, CObjectInstance* other, gm::Name sound, double px, double py) {
    gm::Script(self, other, res::script::playSoundAt, {gm::Global(sound), px, py});
}

void Bleed(CObjectInstance* self, CObjectInstance* other, double px, double py, int count) {
    gm::Script(self, other, res::script::scrCreateBlood, {px, py, count});
}

void BonesAndSkull(CObjectInstance* self, CObjectInstance* other, double px, double py,
                   double skullDy) {
    for (int k = 0; k < 3; ++k)
        Make(self, other, px, py, res::object::oBone);
    const Value skull = Make(self, other, px, py + skullDy, res::object::oSkull);
    gm::Set(self, "skull", skull);
    // The upward speed is drawn before the two draws of Toss; changing the order would change the
    // remains produced by the same random sequence.
    gm::SetOn(skull.Int(), "yVel", -Rand(self, other, 1, 3));
    gm::SetOn(skull.Int(), "xVel", Toss(self, other));
}

Value BigGem(CObjectInstance* self, CObjectInstance* other, double px, double py) {
    const double n = Rand(self, other, 1, 3);
    gm::Set(self, "n", n);
    // Anything that is neither 3 nor 2 falls through to the emerald.
    const int kind = Real_CompiledEq(n, 3)   ? res::object::oRubyBig
                     : Real_CompiledEq(n, 2) ? res::object::oSapphireBig
                                             : res::object::oEmeraldBig;
    const Value gem = Make(self, other, px, py, kind);
    gm::Set(self, "gem", gem);
    return gem;
}

void GiantSpiderRemains(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x") + 16, y = gm::GetReal(self, "y") + 24;
    // The count has its own local because BigGem overwrites `n` for each gem; afterwards `n` and
    // `gem` describe the last one only.
    const double gems = Rand(self, other, 1, 3);
    for (int k = 0; Real_CompiledLt(k, gems); ++k) {
        const Value gem = BigGem(self, other, x, y);
        gm::SetOn(gem.Int(), "xVel", Toss(self, other));
        gm::SetOn(gem.Int(), "yVel", -2);
    }
    const Value paste = Make(self, other, x, y, res::object::oPaste);
    gm::Set(self, "obj", paste);
    gm::SetOn(paste.Int(), "cost", 0);
    gm::SetOn(paste.Int(), "forSale", 0);
    Bleed(self, other, x, y, 4);
    // Booked before Destroy, because CountKill still reads `countsAsKill` from the instance.
    CountKill(self, other, kGiantSpiderKill, "giantspiders");
    Destroy(self, other);
}

// A smaller y is higher up, so with `belowY` 100 a character at 99 can stomp and one at 100
// cannot.
bool Stomping(CObjectInstance* character, double belowY) {
    constexpr double kJumping = 15, kFalling = 16;
    const double state = gm::GetReal(character, "state");
    return !gm::Get(character, "dead").Truth() &&
           (Real_CompiledEq(state, kJumping) || Real_CompiledEq(state, kFalling)) &&
           Real_CompiledLt(gm::GetReal(character, "y"), belowY) &&
           !gm::Get(character, "swimming").Truth();
}

double FallBlow(CObjectInstance* character) {
    // A `fallTimer` from 0 to 15 gives 1, from 16 to 31 gives 2, and 40 gives 3.
    return std::floor(gm::GetReal(character, "fallTimer") / 16) + 1;
}

// `blow` has to be worked out before the call, since `fallTimer` is cleared at the end. With a
// timer of 20, FallBlow gives 2, which costs 2 `hp`, or 6 in spike shoes. Nothing stops `hp` from
// going below 0, and death is left to the caller.
void StompBlow(CObjectInstance* self, CObjectInstance* character, double blow) {
    const Value stash =
        gm::Script(self, character, res::script::findStash, {gm::Get(character, "index")});
    // The shoes are looked up per player: the character's `index` leads to a stash, whose number
    // selects the entry in the global.
    if (gm::Global("hasSpikeShoes", stash.Int()).Truth()) {
        gm::Decrease(self, "hp", 3 * blow);
        if (!gm::Get(self, "bloodless").Truth())
            Make(self, character, gm::GetReal(character, "x"), gm::GetReal(character, "y") + 8,
                 res::object::oBlood);
    } else {
        gm::Decrease(self, "hp", blow);
    }
    gm::Set(character, "fallTimer", 0);
}

void ShoveFromCentre(CObjectInstance* self, CObjectInstance* character, double centreX,
                     double aboveY) {
    // At or below `aboveY` the vertical speed is left alone and the character is only pushed
    // sideways.
    if (Real_CompiledLt(gm::GetReal(character, "y"), aboveY)) gm::Set(character, "yVel", -6);
    const bool right = Real_CompiledGt(gm::GetReal(character, "x"), centreX);
    gm::Set(character, "xVel",
            gm::Script(self, character, res::script::select, {right ? 1 : 0, -6, 6}));
}

void EndTurnOrAct(CObjectInstance* self, int turnRight, int turnLeft, int actLeft, int actRight,
                  double rest) {
    // The sprite being shown is the sole sign of which animation has ended. It is not changed
    // here, and a sprite matching none of the four leaves the creature untouched.
    if (ShowsSprite(self, turnRight)) {
        Face(self, "RIGHT");
        Enter(self, "WALK");
    }
    if (ShowsSprite(self, turnLeft)) {
        Face(self, "LEFT");
        Enter(self, "WALK");
    }
    if (ShowsSprite(self, actLeft) || ShowsSprite(self, actRight)) {
        Enter(self, "IDLE");
        gm::Set(self, "counter", rest);
        gm::Set(self, "image_speed", 0.25);
    }
}

void DrawUnmirrored(CObjectInstance* self, CObjectInstance* other) {
    // The constant 1 stands where the horizontal scale goes, so a negative `image_xscale` cannot
    // flip the sprite; the other drawing variables pass through.
    gm::Call(
        self, other, "draw_sprite_ext",
        {gm::Get(self, "sprite_index").Int(), gm::Get(self, "image_index").Int(),
         gm::Get(self, "x"), gm::Get(self, "y"), 1, gm::Get(self, "image_yscale"),
         gm::Get(self, "image_angle"), gm::Get(self, "image_blend"), gm::Get(self, "image_alpha")});
}

void Along(CObjectInstance* self, CObjectInstance* other, double dir, double speed) {
    const Value radians = gm::Call(self, other, "degtorad", {dir});
    double c = gm::Call(self, other, "cos", {radians}).Real();
    // The cosine of 90 degrees comes out as a tiny nonzero number, which would leave a sideways
    // drift; with `speed` 4 this gives `xVel` 0 and `yVel` -4.
    if (std::fabs(c) < 0.00001) c = 0;
    gm::Set(self, "xVel", speed * c);
    gm::Set(self, "yVel", -speed * gm::Call(self, other, "sin", {radians}).Real());
}

// `kind` is the index into `enemyKills`, while `tally` names a separate global. Outside a real
// level those two totals, the tally and `kills`, still grow.
void BookKill(CObjectInstance* self, CObjectInstance* other, int kind, gm::Name tally) {
    if (gm::Script(self, other, res::script::isRealLevel).Truth())
        gm::SetGlobal("enemyKills", gm::Plus(gm::Global("enemyKills", kind), 1.0), kind);
    gm::AddGlobal(tally, 1);
    gm::AddGlobal("kills", 1);
}

void CountKill(CObjectInstance* self, CObjectInstance* other, int kind, gm::Name tally) {
    if (gm::Get(self, "countsAsKill").Truth()) BookKill(self, other, kind, tally);
}

void Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

// The position and `countsAsKill` are read before the instance is destroyed. The caller should end
// its step after this.
void BleedToDeath(CObjectInstance* self, CObjectInstance* other, int blood, int kind,
                  gm::Name tally) {
    Bleed(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8, blood);
    CountKill(self, other, kind, tally);
    Destroy(self, other);
}

void Land(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    // Relies on `colBot` having been sensed in this step after the move; while airborne the
    // creature keeps its state and speed.
    if (!Equals(self, "colBot", 1)) return;
    Enter(self, "IDLE");
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "counter", Rand(self, other, low, high));
}

}  // namespace creature
