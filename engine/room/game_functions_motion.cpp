// The game group's motion builtins: free places, contact, outside and bounce motion,
// snapping, wrapping, motion setters, distances and starting paths.
#include "engine/object/object_instance.h"
#include "engine/room/contact_motion.h"
#include "engine/room/game_function_support.h"
#include "engine/room/instance_queries.h"
#include "engine/room/placing.h"

// Only the argument count is checked here; self is passed on as it is. The same goes for the snap,
// towards, contact, outside, bounce and wrap builtins below.
void F_MoveRandom(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    // Both arguments become whole numbers before the call, so fractions never reach Move_Random.
    Move_Random(self, GameArg_Nearest(args, 0), GameArg_Nearest(args, 1));
}

void F_PlaceFree(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                 VMValue* args) {
    // Without a caller there is no shape to place, and the result stays as the caller of the
    // builtin left it, which is not the same as answering 0.
    if (argc < 2 || !self) return;
    // The position is narrowed to float before the test, as in F_PlaceEmpty, while F_PlaceMeeting
    // keeps it double. A coordinate a float can't hold may thus be tested at slightly different
    // places.
    GameResult_Bool(result, Place_Free(self, GameArg_Float(args, 0), GameArg_Float(args, 1)));
}

void F_PlaceEmpty(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                  VMValue* args) {
    if (argc < 2 || !self) return;
    GameResult_Bool(result, Place_Empty(self, GameArg_Float(args, 0), GameArg_Float(args, 1)));
}

void F_PlaceMeeting(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                    VMValue* args) {
    if (argc < 3 || !self) return;
    // other is passed too, beside the object argument, which is read with GameArg_Nearest.
    // F_DistanceToObject reads its own with GameArg_Trunc.
    GameResult_Bool(result, Place_Meeting(self, other, GameArg_Real(args, 0), GameArg_Real(args, 1),
                                          GameArg_Nearest(args, 2)));
}

void F_PlaceSnapped(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                    VMValue* args) {
    if (argc < 2 || !self) return;
    // Both steps stay doubles here, whereas F_MoveSnap narrows its two to float: a step such as
    // 0.1 is not quite the same number in the two.
    GameResult_Bool(result, Place_Snapped(self, GameArg_Real(args, 0), GameArg_Real(args, 1)));
}

void F_MoveSnap(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    Command_MoveSnap(self, GameArg_Float(args, 0), GameArg_Float(args, 1));
}

void F_MoveTowardsPoint(VMValue*, CObjectInstance* self, CObjectInstance*, int argc,
                        VMValue* args) {
    if (argc < 3) return;
    // Three floats in script order. The third is required, so a call giving only the point moves
    // nothing.
    Command_MoveTowardsPoint(self, GameArg_Float(args, 0), GameArg_Float(args, 1),
                             GameArg_Float(args, 2));
}

void F_MoveContact(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    // Passes a single figure and has no solid or all variant, unlike the pairs that follow.
    Move_ContactOrOutside(self, GameArg_Float(args, 0));
}

void F_MoveContactSolid(VMValue*, CObjectInstance* self, CObjectInstance*, int argc,
                        VMValue* args) {
    if (argc < 2) return;
    // The last argument is the only difference from F_MoveContactAll: true here, false there. The
    // outside and bounce pairs are split the same way, so a change in the shared Move function
    // reaches both builtins of its pair.
    Move_Contact(self, GameArg_Float(args, 0), GameArg_Float(args, 1), true);
}

void F_MoveContactAll(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    Move_Contact(self, GameArg_Float(args, 0), GameArg_Float(args, 1), false);
}

void F_MoveOutsideSolid(VMValue*, CObjectInstance* self, CObjectInstance*, int argc,
                        VMValue* args) {
    if (argc < 2) return;
    // Takes the same two figures as F_MoveContactSolid, in the same order, but goes to
    // Move_Outside.
    Move_Outside(self, GameArg_Float(args, 0), GameArg_Float(args, 1), true);
}

void F_MoveOutsideAll(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    Move_Outside(self, GameArg_Float(args, 0), GameArg_Float(args, 1), false);
}

void F_MoveBounceSolid(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    // The script's flag comes first and the fixed solid choice second; both are bools, so swapping
    // them would still compile.
    Move_Bounce(self, GameArg_Flag(args, 0), true);
}

void F_MoveBounceAll(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    Move_Bounce(self, GameArg_Flag(args, 0), false);
}

void F_MoveWrap(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 3) return;
    // Two flags, each true from 0.5 up, then a float; all three are required.
    Move_Wrap(self, GameArg_Flag(args, 0), GameArg_Flag(args, 1), GameArg_Float(args, 2));
}

void F_MotionSet(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2 || !self) return;
    // The direction is reduced as the real it is; only the stored fields are floats.
    self->SetDirection(GameArg_Real(args, 0));
    // The speed is narrowed before the setter sees it, unlike the direction above and unlike both
    // figures of F_MotionAdd.
    self->SetSpeed(GameArg_Float(args, 1));
}

void F_MotionAdd(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2 || !self) return;
    // Adds to the motion the instance has, where F_MotionSet replaces it. Both figures stay
    // doubles up to the call.
    self->AddMotion(GameArg_Real(args, 0), GameArg_Real(args, 1));
}

void F_DistanceToPoint(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                       VMValue* args) {
    if (argc < 2 || !self) return;
    // The point is not narrowed, so the distance is worked out from the doubles the script gave.
    VMValue_SetReal(result, Distance_ToPoint(self, GameArg_Real(args, 0), GameArg_Real(args, 1)));
}

void F_DistanceToObject(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                        VMValue* args) {
    // Only the count is checked, unlike in F_DistanceToPoint: a null self still reaches
    // Distance_ToObject, and its answer is written.
    if (argc < 1) return;
    VMValue_SetReal(result, Distance_ToObject(self, other, GameArg_Trunc(args, 0)));
}

void F_PathStart(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 4 || !self) return;
    // StartPath takes its arguments in another order than the script: the script's third goes
    // last, and its fourth goes before that, inverted. A fourth argument of 1 is passed as false,
    // and 0 as true. The 1.0 and 0.0 between are fixed, not open to the script.
    self->StartPath(GameArg_Nearest(args, 0), GameArg_Float(args, 1), 1.0f, 0.0f,
                    !GameArg_Flag(args, 3), GameArg_Nearest(args, 2));
}

void F_PathEnd(VMValue*, CObjectInstance* self, CObjectInstance*, int, VMValue*) {
    // A path is ended by starting path -1 at speed 0, through the same method that starts one, so
    // StartPath must go on accepting -1.
    if (self) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}
