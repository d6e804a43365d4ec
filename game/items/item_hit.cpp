// What a thrown item does to the creature it strikes: damage, stun, blood or leaves, sounds,
// and a struck UFO's explosion and kill count.
#include <cstring>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Kinds that share HitStunnable; HitCreature checks them before its own branches.
constexpr const char* kStunnable[] = {"Caveman", "ManTrap", "Vampire", "Yeti", "Hawkman"};

bool Equal(const Value& a, const Value& b) {
    return VMValue_Equal(a.Raw(), b.Raw());
}

// "Below" as compiled code compares: numbers by the epsilon, strings by their sorting, and
// never between kinds.
bool Below(const Value& a, const Value& b) {
    // A mixed or undefined pair gives false, so a shopkeeper whose status cannot be compared with
    // STUNNED takes no hit.
    if (a.IsNumber() && b.IsNumber()) return Real_CompiledLt(a.Real(), b.Real());
    if (a.IsString() && b.IsString()) return std::strcmp(a.Text(), b.Text()) < 0;
    return false;
}

// hp - 1 where hp holds a number; anything else stays.
void LoseHp(CObjectInstance* creature, double amount) {
    const Value hp = gm::Get(creature, "hp");
    if (hp.IsNumber()) gm::Set(creature, "hp", hp.Real() - amount);
}

void Bleed(CObjectInstance* creature, CObjectInstance* item, double dx, double dy) {
    gm::Script(creature, item, res::script::scrCreateBlood,
               {gm::GetReal(creature, "x") + dx, gm::GetReal(creature, "y") + dy, 1});
}

// The sound at the creature's origin, or `offset` down and right of it.
void Sound(CObjectInstance* creature, CObjectInstance* item, const char* sound, double offset = 0) {
    // The creature is self for the script and the item is other, as in all the helpers here.
    gm::Script(creature, item, res::script::playSoundAt,
               {gm::Global(sound), gm::GetReal(creature, "x") + offset,
                gm::GetReal(creature, "y") + offset});
}

void Count(const char* name, int32_t index = gm::kNoIndex) {
    const Value before = gm::Global(name, index);
    // A counter that was never set starts at 1, since adding to an undefined value would not give
    // a count.
    if (before.IsUndefined()) {
        gm::SetGlobal(name, 1, index);
        return;
    }
    gm::SetGlobal(name, gm::Plus(before, 1), index);
}

void HitStunnable(CObjectInstance* creature, CObjectInstance* item, const Value& type) {
    // A creature already stunned takes no damage, blood or sound, so repeated contact cannot drain
    // it while it lies there.
    if (Equal(gm::Get(creature, "status"), gm::Get(creature, "STUNNED"))) return;
    // A ManTrap sheds a leaf at a random spot around its side instead of blood.
    if (type.Is("ManTrap")) {
        const double dy = gm::Call(creature, item, "random_range", {-8, 8}).Real();
        const double dx = gm::Call(creature, item, "random_range", {0, 16}).Real();
        gm::Call(
            creature, item, "instance_create",
            {gm::GetReal(creature, "x") + dx, gm::GetReal(creature, "y") + dy, res::object::oLeaf});
    } else {
        Bleed(creature, item, 8, 8);
    }
    gm::Set(creature, "hp", gm::Minus(gm::Get(creature, "hp"), 1));
    gm::Set(creature, "status", gm::Get(creature, "STUNNED"));
    // The countdown starts from the creature's own stunTime, so each kind can stay down for a
    // different time.
    gm::Set(creature, "counter", gm::Get(creature, "stunTime"));
    gm::Set(creature, "yVel", -6);
    Sound(creature, item, "sndHit");
}

