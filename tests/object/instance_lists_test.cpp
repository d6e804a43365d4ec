// The room's instance lists, the instance table, object changes, activation, removal, and
// the instance directory that variable access uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/runner_hooks.h"
#include "engine/code/vm_array.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_directory.h"
#include "engine/object/instance_presence.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_hooks.h"
#include "engine/room/instance_commands.h"
#include "engine/run/active_lists.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_access.h"
#include "tests/object/object_fixture.h"

namespace {

class InstanceLists : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        SRunnerHooks hooks;
        Object_InstallRunnerHooks(hooks);
        previousHooks_ = Runner_SetHooks(std::move(hooks));
    }
    void TearDown() override {
        Runner_SetHooks(std::move(previousHooks_));
        ObjectTest::TearDown();
    }
    std::vector<CObjectInstance*> RoomOrder() const {
        std::vector<CObjectInstance*> order;
        for (CObjectInstance* at = room.active.first; at; at = at->next)
            order.push_back(at);
        return order;
    }

private:
    SRunnerHooks previousHooks_;
};

TEST_F(InstanceLists, EqualDepthsGoLastAndDepthChangesWaitForTheStageToEnd) {
    MakeObject(0)->depth = 5;
    MakeObject(1)->depth = -5;
    CObjectInstance* a = Make(0);
    CObjectInstance* b = Make(1);
    CObjectInstance* c = Make(0);
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{b, a, c}));
    EXPECT_EQ(room.active.count, 3);
    EXPECT_EQ(a->id, 100001);
    EXPECT_EQ(c->id, 100003);

    b->SetDepth(100);
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{b, a, c}));
    UpdateActiveLists();
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{a, c, b}));
}

// A depth that is not a number is greater than no other: the instance goes to the end, and later
// ones pass it by, each going before the first of greater list depth or after it at the end.
TEST_F(InstanceLists, AnInstanceWhoseDepthIsNotANumberGoesLastAndIsPassedBy) {
    MakeObject(0);
    CObjectInstance* shallow = Make(0);
    CObjectInstance* deep = Make(0);
    CObjectInstance* lost = Make(0);
    CObjectInstance* middle = Make(0);
    CObjectInstance* deepest = Make(0);
    const std::pair<CObjectInstance*, float> depths[] = {
        {shallow, 0},
        {deep, 10},
        {lost, std::numeric_limits<float>::quiet_NaN()},
        {middle, 5},
        {deepest, 20}};
    for (const auto& [one, depth] : depths)
        room.active.Remove(one);
    for (const auto& [one, depth] : depths) {
        one->depth = depth;
        room.active.InsertSorted(one);
    }
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{shallow, middle, deep, lost, deepest}));
}

// Insertion by depth finds its place without walking the list; the order stays the walk's
// (before the first of greater list depth) through removals, 0 and -0, a depth that is not
// a number and appends, and the list takes up its index again once it has emptied.
TEST_F(InstanceLists, InsertionByDepthKeepsTheOrderAWalkGives) {
    MakeObject(0);
    std::vector<CObjectInstance*> all;
    for (int i = 0; i < 40; ++i)
        all.push_back(Make(0));
    SInstanceList& list = room.active;
    std::vector<CObjectInstance*> walked = RoomOrder();
    uint32_t seed = 7;
    auto pick = [&](size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<size_t>(seed >> 8) % n;
    };
    const float depths[] = {-3, 0, -0.0f, 2, 2, 7, 1e6f, std::numeric_limits<float>::quiet_NaN()};
    auto take = [&](CObjectInstance* one) {
        list.Remove(one);
        walked.erase(std::find(walked.begin(), walked.end(), one));
    };
    for (int step = 0; step < 3000; ++step) {
        if (step % 1000 == 999) {
            for (CObjectInstance* one : all)
                if (one->roomList == &list) take(one);
            EXPECT_TRUE(list.indexed);
        }
        if (step % 500 == 250 && !walked.empty()) {  // a freeze: all but one, in list order
            const std::vector<CObjectInstance*> before = walked;
            for (CObjectInstance* at : before)
                if (at != before[before.size() / 3]) take(at);
            ASSERT_EQ(RoomOrder(), walked) << "frozen at step " << step;
        }
        // By thousands of steps: depths that are numbers; appends as well; not a number now
        // and then. The list empties between them.
        const int phase = step / 1000;
        CObjectInstance* one = all[pick(all.size())];
        if (one->roomList == &list) {
            take(one);
        } else if (phase == 1 && pick(60) == 0) {
            list.Append(one);
            walked.push_back(one);
        } else {
            one->depth = depths[pick(phase == 2 ? 8 : 7)];
            walked.insert(
                std::find_if(walked.begin(), walked.end(),
                             [&](const CObjectInstance* at) { return at->listDepth > one->depth; }),
                one);
            list.InsertSorted(one);
        }
        ASSERT_EQ(RoomOrder(), walked) << "step " << step;
    }
    for (CObjectInstance* one : all)
        list.InsertSorted(one);  // the fixture releases what the list holds
}

TEST_F(InstanceLists, TheTableFindsByIdAndWalksBucketByBucketInChainOrder) {
    MakeObject(0);
    Instance_SetLastId(100000 + 511);   // the next ids land in buckets 0, 1, then 0 again
    CObjectInstance* first = Make(0);   // 100512: bucket 0
    CObjectInstance* second = Make(0);  // 100513: bucket 1
    Instance_SetLastId(100000 + 1023);
    CObjectInstance* third = Make(0);  // 101024: bucket 0, after the first
    EXPECT_EQ(Instance_Lookup(100513), second);
    EXPECT_EQ(Instance_Lookup(-5), nullptr);
    EXPECT_EQ(Instance_Lookup(100514), nullptr);

    std::vector<CObjectInstance*> walk;
    HashIterator<CObjectInstance> it(&InstanceTable());
    for (CObjectInstance* at = it.SeekBucket(); at; at = it.Next())
        walk.push_back(at);
    EXPECT_EQ(walk, (std::vector<CObjectInstance*>{first, third, second}));
    EXPECT_EQ(it.bucket, -1);
}

