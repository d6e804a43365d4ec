// The table of names game code uses: the gathered records keyed by the name's hash in one
// open-addressed array of pointers to records that never move, so a call site keeps the
// record it found.
#include "game/shared/runtime_bindings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

#include "engine/code/code_function.h"
#include "engine/object/object_instance.h"
#include "engine/variable/code_variable.h"
#include "game/shared/compiled_refs.h"

namespace gm {
namespace {

struct STable {
    std::vector<SBinding*> entries;  // null: an empty entry
    std::deque<SBinding> records;
    size_t mask = 0;
    size_t used = 0;
    // Records of names met at run time; deques keep their addresses.
    std::deque<std::string> names;
    std::deque<SCompiledVarRef> variables;
    std::deque<SCompiledFuncRef> functions;
    int32_t spareInstance = 0, spareGlobal = 0;
    std::vector<std::string> ungathered;
    std::vector<SCompiledVarRef*> variableRefs;
    std::vector<SCompiledFuncRef*> functionRefs;
    SNameSite* sites = nullptr;  // the call sites that resolved their name, last first
};

STable* g_table = nullptr;

// The entry holding the name, or the empty one where it would go.
SBinding*& Slot(STable& t, uint64_t key, const char* name) {
    for (size_t i = key & t.mask;; i = (i + 1) & t.mask) {
        SBinding*& b = t.entries[i];
        if (!b || (b->key == key && std::strcmp(b->name, name) == 0)) return b;
    }
}

void Grow(STable& t, size_t capacity) {
    std::vector<SBinding*> old = std::move(t.entries);
    t.entries.assign(capacity, nullptr);
    t.mask = capacity - 1;
    for (SBinding* b : old)
        if (b) Slot(t, b->key, b->name) = b;
}

SBinding& Add(STable& t, const char* name) {
    // A quarter full at most, so a lookup nearly always ends at its first entry.
    if ((t.used + 1) * 4 > t.entries.size()) Grow(t, t.entries.size() * 2);
    const uint64_t key = Name::Hash(name, SIZE_MAX);
    SBinding*& b = Slot(t, key, name);
    if (!b) {
        b = &t.records.emplace_back();
        b->key = key;
        b->name = name;
        ++t.used;
    }
    return *b;
}

STable& Table() {
    if (g_table) return *g_table;
    g_table = new STable;  // lives as long as the process, as the records it points into
    STable& t = *g_table;
    // A call site's key keeps a slot in 16 bits, and tells another text's key apart only
    // from counts below that.
    if (InstanceSlotCount() > kSiteSlotLimit || GlobalSlotCount() > kSiteSlotLimit) {
        std::fprintf(stderr, "the game has more variable slots than a call site can keep\n");
        std::abort();
    }
    size_t capacity = 64;
    while (capacity < size_t(g_gatheredVariableCount + g_gatheredFunctionCount) * 4)
        capacity *= 2;
    Grow(t, capacity);
    for (int32_t k = 0; k < g_gatheredVariableCount; ++k) {
        SBinding& b = Add(t, g_gatheredVariables[k].name);
        b.variable = &g_gatheredVariables[k];
        b.instanceSlot = g_gatheredSlots[k].instanceSlot;
        b.globalSlot = g_gatheredSlots[k].globalSlot;
        t.variableRefs.push_back(&g_gatheredVariables[k]);
    }
    for (int32_t k = 0; k < g_gatheredFunctionCount; ++k) {
        Add(t, g_gatheredFunctions[k].name).function = &g_gatheredFunctions[k];
        t.functionRefs.push_back(&g_gatheredFunctions[k]);
    }
    t.variableRefs.push_back(nullptr);
    t.functionRefs.push_back(nullptr);
    return t;
}

// A name the build did not gather, with records of its own; its slots come when first used.
SBinding& AddMet(STable& t, const char* text) {
    t.names.emplace_back(text);
    SBinding& b = Add(t, t.names.back().c_str());
    t.variables.push_back({b.name, -1});
    t.functions.push_back({b.name, -1});
    b.variable = &t.variables.back();
    b.function = &t.functions.back();
    b.instanceSlot = b.globalSlot = kSlotUnassigned;
    return b;
}

int32_t Spare(STable& t, SBinding& b, int32_t* next, int32_t base) {
    if (*next >= kSpareSlots) {
        std::fprintf(stderr, "game variable %s has no slot: the spare slots are used up\n", b.name);
        return -1;
    }
    t.ungathered.emplace_back(b.name);
    return base + (*next)++;
}

}  // namespace

SBinding& LookUpBinding(const Name& name) {
    STable& t = Table();
    const char* text = name.Text();
    SBinding* found = Slot(t, Name::Hash(text, SIZE_MAX), text);
    SBinding& b = found ? *found : AddMet(t, text);
    // Gathered records are found by name; a name met at run time also gets a binding the
    // first time it is used in the other role.
    if (!b.function) b.function = &t.functions.emplace_back(SCompiledFuncRef{b.name, -1});
    if (!b.variable) {
        b.variable = &t.variables.emplace_back(SCompiledVarRef{b.name, -1});
        b.instanceSlot = b.globalSlot = kSlotUnassigned;
    }
    if (SNameSite* site = name.Site(); site && !site->text) {
        site->binding = &b;
        site->text = text;
        site->instanceKey = site->globalKey = 0;
        site->field = nullptr;
        site->builtin = -1;
        site->next = std::exchange(t.sites, site);
    }
    return b;
}

int32_t BoundVariable(SBinding& binding) {
    if (binding.variable->id < 0) binding.variable->id = Code_Variable_Lookup(binding.name);
    return binding.variable->id;
}

int32_t LookUpFunction(SBinding& binding) {
    int id = -1;
    if (!Code_Function_Lookup(binding.name, &id)) id = -1;
    binding.function->id = id;
    return id;
}

int32_t InstanceSlotOf(SBinding& binding) {
    if (binding.instanceSlot == kSlotUnassigned) {
        STable& t = Table();
        binding.instanceSlot = Spare(t, binding, &t.spareInstance, g_gatheredInstanceSlots);
    }
    return binding.instanceSlot;
}

int32_t GlobalSlotOf(SBinding& binding) {
    if (binding.globalSlot == kSlotUnassigned) {
        STable& t = Table();
        binding.globalSlot = Spare(t, binding, &t.spareGlobal, g_gatheredGlobalSlots);
    }
    return binding.globalSlot;
}

int32_t ResolveGameSlots(SBinding& binding, bool global) {
    const bool builtIn = IsBuiltInVariable(BoundVariable(binding));
    int32_t& slot = global ? binding.gameGlobalSlot : binding.gameInstanceSlot;
    slot = builtIn ? -1 : global ? GlobalSlotOf(binding) : InstanceSlotOf(binding);
    return slot;
}

PFUNC_VARIABLE_GET ResolveBuiltInGetter(SBinding& binding) {
    const int32_t id = BoundVariable(binding);
    const SBuiltinVariable* entry = IsBuiltInVariable(id) ? Variable_BuiltInEntry(id) : nullptr;
    binding.getter = entry ? entry->getter : nullptr;
    binding.getterKnown = true;
    // Known by the getter itself: one put in a plain getter's place keeps its calls.
    binding.field = Instance_PlainGetterField(binding.getter);
    return binding.getter;
}

int32_t InstanceSlotCount() {
    return g_gatheredInstanceSlots + kSpareSlots;
}

int32_t GlobalSlotCount() {
    return g_gatheredGlobalSlots + kSpareSlots;
}

SCompiledVarRef** VariableRefs() {
    STable& t = Table();
    for (SBinding& b : t.records) {
        b.gameInstanceSlot = b.gameGlobalSlot = kSlotUnresolved;
        b.getterKnown = false;
        b.field = {};
    }
    while (SNameSite* site = t.sites) {
        t.sites = std::exchange(site->next, nullptr);
        site->text = nullptr;
        site->instanceKey = site->globalKey = 0;
        site->field = nullptr;
        site->builtin = -1;
    }
    return t.variableRefs.data();
}

SCompiledFuncRef** FunctionRefs() {
    // The load binds the function ids again: no site keeps a builtin's index past it.
    STable& t = Table();
    for (SNameSite* site = t.sites; site; site = site->next)
        site->builtin = -1;
    return t.functionRefs.data();
}

const std::vector<std::string>& UngatheredNames() {
    return Table().ungathered;
}

}  // namespace gm
