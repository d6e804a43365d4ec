// The moon room's targets: oTarget, a disc shuttling up and down that scores by how near its
// centre line an arrow strikes; oBatTarget, a bat that scores when shot or stomped and is
// replaced from above; oBasket, the hoop that shows its swoosh once.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

// kUp and kDown are copied into the UP and DOWN variables of the disc and the bat, which steer by
// those copies. kPause is the count a struck disc runs down before it moves again.
constexpr double kUp = 0, kDown = 1, kPause = 20;
// Values of the player's `state` that count as airborne when a bat is stomped.
constexpr double kJumping = 15, kFalling = 16;

// Discs start to sway once this is 30 or less, bats once it is 20 or less, so a low value means
// the end of the round.
double Timer() {
    return gm::GetOn(oMoonRoom, "timer").Real();
}

// Discs and bats add to the same `baskets` tally of the room.
void Score(double points) {
    gm::SetOn(oMoonRoom, "baskets", gm::GetOn(oMoonRoom, "baskets").Real() + points);
}

// `sound` is the name of a global variable that holds the sound, not the sound itself.
void Sound(CObjectInstance* self, CObjectInstance* other, const char* sound, double x, double y) {
    gm::Script(self, other, res::script::playSoundAt, {gm::Global(sound), x, y});
}

void TargetCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "life", kPause);
    gm::Set(self, "dying", 0);
    gm::Set(self, "UP", kUp);
    gm::Set(self, "DOWN", kDown);
    // The two bounds equal kUp and kDown, so the roll serves directly as a direction. Changing
    // those constants means changing this range too.
    gm::Set(self, "dir", gm::Script(self, other, res::script::rand, {0, 1}));
    // Starting at 32 shortens the first leg: the count passes 64 after 33 steps, while a later
    // leg, counted from 0, may take 65.
    gm::Set(self, "moveOff", 32);
    // Decided once from the starting column and kept when the disc later sways sideways. It
    // doubles the speed; x 208 itself is still slow.
    gm::Set(self, "hard", Real_CompiledGt(gm::GetReal(self, "x"), 208) ? 1 : 0);
    gm::Set(self, "xDiff", 0);
}

// A struck disc stands still while `life` runs out; otherwise it moves vertically first and then
// sways if time is short.
void TargetStep(CObjectInstance* self, CObjectInstance*) {
    if (gm::Get(self, "dying").Truth()) {
        if (Real_CompiledGt(gm::GetReal(self, "life"), 0)) {
            gm::Set(self, "life", gm::GetReal(self, "life") - 1);
        } else {
            // With `life` at 20, twenty steps count down and the next one restores it without
            // moving, so the disc is ready for another hit and travels again a step later.
            gm::Set(self, "life", kPause);
            gm::Set(self, "dying", 0);
        }
        // Leaving here also freezes `moveOff` and `xDiff`, so the flight resumes exactly where it
        // stopped.
        return;
    }
    const double speed = gm::Get(self, "hard").Truth() ? 2 : 1;
    const double dir = gm::GetReal(self, "dir");
    const double y = gm::GetReal(self, "y");
    if (Real_CompiledEq(dir, gm::GetReal(self, "UP"))) {
        gm::Set(self, "y", y - speed);
        gm::Set(self, "moveOff", gm::GetReal(self, "moveOff") + 1);
        // Either limit turns the disc, tested on the position just written. From y 160, a slow
        // disc is turned by the step count after 65 steps at y 95, while a fast one reaches 64
        // after 48 steps.
        if (Real_CompiledLe(gm::GetReal(self, "y"), 64) ||
            Real_CompiledGt(gm::GetReal(self, "moveOff"), 64)) {
            gm::Set(self, "dir", gm::Get(self, "DOWN"));
            gm::Set(self, "moveOff", 0);
        }
    } else if (Real_CompiledEq(dir, gm::GetReal(self, "DOWN"))) {
        gm::Set(self, "y", y + speed);
        gm::Set(self, "moveOff", gm::GetReal(self, "moveOff") + 1);
        if (Real_CompiledGe(gm::GetReal(self, "y"), 160) ||
            Real_CompiledGt(gm::GetReal(self, "moveOff"), 64)) {
            gm::Set(self, "dir", gm::Get(self, "UP"));
            gm::Set(self, "moveOff", 0);
        }
    }
    if (Real_CompiledLe(Timer(), 30)) {
        // The absolute value keeps the sway on the left of 240, between 176 and 240. `xDiff` is in
        // radians, so at 0.01 a step one swing out and back takes about 314 steps.
        gm::Set(self, "x", 240 - std::fabs(std::sin(gm::GetReal(self, "xDiff")) * 64));
        gm::Set(self, "xDiff", gm::GetReal(self, "xDiff") + 0.01);
    }
}