// A lookup answers what the table's chains hold as instances come and go: with two instances
// of one id the first found until it leaves, then the other; ids below the first instance id
// and far past it as well; nothing once all are removed.
TEST_F(InstanceLists, ALookupFollowsTheTableThroughSharedIdsRemovalsAndFarIds) {
    MakeObject(0);
    CObjectInstance* first = Make(0);
    CObjectInstance* twin = Make(0);
    const int32_t shared = first->id, twinsOwn = twin->id;
    InstanceTable_Remove(twinsOwn, false);
    twin->id = shared;
    InstanceTable_Add(twin);
    CObjectInstance* low = Make(0);
    CObjectInstance* far = Make(0);
    for (CObjectInstance* moved : {low, far})
        InstanceTable_Remove(moved->id, false);
    low->id = 7;
    far->id = 100000 + (1 << 21);
    for (CObjectInstance* moved : {low, far})
        InstanceTable_Add(moved);
    const auto found = [](std::vector<int32_t> ids) {
        std::vector<CObjectInstance*> out;
        for (int32_t id : ids)
            out.push_back(Instance_Lookup(id));
        return out;
    };
    using Found = std::vector<CObjectInstance*>;
    EXPECT_EQ(found({shared, twinsOwn, 7, far->id}), (Found{first, nullptr, low, far}));
    InstanceTable_Remove(shared, false);
    EXPECT_EQ(found({shared, 7, far->id}), (Found{twin, low, far}));
    InstanceTable_Remove(shared, false);
    InstanceTable_Remove(7, false);
    InstanceTable_Remove(far->id, false);
    EXPECT_EQ(found({shared, 7, far->id}), (Found{nullptr, nullptr, nullptr}));
    // Back in the table under their first ids, for the room's clearing.
    first->id = shared;
    twin->id = twinsOwn;
    low->id = shared + 2;
    far->id = shared + 3;
    for (CObjectInstance* back : {first, twin, low, far})
        InstanceTable_Add(back);
    EXPECT_EQ(found({shared, twinsOwn, shared + 2, shared + 3}), (Found{first, twin, low, far}));
}

// Ids rise through the table's direct places over a run: one past a power of two, the last
// place and the first id past them (found in the table alone) are each found, and gone once
// removed, with the places between them empty.
TEST_F(InstanceLists, RisingIdsAreFoundAcrossTheDirectPlacesAndPastThem) {
    MakeObject(0);
    const std::vector<int32_t> ids = {100000 + (1 << 19) + 3, 100000 + (1 << 20) - 1,
                                      100000 + (1 << 20)};
    std::vector<CObjectInstance*> made;
    for (int32_t id : ids) {
        CObjectInstance* one = Make(0);
        InstanceTable_Remove(one->id, false);
        one->id = id;
        InstanceTable_Add(one);
        made.push_back(one);
    }
    for (size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ(Instance_Lookup(ids[k]), made[k]) << ids[k];
    EXPECT_EQ(Instance_Lookup(ids[0] + 1), nullptr);
    EXPECT_EQ(Instance_Lookup(ids[1] - 1), nullptr);
    InstanceTable_Remove(ids[1], false);
    EXPECT_EQ(Instance_Lookup(ids[1]), nullptr);
    EXPECT_EQ(Instance_Lookup(ids[2]), made[2]);
    InstanceTable_Add(made[1]);  // back in the table for the room's clearing
    EXPECT_EQ(Instance_Lookup(ids[1]), made[1]);
}

TEST_F(InstanceLists, AnObjectChangeMovesListsOnlyWhenApplied) {
    CObjectType* from = MakeObject(0);
    CObjectType* to = MakeObject(1);
    to->depth = -3;
    to->flags |= kObjectFlagSolid;
    CObjectInstance* instance = Make(0);
    instance->ChangeObject(1);
    EXPECT_EQ(instance->objectIndex, 1);
    EXPECT_TRUE(instance->solid);
    EXPECT_EQ(instance->depth, -3.0f);
    EXPECT_EQ(from->instances.count, 1);  // still listed under the old object
    EXPECT_EQ(to->instances.count, 0);
    UpdateActiveLists();
    EXPECT_EQ(from->instances.count, 0);
    EXPECT_EQ(to->instances.count, 1);
    EXPECT_EQ(instance->changingFrom, nullptr);
    EXPECT_EQ(instance->listDepth, -3.0f);
}

TEST_F(InstanceLists, DeactivatedInstancesLeaveTheirObjectAndComeBackByDepth) {
    CObjectType* parent = MakeObject(0);
    CObjectType* object = MakeObject(1, 0);
    CObjectInstance* a = Make(1);
    CObjectInstance* b = Make(1);
    a->deactivated = true;
    Run_ActivationChanges().AddUnique(a);
    UpdateActiveLists();
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{b}));
    EXPECT_EQ(room.deactivated.first, a);
    EXPECT_EQ(object->instances.count, 1);
    EXPECT_EQ(parent->familyInstances.count, 1);
    EXPECT_EQ(Instance_Lookup(a->id), a);  // deactivated ones stay in the table

    // Reactivated and re-sorted in the same stage: the depth pass must leave the
    // deactivated list alone; the activation pass then brings it back by its new depth.
    a->deactivated = false;
    Run_ActivationChanges().AddUnique(a);
    a->ChangeObject(1);  // takes the object's depth: set the new one after it
    a->SetDepth(-1);
    UpdateActiveLists();
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{a, b}));
    EXPECT_EQ(room.deactivated.count, 0);
    EXPECT_EQ(room.deactivated.first, nullptr);
    EXPECT_EQ(parent->familyInstances.count, 2);
}

// The pending activation changes hold each instance once, in the order it first came, whether
// it came by its mark (the engine's activation calls) or by the set (any other caller), and
// however the two ways mix; a removal and a clear forget the mark as they forget the entry.
TEST_F(InstanceLists, TheActivationChangesHoldEachInstanceOnceWhicheverWayItCameIn) {
    MakeObject(0);
    std::vector<CObjectInstance*> made;
    for (int k = 0; k < 100; ++k)
        made.push_back(Make(0));
    CObjectInstance* a = made[0];
    CObjectInstance* b = made[1];
    CObjectInstance* c = made[2];
    CInstanceChangeList& changes = Run_ActivationChanges();
    changes.Clear();
    changes.AddMarked(a);
    changes.AddUnique(a);
    changes.AddUnique(b);
    changes.AddMarked(b);
    changes.AddMarked(c);
    EXPECT_EQ(changes.Items(), (std::vector<CObjectInstance*>{a, b, c}));
    changes.Remove(a);
    EXPECT_FALSE(changes.Contains(a));
    EXPECT_TRUE(changes.Contains(b));
    EXPECT_TRUE(changes.Contains(c));
    changes.AddMarked(a);
    EXPECT_EQ(changes.Items(), (std::vector<CObjectInstance*>{b, c, a}));
    // Past the set's first size, each way again over every instance.
    for (CObjectInstance* instance : made)
        changes.AddMarked(instance);
    for (CObjectInstance* instance : made)
        changes.AddUnique(instance);
    ASSERT_EQ(changes.Items().size(), made.size());
    EXPECT_EQ(changes.Items()[3], made[3]);
    EXPECT_EQ(changes.Items().back(), made.back());
    changes.Clear();
    EXPECT_FALSE(changes.Contains(c));
    changes.AddMarked(c);
    changes.AddUnique(a);
    changes.AddMarked(a);
    EXPECT_EQ(changes.Items(), (std::vector<CObjectInstance*>{c, a}));
    changes.Clear();
    // A run added at once, as a freeze adds the room, the set in use or not: each once, after
    // those there already, in the run's order.
    for (bool setInUse : {false, true}) {
        changes.AddMarked(c);
        if (setInUse) changes.AddUnique(b);
        changes.AddMarkedEach(4, [&](auto&& add) {
            for (CObjectInstance* at : {a, c, b, a})
                add(at);
        });
        EXPECT_EQ(changes.Items(), setInUse ? (std::vector<CObjectInstance*>{c, b, a})
                                            : (std::vector<CObjectInstance*>{c, a, b}));
        changes.Remove(a);
        EXPECT_FALSE(changes.Contains(a));
        EXPECT_TRUE(changes.Contains(b));
        changes.Clear();
    }
}

