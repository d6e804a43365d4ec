// The screen capture builtins, registered after the window family of the graphics group.
#pragma once

void ScreenCapture_RegisterFunctions();
