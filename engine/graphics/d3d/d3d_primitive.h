// Free 3D geometry vertex by vertex and the ready-made shapes: one primitive collected at a
// time in a fixed array, long primitives split into pieces that keep strips and fans whole,
// each piece handed to the batcher or, while a model records, to the active recorder.
#pragma once

#include <cstdint>

// The 36-byte vertex of 3D drawing: position, normal, colour 0xAARRGGBB, texture coordinates.
struct S3DVertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(S3DVertex) == 36);

inline constexpr int kPrimitiveVertexRoom = 1000;

class GraphicsRecorder;
// The recorder that finished pieces go to instead of the batcher; null while none records.
void Draw3D_SetActiveRecorder(GraphicsRecorder* recorder);
GraphicsRecorder* Draw3D_ActiveRecorder();

// kind 1..6 as the device numbers them; texture is a script texture value.
void Draw3D_PrimitiveBegin(int kind, int64_t texture);
void Draw3D_PrimitiveEnd();
// True when the last begin named a texture (or page entry) in use.
bool Draw3D_HasTexture();

// The drawing colour with bit 0 cleared: what vertices without their own colour carry.
uint32_t Draw3D_CurrentColour();
// A vertex's own colour: the script colour with its lowest bit set and alpha 0..1.
uint32_t Draw3D_OwnColour(uint32_t scriptColour, float alpha);

// One vertex of the current primitive (u, v mapped into a page entry when it is one).
void Draw3D_AddVertex(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                      float u, float v, bool mapUV);

void Draw3D_Block(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                  float hrepeat, float vrepeat);
void Draw3D_Cylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                     float hrepeat, float vrepeat, bool closed, int steps);
void Draw3D_Cone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                 float hrepeat, float vrepeat, bool closed, int steps);
void Draw3D_Ellipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                      float hrepeat, float vrepeat, int steps);
void Draw3D_Wall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                 float hrepeat, float vrepeat);
void Draw3D_Floor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                  float hrepeat, float vrepeat);

// The device texture a script texture value names: an id in use, else a page entry's page;
// null for none. Shared by every 3D path that binds a texture value.
struct SDeviceTexture;
SDeviceTexture* Draw3D_DeviceTextureOf(int64_t texture);