// What the lists show after each update: the room's two lists walked both ways, with their
// counts and depth indices (a frozen world moves in runs, only the links at a run's ends
// written), every object's own and family lists with their counts and versions, whether each
// instance's own node is the one its list holds it by, and the order of the join stamps, as ids.
std::vector<std::vector<int64_t>> ListsSeen(const SRoomInstanceLists& room, int objects) {
    std::vector<std::vector<int64_t>> seen;
    for (const SInstanceList* list : {&room.active, &room.deactivated}) {
        seen.emplace_back();
        for (CObjectInstance* at = list->first; at; at = at->next)
            seen.back().push_back(at->id);
        seen.emplace_back();
        for (CObjectInstance* at = list->last; at; at = at->previous)
            seen.back().push_back(at->roomList == list ? at->id : -at->id);
        seen.push_back({list->count, list->indexed ? 1 : 0});
        for (const auto& [depth, at] : list->firstOfDepth)
            seen.back().insert(seen.back().end(), {int64_t(depth * 16), at->id});
    }
    std::vector<CObjectInstance*> joined;
    for (int index = 0; index < objects; ++index) {
        CObjectType* object = Object_Lookup(index);
        for (const SLinkedList<CObjectInstance>* list :
             {&object->instances, &object->familyInstances}) {
            seen.emplace_back();
            for (auto* node = list->first; node; node = node->next)
                seen.back().push_back(node->value->id);
            seen.push_back({list->count, int64_t(list->version)});
        }
        seen.emplace_back();
        for (auto* node = object->instances.first; node; node = node->next)
            seen.back().push_back(node->value->ObjectNode() == node ? 1 : 0);
        for (auto* node = object->instances.first; node; node = node->next)
            joined.push_back(node->value);
    }
    std::sort(joined.begin(), joined.end(), [](CObjectInstance* a, CObjectInstance* b) {
        return a->JoinStamp() < b->JoinStamp();
    });
    seen.emplace_back();
    for (CObjectInstance* at : joined)
        seen.back().push_back(at->id);
    return seen;
}

// The lockstep's wake: each of the ids its freeze gave activated, in turn.
void WakeByIds(const std::vector<double>& ids) {
    std::vector<VMValue> values(ids.size());
    for (size_t k = 0; k < ids.size(); ++k)
        VMValue_SetReal(&values[k], ids[k]);
    Command_ActivateEach(nullptr, nullptr, values.data(), int(values.size()));
}

// The activation update as whole walks make it: both lists walked from the front, each
// instance moved as it is met.
void UpdateByWholeWalks() {
    SRoomInstanceLists* lists = Room_CurrentInstanceLists();
    for (CObjectInstance* at = lists->deactivated.first; at;) {
        CObjectInstance* next = at->next;
        if (!at->deactivated) {
            lists->deactivated.Remove(at);
            lists->active.InsertSorted(at);
            at->JoinObjectLists(at->object);
        }
        at = next;
    }
    for (CObjectInstance* at = lists->active.first; at;) {
        CObjectInstance* next = at->next;
        if (at->deactivated) {
            lists->active.Remove(at);
            lists->deactivated.Append(at);
            at->LeaveObjectLists();
        }
        at = next;
    }
}

// The runner's hooks with the activation update made by whole walks, or the room's own;
// answers the hooks they replace.
SRunnerHooks UseUpdate(bool whole) {
    SRunnerHooks hooks;
    Object_InstallRunnerHooks(hooks);
    if (whole) hooks.updateActivation = UpdateByWholeWalks;
    return Runner_SetHooks(std::move(hooks));
}

