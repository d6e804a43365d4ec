// Instance and sprite actions: destroying self, creating instances (with motion, or one of
// four objects at random), changing object, destroying at a point, sprite settings.
#include <string>

#include "engine/action/action_builtins.h"
#include "engine/action/action_functions.h"
#include "engine/code/code_error.h"
#include "engine/code/random.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_table.h"
#include "engine/room/instance_commands.h"

namespace {

// An instance of the object at (x, y), relative to self when asked; its motion is given
// before its Create event runs, so that event sees it.
CObjectInstance* CreateObject(CObjectInstance* self, int32_t object, float x, float y,
                              const float* speed, const float* direction) {
    if (!Object_IsDefined(object)) {
        Code_Error_Report("Creating instance for non-existing object: " + std::to_string(object),
                          false);
        // Callers get null both for an undefined object, which is reported, and for a missing
        // room, which is not.
        return nullptr;
    }
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return nullptr;
    Action_RelativePoint(self, &x, &y);
    CObjectInstance* made = Room_AddInstance(room, x, y, object);
    // A null pointer leaves the motion as the new instance has it, while a pointer to 0 still sets
    // 0.
    if (speed) made->SetSpeed(*speed);
    if (direction) made->SetDirection(*direction);
    // The new instance fills both instance arguments, so its creator is not handed to the Create
    // event.
    PerformInstanceEvent(made, made, kEventCreate, 0);
    return made;
}

CObjectInstance* Action_CreateObject(CObjectInstance* self, int32_t object, float x, float y) {
    return CreateObject(self, object, x, y, nullptr, nullptr);
}

CObjectInstance* Action_CreateObjectMotion(CObjectInstance* self, int32_t object, float x, float y,
                                           float speed, float direction) {
    return CreateObject(self, object, x, y, &speed, &direction);
}

}  // namespace

void F_ActionKillObject_Direct(CObjectInstance* self) {
    Command_InstanceDestroy(self);
}

CODE_BUILTIN(F_ActionKillObject) {
    F_ActionKillObject_Direct(self);
    // The result is set only in the builtin form; the direct form returns nothing.
    VMValue_SetReal(result, 0.0);
}

CODE_BUILTIN(F_ActionCreateObject) {
    // Object indices are truncated where sprite indices are rounded: 2.7 names object 2.
    Action_CreateObject(self, ActionTruncated(args, 0), ActionFloat(args, 1), ActionFloat(args, 2));
}

CODE_BUILTIN(F_ActionCreateObjectMotion) {
    Action_CreateObjectMotion(self, ActionTruncated(args, 0), ActionFloat(args, 1),
                              ActionFloat(args, 2), ActionFloat(args, 3), ActionFloat(args, 4));
}

CODE_BUILTIN(F_ActionCreateObjectRandom) {
    int32_t objects[4];
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        objects[i] = ActionTruncated(args, i);
        any = any || Object_IsDefined(objects[i]);
    }
    // The loop below ends only on a defined object, so without this return four undefined ones
    // would keep it running forever.
    if (!any) return;
    uint32_t pick = 0;
    // Draws again until the slot holds a defined object, which shares the chance equally among the
    // defined slots. If one slot is undefined and the others hold 5, 5 and 8, object 5 comes up
    // two times in three.
    do {
        pick = Random_IntBelow(4);
    } while (!Object_IsDefined(objects[pick]));
    Action_CreateObject(self, objects[pick], ActionFloat(args, 4), ActionFloat(args, 5));
}

CODE_BUILTIN(F_ActionChangeObject) {
    Command_InstanceChange(self, ActionTruncated(args, 0), ActionFlag(args, 1));
}

CODE_BUILTIN(F_ActionKillPosition) {
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    Command_PositionDestroy(x, y);
}

CODE_BUILTIN(F_ActionSetSprite) {
    if (!self) return;
    Command_InstanceSetSprite(self, ActionRounded(args, 0));
    const float scale = ActionFloat(args, 1);
    // A scale of 0 or less keeps both current scales; only the sprite changes.
    if (scale > 0) {
        self->SetImageXScale(scale);
        self->SetImageYScale(scale);
    }
}

CODE_BUILTIN(F_ActionSpriteSet) {
    if (!self) return;
    Command_InstanceSetSprite(self, ActionRounded(args, 0));
    const float subimage = ActionFloat(args, 1);
    // A negative subimage keeps the current image, but the speed below is set in either case.
    if (subimage >= 0) self->imageIndex = subimage;
    self->imageSpeed = ActionFloat(args, 2);
}

CODE_BUILTIN(F_ActionSpriteTransform) {
    if (!self) return;
    self->SetImageXScale(ActionFloat(args, 0));
    self->SetImageYScale(ActionFloat(args, 1));
    self->SetImageAngle(ActionFloat(args, 2));
    const double mirror = ActionReal(args, 3);
    // Mirroring negates the scale set just above, so it has to come after it: scale 2 with mirror
    // 1 gives -2, and running the action again gives -2 once more instead of flipping back. Mirror
    // 3 turns both axes; a value such as 1.5 matches nothing and mirrors neither.
    if (mirror == 1.0 || mirror == 3.0) self->SetImageXScale(-self->imageXScale);
    if (mirror == 2.0 || mirror == 3.0) self->SetImageYScale(-self->imageYScale);
}

CODE_BUILTIN(F_ActionSpriteColor) {
    if (!self) return;
    // Both values replace the old ones; relative mode is not consulted.
    self->imageBlend = ActionRounded(args, 0);
    self->imageAlpha = ActionFloat(args, 1);
}
