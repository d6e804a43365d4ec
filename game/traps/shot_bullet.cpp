// The bullet and the tomb lord's fly: straight shots that end at the first damsel, creature,
// block or player they strike; one set of hits with the fly's differences as parameters.
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

// What a fly does differently from a bullet.
struct SShot {
    // Hit points taken from whatever is struck.
    double damage;
    // Picks the fly's branches in the shared handlers, which cover more than damage: who is
    // spared, who is stunned and which sound is heard.
    bool fly;
};
constexpr SShot kBullet{4, false};
constexpr SShot kFly{2, true};

bool Is(const gm::Value& type, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (type.Is(name)) return true;
    return false;
}

// The owner field holds an instance id. The -1 given at creation equals no instance's id, so a
// bullet without an owner spares nobody on this ground.
bool OwnedBy(CObjectInstance* shot, CObjectInstance* struck) {
    return Real_CompiledEq(gm::GetReal(shot, "owner"), gm::GetReal(struck, "id"));
}

// Half the sprite's size is added to the position, which gives the middle when the origin is the
// top left corner: a 16-pixel sprite at x 100 bleeds at 108.
void Bleed(CObjectInstance* struck, CObjectInstance* shot) {
    const double x = gm::GetReal(struck, "x") + gm::GetReal(struck, "sprite_width") * 0.5;
    const double y = gm::GetReal(struck, "y") + gm::GetReal(struck, "sprite_height") * 0.5;
    gm::Script(struck, shot, res::script::scrCreateBlood, {x, y, 1});
}

void Sound(CObjectInstance* shot, CObjectInstance* other, const char* sound) {
    gm::Script(shot, other, res::script::playSoundAt,
               {gm::Global(gm::Name(sound)), gm::Get(shot, "x"), gm::Get(shot, "y")});
}

void Move(CObjectInstance* self) {
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
}

// The maker must fill in speed and owner after creation, since this Create resets them.
void BulletCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "safe", 0);
    gm::Set(self, "owner", -1);
}

// Ends the period in which the bullet cannot hit creatures. Only HitEnemy reads the flag; damsels,
// players and solids are struck regardless.
void BulletAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "safe", 0);
}

void BulletStep(CObjectInstance* self, CObjectInstance*) {
    Move(self);
}

void FlyCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "xVel", 0);
    // The draw is from 0 up to but not including 3, so yVel lies above -2.5 and at most 0.5: a
    // draw of 2 gives -1.5. Most flies therefore start upward.
    gm::Set(self, "yVel", 0.5 - Random(self, other, 3));
}

void FlyStep(CObjectInstance* self, CObjectInstance*) {
    Move(self);
    // A fly with no sideways speed faces right.
    gm::Set(self, "sprite_index",
            Real_CompiledLt(gm::GetReal(self, "xVel"), 0) ? res::sprite::sFlyLeft
                                                          : res::sprite::sFlyRight);
}

void HitDamsel(CObjectInstance* self, CObjectInstance* other, const SShot& shot) {
    // The fly flag is tested first because FlyCreate sets no owner. Returning before Destroy lets
    // the shot fly on through a damsel it may not hurt.
    if ((!shot.fly && OwnedBy(self, other)) || Invincible(other)) return;
    Bleed(other, self);
    // A carried damsel is dropped before the new speeds and status are written, so the drop cannot
    // undo them.
    if (gm::Get(other, "held").Truth())
        gm::Script(other, self, res::script::scrPlayerDropItem, {gm::Get(other, "id")});
    gm::Decrease(other, "hp", shot.damage);
    gm::Set(other, "yVel", -6);
    gm::Set(other, "status", 2);
    gm::Set(other, "counter", 120);
    gm::Set(other, "xVel", gm::GetReal(self, "xVel") * 0.3);
    // Read after the damage: a bullet that takes hp from 4 to 0 draws no cry, while a fly's hit is
    // always heard.
    if (shot.fly || gm::Get(other, "hp").Truth()) Sound(self, other, "sndDamsel");
    Destroy(self, other);
}

void Stun(CObjectInstance* creature) {
    gm::Set(creature, "status", 98);
    gm::Set(creature, "counter", 20);
}

void HitEnemy(CObjectInstance* self, CObjectInstance* other, const SShot& shot) {
    const gm::Value type = gm::Get(other, "type");
    // Each early return leaves the shot alive. The fly passes only a Tomb Lord; the bullet passes
    // its owner, any creature while safe is set, and a creature whose hitItem already holds this
    // bullet's id.
    if (shot.fly) {
        if (type.Is("Tomb Lord")) return;
    } else if (OwnedBy(self, other) || gm::Get(self, "safe").Truth() ||
               Real_CompiledEq(gm::GetReal(other, "hitItem"), gm::GetReal(self, "id"))) {
        return;
    }
    // The two shots judge weight differently: the fly by the creature's own heavy flag, the bullet
    // by type name.
    const bool reduced =
        shot.fly ? gm::Get(other, "heavy").Truth() : Is(type, {"Yeti King", "Tomb Lord"});
    const double xVel = gm::GetReal(self, "xVel");
    // With a shot speed of 8, an ordinary creature is pushed at 8 and thrown up at 4, a reduced
    // one at 4 and 2.
    gm::Set(other, "xVel", reduced ? xVel * 0.5 : xVel);
    gm::Set(other, "yVel", reduced ? -2 : -4);
    gm::Decrease(other, "hp", shot.damage);
    // A bullet stuns only these four types, and not while their status is 99; other creatures keep
    // their status and are just hurt and pushed.
    if (!shot.fly && Is(type, {"Caveman", "Yeti", "Hawkman", "Shopkeeper"}) &&
        !Real_CompiledEq(gm::GetReal(other, "status"), 99))
        Stun(other);
    Bleed(other, self);
    // The fly stuns every creature it hurts, whatever its type or status.
    if (shot.fly) Stun(other);
    Sound(self, other, "sndHit");
    Destroy(self, other);
}

