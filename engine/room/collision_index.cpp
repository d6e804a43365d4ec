// The collision index: a uniform grid of the active instances' boxes, kept current through
// the instances' box and list hooks. Instances that moved since the last query out of their
// cells are kept in a loose list that every query tests; they go back into the grid once they
// stay put.
// Instances that leave the active list keep their cells until the next query: a world frozen
// and woken between two queries comes back where it was, with nothing to take out or put in
// (and, the last batch to leave being parked only once something else reaches the index,
// nothing parked or unparked either).
#include "engine/room/collision_index.h"

#include <algorithm>
#include <cmath>

#include "engine/object/instance_list.h"
#include "engine/object/instance_prefetch.h"
#include "engine/object/object_instance.h"
#include "engine/room/family_version.h"

namespace {

constexpr int kCellShift = 5;  // 32-pixel cells
constexpr int kMargin = 512;   // room beyond the instances at a rebuild, in pixels
constexpr int kMaxColumns = 2048, kMaxRows = 2048;
constexpr int kMaxCellsPerInstance = 64;  // larger boxes stay loose
constexpr int kMaxCellsPerQuery = 256;    // larger areas walk the list
constexpr int kMinInstances = 48;         // smaller rooms walk the list
// Beyond this the float box sides of the tests no longer match the integer cells.
constexpr int64_t kExactLimit = int64_t{1} << 24;

struct SIndex {
    bool hooked = false;
    bool valid = false;
    // Drained with nothing loose, and nothing reported since: the next query of the bound room
    // finds the cells as they stand, with nothing to rebuild, park or drain.
    bool settled = false;
    uint32_t generation = 0;
    SRoomInstanceLists* bound = nullptr;
    int64_t originX = 0, originY = 0;  // pixel position of cell (0, 0)
    int columns = 0, rows = 0;
    std::vector<std::vector<CObjectInstance*>> cells;
    std::vector<CObjectInstance*> loose;
    std::vector<CObjectInstance*> moved;
    // Out of the active list since the last query, by parked slot; null where one came back
    // or was deleted. parkedNow counts the others.
    std::vector<CObjectInstance*> parked;
    size_t parkedNow = 0;
    // Batches that left the active list, not parked yet, one after another from its start in
    // turn: the last coming back before anything else reaches the index (a frozen world woken,
    // a keeper's depth change while it is frozen) parks and unparks nothing.
    std::vector<CObjectInstance*> pendingPark;
    std::vector<size_t> pendingStarts;
    std::vector<CObjectInstance*> found;
    uint32_t visitStamp = 0;
    uint64_t rankVersion = ~uint64_t{0};
    int addedSinceRebuild = 0;
    int countAtRebuild = 0;
};
SIndex g_index;

int CellColumn(int64_t x) {
    return static_cast<int>(
        std::clamp<int64_t>((x - g_index.originX) >> kCellShift, 0, g_index.columns - 1));
}
int CellRow(int64_t y) {
    return static_cast<int>(
        std::clamp<int64_t>((y - g_index.originY) >> kCellShift, 0, g_index.rows - 1));
}

std::vector<CObjectInstance*>& Cell(int column, int row) {
    return g_index.cells[static_cast<size_t>(row) * static_cast<size_t>(g_index.columns) +
                         static_cast<size_t>(column)];
}

void AddLoose(CObjectInstance* instance) {
    SInstanceIndexState& state = instance->indexState;
    if (state.looseSlot >= 0) return;
    state.looseSlot = static_cast<int32_t>(g_index.loose.size());
    g_index.loose.push_back(instance);
}

void RemoveLoose(CObjectInstance* instance) {
    SInstanceIndexState& state = instance->indexState;
    if (state.looseSlot < 0) return;
    CObjectInstance* last = g_index.loose.back();
    g_index.loose[static_cast<size_t>(state.looseSlot)] = last;
    last->indexState.looseSlot = state.looseSlot;
    g_index.loose.pop_back();
    state.looseSlot = -1;
}

bool FarOut(int64_t value) {
    return value <= -kExactLimit || value >= kExactLimit;
}

// A box of many cells, or far out, stays loose.
bool FitsGrid(CObjectInstance* instance) {
    instance->RefreshBoundingBox();
    if (FarOut(instance->bboxLeft) || FarOut(instance->bboxRight) || FarOut(instance->bboxTop) ||
        FarOut(instance->bboxBottom))
        return false;
    const int64_t columns = CellColumn(instance->bboxRight) - CellColumn(instance->bboxLeft) + 1;
    const int64_t rows = CellRow(instance->bboxBottom) - CellRow(instance->bboxTop) + 1;
    return columns * rows <= kMaxCellsPerInstance;
}

// Into the cells of its current box, or loose when it does not fit.
void InsertIntoGrid(CObjectInstance* instance) {
    if (!FitsGrid(instance)) {
        AddLoose(instance);
        return;
    }
    SInstanceIndexState& state = instance->indexState;
    const int x0 = CellColumn(instance->bboxLeft), x1 = CellColumn(instance->bboxRight);
    const int y0 = CellRow(instance->bboxTop), y1 = CellRow(instance->bboxBottom);
    state.cellX0 = x0;
    state.cellX1 = x1;
    state.cellY0 = y0;
    state.cellY1 = y1;
    for (int row = y0; row <= y1; ++row)
        for (int column = x0; column <= x1; ++column)
            Cell(column, row).push_back(instance);
    state.inGrid = true;
}

// Whether the cells an instance in the grid holds are still those of its box: most moves stay
// within them. A skeleton's box is set by the tests themselves, so one that moved goes loose.
bool CellsStillHold(CObjectInstance* instance) {
    const SInstanceIndexState& state = instance->indexState;
    return state.inGrid && !instance->skeleton && FitsGrid(instance) &&
           CellColumn(instance->bboxLeft) == state.cellX0 &&
           CellColumn(instance->bboxRight) == state.cellX1 &&
           CellRow(instance->bboxTop) == state.cellY0 &&
           CellRow(instance->bboxBottom) == state.cellY1;
}

void RemoveFromGrid(CObjectInstance* instance) {
    SInstanceIndexState& state = instance->indexState;
    if (!state.inGrid) return;
    for (int row = state.cellY0; row <= state.cellY1; ++row) {
        for (int column = state.cellX0; column <= state.cellX1; ++column) {
            std::vector<CObjectInstance*>& cell = Cell(column, row);
            auto at = std::find(cell.begin(), cell.end(), instance);
            if (at != cell.end()) {
                *at = cell.back();
                cell.pop_back();
            }
        }
    }
    state.inGrid = false;
}

bool Indexed(const CObjectInstance* instance) {
    return g_index.valid && instance->indexState.generation == g_index.generation;
}

// The parked list without the slots of those that came back, each left at its new slot.
void CompactParked() {
    size_t kept = 0;
    for (CObjectInstance* instance : g_index.parked) {
        if (!instance) continue;
        instance->indexState.parkedSlot = static_cast<int32_t>(kept);
        g_index.parked[kept++] = instance;
    }
    g_index.parked.resize(kept);
}

void Unpark(CObjectInstance* instance) {
    SInstanceIndexState& state = instance->indexState;
    if (state.parkedSlot < 0) return;
    g_index.parked[static_cast<size_t>(state.parkedSlot)] = nullptr;
    state.parkedSlot = -1;
    if (--g_index.parkedNow == 0) g_index.parked.clear();
}

void Forget(CObjectInstance* instance) {
    if (!Indexed(instance)) return;
    Unpark(instance);
    RemoveFromGrid(instance);
    RemoveLoose(instance);
    SInstanceIndexState& state = instance->indexState;
    if (state.movedGeneration == g_index.generation) {
        auto at = std::find(g_index.moved.begin(), g_index.moved.end(), instance);
        if (at != g_index.moved.end()) g_index.moved.erase(at);
    }
    state = SInstanceIndexState{};
}

void OnBoxChanged(CObjectInstance* instance) {
    FamilyVersion_Changed(instance);
    if (!Indexed(instance)) return;
    SInstanceIndexState& state = instance->indexState;
    if (state.movedGeneration == g_index.generation) return;
    g_index.settled = false;
    state.movedGeneration = g_index.generation;
    g_index.moved.push_back(instance);
}

// A batch left the active list: each indexed one not parked yet is parked, in the batch's
// order, as Park of each in turn would.
void ParkEach(CObjectInstance* const* instances, size_t count) {
    std::vector<CObjectInstance*>& parked = g_index.parked;
    const uint32_t generation = g_index.generation;
    // The emptied slots: parks leave their number as it is.
    size_t emptied = parked.size() - g_index.parkedNow;
    for (size_t k = 0; k < count; ++k) {
        CObjectInstance* instance = instances[k];
        SInstanceIndexState& state = instance->indexState;
        if (state.generation != generation || state.parkedSlot >= 0) continue;
        // Instances that leave and come back with no query between (depth changes in a room
        // nobody asks) would otherwise leave the list growing: it is compacted once at least
        // half of its slots (and 64 or more) are empty.
        if (emptied >= g_index.parkedNow && parked.size() >= 64) {
            CompactParked();
            emptied = 0;
        }
        state.parkedSlot = static_cast<int32_t>(parked.size());
        parked.push_back(instance);
        ++g_index.parkedNow;
    }
}

// The pending batches parked as they would have been when they left (nothing read the parked
// ones since); an index no longer valid keeps none.
[[gnu::noinline]] void ParkPendingNow() {
    if (g_index.valid) ParkEach(g_index.pendingPark.data(), g_index.pendingPark.size());
    g_index.pendingPark.clear();
    g_index.pendingStarts.clear();
}

void ParkPending() {
    if (!g_index.pendingPark.empty()) ParkPendingNow();
}

// The batch coming back is the last pending one, each of it indexed and not parked: parked as
// it left and unparked now, it would be where it was, the parked ones as they were.
bool ComesBackAsItLeft(CObjectInstance* const* instances, size_t count) {
    if (g_index.pendingStarts.empty()) return false;
    const size_t start = g_index.pendingStarts.back();
    if (g_index.pendingPark.size() - start != count) return false;
    CObjectInstance* const* pending = g_index.pendingPark.data() + start;
    const uint32_t generation = g_index.generation;
    for (size_t k = 0; k < count; ++k) {
        Instance_PrefetchAhead(instances, k, count,
                               [](CObjectInstance* at) { return &at->indexState; });
        const SInstanceIndexState& state = instances[k]->indexState;
        if (instances[k] != pending[k] || state.generation != generation || state.parkedSlot >= 0)
            return false;
    }
    return true;
}

// A pending instance that goes leaves its batch: parked with it and unparked as it goes, it
// would have left the others as they are. A batch left with none goes too.
void OnDeleted(CObjectInstance* instance) {
    FamilyVersion_Deleted(instance);
    g_index.settled = false;
    std::vector<CObjectInstance*>& pending = g_index.pendingPark;
    const auto at = std::find(pending.begin(), pending.end(), instance);
    if (at != pending.end()) {
        const auto place = static_cast<size_t>(at - pending.begin());
        pending.erase(at);
        std::vector<size_t>& starts = g_index.pendingStarts;
        for (size_t& start : starts)
            if (start > place) --start;
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        if (!starts.empty() && starts.back() == pending.size()) starts.pop_back();
    }
    Forget(instance);
}

void OnListChanged(SInstanceList* list, CObjectInstance* const* instances, size_t count,
                   bool added) {
    if (list == Room_InstanceListHooks().watched)
        FamilyVersion_ListChanged(instances, count, added);
    if (!g_index.valid || !g_index.bound || list != &g_index.bound->active) return;
    g_index.settled = false;
    if (added && ComesBackAsItLeft(instances, count)) {
        g_index.pendingPark.resize(g_index.pendingStarts.back());
        g_index.pendingStarts.pop_back();
        return;
    }
    if (!added) {
        g_index.pendingStarts.push_back(g_index.pendingPark.size());
        g_index.pendingPark.insert(g_index.pendingPark.end(), instances, instances + count);
        return;
    }
    ParkPending();
    for (size_t k = 0; k < count && g_index.valid; ++k) {
        CObjectInstance* instance = instances[k];
        // Back before any query saw it gone: its cells, loose slot and moved mark still hold.
        if (Indexed(instance) && instance->indexState.parkedSlot >= 0) {
            Unpark(instance);
            continue;
        }
        instance->indexState = SInstanceIndexState{};
        instance->indexState.generation = g_index.generation;
        AddLoose(instance);
        // A room that grew well past its last layout is laid out again.
        if (++g_index.addedSinceRebuild > std::max(kMinInstances, g_index.countAtRebuild))
            g_index.valid = false;
    }
}

void Rebuild(SRoomInstanceLists* room) {
    FamilyVersion_Reset();  // the lists followed from here on may be others
    g_index.settled = false;
    g_index.pendingPark.clear();
    g_index.pendingStarts.clear();
    ++g_index.generation;
    if (g_index.generation == 0) ++g_index.generation;  // 0 marks an instance never indexed
    g_index.bound = room;
    // The index follows only the active list.
    Room_InstanceListHooks().watched = &room->active;
    g_index.loose.clear();
    g_index.moved.clear();
    g_index.parked.clear();
    g_index.parkedNow = 0;
    g_index.rankVersion = ~uint64_t{0};
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (CObjectInstance* at = room->active.first; at; at = at->next) {
        at->RefreshBoundingBox();
        at->indexState = SInstanceIndexState{};
        at->indexState.generation = g_index.generation;
        left = any ? std::min<int64_t>(left, at->bboxLeft) : at->bboxLeft;
        top = any ? std::min<int64_t>(top, at->bboxTop) : at->bboxTop;
        right = any ? std::max<int64_t>(right, at->bboxRight) : at->bboxRight;
        bottom = any ? std::max<int64_t>(bottom, at->bboxBottom) : at->bboxBottom;
        any = true;
    }
    g_index.originX = left - kMargin;
    g_index.originY = top - kMargin;
    g_index.columns = static_cast<int>(std::clamp<int64_t>(
        ((right + kMargin - g_index.originX) >> kCellShift) + 1, 1, kMaxColumns));
    g_index.rows = static_cast<int>(
        std::clamp<int64_t>(((bottom + kMargin - g_index.originY) >> kCellShift) + 1, 1, kMaxRows));
    g_index.cells.assign(static_cast<size_t>(g_index.columns) * static_cast<size_t>(g_index.rows),
                         {});
    for (CObjectInstance* at = room->active.first; at; at = at->next)
        InsertIntoGrid(at);
    g_index.addedSinceRebuild = 0;
    g_index.countAtRebuild = room->active.count;
    g_index.valid = true;
}

// Loose instances that stayed put since the last query go back into the grid; those that
// moved leave it, unless their box still lies in the cells they hold.
void Drain() {
    ParkPending();
    // By index: the last Forget's unparking empties the list under the walk.
    for (size_t i = 0; i < g_index.parked.size(); ++i)
        if (CObjectInstance* instance = g_index.parked[i]) Forget(instance);
    g_index.parked.clear();
    g_index.parkedNow = 0;
    for (size_t i = 0; i < g_index.loose.size();) {
        CObjectInstance* instance = g_index.loose[i];
        if (instance->indexState.movedGeneration == g_index.generation || !FitsGrid(instance)) {
            ++i;
            continue;
        }
        RemoveLoose(instance);  // the last one takes slot i, looked at next
        InsertIntoGrid(instance);
    }
    for (CObjectInstance* instance : g_index.moved) {
        instance->indexState.movedGeneration = 0;
        if (CellsStillHold(instance)) continue;
        RemoveFromGrid(instance);
        AddLoose(instance);
    }
    g_index.moved.clear();
    g_index.settled = g_index.loose.empty();
}

void Visit(CObjectInstance* instance) {
    SInstanceIndexState& state = instance->indexState;
    if (state.visitStamp == g_index.visitStamp) return;
    state.visitStamp = g_index.visitStamp;
    g_index.found.push_back(instance);
}

int32_t Floor(double value) {
    if (!(value > -2147483648.0)) return INT32_MIN;  // NaN too: the exact tests reject it
    if (value >= 2147483647.0) return INT32_MAX;
    // Truncated toward zero, then one lower for a negative value with a fraction.
    const int32_t truncated = static_cast<int32_t>(value);
    return truncated - (static_cast<double>(truncated) > value ? 1 : 0);
}

}  // namespace

