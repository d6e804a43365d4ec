// The firearm branches of item use: the pistol, shotgun, web cannon and sceptre fired to the
// facing side, with the muzzle flash, the projectiles' speeds, the recoil and the cool-down.
#include "game/items/item_use.h"
#include "game/resource_index.h"

namespace {

using gm::Value;
using namespace item_use;

struct SGun {
    double flashLeft, flashRight, flashDy;  // muzzle flash offsets
    int projectile, count;
    double shotLeft, shotRight;  // projectile offsets; always 2 px above the player's y
    bool spread;                 // each projectile's yVel random(1) - random(1), else 0
    bool owned;                  // the projectile knows who fired it
    double recoil;
    const char* cooldown;
    bool countsOnI;  // the web cannon keeps its projectile count in the player's `i`
};

constexpr SGun kPistol{.flashLeft = -9,
                       .flashRight = 8,
                       .flashDy = 1,
                       .projectile = res::object::oBullet,
                       .count = 1,
                       .shotLeft = -9,
                       .shotRight = 8,
                       .spread = false,
                       .owned = true,
                       .recoil = 1,
                       .cooldown = "firingPistolMax",
                       .countsOnI = false};
constexpr SGun kShotgun{.flashLeft = -9,
                        .flashRight = 8,
                        .flashDy = 1,
                        .projectile = res::object::oBullet,
                        .count = 6,
                        .shotLeft = -9,
                        .shotRight = 8,
                        .spread = true,
                        .owned = true,
                        .recoil = 3,
                        .cooldown = "firingShotgunMax",
                        .countsOnI = false};
constexpr SGun kWebCannon{.flashLeft = -12,
                          .flashRight = 12,
                          .flashDy = 0,
                          .projectile = res::object::oWebBall,
                          .count = 1,
                          .shotLeft = -12,
                          .shotRight = 12,
                          .spread = false,
                          .owned = false,
                          .recoil = 1,
                          .cooldown = "firingPistolMax",
                          .countsOnI = true};

double Rand(CObjectInstance* self, CObjectInstance* other, int low, int high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}
double Random(CObjectInstance* self, double n) {
    return gm::Call(self, self, "random", {n}).Real();
}

// -1 to fire left, 1 right, 0 for no shot: never ducking, never before the cool-down ends.
int Side(CObjectInstance* self, CObjectInstance* other) {
    if (Ducking(self, other)) return 0;
    const bool ready = Real_CompiledEq(gm::GetReal(self, "firing"), 0);
    if (FacingLeft(self) && ready) return -1;
    if (FacingRight(self) && ready) return 1;
    return 0;
}

// The player's speed plus a fresh 6 to 8 to the side, never slower than 6.
double ShotSpeed(CObjectInstance* self, CObjectInstance* other, int side) {
    const double kick = Rand(self, other, 6, 8);
    const double xVel = gm::GetReal(self, "xVel");
    if (side < 0) {
        const double v = xVel - kick;
        return Real_CompiledGt(v, -6) ? -6 : v;
    }
    const double v = xVel + kick;
    return Real_CompiledLt(v, 6) ? 6 : v;
}

void Fire(CObjectInstance* self, CObjectInstance* other, const SGun& gun) {
    const int side = Side(self, other);
    if (side == 0) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Call(self, other, "instance_create",
             {x + (side < 0 ? gun.flashLeft : gun.flashRight), y + gun.flashDy,
              side < 0 ? res::object::oShotgunBlastLeft : res::object::oShotgunBlastRight});
    for (int k = 0; k < gun.count; ++k) {
        if (gun.countsOnI) gm::Set(self, "i", k);
        CObjectInstance* shot =
            Make(self, other, x + (side < 0 ? gun.shotLeft : gun.shotRight), y - 2, gun.projectile);
        if (gun.owned) gm::Set(shot, "owner", gm::Id(self));
        gm::Set(shot, "xVel", ShotSpeed(self, other, side));
        double yVel = 0;
        if (gun.spread) {
            const double first = Random(self, 1);
            yVel = first - Random(self, 1);
        }
        gm::Set(shot, "yVel", yVel);
    }
    if (gun.countsOnI) gm::Set(self, "i", gun.count);
    if (!Is(self, "state", "HANGING") && !Is(self, "state", "CLIMBING")) {
        gm::Decrease(self, "yVel", 1);
        if (side < 0)
            gm::Increase(self, "xVel", gun.recoil);
        else
            gm::Decrease(self, "xVel", gun.recoil);
    }
    PlayAt(self, other, "sndShotgun");
    gm::Set(self, "firing", gm::Get(self, gun.cooldown));
}

}  // namespace

namespace item_use {

void FirePistol(CObjectInstance* self, CObjectInstance* other) {
    Fire(self, other, kPistol);
}

void FireShotgun(CObjectInstance* self, CObjectInstance* other) {
    Fire(self, other, kShotgun);
}

void FireWebCannon(CObjectInstance* self, CObjectInstance* other) {
    Fire(self, other, kWebCannon);
}

// Three slow psychic sparks, then the wave; no flash and no recoil.
void FireSceptre(CObjectInstance* self, CObjectInstance* other) {
    const int side = Side(self, other);
    if (side == 0) return;
    const double x = gm::GetReal(self, "x") + 12 * side, y = gm::GetReal(self, "y");
    for (int k = 0; k < 3; ++k) {
        CObjectInstance* spark = Make(self, other, x, y + 4, res::object::oPsychicCreateP);
        gm::Set(spark, "xVel", side * Rand(self, other, 1, 3));
        gm::Set(spark, "yVel", -Random(self, 2));
    }
    CObjectInstance* wave = Make(self, other, x, y - 2, res::object::oPsychicWaveP);
    gm::Set(wave, "xVel", 6 * side);
    PlayAt(self, other, "sndPsychic");
    gm::Set(self, "firing", gm::Get(self, "firingPistolMax"));
}

}  // namespace item_use