// The update that walks only where the pending changes say something moves gives what whole
// walks of both lists give, through freezes of all but one instance and wakes of all, partial
// (de)activation by object and by id, creations, destructions, depth changes of active and
// frozen instances, and copies of frozen ones; and the lockstep's freeze and wake made three
// times over, so that a wake brings back the lists the freeze before left (taken back whole) and
// the next freeze finds them as that wake left them (left whole as they are), with now and then
// a change before a freeze or while frozen that the lists must not be taken or left over (one
// destroyed and not yet removed when the freeze comes among them, a column deactivated or woken
// by region, a pause's deactivation of all over the freeze, one woken by its id beside the wake,
// one put back to sleep after it).
TEST_F(InstanceLists, UpdatesWalkingOnlyWhereChangesMoveMatchWholeWalks) {
    constexpr int kObjects = 4;  // 1 is a child of 0, 3 a grandchild of 0 through 1
    const auto play = [&](bool whole) {
        SRunnerHooks saved = UseUpdate(whole);
        for (int index = 0; index < kObjects; ++index)
            MakeObject(index, index == 1 ? 0 : index == 3 ? 1 : -1)->depth = index % 2 ? 5 : 0;
        std::mt19937 rng(97);
        const auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(rng); };
        const auto any = [&]() -> CObjectInstance* {
            std::vector<CObjectInstance*> all;
            for (SInstanceList* list : {&room.active, &room.deactivated})
                for (CObjectInstance* at = list->first; at; at = at->next)
                    all.push_back(at);
            return all.empty() ? nullptr : all[static_cast<size_t>(pick(int(all.size())))];
        };
        // Four columns of instances, for the regions.
        for (int i = 0; i < 40; ++i)
            Make(pick(kObjects), float(10 * pick(4)))->SetDepth(float(pick(4)));
        std::vector<std::vector<std::vector<int64_t>>> trace;
        std::vector<double> frozen;  // the ids of the lockstep's freeze, until its wake
        // Before a freeze or between it and its wake: nothing, or a change of what the lists
        // hold or of how the frozen world would join them again, made on the list's last.
        const auto meddle = [&](SInstanceList& list) {
            CObjectInstance* last = list.last;
            const float column = float(10 * pick(4)) - 5;
            switch (pick(13)) {
                case 1:  // a new instance joins an object's lists
                    Make(pick(kObjects));
                    break;
                case 2:  // one wakes and sleeps again alone, or sleeps and wakes
                    if (!last) break;
                    for (bool wake : {last->deactivated, !last->deactivated}) {
                        if (wake)
                            Command_ActivateObject(nullptr, nullptr, last->id);
                        else
                            Command_DeactivateObject(nullptr, nullptr, last->id);
                        UpdateActiveLists();
                    }
                    break;
                case 3:  // one is changed into another object
                    if (last) last->ChangeObject((last->objectIndex + 1) % kObjects);
                    UpdateActiveLists();
                    break;
                case 4:  // one is destroyed
                    if (last) Command_InstanceDestroy(last);
                    Runner_Hooks().removeDestroyed();
                    break;
                case 5:  // one moves to another depth
                    if (last) last->SetDepth(float(pick(4)));
                    UpdateActiveLists();
                    break;
                case 6:  // one is destroyed, to be removed only after the freeze: it stays
                    if (last) Command_InstanceDestroy(last);
                    break;
                case 7:  // a column deactivated by region
                    Command_DeactivateRegion(nullptr, column, -5, 10, 10, true, false);
                    UpdateActiveLists();
                    break;
                case 8:  // a column woken by region, a frozen one's among them
                    Command_ActivateRegion(column, -5, 10, 10, true);
                    UpdateActiveLists();
                    break;
                case 9:  // a pause deactivates all but itself, over the freeze or before it
                    Command_DeactivateAll(last, true);
                    UpdateActiveLists();
                    break;
                case 10:  // one looked up by its id and woken, in the stage of the wake
                    if (last) Command_ActivateObject(nullptr, nullptr, last->id);
                    break;
                case 11:  // the first destroyed, to be removed when frozen or after the wake
                    if (list.first) Command_InstanceDestroy(list.first);
                    break;
                default:
                    break;
            }
        };
        for (int step = 0; step < 400; ++step) {
            CObjectInstance* one = any();
            switch (pick(12)) {
                case 0:
                case 1:  // the lockstep's freeze, the keeper anywhere in the list
                    Command_DeactivateAll(one, true);
                    break;
                case 2:
                case 3:
                    Command_ActivateAll();
                    break;
                case 4:
                    Command_DeactivateObject(nullptr, nullptr, pick(kObjects));
                    Command_ActivateObject(nullptr, nullptr, one ? one->id : kTargetNoone);
                    break;
                case 5:
                    Command_ActivateObject(nullptr, nullptr, pick(kObjects));
                    break;
                case 6:
                    Make(pick(kObjects))->SetDepth(float(pick(4)));
                    break;
                case 7:
                    if (one) Command_InstanceDestroy(one);
                    Runner_Hooks().removeDestroyed();
                    break;
                case 8:
                    if (one) one->SetDepth(float(pick(4)));
                    break;
                case 9:  // the lockstep's freeze, and at the next pick its wake id by id
                    if (frozen.empty()) {
                        Command_FreezeAllBut(one, &frozen);
                    } else {
                        WakeByIds(frozen);
                        frozen.clear();
                    }
                    break;
                case 10:  // the lockstep's freeze and wake, three times over
                    for (int round = 0, kept = kTargetNoone; round < 3; ++round) {
                        if (round > 0) meddle(room.active);
                        // The same keeper each round, while it lives and is not destroyed.
                        CObjectInstance* keeper = Instance_Lookup(kept);
                        if (!keeper || keeper->markedDestroyed) keeper = any();
                        kept = keeper ? keeper->id : kTargetNoone;
                        std::vector<double> ids;
                        Command_FreezeAllBut(keeper, &ids);
                        // Now and then one woken by its id in the freeze's own stage, or the
                        // keeper put to sleep.
                        const int after = round > 0 ? pick(4) : 3;
                        if (CObjectInstance* woken = any(); woken && after == 0)
                            Command_ActivateObject(nullptr, nullptr, woken->id);
                        if (keeper && after == 1)
                            Command_DeactivateObject(nullptr, nullptr, keeper->id);
                        UpdateActiveLists();
                        trace.push_back(ListsSeen(room, kObjects));
                        // The destroyed ones the freeze left in the active list are removed
                        // while it is frozen, now and then the keeper among them.
                        if (keeper && pick(4) == 0) Command_InstanceDestroy(keeper);
                        if (pick(2) == 0) Runner_Hooks().removeDestroyed();
                        if (round > 0) meddle(room.deactivated);
                        WakeByIds(ids);
                        // Now and then one put back to sleep by its id in the wake's own stage.
                        if (CObjectInstance* again = any(); again && round > 0 && pick(4) == 0)
                            Command_DeactivateObject(nullptr, nullptr, again->id);
                        UpdateActiveLists();
                        trace.push_back(ListsSeen(room, kObjects));
                    }
                    break;
                default:
                    if (one) Command_InstanceCopy(one, false);
                    break;
            }
            UpdateActiveLists();
            trace.push_back(ListsSeen(room, kObjects));
        }
        Room_ClearInstances(&room);
        ResetObjectState();
        Runner_SetHooks(std::move(saved));
        return trace;
    };
    const auto whole = play(true);
    const auto pending = play(false);
    ASSERT_EQ(pending.size(), whole.size());
    for (size_t step = 0; step < whole.size(); ++step)
        ASSERT_EQ(pending[step], whole[step]) << "after update " << step;
}

// Instances the lockstep's freeze leaves in the active list, destroyed before it, removed while
// the world is frozen (at every place among the runs it moved out, the keeper too), leave after
// the wake what whole walks leave: the wake puts the runs back around the kept ones left.
TEST_F(InstanceLists, KeptInstancesRemovedWhileFrozenLeaveWhatWholeWalksLeave) {
    constexpr int kObjects = 2;
    constexpr int kInstances = 8;
    const auto play = [&](bool whole, int doomed, bool keeperToo, bool depthsShared) {
        SRunnerHooks saved = UseUpdate(whole);
        MakeObject(0, -1);
        MakeObject(1, 0);
        std::vector<CObjectInstance*> made;
        for (int i = 0; i < kInstances; ++i)
            made.push_back(Make(i % kObjects));
        for (int i = 0; i < kInstances; ++i)
            made[size_t(i)]->SetDepth(float(depthsShared ? i / 2 : i));
        UpdateActiveLists();
        CObjectInstance* keeper = made[3];
        std::vector<std::vector<std::vector<int64_t>>> trace;
        const auto freeze = [&] {
            std::vector<double> ids;
            Command_FreezeAllBut(keeper, &ids);
            UpdateActiveLists();
            trace.push_back(ListsSeen(room, kObjects));
            return ids;
        };
        const auto wake = [&](const std::vector<double>& ids) {
            WakeByIds(ids);
            UpdateActiveLists();
            trace.push_back(ListsSeen(room, kObjects));
        };
        wake(freeze());  // the keeper now first of its depth
        Command_InstanceDestroy(made[size_t(doomed)]);
        const std::vector<double> ids = freeze();
        if (keeperToo) Command_InstanceDestroy(keeper);
        Runner_Hooks().removeDestroyed();
        trace.push_back(ListsSeen(room, kObjects));
        wake(ids);
        Room_ClearInstances(&room);
        ResetObjectState();
        Runner_SetHooks(std::move(saved));
        return trace;
    };
    for (int doomed = 0; doomed < kInstances; ++doomed)
        for (bool keeperToo : {false, true})
            for (bool depthsShared : {false, true})
                EXPECT_EQ(play(false, doomed, keeperToo, depthsShared),
                          play(true, doomed, keeperToo, depthsShared))
                    << "doomed " << doomed << (keeperToo ? ", the keeper too" : "")
                    << (depthsShared ? ", depths shared by twos" : "");
}

