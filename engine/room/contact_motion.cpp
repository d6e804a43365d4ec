// Contact, outside and bounce motion, random places, snapping, wrapping and heading for a
// point.
#include "engine/room/contact_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/code/random.h"
#include "engine/code/value_rules.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/room/collision.h"
#include "engine/room/placing.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

// pi as a 32-bit float, widened: the value every angle conversion uses.
constexpr double kPi = 3.1415927410125732;
// Steps of 10 degrees taken 35 times reach every multiple of 10 around the circle from the start
// except the start itself: from 0 they run 10 to 350.
constexpr int kBounceAngles = 35;

// The result is narrowed to float, and callers widen it again before cos and sin, so angles carry
// float precision. Keeping it double would shift positions slightly.
float Radians(double degrees) {
    return static_cast<float>(degrees * kPi / 180.0);
}

bool IsFree(CObjectInstance* self, double x, double y, bool solidOnly) {
    return solidOnly ? Place_Free(self, x, y) : Place_Empty(self, x, y);
}

// Zero or a negative maximum means no limit of its own; others are capped before rounding so that
// they fit an int.
int StepLimit(double maximum) {
    if (maximum <= 0) return kContactUnlimitedSteps;
    return Real_RoundToInt32(std::min(maximum, 2147483647.0));
}

// One-pixel step of the direction, as floats.
struct SStep {
    float dx, dy;
};
// The sine is negated because y grows downward: 90 degrees gives dy -1, while dx comes out near
// -4e-8, not exactly 0.
SStep UnitStep(double direction) {
    const float r = Radians(direction);
    return {static_cast<float>(std::cos(static_cast<double>(r))),
            static_cast<float>(-std::sin(static_cast<double>(r)))};
}

// Whether the place one speed along the angle (degrees) is free.
bool FreeAlong(CObjectInstance* self, int angle, bool solidOnly) {
    const double r = Radians(angle);
    return IsFree(self, self->x + std::cos(r) * self->speed, self->y - std::sin(r) * self->speed,
                  solidOnly);
}

// The first free angle going from d0 by step, at most 35 tries; each blocked one owes a
// bounce. The last angle tried when none is free; tries tells how many it took.
int FirstFreeAngle(CObjectInstance* self, int d0, int step, bool solidOnly, bool* owed,
                   int* tries) {
    // d0 itself is never tried. When all are blocked, tries ends at 36 and the result is d0 + 35 *
    // step.
    int angle = d0;
    for (*tries = 1; *tries <= kBounceAngles; ++*tries) {
        angle += step;
        if (FreeAlong(self, angle, solidOnly)) return angle;
        *owed = true;
    }
    return angle;
}

// A random coordinate in [low, high), snapped; the start of an empty range.
float RandomCoordinate(int32_t low, int32_t high, int snap) {
    // The difference is taken in 64 bits, so far apart ends cannot overflow. A zero span draws no
    // random number.
    const int64_t span = std::llabs(static_cast<int64_t>(high) - low);
    double at = low;
    if (span > 0)
        at = static_cast<double>(low) +
             Random_IntBelow(static_cast<int32_t>(std::min<int64_t>(span, INT32_MAX)));
    auto value = static_cast<float>(at);
    // Rounds down to a multiple after the draw, so the result can lie below low: 9 drawn from a
    // low of 5 with snap 16 gives 0.
    if (snap > 0) value = static_cast<float>(snap * std::floor(value / static_cast<double>(snap)));
    return value;
}

// Halves go to the even multiple: with snap 16, 8 gives 0 and 24 gives 32. It divides by snap, so
// callers keep zero out.
double SnappedCoordinate(double value, double snap) {
    return Real_RoundHalfEven(value / snap) * snap;
}

}  // namespace

void Room_CurrentSize(int* width, int* height) {
    const CRoomData* room = Room_Current();
    *width = room ? room->width : 0;
    *height = room ? room->height : 0;
}

