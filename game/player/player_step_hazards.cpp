// The Step's life floor, gibbing, and the damage of the hazards touching the player, in a fixed
// order: crushing solids, lasers, psychic waves, explosions, spears, smash traps, ceiling traps
// and spikes. Invincibility does not protect from any of them.
#include "game/character/character_step_rules.h"
#include "game/player/player_section.h"
#include "game/player/player_step.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace {

using character_step::AtLeastOne;
using character_step::Holds;
using gm::Value;
using player_step::SPlayer;
namespace obj = res::object;

// Only the player's own point counts, so a solid that overlaps the body's edge does not crush. A
// held player is spared.
void Crushed(const SPlayer& p) {
    if (!p.Point(p.X(), p.Y(), obj::oSolid) || Holds(p.self, "held")) return;
    p.Run(res::script::scrPlayerHurt, {p.Index(), 200});
    // Counted whether or not this hurt killed, in any room.
    if (p.Run(res::script::isRoom, {"rRorir"}).Truth() && p.Point(p.X(), p.Y(), obj::oRorir))
        SPlayer::Count("enemyDeaths", 22);
    else if (p.Point(p.X(), p.Y(), obj::oBoulder))
        SPlayer::Count("miscDeaths", 5);
    else
        SPlayer::Count("miscDeaths", 2);
    gm::Set(p.self, "active", 0);
    gm::Set(p.self, "yVel", -3);
    p.Sound("sndDie", -1);
    p.Blood(3);
    gm::Set(p.self, "visible", 0);
}

// Knocked away from the hazard's x: right when it lies left of the player.
double AwayFrom(const SPlayer& p, const Value& hazard, double speed) {
    // A hazard at x 90 and a player at x 100 give +speed. Equal x counts as not left and gives
    // -speed.
    return Real_CompiledLt(gm::GetOn(hazard.Int(), "x").Real(), p.X()) ? speed : -speed;
}

void Laser(const SPlayer& p) {
    const double x = p.X(), y = p.Y();
    const Value laser = p.Kept(x - 8, y - 8, x + 8, y + 8, obj::oLaser);
    if (!laser.Truth()) return;
    gm::Set(p.self, "obj", laser);
    // A dead body is still knocked back and stunned, but loses no life.
    if (!Holds(p.self, "dead")) p.Hurt(3, "enemyDeaths", 16);
    // The laser's x is read here because the block below destroys the laser.
    gm::Set(p.self, "xVel", AwayFrom(p, laser, 2));
    gm::Set(p.self, "yVel", -4);
    p.Blood(3);
    // Inside the block `s` is the laser, so the burst appears at its position and instance_destroy
    // removes the laser rather than the player.
    gm::With(laser.Int(), p.self, p.other, [](CObjectInstance* s, CObjectInstance* o) {
        gm::Call(s, o, "instance_create", {gm::Get(s, "x"), gm::Get(s, "y"), obj::oLaserExplode});
        gm::Call(s, o, "instance_destroy");
    });
    p.Sound("sndHurt", p.Index());
    gm::Set(p.self, "stunned", 1);
    gm::Set(p.self, "stunTimer", 20);
}

void PsychicWave(const SPlayer& p) {
    const double x = p.X(), y = p.Y();
    const Value wave = p.Kept(x - 8, y - 8, x + 8, y + 8, obj::oPsychicWave);
    // A stunned player is passed over, so one wave cannot hit again while the stun it gave lasts.
    // A laser hit earlier in this step also sets `stunned` and so blocks the wave.
    if (!wave.Truth() || Holds(p.self, "stunned") || Holds(p.self, "dead")) return;
    gm::Set(p.self, "obj", wave);
    if (!Holds(p.self, "dead")) p.Hurt(1, "enemyDeaths", 17);
    gm::Set(p.self, "xVel", AwayFrom(p, wave, 2));
    gm::Set(p.self, "yVel", -4);
    p.Sound("sndHurt", p.Index());
    gm::Set(p.self, "stunned", 1);
    gm::Set(p.self, "stunTimer", 40);
}

