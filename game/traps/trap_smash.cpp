// oSmashTrap and its lit twin oSmashTrapLit (the same events, not its child): a block that
// slides at a player lined up with it, backs off what it strikes, rests, and sinks in lava.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

using namespace res::object;
using namespace res::script;

// Runs the smash trap as a three-state machine held in the instance's status. Idle waits out the
// rest and picks a slide, Active accelerates along it until something is hit and then returns to
// Idle, and the lava test at the end of each seen step can override either with sinking, which has
// no way back here. Idle hands the choice over through dir and one acceleration, which Active and
// BackOff read on later steps. The tables pair each direction with its side test, axis and sign,
// so those must stay in agreement.
constexpr double kIdle = 0, kActive = 1, kSinking = 99;
constexpr double kRight = 0, kDown = 1, kLeft = 2, kUp = 3;
// Stored in dist when there is no player; being far above kRange, it can't pass for a near one.
constexpr double kNoPlayer = 2147483647;
constexpr double kSightMargin = 20;
constexpr double kRange = 90;
// Counted in seen idle steps: the counter drops before it is tested, so after a hit the 50th such
// step is the first that may fire.
constexpr double kRest = 50;
// At 0.5 a step this is reached after eight steps of sliding.
constexpr double kTopSpeed = 4;
// Pixels per step, so one pixel of sinking takes 20 seen steps.
constexpr double kSink = 0.05;

void SmashCreate(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    gm::Script(self, other, makeActive);
    gm::Script(self, other, setCollisionBounds, {1, 1, 15, 15});
    // Set after the inherited Create, so this value stands whatever the parent gave.
    gm::Set(self, "invincible", 0);
    gm::Set(self, "viscidTop", 1);
    for (const char* name : {"xv", "yv", "xa", "ya", "xVel", "yVel", "xAcc", "yAcc"})
        gm::Set(self, name, 0);
    gm::Set(self, "IDLE", kIdle);
    gm::Set(self, "ACTIVE", kActive);
    gm::Set(self, "status", kIdle);
    gm::Set(self, "hit", 0);
    gm::Set(self, "counter", 0);
    // Only a starting value: Idle writes dir again before it makes the trap active, and BackOff
    // reads that one.
    gm::Set(self, "dir", Traps_Rand(self, other, 0, 3));
    gm::Set(self, "RIGHT", kRight);
    gm::Set(self, "DOWN", kDown);
    gm::Set(self, "LEFT", kLeft);
    gm::Set(self, "UP", kUp);
}

// One way to fire: where the player must stand relative to the block's centre, which side must be
// open, and which acceleration starts the move.
struct SSlide {
    double dir;
    bool alongRow;  // lined up on the centre row, else on the centre column
    double sign;    // the player lies on this side of the centre
    int side;       // the side test that must find the way open
    const char* acceleration;
};
// Tried in this order; the first that holds fires.
constexpr SSlide kSlides[] = {{kRight, true, 1, isCollisionRight, "xa"},
                              {kDown, false, 1, isCollisionBottom, "ya"},
                              {kLeft, true, -1, isCollisionLeft, "xa"},
                              {kUp, false, -1, isCollisionTop, "ya"}};

void Idle(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value found = gm::Script(self, other, findPlayer, {-1});
    // Looked up before the id is checked, so every later use tests both the id and the pointer.
    CObjectInstance* player = gm::Instance(found.Int());
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    double px = 0, py = 0;
    if (Real_CompiledGt(found.Real(), 0.5) && player) {
        px = gm::GetReal(player, "x");
        py = gm::GetReal(player, "y");
        gm::Set(self, "dist", gm::Call(self, other, "point_distance", {x, y, px, py}));
    } else {
        gm::Set(self, "dist", kNoPlayer);
    }
    // Runs before the early return, so the rest wears off even with no player near.
    if (Real_CompiledGt(gm::GetReal(self, "counter"), 0)) gm::Decrease(self, "counter", 1);
    if (!Real_CompiledGt(found.Real(), 0) || !player ||
        !Real_CompiledLt(gm::GetReal(self, "dist"), kRange) ||
        !Real_CompiledLt(gm::GetReal(self, "counter"), 1))
        return;
    for (const SSlide& slide : kSlides) {
        // The centre is 8 pixels in from x and y. A trap at 100,100 with a player at 150,104 gives
        // off = 104 - 108 = -4, inside the 8 allowed, and ahead = 150 - 108 = 42, so it slides
        // right if that side is open.
        const double off = slide.alongRow ? py - (y + 8) : px - (x + 8);
        // The sign makes ahead positive in the slide's own direction: a player at x 60 gives (60 -
        // 108) * -1 = 48 for the left slide.
        const double ahead = (slide.alongRow ? px - (x + 8) : py - (y + 8)) * slide.sign;
        if (!Real_CompiledLt(std::fabs(off), 8) || !Real_CompiledGt(ahead, 0) ||
            Traps_Side(self, other, slide.side, 2))
            continue;
        gm::Set(self, "status", kActive);
        gm::Set(self, "dir", slide.dir);
        // Only one axis gets an acceleration; the other is still zero from Create or StopSliding,
        // which keeps the slide straight.
        gm::Set(self, slide.acceleration, 0.5 * slide.sign);
        return;
    }
}

