// The game group's registrar: every builtin in its fixed order, the motion-planning group
// at its place after path_end.
#include "engine/run/game_functions.h"

#include "engine/motion/motion_functions.h"
#include "engine/room/game_function_support.h"
#include "engine/room/motion_instances.h"
#include "engine/room/transition_functions.h"
#include "engine/save/save_functions.h"

// Registers one ordered group of builtins by walking a constant table and handing each row's name,
// function and argument count to Code_Function_Register. A single row with a null name marks the
// spot where MP_RegisterFunctions adds its own builtins, between path_end and collision_point. The
// motion hooks are installed once the walk is done. Builtins are bound by index, so adding,
// removing or moving a row shifts the index of everything registered after it, here and in the
// groups that follow.
void InitGameFunctions() {
    struct SEntry {
        const char* name;  // null: the mp_ group goes here
        TBuiltinFunction function;
        // Handed on with the function at registration, from 0 for path_end up to 10 for
        // rectangle_in_triangle. The marker row's 0 is never read.
        int argCount;
    };
    // Row order is registration order. With n mp_ builtins, collision_point is registered 22 + n
    // places after move_random: 22 rows stand before the marker, then the n builtins. move_bounce
    // and move_bounce_solid share one function but keep a row each, because each name needs its
    // own index.
    static constexpr SEntry kEntries[] = {
        {"move_random", F_MoveRandom, 2},
        {"place_free", F_PlaceFree, 2},
        {"place_empty", F_PlaceEmpty, 2},
        {"place_meeting", F_PlaceMeeting, 3},
        {"place_snapped", F_PlaceSnapped, 2},
        {"move_snap", F_MoveSnap, 2},
        {"move_towards_point", F_MoveTowardsPoint, 3},
        {"move_contact", F_MoveContact, 1},
        {"move_contact_solid", F_MoveContactSolid, 2},
        {"move_contact_all", F_MoveContactAll, 2},
        {"move_outside_solid", F_MoveOutsideSolid, 2},
        {"move_outside_all", F_MoveOutsideAll, 2},
        {"move_bounce", F_MoveBounceSolid, 1},
        {"move_bounce_solid", F_MoveBounceSolid, 1},
        {"move_bounce_all", F_MoveBounceAll, 1},
        {"move_wrap", F_MoveWrap, 3},
        {"motion_set", F_MotionSet, 2},
        {"motion_add", F_MotionAdd, 2},
        {"distance_to_point", F_DistanceToPoint, 2},
        {"distance_to_object", F_DistanceToObject, 1},
        {"path_start", F_PathStart, 4},
        {"path_end", F_PathEnd, 0},
        {nullptr, nullptr, 0},  // the mp_ builtins
        {"collision_point", F_CollisionPoint, 5},
        {"collision_rectangle", F_CollisionRectangle, 7},
        {"collision_circle", F_CollisionCircle, 6},
        {"collision_ellipse", F_CollisionEllipse, 7},
        {"collision_line", F_CollisionLine, 7},
        {"instance_find", F_InstanceFind, 2},
        {"instance_exists", F_InstanceExists, 1},
        {"instance_number", F_InstanceNumber, 1},
        {"instance_position", F_InstancePosition, 3},
        {"instance_nearest", F_InstanceNearest, 3},
        {"instance_furthest", F_InstanceFurthest, 3},
        {"instance_place", F_InstancePlace, 3},
        {"instance_create", F_InstanceCreate, 3},
        {"instance_copy", F_InstanceCopy, 1},
        {"instance_change", F_InstanceChange, 2},
        {"instance_destroy", F_InstanceDestroy, 0},
        {"instance_sprite", F_InstanceSprite, 1},
        {"position_empty", F_PositionEmpty, 2},
        {"position_meeting", F_PositionMeeting, 3},
        {"position_destroy", F_PositionDestroy, 2},
        {"position_change", F_PositionChange, 4},
        {"instance_deactivate_all", F_InstanceDeactivateAll, 1},
        {"instance_deactivate_object", F_InstanceDeactivateObject, 1},
        {"instance_deactivate_region", F_InstanceDeactivateRegion, 6},
        {"instance_activate_all", F_InstanceActivateAll, 0},
        {"instance_activate_object", F_InstanceActivateObject, 1},
        {"instance_activate_region", F_InstanceActivateRegion, 5},
        {"room_goto", F_RoomGoto, 1},
        {"room_goto_previous", F_RoomGotoPrevious, 0},
        {"room_goto_next", F_RoomGotoNext, 0},
        {"room_previous", F_RoomPrevious, 1},
        {"room_next", F_RoomNext, 1},
        {"room_restart", F_RoomRestart, 0},
        {"game_end", F_GameEnd, 0},
        {"game_restart", F_GameRestart, 0},
        {"game_load", F_GameLoad, 1},
        {"game_save", F_GameSave, 1},
        {"game_save_buffer", F_GameSaveBuffer, 1},
        {"game_load_buffer", F_GameLoadBuffer, 1},
        {"transition_define", F_TransitionDefine, 2},
        {"transition_exists", F_TransitionExists, 1},
        {"sleep", F_Sleep, 1},
        {"point_in_rectangle", F_PointInRectangle, 6},
        {"point_in_triangle", F_PointInTriangle, 8},
        {"point_in_circle", F_PointInCircle, 5},
        {"rectangle_in_rectangle", F_RectangleInRectangle, 8},
        {"rectangle_in_triangle", F_RectangleInTriangle, 10},
        {"rectangle_in_circle", F_RectangleInCircle, 7},
    };
    for (const SEntry& entry : kEntries) {
        // Only the name is tested, so the marker's null function never reaches
        // Code_Function_Register.
        if (entry.name)
            Code_Function_Register(entry.name, entry.function, entry.argCount);
        else
            MP_RegisterFunctions();
    }
    // Kept inside the registrar so that whoever registers the mp_ builtins also gets their hooks.
    // Builtins are freed and registered again on each pass of the restart loop, and this call is
    // then repeated with them.
    Room_InstallMotionHooks();
}
