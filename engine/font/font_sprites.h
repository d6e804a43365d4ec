// What sprite fonts need of sprites, which the sprite module owns: a sprite's size and frame
// count, a frame's horizontal extent and the two frame draws. Without an installed
// implementation no sprite exists and sprite fonts stay empty.
#pragma once

#include <cstdint>

struct SFontSpriteFacts {
    int width = 0, height = 0, frameCount = 0;
};

class IFontSprites {
public:
    virtual ~IFontSprites() = default;
    // False when the index names no sprite.
    virtual bool Facts(int sprite, SFontSpriteFacts* out) = 0;
    // Left and right of the frame's pixels: the page entry's target x and target x + target
    // width when frames are page entries, else the frame's bounds.
    virtual void FrameExtent(int sprite, int frame, int* left, int* right) = 0;
    // One frame at (x, y) with scales, angle in degrees, script colour and alpha.
    virtual void Draw(int sprite, int frame, float x, float y, float xScale, float yScale,
                      float angle, uint32_t colour, float alpha) = 0;
    // Frame k of `frames` at (xs[k], y) for each k, as a Draw of each in turn does: the glyphs
    // of one line, unturned.
    virtual void DrawRow(int sprite, const int* frames, const float* xs, int count, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha) {
        for (int k = 0; k < count; ++k)
            Draw(sprite, frames[k], xs[k], y, xScale, yScale, angle, colour, alpha);
    }
    // A part of a frame with one script colour per corner (top-left, top-right, bottom-right,
    // bottom-left).
    virtual void DrawGeneral(int sprite, int frame, float left, float top, float width,
                             float height, float x, float y, float xScale, float yScale,
                             float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                             float alpha) = 0;
};

// Installs the implementation (null: none); returns the previous one.
IFontSprites* Font_SetSprites(IFontSprites* sprites);
IFontSprites* Font_Sprites();
// The sprite's facts when it exists.
bool Font_SpriteFacts(int sprite, SFontSpriteFacts* out);