// The wake by the freeze's ids beside other changes of its stage leaves what whole walks leave:
// one asleep before the freeze (not a mover) woken first, a frozen one destroyed before the
// wake (not woken), both (as many changes as movers, not the movers), a woken one put back to
// sleep after it, and a frozen one moved to another depth.
TEST_F(InstanceLists, AWakeByIdsBesideOtherChangesLeavesWhatWholeWalksLeave) {
    enum Beside { kNothing, kOtherWoken, kFrozenDestroyed, kBoth, kSleepsAgain, kDepthMoved };
    const auto play = [&](bool whole, Beside beside) {
        SRunnerHooks saved = UseUpdate(whole);
        MakeObject(0, -1);
        MakeObject(1, 0);
        std::vector<CObjectInstance*> made;
        for (int i = 0; i < 8; ++i)
            made.push_back(Make(i % 2));
        for (int i = 0; i < 8; ++i)
            made[size_t(i)]->SetDepth(float(i / 2));
        CObjectInstance* asleep = made[6];
        Command_DeactivateObject(nullptr, nullptr, asleep->id);
        UpdateActiveLists();
        std::vector<std::vector<std::vector<int64_t>>> trace;
        // Twice: the second wake brings back what the first left.
        for (int round = 0; round < 2; ++round) {
            std::vector<double> ids;
            Command_FreezeAllBut(made[3], &ids);
            UpdateActiveLists();
            trace.push_back(ListsSeen(room, 2));
            if (round == 1 && (beside == kOtherWoken || beside == kBoth))
                Command_ActivateObject(nullptr, nullptr, asleep->id);
            if (round == 1 && (beside == kFrozenDestroyed || beside == kBoth))
                Command_InstanceDestroy(made[1]);
            if (round == 1 && beside == kDepthMoved) made[5]->SetDepth(-1);
            WakeByIds(ids);
            if (round == 1 && beside == kSleepsAgain)
                Command_DeactivateObject(nullptr, nullptr, made[0]->id);
            UpdateActiveLists();
            trace.push_back(ListsSeen(room, 2));
            for (CObjectInstance* at : made)
                trace.back().push_back({at->deactivated ? 1 : 0});
        }
        Room_ClearInstances(&room);
        ResetObjectState();
        Runner_SetHooks(std::move(saved));
        return trace;
    };
    for (Beside beside :
         {kNothing, kOtherWoken, kFrozenDestroyed, kBoth, kSleepsAgain, kDepthMoved})
        EXPECT_EQ(play(false, beside), play(true, beside)) << "beside " << int(beside);
}

// A freeze moves the deactivated runs of the active list out together and mends its depth
// index once a run: every set of six instances deactivated, over rooms of one depth, of each
// its own, and of depths shared across the runs' ends (0 and -0 among them), leaves the lists
// and indices that moving each in turn leaves.
TEST_F(InstanceLists, AFreezesRunsLeaveTheIndexThatMovingEachInTurnLeaves) {
    const std::vector<std::vector<float>> rooms = {
        {1, 1, 1, 1, 1, 1},     {0, 1, 2, 3, 4, 5}, {0, 0, 1, 1, 2, 2},
        {-0.0f, 0, 0, 2, 2, 7}, {3, 4, 4, 4, 4, 9}, {-5, -5, 1.5f, 1.5f, 1.5f, 8}};
    for (size_t layout = 0; layout < rooms.size(); ++layout) {
        for (unsigned set = 1; set < 64; ++set) {
            SCOPED_TRACE(testing::Message() << "room " << layout << ", set " << set);
            std::vector<std::vector<int64_t>> seen[2];
            for (const bool eachInTurn : {false, true}) {
                MakeObject(0);
                std::vector<CObjectInstance*> made;
                for (const float depth : rooms[layout]) {
                    made.push_back(Make(0));
                    made.back()->SetDepth(depth);
                }
                UpdateActiveLists();
                for (size_t k = 0; k < made.size(); ++k)
                    if (set & (1u << k)) Instance_Deactivate(made[k]);
                if (eachInTurn) {
                    for (CObjectInstance* at : RoomOrder()) {
                        if (!at->deactivated) continue;
                        room.active.Remove(at);
                        room.deactivated.Append(at);
                        at->LeaveObjectLists();
                    }
                    Run_ActivationChanges().Clear();
                } else {
                    UpdateActiveLists();
                }
                seen[eachInTurn] = ListsSeen(room, 1);
                Room_ClearInstances(&room);
                ResetObjectState();
            }
            EXPECT_EQ(seen[0], seen[1]);
        }
    }
}

// A batch leaving together leaves every list as the same instances leaving one by one leave
// it: chains that share ancestors, a parent with no instance of its own, an object that is its
// own parent, two that are each other's (their family lists hold an instance several times), an
// instance listed nowhere, and batches of a random part of the room in the room's order and in
// another.
TEST_F(InstanceLists, LeavingTogetherLeavesTheListsThatLeavingOneByOneLeaves) {
    constexpr int kObjects = 8;
    constexpr int kParents[kObjects] = {-1, 0, 1, 1, 3, 5, 7, 6};
    const auto play = [&](bool together) {
        for (int index = 0; index < kObjects; ++index)
            MakeObject(index, kParents[index]);
        std::mt19937 rng(11);
        std::vector<CObjectInstance*> made;
        for (int i = 0; i < 90; ++i)  // none of object 0: its family list is only an ancestor's
            made.push_back(Make(1 + int(rng() % (kObjects - 1))));
        made[4]->LeaveObjectLists();
        std::vector<std::vector<int64_t>> seen;
        for (int round = 0; round < 6; ++round) {
            std::vector<CObjectInstance*> leaving;
            for (CObjectInstance* at : made)
                if (rng() % 4 != 0) leaving.push_back(at);
            if (round % 2) std::shuffle(leaving.begin(), leaving.end(), rng);
            if (together) {
                CObjectInstance::LeaveObjectListsTogether(leaving);
            } else {
                for (CObjectInstance* at : leaving)
                    at->LeaveObjectLists();
            }
            for (const std::vector<int64_t>& list : ListsSeen(room, kObjects))
                seen.push_back(list);
            for (CObjectInstance* at : leaving)
                seen.push_back({at->ListedIn() ? 1 : 0, at->ObjectNode() ? 1 : 0});
            for (CObjectInstance* at : leaving)
                at->JoinObjectLists(at->object);
        }
        for (int index = 0; index < kObjects; ++index)
            seen.push_back({Object_Lookup(index)->instances.count,
                            Object_Lookup(index)->familyInstances.count});
        Room_ClearInstances(&room);
        ResetObjectState();
        return seen;
    };
    EXPECT_EQ(play(true), play(false));
}

