// A fixture for input tests: a fresh input state past its first step before each test, and a
// step helper that runs the update as the game step does.
#pragma once

#include <gtest/gtest.h>

#include "engine/io/input_recording.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/window_input.h"

class IOTest : public ::testing::Test {
protected:
    void SetUp() override {
        IO_CloseRecording();
        IO_ResetState();
        IO_Update();  // the first step copy, which takes the window side from the step side
    }
    void TearDown() override {
        IO_CloseRecording();
        IO_ResetState();
    }
    static void Step() { IO_Update(); }
    static void Tap(int key) {
        IO_OnKeyDown(key, false);
        IO_OnKeyUp(key);
    }
    static void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            IO_OnChar(static_cast<uint16_t>(*c));
    }
};
