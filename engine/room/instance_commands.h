// The commands that change the running room's population: create, destroy, copy, change,
// deactivate and activate, and the room goto family that sets the pending room code.
#pragma once

#include <cstdint>
#include <vector>

class CObjectInstance;
struct VMValue;

// A new instance whose Create event has run; null (with a non-fatal error) when the object
// does not exist or no room is current.
CObjectInstance* Command_InstanceCreate(int32_t object, float x, float y);
// The Destroy event once, then the mark; the room frees it later.
void Command_InstanceDestroy(CObjectInstance* instance);
void Command_InstanceChange(CObjectInstance* instance, int32_t object, bool perform);
// A copy of self with a new id; answers the id (-4 without a room).
int32_t Command_InstanceCopy(CObjectInstance* self, bool perform);

// Deactivating and activating are queued on the activation-change list.
void Instance_Deactivate(CObjectInstance* instance);
void Instance_Activate(CObjectInstance* instance);
void Command_DeactivateAll(CObjectInstance* self, bool notSelf);
void Command_ActivateAll();
// Target: -1 self, -2 other, -3 all, above 99999 an id, else an object with descendants.
void Command_DeactivateObject(CObjectInstance* self, CObjectInstance* other, int32_t target);
void Command_ActivateObject(CObjectInstance* self, CObjectInstance* other, int32_t target);

// A world frozen around one instance in one call: the ids a `with (all)` visits (the room's
// list from its end), leaving out the keeper's id, then Command_DeactivateAll(keeper, true).
void Command_FreezeAllBut(CObjectInstance* keeper, std::vector<double>* ids);
// Command_ActivateObject for each value as instance_activate_object reads it, in turn; false,
// with nothing done, when a value is not a number (the builtin's call then reports it).
bool Command_ActivateEach(CObjectInstance* self, CObjectInstance* other, const VMValue* values,
                          int count);

// The region is [left, left + width] x [top, top + height]: inside deactivates (activates)
// the instances in it, otherwise those outside it. With notSelf self stays active.
void Command_DeactivateRegion(CObjectInstance* self, float left, float top, float width,
                              float height, bool inside, bool notSelf);
void Command_ActivateRegion(float left, float top, float width, float height, bool inside);

// Every instance of the active list whose precise point test holds, in list order.
void Command_PositionDestroy(float x, float y);
void Command_PositionChange(float x, float y, int32_t object, bool perform);
// A sprite that does not exist is a non-fatal error.
void Command_InstanceSetSprite(CObjectInstance* instance, int32_t sprite);

// The forms compiled code calls: the new id or -1, and destroying self.
int32_t F_InstanceCreate_Direct(float x, float y, int32_t object);
void F_InstanceDestroy_Direct(CObjectInstance* self);

// A room that does not exist is a fatal error and ends the run (-400).
void Command_RoomGoto(int32_t room);
void Command_RoomGotoNext();
// The form compiled code calls.
void F_RoomGotoNext_Direct();
void Command_RoomGotoPrevious();
void Command_RoomRestart();
void F_GameEnd_Direct();
void F_GameRestart_Direct();