// A batch that leaves its lists whole keeps its nodes there for the wake that takes them back
// whole: each instance comes back holding the node its list holds it by, also where one of them
// was left alone in between (its node dropped) or joined and left again.
TEST_F(InstanceLists, AWakeTakingListsBackWholeGivesEachItsNodeThere) {
    for (int between = 0; between < 3; ++between) {
        MakeObject(0);
        MakeObject(1, 0);
        std::vector<CObjectInstance*> batch;
        for (int k = 0; k < 12; ++k)
            batch.push_back(Make(k % 3 == 0 ? 1 : 0));
        for (int round = 0; round < 3; ++round) {
            CObjectInstance::LeaveObjectListsTogether(batch);
            EXPECT_EQ(batch[5]->ObjectNode(), nullptr);
            if (round == 1 && between == 1) batch[5]->LeaveObjectLists();
            if (round == 1 && between == 2) {
                batch[5]->JoinObjectLists(batch[5]->object);
                batch[5]->LeaveObjectLists();
            }
            CObjectInstance::JoinObjectListsTogether(batch);
            for (int index = 0; index < 2; ++index) {
                const SLinkedList<CObjectInstance>& list = Object_Lookup(index)->instances;
                int held = 0;
                for (auto* node = list.first; node; node = node->next, ++held)
                    EXPECT_EQ(node->value->ObjectNode(), node)
                        << "between " << between << ", round " << round << ", object " << index;
                EXPECT_EQ(held, index == 0 ? 8 : 4);
            }
        }
        Room_ClearInstances(&room);
        ResetObjectState();
    }
}

// Every object's own list holds the instances listed in it, and its family list those listed
// in it or below it, each once and in the order they joined: what removing the first node that
// holds an instance leaves; and an object marked as without instances has none. Played
// through the real commands on a chain of seven objects and one apart: freezes of all but one
// with depth changes while frozen (so the room's order drifts from the lists'), wakes of all
// and wakes by id in a shuffled order, object changes up and down the chain, creations,
// copies, destructions.
TEST_F(InstanceLists, ObjectListsKeepTheirJoinOrderThroughFreezesWakesAndObjectChanges) {
    constexpr int kChain = 7;  // object k's parent is k - 1
    constexpr int kObjects = kChain + 1;
    for (int index = 0; index < kObjects; ++index)
        MakeObject(index, index > 0 && index < kChain ? index - 1 : -1);
    std::mt19937 rng(31);
    const auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(rng); };
    const auto all = [&] {
        std::vector<CObjectInstance*> found;
        for (SInstanceList* list : {&room.active, &room.deactivated})
            for (CObjectInstance* at = list->first; at; at = at->next)
                found.push_back(at);
        return found;
    };
    const auto ids = [](const SLinkedList<CObjectInstance>& list) {
        std::vector<int32_t> seen;
        for (auto* node = list.first; node; node = node->next)
            seen.push_back(node->value->id);
        return seen;
    };
    const auto expected = [&](CObjectType* object, bool family) {
        std::vector<CObjectInstance*> listed;
        for (CObjectInstance* at : all())
            for (const CObjectType* up = at->ListedIn(); up; up = family ? up->parent : nullptr)
                if (up == object) listed.push_back(at);
        std::sort(listed.begin(), listed.end(), [](CObjectInstance* a, CObjectInstance* b) {
            return a->JoinStamp() < b->JoinStamp();
        });
        std::vector<int32_t> seen;
        for (CObjectInstance* at : listed)
            seen.push_back(at->id);
        return seen;
    };
    for (int i = 0; i < 60; ++i)
        Make(pick(kObjects))->SetDepth(float(pick(5)));
    UpdateActiveLists();
    std::vector<int32_t> frozen;
    for (int step = 0; step < 600; ++step) {
        std::vector<CObjectInstance*> everyone = all();
        CObjectInstance* one =
            everyone.empty() ? nullptr : everyone[size_t(pick(int(everyone.size())))];
        switch (pick(9)) {
            case 0:
            case 1:  // frozen as the lockstep freezes, the ids kept to wake them by
                frozen.clear();
                for (CObjectInstance* at = room.active.first; at; at = at->next)
                    if (at != one) frozen.push_back(at->id);
                Command_DeactivateAll(one, true);
                break;
            case 2:  // woken by id, in any order
                std::shuffle(frozen.begin(), frozen.end(), rng);
                for (int32_t id : frozen)
                    Command_ActivateObject(nullptr, nullptr, id);
                frozen.clear();
                break;
            case 3:
                Command_ActivateAll();
                break;
            case 4:  // a frozen one's depth changes: it comes back elsewhere
                if (one) one->SetDepth(float(pick(5)));
                break;
            case 5:
                if (one) Command_InstanceChange(one, pick(kObjects), false);
                break;
            case 6:
                Make(pick(kObjects))->SetDepth(float(pick(5)));
                if (one) Command_InstanceCopy(one, false);
                break;
            default:
                if (one) Command_InstanceDestroy(one);
                Runner_Hooks().removeDestroyed();
                break;
        }
        UpdateActiveLists();
        for (int index = 0; index < kObjects; ++index) {
            CObjectType* object = Object_Lookup(index);
            ASSERT_EQ(ids(object->instances), expected(object, false))
                << "object " << index << "'s own list after step " << step;
            ASSERT_EQ(ids(object->familyInstances), expected(object, true))
                << "object " << index << "'s family list after step " << step;
            ASSERT_EQ(object->familyInstances.count, int(expected(object, true).size()));
            ASSERT_TRUE(Object_MayHaveInstances(index) || object->instances.count == 0)
                << "object " << index << " marked as without instances after step " << step;
            // Read as a stage's walk reads it: an empty list's mark is cleared, and the next
            // join must set it again.
            Object_FirstInstanceNode(index);
        }
    }
}

