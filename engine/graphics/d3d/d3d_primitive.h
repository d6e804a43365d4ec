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

// One vertex of the current primitive (u, v mapped into a page entry when it is one); a
// primitive at its limit ends its piece first (Draw3D_FlushFull).
void Draw3D_AddVertex(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                      float u, float v, bool mapUV);
// Ends a piece that reached its limit and starts the next with what a strip or fan carries on.
void Draw3D_FlushFull();

// The writers of the vertex builtins and model commands. Fields not given are 0 (texture
// coordinates then unmapped); without a colour a vertex takes the drawing colour, with one its
// own (a script colour and an alpha 0..1).
void Draw3D_Vertex(float x, float y, float z);
void Draw3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha);
void Draw3D_VertexTexture(float x, float y, float z, float u, float v);
void Draw3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour,
                                float alpha);
void Draw3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz);
void Draw3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz,
                               uint32_t colour, float alpha);
void Draw3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u,
                                float v);
void Draw3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz,
                                      float u, float v, uint32_t colour, float alpha);
// The block's writer: drawing colour, mapped u and v, at the cursor with no limit check (a
// block's 36 vertices always fit).
void Draw3D_ShapeVertex(float x, float y, float z, float nx, float ny, float nz, float u, float v);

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
