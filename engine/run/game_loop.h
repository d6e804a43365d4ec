// The main loop's frame: pacing to the room speed, the game step with its fixed order of
// stages, and the pending room code acted on after the step.
#pragma once

#include "engine/base/game_loop_state.h"

// Sets the clocks and counters before the first frame.
void Run_EnterMainLoop();
// One frame; answers the room speed it paced to (60 without a room).
int Run_Frame();
// One turn of the main loop: the window's touch records taken for the step, the frame, then the
// window's messages read, so what arrived during the step reaches the next frame's step.
void Run_MainLoopPass();
// One game step.
void DoAStep();
// The -300 code: nothing pending, input cleared, the saved game read and queued.
void Run_LoadPendingGame();
