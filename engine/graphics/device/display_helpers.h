// Desktop queries, display-mode changes, the desktop cursor, the settings the next device
// reset applies, and leaving full screen before a modal dialog.
#pragma once

int Display_GetWidth();
int Display_GetHeight();
int Display_GetFrequency();
int Display_GetColourDepth();
bool Display_TestMode(int width, int height, int frequency, int bits);
bool Display_SetMode(int width, int height, int frequency, int bits);
bool Display_SetSize(int width, int height);
bool Display_SetFrequency(int frequency);
bool Display_SetColourDepth(int bits);
int Display_GetMouseX();
int Display_GetMouseY();
void Display_SetMousePos(int x, int y);
void Display_SetAntialias(int level);
void Display_SetVsync(bool on);
// display_reset: the settings, then a device reset at the next frame.
void Display_Reset(int antialias, bool vsync);
void Display_LeaveFullscreen();
void Graphics_FinishInit();
