// oDamsel's Create, whip and machete hits, Animation End, Draw and Destroy.
#include "game/characters/damsel.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;

// Sets up a damsel and handles weapon hits, the end of her animations, drawing and destruction.
// Create stores the state numbers as variables on the instance, and the other handlers name states
// through them. Both weapon events run through Whipped, where a nonzero hit makes her ignore
// further blows, so the first frame to land decides what happens. The status and sprite it leaves
// behind steer the animation end and the drawing.
constexpr double kWhite = 16777215;
// A kiss value of 1000 gives a cost of 3000.
constexpr double kPriceTimes = 3;

void DamselCreate(CObjectInstance* self, CObjectInstance* other) {
    // The inherited Create runs first, so the values set below win over the parent's.
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Damsel");
    gm::Script(self, other, res::script::scrLoadStyle, {gm::Global("damselStyle")});
    gm::Set(self, "sprite_index", gm::Get(self, "sprWait"));
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {-4, -4, 4, 8});
    gm::Set(self, "image_speed", 0.5);
    SetAll(self, {{"startled", 0}, {"invincible", 0}, {"swimming", 0}, {"heavy", 1}});
    const double price = gm::Script(self, other, res::script::getKissValue).Real() * kPriceTimes;
    gm::Set(self, "cost", price);
    const char* offer = gm::Global("isDamsel").Truth() ? "I'LL LET YOU HAVE HIM FOR $"
                                                       : "I'LL LET YOU HAVE HER FOR $";
    // The price is fixed into the text here; changing cost alone leaves the old figure in the
    // offer.
    gm::Set(self, "buyMessage", std::string(offer) + Value(price).Str() + "!");
    // The order of the state numbers matters: Whipped treats a status below EXIT as standing,
    // apart from THROWN, and asks for SLAVE and KISS by name because they lie above it.
    SetAll(self, {{"hp", 4},
                  {"bloodLeft", 4},
                  {"favor", 8},
                  {"sacCount", 20},
                  {"IDLE", 0},
                  {"RUN", 1},
                  {"THROWN", 2},
                  {"YELL", 3},
                  {"EXIT", 4},
                  {"SLAVE", 5},
                  {"KISS", 6},
                  {"DEAD", 99},
                  {"dead", 0},
                  {"status", 0},
                  {"hit", 0},
                  {"hitItem", 0},
                  {"hitTimer", 0},
                  {"bounced", 0},
                  {"burning", 0}});
    // LEFT is not set in this function, so it has to exist by now, from the inherited event or the
    // scripts run above.
    gm::Set(self, "facing", gm::Get(self, "LEFT"));
    // Both ends are included, so the counter starts anywhere from 120 to 200.
    gm::Set(self, "counter", gm::Call(self, other, "irandom_range", {120, 200}));
    SetAll(self, {{"stunMax", 120}, {"bombID", 0}});
}

void HitSound(CObjectInstance* self, CObjectInstance* other, gm::Name sound) {
    Sound(self, other, sound, gm::GetReal(self, "x"), gm::GetReal(self, "y"));
}

void AngerWhenForSale(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "forSale").Truth())
        gm::Script(self, other, res::script::scrShopkeeperAnger, {3});
}

// The whip makes her hop unless she is down; a machete's blade cuts her in any state. The
// swing's later frame (`late`) screams only while she lives and knocks a survivor down.
void Whipped(CObjectInstance* self, CObjectInstance* weapon, bool late) {
    const bool machete = gm::Get(weapon, "type").Is("Machete");
    const bool unhit = Equals(self, "hit", 0);
    // Past this branch the weapon is a machete and she has no recent hit. A plain whip stays
    // inside it and costs no hp.
    if (!machete || !unhit) {
        if (!unhit) return;
        // A thrown damsel lies below EXIT too, but she is down.
        const bool standing =
            (Below(self, "status", gm::GetReal(self, "EXIT")) && !InState(self, "THROWN")) ||
            InState(self, "SLAVE") || InState(self, "KISS");
        // By Create's numbers 0, 1, 3, 5 and 6 go on to the hop; THROWN (2), EXIT (4) and DEAD
        // (99) stop here.
        if (!standing) return;
        gm::Set(self, "yVel", -2);
        // Blocks the whip and the machete alike until hit is 0 again.
        gm::Set(self, "hit", 10);
        HitSound(self, weapon, "sndHit");
        if (!late || Above(self, "hp", 0.5)) HitSound(self, weapon, "sndDamsel");
        AngerWhenForSale(self, weapon);
        return;
    }
    // The damage comes off before the hp tests below. A late cut of 4 from hp 4 leaves 0: she
    // bleeds and a shopkeeper selling her is angered, but she neither screams nor enters THROWN.
    gm::Decrease(self, "hp", gm::GetReal(weapon, "damage"));
    gm::Set(self, "hit", 10);
    HitSound(self, weapon, "sndHit");
    if (Above(self, "hp", 0.5)) {
        if (late)
            gm::Script(self, weapon, res::script::playSound, {gm::Global("sndDamsel")});
        else
            HitSound(self, weapon, "sndDamsel");
    }
    Bleed(self, weapon, gm::GetReal(self, "x") + gm::GetReal(self, "sprite_width") * 0.5,
          gm::GetReal(self, "y") + gm::GetReal(self, "sprite_height") * 0.5, 1);
    // An early cut ends here, without anger or a knockdown.
    if (!late) return;
    AngerWhenForSale(self, weapon);
    if (Above(self, "hp", 0.5)) Enter(self, "THROWN");
}

