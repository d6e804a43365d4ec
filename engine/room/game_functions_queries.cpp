// The game group's collision and instance queries.
#include "engine/room/game_function_support.h"
#include "engine/room/instance_queries.h"
#include "engine/room/placing.h"

namespace {
// Unpacks script arguments for the collision and instance queries, hands them to the engine call
// that does the search, and writes the answer back as a real or a boolean. Each wrapper first
// checks the argument count and returns with the result unwritten when there are too few, so the
// caller's initial value stands. Ids and counts go out as reals, which hold any int32_t exactly.
// Target arguments are converted in two ways: the collision queries and the instance count use
// GameArg_Nearest, the other queries GameArg_Trunc, so a fractional index need not name the same
// object in both.
void SetId(VMValue* result, int32_t id) {
    VMValue_SetReal(result, id);
}
}  // namespace

void F_CollisionPoint(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                      VMValue* args) {
    // The highest index read below is 4, so five arguments must be there; the other guards follow
    // the same rule.
    if (argc < 5) return;
    SetId(result, Collision_FindPoint(self, GameArg_Real(args, 0), GameArg_Real(args, 1),
                                      GameArg_Nearest(args, 2), GameArg_Flag(args, 3),
                                      GameArg_Flag(args, 4)));
}

// Four coordinates come first, which puts the target at index 4 and the two flags at 5 and 6.
void F_CollisionRectangle(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                          VMValue* args) {
    if (argc < 7) return;
    SetId(result, Collision_FindRectangle(self, GameArg_Real(args, 0), GameArg_Real(args, 1),
                                          GameArg_Real(args, 2), GameArg_Real(args, 3),
                                          GameArg_Nearest(args, 4), GameArg_Flag(args, 5),
                                          GameArg_Flag(args, 6)));
}

// One real fewer than the rectangle, so the target moves down to index 3 and six arguments are
// enough.
void F_CollisionCircle(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                       VMValue* args) {
    if (argc < 6) return;
    SetId(result, Collision_FindCircle(self, GameArg_Real(args, 0), GameArg_Real(args, 1),
                                       GameArg_Real(args, 2), GameArg_Nearest(args, 3),
                                       GameArg_Flag(args, 4), GameArg_Flag(args, 5)));
}

void F_CollisionEllipse(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                        VMValue* args) {
    if (argc < 7) return;
    SetId(result, Collision_FindEllipse(self, GameArg_Real(args, 0), GameArg_Real(args, 1),
                                        GameArg_Real(args, 2), GameArg_Real(args, 3),
                                        GameArg_Nearest(args, 4), GameArg_Flag(args, 5),
                                        GameArg_Flag(args, 6)));
}

// Takes its arguments in the same layout as the rectangle and the ellipse; keep the three in step.
void F_CollisionLine(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                     VMValue* args) {
    if (argc < 7) return;
    SetId(result,
          Collision_FindLine(self, GameArg_Real(args, 0), GameArg_Real(args, 1),
                             GameArg_Real(args, 2), GameArg_Real(args, 3), GameArg_Nearest(args, 4),
                             GameArg_Flag(args, 5), GameArg_Flag(args, 6)));
}

void F_InstanceFind(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    // Both arguments are cut to whole numbers, so 2.7 is read as 2.
    SetId(result, Instance_Find(GameArg_Trunc(args, 0), GameArg_Trunc(args, 1)));
}

void F_InstanceExists(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                      VMValue* args) {
    if (argc < 1) return;
    // Self and other go along with the target, and the answer is written as a boolean rather than
    // an id.
    GameResult_Bool(result, F_InstanceExists_Direct(self, other, GameArg_Trunc(args, 0)));
}

void F_InstanceNumber(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                      VMValue* args) {
    if (argc < 1) return;
    // The target is read with GameArg_Nearest here, unlike in F_InstanceExists above: changing it
    // would alter which object a fractional index counts.
    VMValue_SetReal(result, F_InstanceNumber_Direct(self, other, GameArg_Nearest(args, 0)));
}

void F_InstancePosition(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                        VMValue* args) {
    if (argc < 3) return;
    SetId(result,
          Instance_Position(GameArg_Real(args, 0), GameArg_Real(args, 1), GameArg_Trunc(args, 2)));
}

void F_InstanceNearest(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args) {
    if (argc < 3) return;
    SetId(result,
          Instance_Nearest(GameArg_Real(args, 0), GameArg_Real(args, 1), GameArg_Trunc(args, 2)));
}

void F_InstanceFurthest(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                        VMValue* args) {
    if (argc < 3) return;
    SetId(result,
          Instance_Furthest(GameArg_Real(args, 0), GameArg_Real(args, 1), GameArg_Trunc(args, 2)));
}

// Needs self for the search, where the position, nearest and furthest queries work from the
// coordinates and target alone.
void F_InstancePlace(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                     VMValue* args) {
    if (argc < 3) return;
    SetId(result, Instance_Place(self, GameArg_Real(args, 0), GameArg_Real(args, 1),
                                 GameArg_Trunc(args, 2)));
}

void F_PositionEmpty(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    // No target is read, so two arguments are enough and neither self nor other is passed on.
    GameResult_Bool(result, Position_Empty(GameArg_Real(args, 0), GameArg_Real(args, 1)));
}

void F_PositionMeeting(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                       VMValue* args) {
    if (argc < 3) return;
    GameResult_Bool(result, Position_Meeting(self, other, GameArg_Real(args, 0),
                                             GameArg_Real(args, 1), GameArg_Trunc(args, 2)));
}
