// The window-input handlers: key, character, button, wheel and move messages written into
// the window-side input state between steps, and the step copy that publishes it.
#pragma once

#include <cstdint>
#include <functional>

void IO_OnKeyDown(int key, bool repeat);
void IO_OnKeyUp(int key);
void IO_OnChar(uint16_t unit);
void IO_OnMouseMove(int x, int y);
void IO_OnMouseDown(int button, int x, int y);
void IO_OnMouseUp(int button, int x, int y);
void IO_OnWheelUp(int modifiers, int x, int y, bool& handled);
void IO_OnWheelDown(int modifiers, int x, int y, bool& handled);

// Publishes the window side into the step state and clears the window's edges. Returns 0.
int IO_CopyWindowInput();

class IniFile;
// Given the options file once its virtual buttons are read; nothing else in it concerns this
// platform.
void IO_PlatformOptionsHook(const IniFile& ini);

// What the window's deactivation towards another application calls.
void IO_SetWindowPauseEvent(std::function<void()> pauseEvent);

// The main window's procedure calls the handlers above from now on.
void IO_InstallWindowHandlers();