void Move_Contact(CObjectInstance* self, double direction, double maximum, bool solidOnly) {
    if (!self) return;
    const SStep step = UnitStep(direction);
    const int steps = StepLimit(maximum);
    // A start that is already blocked means no movement at all.
    if (!IsFree(self, self->x, self->y, solidOnly)) return;
    for (int i = 0; i < steps; ++i) {
        const float nx = self->x + step.dx, ny = self->y + step.dy;
        // The step is tested before it is taken, so the instance stops at the last free place,
        // short of the obstacle.
        if (!IsFree(self, nx, ny, solidOnly)) break;
        self->SetPosition(nx, ny);
    }
}

bool Move_Outside(CObjectInstance* self, double direction, double maximum, bool solidOnly) {
    if (!self) return false;
    const SStep step = UnitStep(direction);
    const int steps = StepLimit(maximum);
    // The place is tested before each step, so a free start does not move. If the steps run out,
    // the instance stays where they led and the last test reports whether that place is free.
    for (int moves = 0; moves < steps && !IsFree(self, self->x, self->y, solidOnly); ++moves)
        self->SetPosition(self->x + step.dx, self->y + step.dy);
    return IsFree(self, self->x, self->y, solidOnly);
}

void Move_ContactOrOutside(CObjectInstance* self, double direction) {
    if (!self) return;
    if (Place_Free(self, self->x, self->y))
        Move_Contact(self, direction, 0, true);
    else
        Move_Outside(self, direction, 0, true);
}

void Move_Bounce(CObjectInstance* self, bool advanced, bool solidOnly) {
    if (!self) return;
    bool owed = false;
    // An instance that already overlaps goes back to its previous place, and the later tests run
    // from there. In the advanced case this alone owes a bounce.
    if (!IsFree(self, self->x, self->y, solidOnly)) {
        self->SetPosition(self->xprevious, self->yprevious);
        owed = true;
    }
    if (advanced) {
        const int d0 = Real_RoundToInt32(self->direction / 10.0) * 10;
        int tries = 0;
        const int a = FirstFreeAngle(self, d0, -10, solidOnly, &owed, &tries);
        const int b = FirstFreeAngle(self, d0, 10, solidOnly, &owed, &tries);
        // The second search overwrites tries, but owed also remembers blocked angles of the first.
        // This returns only when both first angles were free and nothing overlapped.
        if (tries == 1 && !owed) return;
        // Mirrors the heading on the surface lying between the two free angles. Against an upright
        // wall with d0 40, a is -90 and b is 90, so the new direction is -90 + 90 + 180 - 40 =
        // 140.
        self->SetDirection(a + b + 180 - d0);
        return;
    }
    const float hspeed = self->hspeed, vspeed = self->vspeed;
    const bool h = IsFree(self, self->x + hspeed, self->y, solidOnly);
    const bool v = IsFree(self, self->x, self->y + vspeed, solidOnly);
    // All three places are tested with the old speeds before any setter runs. Blocked only
    // diagonally, as at a corner, both speeds turn round.
    const bool d = IsFree(self, self->x + hspeed, self->y + vspeed, solidOnly);
    if (!h) {
        self->SetHspeed(-hspeed);
        if (!v) self->SetVspeed(-vspeed);
    } else if (!v) {
        self->SetVspeed(-vspeed);
    } else if (!d) {
        self->SetHspeed(-hspeed);
        self->SetVspeed(-vspeed);
    }
}

