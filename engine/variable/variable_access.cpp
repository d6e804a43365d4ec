// Variable access by id on one instance and on the global list, and the globalvar flags.
#include "engine/variable/variable_access.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/code/value_rules.h"
#include "engine/platform/console_log.h"
#include "engine/platform/ibuffer.h"
#include "engine/platform/memory_manager.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_builtin_table.h"
#include "engine/variable/variable_list.h"

namespace {
// Routes each access by variable id: ids from 0 to 9,999 go to the built-in table's getter or
// setter, others to a named-variable list, which the installed directory supplies for an instance
// and this code holds for the globals. A byte per named id records globalvar declarations, and it
// is initialised, saved and loaded together with the global list. Loading goes through a staging
// record: the read fills it, then either the apply takes over its contents or the discard releases
// them.
IInstanceDirectory* g_directory = nullptr;
CVariableList* g_globals = nullptr;

// globalvar flags by named id - 100,000; the block may be larger than the length.
uint8_t* g_declared = nullptr;
int32_t g_declaredLength = 0;

constexpr int32_t kDeclaredInitial = 10000;
constexpr int32_t kDeclaredGrowth = 1000;

// Flags below the old length are kept and only the bytes after it are cleared. That clear is
// needed even when the block does not grow, because the spare bytes of a larger block hold nothing
// defined.
void SetDeclaredLength(int32_t length) {
    if (static_cast<size_t>(length) > MemoryManager_BlockSize(g_declared))
        MEM_RESIZE(g_declared, static_cast<size_t>(length));
    if (length > g_declaredLength)
        std::memset(g_declared + g_declaredLength, 0,
                    static_cast<size_t>(length - g_declaredLength));
    g_declaredLength = length;
}

void FreeDeclared() {
    VM_Free(g_declared);
    g_declared = nullptr;
    g_declaredLength = 0;
}

// The values are released before the array, since each may own data that only its slot points to.
void FreeGlobalSlots() {
    for (int32_t i = 0; i < g_GlobalSlots.count; ++i)
        VMValue_Free(&g_GlobalSlots.values[i]);
    VM_Free(g_GlobalSlots.values);
    g_GlobalSlots.values = nullptr;
    g_GlobalSlots.count = 0;
}

CVariableList* ListOf(CObjectInstance* instance) {
    return g_directory ? g_directory->Variables(instance).list : nullptr;
}
}  // namespace

SGlobalSlots g_GlobalSlots;

IInstanceDirectory* Variable_SetInstanceDirectory(IInstanceDirectory* directory) {
    IInstanceDirectory* previous = g_directory;
    g_directory = directory;
    return previous;
}

void IInstanceDirectory::CollectActive(EInstanceList list, int32_t objectIndex,
                                       std::vector<CObjectInstance*>* out) {
    // Visitor is a plain function pointer, so the lambda cannot capture; this record carries the
    // directory and the output through the context pointer.
    struct SCollect {
        IInstanceDirectory* directory;
        std::vector<CObjectInstance*>* out;
    } collect{this, out};
    Visit(
        list, objectIndex,
        [](CObjectInstance* instance, void* context) {
            auto* into = static_cast<SCollect*>(context);
            if (into->directory->IsActive(instance)) into->out->push_back(instance);
            return true;
        },
        &collect);
}

IInstanceDirectory* Variable_InstanceDirectory() {
    return g_directory;
}

bool Variable_GetInstanceVar(CObjectInstance* instance, int32_t id, int32_t index, VMValue* out) {
    if (id >= 0 && id < kVariableBuiltinLimit) {
        const SBuiltinVariable* entry = Variable_BuiltInEntry(id);
        // The instance is passed on without a null test, because some built-ins, such as the
        // argument variables, do not use it. The result is false when the entry or its getter is
        // missing or the getter fails.
        return entry && entry->getter && entry->getter(instance, index, out);
    }
    if (!instance) return false;
    if (CVariableList* list = ListOf(instance)) return list->GetVar(id, index, out);
    // Compiled slots and no list: the variable was never set there.
    static CVariableList empty;
    // Asking an empty list keeps the unset-variable rule in one place, CVariableList::GetVar. A
    // read adds no node, so the shared list stays empty.
    return empty.GetVar(id, index, out);
}

bool Variable_SetInstanceVar(CObjectInstance* instance, int32_t id, int32_t index, VMValue* in) {
    if (id >= 0 && id < kVariableBuiltinLimit) {
        const SBuiltinVariable* entry = Variable_BuiltInEntry(id);
        // A read-only built-in has a null setter, so writing argument_count, for example, returns
        // false.
        return entry && entry->setter && entry->setter(instance, index, in);
    }
    if (CVariableList* list = instance ? ListOf(instance) : nullptr) list->SetVar(id, index, in);
    return true;
}

// The list is created on first use, so the global accessors also work before Variable_InitGlobals.
CVariableList* Variable_Globals() {
    if (!g_globals) g_globals = new CVariableList;
    return g_globals;
}

bool Variable_GetGlobalVar(int32_t id, int32_t index, VMValue* out) {
    return Variable_Globals()->GetVar(id, index, out);
}

void Variable_SetGlobalVar(int32_t id, int32_t index, VMValue* in) {
    Variable_Globals()->SetVar(id, index, in);
}

bool Variable_IsGlobalDeclared(int32_t id) {
    // The subtraction is done in 64 bits, as a very negative id would overflow 32.
    const int64_t position = static_cast<int64_t>(id) - kVariableNamedBase;
    if (position < 0 || position >= g_declaredLength) return false;
    return g_declared[position] != 0;
}

