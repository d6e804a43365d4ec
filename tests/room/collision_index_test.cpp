// The collision index never changes an answer: a room of a few hundred instances goes
// through random moves, creations, destructions, depth and object changes, scaling and
// (de)activation, and after each change the queries through the index are compared with
// plain walks of the instance lists, and so are line queries sharing one gathering of the
// candidates.
#include "engine/room/collision_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "engine/room/instance_queries.h"
#include "engine/room/instance_walk.h"
#include "engine/room/placing.h"
#include "tests/object/object_fixture.h"

namespace {

constexpr int kObjects = 5;  // 0, 1 (child of 0), 2 without sprite, 3 solid, 4 (child of 3)

class CollisionIndex : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        sprites.sprites[1] = SSpriteFacts{0, 0, 7, 23, 4, 4, 8, 24, 1, false};
        MakeObject(0)->spriteIndex = 0;
        CObjectType* child = MakeObject(1, 0);
        child->spriteIndex = 1;
        child->flags |= kObjectFlagSolid;
        MakeObject(2);
        CObjectType* solid = MakeObject(3);
        solid->spriteIndex = 0;
        solid->flags |= kObjectFlagSolid;
        CObjectType* grandchild = MakeObject(4, 3);
        grandchild->spriteIndex = 1;
        grandchild->depth = -5;
    }
    void TearDown() override {
        CollisionIndex_Reset();
        ObjectTest::TearDown();
    }

    float Coordinate() {
        return static_cast<float>(std::uniform_int_distribution<>(0, 800)(rng_)) / 2;
    }
    int Pick(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }
    CObjectInstance* Any() {
        std::vector<CObjectInstance*> all;
        for (SInstanceList* list : {&room.active, &room.deactivated})
            for (CObjectInstance* at = list->first; at; at = at->next)
                all.push_back(at);
        return all.empty() ? nullptr : all[static_cast<size_t>(Pick(static_cast<int>(all.size())))];
    }
    int Target() {
        const int choice = Pick(kObjects + 2);
        if (choice == kObjects) return kTargetAll;
        if (choice == kObjects + 1) {
            CObjectInstance* one = Any();
            return one ? one->id : kTargetNoone;
        }
        return choice;
    }

    void Change() {
        CObjectInstance* one = Any();
        if (focus_ && focus_->markedDestroyed) focus_ = nullptr;
        switch (Pick(9)) {
            case 0:
            case 1:
                focus_ = Make(Pick(kObjects), Coordinate(), Coordinate());
                break;
            case 2:
                if (one) one->SetPosition(one->x + Pick(5) - 2, one->y + Pick(5) - 2);
                focus_ = one;
                break;
            case 3:
                if (one) one->SetPosition(Coordinate(), Coordinate());
                focus_ = one;
                break;
            case 4:
                if (one) one->markedDestroyed = true;
                if (Pick(3) == 0) {
                    Room_RemoveDestroyed(&room);
                    focus_ = nullptr;
                }
                break;
            case 5:
                if (one && one->roomList == &room.active) {
                    room.active.Remove(one);
                    one->depth = static_cast<float>(Pick(20) - 10);
                    room.active.InsertSorted(one);
                }
                break;
            case 6:
                if (one) one->deactivated = !one->deactivated;
                if (Pick(2) == 0) Room_UpdateActivation(&room);
                break;
            case 7:
                if (one && !one->deactivated) {
                    one->ChangeObject(Pick(kObjects));
                    if (Pick(2) == 0) one->ApplyObjectChange();
                }
                break;
            default:
                if (one) one->SetImageXScale(Pick(2) == 0 ? -1.0f : 2.5f);
                break;
        }
        Run_ObjectChanges().Clear();
        Run_DepthChanges().Clear();
        Run_ActivationChanges().Clear();
    }

    template <class Test>
    int32_t Walk(int32_t target, CObjectInstance* skip, Test&& test) {
        return Instance_IdOrNoone(Instance_WalkTarget(
            target, [&](CObjectInstance* at) { return at != skip && test(at); }));
    }
    bool WalkPlace(CObjectInstance* self, double x, double y, bool solidOnly) {
        const float savedX = self->x, savedY = self->y;
        self->SetPosition(static_cast<float>(x), static_cast<float>(y));
        bool clear = true;
        for (CObjectInstance* at = room.active.first; at && clear; at = at->next)
            if ((!solidOnly || at->solid) && Collision_Instances(self, at, true)) clear = false;
        self->SetPosition(savedX, savedY);
        return clear;
    }
    int32_t WalkInstancePlace(CObjectInstance* self, double x, double y, int32_t target) {
        const float savedX = self->x, savedY = self->y;
        self->SetPosition(static_cast<float>(std::floor(x)), static_cast<float>(std::floor(y)));
        const int32_t found = Walk(
            target, self, [&](CObjectInstance* at) { return Collision_Instances(self, at, true); });
        self->SetPosition(savedX, savedY);
        return found;
    }

    // Half the queries look where the last change happened.
    void Compare(int step) {
        double x = Coordinate(), y = Coordinate();
        if (focus_ && Pick(2) == 0) {
            x = focus_->x + Pick(17) - 4;
            y = focus_->y + Pick(17) - 4;
        }
        const double w = Pick(40), h = Pick(40);
        const int target = Target();
        CObjectInstance* self = Pick(2) == 0 ? Any() : nullptr;
        const bool notSelf = self && Pick(2) == 0;
        CObjectInstance* skip = notSelf ? self : nullptr;
        if (skip && target == skip->id) return;  // answered before any walk
        EXPECT_EQ(
            Collision_FindPoint(self, x, y, target, true, notSelf),
            Walk(target, skip, [&](CObjectInstance* at) { return at->CollisionPoint(x, y, true); }))
            << step;
        EXPECT_EQ(Collision_FindRectangle(self, x, y, x + w, y - h, target, false, notSelf),
                  Walk(target, skip,
                       [&](CObjectInstance* at) {
                           return at->CollisionRectangle(x, y, x + w, y - h, false);
                       }))
            << step;
        EXPECT_EQ(Collision_FindEllipse(self, x, y, x - w, y + h, target, false, notSelf),
                  Walk(target, skip,
                       [&](CObjectInstance* at) {
                           return at->CollisionEllipse(x, y, x - w, y + h, false);
                       }))
            << step;
        EXPECT_EQ(
            Collision_FindLine(self, x, y, x + w, y + h, target, false, notSelf),
            Walk(target, skip,
                 [&](CObjectInstance* at) { return at->CollisionLine(x, y, x + w, y + h, false); }))
            << step;
        CompareSharedLines(self, target, x, y, w, h, step);
        if (!self) return;
        EXPECT_EQ(Place_Free(self, x, y), WalkPlace(self, x, y, true)) << step;
        EXPECT_EQ(Place_Empty(self, x, y), WalkPlace(self, x, y, false)) << step;
        EXPECT_EQ(Instance_Place(self, x + 0.5, y + 0.7, target),
                  WalkInstancePlace(self, x + 0.5, y + 0.7, target))
            << step;
    }

    // Lines within an area whose candidates were gathered once answer as each line's own
    // query, precise and leaving self out, does.
    void CompareSharedLines(CObjectInstance* self, int target, double x, double y, double w,
                            double h, int step) {
        const double left = std::floor(x) - 4, top = std::floor(y) - 4;
        CNearLineQueries near;
        if (!near.Gather(self, target, CollisionIndex_AreaOf(left, top, left + w + 8, top + h + 8)))
            return;
        ++sharedQueries_;
        for (int k = 0; k < 4; ++k) {
            const double x1 = left + Pick(int(w) + 9), y1 = top + Pick(int(h) + 9);
            const double x2 = left + Pick(int(w) + 9), y2 = top + Pick(int(h) + 9);
            EXPECT_TRUE(near.Covers(CollisionIndex_AreaOf(x1, y1, x2, y2))) << step;
            EXPECT_EQ(near.FindLine(x1, y1, x2, y2),
                      Collision_FindLine(self, x1, y1, x2, y2, target, true, true))
                << step;
            EXPECT_EQ(
                near.FindLine(x1, y1, x2, y2),
                Walk(target, self,
                     [&](CObjectInstance* at) { return at->CollisionLine(x1, y1, x2, y2, true); }))
                << step;
        }
    }

    void MakeRoom() {
        for (int i = 0; i < 300; ++i)
            Make(Pick(kObjects), Coordinate(), Coordinate());
    }
    // The lockstep's freeze: all but the list's first deactivated and moved out. Answers the
    // keeper.
    CObjectInstance* FreezeAllButTheFirst() {
        CObjectInstance* keeper = room.active.first;
        for (CObjectInstance* at = room.active.first; at; at = at->next)
            at->deactivated = at != keeper;
        Room_UpdateActivation(&room);
        return keeper;
    }

    std::mt19937 rng_{20261215};
    CObjectInstance* focus_ = nullptr;  // moved or made by the last change
    int sharedQueries_ = 0;             // CompareSharedLines calls whose gather served
};