SCollisionRect CollisionIndex_AreaOf(double x1, double y1, double x2, double y2) {
    return {Floor(std::min(x1, x2)), Floor(std::min(y1, y2)), Floor(std::max(x1, x2)),
            Floor(std::max(y1, y2))};
}

SCollisionRect CollisionIndex_PointArea(double x, double y) {
    const int32_t left = Floor(x), top = Floor(y);
    return {left, top, left, top};
}

namespace {

void Hook() {
    if (g_index.hooked) return;
    Instance_IndexHooks().boxChanged = OnBoxChanged;
    Instance_IndexHooks().deleted = OnDeleted;
    Room_InstanceListHooks().changed = OnListChanged;
    Room_InstanceListHooks().switched = CollisionIndex_Reset;
    g_index.hooked = true;
    FamilyVersion_Reset();  // nothing before reached it
}

}  // namespace

void CollisionIndex_Follow(SRoomInstanceLists* room) {
    Hook();
    if (!g_index.valid || g_index.bound != room) Rebuild(room);
}

const std::vector<CObjectInstance*>* CollisionIndex_Candidates(const SCollisionRect& area) {
    Hook();
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return nullptr;
    if (!g_index.settled || g_index.bound != room) {
        if (!g_index.valid || g_index.bound != room) Rebuild(room);
        Drain();
    }
    if (room->active.count < kMinInstances) return nullptr;
    if (FarOut(area.left) || FarOut(area.top) || FarOut(area.right) || FarOut(area.bottom))
        return nullptr;
    const int x0 = CellColumn(area.left), x1 = CellColumn(area.right);
    const int y0 = CellRow(area.top), y1 = CellRow(area.bottom);
    if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerQuery) return nullptr;
    // One cell and nothing loose: its instances, each there once, are the candidates as they
    // stand (nothing changes the cells before the next query drains).
    if (x0 == x1 && y0 == y1 && g_index.loose.empty()) return &Cell(x0, y0);
    if (++g_index.visitStamp == 0) ++g_index.visitStamp;
    g_index.found.clear();
    for (int row = y0; row <= y1; ++row)
        for (int column = x0; column <= x1; ++column)
            for (CObjectInstance* instance : Cell(column, row))
                Visit(instance);
    for (CObjectInstance* instance : g_index.loose)
        Visit(instance);
    return &g_index.found;
}

uint32_t CollisionIndex_RoomRank(CObjectInstance* instance) {
    const SInstanceList& active = g_index.bound->active;
    if (g_index.rankVersion != active.version) {
        uint32_t rank = 0;
        for (CObjectInstance* at = active.first; at; at = at->next)
            at->indexState.rank = rank++;
        g_index.rankVersion = active.version;
    }
    return instance->indexState.rank;
}

void CollisionIndex_Reset() {
    FamilyVersion_Reset();
    g_index.settled = false;
    g_index.valid = false;
    g_index.bound = nullptr;
    g_index.loose.clear();
    g_index.moved.clear();
    g_index.parked.clear();
    g_index.parkedNow = 0;
    g_index.pendingPark.clear();
    g_index.pendingStarts.clear();
    g_index.cells.clear();
}