VMValue* Variable_DeclareGlobal(int32_t id) {
    if (id < kVariableNamedBase) return nullptr;
    const int32_t position = id - kVariableNamedBase;
    int32_t length = g_declaredLength;
    // Position equal to length must grow too. From 10,000 flags, id 110,000 (position 10,000)
    // gives 11,000 and id 112,500 gives 13,000.
    while (position >= length)
        length += kDeclaredGrowth;
    SetDeclaredLength(length);
    g_declared[position] = 1;
    // The pointer is into the list's node, so it holds only until the global list is cleared,
    // replaced or deleted.
    return &Variable_Globals()->FindOrAdd(id)->value;
}

int32_t Variable_GlobalDeclaredCount() {
    return g_declaredLength;
}

void Variable_AllocGlobalSlots(int32_t count) {
    // The old slots go first, so a count of zero or less leaves a null array and a count of 0.
    FreeGlobalSlots();
    if (count <= 0) return;
    g_GlobalSlots.values =
        static_cast<VMValue*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(VMValue)));
    g_GlobalSlots.count = count;
}

void Variable_DumpForReport(TConsole& console, const CVariableList* locals,
                            const CVariableList* self) {
    // Reads g_globals directly, as Variable_Globals would create a list just to report that it is
    // empty.
    const std::pair<const CVariableList*, const char*> lists[] = {
        {locals, "Local Variables : \n"},
        {self, "Self Variables : \n"},
        {g_globals, "Global Variables : \n"},
    };
    for (const auto& [list, heading] : lists) {
        if (!list || list->Count() == 0) continue;
        console.Output("%s\n", std::string(92, '-').c_str());
        console.Output("%s", heading);
        list->Dump(console);
    }
}

void Variable_InitGlobals() {
    delete g_globals;
    g_globals = new CVariableList;
    // Dropping the length to 0 first makes the next call clear all 10,000 flags, not just those
    // past the old length.
    FreeDeclared();
    SetDeclaredLength(kDeclaredInitial);
}

// Variable_ReadGlobals depends on this order and on each flag taking a full 32-bit value, which is
// why the bytes are widened into a vector.
void Variable_SaveGlobals(IBuffer* buffer) {
    Variable_Globals()->Serialise(buffer);
    buffer->Write(eBuffer_S32, g_declaredLength);
    const std::vector<int32_t> flags(g_declared, g_declared + std::max(g_declaredLength, 0));
    buffer->WriteS32s(flags.data(), flags.size());
}

bool Variable_ReadGlobals(IBuffer* buffer, SSavedGlobals* saved) {
    Variable_DiscardGlobals(saved);
    saved->list = new CVariableList;
    double count = 0;
    bool ok = saved->list->Deserialise(buffer) && buffer->Read(eBuffer_S32, &count);
    const int32_t length = ok ? Real_ToInt32(count) : 0;
    // In blocks, so a damaged length asks for no more memory than the bytes that are there.
    int32_t block[4096];
    // 10,000 flags are read as blocks of 4,096, 4,096 and 1,808.
    for (int32_t i = 0; ok && i < length; i += int32_t(std::size(block))) {
        const size_t count = std::min(std::size(block), static_cast<size_t>(length - i));
        ok = buffer->ReadS32s(block, count);
        if (!ok) break;
        // Asking for twice the need keeps resizes few: the first full block requests 8,256 bytes,
        // which also holds the second.
        if (static_cast<size_t>(i) + count > MemoryManager_BlockSize(saved->flags))
            MEM_RESIZE(saved->flags, (static_cast<size_t>(i) + count) * 2 + 64);
        for (size_t k = 0; k < count; ++k)
            saved->flags[size_t(i) + k] = block[k] != 0;
    }
    if (!ok) {
        // Only the staging record has been filled so far, so the live list and flags are untouched
        // by a failed read.
        Variable_DiscardGlobals(saved);
        return false;
    }
    // A negative count skips the loop above and is stored as no flags.
    saved->length = length > 0 ? length : 0;
    return true;
}

void Variable_ApplyGlobals(SSavedGlobals* saved) {
    // A null list marks an empty record, so applying after a failed read, or applying twice,
    // changes nothing.
    if (!saved->list) return;
    delete g_globals;
    g_globals = saved->list;
    FreeDeclared();
    // The list and flag block change owner here without a copy. The record is emptied afterwards
    // so that a later discard cannot release them again.
    g_declared = saved->flags;
    g_declaredLength = saved->length;
    *saved = SSavedGlobals{};
}

// The record must be initialised before it comes here or to Variable_ReadGlobals, which starts
// with this call, because its pointers are released as they stand.
void Variable_DiscardGlobals(SSavedGlobals* saved) {
    delete saved->list;
    VM_Free(saved->flags);
    *saved = SSavedGlobals{};
}

bool Variable_LoadGlobals(IBuffer* buffer) {
    // Everything is read before anything is replaced.
    SSavedGlobals saved;
    if (!Variable_ReadGlobals(buffer, &saved)) return false;
    Variable_ApplyGlobals(&saved);
    return true;
}

void Variable_FreeAll() {
    Variable_FreeBuiltIns();
    delete g_globals;
    g_globals = nullptr;
    FreeDeclared();
    FreeGlobalSlots();
    // This comes after the global list is deleted, because that list's destructor puts its nodes
    // on the free chain.
    VariableList_ReleaseFreeNodes();
}
