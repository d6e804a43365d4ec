// The input module's life cycle and step update, the mouse in room coordinates, and its
// entries in the runner's hook table.
#pragma once

#include <functional>

struct SRunnerHooks;

// Clears the state, sets the identity key map, opens the -record or -playback file and makes
// the empty virtual-button table.
void IO_Init();
// Once at the start of every step: clears the step's edges, then replays a record or
// publishes the window side (polls the gamepads, applies the virtual buttons), and records
// the result.
void IO_Update();
void IO_Shutdown();

// While the world is frozen between lockstep frames its instances miss the steps' presses,
// releases and wheel turns. Collecting, from the current step on, keeps each edge in the step
// it happens (for whoever runs then) and also gathers it; applying adds every gathered edge to the
// current step's and ends the collection, so the world's step sees what happened while it was
// frozen.
void IO_CollectEdges();
void IO_ApplyCollectedEdges();
// The window's pointer records become the step's (before every frame).
void IO_CopyTouchPoints();

// What polls the gamepads after the step copy; empty by default.
void IO_SetGamepadUpdate(std::function<void()> update);

// Window client pixels to room coordinates through the views; false when there is no
// current room, and the window position then stands. Empty: the window position.
using TWindowToRoom = std::function<bool(int x, int y, double* roomX, double* roomY)>;
void IO_SetWindowToRoom(TWindowToRoom mapping);
// Device 0..9; a device above 9 is at (0, 0).
void IO_MouseToRoom(double* x, double* y, int device);
double IO_MouseRoomX(int device);
double IO_MouseRoomY(int device);

// The keyboard and mouse stages, the built-in input variables and the window-input handlers
// are connected to this module; ioInit, ioUpdate, clearInput and the rest are filled in.
void IO_InstallRunnerHooks(SRunnerHooks& hooks);
// Only the stage input and the built-in variables' hooks (tests without a runner).
void IO_InstallModuleHooks();
