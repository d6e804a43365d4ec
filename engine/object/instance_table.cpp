// The instance table and the instance id counter.
#include "engine/object/instance_table.h"

#include "engine/object/object_instance.h"

namespace {
Hash<CObjectInstance>& Table() {
    static Hash<CObjectInstance> table(kInstanceBuckets);
    return table;
}
int32_t g_lastId = 100000;
}  // namespace

CObjectInstance* Instance_Lookup(int32_t id) {
    return id < 0 ? nullptr : Table().Find(id);
}

void InstanceTable_Add(CObjectInstance* instance) {
    Table().Insert(instance->id, instance);
}

void InstanceTable_Remove(int32_t id, bool freeInstance) {
    Table().Remove(id, freeInstance);
}

void InstanceTable_FreeAll() {
    Table().Clear(true);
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
    return ++g_lastId;
}
