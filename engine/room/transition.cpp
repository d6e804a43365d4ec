// The transition state: steps and the table of script-defined kinds.
#include "engine/room/transition.h"

#include <optional>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/platform/console_log.h"

namespace {

// Keeps a step count and a table indexed directly by kind number, and gives bounds-checked reads
// of the table. Transition_Define resolves the function name first and only then stores through
// TransitionTable_Set, which grows the table on demand. The existence test looks at the built-in
// range alone, so defining kind 30 does not make it report true.
constexpr int32_t kBuiltInKinds = 21;
constexpr int32_t kLargestKind = 999999;
constexpr int32_t kTableGrowth = 1000;
constexpr int32_t kDefaultSteps = 80;

struct SDefinedKind {
    int32_t function = -1;
    std::optional<std::string> name;
};

std::vector<SDefinedKind> g_kinds;
int32_t g_steps = kDefaultSteps;

}  // namespace

bool TransFunctionExists(int32_t kind) {
    if (kind >= 1 && kind <= kBuiltInKinds) return true;
    RunnerConsole().Output("TransFunctionExists()\n");
    return false;
}

bool Transition_Define(int32_t kind, const char* name) {
    int id = -1;
    if (!name || !Code_Function_Lookup(name, &id)) return false;
    TransitionTable_Set(kind, name, id);
    return true;
}

void TransitionTable_Set(int32_t kind, const char* name, int32_t functionId) {
    if (kind < 1 || kind > kLargestKind) return;
    // Growth leaves room for later kinds: kind 30 on an empty table gives 1030 entries, and kind
    // 1030 then gives 2030. Entries not yet set hold function -1 and no name.
    if (kind >= static_cast<int32_t>(g_kinds.size()))
        g_kinds.resize(static_cast<size_t>(kind) + kTableGrowth);
    SDefinedKind& entry = g_kinds[static_cast<size_t>(kind)];
    entry.function = functionId;
    if (name)
        entry.name = name;
    else
        entry.name.reset();
}

void Transition_SetSteps(int32_t steps) {
    g_steps = steps > 0 ? steps : 1;
}

int32_t Transition_GetSteps() {
    return g_steps;
}

int32_t TransitionTable_Size() {
    return static_cast<int32_t>(g_kinds.size());
}

int32_t TransitionTable_Function(int32_t kind) {
    if (kind < 0 || kind >= TransitionTable_Size()) return -1;
    return g_kinds[static_cast<size_t>(kind)].function;
}

// The pointer leads into the table, so it lasts only until the table grows, the entry loses its
// name or Transition_Reset runs.
const std::string* TransitionTable_Name(int32_t kind) {
    if (kind < 0 || kind >= TransitionTable_Size()) return nullptr;
    const std::optional<std::string>& name = g_kinds[static_cast<size_t>(kind)].name;
    return name ? &*name : nullptr;
}

void Transition_Reset() {
    g_kinds.clear();
    g_kinds.shrink_to_fit();
    g_steps = kDefaultSteps;
}
