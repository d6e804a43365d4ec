// The pending change lists and the creation stamp.
#include "engine/object/instance_changes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/run/active_lists.h"
#include "tests/run/runner_fixture.h"

namespace {

// The lists only carry instance pointers around: these stand-ins travel as opaque ones.
struct ListedFake {
    explicit ListedFake(std::string name, bool deactivated = false)
        : name(std::move(name)), deactivated(deactivated) {}
    std::string name;
    bool deactivated;
};

// The result may only be stored, compared or handed back to Of(). There is no CObjectInstance
// behind it, so reading a member through it would be undefined.
CObjectInstance* Handle(ListedFake* fake) {
    return reinterpret_cast<CObjectInstance*>(fake);
}
ListedFake* Of(CObjectInstance* handle) {
    return reinterpret_cast<ListedFake*>(handle);
}

// Replaces the hooks that UpdateActiveLists works through with ones that write the action and the
// instance's name to trace, so a test can compare the exact order of calls.
class ActiveLists : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        hooks.relinkToNewObject = [this](CObjectInstance* i) {
            trace.push_back("relink " + Of(i)->name);
        };
        hooks.isDeactivated = [](CObjectInstance* i) { return Of(i)->deactivated; };
        hooks.unlinkFromRoom = [this](CObjectInstance* i) {
            trace.push_back("unlink " + Of(i)->name);
        };
        hooks.insertSorted = [this](CObjectInstance* i) {
            trace.push_back("insert " + Of(i)->name);
        };
        // This hook gets no instance and reads the list itself, so the list must still be full
        // when it is called. It does not empty the list either; that is left to UpdateActiveLists.
        hooks.updateActivation = [this] {
            for (CObjectInstance* i : Run_ActivationChanges().Items())
                trace.push_back("activation " + Of(i)->name);
        };
        Install();
        // Drops whatever set-up itself traced, as the tests compare the whole trace.
        trace.clear();
    }
};

// The depth list holds a, c, b. Both moving instances are unlinked before either is inserted, and
// c is passed over in both rounds.
TEST_F(ActiveLists, ObjectThenDepthThenActivationEachListOnce) {
    ListedFake a("a"), b("b"), c("c", true);
    Run_ActivationChanges().AddUnique(Handle(&b));
    Run_DepthChanges().AddUnique(Handle(&a));
    Run_DepthChanges().AddUnique(Handle(&c));  // deactivated: stays where it is
    Run_DepthChanges().AddUnique(Handle(&b));
    Run_DepthChanges().AddUnique(Handle(&a));  // already listed
    Run_ObjectChanges().AddUnique(Handle(&a));
    // Four additions give three entries: the second a is ignored, while c is listed although
    // deactivated, because that is only looked at during the update.
    EXPECT_EQ(Run_DepthChanges().Items().size(), 3u);

    UpdateActiveLists();
    EXPECT_EQ(trace, (std::vector<std::string>{"relink a", "unlink a", "unlink b", "insert a",
                                               "insert b", "activation b"}));
    EXPECT_TRUE(Run_ObjectChanges().Empty());
    EXPECT_TRUE(Run_DepthChanges().Empty());
    EXPECT_TRUE(Run_ActivationChanges().Empty());

    trace.clear();
    UpdateActiveLists();  // nothing pending: nothing happens
    EXPECT_TRUE(trace.empty());
}

TEST_F(ActiveLists, ListsGrowPastTheirFirstCapacity) {
    // Filled completely before any handle is taken: a growing vector moves its elements, which
    // would leave earlier handles dangling.
    std::vector<ListedFake> many;
    for (int i = 0; i < 100; ++i)
        many.emplace_back("i" + std::to_string(i));
    for (auto& instance : many)
        Run_DepthChanges().AddUnique(Handle(&instance));
    EXPECT_EQ(Run_DepthChanges().Items().size(), 100u);
    Run_DepthChanges().Remove(Handle(&many[7]));
    EXPECT_FALSE(Run_DepthChanges().Contains(Handle(&many[7])));
    UpdateActiveLists();
    EXPECT_EQ(TraceOf({"insert i99"}).size(), 1u);
    // Needs a match on the whole entry, since "insert i70" to "insert i79" are in the trace.
    EXPECT_FALSE(Traced("insert i7"));
}

// Membership through growth, removal and both ways of clearing (a full table, and a few
// entries left in a large one), with the order of first addition kept.
TEST_F(ActiveLists, MembershipFollowsAddsRemovesAndClears) {
    std::vector<ListedFake> many;
    for (int i = 0; i < 600; ++i)
        many.emplace_back("i" + std::to_string(i));
    CInstanceChangeList& list = Run_ActivationChanges();
    // The second round repeats everything on a list that has already grown and been cleared, where
    // stale entries would show.
    for (int round = 0; round < 2; ++round) {
        for (auto& instance : many)
            list.AddUnique(Handle(&instance));
        // Adding all of them again must change nothing: the size stays 600.
        for (auto& instance : many)
            list.AddUnique(Handle(&instance));
        ASSERT_EQ(list.Items().size(), 600u);
        // Takes out 0, 7, 14 up to 595, so 86 go and 514 stay. The first left is 1, and 599 is
        // still the last.
        for (int i = 0; i < 600; i += 7)
            list.Remove(Handle(&many[size_t(i)]));
        for (int i = 0; i < 600; ++i) {
            EXPECT_EQ(list.Contains(Handle(&many[size_t(i)])), i % 7 != 0) << i;
        }
        EXPECT_EQ(list.Items().front(), Handle(&many[1]));
        EXPECT_EQ(list.Items().back(), Handle(&many[599]));
        list.Clear();
        for (auto& instance : many)
            EXPECT_FALSE(list.Contains(Handle(&instance)));
        // A few entries in the grown table, cleared one by one.
        for (int i : {5, 3, 400, 3, 77})
            list.AddUnique(Handle(&many[size_t(i)]));
        EXPECT_EQ(list.Items(),
                  (std::vector<CObjectInstance*>{Handle(&many[5]), Handle(&many[3]),
                                                 Handle(&many[400]), Handle(&many[77])}));
        list.Clear();
        for (auto& instance : many)
            EXPECT_FALSE(list.Contains(Handle(&instance)));
        EXPECT_TRUE(list.Empty());
    }
}

// Compares stamps only with each other, since the counter may already have been raised by earlier
// tests.
TEST(CreationStamp, AnInstanceMadeDuringAStageIsNewerThanItsSnapshot) {
    const uint64_t before = CreationStamp_Current();
    // Returns the stamp as it was and raises the current one: if it stood at 5, the snapshot is 5
    // and instances made from now on get more than 5.
    const uint64_t snapshot = CreationStamp_BeginStage();
    EXPECT_EQ(snapshot, before);
    EXPECT_GT(CreationStamp_Current(), snapshot);     // made now: the stage skips it
    EXPECT_GT(CreationStamp_BeginStage(), snapshot);  // the next stage treats it
}

}  // namespace
