// The main loop's state.
#include "engine/base/game_loop_state.h"

SGameLoopState g_GameLoop;