void DamselWhipPre(CObjectInstance* self, CObjectInstance* other) {
    Whipped(self, other, false);
}

void DamselWhip(CObjectInstance* self, CObjectInstance* other) {
    Whipped(self, other, true);
}

void DamselAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    if (InState(self, "YELL")) {
        Enter(self, "IDLE");
        // The longest wait Create can draw, so a fresh yell is not followed by a short pause.
        gm::Set(self, "counter", 200);
    } else if (InState(self, "KISS")) {
        Enter(self, "SLAVE");
    }
    // Decided by the sprite shown and not by status, so she is removed once the exit animation has
    // played through.
    if (damsel::Exiting(self)) gm::Call(self, other, "instance_destroy");
}

void DamselDraw(CObjectInstance* self, CObjectInstance* other) {
    // The sprites face left as drawn; -1 mirrors them for the right.
    gm::Set(self, "image_xscale", Facing(self, "RIGHT") ? -1 : 1);
    const Value sprite = gm::Get(self, "sprite_index"), frame = gm::Get(self, "image_index");
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    const Value xs = gm::Get(self, "image_xscale"), ys = gm::Get(self, "image_yscale");
    const Value angle = gm::Get(self, "image_angle");
    const double alpha = gm::GetReal(self, "image_alpha");
    gm::Call(self, other, "draw_sprite_ext",
             {sprite, frame, x, y, xs, ys, angle, gm::Get(self, "image_blend"), alpha});
    const Value overlay = gm::Script(self, other, res::script::sprite_get_overlay, {sprite});
    const Value colour = gm::Global("damselColor");
    // A negative overlay or damselColor means no tint. Otherwise the overlay goes over the body
    // with the same frame and transform at nine tenths of its alpha.
    if (Real_CompiledGe(overlay.Real(), 0) && Real_CompiledGe(colour.Real(), 0))
        gm::Call(self, other, "draw_sprite_ext",
                 {overlay, frame, x, y, xs, ys, angle, colour, alpha * 0.9});
    // The price marker floats 12 pixels above her while she has a cost.
    if (Above(self, "cost", 0))
        gm::Call(self, other, "draw_sprite_ext",
                 {res::sprite::sSmallCollect, gm::Get(self, "cimg"), x, y.Real() - 12, 1, 1, 0,
                  kWhite, 1});
}

// A sticky bomb stuck to her falls free.
void DamselDestroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    const Value bomb = gm::Get(self, "bombID");
    // Create's 0 stands for no bomb. Clearing enemyID keeps the bomb from pointing at an instance
    // that is gone.
    if (bomb.Truth()) gm::SetOn(bomb.Int(), "enemyID", 0);
}

}  // namespace

namespace damsel {

bool Exiting(CObjectInstance* self) {
    const Value shown = gm::Get(self, "sprite_index");
    return VMValue_Equal(shown.Raw(), gm::Get(self, "sprExit").Raw());
}

}  // namespace damsel

// The two collision events differ only in the late flag they pass: 63 is the early frame and 62
// the later one, so swapping them would move the anger and knockdown to the wrong frame.
void Characters_RegisterDamsel(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oDamsel_Create_0", DamselCreate);
    table.AddEvent("qvs_Object_oDamsel_Destroy_0", DamselDestroy);
    table.AddEvent("qvs_Object_oDamsel_Collision_62", DamselWhip);
    table.AddEvent("qvs_Object_oDamsel_Collision_63", DamselWhipPre);
    table.AddEvent("qvs_Object_oDamsel_Other_7", DamselAnimationEnd);
    table.AddEvent("qvs_Object_oDamsel_Draw_0", DamselDraw);
}
