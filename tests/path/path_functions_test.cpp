// The path_ builtins through the registry: rounding, missing paths and their errors.
#include "engine/path/path_functions.h"

#include <gtest/gtest.h>

#include "engine/path/path_table.h"
#include "tests/path/builtin_test_support.h"

namespace {

// Drives the path_ builtins by name through the function registry and checks their results against
// the path table. The fixture hands Path_RegisterFunctions to BuiltinTest, which empties the
// registry and runs it in SetUp. Each test therefore starts with no paths, and the first path_add
// returns 0. The calls share that table, so later expectations in a test depend on the earlier
// calls. Failures are read from the last recorded error.
class PathFunctions : public BuiltinTest {
protected:
    PathFunctions() : BuiltinTest(Path_RegisterFunctions) {}
    void SetUp() override {
        Path_Init();
        BuiltinTest::SetUp();
    }
    // Undoes SetUp in reverse: the registry is emptied first, then the paths are freed.
    void TearDown() override {
        BuiltinTest::TearDown();
        Path_FreeAll();
    }
};

TEST_F(PathFunctions, RegistersTheGroupInOrder) {
    // The base fixture cleared the registry first, so the count and the positions belong to this
    // group alone.
    EXPECT_EQ(BuiltinFunctionCount, 33);
    EXPECT_STREQ(BuiltinFunctions[0].name, "path_exists");
    EXPECT_STREQ(BuiltinFunctions[32].name, "path_shift");
    EXPECT_EQ(BuiltinFunctions[24].argCount, 5);
}

TEST_F(PathFunctions, BuildAndQueryAPath) {
    const double path = CallReal("path_add", {});
    EXPECT_EQ(path, 0);
    // The path index is rounded, so 0.4 names path 0.
    EXPECT_EQ(CallText("path_get_name", {Real(0.4)}), "__newpath0");
    CallNone("path_add_point", {path, 0, 0, 100});
    CallNone("path_add_point", {path, 100, 0, 50});
    EXPECT_EQ(CallReal("path_get_closed", {path}), 1);
    // New paths are closed, so the length counts 100 out and 100 back.
    EXPECT_DOUBLE_EQ(CallReal("path_get_length", {path}), 200);
    // 0.4 counts as false; from here on the path is open and half way lies at x 50.
    CallNone("path_set_closed", {path, 0.4});
    EXPECT_EQ(CallReal("path_get_closed", {path}), 0);
    EXPECT_DOUBLE_EQ(CallReal("path_get_x", {path, 0.5}), 50);
    EXPECT_DOUBLE_EQ(CallReal("path_get_speed", {path, 0.5}), 75);
    EXPECT_EQ(CallReal("path_get_number", {path}), 2);
    EXPECT_EQ(CallReal("path_get_point_x", {path, 1}), 100);
    // A missing point on an existing path gives 0; a missing path gives -1.
    EXPECT_EQ(CallReal("path_get_point_x", {path, 7}), 0);
    CallNone("path_insert_point", {path, 0.5, 10, 20, 30});  // point 0.5 rounds to 0
    EXPECT_EQ(CallReal("path_get_point_y", {path, 0}), 20);
    CallNone("path_change_point", {path, 0, 1, 2, 3});
    EXPECT_EQ(CallReal("path_get_point_speed", {path, 0}), 3);
    CallNone("path_delete_point", {path, 0});
    EXPECT_EQ(CallReal("path_get_number", {path}), 2);

    CallNone("path_set_kind", {path, 1.5});  // rounds to 2: straight
    EXPECT_EQ(CallReal("path_get_kind", {path}), 0);
    CallNone("path_set_kind", {path, 0.6});
    EXPECT_EQ(CallReal("path_get_kind", {path}), 1);
    CallNone("path_set_precision", {path, 12});
    EXPECT_EQ(CallReal("path_get_precision", {path}), 8);

    // The points are now (0, 0) and (100, 0). The shift makes x 5 and 105, and each call below
    // starts from the result of the one before.
    CallNone("path_shift", {path, 5, 5});
    EXPECT_EQ(CallReal("path_get_point_x", {path, 0}), 5);
    CallNone("path_reverse", {path});
    EXPECT_EQ(CallReal("path_get_point_x", {path, 0}), 105);
    CallNone("path_mirror", {path});
    // Mirrored about the centre x of 55, 105 goes back to 5.
    EXPECT_EQ(CallReal("path_get_point_x", {path, 0}), 5);
    CallNone("path_flip", {path});
    CallNone("path_rescale", {path, 0.5, 1});
    // Flipping leaves x alone; halving the distance to the centre gives 55 + (5 - 55) * 0.5 = 30.
    EXPECT_EQ(CallReal("path_get_point_x", {path, 0}), 30);
    CallNone("path_rotate", {path, 180});
    // Half a turn about 55 takes 30 to 80. The tolerance covers rounding in the rotation.
    EXPECT_NEAR(CallReal("path_get_point_x", {path, 0}), 80, 1e-4);
    CallNone("path_clear_points", {path});
    EXPECT_EQ(CallReal("path_get_number", {path}), 0);
}

TEST_F(PathFunctions, MissingPathsAnswerMinusOneAndReport) {
    EXPECT_EQ(CallReal("path_exists", {3}), 0);
    EXPECT_EQ(CallText("path_get_name", {Real(3)}), "<undefined>");
    for (const char* getter : {"path_get_length", "path_get_kind", "path_get_closed",
                               "path_get_precision", "path_get_number"}) {
        EXPECT_EQ(CallReal(getter, {3}), -1) << getter;
    }
    EXPECT_EQ(CallReal("path_get_point_x", {3, 0}), -1);
    EXPECT_EQ(CallReal("path_get_y", {3, 0.5}), -1);

    // The builtin gives 0 for a missing source, although Path_Duplicate returns -1.
    EXPECT_EQ(CallReal("path_duplicate", {3}), 0);
    // Only the latest message is kept, so each check directly follows its own call.
    EXPECT_TRUE(LastErrorHas("Trying to duplicate non-existing path."));
    EXPECT_EQ(CallReal("path_delete", {3}), 0);
    EXPECT_TRUE(LastErrorHas("Trying to delete non-existing path."));
    VMValue none = Call("path_assign", {Real(3), Real(4)});
    EXPECT_EQ(none.kind, KIND_UNDEFINED);
    EXPECT_TRUE(LastErrorHas("Error assigning a path."));
    Call("path_append", {Real(3), Real(4)});
    // Both paths are missing here, and the target is the one reported. The source is reported only
    // once the target exists, as below.
    EXPECT_TRUE(LastErrorHas("Appending to non-existing path."));
    const double path = CallReal("path_add", {});
    Call("path_append", {Real(path), Real(4)});
    EXPECT_TRUE(LastErrorHas("Appending a non-existing path."));
    CallNone("path_add_point", {3, 1, 1, 100});  // setters do nothing
}

TEST_F(PathFunctions, DeleteLeavesTheIndexEmptyAndCopiesWork) {
    const double a = CallReal("path_add", {});
    CallNone("path_add_point", {a, 0, 0, 100});
    CallNone("path_add_point", {a, 30, 40, 100});
    const double b = CallReal("path_duplicate", {a});
    EXPECT_EQ(b, 1);
    EXPECT_EQ(CallText("path_name", {Real(b)}), "__newpath1");
    // The step 30, 40 is 50 long, and the copy is closed as well, so the length is 100.
    EXPECT_DOUBLE_EQ(CallReal("path_get_length", {b}), 100);
    Call("path_append", {Real(b), Real(a)});
    EXPECT_EQ(CallReal("path_get_number", {b}), 4);
    Call("path_assign", {Real(a), Real(b)});
    // The target comes first: a takes over the four points of b.
    EXPECT_EQ(CallReal("path_get_number", {a}), 4);

    EXPECT_EQ(CallReal("path_delete", {a}), 1);
    EXPECT_EQ(CallReal("path_exists", {a}), 0);
    // A deleted index is not handed out again; the new path goes to the end of the table.
    EXPECT_EQ(CallReal("path_add", {}), 2);
    EXPECT_EQ(CallReal("path_exists", {a}), 0);
}

}  // namespace
