// What instances need of sprites and paths, which other modules own: the facts of a
// sprite (box, origin, frames) and the geometry of a path. Those modules install an
// implementation; without one no sprite and no path exists.
#pragma once

#include <cstdint>
#include <vector>

struct STexturePageQuad;

struct SSpriteFacts {
    int32_t bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;  // inclusive
    int32_t xorigin = 0, yorigin = 0;
    int32_t width = 0, height = 0;
    int32_t frameCount = 0;
    bool precise = false;  // the sprite has per-frame precise masks
};

// What the plain draws of all of a sprite's frames span, about the instance's position: a frame
// drawn at (x, y) lies within x - xorigin + left .. x - xorigin + right, and so on down.
struct SPlainFramesBox {
    float xorigin = 0, yorigin = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class IInstanceSprites {
public:
    virtual ~IInstanceSprites() = default;
    // False when the index names no sprite.
    virtual bool Facts(int32_t sprite, SSpriteFacts* out) = 0;
    // Draws one frame (angle in degrees, colour 0xBBGGRR), culled against the view unless
    // culling is off; false when nothing was drawn.
    virtual bool Draw(int32_t /*sprite*/, int32_t /*frame*/, float /*x*/, float /*y*/,
                      float /*xscale*/, float /*yscale*/, float /*angle*/, uint32_t /*colour*/,
                      float /*alpha*/) {
        return false;
    }
    // Whether the plain draw of the frame (no scale, turn, blend or alpha) at (x, y) would leave
    // its quad out as off the surface being drawn on, with nothing else done; false when unsure.
    virtual bool PlainDrawOffTarget(int32_t /*sprite*/, int32_t /*frame*/, float /*x*/,
                                    float /*y*/) {
        return false;
    }
    // The box of every frame, where PlainDrawOffTarget would ask each frame as that box's corners
    // are asked (a sprite of page entries, each with its texture and a size the draw need not
    // mend); false otherwise.
    virtual bool PlainFramesBox(int32_t /*sprite*/, SPlainFramesBox* /*out*/) { return false; }
    // What the plain draw reads of each frame's page onto a surface, in frame order, where it
    // draws from pages and none would fail; false otherwise (the walk then asks Draw).
    virtual bool PlainPageQuads(int32_t /*sprite*/, std::vector<STexturePageQuad>* /*out*/) {
        return false;
    }
};

struct SPathSample {
    float x = 0.0f;
    float y = 0.0f;
    float speed = 100.0f;  // point speed factor in percent
};

class IInstancePaths {
public:
    virtual ~IInstancePaths() = default;
    // False when the index names no path; else its length.
    virtual bool Length(int32_t path, float* length) = 0;
    // The point at fraction t (0..1) of the length.
    virtual SPathSample Position(int32_t path, float t) = 0;
};

// Install (null: none). Each returns the previous one.
IInstanceSprites* Instance_SetSprites(IInstanceSprites* sprites);
IInstancePaths* Instance_SetPaths(IInstancePaths* paths);
IInstanceSprites* Instance_Sprites();
IInstancePaths* Instance_Paths();

// The sprite's facts when it exists.
bool Instance_SpriteFacts(int32_t sprite, SSpriteFacts* out);