// A UFO has no hp to lose here: one hit destroys it. Its centre is taken as 8 right of and below
// its origin.
void HitUfo(CObjectInstance* ufo, CObjectInstance* item) {
    const double cx = gm::GetReal(ufo, "x") + 8, cy = gm::GetReal(ufo, "y") + 8;
    gm::Call(ufo, item, "instance_create", {cx, cy, res::object::oExplosion});
    Sound(ufo, item, "sndExplosion", 8);
    // Only a draw of 1 from the range 1 to 3 ejects the alien.
    if (Real_CompiledEq(gm::Script(ufo, item, res::script::rand, {1, 3}).Real(), 1))
        gm::Call(ufo, item, "instance_create", {cx, cy, res::object::oAlienEject});
    if (gm::Script(ufo, item, res::script::isRealLevel).Truth()) Count("enemyKills", 16);
    Count("ufos");
    Count("kills");
    // Destroyed last, after its position has served the explosion and the sound.
    gm::Call(ufo, item, "instance_destroy");
}

// Picks the response by the creature's type name. Kinds with a branch of their own have their own
// guard against repeated hits; the last branch has none, so there the caller must prevent them, as
// the dice does with hitItem.
void HitCreature(CObjectInstance* creature, CObjectInstance* item) {
    const Value type = gm::Get(creature, "type");
    for (const char* kind : kStunnable)
        if (type.Is(kind)) return HitStunnable(creature, item, type);
    if (type.Is("Shopkeeper")) {
        if (!Below(gm::Get(creature, "status"), gm::Get(creature, "STUNNED"))) return;
        Bleed(creature, item, 0, 0);
        gm::Set(creature, "hp", gm::Minus(gm::Get(creature, "hp"), 1));
        gm::Set(creature, "status", 2);
        gm::Set(creature, "yVel", -6);
        Sound(creature, item, "sndHit");
    } else if (type.Is("Giant Spider") || type.Is("Tomb Lord")) {
        if (gm::Get(creature, "whipped").Truth()) return;
        Bleed(creature, item, 16, 24);
        gm::Set(creature, "hp", gm::Minus(gm::Get(creature, "hp"), 1));
        // Doubles as the guard tested above: while whipped is nonzero further hits do nothing. The
        // Tomb Lord gets twice the spider's value.
        gm::Set(creature, "whipped", type.Is("Tomb Lord") ? 20 : 10);
        Sound(creature, item, "sndHit");
    } else if (type.Is("Alien Boss")) {
        // The hurt sprite itself marks a boss that was just struck, so no hit counts until the
        // sprite changes.
        if (Equal(gm::Get(creature, "status"), 99) ||
            Equal(gm::Get(creature, "sprite_index"), res::sprite::sAlienBossHurt))
            return;
        Bleed(creature, item, 8, 8);
        LoseHp(creature, 1);
        gm::Set(creature, "sprite_index", res::sprite::sAlienBossHurt);
        gm::Set(creature, "image_speed", 0.8);
        Sound(creature, item, "sndHit");
    } else if (type.Is("UFO")) {
        HitUfo(creature, item);
    } else {
        Bleed(creature, item, 8, 8);
        LoseHp(creature, 1);
        // The creature's stored origin moves to where it was struck.
        gm::Set(creature, "origX", gm::Get(creature, "x"));
        gm::Set(creature, "origY", gm::Get(creature, "y"));
        Sound(creature, item, "sndHit");
    }
}

VMValue* ItemHit(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    const int32_t target = gm::Arg(argc, args, 0).Int();
    // An arrow pierces an unstunned vampire deeper before the hit itself.
    if (gm::Get(self, "type").Is("Arrow") && !Equal(gm::GetOn(target, "status"), 98) &&
        gm::GetOn(target, "type").Is("Vampire")) {
        // This loss comes on top of the ordinary hit: a vampire with 12 hp drops to 9 here and to
        // 8 in HitStunnable. An hp that is not a number is left alone.
        const Value hp = gm::GetOn(target, "hp");
        if (hp.IsNumber()) gm::SetOn(target, "hp", hp.Real() - 3);
    }
    // Makes the creature self and the item other for the helpers. The creature may be gone
    // afterwards, so callers must check that it exists before touching it.
    gm::With(target, self, other,
             [](CObjectInstance* creature, CObjectInstance* item) { HitCreature(creature, item); });
    return result;
}

}  // namespace

void Items_RegisterItemHit(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrItemHit", ItemHit);
}