TEST_F(CollisionIndex, QueriesAgreeWithListWalksThroughEveryKindOfChange) {
    for (int i = 0; i < 300; ++i)
        Make(Pick(kObjects), Coordinate(), Coordinate());
    for (int step = 0; step < 3000; ++step) {
        Change();
        for (int q = 0; q < 3; ++q)
            Compare(step);
        if (step == 1500) Room_SetCurrentInstanceLists(&room);  // the lists installed again
        if (HasFailure()) break;
    }
    EXPECT_GT(sharedQueries_, 1000);
}

// A world frozen whole but for one instance and woken again, as the lockstep does each frame,
// with changes to the frozen instances between: moves, scaling, depths, destructions,
// deletions and creations, and now and then a query while it stands frozen.
TEST_F(CollisionIndex, QueriesAgreeAfterTheWorldIsFrozenAndWokenBetweenThem) {
    MakeRoom();
    for (int round = 0; round < 200; ++round) {
        CObjectInstance* keeper = FreezeAllButTheFirst();
        if (Pick(4) == 0) Compare(round);
        for (int k = Pick(6); k > 0; --k) {
            CObjectInstance* one = Any();
            if (!one || one == keeper) continue;
            switch (Pick(5)) {
                case 0:
                    one->SetPosition(Coordinate(), Coordinate());
                    break;
                case 1:
                    one->SetImageXScale(Pick(2) == 0 ? -1.0f : 2.5f);
                    break;
                case 2:
                    one->depth = static_cast<float>(Pick(20) - 10);
                    break;
                case 3:
                    Room_RemoveInstance(&room, one);
                    break;
                default:
                    Make(Pick(kObjects), Coordinate(), Coordinate());
                    break;
            }
        }
        for (CObjectInstance* at = room.deactivated.first; at; at = at->next)
            at->deactivated = Pick(8) == 0;  // a few stay frozen
        Room_UpdateActivation(&room);
        // Depth moves, out of the list and back, while the few still wait for a query.
        for (int k = Pick(3); k > 0; --k) {
            CObjectInstance* mover = room.active.last;
            room.active.Remove(mover);
            mover->depth = static_cast<float>(Pick(20) - 10);
            room.active.InsertSorted(mover);
        }
        for (int q = 0; q < 3; ++q)
            Compare(round);
        if (HasFailure()) break;
    }
}

