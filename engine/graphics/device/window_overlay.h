// The pass drawn over the finished frame in window pixels, by the debug overlay and the
// engine's own dialog boxes: a pixel-exact projection of the client area, with no depth
// test, culling, lighting or fog, and the device's state restored when it ends.
#pragma once

#include <cstdint>

struct SDeviceTexture;

// Flushes what the frame batched, then sets up the pass (loading the debug font's texture
// the first time).
void Debug_BeginOverlay();
// Flushes the pass and restores the state and matrices Begin found.
void Debug_EndOverlay();
// Between Begin and End; colour in the device's 0xAARRGGBB order.
void WindowOverlay_FillRectangle(float x, float y, float width, float height, uint32_t colour);
// The built-in debug font's texture for the pass's text; null before the first Begin.
SDeviceTexture* WindowOverlay_Font();
// The same texture, loaded the first time it is asked for; the default font of text drawing
// is made around it too.
SDeviceTexture* WindowOverlay_LoadFont();
// The font's texture goes with the device's textures.
void WindowOverlay_ForgetFont();
