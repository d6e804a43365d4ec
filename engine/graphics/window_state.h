// The window state that scripts change: full screen, position and size requests, size limits,
// cursor kinds, the colour around the application surface, the mouse in window pixels, the
// monitors' visible parts, and the antialiasing switches of vector sprites.
#pragma once

#include <cstdint>
#include <vector>

// Takes effect through the device reset at the next frame; switching to full screen keeps the
// windowed back-buffer size for the way back.
void Window_SetFullscreen(bool on);
bool Window_GetFullscreen();

// The client area's origin on the desktop.
void Window_SetPosition(int x, int y);
int Window_GetX();
int Window_GetY();
int Window_GetClientWidth();
int Window_GetClientHeight();
// A pending size, applied over the next frames and then by a device reset; sizes of 0 or less
// are ignored.
void Window_SetSize(int width, int height);
void Window_SetRectangle(int x, int y, int width, int height);
void Window_Centre();
void Window_SetMinWidth(int value);
void Window_SetMaxWidth(int value);
void Window_SetMinHeight(int value);
void Window_SetMaxHeight(int value);
int Window_GetWindowedWidth();
int Window_GetWindowedHeight();

// A cursor constant (0 arrow, -1 none, -21 hand ...); one outside the table is remembered only.
void Window_SetCursor(int constant);
int Window_GetCursor();
// The cursor-table entry a constant selects, -1 for an unknown constant.
int Window_CursorIndexOf(int constant);

// Script colour 0xBBGGRR; kept with alpha 0xFF.
void Window_SetColour(uint32_t colour);
uint32_t Window_GetColour();

// Device 0's position in window client pixels; moving it only while the window has the focus.
int Window_GetMouseX();
int Window_GetMouseY();
void Window_SetMousePos(int x, int y);
// Device 0 through one view (whether or not the view holds it); 0 when the view has no
// mapping.
double Window_ViewMouseX(int view);
double Window_ViewMouseY(int view);

// Per monitor: the part of (x1, y1, x2, y2) inside its work area (four zeros when none), then
// the work area itself.
std::vector<double> Window_GetVisibleRects(int x1, int y1, int x2, int y2);

void Draw_SetVectorAntialias(bool on);
bool Draw_GetVectorAntialias();
// Clamped to 0..1.
void Draw_SetVectorAntialiasLevel(float level);
float Draw_GetVectorAntialiasLevel();
