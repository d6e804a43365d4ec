// The object_ builtins: getters of missing objects, rounding and truncation, the ancestor
// test, and parent changes that refuse cycles and keep the family lists right.
#include "engine/object/object_functions.h"

#include <gtest/gtest.h>

#include "engine/room/event_lists.h"
#include "tests/object/object_fixture.h"
#include "tests/path/builtin_test_support.h"

namespace {

// Drives the object_ builtins by name, with plain numbers as arguments, and checks both their
// answers and what they leave in the object table, the family lists and the event lists. The
// fixture registers the builtins and installs ObjectLists_Build as the rebuild hook, so a test can
// see a builtin reach the lists without building them itself. Tests make objects with the base
// fixture's helpers, call through CallReal when the answer matters and through Call when it does
// not, then look at the table directly.
class ObjectFunctions : public ObjectTest {
protected:
    void SetUp() override {
        // Emptied before the fixture counts memory blocks: an earlier test's table is not ours.
        Code_Function_FreeAll();
        ObjectTest::SetUp();
        Object_RegisterFunctions();
        // The rooms' lists, as the run's wiring gives them to the object builtins.
        previousRebuild_ = Object_SetEventListsRebuild(ObjectLists_Build);
    }
    void TearDown() override {
        Object_SetEventListsRebuild(previousRebuild_);
        // The function table and the event lists go before the base teardown, since the base
        // fixture's check that nothing is left behind would otherwise still find them.
        Code_Function_FreeAll();
        ObjectLists_Free();
        ObjectTest::TearDown();
    }
    static VMValue CallWith(const char* name, const std::vector<double>& args) {
        // Filled completely before an address is taken: a push_back may move the elements, which
        // would leave earlier pointers dangling. The pointers hold only until this function
        // returns.
        std::vector<VMValue> values;
        for (double a : args)
            values.push_back(Real(a));
        std::vector<VMValue*> pointers;
        for (VMValue& v : values)
            pointers.push_back(&v);
        return CallBuiltin(name, pointers);
    }
    static double CallReal(const char* name, const std::vector<double>& args) {
        const VMValue result = CallWith(name, args);
        EXPECT_EQ(result.kind, KIND_REAL) << name;
        return result.real;
    }
    // For calls whose answer is not checked; the result is freed whatever its kind.
    static void Call(const char* name, const std::vector<double>& args) {
        VMValue result = CallWith(name, args);
        VMValue_Free(&result);
    }
    CQuietErrors quiet_;
    TEventListsRebuild previousRebuild_ = nullptr;
};

TEST_F(ObjectFunctions, RegistersTheGroupInOrder) {
    // SetUp emptied the function table first, so the count is this group's alone. A builtin added
    // to the group changes this number and the last index below.
    EXPECT_EQ(BuiltinFunctionCount, 23);
    EXPECT_STREQ(BuiltinFunctions[0].name, "object_exists");
    EXPECT_STREQ(BuiltinFunctions[22].name, "object_event_clear");
}

TEST_F(ObjectFunctions, GettersOfAMissingObjectAnswerMinusOne) {
    for (const char* getter :
         {"object_get_sprite", "object_get_solid", "object_get_visible", "object_get_depth",
          "object_get_persistent", "object_get_mask", "object_get_parent", "object_get_physics"})
        EXPECT_EQ(CallReal(getter, {3}), -1) << getter;
    // For a missing object this answers 0, a plain no, where the getters answer -1.
    EXPECT_EQ(CallReal("object_exists", {3}), 0);
    EXPECT_EQ(CallReal("object_is_ancestor", {3, 0}), -1);
}

TEST_F(ObjectFunctions, SettersRoundTruncateAndCompareFlagsWithAHalf) {
    MakeObject(0);
    struct SCase {
        const char* setter;
        const char* getter;
        double value, expected;
    };
    // The rows share object 0 and run in order, so the checks after the loop depend on the last
    // row for each flag. Indices round halves to even (2.5 gives 2, 3.5 gives 4), while depth
    // drops the fraction: -3.7 gives -3, where a floor would give -4.
    const SCase cases[] = {
        {"object_set_sprite", "object_get_sprite", 2.5, 2},
        {"object_set_sprite", "object_get_sprite", 3.5, 4},
        {"object_set_mask", "object_get_mask", -0.5, 0},
        {"object_set_depth", "object_get_depth", -3.7, -3},
        {"object_set_solid", "object_get_solid", 0.5, 1},
        {"object_set_solid", "object_get_solid", 0.49, 0},
        {"object_set_visible", "object_get_visible", 0, 0},
        {"object_set_persistent", "object_get_persistent", 1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.setter) + " " + std::to_string(c.value));
        Call(c.setter, {0, c.value});
        EXPECT_EQ(CallReal(c.getter, {0}), c.expected);
    }
    EXPECT_EQ(CallReal("object_get_visible", {0}), 0);  // the other flags stay
    EXPECT_EQ(CallReal("object_get_solid", {0}), 0);
    EXPECT_EQ(CallReal("object_get_persistent", {0}), 1);
}

