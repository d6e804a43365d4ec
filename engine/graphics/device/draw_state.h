// The drawing colour, alpha, primitive depth and corner-id mode that every 2D draw reads,
// and the clear operations.
#pragma once

#include <cstdint>

void Draw_SetColour(uint32_t scriptColour);
void Draw_SetAlpha(float alpha);
uint32_t Draw_GetColour();        // 0xAABBGGRR
uint32_t Draw_GetDeviceColour();  // 0xAARRGGBB
int Draw_GetAlphaByte();
float Draw_GetAlpha();
uint32_t Draw_MakeColour(int red, int green, int blue);
void Draw_SetDepth(float depth);
float Draw_GetDepth();
void Draw_SetCornerIds(bool on);
bool Draw_GetCornerIds();
void Draw_Clear(uint32_t colourWithAlpha);  // 0xAABBGGRR
void Draw_ClearAlpha(uint32_t scriptColour, float alpha);
// Back to the start values: opaque black, depth 0, corner ids off.
void Draw_ResetColourState();
