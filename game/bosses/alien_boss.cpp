// oAlienBoss: the stationary psychic alien: gathers sparks and sends a seeking wave at a
// player within 96 pixels, hurt by stomps, items and whips; at death four big gems, and when
// its death animation ends every barrier emitter goes.
#include "game/bosses/boss_kin.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;
using namespace res::sprite;

// Runs a boss whose step event handles health, falling and the ranged attack, while the touch
// event handles stomps and contact harm. Its condition is held in two places, the status and the
// sprite on show, and the hurt and death sprites are tested as if they were states. Death starts
// in the step that finds hp below 1; the end of the death animation then swaps in the corpse
// sprite and removes the emitters. One recovery counter spaces the attacks.
constexpr double kReach = 96, kRecover = 100, kNoPlayer = 2147483647, kDeathDepth = 101;

void BossCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {0, 0, 32, 32});
    SetAll(self, {{"xVel", 2.5}, {"image_speed", 0.25}});
    gm::Set(self, "type", "Alien Boss");
    SetAll(self, {{"hp", 10},
                  {"invincible", 0},
                  {"IDLE", 0},
                  {"DEAD", 99},
                  {"status", 0},
                  {"canPickUp", 0},
                  {"bounced", 0},
                  {"dead", 0},
                  {"counter", 0},
                  {"LEFT", 0},
                  {"RIGHT", 1},
                  {"facing", 0},
                  {"shakeCounter", 0},
                  {"ATTACK", 1},
                  {"psychicRecover", kRecover}});
}

void DropGems(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x") + 16, y = gm::GetReal(self, "y") + 16;
    // The gems share one starting point and upward speed; only the random sideways speed parts
    // them.
    for (int k = 0; k < 4; ++k) {
        const Value gem = BigGem(self, other, x, y);
        gm::SetOn(gem.Int(), "xVel", boss_kin::Spread(self, other, 0, 3));
        gm::SetOn(gem.Int(), "yVel", -2);
    }
}

void StartDying(CObjectInstance* self, CObjectInstance* other) {
    // Hp stays below 1 after death, so this status is what stops the next step from dropping the
    // gems and counting the kill again.
    Enter(self, "DEAD");
    gm::Set(self, "sprite_index", sAlienBossDie);
    // A larger depth draws further back, which puts the body behind things of lower depth.
    gm::Set(self, "depth", kDeathDepth);
    DropGems(self, other);
    CountKill(self, other, boss_kin::kAlienBossKill, "alienbosses");
}

void Bleeding(CObjectInstance* self, CObjectInstance* other) {
    // Blood appears on about half of the steps that show the death sprite.
    if (!Real_CompiledEq(Rand(self, other, 1, 2), 1)) return;
    const double x = gm::GetReal(self, "x") + 8, y = gm::GetReal(self, "y");
    Bleed(self, other, x, y + Rand(self, other, 14, 18), 1);
    gm::Set(self, "blood",
            Make(self, other, x, y + Rand(self, other, 14, 18), res::object::oBlood));
}

// Six sparks drawn in towards the centre, then the wave that seeks the player by itself.
void Attack(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    for (int i = 0; i < 6; ++i) {
        gm::Set(self, "i", i);
        // The two offsets are drawn in separate statements because C++ does not fix the order in
        // which call arguments are evaluated, and the order decides which random number each one
        // gets.
        const double dy = boss_kin::Spread(self, other, 0, 32);
        const double dx = boss_kin::Spread(self, other, 0, 32);
        Make(self, other, x + 16 + dx, y + 16 + dy, res::object::oPsychicCreate);
    }
    Make(self, other, x + 16, y + 16, res::object::oPsychicWave);
    // The next 100 calls of Psychic only count this down, so the 101st is the earliest that can
    // attack again.
    gm::Set(self, "psychicRecover", kRecover);
    Sound(self, other, "sndPsychic", x + 8, y + 8);
}

