// The object table and its loading, preparation, additions and parent links.
#include "engine/object/object_table.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/code/code_compiled.h"
#include "engine/code/event_context.h"
#include "engine/code/vm_value.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_type.h"
#include "engine/platform/console_log.h"
#include "engine/platform/hash.h"

namespace {
constexpr int kObjectBuckets = 512;
Hash<CObjectType>* g_objects = nullptr;
int g_count = 0;

constexpr const char* kCycleMessage = "Creating a cycle in the parent relation.";

// Names to the first object bearing each in walk order, as a walk of the table would find it:
// asset lookups by name come every drawn frame (the characters' overlays). Built on the first
// lookup after the table or a name changed; the keys view the objects' own names.
std::unordered_map<std::string_view, int> g_byName;
uint64_t g_namesChanged = 1, g_namesIndexed = 0;

// The table by index beside the hash: every event dispatch looks its object up, several
// times an instance a frame, and a chain walk there cost more than the events' own work in
// a standing level. A slot holds what a hash lookup finds (the first node of its key).
std::vector<CObjectType*> g_byIndex;

Hash<CObjectType>& Table() {
    if (!g_objects) g_objects = new Hash<CObjectType>(kObjectBuckets);
    return *g_objects;
}

void InsertObject(CObjectType* object) {
    Table().Insert(object->index, object);
    const auto at = static_cast<size_t>(object->index);
    if (at >= g_byIndex.size()) g_byIndex.resize(at + 1, nullptr);
    if (!g_byIndex[at]) g_byIndex[at] = object;
    Object_EventTablesChanged();
    Object_NamesChanged();
}

bool Damaged(const char* what) {
    RunnerConsole().Output("Object_Load: %s lies outside the game data\n", what);
    return false;
}

// The chain from the object through parent indices, bounded by the object count.
bool ChainReaches(int from, int target) {
    int index = from;
    for (int steps = g_count + 1; index >= 0 && steps > 0; --steps) {
        if (index == target) return true;
        const CObjectType* object = Object_Lookup(index);
        if (!object) return false;
        index = object->parentIndex;
    }
    return index >= 0;  // ran out of steps: the chain loops
}
}  // namespace

void Object_InitTable() {
    Object_FreeAll();
    g_objects = new Hash<CObjectType>(kObjectBuckets);
    g_count = 0;
}

CObjectType* Object_Lookup(int index) {
    if (index < 0 || static_cast<size_t>(index) >= g_byIndex.size()) return nullptr;
    return g_byIndex[static_cast<size_t>(index)];
}

bool Object_IsDefined(int index) {
    return Object_Lookup(index) != nullptr;
}

const char* Object_GetName(int index) {
    const CObjectType* object = Object_Lookup(index);
    return object && object->name ? object->name : "<undefined>";
}

int Object_Count() {
    return g_count;
}

void Object_Insert(CObjectType* object) {
    InsertObject(object);
    if (object->index >= g_count) g_count = object->index + 1;
}

bool Object_HasParentCycle(int index) {
    const CObjectType* object = Object_Lookup(index);
    if (!object) return false;
    // A chain that loops without passing through the start still never ends: any loop
    // reached from here counts.
    int slow = index;
    int fast = index;
    for (;;) {
        for (int hop = 0; hop < 2; ++hop) {
            const CObjectType* at = Object_Lookup(fast);
            if (!at || at->parentIndex < 0) return false;
            fast = at->parentIndex;
        }
        slow = Object_Lookup(slow)->parentIndex;
        if (slow == fast) return true;
    }
}

bool Object_Load(const uint8_t* chunk, uint32_t chunkSize, const uint8_t* form, size_t formSize,
                 int format) {
    uint32_t count = 0;
    if (!GameData_ReadWord(chunk, chunkSize, 0, &count)) return Damaged("the object count");
    if (count > (chunkSize - 4) / 4 || count > static_cast<uint32_t>(kObjectIndexLimit))
        return Damaged("the object table");
    Table();
    if (static_cast<int>(count) > g_count) g_count = static_cast<int>(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        GameData_ReadWord(chunk, chunkSize, 4 + 4 * static_cast<size_t>(i), &record);
        if (record == 0) continue;
        auto* object = new CObjectType(static_cast<int>(i));
        uint32_t nameOffset = 0;
        if (!GameData_ReadWord(form, formSize, record, &nameOffset) ||
            !object->Load(form, formSize, record, format)) {
            delete object;
            return Damaged("an object record");
        }
        object->SetName(GameData_TextAt(form, formSize, nameOffset));
        InsertObject(object);
    }
    for (int i = 0; i < g_count; ++i) {
        if (Object_HasParentCycle(i)) {
            RunnerConsole().Output("%s\n", kCycleMessage);
            return false;
        }
    }
    Object_LinkParents();
    return true;
}

void Object_LinkParents() {
    if (!g_objects) return;
    g_objects->ForEach([](int32_t, CObjectType* object) {
        const auto parent = static_cast<uint32_t>(object->parentIndex);
        if (parent >= static_cast<uint32_t>(kObjectIndexLimit)) return;
        if (CObjectType* found = Object_Lookup(static_cast<int>(parent))) object->parent = found;
    });
    Object_EventTablesChanged();  // parent indices may have been set by hand before the link
}

