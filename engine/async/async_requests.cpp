// The request list, its one id counter, posted events and the Async stage's walk.
#include "engine/async/async_requests.h"

#include <utility>

#include "engine/buffer/buffer_table.h"
#include "engine/room/event_lists.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"

struct SAsyncListAccess {
    static CAsyncRecord*& Next(CAsyncRecord* record) { return record->next_; }
    static uint64_t& Visited(CAsyncRecord* record) { return record->visitedStage_; }
};

namespace {

using Access = SAsyncListAccess;

CAsyncRecord* g_head = nullptr;  // newest first
int32_t g_nextId = 0;
int g_currentMap = -1;
uint64_t g_stage = 0;
void (*g_stepService)() = nullptr;

// A ready result: the map goes to `async_load` as it is.
class CPostedEvent : public CAsyncRecord {
public:
    CPostedEvent(int map, int buffer, int subtype) : map_(map), buffer_(buffer), subtype_(subtype) {
        state = kAsyncStateComplete;
    }
    ~CPostedEvent() override {
        // Not delivered (the list emptied at game end): the map and buffer still go.
        if (map_ >= 0) DS_DestroyMapAt(map_);
        if (buffer_ >= 0 && Buffer_Get(buffer_)) Buffer_Delete(buffer_);
    }
    int Complete(int* map) override {
        *map = map_;
        map_ = -1;  // the stage destroys it after the event
        return subtype_;
    }
    void Cleanup() override {
        if (buffer_ >= 0 && Buffer_Get(buffer_)) Buffer_Delete(buffer_);
        buffer_ = -1;
    }

private:
    int map_;
    int buffer_;
    int subtype_;
};

void Unlink(CAsyncRecord* record) {
    for (CAsyncRecord** link = &g_head; *link; link = &Access::Next(*link)) {
        if (*link == record) {
            *link = Access::Next(record);
            Access::Next(record) = nullptr;
            return;
        }
    }
}

void DestroyCurrentMap() {
    if (g_currentMap >= 0) DS_DestroyMapAt(g_currentMap);
    g_currentMap = -1;
}

void DeliverProgress(CAsyncRecord* record) {
    const SMapPair pairs[] = {
        {"id", static_cast<double>(record->id), nullptr},
        {"status", 1, nullptr},
        {"url", 0, record->url.c_str()},
        {"contentLength", static_cast<double>(record->contentLength), nullptr},
        {"sizeDownloaded", static_cast<double>(record->received), nullptr},
    };
    g_currentMap = DS_CreateMapFromPairs(5, pairs);
    PerformAsyncEvent(kAsyncEventHttp);
    DestroyCurrentMap();
}

void DeliverComplete(CAsyncRecord* record) {
    Unlink(record);
    g_currentMap = -1;
    int map = -1;
    const int subtype = record->HasCompletion() ? record->Complete(&map) : -1;
    g_currentMap = map;
    if (subtype >= 60) PerformAsyncEvent(subtype);
    DestroyCurrentMap();
    record->Cleanup();
    delete record;
}

}  // namespace

int32_t Async_Add(std::unique_ptr<CAsyncRecord> record) {
    CAsyncRecord* raw = record.release();
    raw->id = g_nextId++;
    Access::Next(raw) = g_head;
    g_head = raw;
    return raw->id;
}

int32_t Async_PeekNextId() {
    return g_nextId;
}

int32_t Async_TakeId() {
    return g_nextId++;
}

int32_t Async_PostEvent(int map, int subtype) {
    return Async_Add(std::make_unique<CPostedEvent>(map, -1, subtype));
}

int32_t Async_PostEventWithBuffer(int map, int buffer, int subtype) {
    return Async_Add(std::make_unique<CPostedEvent>(map, buffer, subtype));
}

void Async_SetStepService(void (*service)()) {
    g_stepService = service;
}

void HandleAsync() {
    if (g_stepService) g_stepService();
    const uint64_t stage = ++g_stage;
    // After each delivery the walk starts again from the head, since an event may have added
    // or removed records; records already visited in this stage are passed over, so nothing
    // runs its step or shows progress twice.
    for (CAsyncRecord* record = g_head; record;) {
        CAsyncRecord* next = Access::Next(record);
        if (!record->active || Access::Visited(record) == stage) {
            record = next;
            continue;
        }
        Access::Visited(record) = stage;
        record->Step();
        if (record->state == kAsyncStateReceiving && record->HasCompletion()) {
            DeliverProgress(record);
            record = Access::Next(record);
        } else if (record->state == kAsyncStateComplete) {
            DeliverComplete(record);
            record = g_head;
        } else {
            record = next;
        }
    }
}

int Async_CurrentMap() {
    return g_currentMap;
}

void Async_SetCurrentMap(int map) {
    g_currentMap = map;
}

int32_t Async_PendingCount() {
    int32_t count = 0;
    for (CAsyncRecord* record = g_head; record; record = Access::Next(record))
        ++count;
    return count;
}

void Async_Remove(CAsyncRecord* record) {
    Unlink(record);
    delete record;
}

void Async_Clear() {
    while (CAsyncRecord* record = g_head) {
        g_head = Access::Next(record);
        delete record;
    }
}
