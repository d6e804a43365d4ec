// Edges gathered while the world is frozen: each still shows in its own step, and all of them
// show again in the step where the collection is applied, once.
#include <gtest/gtest.h>

#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/window_input.h"

namespace {

class EdgeCollection : public ::testing::Test {
protected:
    void SetUp() override {
        IO_ResetState();
        IO_Update();
    }
    void TearDown() override {
        IO_ApplyCollectedEdges();
        IO_ResetState();
    }
    static void Wheel() {
        bool handled = false;
        IO_OnWheelUp(0, 0, 0, handled);
    }
};

TEST_F(EdgeCollection, FrozenStepsEdgesReachTheAppliedStepOnce) {
    IO_OnKeyDown('B', false);
    IO_Update();
    IO_CollectEdges();  // the world froze in a step that already had a press
    IO_OnKeyUp('B');
    IO_OnKeyDown('A', false);
    IO_Update();  // a frozen step: the press shows in its own step
    EXPECT_EQ(IO_KeyPressed('A'), 1);
    IO_OnKeyUp('A');
    IO_OnMouseDown(1, 5, 5);
    IO_OnMouseUp(1, 5, 5);
    Wheel();
    IO_Update();
    EXPECT_EQ(IO_KeyPressed('A'), 0) << "not again in the next frozen step";
    EXPECT_EQ(IO_KeyReleased('A'), 1);
    IO_Update();  // nothing new
    EXPECT_EQ(IO_KeyReleased('A'), 0);
    EXPECT_EQ(IO_ButtonReleased(1, 0), 0);

    IO_ApplyCollectedEdges();  // the world's step sees everything since it froze
    EXPECT_EQ(IO_KeyPressed('A'), 1);
    EXPECT_EQ(IO_KeyReleased('A'), 1);
    EXPECT_EQ(IO_KeyPressed('B'), 1) << "from the step the collection began in";
    EXPECT_EQ(IO_KeyDown('A'), 0) << "held is the state now, not gathered";
    EXPECT_EQ(IO_ButtonReleased(1, 0), 1);
    EXPECT_EQ(IO_WheelUp(0), 1);

    IO_Update();  // collection over: edges clear as usual
    EXPECT_EQ(IO_KeyPressed('A'), 0);
    EXPECT_EQ(IO_ButtonReleased(1, 0), 0);
    EXPECT_EQ(IO_WheelUp(0), 0);
    IO_ApplyCollectedEdges();  // without a collection: nothing
    EXPECT_EQ(IO_KeyPressed('A'), 0);
}

TEST_F(EdgeCollection, WithoutACollectionAWheelTurnLastsOneStep) {
    Wheel();
    IO_Update();
    EXPECT_EQ(IO_WheelUp(0), 1);
    IO_Update();
    EXPECT_EQ(IO_WheelUp(0), 0);
}

}  // namespace
