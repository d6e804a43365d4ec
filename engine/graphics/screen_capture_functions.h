// The screen capture builtins, registered after the window family of the graphics group.
#pragma once

void ScreenCapture_RegisterFunctions();

// The window's whole contents as a PNG file of that name, with the alpha the frame holds (the
// snapshot action); an empty name is a reported error.
void Command_ScreenSave(const char* name);
