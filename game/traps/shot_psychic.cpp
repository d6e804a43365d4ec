// The psychic waves (the alien boss's, homing on the nearest player, and the sceptre's, flying
// straight and then homing on the nearest creature) and the sparks shown as they are made.
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

// Degrees run counter-clockwise from the right: 0 is right, 90 is up the screen.
double Direction(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    return gm::Call(self, other, "point_direction", {gm::Get(self, "x"), gm::Get(self, "y"), x, y})
        .Real();
}

// Two pixels in the direction `dir` holds.
void Drift(CObjectInstance* self, CObjectInstance* other) {
    const double dir = gm::GetReal(self, "dir");
    gm::Increase(self, "x", 2 * gm::Call(self, other, "dcos", {dir}).Real());
    const double rad = gm::Call(self, other, "degtorad", {dir}).Real();
    // Subtracted because angles count upward while y grows downward: a dir of 90 lowers y by 2 and
    // leaves x almost unchanged.
    gm::Decrease(self, "y", 2 * gm::Call(self, other, "sin", {rad}).Real());
}

void WaveCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.25);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0.6);
}

void PlayerWaveCreate(CObjectInstance* self, CObjectInstance* other) {
    WaveCreate(self, other);
    // Counts the steps of straight flight; the homing starts in the sixth step. The starting dir
    // is replaced in the first of them.
    gm::Set(self, "counter", 5);
    gm::Set(self, "dir", 0);
}

// With no visible player the wave stands still.
void WaveStep(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value p = gm::Script(self, other, res::script::findPlayer, {-1});
    if (!p.Truth()) return;
    // Aimed afresh each step with no limit on turning. With the player 30 pixels right and 40 up,
    // the wave moves about 1.2 right and 1.6 up. The target is the player's origin, with no offset
    // to the middle.
    const double dir =
        Direction(self, other, gm::GetOn(p.Int(), "x").Real(), gm::GetOn(p.Int(), "y").Real());
    gm::Set(self, "dir", dir);
    gm::Increase(self, "x", gm::Call(self, other, "lengthdir_x", {2, dir}).Real());
    gm::Increase(self, "y", gm::Call(self, other, "lengthdir_y", {2, dir}).Real());
}

// Straight ahead for five steps, then at the nearest creature, or on in its last direction.
void PlayerWaveStep(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledGt(gm::GetReal(self, "counter"), 0)) {
        gm::Decrease(self, "counter", 1);
        const double xVel = gm::GetReal(self, "xVel");
        // In this phase the pace is xVel itself, not the fixed two pixels of Drift, and neither
        // Create above sets it.
        gm::Increase(self, "x", xVel);
        // Kept in step with the flight so that, if no creature exists when the counter runs out,
        // Drift carries on the same way. Any xVel that is not above zero counts as left.
        gm::Set(self, "dir", Real_CompiledGt(xVel, 0) ? 0 : 180);
        return;
    }
    // The check must come first: with no creature, the nearest one would be no instance and its
    // position could not be read.
    if (gm::Call(self, other, "instance_exists", {obj::oEnemy}).Truth()) {
        const int32_t target = gm::Call(self, other, "instance_nearest",
                                        {gm::Get(self, "x"), gm::Get(self, "y"), obj::oEnemy})
                                   .Int();
        // The aim is 8 pixels right and down of the creature's origin, the middle of a 16-pixel
        // sprite with its origin at the top left.
        gm::Set(self, "dir",
                Direction(self, other, gm::GetOn(target, "x").Real() + 8,
                          gm::GetOn(target, "y").Real() + 8));
    }
    Drift(self, other);
}

// The wave ends at the damsel, protected or not.
void WaveDamsel(CObjectInstance* self, CObjectInstance* other) {
    // Being invincible spares the damsel the harm but does not keep the wave going.
    if (!Invincible(other)) {
        HurtAndThrowLeft(other);
        gm::Set(other, "status", 2);
    }
    Destroy(self, other);
}

