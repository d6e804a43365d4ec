// What the game group's builtin files share: the builtin signature as a function type,
// argument conversions, and the builtins each file defines for the registrar.
#pragma once

#include <cstdint>

#include "engine/code/code_function.h"

// The builtin signature, to declare builtins with.
using FGameBuiltin = void(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                          VMValue* args);

// Neither this nor the other readers below compares the index with argc, so a builtin checks argc
// first and returns when an argument it needs wasn't given.
inline double GameArg_Real(VMValue* args, int index) {
    return Code_GetArgReal(args, index);
}
// Narrows to float, which is exact for whole numbers only up to 16777216: 16777217 comes out as
// 16777216. Builtins that must keep the full double use GameArg_Real.
inline float GameArg_Float(VMValue* args, int index) {
    return static_cast<float>(Code_GetArgReal(args, index));
}
// This and GameArg_Trunc take different conversions, so swapping one for the other can change
// which index a fractional argument selects.
inline int32_t GameArg_Nearest(VMValue* args, int index) {
    return Code_GetArgRoundedInt(args, index);
}
inline int32_t GameArg_Trunc(VMValue* args, int index) {
    return Code_GetArgInt(args, index);
}
// The cut is at one half and not at zero: 0.5 and 1 are true, while 0.4, -1 and NaN are false.
inline bool GameArg_Flag(VMValue* args, int index) {
    return Code_GetArgReal(args, index) >= 0.5;
}
// Scripts get their truth values as the reals 1.0 and 0.0, which GameArg_Flag reads back as the
// same bool.
inline void GameResult_Bool(VMValue* result, bool value) {
    VMValue_SetReal(result, value ? 1.0 : 0.0);
}

// game_functions_motion.cpp
FGameBuiltin F_MoveRandom, F_PlaceFree, F_PlaceEmpty, F_PlaceMeeting, F_PlaceSnapped, F_MoveSnap,
    F_MoveTowardsPoint, F_MoveContact, F_MoveContactSolid, F_MoveContactAll, F_MoveOutsideSolid,
    F_MoveOutsideAll, F_MoveBounceSolid, F_MoveBounceAll, F_MoveWrap, F_MotionSet, F_MotionAdd,
    F_DistanceToPoint, F_DistanceToObject, F_PathStart, F_PathEnd;

// game_functions_queries.cpp
FGameBuiltin F_CollisionPoint, F_CollisionRectangle, F_CollisionCircle, F_CollisionEllipse,
    F_CollisionLine, F_InstanceFind, F_InstanceExists, F_InstanceNumber, F_InstancePosition,
    F_InstanceNearest, F_InstanceFurthest, F_InstancePlace, F_PositionEmpty, F_PositionMeeting;

// game_functions_instances.cpp
FGameBuiltin F_InstanceCreate, F_InstanceCopy, F_InstanceChange, F_InstanceDestroy,
    F_InstanceSprite, F_PositionDestroy, F_PositionChange, F_InstanceDeactivateAll,
    F_InstanceDeactivateObject, F_InstanceDeactivateRegion, F_InstanceActivateAll,
    F_InstanceActivateObject, F_InstanceActivateRegion;

// game_functions_rooms.cpp
FGameBuiltin F_RoomGoto, F_RoomGotoPrevious, F_RoomGotoNext, F_RoomPrevious, F_RoomNext,
    F_RoomRestart, F_GameEnd, F_GameRestart, F_Sleep;

// game_functions_geometry.cpp
FGameBuiltin F_PointInRectangle, F_PointInTriangle, F_PointInCircle, F_RectangleInRectangle,
    F_RectangleInTriangle, F_RectangleInCircle;
