// The interaction group's keyboard, mouse and joystick builtins.
#pragma once

// The native form of keyboard_check that compiled code calls directly: 0 no key held,
// 1 any key held, 2..255 that key held.
bool F_KeyboardCheck_Direct(int key);

// Videos do not play on this platform: nothing happens and the call reports success.
bool Interaction_ShowVideo(const char* file, bool loop);

void InitInteractionFunctions();
