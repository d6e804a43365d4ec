// The gamepad table: four slots from start-up to shut-down, the device scan that connects
// and disconnects them, and the per-step update that reads every connected pad once.
#pragma once

class CGamepad;

// Starts the source, makes four slots and scans; the step's gamepad update is hooked into
// the input update. Called when the gamepad builtins are registered.
void Gamepad_Init();
// Frees every slot and lets the source go; the input update polls no gamepads afterwards.
void Gamepad_Shutdown();
// Keeps existing slots; new ones are empty until made.
void Gamepad_SetCount(int count);
int Gamepad_Count();
// The slot, or null for an index outside the table or an empty slot.
CGamepad* Gamepad_Get(int slot);
// The source answered when gamepads were started.
bool Gamepad_IsSupported();

// Marks each slot connected or disconnected as its pad answers (start-up, device changes).
void XInput_ScanDevices();
// Once per step: reads each connected pad, or disconnects it when it no longer answers, and
// sends its vibration.
void XInput_Update();
// Logs, once per run, that gamepads cannot be read.
void XInput_WarnMissing();
// A device was added or removed: the joysticks are detected again and the pads scanned.
void Gamepad_OnDeviceChange();
// The input update's gamepad stage: a device change reported by the source, then the update.
void Gamepad_StepUpdate();
