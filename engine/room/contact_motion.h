// Motion that depends on collisions and the room: moving to contact or out of collisions,
// bouncing, random free places, grid snapping, wrapping and heading for a point.
#pragma once

class CObjectInstance;

inline constexpr int kContactUnlimitedSteps = 1000;
inline constexpr int kMoveRandomTries = 100;

// One-pixel steps in the direction until the next one is blocked; maximum 0 or less is
// 1000 steps. Nothing moves when the start is blocked. solidOnly: place_free, else
// place_empty.
void Move_Contact(CObjectInstance* self, double direction, double maximum, bool solidOnly);
// Steps while the place is not free, up to the limit; true when the end is free.
bool Move_Outside(CObjectInstance* self, double direction, double maximum, bool solidOnly);
// move_contact: contact when free of solids, else outside, both without a limit.
void Move_ContactOrOutside(CObjectInstance* self, double direction);
// Advanced: a new direction from the free angles around the heading; otherwise hspeed and
// vspeed negated by which of the three places one step on are blocked.
void Move_Bounce(CObjectInstance* self, bool advanced, bool solidOnly);
// Up to `tries` tries at a random place inside the room, snapped, that is free of solids;
// self stays put when none is.
void Move_Random(CObjectInstance* self, int hsnap, int vsnap, int tries = kMoveRandomTries);
// Each axis with a snap above 0 goes to the nearest multiple.
void Command_MoveSnap(CObjectInstance* self, float hsnap, float vsnap);
// The form compiled code calls for move_snap.
inline void F_MoveSnap_Direct(CObjectInstance* self, float hsnap, float vsnap) {
    Command_MoveSnap(self, hsnap, vsnap);
}
// |coordinate - the nearest multiple of snap|: not a number for an infinite snap.
double Place_SnapDistance(double coordinate, double snap);
bool Place_Snapped(const CObjectInstance* self, double hsnap, double vsnap);
// move_wrap: across the room's sides with a margin.
void Move_Wrap(CObjectInstance* self, bool horizontal, bool vertical, double margin);
// The action form: by the sprite size, in the direction of motion only.
void Command_MoveWrap(CObjectInstance* self, bool horizontal, bool vertical);
void Command_MoveTowardsPoint(CObjectInstance* self, float x, float y, float speed);

// The running room's size; 0 by 0 without a room.
void Room_CurrentSize(int* width, int* height);
