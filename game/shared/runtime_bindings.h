// How the runtime finds what a name stands for: the gathered names with their slots and
// reference records, found by the name's text once per call site; a name the build did not
// gather is added on first use, its variable slots taken from a spare range.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/loader/compiled_game.h"
#include "engine/object/instance_variables.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_builtin_table.h"
#include "game/shared/runtime.h"

namespace gm {

struct SBinding {
    uint64_t key = 0;
    const char* name = nullptr;  // null: an empty entry of the table
    int32_t instanceSlot = -1;   // -1 none; kSlotUnassigned for a name met at run time
    int32_t globalSlot = -1;
    SCompiledVarRef* variable = nullptr;
    SCompiledFuncRef* function = nullptr;
    // The slot a game variable (not a built-in one) of this name reads and writes, worked out
    // on its first use in that role and again after each load; -1 where it has none.
    int32_t gameInstanceSlot = kSlotUnresolved;
    int32_t gameGlobalSlot = kSlotUnresolved;
    // The getter of the built-in variable of this name, null for any other name; worked out
    // on its first read and again after each load.
    PFUNC_VARIABLE_GET getter = nullptr;
    bool getterKnown = false;
    // The instance's field the getter reads and nothing else (x, y, the sprite and image
    // fields: the built-in reads game code makes most), read where it lies; worked out with
    // the getter, none for any other getter.
    SPlainGetterField field;
};

inline constexpr int32_t kSlotUnassigned = -2;

// Whether a variable id is a built-in variable's index.
inline bool IsBuiltInVariable(int32_t id) {
    return id >= 0 && id < kVariableBuiltinLimit;
}
// Slots past the gathered ones, for names the build missed (a name built at run time).
inline constexpr int32_t kSpareSlots = 128;

// The binding of a name, found by its text; a call site that has not yet resolved its name
// keeps what was found. Bindings live as long as the process.
SBinding& LookUpBinding(const Name& name);
inline SBinding& Binding(const Name& name) {
    const SNameSite* site = name.Site();
    if (site && site->text == name.Text()) [[likely]]
        return *site->binding;
    return LookUpBinding(name);
}
// The variable id (a built-in variable's index, else the named id), looked up when the
// loader has not bound it yet.
int32_t BoundVariable(SBinding& binding);
// The function id the loader bound (-1 when the name is no function), looked up when not
// bound yet.
int32_t LookUpFunction(SBinding& binding);
inline int32_t BoundFunction(SBinding& binding) {
    const int32_t id = binding.function->id;
    return id >= 0 ? id : LookUpFunction(binding);
}
// The name's slot in instances and in the global slots: a name missed by the build takes a
// spare slot on its first use in that role; -1 for a name with none (spares used up).
int32_t InstanceSlotOf(SBinding& binding);
int32_t GlobalSlotOf(SBinding& binding);

// The game slots of the name as Get and Set on an instance, and Global and SetGlobal, reach
// them: -1 for a built-in variable, or for one left without a slot.
int32_t ResolveGameSlots(SBinding& binding, bool global);
inline int32_t GameInstanceSlot(SBinding& binding) {
    if (binding.gameInstanceSlot == kSlotUnresolved) [[unlikely]]
        return ResolveGameSlots(binding, false);
    return binding.gameInstanceSlot;
}
PFUNC_VARIABLE_GET ResolveBuiltInGetter(SBinding& binding);
inline PFUNC_VARIABLE_GET BuiltInGetter(SBinding& binding) {
    if (!binding.getterKnown) [[unlikely]]
        return ResolveBuiltInGetter(binding);
    return binding.getter;
}
inline int32_t GameGlobalSlot(SBinding& binding) {
    if (binding.gameGlobalSlot == kSlotUnresolved) [[unlikely]]
        return ResolveGameSlots(binding, true);
    return binding.gameGlobalSlot;
}

// What the descriptor hands the loader: slot counts and the null-terminated tables. Handing
// them over marks every name's game slots for working out again, as the load binds the ids.
int32_t InstanceSlotCount();
int32_t GlobalSlotCount();
SCompiledVarRef** VariableRefs();
SCompiledFuncRef** FunctionRefs();

// Names game code reached that the build did not gather (each took a spare slot).
const std::vector<std::string>& UngatheredNames();

}  // namespace gm