// The whole frozen world woken with nothing else reaching the index between comes back with
// nothing parked; a query, a deletion, a move or a creation while it is frozen, or one instance
// leaving the list alone before the wake, parks it as it left. The queries after agree with
// list walks either way.
TEST_F(CollisionIndex, QueriesAgreeWhenTheWholeFrozenWorldWakesWithOrWithoutTouches) {
    MakeRoom();
    for (int round = 0; round < 200; ++round) {
        CObjectInstance* keeper = FreezeAllButTheFirst();
        CObjectInstance* frozen = room.deactivated.last;
        switch (Pick(8)) {
            case 0:
                Compare(round);
                break;
            case 1:
                Room_RemoveInstance(&room, frozen);
                break;
            case 2:
                frozen->SetPosition(Coordinate(), Coordinate());
                break;
            case 3:
                Make(Pick(kObjects), Coordinate(), Coordinate());
                break;
            case 4:  // the keeper leaves the list and comes back alone
                room.active.Remove(keeper);
                room.active.InsertSorted(keeper);
                break;
            default:  // untouched
                break;
        }
        for (CObjectInstance* at = room.deactivated.first; at; at = at->next)
            at->deactivated = false;
        Room_UpdateActivation(&room);
        for (int k = Pick(4); k > 0; --k)
            if (CObjectInstance* one = Any()) one->SetPosition(Coordinate(), Coordinate());
        for (int q = 0; q < 3; ++q)
            Compare(round);
        if (HasFailure()) break;
    }
}

