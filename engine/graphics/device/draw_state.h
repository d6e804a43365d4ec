// The drawing colour, alpha, primitive depth and corner-id mode that every 2D draw reads,
// and the clear operations.
#pragma once

#include <cstdint>

void Draw_SetColour(uint32_t scriptColour);
void Draw_SetAlpha(float alpha);
uint32_t Draw_GetColour();        // 0xAABBGGRR
uint32_t Draw_GetDeviceColour();  // 0xAARRGGBB
// What every textured quad reads of the state, kept where a draw reads it without a call: a room
// walk writes a quad for most sprites it meets.
struct SDrawQuadState {
    int alpha = 255;
    float depth = 0;
    bool cornerIds = false;
};
extern SDrawQuadState g_drawQuadState;

inline int Draw_GetAlphaByte() {
    return g_drawQuadState.alpha;
}
float Draw_GetAlpha();
uint32_t Draw_MakeColour(int red, int green, int blue);
void Draw_SetDepth(float depth);
inline float Draw_GetDepth() {
    return g_drawQuadState.depth;
}
void Draw_SetCornerIds(bool on);
inline bool Draw_GetCornerIds() {
    return g_drawQuadState.cornerIds;
}
void Draw_Clear(uint32_t colourWithAlpha);  // 0xAABBGGRR
void Draw_ClearAlpha(uint32_t scriptColour, float alpha);
// Back to the start values: opaque black, depth 0, corner ids off.
void Draw_ResetColourState();