// Points by the strike's distance from the centre line; between the bands, 1.
double StrikePoints(double d) {
    // Strikes above and below the centre line score alike: -5 and 5 both give 3.
    const double a = std::fabs(d);
    if (Real_CompiledLe(a, 2)) return 5;
    // Bands meet only for whole distances: 2 gives 5 and 3 gives 3, but 2.5 falls through to 1.
    if (Real_CompiledGe(a, 3) && Real_CompiledLe(a, 6)) return 3;
    if (Real_CompiledGe(a, 7) && Real_CompiledLe(a, 10)) return 2;
    return 1;
}

// The arrow may touch the disc for many steps. `dying` lets the first contact score and makes
// later ones wait for the moment to remove the arrow.
void TargetHit(CObjectInstance* self, CObjectInstance* arrow) {
    gm::Set(arrow, "xVel", 0);
    gm::Set(arrow, "yVel", 0);
    if (!gm::Get(self, "dying").Truth()) {
        const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
        gm::Set(self, "dying", 1);
        const double n = StrikePoints(gm::GetReal(arrow, "y") - y);
        // A centre strike plays the coin sound in addition to the hit sound below.
        if (Real_CompiledEq(n, 5)) Sound(self, arrow, "sndCoin", x, y);
        gm::Set(self, "n", n);
        Score(n);
        Sound(self, arrow, "sndHit", x, y);
    }
    // Tested on each contact, outside the scoring block. `life` is 20 at the first one, so the
    // arrow stays stuck until the pause has run down to 2.
    if (Real_CompiledLe(gm::GetReal(self, "life"), 2)) gm::Call(arrow, self, "instance_destroy");
}

void BatCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "bloodless", 0);
    gm::Set(self, "UP", kUp);
    gm::Set(self, "DOWN", kDown);
    // Replacements are created at y -64, so starting downwards brings them into the flight range.
    gm::Set(self, "dir", kDown);
    gm::Set(self, "hp", 0);
    gm::Set(self, "bloodLeft", 3);
    const double x = gm::GetReal(self, "x");
    // Both the speed in pixels per step and the points for a kill. The columns are matched
    // exactly, so a bat created at 255 would get 1, not 4.
    gm::Set(self, "difficulty", Real_CompiledEq(x, 208) ? 2 : Real_CompiledEq(x, 256) ? 4 : 1);
    // The right-hand end of the late sway and the column where a shot bat's replacement appears.
    gm::Set(self, "xMid", x);
    gm::Set(self, "xDiff", 0);
    // Checked at creation only, so a bat already flying keeps its speed, worth and sprite. One
    // created at x 256 now moves 6 px per step and scores 6.
    if (Real_CompiledLe(Timer(), 20)) {
        // The last seconds: faster, and flown by a saucer.
        gm::Set(self, "difficulty", gm::GetReal(self, "difficulty") + 2);
        // The sprite also tells BatShot to leave a crash instead of blood.
        gm::Set(self, "sprite_index", res::sprite::sUFO);
    }
}

void BatStep(CObjectInstance* self, CObjectInstance*) {
    const double speed = gm::GetReal(self, "difficulty");
    if (Real_CompiledEq(gm::GetReal(self, "dir"), gm::GetReal(self, "UP"))) {
        gm::Set(self, "y", gm::GetReal(self, "y") - speed);
        if (Real_CompiledLe(gm::GetReal(self, "y"), 64))
            gm::Set(self, "dir", gm::Get(self, "DOWN"));
    } else if (Real_CompiledEq(gm::GetReal(self, "dir"), gm::GetReal(self, "DOWN"))) {
        gm::Set(self, "y", gm::GetReal(self, "y") + speed);
        // The turn may come past the limit: entering from -64 at speed 6, the bat reaches 158,
        // then 164, and turns there.
        if (Real_CompiledGe(gm::GetReal(self, "y"), 160)) gm::Set(self, "dir", gm::Get(self, "UP"));
    }
    // The height test lets a newcomer drop straight down its column before it sways up to 32 px to
    // the left.
    if (Real_CompiledLe(Timer(), 20) && Real_CompiledGt(gm::GetReal(self, "y"), 64)) {
        gm::Set(self, "x",
                gm::GetReal(self, "xMid") - std::fabs(std::sin(gm::GetReal(self, "xDiff")) * 32));
        gm::Set(self, "xDiff", gm::GetReal(self, "xDiff") + 0.01);
    }
}

