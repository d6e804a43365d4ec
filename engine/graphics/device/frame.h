// The frame: begin and end around each drawn step, presenting, the frame timer and the two
// reads of the finished image.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The debug overlay's two frame steps: its timing bars reset at scene begin, its drawing at
// scene end before the scene closes. Either may be empty.
void GR_D3D_SetOverlayHooks(std::function<void()> resetBars, std::function<void()> draw);

bool GR_D3D_BeginFrame();
bool GR_D3D_EndFrame(bool present);
bool GR_D3D_BeginScene();
bool GR_D3D_EndScene();
bool GR_D3D_Present();
bool Window_ShowFirstTime();
void Window_MarkNotShown();
void GR_D3D_InitFrameState();
int GR_D3D_SceneNesting();
int64_t GR_D3D_PresentMicroseconds();
int GR_D3D_FramesLastSecond();
double GR_D3D_LastFrameSeconds();

// A grabbed rectangle of the current target, 0xAARRGGBB rows.
struct SScreenBitmap {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
std::unique_ptr<SScreenBitmap> Screen_GrabBitmap(int x, int y, int width, int height);
// The pixel as 0xAABBGGRR (red in the low byte); 0 when it cannot be read.
uint32_t Screen_GetPixel(int x, int y);
// Reads a rectangle of the current target, clamped to the limits, in blue-green-red-alpha
// byte order; width and height in and out. Null when nothing could be read.
std::unique_ptr<uint32_t[]> Graphics_ReadScreenRegion(int limitWidth, int limitHeight, int x, int y,
                                                      int& width, int& height);
void Pixels_SwapRedBlue(uint32_t* pixels, int width, int height);
void Pixels_SetOpaque(uint32_t* pixels, int width, int height);
