// The with statement: which instances it visits, in which order, and what it restores.
#include "engine/object/with_iteration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/run/active_lists.h"
#include "tests/object/object_fixture.h"

namespace {

class WithIteration : public ObjectTest {
protected:
    // Runs a with statement the way compiled code does; the body sees self and other.
    template <typename Body>
    int RunWith(int32_t target, CObjectInstance** self, CObjectInstance** other, Body body) {
        SWithIterator it;
        const int n = VM_WithBegin(&it, self, other, target);
        if (n > 0) {
            do {
                body(*self, *other);
            } while (VM_WithNext(&it, self));
        }
        VM_WithEnd(&it, self, other);
        return n;
    }
};

TEST_F(WithIteration, AnObjectsInstancesAreVisitedLastFirstFromAListFixedAtTheStart) {
    MakeObject(0);
    CObjectInstance* a = Make(0);
    CObjectInstance* b = Make(0);
    CObjectInstance* c = Make(0);
    CObjectInstance* caller = Make(0);
    caller->markedDestroyed = true;  // not eligible: skipped
    CObjectInstance* outerOther = a;
    CObjectInstance* self = caller;
    CObjectInstance* other = outerOther;
    std::vector<CObjectInstance*> visited;
    const int n = RunWith(0, &self, &other, [&](CObjectInstance* s, CObjectInstance* o) {
        visited.push_back(s);
        EXPECT_EQ(o, caller);
        if (s == c) {
            a->markedDestroyed = true;  // destroyed by the body: still visited
            Make(0);                    // created by the body: not visited
        }
    });
    EXPECT_EQ(n, 3);
    EXPECT_EQ(visited, (std::vector<CObjectInstance*>{c, b, a}));
    EXPECT_EQ(self, caller);
    EXPECT_EQ(other, outerOther);
}

TEST_F(WithIteration, SelfOtherNooneAndInstanceIds) {
    MakeObject(0);
    CObjectInstance* first = Make(0);
    CObjectInstance* second = Make(0);
    CObjectInstance* self = first;
    CObjectInstance* other = second;
    std::vector<std::pair<CObjectInstance*, CObjectInstance*>> seen;
    auto record = [&](CObjectInstance* s, CObjectInstance* o) { seen.emplace_back(s, o); };

    EXPECT_EQ(RunWith(-1, &self, &other, record), 1);
    EXPECT_EQ(RunWith(-2, &self, &other, record), 1);
    EXPECT_EQ(RunWith(second->id, &self, &other, record), 1);
    EXPECT_EQ(seen, (std::vector<std::pair<CObjectInstance*, CObjectInstance*>>{
                        {first, first}, {second, first}, {second, first}}));
    seen.clear();
    EXPECT_EQ(RunWith(-4, &self, &other, record), -1);  // noone
    EXPECT_EQ(RunWith(-5, &self, &other, record), -1);  // global
    EXPECT_EQ(RunWith(-8, &self, &other, record), 0);
    EXPECT_EQ(RunWith(7, &self, &other, record), 0);  // no such object
    EXPECT_EQ(RunWith(199999, &self, &other, record), 0);
    second->markedDestroyed = true;
    EXPECT_EQ(RunWith(second->id, &self, &other, record), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(self, first);
    EXPECT_EQ(other, second);
}

TEST_F(WithIteration, AllGoesAgainstTheRoomOrderAndChangedInstancesCount) {
    MakeObject(0);
    MakeObject(1);
    MakeObject(2, 1);  // a child of 1
    CObjectInstance* deep = Make(0);
    deep->SetDepth(10);
    UpdateActiveLists();  // no hooks needed: the room order is by insertion depth here
    CObjectInstance* child = Make(2);
    CObjectInstance* parent = Make(1);
    CObjectInstance* changing = Make(0);
    changing->deactivated = true;
    CObjectInstance* self = nullptr;
    CObjectInstance* other = nullptr;
    std::vector<CObjectInstance*> visited;
    auto record = [&](CObjectInstance* s, CObjectInstance*) { visited.push_back(s); };

    RunWith(-3, &self, &other, record);
    EXPECT_EQ(visited, (std::vector<CObjectInstance*>{deep, parent, child}));

    // An object's with reaches its descendants' instances and those changed into it.
    changing->deactivated = false;
    changing->ChangeObject(1);
    visited.clear();
    EXPECT_EQ(RunWith(1, &self, &other, record), 3);
    EXPECT_EQ(visited, (std::vector<CObjectInstance*>{changing, parent, child}));
}

}  // namespace