void Blood(CObjectInstance* self, CObjectInstance* other, double dx, double dy, double amount) {
    gm::Script(self, other, res::script::scrCreateBlood,
               {gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + dy, amount});
}

// Both sounds and the points of a downed bat.
void BatDowned(CObjectInstance* self, CObjectInstance* other) {
    // Reads the bat's position and difficulty, so it has to run before the bat is destroyed.
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    Sound(self, other, "sndHit", x, y);
    Sound(self, other, "sndCoin", x, y);
    Score(gm::GetReal(self, "difficulty"));
}

// The first argument of gm::Call is the instance that acts, so the arrow and the bat are destroyed
// by separate calls. The bat goes last because the replacement and the remains are placed from its
// variables.
void BatShot(CObjectInstance* self, CObjectInstance* arrow) {
    BatDowned(self, arrow);
    gm::Call(arrow, self, "instance_destroy");
    // `xMid` rather than the swayed x, because the new bat looks up its difficulty by exact
    // column.
    gm::Call(self, arrow, "instance_create", {gm::Get(self, "xMid"), -64, oBatTarget});
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sUFO))
        gm::Call(self, arrow, "instance_create",
                 {gm::Get(self, "x"), gm::Get(self, "y"), oUFOCrash});
    else
        Blood(self, arrow, 8, 8, 3);
    gm::Call(self, arrow, "instance_destroy");
}

void BatTouched(CObjectInstance* self, CObjectInstance* player) {
    const double px = gm::GetReal(player, "x"), x = gm::GetReal(self, "x");
    // Measured from the bat's middle: with the bat at x 100, a player from 96 to 120 is touched.
    if (!Real_CompiledLe(std::fabs(px - (x + 8)), 12)) return;
    const double state = gm::GetReal(player, "state");
    const bool stomp = !gm::Get(player, "dead").Truth() &&
                       (Real_CompiledEq(state, kJumping) || Real_CompiledEq(state, kFalling)) &&
                       Real_CompiledLt(gm::GetReal(player, "y"), gm::GetReal(self, "y") + 8) &&
                       !gm::Get(player, "swimming").Truth();
    if (stomp) {
        // Part of the fall is turned into lift: falling at 5 gives -7, rising at -5 gives -5.
        // Negative is upwards.
        gm::Set(player, "yVel", gm::GetReal(player, "yVel") * -0.2 - 6);
        BatDowned(self, player);
        gm::Call(self, player, "instance_create", {x, -64, oBatTarget});
        Blood(self, player, 8, 8, 3);
        gm::Call(self, player, "instance_destroy");
        return;
    }
    // Knock-back and blood depend on the harm script returning true.
    if (gm::Script(self, player, res::script::scrPlayerHarm, {gm::Id(player), 1, "Bat"}).Truth()) {
        gm::Set(player, "xVel", Real_CompiledLt(px, x) ? -6 : 6);
        Blood(self, player, 4, 4, 1);
    }
}

// The event also comes for the plain hoop's sprite, hence the test before switching back.
void BasketAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sBasketSwoosh))
        gm::Set(self, "sprite_index", res::sprite::sBasket);
}

}  // namespace

// The collision handlers receive the instance they met as their second argument; the number ending
// the event name selects its object.
void Characters_RegisterMoonTargets(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTarget_Create_0", TargetCreate);
    table.AddEvent("qvs_Object_oTarget_Step_0", TargetStep);
    table.AddEvent("qvs_Object_oTarget_Collision_89", TargetHit);  // oArrow
    table.AddEvent("qvs_Object_oBatTarget_Create_0", BatCreate);
    table.AddEvent("qvs_Object_oBatTarget_Step_0", BatStep);
    table.AddEvent("qvs_Object_oBatTarget_Collision_89", BatShot);    // oArrow
    table.AddEvent("qvs_Object_oBatTarget_Collision_2", BatTouched);  // oCharacter
    table.AddEvent("qvs_Object_oBasket_Other_7", BasketAnimationEnd);
}