void Psychic(CObjectInstance* self, CObjectInstance* other) {
    const Value p = gm::Script(self, other, res::script::findPlayer, {-1});
    const bool found = p.Int() > 0;
    // With no player the distance becomes the largest 32-bit integer, which fails the reach test
    // below, so the player's variables are not read through an invalid id.
    gm::Set(self, "dist",
            found ? gm::Call(self, other, "distance_to_object", {p}).Real() : kNoPlayer);
    // Recovery runs down whether or not a player is near, so one who arrives late can be attacked
    // at once.
    if (Above(self, "psychicRecover", 0)) {
        gm::Decrease(self, "psychicRecover", 1);
        return;
    }
    if (!Below(self, "dist", kReach) || InState(self, "DEAD")) return;
    // A dead, stunned or invincible player holds the attack back without spending the recovery,
    // and it fires on the first step that finds the player vulnerable and in reach.
    if (gm::GetOn(p.Int(), "dead").Truth() || gm::GetOn(p.Int(), "stunned").Truth() ||
        !Real_CompiledEq(gm::GetOn(p.Int(), "invincible").Real(), 0))
        return;
    Attack(self, other);
}

void BossStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, 36)) return;
    if (SolidAt(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8))
        gm::Set(self, "hp", 0);
    // The status test makes this a one-time transition.
    if (Below(self, "hp", 1) && !InState(self, "DEAD")) StartDying(self, other);
    if (ShowsSprite(self, sAlienBossDie)) Bleeding(self, other);
    gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "myGrav")));
    // The cap follows gravity and comes before the move, so no step falls faster than the limit.
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), gm::GetReal(self, "yVelLimit")))
        gm::Set(self, "yVel", gm::Get(self, "yVelLimit"));
    Friction(self);
    if (Floor(self, other) && !Equals(self, "status", gm::GetReal(self, "STUNNED")))
        gm::Set(self, "yVel", 0);
    // This clears the 2.5 set at creation, and any push, before moveTo can use it; that is what
    // keeps the idle boss in its place.
    if (InState(self, "IDLE")) gm::Set(self, "xVel", 0);
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    // If the move ends inside a solid, the boss is lifted 2 pixels a step until it is free.
    if (gm::Script(self, other, res::script::isCollisionSolid).Truth()) gm::Decrease(self, "y", 2);
    Psychic(self, other);
    const bool hurt = ShowsSprite(self, sAlienBossHurt);
    if (!hurt) gm::Set(self, "image_speed", 0.25);
    // The hurt sprite is left alone until its animation ends, and a dead boss keeps its death or
    // corpse sprite.
    if (!InState(self, "DEAD") && !hurt && (Facing(self, "LEFT") || Facing(self, "RIGHT")))
        gm::Set(self, "sprite_index", sAlienBoss);
}

// A corpse can be stomped too; only the living boss harms.
void BossTouch(CObjectInstance* self, CObjectInstance* character) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Stomping(character, y + 8)) {
        // A faster fall gives a higher bounce: a fall speed of 5 becomes -1 - 6 = -7.
        gm::Set(character, "yVel", gm::GetReal(character, "yVel") * -0.2 - 6);
        StompBlow(self, character, FallBlow(character));
        gm::Set(self, "countsAsKill", 1);
        Make(self, character, x + 16, y + 8, res::object::oBlood);
        Sound(self, character, "sndHit", x + 16, y + 8);
        return;
    }
    // The knock back follows only when Harm reports true.
    if (!InState(self, "DEAD") && boss_kin::Harm(self, character, 1))
        boss_kin::KnockAway(character, x, y);
}

void BossAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    if (ShowsSprite(self, sAlienBossDie)) {
        // Changing the sprite here also ends this branch: later animation ends no longer find the
        // death sprite.
        gm::Set(self, "sprite_index", sAlienBossDead);
        gm::With(res::object::oBarrierEmitter, self, other,
                 [](CObjectInstance* emitter, CObjectInstance* boss) { Destroy(emitter, boss); });
    }
    if (ShowsSprite(self, sAlienBossHurt)) gm::Set(self, "sprite_index", sAlienBoss);
}

}  // namespace

void Bosses_RegisterAlienBoss(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oAlienBoss_Create_0", BossCreate);
    table.AddEvent("qvs_Object_oAlienBoss_Step_0", BossStep);
    table.AddEvent("qvs_Object_oAlienBoss_Collision_2", BossTouch);  // oCharacter
    table.AddEvent("qvs_Object_oAlienBoss_Other_7", BossAnimationEnd);
}