// The wave passes on, hurting again in every step of overlap.
void WaveEnemy(CObjectInstance*, CObjectInstance* other) {
    // No Destroy follows and nothing marks the creature as struck, so the harm adds up: a creature
    // with 9 hp is at 0 after three steps of overlap.
    if (!gm::Get(other, "type").Is("Alien Boss") &&
        Real_CompiledEq(gm::GetReal(other, "invincible"), 0))
        HurtAndThrowLeft(other);
}

// A boss spark drifts at the centre of the first instance of its boss.
void AimSpark(CObjectInstance* self, CObjectInstance* other, int boss, double dx, double dy) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.4);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0.6);
    // The heading is taken once, at creation, and Drift never changes it, so a spark does not
    // follow a boss that moves. The boss is given as an object index, so an instance of it must
    // exist at this moment.
    gm::Set(
        self, "dir",
        Direction(self, other, gm::GetOn(boss, "x").Real() + dx, gm::GetOn(boss, "y").Real() + dy));
}

void AlienSparkCreate(CObjectInstance* self, CObjectInstance* other) {
    AimSpark(self, other, obj::oAlienBoss, 16, 16);
    gm::Set(self, "grav", 0);
}

void RorirSparkCreate(CObjectInstance* self, CObjectInstance* other) {
    // The aim is 32 pixels across and 16 down from the boss's origin, twice as far across as for
    // the alien boss.
    AimSpark(self, other, obj::oRorir, 32, 16);
}

void SceptreSparkCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.2);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
}

// The spark moves first and speeds up afterwards, so each gain in yVel shows only in the next
// step.
void SceptreSparkStep(CObjectInstance* self, CObjectInstance*) {
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    // The limit is tested before adding, so the speed can end a little above 6: 5.9 becomes 6.5
    // and then stays.
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), 6)) gm::Increase(self, "yVel", 0.6);
}

}  // namespace

void Traps_RegisterPsychic(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPsychicWave_Create_0", WaveCreate);
    table.AddEvent("qvs_Object_oPsychicWave_Step_0", WaveStep);
    // Both kinds of wave share the collision handlers, so a change to the damage or the exemptions
    // affects the boss's wave and the sceptre's alike.
    table.AddEvent("qvs_Object_oPsychicWave_Collision_16", WaveEnemy);    // oEnemy
    table.AddEvent("qvs_Object_oPsychicWave_Collision_344", WaveDamsel);  // oDamsel
    table.AddEvent("qvs_Object_oPsychicWave_Other_0", Kill);
    table.AddEvent("qvs_Object_oPsychicWave_Other_7", Kill);
    table.AddEvent("qvs_Object_oPsychicWaveP_Create_0", PlayerWaveCreate);
    table.AddEvent("qvs_Object_oPsychicWaveP_Step_0", PlayerWaveStep);
    table.AddEvent("qvs_Object_oPsychicWaveP_Collision_16", WaveEnemy);
    table.AddEvent("qvs_Object_oPsychicWaveP_Collision_344", WaveDamsel);
    table.AddEvent("qvs_Object_oPsychicWaveP_Other_0", Kill);
    table.AddEvent("qvs_Object_oPsychicWaveP_Other_7", Kill);
    table.AddEvent("qvs_Object_oPsychicCreate_Create_0", AlienSparkCreate);
    // Drift serves directly as the Step because it needs only dir, which AimSpark has set by then.
    table.AddEvent("qvs_Object_oPsychicCreate_Step_0", Drift);
    table.AddEvent("qvs_Object_oPsychicCreate_Other_7", Destroy);
    table.AddEvent("qvs_Object_oPsychicCreate2_Create_0", RorirSparkCreate);
    table.AddEvent("qvs_Object_oPsychicCreate2_Step_0", Drift);
    table.AddEvent("qvs_Object_oPsychicCreate2_Other_7", Destroy);
    table.AddEvent("qvs_Object_oPsychicCreateP_Create_0", SceptreSparkCreate);
    table.AddEvent("qvs_Object_oPsychicCreateP_Step_0", SceptreSparkStep);
    // Of the three sparks only the sceptre's ends at a solid; the boss sparks drift through and
    // last until their animation ends.
    table.AddEvent("qvs_Object_oPsychicCreateP_Collision_14", Destroy);  // oSolid
    table.AddEvent("qvs_Object_oPsychicCreateP_Other_7", Destroy);
}