void Accelerate(CObjectInstance* self, const char* speed, const char* acceleration) {
    // The speed is tested before the addition, so 3.5 still grows to 4 and then stays there. An
    // acceleration of zero leaves the other axis at rest.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, speed)), kTopSpeed))
        gm::Increase(self, speed, gm::GetReal(self, acceleration));
}

// How to leave a wall met in one direction: the test and flag for that side, and the axis and sign
// that lead back.
struct SBackOff {
    double dir;
    int side;
    const char* touched;
    const char* axis;
    double away;
};
constexpr SBackOff kBackOffs[] = {{kRight, isCollisionRight, "colRight", "x", -1},
                                  {kDown, isCollisionBottom, "colBot", "y", -1},
                                  {kLeft, isCollisionLeft, "colLeft", "x", 1},
                                  {kUp, isCollisionTop, "colTop", "y", 1}};

// Out of the wall ahead, which the move may have entered.
void BackOff(CObjectInstance* self, CObjectInstance* other) {
    const double dir = gm::GetReal(self, "dir");
    for (const SBackOff& back : kBackOffs) {
        if (!Real_CompiledEq(dir, back.dir)) continue;
        // This flag dates from before the move, while the side test below looks from the new
        // position. With both true the block goes back 2 + 1 = 3 pixels, with the flag alone 1
        // pixel, and without the flag it stays and no hit is noted.
        const bool touched = gm::Get(self, back.touched).Truth();
        if (Traps_Side(self, other, back.side, 2) && touched) {
            gm::Increase(self, back.axis, 2 * back.away);
            gm::Set(self, "hit", 1);
        }
        if (touched) {
            gm::Increase(self, back.axis, back.away);
            gm::Set(self, "hit", 1);
        }
    }
}

void StopSliding(CObjectInstance* self) {
    for (const char* name : {"xv", "yv", "xa", "ya"})
        gm::Set(self, name, 0);
}

void Active(CObjectInstance* self, CObjectInstance* other) {
    const char* const touched[] = {"colLeft", "colRight", "colTop", "colBot"};
    const int sides[] = {isCollisionLeft, isCollisionRight, isCollisionTop, isCollisionBottom};
    // Cleared and measured again every step, before the move, because BackOff and the return to
    // idle both rely on this step's contacts.
    for (const char* name : touched)
        gm::Set(self, name, 0);
    for (int k = 0; k < 4; ++k)
        if (Traps_Side(self, other, sides[k], 1)) gm::Set(self, touched[k], 1);
    Accelerate(self, "xv", "xa");
    Accelerate(self, "yv", "ya");
    gm::Increase(self, "x", gm::GetReal(self, "xv"));
    gm::Increase(self, "y", gm::GetReal(self, "yv"));
    BackOff(self, other);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Reaches one pixel beyond the 16-pixel block on every side. It notes a hit but sets no side
    // flag, so it stops the slide without a step back.
    if (gm::Call(self, other, "collision_rectangle",
                 {x - 1, y - 1, x + 17, y + 17, oTombLord, false, false})
            .Truth())
        gm::Set(self, "hit", 1);
    if (!gm::Get(self, "hit").Truth()) return;
    StopSliding(self);
    // All four flags count, not just the one ahead. While one is set the trap stays active with
    // zero speed and hit still set, and the next step measures the contacts again; only a step
    // without contact starts the rest.
    for (const char* name : touched)
        if (gm::Get(self, name).Truth()) return;
    gm::Set(self, "status", kIdle);
    gm::Set(self, "hit", 0);
    gm::Set(self, "counter", kRest);
}

void Sinking(CObjectInstance* self, CObjectInstance* other) {
    StopSliding(self);
    gm::Increase(self, "y", kSink);
    // It goes once the point just above its top left corner lies in lava.
    if (Traps_PointIn(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y") - 1, oLava))
        Traps_Destroy(self, other);
}

// Frozen out of view, its rest included; one state's work a step.
void SmashStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Traps_Seen(self, other, kSightMargin)) return;
    if (Real_CompiledEq(gm::GetReal(self, "status"), kIdle))
        Idle(self, other);
    else if (Real_CompiledEq(gm::GetReal(self, "status"), kActive))
        Active(self, other);
    else if (Real_CompiledEq(gm::GetReal(self, "status"), kSinking))
        Sinking(self, other);
    // Read again because the state's work may have moved the block. The test comes last, so lava
    // overrides an idle status set in this same step, and sinking starts on the next seen one.
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (gm::Call(self, other, "collision_rectangle",
                 {x + 1, y + 1, x + 15, y + 15, oLava, false, false})
            .Truth())
        gm::Set(self, "status", kSinking);
}

// Replaces the solid base's Destroy.
void SmashDestroy(CObjectInstance* self, CObjectInstance* other) {
    Traps_TanBurst(self, other);
}

}  // namespace

void Traps_RegisterSmashTraps(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSmashTrap_Create_0", SmashCreate);
    table.AddEvent("qvs_Object_oSmashTrap_Step_0", SmashStep);
    table.AddEvent("qvs_Object_oSmashTrap_Destroy_0", SmashDestroy);
    table.AddEvent("qvs_Object_oSmashTrapLit_Create_0", SmashCreate);
    table.AddEvent("qvs_Object_oSmashTrapLit_Step_0", SmashStep);
    table.AddEvent("qvs_Object_oSmashTrapLit_Destroy_0", SmashDestroy);
}
