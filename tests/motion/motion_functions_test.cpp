// The mp_grid_ builtins through the registry, with stand-in hooks for instances, drawing
// and ds_grids.
#include "engine/motion/motion_functions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/motion/motion_grid.h"
#include "engine/motion/motion_planner.h"
#include "engine/path/path_table.h"
#include "tests/path/builtin_test_support.h"

namespace {

struct SHookLog {
    std::vector<int> targets;
    std::vector<CGrid*> grids;
    bool precise = false;
    int rectangles = 0;
    int redRectangles = 0;
};
SHookLog g_log;

// The agent the hook hands out: a free plane except x beyond 50, recording how it was asked.
struct SAgentState {
    float x = 0.0f;
    float y = 0.0f;
    float direction = 0.0f;
    int target = 0;
    bool checkAll = false;
};
// Kept outside the agent because the hook makes a new CPlaneAgent for each request. The position
// so carries over from one builtin call to the next, and a test can set or read it directly.
SAgentState g_agent;

class CPlaneAgent : public IMotionAgent {
public:
    float X() const override { return g_agent.x; }
    float Y() const override { return g_agent.y; }
    float Direction() const override { return g_agent.direction; }
    void SetPosition(float x, float y) override {
        g_agent.x = x;
        g_agent.y = y;
    }
    void SetDirection(float degrees) override { g_agent.direction = degrees; }
    // y plays no part, and 50 itself is still free: a path along x to 30 succeeds, one to 80 runs
    // into the blocked part.
    bool IsFree(float x, float) override { return x <= 50.0f; }
};

class CFlatTarget : public IGridTarget {
public:
    int Width() const override { return 2; }
    int Height() const override { return 2; }
    // Stores row by row, so column 1 of row 0 is values[1]. The array starts at 9, a value the
    // copy does not produce here, so a cell that was not written stands out.
    void Set(int column, int row, double value) override { values[row * 2 + column] = value; }
    double values[4] = {9, 9, 9, 9};
};
CFlatTarget g_target;

class MotionFunctions : public BuiltinTest {
protected:
    MotionFunctions() : BuiltinTest(MP_RegisterFunctions) {}
    // The tables are emptied first, so ids start at 0 again, which the tests count on. The log,
    // target and agent are globals and would otherwise carry over from the previous test.
    void SetUp() override {
        Path_Init();
        MPGrid_FreeAll();
        g_log = {};
        g_target = {};
        g_agent = {};
        SMotionHooks hooks;
        hooks.agentFor = [](CObjectInstance*, int target,
                            bool checkAll) -> std::unique_ptr<IMotionAgent> {
            g_agent.target = target;
            g_agent.checkAll = checkAll;
            return std::make_unique<CPlaneAgent>();
        };
        hooks.addInstances = [](CGrid& grid, CObjectInstance*, CObjectInstance*, int target,
                                bool precise) {
            g_log.grids.push_back(&grid);
            g_log.targets.push_back(target);
            g_log.precise = precise;
        };
        hooks.fillRectangle = [](int, int, int, int, int colour) {
            ++g_log.rectangles;
            if (colour == 255) ++g_log.redRectangles;
        };
        // 5 is the one ds_grid id that exists; any other id finds nothing.
        hooks.findDSGrid = [](int id) -> IGridTarget* { return id == 5 ? &g_target : nullptr; };
        MP_SetHooks(hooks);
        BuiltinTest::SetUp();
    }
    void TearDown() override {
        BuiltinTest::TearDown();
        // The hooks and the potential settings are global, and one test changes the settings to 45
        // and 15 degrees, so both are put back here.
        MP_SetHooks({});
        MP_ResetPotentialSettings();
        MPGrid_FreeAll();
        Path_FreeAll();
    }
};

TEST_F(MotionFunctions, RegistersTheGroupInOrder) {
    // Nine planner builtins at 0 to 8 are followed by twelve grid builtins at 9 to 20.
    EXPECT_EQ(BuiltinFunctionCount, 21);
    EXPECT_STREQ(BuiltinFunctions[0].name, "mp_linear_step");
    EXPECT_STREQ(BuiltinFunctions[8].name, "mp_potential_path_object");
    EXPECT_EQ(BuiltinFunctions[8].argCount, 6);
    EXPECT_STREQ(BuiltinFunctions[9].name, "mp_grid_create");
    EXPECT_STREQ(BuiltinFunctions[18].name, "mp_grid_path");
    EXPECT_EQ(BuiltinFunctions[18].argCount, 7);
    EXPECT_STREQ(BuiltinFunctions[20].name, "mp_grid_to_ds_grid");
}

TEST_F(MotionFunctions, PlannersStepAndPlanForSelf) {
    int instance = 0;
    EXPECT_EQ(CallReal("mp_linear_step", {0, 100, 10, 1}), 0);  // no instance: nothing
    EXPECT_EQ(g_agent.y, 0.0f);

    self_ = reinterpret_cast<CObjectInstance*>(&instance);
    // A last argument of 0.4 counts as false, which gives target -3 without checkAll.
    EXPECT_EQ(CallReal("mp_linear_step", {0, 100, 10, 0.4}), 0);
    EXPECT_EQ(g_agent.y, 10.0f);
    EXPECT_EQ(g_agent.target, -3);
    EXPECT_FALSE(g_agent.checkAll);
    // The agent is at y = 10 and the goal at 12, within one step of 10, so the answer is 1. The
    // object 7.5 is rounded to 8, and the object form asks for checkAll.
    EXPECT_EQ(CallReal("mp_linear_step_object", {0, 12, 10, 7.5}), 1);
    EXPECT_EQ(g_agent.target, 8);
    EXPECT_TRUE(g_agent.checkAll);

    CallNone("mp_potential_settings", {45, 15, 2, 0});
    EXPECT_EQ(MP_GetPotentialSettings().maxRotation, 45.0f);
    EXPECT_FALSE(MP_GetPotentialSettings().rotateOnSpot);
    EXPECT_EQ(CallReal("mp_potential_step", {0, 100, 5, 1}), 0);
    EXPECT_EQ(CallReal("mp_potential_step_object", {0, 12, 5, 3}), 1);

    // Held as a double so it can go straight into the argument lists. The agent is then put back
    // at the origin, since the steps above moved it.
    const double path = Path_Add();
    g_agent = {};
    // Steps of 10 from 0 to 30 record the start, 10, 20 and 30: four points.
    EXPECT_EQ(CallReal("mp_linear_path", {path, 30, 0, 10, 1}), 1);
    EXPECT_EQ(Path_Data(0)->GetNumber(), 4);
    EXPECT_EQ(g_agent.x, 0.0f);  // the instance is put back
    EXPECT_EQ(CallReal("mp_linear_path_object", {path, 80, 0, 10, 3}), 0);
    // The fifth argument decides here: with 2 the goal at 30 is found, with 0.5 the search gives
    // up.
    EXPECT_EQ(CallReal("mp_potential_path", {path, 30, 0, 10, 2, 1}), 1);
    EXPECT_EQ(CallReal("mp_potential_path_object", {path, 30, 0, 10, 0.5, 3}), 0);

    // A missing path gives undefined rather than 0, so this uses Call and looks at the kind.
    VMValue none = Call("mp_linear_path", {Real(5), Real(30), Real(0), Real(10), Real(1)});
    EXPECT_EQ(none.kind, KIND_UNDEFINED);
    EXPECT_TRUE(LastErrorHas("Trying to assign to a non-existing path."));
    // Cleared so that the next check cannot be met by the message already there.
    CodeErrorState.lastError.clear();
    Call("mp_potential_path_object", {Real(5), Real(30), Real(0), Real(10), Real(2), Real(3)});
    EXPECT_TRUE(LastErrorHas("Trying to assign to a non-existing path."));
}

TEST_F(MotionFunctions, GridPathAroundABlockedCentre) {
    const double grid = CallReal("mp_grid_create", {0, 0, 3, 3, 10, 10});
    EXPECT_EQ(grid, 0);
    CallNone("mp_grid_add_cell", {grid, 1, 1});
    EXPECT_EQ(CallReal("mp_grid_get_cell", {grid, 1, 1}), -1);
    const int path = Path_Add();
    EXPECT_EQ(CallReal("mp_grid_path", {grid, static_cast<double>(path), 5, 5, 25, 25, 0}), 1);
    EXPECT_EQ(Path_Data(path)->GetNumber(), 5);
    // The search leaves no label behind in the goal cell.
    EXPECT_EQ(CallReal("mp_grid_get_cell", {grid, 2, 2}), 0);

    // The coordinates are rounded: 4.5 goes to 4, still in cell (0, 0).
    EXPECT_EQ(CallReal("mp_grid_path", {grid, static_cast<double>(path), 4.5, 4.5, 4.5, 4.5, 1}),
              1);
    EXPECT_EQ(Path_Data(path)->GetPoint(0).x, 4.0f);

    // y 10 to 19 is the middle row and x 0 to 29 all three columns, so the start row is cut off
    // from the goal row.
    CallNone("mp_grid_add_rectangle", {grid, 0, 10, 29, 19});
    EXPECT_EQ(CallReal("mp_grid_path", {grid, static_cast<double>(path), 5, 5, 25, 25, 1}), 0);
    // Clears cell (0, 1) and then (1, 1). Cell (2, 1) stays blocked, so its 0 after
    // mp_grid_clear_all is that call's doing.
    CallNone("mp_grid_clear_rectangle", {grid, 0, 10, 9, 19});
    CallNone("mp_grid_clear_cell", {grid, 1, 1});
    EXPECT_EQ(CallReal("mp_grid_get_cell", {grid, 1, 1}), 0);
    CallNone("mp_grid_clear_all", {grid});
    EXPECT_EQ(CallReal("mp_grid_get_cell", {grid, 2, 1}), 0);
}

TEST_F(MotionFunctions, MissingGridsAndPaths) {
    // A missing grid reads as -1, the same value as a blocked cell.
    EXPECT_EQ(CallReal("mp_grid_get_cell", {4, 0, 0}), -1);
    EXPECT_EQ(CallReal("mp_grid_path", {4, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_TRUE(LastErrorHas("Trying to assign to a non-existing path."));
    const double grid = CallReal("mp_grid_create", {0, 0, 2, 2, 8, 8});
    // With path 0 in place, the next call gets past the path check and fails for want of grid 4.
    Path_Add();
    EXPECT_EQ(CallReal("mp_grid_path", {4, 0, 0, 0, 0, 0, 0}), 0);
    CallNone("mp_grid_destroy", {grid});
    EXPECT_EQ(MPGrid_Data(0), nullptr);
    // The destroyed grid's slot 0 is handed out again.
    EXPECT_EQ(CallReal("mp_grid_create", {0, 0, 1, 1, 8, 8}), 0);
}

TEST_F(MotionFunctions, InstancesDrawingAndDsGridsGoThroughTheHooks) {
    CallReal("mp_grid_create", {0, 0, 2, 2, 8, 8});
    const double second = CallReal("mp_grid_create", {0, 0, 2, 2, 8, 8});
    CallNone("mp_grid_add_cell", {second, 1, 0});

    // An object target truncates the grid id (0.7 is grid 0), other targets round it.
    CallNone("mp_grid_add_instances", {0.7, 12, 1});
    // The same 0.7 now rounds to grid 1, because -3 is not an object.
    CallNone("mp_grid_add_instances", {0.7, -3, 0});
    ASSERT_EQ(g_log.grids.size(), 2u);
    EXPECT_EQ(g_log.grids[0], MPGrid_Data(0));
    EXPECT_EQ(g_log.grids[1], MPGrid_Data(1));
    EXPECT_EQ(g_log.targets, (std::vector<int>{12, -3}));
    // The log keeps the flag of the latest call, here the 0 passed with target -3.
    EXPECT_FALSE(g_log.precise);

    CallNone("mp_grid_draw", {second});
    // One rectangle for each of the 2 x 2 cells, and the one blocked cell in red.
    EXPECT_EQ(g_log.rectangles, 4);
    EXPECT_EQ(g_log.redRectangles, 1);

    CallNone("mp_grid_to_ds_grid", {second, 5});
    EXPECT_EQ(g_target.values[1], -1);
    EXPECT_EQ(g_target.values[0], 0);
    CallNone("mp_grid_to_ds_grid", {second});
    EXPECT_TRUE(LastErrorHas("Invalid source or destination grid"));
}

}  // namespace