void Explosion(const SPlayer& p) {
    const double x = p.X(), y = p.Y();
    const Value blast = p.Kept(x - 8, y - 8, x + 8, y + 8, obj::oExplosion);
    // Only an oBlastProtect at the player's own point cancels the blast. Dead and stunned bodies
    // are not exempt, and the blast is not destroyed, so it acts in each step it still touches the
    // player.
    if (!blast.Truth() || p.Point(x, y, obj::oBlastProtect)) return;
    p.Hurt(10, "miscDeaths", 1);
    gm::Set(p.self, "explosion", blast);
    const double kick = p.Kick();
    gm::Set(p.self, "xVel", AwayFrom(p, blast, kick));
    gm::Set(p.self, "yVel", -6);
    gm::Set(p.self, "burning", 50);
    gm::Set(p.self, "stunned", 1);
    gm::Set(p.self, "stunTimer", 100);
    p.Blood(1);
}

void Spears(const SPlayer& p) {
    const double x = p.X(), y = p.Y();
    if (!p.Rectangle(x - 6, y - 6, x + 6, y + 7, obj::oSpearsLeft).Truth()) return;
    // The rectangle only says that some trap touches the player. The nearest one is then taken as
    // that trap, and its frame and sprite decide the rest.
    const Value spears = p.Call("instance_nearest", {x, y, obj::oSpearsLeft});
    gm::Set(p.self, "obj", spears);
    const double frame = gm::GetOn(spears.Int(), "image_index").Real();
    // The spears hurt only from frame 20 up to, but not including, 24: 19.5 does nothing, 23.9
    // hits. `obj` has been set by then even when no damage follows.
    if (!Real_CompiledGe(frame, 20) || !Real_CompiledLt(frame, 24)) return;
    p.Hurt(4, "miscDeaths", 7);
    // Pushed away from the spears: left of a trap drawn pointing left.
    const bool pointsLeft =
        Real_CompiledEq(gm::GetOn(spears.Int(), "sprite_index").Real(), res::sprite::sSpearsLeft);
    const double kick = p.Kick();
    gm::Set(p.self, "xVel", pointsLeft ? -kick : kick);
    gm::Set(p.self, "yVel", -6);
    // y grows downwards, so this lifts the player one pixel as the upward throw starts.
    gm::Decrease(p.self, "y", 1);
    if (!Holds(p.self, "held")) p.Blood(1);
}

void SmashTrap(const SPlayer& p) {
    const double x = p.X(), y = p.Y();
    const Value trap = p.Kept(x - 6, y - 6, x + 6, y + 7, obj::oSmashTrap);
    if (!trap.Truth()) return;
    p.Hurt(10, "miscDeaths", 8);
    gm::Set(p.self, "obj", trap);
    // The trap is compared 8 px right of its x: a trap at 100 counts as 108, so a player at 105 is
    // on its left.
    const bool trapRight = Real_CompiledGt(gm::GetOn(trap.Int(), "x").Real() + 8, p.X());
    const double side = p.Run(res::script::select, {trapRight ? 1 : 0, -1, 1}).Real();
    gm::Set(p.self, "xVel", p.Call("irandom_range", {4, 6}).Real() * side);
    const bool down = Real_CompiledEq(gm::GetOn(trap.Int(), "dir").Real(), 1);
    gm::Set(p.self, "yVel", p.Run(res::script::select, {down ? 1 : 0, -6, 4}));
    p.Blood(1);
    const Value item = gm::Get(p.self, "holdItem");
    // The item's own `held` is cleared before `holdItem`, since the player's side of the link is
    // what leads to the item.
    if (item.Truth()) {
        gm::SetOn(item.Int(), "held", 0);
        gm::Set(p.self, "holdItem", 0);
    }
}

