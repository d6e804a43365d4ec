// Speed of the collision queries the platform physics calls every step: a room of 1,500
// solid 16x16 blocks and 50 movers that each ask place_free and collision_point ten times a
// step, through the room's queries and through a plain walk of the instance list.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/object/instance_list.h"
#include "engine/object/instance_resources.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/collision.h"
#include "engine/room/instance_queries.h"
#include "engine/room/placing.h"

namespace {

constexpr int kBlock = 0;
constexpr int kMover = 1;
constexpr int kBlocks = 1500;
constexpr int kMovers = 50;
// 50 movers asking both questions 10 times make 1,000 queries a step, which is also the highest
// sum Step can return.
constexpr int kQueriesPerMover = 10;
constexpr int kColumns = 100;  // the room is 1600 x 960: 100 x 60 cells of 16 pixels

class CBlockSprites : public IInstanceSprites {
public:
    bool Facts(int32_t sprite, SSpriteFacts* out) override {
        // Sprite 0 is the only one there is; both object types made below use it.
        if (sprite != 0) return false;
        *out = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        return true;
    }
};

// The room: blocks on a fixed scatter of cells, movers in the rows between them.
class CCollisionRoom {
public:
    CCollisionRoom() {
        InstanceTable();
        Instance_SetLastId(100000);
        // The sprites and lists are put in place before any instance is made, and the previous
        // ones are kept for the destructor to put back.
        previousSprites_ = Instance_SetSprites(&sprites_);
        previousLists_ = Room_SetCurrentInstanceLists(&lists_);
        auto* block = new CObjectType(kBlock);
        block->spriteIndex = 0;
        block->flags |= kObjectFlagSolid;
        Object_Insert(block);
        auto* mover = new CObjectType(kMover);
        mover->spriteIndex = 0;
        Object_Insert(mover);
        // A fixed seed gives the same blocks every time, so both benchmarks ask about the same
        // room.
        uint32_t seed = 12345;
        // The loop counts blocks placed, not cells visited. Three rows in four take blocks, in
        // about a third of their cells, so 1,500 blocks need roughly 6,000 cells, or 60 rows.
        for (int placed = 0, cell = 0; placed < kBlocks; ++cell) {
            seed = seed * 1103515245u + 12345u;
            const int column = cell % kColumns, row = cell / kColumns;
            // The test uses the upper bits because the low bits of this kind of generator repeat
            // after very few steps.
            if (row % 4 == 1 || (seed >> 16) % 3 != 0) continue;  // rows 1, 5, ... stay open
            Room_AddInstance(&lists_, column * 16.0f, row * 16.0f, kBlock);
            ++placed;
        }
        // Movers land in the open rows 1, 5, ... 45. Mover 13 gets x = 403 + 8 = 411 and row 1 * 4
        // + 1 = 5, so y = 80.
        for (int i = 0; i < kMovers; ++i)
            movers_.push_back(Room_AddInstance(&lists_, (i * 31) % 1500 + 8.0f,
                                               ((i % 12) * 4 + 1) * 16.0f, kMover));
    }
    // The instances go first, while their lists, sprites and object types are all still in place;
    // the types are freed last.
    ~CCollisionRoom() {
        Room_ClearInstances(&lists_);
        Room_SetCurrentInstanceLists(previousLists_);
        Instance_SetSprites(previousSprites_);
        Object_FreeAll();
    }
    // Global state points at this object's sprites_ and lists_, and a copy's destructor would tear
    // the shared tables down a second time.
    CCollisionRoom(const CCollisionRoom&) = delete;
    CCollisionRoom& operator=(const CCollisionRoom&) = delete;

    // One step: every mover moves and asks its questions; the answers are summed so no
    // query can be dropped.
    template <class PlaceFree, class PointAt>
    int Step(PlaceFree&& placeFree, PointAt&& pointAt) {
        int sum = 0;
        ++step_;
        for (CObjectInstance* mover : movers_) {
            // Steps 1 to 39 go right, 40 to 79 left, and so on in turns of 40. A mover therefore
            // stays between 1 pixel left and 39 pixels right of its start, however many iterations
            // run.
            const float dx = (step_ / 40) % 2 == 0 ? 1.0f : -1.0f;
            mover->SetPosition(mover->x + dx, mover->y);
            for (int q = 0; q < kQueriesPerMover; ++q) {
                // ox runs from -5 to 4 and oy cycles through 0, 1, 2. With oy at 0 the mover stays
                // in its open row; 1 and 2 push it into the row below, where blocks can stand.
                const float ox = static_cast<float>(q - 5), oy = static_cast<float>(q % 3);
                sum += placeFree(mover, mover->x + ox, mover->y + oy) ? 1 : 0;
                // The point lies just under the mover: for y = 80 it falls at 97 to 99, inside the
                // row that starts at 96.
                sum += pointAt(mover->x + ox * 2, mover->y + 17 + oy) != kTargetNoone ? 1 : 0;
            }
        }
        return sum;
    }
    SRoomInstanceLists& Lists() { return lists_; }

private:
    CBlockSprites sprites_;
    SRoomInstanceLists lists_;
    std::vector<CObjectInstance*> movers_;
    IInstanceSprites* previousSprites_ = nullptr;
    SRoomInstanceLists* previousLists_ = nullptr;
    int step_ = 0;
};

void BM_CollisionStepIndexed(benchmark::State& state) {
    CCollisionRoom room;
    for (auto _ : state) {
        benchmark::DoNotOptimize(room.Step(
            [](CObjectInstance* self, float x, float y) { return Place_Free(self, x, y); },
            [](float x, float y) {
                return Collision_FindPoint(nullptr, x, y, kBlock, false, false);
            }));
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CollisionStepIndexed)->Unit(benchmark::kMicrosecond);

// The same questions answered by walking every instance of the list.
void BM_CollisionStepListWalk(benchmark::State& state) {
    CCollisionRoom room;
    SRoomInstanceLists& lists = room.Lists();
    CObjectType* blocks = Object_Lookup(kBlock);
    for (auto _ : state) {
        benchmark::DoNotOptimize(room.Step(
            [&](CObjectInstance* self, float x, float y) {
                // The overlap test works on the instance where it stands, so the mover is put at
                // the asked spot and moved back afterwards. Without the move back, each query
                // would shift the start of the next.
                const float savedX = self->x, savedY = self->y;
                self->SetPosition(x, y);
                bool free = true;
                // Stops at the first solid overlap, and checks the solid flag first so that other
                // instances skip the costlier test.
                for (CObjectInstance* at = lists.active.first; at && free; at = at->next)
                    if (at->solid && Collision_Instances(self, at, true)) free = false;
                self->SetPosition(savedX, savedY);
                return free;
            },
            [&](float x, float y) {
                // Walks the block type's own list, not the whole room, and returns the first hit.
                // Destroyed and deactivated instances can still be in the list and are passed
                // over.
                for (auto* node = blocks->familyInstances.first; node; node = node->next) {
                    CObjectInstance* at = node->value;
                    if (!at->markedDestroyed && !at->deactivated && at->CollisionPoint(x, y, false))
                        return at->id;
                }
                return kTargetNoone;
            }));
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CollisionStepListWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