void Move_Random(CObjectInstance* self, int hsnap, int vsnap, int tries) {
    if (!self) return;
    int width, height;
    Room_CurrentSize(&width, &height);
    int32_t left = 0, right = width, top = 0, bottom = height;
    // Any sprite or mask that exists gives the box its size, even one with no frames to test.
    SSpriteFacts facts;
    if (Instance_SpriteFacts(self->spriteIndex, &facts) ||
        Instance_SpriteFacts(self->maskIndex, &facts)) {
        self->RefreshBoundingBox();
        // The limits keep the box in the room. With x 100, box 92 to 107 and width 640, left is 8
        // and right 633; the greatest draw, 632, puts the right side at 639.
        left = Real_RoundToInt32(static_cast<double>(self->x) - self->bboxLeft);
        right = Real_RoundToInt32(static_cast<double>(width) + self->x - self->bboxRight);
        top = Real_RoundToInt32(static_cast<double>(self->y) - self->bboxTop);
        bottom = Real_RoundToInt32(static_cast<double>(height) + self->y - self->bboxBottom);
    }
    for (int attempt = 0; attempt < tries; ++attempt) {
        // x is drawn before y.
        const float gx = RandomCoordinate(left, right, hsnap);
        const float gy = RandomCoordinate(top, bottom, vsnap);
        // The snapped place is the one tested and taken. When every try is blocked, the instance
        // stays where it was.
        if (Place_Free(self, gx, gy)) {
            self->SetPosition(gx, gy);
            return;
        }
    }
}

void Command_MoveSnap(CObjectInstance* self, float hsnap, float vsnap) {
    if (!self) return;
    double x = self->x, y = self->y;
    if (hsnap > 0) x = SnappedCoordinate(x, hsnap);
    if (vsnap > 0) y = SnappedCoordinate(y, vsnap);
    self->SetPosition(static_cast<float>(x), static_cast<float>(y));
}

double Place_SnapDistance(double coordinate, double snap) {
    return std::fabs(coordinate - SnappedCoordinate(coordinate, snap));
}

bool Place_Snapped(const CObjectInstance* self, double hsnap, double vsnap) {
    if (!self) return false;
    // Each test asks for closeness, so a distance that is not a number fails it.
    if (hsnap > 0 && !(Place_SnapDistance(self->x, hsnap) < 0.001)) return false;
    return !(vsnap > 0) || Place_SnapDistance(self->y, vsnap) < 0.001;
}

void Move_Wrap(CObjectInstance* self, bool horizontal, bool vertical, double margin) {
    if (!self) return;
    int width, height;
    Room_CurrentSize(&width, &height);
    double x = self->x, y = self->y;
    if (horizontal) {
        // Shifts once per call, by the width plus both margins: with width 640 and margin 16, -20
        // becomes 652. An instance further out than one shift remains outside.
        if (x < -margin) x = x + width + 2 * margin;
        if (x > width + margin) x = x - width - 2 * margin;
    }
    if (vertical) {
        if (y < -margin) y = y + height + 2 * margin;
        if (y > height + margin) y = y - height - 2 * margin;
    }
    self->SetPosition(static_cast<float>(x), static_cast<float>(y));
}

void Command_MoveWrap(CObjectInstance* self, bool horizontal, bool vertical) {
    if (!self) return;
    int width, height;
    Room_CurrentSize(&width, &height);
    double w = 0, h = 0;
    SSpriteFacts facts;
    if (Instance_SpriteFacts(self->spriteIndex, &facts)) {
        w = static_cast<double>(facts.width) * self->imageXScale;
        h = static_cast<double>(facts.height) * self->imageYScale;
    }
    double x = self->x, y = self->y;
    // Wraps only an instance moving outward, by the room plus its scaled sprite size: with width
    // 640 and w 32, -1 moving left becomes 671, and 640 moving right becomes -32. Without a sprite
    // the size is 0.
    if (horizontal && self->hspeed < 0 && x < 0) x = x + width + w;
    if (horizontal && self->hspeed > 0 && x >= width) x = x - width - w;
    if (vertical && self->vspeed < 0 && y < 0) y = y + height + h;
    if (vertical && self->vspeed > 0 && y >= height) y = y - height - h;
    self->SetPosition(static_cast<float>(x), static_cast<float>(y));
}

void Command_MoveTowardsPoint(CObjectInstance* self, float x, float y, float speed) {
    if (!self) return;
    self->SetHspeed(x - self->x);
    self->SetVspeed(y - self->y);
    // The offsets to the point served as speeds only to give the heading, so the wanted speed must
    // be set last.
    self->SetSpeed(speed);
}