TEST_F(ObjectFunctions, AncestorsAndParentChanges) {
    MakeObject(0);
    MakeObject(1, 0);
    MakeObject(2, 1);
    EXPECT_EQ(CallReal("object_is_ancestor", {2, 0}), 1);
    // An object is not its own ancestor.
    EXPECT_EQ(CallReal("object_is_ancestor", {2, 2}), 0);
    EXPECT_EQ(CallReal("object_is_ancestor", {0, 2}), 0);

    // The chain is 2 to 1 to 0, so putting 0 under 2 would close a loop; the refusal leaves the
    // parent at -1.
    Call("object_set_parent", {0, 2});
    EXPECT_TRUE(LastErrorHas("Creating a cycle in the parent relation."));
    EXPECT_EQ(CallReal("object_get_parent", {0}), -1);
    Call("object_set_parent", {0, 0});
    EXPECT_TRUE(LastErrorHas("Creating a cycle in the parent relation."));
    Call("object_set_parent", {2, 9});
    EXPECT_TRUE(LastErrorHas("Setting a non-existing parent."));
    EXPECT_EQ(CallReal("object_get_parent", {2}), 1);

    // An instance of the grandchild leaves the old ancestors' family lists.
    Make(2);
    // The instance of 2 counts for 0 through 1.
    EXPECT_EQ(Object_Lookup(0)->familyInstances.count, 1);
    // Rounding would turn 1.9 into object 2.
    Call("object_set_parent", {1.9, -0.5});  // truncated: parent 0, not a removal
    EXPECT_EQ(CallReal("object_get_parent", {1}), 0);
    Call("object_set_parent", {1, -1});
    EXPECT_EQ(CallReal("object_get_parent", {1}), -1);
    // Cutting 1 loose takes the instance of 2 out of 0's family but leaves it in 1's.
    EXPECT_EQ(Object_Lookup(0)->familyInstances.count, 0);
    EXPECT_EQ(Object_Lookup(1)->familyInstances.count, 1);
    Call("object_set_parent", {1, 0});
    EXPECT_EQ(Object_Lookup(0)->familyInstances.count, 1);
}

// The answers are kept per object once asked: each change below fails one kept too long.
TEST_F(ObjectFunctions, AncestorAnswersFollowEveryChangeOfTheChainOrTable) {
    MakeObject(0);
    MakeObject(1, 0);
    MakeObject(2, 1);
    MakeObject(3);
    MakeObject(5, 7);  // a parent index naming no object
    // The casts are needed because braces refuse an int variable narrowed to double.
    const auto ancestor = [&](int object, int of) {
        return CallReal("object_is_ancestor", {double(object), double(of)});
    };
    // Asked before the first change, so that an answer is already kept when the chain is cut.
    EXPECT_EQ(ancestor(2, 0), 1);
    // The index alone matches, though no object 7 exists yet.
    EXPECT_EQ(ancestor(5, 7), 1);
    Call("object_set_parent", {1, -1});
    EXPECT_EQ(ancestor(2, 0), 0);
    Call("object_set_parent", {1, 3});
    EXPECT_EQ(ancestor(2, 3), 1);
    // The grandchild still names 1, which no longer leads anywhere.
    EXPECT_EQ(CallReal("object_delete", {1}), 1);
    EXPECT_EQ(ancestor(2, 1), 1);
    // The walk stops at the missing 1, so 3, its former parent, is out of reach.
    EXPECT_EQ(ancestor(2, 3), 0);
    // A new object under the missing index takes the chain on from there.
    MakeObject(1, 0);
    EXPECT_EQ(ancestor(2, 0), 1);
    MakeObject(7, 3);
    EXPECT_EQ(ancestor(5, 3), 1);
}

TEST_F(ObjectFunctions, AParentChangeRebuildsTheEventListsAndEventClearKeepsTheHandler) {
    GiveHandler(MakeObject(0), kEventStep, 0, 0);
    MakeObject(1);
    ObjectLists_Build();
    EXPECT_EQ(ObjectLists_Count(kEventStep, 0), 1);
    Call("object_set_parent", {1, 0});
    // Object 1 now inherits the Step handler. No build is called here, so the count rises from 1
    // to 2 only through the hook.
    EXPECT_EQ(ObjectLists_Count(kEventStep, 0), 2);
    Call("object_event_clear", {0, kEventStep, 0});
    EXPECT_NE(Object_Lookup(0)->GetEvent(kEventStep, 0), nullptr);
    EXPECT_EQ(ObjectLists_Count(kEventStep, 0), 2);
}

TEST_F(ObjectFunctions, AddAndDelete) {
    MakeObject(0);
    // Object 0 is the only one, so the new object takes index 1.
    EXPECT_EQ(CallReal("object_add", {}), 1);
    EXPECT_STREQ(Object_GetName(1), "__newobject1");
    EXPECT_EQ(CallReal("object_delete", {1}), 1);
    EXPECT_EQ(CallReal("object_exists", {1}), 0);
    // A second delete of the same index answers 0 and raises the error.
    EXPECT_EQ(CallReal("object_delete", {1}), 0);
    EXPECT_TRUE(LastErrorHas("Trying to delete non-existing object."));
}

}  // namespace
