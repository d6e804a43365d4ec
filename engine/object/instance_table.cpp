// The instance table and the instance id counter.
#include "engine/object/instance_table.h"

#include <sys/mman.h>

#include <cstddef>

#include "engine/object/object_instance.h"

namespace {
Hash<CObjectInstance>& Table() {
    static Hash<CObjectInstance> table(kInstanceBuckets);
    return table;
}
int32_t g_lastId = 100000;

// What the table finds for each id from the first instance id on, read in one step: a world
// woken by id looks up every instance of the room each frame, and the chains are long.
// Ids past the bound are only looked up in the table. The places are one mapping of zero pages
// made at the first join, which the ids fill as they rise: a copy grown by doubling cleared
// and copied megabytes in the one level whose ids crossed a power of two, and stalled it.
constexpr int64_t kDirectFrom = 100000, kDirectBound = int64_t{1} << 20;
constexpr size_t kDirectBytes = static_cast<size_t>(kDirectBound) * sizeof(CObjectInstance*);
CObjectInstance** g_direct = nullptr;
bool g_directTried = false;  // the mapping was asked for: without it, ids go to the table alone
// Counts the changes after which a lookup of an id that no removal named may find another
// instance than it found before: one joining under an id it may hold already, all freed.
uint64_t g_riskyChanges = 0;
// Every removal counted, the ids of the latest in a ring.
constexpr uint64_t kRemovalLog = 64;
uint64_t g_removals = 0;
int32_t g_removedIds[kRemovalLog] = {};
// Since the table was last empty, no instance joined it under an id that may be taken.
bool g_idsUnique = true;

void NoteRiskyJoin() {
    ++g_riskyChanges;
    g_idsUnique = false;
}

bool Direct(int32_t id, size_t* at) {
    const int64_t offset = int64_t{id} - kDirectFrom;
    *at = static_cast<size_t>(offset);
    return offset >= 0 && offset < kDirectBound;
}
}  // namespace

CObjectInstance* Instance_Lookup(int32_t id) {
    if (id < 0) return nullptr;
    size_t at = 0;
    if (!Direct(id, &at)) return Table().Find(id);
    return g_direct ? g_direct[at] : Table().Find(id);
}

namespace {
// The direct places, mapped at the first join; null where no mapping could be made.
CObjectInstance** DirectPlaces() {
    if (!g_directTried) {
        g_directTried = true;
        void* mapped = mmap(nullptr, kDirectBytes, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped != MAP_FAILED) g_direct = static_cast<CObjectInstance**>(mapped);
    }
    return g_direct;
}
}  // namespace

void InstanceTable_Add(CObjectInstance* instance) {
    Table().Insert(instance->id, instance);
    size_t at = 0;
    if (!Direct(instance->id, &at)) {
        NoteRiskyJoin();
        return;
    }
    CObjectInstance** places = DirectPlaces();
    if (!places || places[at])
        NoteRiskyJoin();
    else
        places[at] = instance;  // the table's first node of an id wins
}

void InstanceTable_Remove(int32_t id, bool freeInstance) {
    g_removedIds[g_removals % kRemovalLog] = id;
    ++g_removals;
    Table().Remove(id, freeInstance);
    if (Table().Count() == 0) g_idsUnique = true;
    size_t at = 0;
    if (Direct(id, &at) && g_direct) g_direct[at] = Table().Find(id);
}

void InstanceTable_FreeAll() {
    ++g_riskyChanges;
    g_idsUnique = true;
    Table().Clear(1);
    if (g_direct) munmap(g_direct, kDirectBytes);
    g_direct = nullptr;
    g_directTried = false;
}

uint64_t InstanceTable_RiskyChanges() {
    return g_riskyChanges;
}

uint64_t InstanceTable_Removals() {
    return g_removals;
}

bool InstanceTable_RemovedId(uint64_t removal, int32_t* id) {
    if (removal >= g_removals || g_removals - removal > kRemovalLog) return false;
    *id = g_removedIds[removal % kRemovalLog];
    return true;
}

bool InstanceTable_IdsUnique() {
    return g_idsUnique;
}

const Hash<CObjectInstance>& InstanceTable() {
    return Table();
}

void Instance_SetLastId(int32_t id) {
    g_lastId = id;
}
int32_t Instance_LastId() {
    return g_lastId;
}
int32_t Instance_NextId() {
    // Wraps rather than overflows when the data or a script left the counter at the limit.
    g_lastId = static_cast<int32_t>(static_cast<uint32_t>(g_lastId) + 1u);
    return g_lastId;
}