TEST_F(InstanceLists, DestroyedInstancesAreRemovedFromEverywhere) {
    CObjectType* object = MakeObject(0);
    CObjectInstance* a = Make(0);
    CObjectInstance* b = Make(0);
    const int32_t id = a->id;
    a->markedDestroyed = true;
    a->SetDepth(3);  // pending: must not be applied to a freed instance
    Runner_Hooks().removeDestroyed();
    EXPECT_EQ(Instance_Lookup(id), nullptr);
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{b}));
    EXPECT_EQ(object->instances.count, 1);
    EXPECT_TRUE(Run_DepthChanges().Empty());
    UpdateActiveLists();
}

// The removal passes a world with no destroy mark without a walk, so it must learn of every
// mark, however it came: set, cleared and set again by hand, taken by a copy, outliving the
// instance it was copied from; one asleep stays marked, out of the removal's reach.
TEST_F(InstanceLists, TheRemovalFindsEveryDestroyMarkHoweverItCame) {
    MakeObject(0);
    const int64_t before = CDestroyMark::Marked();
    CObjectInstance* a = Make(0);
    CObjectInstance* asleep = Make(0);
    CObjectInstance* stays = Make(0);
    a->markedDestroyed = true;
    a->markedDestroyed = false;
    a->markedDestroyed = true;
    a->markedDestroyed = true;
    const int32_t copyId = Command_InstanceCopy(a, false);
    ASSERT_TRUE(Instance_Lookup(copyId)->markedDestroyed);
    Room_RemoveInstance(&room, a);  // the copy's mark outlives it
    Instance_Deactivate(asleep);
    UpdateActiveLists();
    asleep->markedDestroyed = true;
    EXPECT_EQ(CDestroyMark::Marked(), before + 2);
    Runner_Hooks().removeDestroyed();
    EXPECT_EQ(Instance_Lookup(copyId), nullptr);
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{stays}));
    EXPECT_EQ(CDestroyMark::Marked(), before + 1);
    Instance_Activate(asleep);
    UpdateActiveLists();
    Runner_Hooks().removeDestroyed();
    EXPECT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{stays}));
    EXPECT_EQ(CDestroyMark::Marked(), before);
}

TEST_F(InstanceLists, DeletingAnObjectLeavesItsInstancesAliveWithoutEvents) {
    CObjectType* top = MakeObject(0);
    MakeObject(1, 0);
    MakeObject(2, 1);
    GiveHandler(top, kEventStep, 0, 0);
    CObjectInstance* middle = Make(1);
    CObjectInstance* bottom = Make(2);
    EXPECT_EQ(top->familyInstances.count, 2);
    EXPECT_TRUE(Object_Delete(1));
    EXPECT_FALSE(Object_Delete(1));
    EXPECT_EQ(middle->object, nullptr);
    EXPECT_EQ(top->familyInstances.count, 0);  // the bottom one is cut off from the top
    EXPECT_EQ(Object_Lookup(2)->parent, nullptr);
    PerformInstanceEvent(middle, middle, kEventStep, 0);
    PerformInstanceEvent(bottom, bottom, kEventStep, 0);
    EXPECT_TRUE(runs().empty());
}

TEST_F(InstanceLists, ImagesAdvanceWrapAndEndTheirAnimation) {
    SSpriteFacts strip;
    strip.frameCount = 3;
    sprites.sprites[4] = strip;
    CObjectType* object = MakeObject(0);
    object->spriteIndex = 4;
    GiveHandler(object, kEventOther, kOtherAnimationEnd, 1);
    MakeObject(1);
    CObjectInstance* animated = Make(0, 5, 6);
    CObjectInstance* still = Make(1);  // no sprite: the animation ends every step
    animated->imageIndex = 1.5f;
    animated->pathIndex = 2;
    bool anyTimeline = true, anyPath = false;
    Instance_AdvanceImages(&anyTimeline, &anyPath);
    EXPECT_FALSE(anyTimeline);
    EXPECT_TRUE(anyPath);
    EXPECT_EQ(animated->imageIndex, 2.5f);
    EXPECT_TRUE(runs().empty());
    EXPECT_EQ(still->imageIndex, 1.0f);  // nothing to wrap by: only the event
    Instance_AdvanceImages(&anyTimeline, &anyPath);
    EXPECT_EQ(animated->imageIndex, 0.5f);
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].self, animated);
    EXPECT_EQ(animated->xprevious, 5.0f);
}

// The stage keeps a sprite's frame count for the next instance of it, but not past an event's
// code, which may change the sprite: here the first one's event gives the strip more frames.
TEST_F(InstanceLists, ImagesAdvanceByTheFrameCountAsTheLastEventLeftIt) {
    SSpriteFacts strip;
    strip.frameCount = 1;
    sprites.sprites[4] = strip;
    CObjectType* ending = MakeObject(0);
    ending->spriteIndex = 4;
    ending->depth = -1;  // first in the list
    GiveHandler(ending, kEventOther, kOtherAnimationEnd, 1);
    MakeObject(1)->spriteIndex = 4;
    CObjectInstance* after = Make(1);
    CObjectInstance* last = Make(1);
    ASSERT_EQ(Make(0), room.active.first);
    for (CObjectInstance* at = room.active.first; at; at = at->next)
        at->imageSpeed = 1;
    onRun() = [&](CObjectInstance*, CObjectInstance*) { sprites.sprites[4].frameCount = 5; };
    bool anyTimeline = false, anyPath = false;
    Instance_AdvanceImages(&anyTimeline, &anyPath);
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(after->imageIndex, 1.0f);
    EXPECT_EQ(last->imageIndex, 1.0f);
}

// Instances of sprites met in turn (two of them under the same kept entry) wrap by their own
// frame counts; a count changed between two stages is read anew by the next.
TEST_F(InstanceLists, ImagesAdvanceByEachSpritesOwnFrameCount) {
    struct SCase {
        int sprite, frames;
        float start, after;
    };
    const SCase cases[] = {{4, 3, 2.5f, 0.5f},
                           {68, 5, 2.5f, 3.5f},
                           {5, 2, 1.5f, 0.5f},
                           {4, 3, 1.5f, 2.5f},
                           {68, 5, 4.5f, 0.5f}};
    MakeObject(0);
    std::vector<CObjectInstance*> made;
    for (const SCase& c : cases) {
        SSpriteFacts strip;
        strip.frameCount = c.frames;
        sprites.sprites[c.sprite] = strip;
        made.push_back(Make(0));
        made.back()->SetSpriteIndex(c.sprite);
        made.back()->imageIndex = c.start;
    }
    ASSERT_EQ(RoomOrder(), made);
    bool anyTimeline = false, anyPath = false;
    Instance_AdvanceImages(&anyTimeline, &anyPath);
    for (size_t k = 0; k < made.size(); ++k)
        EXPECT_EQ(made[k]->imageIndex, cases[k].after) << "case " << k;
    sprites.sprites[68].frameCount = 4;
    made[1]->imageIndex = 3.5f;
    Instance_AdvanceImages(&anyTimeline, &anyPath);
    EXPECT_EQ(made[1]->imageIndex, 0.5f);
}