void CeilingTrap(const SPlayer& p) {
    const double x = p.X(), y = p.Y();
    // The box is a narrow strip above the player's point, 5 px wide and centred on y - 8. The
    // nearest trap is measured from that same centre, not from the player's point.
    if (!p.Rectangle(x - 2, y - 9, x + 2, y - 7, obj::oCeilingTrap).Truth()) return;
    const Value trap = p.Call("instance_nearest", {x, y - 8, obj::oCeilingTrap});
    gm::Set(p.self, "obj", trap);
    // A trap whose `status` is 0 or less is remembered in `obj` but does no harm.
    if (!Real_CompiledGt(gm::GetOn(trap.Int(), "status").Real(), 0)) return;
    p.Hurt(10, "miscDeaths", 9);
    p.Blood(1);
}

void Spikes(const SPlayer& p) {
    const double x = p.X(), y = p.Y();
    // Cleared and found again each step, so a touch from an earlier step never lingers.
    gm::Set(p.self, "colSpikes", 0);
    if (p.Rectangle(x - 4, y - 4, x + 4, y + 8, obj::oSpikes).Truth())
        gm::Set(p.self, "colSpikes", 1);
    const bool onSpikes = AtLeastOne(p.self, "colSpikes");

    // An impaled body slides down until it rests 9 px above a solid; elsewhere gravity is
    // restored every step.
    if (onSpikes && AtLeastOne(p.self, "dead") && !p.Point(p.X(), p.Y() + 9, obj::oSolid))
        gm::Increase(p.self, "y", 0.05);
    else
        gm::Set(p.self, "myGrav", 0.6);

    // With yVel at 0 or rising, spikes are harmless, so a player can stand among them.
    const bool falling = Real_CompiledGt(gm::GetReal(p.self, "yVel"), 0);
    // A fall is hard once fallTimer is past 3, so 3 spares the player and 4 does not. A stunned
    // player who is not held needs no such fall.
    const bool hard = Real_CompiledGt(gm::GetReal(p.self, "fallTimer"), 3) ||
                      (!AtLeastOne(p.self, "held") && AtLeastOne(p.self, "stunned"));
    if (!onSpikes || !falling || !hard) return;
    // A body that is already dead skips the damage and the stop, but still stains the spikes
    // below.
    if (!Holds(p.self, "dead")) {
        p.Hurt(100, "miscDeaths", 4);
        if (!Holds(p.self, "held")) p.Blood(3);
        gm::Set(p.self, "xVel", 0);
        gm::Set(p.self, "yVel", 0);
        // This must come after the branch above, which would put gravity back to 0.6 in the same
        // step.
        gm::Set(p.self, "myGrav", 0);
    }
    // instance_place tests with the player's collision mask, not the rectangle used above, so it
    // can find nothing. The sprite is therefore changed only after a check.
    const Value spikes = p.Call("instance_place", {p.X(), p.Y(), obj::oSpikes});
    gm::Set(p.self, "obj", spikes);
    if (spikes.Truth()) gm::SetOn(spikes.Int(), "sprite_index", res::sprite::sSpikesBlood);
}

}  // namespace

void PlayerStepHazards(CObjectInstance* self, CObjectInstance* other) {
    const SPlayer p{self, other};
    // Keeps life from sinking without end: -12000 is put back to -10000.
    if (Real_CompiledLt(p.Life(), -10000)) p.Run(res::script::scrPlayerLife, {p.Index(), -10000});
    // Clearing `visible` makes the burst of blood happen once. A life of exactly -99 is not low
    // enough.
    if (Real_CompiledLt(p.Life(), -99) && Holds(self, "visible")) {
        p.Blood(3);
        gm::Set(self, "visible", 0);
    }
    // A gibbed or invisible body, and a player walking out through a door, are out of reach.
    if (Real_CompiledLt(p.Life(), -99) || !Holds(self, "visible") ||
        Real_CompiledEq(gm::GetReal(self, "sprite_index"), gm::GetReal(self, "sprExit")))
        return;
    // The check above is made once, so a player hidden by Crushed still goes through the other
    // hazards in this step. The order matters too: a stun from the laser, wave or explosion is
    // already seen by Spikes.
    Crushed(p);
    Laser(p);
    PsychicWave(p);
    Explosion(p);
    Spears(p);
    SmashTrap(p);
    CeilingTrap(p);
    Spikes(p);
}