bool Object_Prepare() {
    RunnerConsole().Output("Preparing %d objects:\n", g_count);
    bool ok = true;
    if (g_objects) {
        g_objects->ForEach([&](int32_t, CObjectType* object) {
            if (!ok) return;
            RunnerConsole().Output("\tObjects %d: %s\n", object->index,
                                   object->name ? object->name : "");
            Event_CurrentObject = object->index;
            ok = object->PrepareEvents();
        });
    }
    if (!ok) return false;
    Object_LinkParents();
    return true;
}

int Object_Add() {
    const int index = g_count;
    auto* object = new CObjectType(index);
    object->SetNameOwned(VM_DuplicateString(("__newobject" + std::to_string(index)).c_str()));
    Object_Insert(object);
    return index;
}

namespace {
// Instances listed in the object or in one of its descendants, with the object each is
// listed in: a change of the family's parent links must take them out of the ancestors'
// lists through the old links and put them back through the new ones.
std::vector<std::pair<CObjectInstance*, CObjectType*>> LeaveFamilyLists(const CObjectType* object) {
    std::vector<std::pair<CObjectInstance*, CObjectType*>> family;
    InstanceTable().ForEach([&](int32_t, CObjectInstance* instance) {
        CObjectType* listed = instance->ListedIn();
        for (const CObjectType* up = listed; up; up = up->parent) {
            if (up != object) continue;
            family.emplace_back(instance, listed);
            instance->LeaveObjectLists();
            break;
        }
    });
    return family;
}

void Relink(CObjectType* object, int parentIndex, CObjectType* parent) {
    auto rejoin = LeaveFamilyLists(object);
    object->SetParent(parentIndex, parent);
    Object_EventTablesChanged();
    for (auto& [instance, listed] : rejoin)
        instance->JoinObjectLists(listed);
}
}  // namespace

bool Object_Delete(int index) {
    CObjectType* object = Object_Lookup(index);
    if (!object) return false;
    // Instances are not owned by their object: they live on without one. Those listed in
    // a descendant join again after the links are cut, so no list keeps an entry that can
    // no longer be removed.
    auto rejoin = LeaveFamilyLists(object);
    InstanceTable().ForEach(
        [&](int32_t, CObjectInstance* instance) { instance->ForgetObject(object); });
    g_objects->ForEach([&](int32_t, CObjectType* other) {
        if (other->parent == object) other->parent = nullptr;
    });
    for (auto& [instance, listed] : rejoin)
        if (listed != object) instance->JoinObjectLists(listed);
    const bool removed = g_objects->Remove(index, true);
    Object_NamesChanged();
    g_byIndex[static_cast<size_t>(index)] = g_objects->Find(index);
    Object_EventTablesChanged();
    return removed;
}

void Object_NamesChanged() {
    ++g_namesChanged;
}

int Object_Find(const char* name) {
    if (!name || !g_objects) return -1;
    if (g_namesIndexed != g_namesChanged) {
        g_byName.clear();
        g_objects->ForEach([](int32_t key, CObjectType* object) {
            if (object->name) g_byName.emplace(object->name, key);  // the first one stays
        });
        g_namesIndexed = g_namesChanged;
    }
    const auto found = g_byName.find(name);
    return found != g_byName.end() ? found->second : -1;
}

namespace {
uint32_t g_familyEpoch = 0;
}  // namespace

uint32_t Object_FamilyEpoch() {
    return g_familyEpoch;
}

EObjectParentResult Object_SetParent(int index, int parent) {
    CObjectType* object = Object_Lookup(index);
    if (!object) return EObjectParentResult::kNoSuchObject;
    ++g_familyEpoch;  // the family lists keep the links their instances joined under
    if (parent < 0) {
        Relink(object, -1, nullptr);
        return EObjectParentResult::kSet;
    }
    CObjectType* parentObject = Object_Lookup(parent);
    if (!parentObject) return EObjectParentResult::kNoSuchParent;
    if (ChainReaches(parent, index)) return EObjectParentResult::kCycle;
    Relink(object, parent, parentObject);
    return EObjectParentResult::kSet;
}

const char* Object_ParentResultMessage(EObjectParentResult result) {
    switch (result) {
        case EObjectParentResult::kNoSuchParent:
            return "Setting a non-existing parent.";
        case EObjectParentResult::kCycle:
            return kCycleMessage;
        default:
            return nullptr;
    }
}

void Object_ClearInstanceLists() {
    if (!g_objects) return;
    ++g_familyEpoch;
    g_objects->ForEach([](int32_t, CObjectType* object) {
        object->instances.Clear();
        object->familyInstances.Clear();
    });
}

void Object_FreeAll() {
    if (g_objects) g_objects->Clear(1);
    delete g_objects;
    g_objects = nullptr;
    g_byIndex.clear();
    Object_EventTablesChanged();
    Object_NamesChanged();
    g_count = 0;
}

void Object_ForEach(void (*visit)(CObjectType* object, void* context), void* context) {
    if (!g_objects) return;
    g_objects->ForEach([&](int32_t, CObjectType* object) { visit(object, context); });
}
