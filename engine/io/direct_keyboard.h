// The keyboard as the system sees it at this moment, not as the last step saw it: for the
// direct and num-lock builtins.
#pragma once

// A virtual-key code (mouse buttons 1, 2 and 4 included) that is down now.
bool IO_DirectKeyDown(int key);
bool IO_NumLockOn();
void IO_SetNumLock(bool on);
// A real key event that reaches the window at its next message pump.
void IO_SynthesiseKey(int key, bool down);
