// Reaching variables: one instance by variable id, the global list and its globalvar
// flags, other instances by target number (by id or by compiled slot), and the globals of
// a saved game.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CObjectInstance;
class CVariableList;
class IBuffer;
class TConsole;

// Targets: negative codes, 0 .. 99,999 an object index, 100,000 and up an instance id.
inline constexpr int32_t kTargetSelf = -1;
inline constexpr int32_t kTargetOther = -2;
inline constexpr int32_t kTargetAll = -3;
inline constexpr int32_t kTargetNoone = -4;
inline constexpr int32_t kTargetGlobal = -5;
inline constexpr int32_t kTargetNotWritten = -6;
inline constexpr int32_t kTargetLocal = -7;
inline constexpr int32_t kTargetFirstInstanceId = 100000;

// Ids below 10,000 go to the built-in variable's getter or setter, others to the instance's
// named-variable list. A write to an instance without a list is ignored (true); a read
// there follows the unset-variable rule.
bool Variable_GetInstanceVar(CObjectInstance* instance, int32_t id, int32_t index, VMValue* out);
bool Variable_SetInstanceVar(CObjectInstance* instance, int32_t id, int32_t index, VMValue* in);

// The global named-variable list.
CVariableList* Variable_Globals();
bool Variable_GetGlobalVar(int32_t id, int32_t index, VMValue* out);
void Variable_SetGlobalVar(int32_t id, int32_t index, VMValue* in);
bool Variable_IsGlobalDeclared(int32_t id);
// Marks a globalvar declaration; the global's value (added when missing), null below
// the named ids.
VMValue* Variable_DeclareGlobal(int32_t id);
int32_t Variable_GlobalDeclaredCount();

// The instance a read on the target reaches, or null.
CObjectInstance* Variable_FindReadTarget(int32_t target);
// Reads on the first instance of the target; false (and the lookup-failure flag set) when
// there is none.
bool Variable_GetOnTarget(int32_t target, int32_t id, int32_t index, VMValue* out);
// Writes on every instance of the target; a target with none raises "Unable to find any
// instance for object index '%d'". The result is the last setter's.
bool Variable_SetOnTargets(int32_t target, int32_t id, int32_t index, VMValue* in);
// How many instances a write on the target reaches (the same set Variable_SetOnTargets writes).
int Variable_CountWriteTargets(int32_t target);
// The same by compiled slot, for compiled code. The slot write never reports.
bool Variable_GetSlotOnTarget(int32_t target, int32_t slot, int32_t index, VMValue* out);
bool Variable_SetSlotOnTargets(int32_t target, int32_t slot, int32_t index, VMValue* in);

// The compiled game's global slots (compiled code indexes them itself): a new zeroed array
// of the descriptor's count, replacing any previous one.
void Variable_AllocGlobalSlots(int32_t count);
// Kept where inline readers of the slots reach them with no call.
struct SGlobalSlots {
    VMValue* values = nullptr;
    int32_t count = 0;
};
extern SGlobalSlots g_GlobalSlots;
inline VMValue* Variable_GlobalSlots() {
    return g_GlobalSlots.values;
}
inline int32_t Variable_GlobalSlotCount() {
    return g_GlobalSlots.count;
}

// The variables in an error report: the running code's locals, self's named variables and
// the globals, each after a rule of 92 '-' and its heading; an empty or absent list prints
// nothing.
void Variable_DumpForReport(TConsole& console, const CVariableList* locals,
                            const CVariableList* self);

// Game preparation: a new empty global list and 10,000 clear globalvar flags.
void Variable_InitGlobals();
// The globals section of a saved game: the list, the flag count, the flags.
void Variable_SaveGlobals(IBuffer* buffer);
// False when the buffer ends early; the globals are then as before.
bool Variable_LoadGlobals(IBuffer* buffer);
// The same in two halves, so a whole saved game can be read before any of it is applied:
// the read fills the staging record (false and an empty record when the buffer ends
// early), the apply swaps it in and empties it, the discard releases it.
struct SSavedGlobals {
    CVariableList* list = nullptr;
    uint8_t* flags = nullptr;  // memory-manager block
    int32_t length = 0;
};
bool Variable_ReadGlobals(IBuffer* buffer, SSavedGlobals* saved);
void Variable_ApplyGlobals(SSavedGlobals* saved);
void Variable_DiscardGlobals(SSavedGlobals* saved);
// Shut-down: the built-in table, the global list, the flags and the global slots.
void Variable_FreeAll();