// The stage keeps the last object found without an animation end event for the next instance
// of it, but not past an event's code, which may give it one: here the middle one's event does.
TEST_F(InstanceLists, ImagesAdvanceAskTheEndEventAgainOnceAnEventRan) {
    CObjectType* plain = MakeObject(0);
    GiveHandler(MakeObject(1), kEventOther, kOtherAnimationEnd, 1);
    // No sprites: every animation ends every step. Equal depths keep the order made.
    CObjectInstance* before = Make(0);
    CObjectInstance* ending = Make(1);
    CObjectInstance* after = Make(0);
    CObjectInstance* last = Make(0);
    ASSERT_EQ(RoomOrder(), (std::vector<CObjectInstance*>{before, ending, after, last}));
    bool given = false;
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        if (!std::exchange(given, true)) GiveHandler(plain, kEventOther, kOtherAnimationEnd, 2);
    };
    bool anyTimeline = false, anyPath = false;
    Instance_AdvanceImages(&anyTimeline, &anyPath);
    std::vector<CObjectInstance*> ran;
    for (const auto& run : runs())
        ran.push_back(run.self);
    EXPECT_EQ(ran, (std::vector<CObjectInstance*>{ending, after, last}));
}

TEST_F(InstanceLists, TheMotionStageMovesByTheSpeedAfterFrictionAndGravity) {
    MakeObject(0);
    CObjectInstance* mover = Make(0, 10, 10);
    mover->SetHspeed(2);
    mover->gravity = 1;
    CObjectInstance* still = Make(0, 30, 30);
    still->RefreshBoundingBox();
    // A position that is not a number is written again by a move of nothing, and its box
    // marked for another look; one that is a number stays as it is.
    CObjectInstance* lost = Make(0, 50, 50);
    lost->RefreshBoundingBox();
    lost->x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Instance_HandleMovement(false));
    EXPECT_EQ(mover->x, 12.0f);
    EXPECT_FLOAT_EQ(mover->y, 11.0f);
    EXPECT_EQ(still->x, 30.0f);
    EXPECT_FALSE(still->bboxDirty);
    EXPECT_TRUE(lost->bboxDirty);
}

TEST_F(InstanceLists, VariableAccessReachesRealInstancesThroughTheDirectory) {
    IInstanceDirectory* previous = Variable_InstanceDirectory();
    Instance_SetSlotCount(4);
    Instance_InstallDirectory();
    MakeObject(0);
    MakeObject(1, 0);
    CObjectInstance* a = Make(0);
    CObjectInstance* b = Make(1);
    VMValue seven;
    VMValue_SetReal(&seven, 7);
    EXPECT_TRUE(Variable_SetSlotOnTargets(0, 2, ARRAY_NO_INDEX, &seven));  // object 0 and its child
    ReadValue read;
    EXPECT_TRUE(Variable_GetSlotOnTarget(b->id, 2, ARRAY_NO_INDEX, &read));
    EXPECT_EQ(read.Real(), 7.0);
    EXPECT_EQ(a->slots[2].real, 7.0);
    EXPECT_EQ(Variable_FindReadTarget(-3), a);
    a->markedDestroyed = true;
    EXPECT_EQ(Variable_FindReadTarget(a->id), nullptr);
    Instance_SetSlotCount(0);
    Variable_SetInstanceDirectory(previous);
}

// A new instance may be given the slots of one freed before it: whatever the freed one held
// (reals, strings, arrays, other kinds, in the first, a middle and the last region of the
// block) must be gone, and a new slot count must give blocks of the new size, also when an
// instance of the old size is freed after the change.
TEST_F(InstanceLists, SlotsOfFreedInstancesComeBackEveryOneTheRealZero) {
    MakeObject(0);
    const auto allZero = [](const CObjectInstance* instance) {
        for (int32_t k = 0; k < instance->slotCount; ++k) {
            const unsigned char* bytes =
                reinterpret_cast<const unsigned char*>(&instance->slots[k]);
            if (std::any_of(bytes, bytes + sizeof(VMValue), [](unsigned char b) { return b; }))
                return false;
        }
        return true;
    };
    const auto fillAndFree = [&](int count) {
        for (int n = 0; n < count; ++n) {
            CObjectInstance* a = Make(0);
            VMValue_SetReal(a->WritableSlot(0), 3.5);
            VMValue_SetString(a->WritableSlot(1), "left behind");
            VMValue_SetInt64(a->WritableSlot(2), -1);
            VMValue_SetReal(a->WritableSlot(a->slotCount / 2 + 1), 9);
            VMValue_SetUndefined(a->WritableSlot(a->slotCount - 1));
            VMValue eight;
            VMValue_SetReal(&eight, 8);
            Code_WriteIndexed(a->WritableSlot(3), &eight, 2 * ARRAY_ROW_STRIDE + 5);
            a->markedDestroyed = true;
        }
        Runner_Hooks().removeDestroyed();
    };
    // 2100 slots reach past the 64th region of 32, which holds every slot from 2016 on.
    for (const int32_t slots : {48, 48, 96, 16, 2100}) {
        Instance_SetSlotCount(slots);
        fillAndFree(3);
        for (int n = 0; n < 4; ++n) {
            CObjectInstance* fresh = Make(0);
            ASSERT_EQ(fresh->slotCount, slots);
            EXPECT_TRUE(allZero(fresh)) << slots << " slots, instance " << n;
            VMValue_SetReal(fresh->WritableSlot(slots - 1), 1);  // the block holds the whole count
        }
        Room_ClearInstances(&room);
    }
    // An instance freed after the count changed gives its block back to the blocks of its
    // own size, which the next instance of that size takes cleared, with its whole length.
    Instance_SetSlotCount(48);
    CObjectInstance* old = Make(0);
    VMValue_SetString(old->WritableSlot(47), "kept over a change");
    Instance_SetSlotCount(96);
    old->markedDestroyed = true;
    Runner_Hooks().removeDestroyed();
    CObjectInstance* wider = Make(0);
    ASSERT_EQ(wider->slotCount, 96);
    VMValue_SetReal(wider->WritableSlot(95), 1);  // not the freed one's shorter block
    Instance_SetSlotCount(48);
    for (int n = 0; n < 3; ++n) {
        CObjectInstance* fresh = Make(0);
        ASSERT_EQ(fresh->slotCount, 48);
        EXPECT_TRUE(allZero(fresh)) << "instance " << n << " after the change";
    }
    Room_ClearInstances(&room);
    Instance_SetSlotCount(0);
}

}  // namespace