// The block is never harmed.
void HitSolid(CObjectInstance* self, CObjectInstance* other) {
    MakeHere(self, other, obj::oSmokePuff);
    Sound(self, other, "sndHit");
    Destroy(self, other);
}

// A bullet of the shopkeeper's blames the player's death on it.
gm::Value Cause(CObjectInstance* self) {
    // If the lookup finds no instance, or the owner is of another type, the cause is left empty.
    CObjectInstance* owner = gm::Instance(gm::Get(self, "owner").Int());
    if (owner && gm::Get(owner, "type").Is("Shopkeeper")) return gm::Get(owner, "type");
    return "";
}

void HitCharacter(CObjectInstance* self, CObjectInstance* other, const SShot& shot) {
    // Both kinds of shot pass a player who is showing the exit sprite.
    const bool leaving =
        Real_CompiledEq(gm::GetReal(other, "sprite_index"), gm::GetReal(other, "sprExit"));
    if (leaving) return;
    // These exemptions are the bullet's alone; the fly also strikes invisible or invincible
    // players.
    if (!shot.fly && (OwnedBy(self, other) || gm::Get(other, "visible").Int() <= 0 ||
                      Real_CompiledGt(gm::GetReal(other, "invincible"), 0)))
        return;
    const gm::Value index = gm::Get(other, "index");
    gm::Script(self, other, res::script::scrPlayerHurt,
               {index, shot.damage, shot.fly ? gm::Value("Tomblord") : Cause(self)});
    // Written after the hurt script, so the push, throw and stun stand whatever the script does to
    // these fields. The player takes the shot's full sideways speed, where a damsel takes three
    // tenths.
    gm::Set(other, "xVel", gm::Get(self, "xVel"));
    gm::Set(other, "yVel", -4);
    // The player is passed as the caller, so the blood appears at the player's position and not at
    // the shot's.
    MakeHere(other, self, obj::oBlood);
    gm::Set(other, "stunned", 1);
    gm::Set(other, "stunTimer", 20);
    if (shot.fly)
        gm::Script(self, other, res::script::playSoundLife, {gm::Global("sndHurt"), index});
    else
        Sound(self, other, "sndHurt");
    Destroy(self, other);
}

// The event table takes handlers with two instances only, so these small wrappers bind the shot's
// kind.
void BulletDamsel(CObjectInstance* self, CObjectInstance* other) {
    HitDamsel(self, other, kBullet);
}
void BulletEnemy(CObjectInstance* self, CObjectInstance* other) {
    HitEnemy(self, other, kBullet);
}
void BulletCharacter(CObjectInstance* self, CObjectInstance* other) {
    HitCharacter(self, other, kBullet);
}
void FlyDamsel(CObjectInstance* self, CObjectInstance* other) {
    HitDamsel(self, other, kFly);
}
void FlyEnemy(CObjectInstance* self, CObjectInstance* other) {
    HitEnemy(self, other, kFly);
}
void FlyCharacter(CObjectInstance* self, CObjectInstance* other) {
    HitCharacter(self, other, kFly);
}

}  // namespace

void Traps_RegisterBullets(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBullet_Create_0", BulletCreate);
    table.AddEvent("qvs_Object_oBullet_Alarm_0", BulletAlarm0);
    table.AddEvent("qvs_Object_oBullet_Step_0", BulletStep);
    // The number in a collision key is the struck object's index, so it must keep matching the
    // object order in the game's data.
    table.AddEvent("qvs_Object_oBullet_Collision_2", BulletCharacter);  // oCharacter
    table.AddEvent("qvs_Object_oBullet_Collision_14", HitSolid);        // oSolid
    table.AddEvent("qvs_Object_oBullet_Collision_16", BulletEnemy);     // oEnemy
    table.AddEvent("qvs_Object_oBullet_Collision_344", BulletDamsel);   // oDamsel
    table.AddEvent("qvs_Object_oFly_Create_0", FlyCreate);
    table.AddEvent("qvs_Object_oFly_Step_0", FlyStep);
    table.AddEvent("qvs_Object_oFly_Collision_2", FlyCharacter);
    table.AddEvent("qvs_Object_oFly_Collision_14", HitSolid);
    table.AddEvent("qvs_Object_oFly_Collision_16", FlyEnemy);
    table.AddEvent("qvs_Object_oFly_Collision_344", FlyDamsel);
}