// One instance walks a pixel at a time, mostly within the cells it holds and now and then across
// their borders, and is scaled up and back: after each change the points at and just past its
// box's edges find what the walk of the list finds, until it is destroyed.
TEST_F(CollisionIndex, AnInstanceMovedWithinOrOutOfItsCellsIsFoundWhereItNowIs) {
    for (int i = 0; i < 60; ++i)
        Make(3, static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 100);
    CObjectInstance* walker = Make(0, 20, 20);
    for (int step = 0; step < 160; ++step) {
        if (step % 40 == 39)
            walker->SetImageXScale(step % 80 == 39 ? 3.0f : 1.0f);
        else
            walker->SetPosition(walker->x + 1, walker->y + (step % 3 == 0 ? 1 : 0));
        if (step == 150) walker->markedDestroyed = true;
        const float width = 16 * walker->imageXScale;
        for (float dx : {-1.0f, 0.0f, width - 1, width})
            for (float dy : {-1.0f, 0.0f, 15.0f, 16.0f})
                for (int target : {kTargetAll, 0}) {
                    const double x = walker->x + dx, y = walker->y + dy;
                    EXPECT_EQ(
                        Collision_FindPoint(nullptr, x, y, target, false, false),
                        Walk(target, nullptr,
                             [&](CObjectInstance* at) { return at->CollisionPoint(x, y, false); }))
                        << step << " " << dx << " " << dy;
                }
        if (HasFailure()) break;
    }
}

// Queries in a row with nothing moved between them find the cells as they stand; each kind of
// change made after such a run reaches the next query, at the changed instance and beside it.
TEST_F(CollisionIndex, AChangeAfterQueriesInARowReachesTheNextQuery) {
    for (int i = 0; i < 60; ++i)
        Make(3, static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 100);
    CObjectInstance* one = Make(0, 420, 420);
    const std::function<void()> changes[] = {
        [&] { one->SetPosition(one->x + 1, one->y); },        // within its cells
        [&] { one->SetPosition(one->x + 40, one->y + 40); },  // into others
        [&] { one->SetImageXScale(3.0f); },                   // over more of them
        [&] { one = Make(1, 250, 250); },                     // a new one
        [&] {
            one->deactivated = true;
            Room_UpdateActivation(&room);
        },
        [&] {
            one->deactivated = false;
            Room_UpdateActivation(&room);
        },
        [&] {
            room.active.Remove(one);
            one->depth = 7;
            room.active.InsertSorted(one);
        },
        [&] {
            one->ChangeObject(3);
            one->ApplyObjectChange();
        },
        [&] {
            one->markedDestroyed = true;
            Room_RemoveDestroyed(&room);
            one = room.active.last;
        },
    };
    int step = 0;
    for (const auto& change : changes) {
        const double x = one->x, y = one->y;
        for (int k = 0; k < 3; ++k)  // a run of queries, the index settled after the first
            Collision_FindPoint(nullptr, x + 4, y + 4, kTargetAll, false, false);
        change();
        Run_ObjectChanges().Clear();
        Run_DepthChanges().Clear();
        Run_ActivationChanges().Clear();
        for (double dx : {-1.0, 4.0, 20.0, 47.0})
            for (int target : {kTargetAll, 0, 3}) {
                const double px = one->x + dx, py = one->y + 4;
                EXPECT_EQ(
                    Collision_FindPoint(nullptr, px, py, target, false, false),
                    Walk(target, nullptr,
                         [&](CObjectInstance* at) { return at->CollisionPoint(px, py, false); }))
                    << step << " " << dx << " " << target;
                EXPECT_EQ(Collision_FindPoint(nullptr, x + dx, y + 4, target, false, false),
                          Walk(target, nullptr,
                               [&](CObjectInstance* at) {
                                   return at->CollisionPoint(x + dx, y + 4, false);
                               }))
                    << step << " where it was";
            }
        ++step;
    }
}

TEST_F(CollisionIndex, CandidatesCoverOnlyTheNeighbourhoodOfAnArea) {
    for (int i = 0; i < 100; ++i)
        Make(3, static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 100);
    const std::vector<CObjectInstance*>* near = CollisionIndex_Candidates({105, 105, 110, 110});
    ASSERT_NE(near, nullptr);
    EXPECT_LT(near->size(), 10u);
    EXPECT_EQ(Collision_FindPoint(nullptr, 105, 105, kTargetAll, false, false),
              Walk(kTargetAll, nullptr,
                   [](CObjectInstance* at) { return at->CollisionPoint(105, 105, false); }));
    // A field written directly and the box marked dirty by hand is seen as a move.
    CObjectInstance* moved = room.active.first;
    EXPECT_EQ(Collision_FindPoint(nullptr, 2005, 2005, kTargetAll, false, false), kTargetNoone);
    moved->x = moved->y = 2000;
    moved->bboxDirty = true;
    EXPECT_EQ(Collision_FindPoint(nullptr, 2005, 2005, kTargetAll, false, false), moved->id);
    // A small room, or an area of many cells, is left to the walk.
    EXPECT_EQ(CollisionIndex_Candidates({-100000, -100000, 100000, 100000}), nullptr);
}

}  // namespace
