// The 3D primitive collector, its piece splitting and the shape generators.
#include "engine/graphics/d3d/d3d_primitive.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/d3d/graphics_recorder.h"
#include "engine/graphics/device/colour.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/texture/texture_table.h"

namespace {

// The one primitive being collected. Draw3D_PrimitiveBegin resets it, the vertex functions append
// to it, and Draw3D_PrimitiveEnd sends it on.
struct SPrimitiveState {
    S3DVertex vertices[kPrimitiveVertexRoom];
    int count = 0;
    int kind = 0;
    // The count at which Draw3D_AddVertex sends a piece before storing the next vertex.
    int limit = 0;
    int64_t textureId = -1;
    // Set only when the texture was given as a page handle; while it is null, texture coordinates
    // are used unchanged.
    TexturePageEntry* entry = nullptr;
    // Divisors in MapUV, filled in together with entry.
    float pageWidth = 1, pageHeight = 1;
};

// As there is a single state, primitives cannot nest: a shape drawn between a script's begin and
// end discards the vertices collected so far.
SPrimitiveState g_prim;
GraphicsRecorder* g_recorder = nullptr;

int LimitOf(int kind) {
    // 999 is 333 times 3, so a full piece ends on a triangle boundary and nothing has to carry
    // over into the next.
    if (kind == 4) return 999;  // whole triangles
    return kind >= 1 && kind <= 6 ? kPrimitiveVertexRoom : 0;
}

// Turns coordinates within an entry into coordinates on its page. With a target width of 64, a
// source x of 128 and a page 512 wide, u = 0.5 becomes (32 + 128) / 512 = 0.3125.
void MapUV(float& u, float& v) {
    const TexturePageEntry* e = g_prim.entry;
    if (!e) return;
    u = (static_cast<float>(e->targetWidth) * u + static_cast<float>(e->sourceX)) /
        g_prim.pageWidth;
    v = (static_cast<float>(e->targetHeight) * v + static_cast<float>(e->sourceY)) /
        g_prim.pageHeight;
}

// Shapes tile their texture: repeat on while they draw, then as it was.
class ShapeScope {
public:
    ShapeScope() : repeat_(Draw_GetRepeat()) {
        // Vertices already batched must go out under the old repeat setting, so the flush comes
        // before the change.
        GR_D3D_FlushBatch();
        Draw_SetRepeat(true);
    }
    // Runs on early returns too, as in Draw3D_Wall. The shape's own vertices are flushed while
    // repeat is still on.
    ~ShapeScope() {
        GR_D3D_FlushBatch();
        Draw_SetRepeat(repeat_);
    }

private:
    bool repeat_;
};

// An ellipse in the box x1, y1 to x2, y2. The tables hold steps + 1 entries, the last repeating
// the first angle to close the ring: 4 steps give 0, 90, 180, 270 and 360 degrees.
struct SRim {
    int steps;
    float cosTable[129], sinTable[129];
    float cx, cy, rx, ry;
    SRim(float x1, float y1, float x2, float y2, int requested) {
        // The upper bound keeps index steps inside the 129 entries, and 3 is the fewest that
        // enclose an area. A request of 2 becomes 3, and 500 becomes 128.
        steps = std::clamp(requested, 3, 128);
        for (int i = 0; i <= steps; ++i) {
            float a = static_cast<float>(i) * 2.0f * 3.1415927f / static_cast<float>(steps);
            cosTable[i] = std::cos(a);
            sinTable[i] = std::sin(a);
        }
        // A box from 0, 0 to 10, 20 has centre 5, 10 and radii 5 and 10.
        cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    }
    float X(int i) const { return cx + cosTable[i] * rx; }
    float Y(int i) const { return cy + sinTable[i] * ry; }
};

// Walks the rim backwards, opposite to the cylinder's top cap, so that the winding suits a face
// looking down along the -1 normal.
void BottomFan(const SRim& rim, float z1, int64_t texture) {
    Draw3D_PrimitiveBegin(6, texture);
    Draw3D_VertexNormalTexture(rim.cx, rim.cy, z1, 0, 0, -1, 0, 0);
    for (int i = rim.steps; i >= 0; --i)
        Draw3D_VertexNormalTexture(rim.X(i), rim.Y(i), z1, 0, 0, -1, 0, 0);
    Draw3D_PrimitiveEnd();
}

}  // namespace

// A kind that never draws has a limit of 0: each of its vertices ends an empty piece first, so
// its list never holds more than the one vertex.
void Draw3D_FlushFull() {
    SPrimitiveState& p = g_prim;
    const bool carries = (p.kind == 3 || p.kind == 5 || p.kind == 6) && p.count > 0;
    // Copies are taken because the restart below overwrites the first slots of the same array.
    const S3DVertex first = carries ? p.vertices[0] : S3DVertex{};
    const S3DVertex last = carries ? p.vertices[p.count - 1] : S3DVertex{};
    const S3DVertex beforeLast = carries && p.count >= 2 ? p.vertices[p.count - 2] : last;
    // After v0 to v4 the next triangle v3, v4, v5 would start at odd position 3. Restarting with
    // v3, v3, v4 puts it at position 1, odd again. After v0 to v3, restarting with v2, v3 keeps it
    // even.
    const bool odd = (p.count & 1) != 0;
    // The piece is sent while count is still intact. Kind, limit and texture survive, so the
    // following vertices continue the same primitive.
    Draw3D_PrimitiveEnd();
    p.count = 0;
    if (!carries) return;
    switch (p.kind) {
        case 3:
            // The next line segment starts where the sent piece ended, leaving no gap.
            p.vertices[p.count++] = last;
            break;
        case 5:
            // An odd piece restarts with a degenerate triangle so the winding carries on.
            if (odd) p.vertices[p.count++] = beforeLast;
            p.vertices[p.count++] = beforeLast;
            p.vertices[p.count++] = last;
            break;
        case 6:
            // A fan needs its hub again as well as the last rim vertex.
            p.vertices[p.count++] = first;
            p.vertices[p.count++] = last;
            break;
        default:
            break;
    }
}

// The pointer is stored without taking ownership, so the recorder must outlive its use here. Null
// sends primitives to the device again.
void Draw3D_SetActiveRecorder(GraphicsRecorder* recorder) {
    g_recorder = recorder;
}
GraphicsRecorder* Draw3D_ActiveRecorder() {
    return g_recorder;
}

SDeviceTexture* Draw3D_DeviceTextureOf(int64_t texture) {
    if (Texture_Exists(texture)) return Texture_GetDeviceTexture(texture);
    // Values below the table size that name no existing texture, -1 among them, give null; only
    // larger ones are tried as page handles.
    if (texture < Texture_Count()) return nullptr;
    TexturePageEntry* e = TexturePage_FromHandle(texture);
    return e ? Texture_GetDeviceTexture(e->texture) : nullptr;
}

void Draw3D_PrimitiveBegin(int kind, int64_t texture) {
    SPrimitiveState& p = g_prim;
    // Vertices still waiting from an unfinished primitive are dropped, not drawn.
    p.count = 0;
    p.kind = kind;
    p.limit = LimitOf(kind);
    p.textureId = -1;
    p.entry = nullptr;
    if (Texture_Exists(texture)) {
        p.textureId = texture;
    } else if (texture >= Texture_Count()) {
        TexturePageEntry* e = TexturePage_FromHandle(texture);
        SDeviceTexture* page = e ? Texture_GetDeviceTexture(e->texture) : nullptr;
        // Without a device texture for the page, entry stays null and textureId stays -1, so the
        // primitive is drawn untextured and its coordinates are not mapped.
        if (page) {
            p.entry = e;
            p.textureId = e->texture;
            p.pageWidth = static_cast<float>(page->Width());
            p.pageHeight = static_cast<float>(page->Height());
        }
    }
}

bool Draw3D_HasTexture() {
    return g_prim.textureId >= 0;
}

// Leaves count as it is; Draw3D_FlushFull and Draw3D_PrimitiveBegin are what reset it.
void Draw3D_PrimitiveEnd() {
    SPrimitiveState& p = g_prim;
    if (p.kind < 1 || p.kind > 6) return;
    // An active recorder takes the vertices instead of the device. The texture isn't among the
    // arguments.
    if (g_recorder) {
        g_recorder->AddPrimitive(p.kind, p.count, p.vertices);
        return;
    }
    void* room = GR_D3D_ReserveVertices(
        p.kind, p.textureId >= 0 ? Texture_GetDeviceTexture(p.textureId) : nullptr,
        kVertexPosNormalColourUV, p.count);
    // A raw copy, so the layout of S3DVertex has to match the kVertexPosNormalColourUV format.
    std::memcpy(room, p.vertices, sizeof(S3DVertex) * static_cast<size_t>(p.count));
}

uint32_t Draw3D_CurrentColour() {
    // Clears bit 0, so 0xFFFFFFFF becomes 0xFFFFFFFE; Draw3D_OwnColour sets bit 0 of its script
    // colour instead.
    return Draw_GetDeviceColour() & ~1u;
}

uint32_t Draw3D_OwnColour(uint32_t scriptColour, float alpha) {
    return Colour_ToARGB(scriptColour | 1u, Colour_UnitToByte(alpha));
}

void Draw3D_AddVertex(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                      float u, float v, bool mapUV) {
    SPrimitiveState& p = g_prim;
    // Tested before storing, so a list of exactly 999 vertices goes out whole at the end, and only
    // a 1000th splits it.
    if (p.count >= p.limit) Draw3D_FlushFull();
    if (mapUV) MapUV(u, v);
    p.vertices[p.count++] = {x, y, z, nx, ny, nz, colour, u, v};
}

// The plain form fills in a zero normal, the current draw colour and zero coordinates. Its mapUV
// is false, so those zeros are not moved to an entry's corner on its page.
void Draw3D_Vertex(float x, float y, float z) {
    Draw3D_AddVertex(x, y, z, 0, 0, 0, Draw3D_CurrentColour(), 0, 0, false);
}
void Draw3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha) {
    Draw3D_AddVertex(x, y, z, 0, 0, 0, Draw3D_OwnColour(colour, alpha), 0, 0, false);
}
void Draw3D_VertexTexture(float x, float y, float z, float u, float v) {
    Draw3D_AddVertex(x, y, z, 0, 0, 0, Draw3D_CurrentColour(), u, v, true);
}
void Draw3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour,
                                float alpha) {
    Draw3D_AddVertex(x, y, z, 0, 0, 0, Draw3D_OwnColour(colour, alpha), u, v, true);
}
void Draw3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz) {
    Draw3D_AddVertex(x, y, z, nx, ny, nz, Draw3D_CurrentColour(), 0, 0, false);
}
void Draw3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz,
                               uint32_t colour, float alpha) {
    Draw3D_AddVertex(x, y, z, nx, ny, nz, Draw3D_OwnColour(colour, alpha), 0, 0, false);
}
void Draw3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u,
                                float v) {
    Draw3D_AddVertex(x, y, z, nx, ny, nz, Draw3D_CurrentColour(), u, v, true);
}
void Draw3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz,
                                      float u, float v, uint32_t colour, float alpha) {
    Draw3D_AddVertex(x, y, z, nx, ny, nz, Draw3D_OwnColour(colour, alpha), u, v, true);
}

// Has no limit check, unlike Draw3D_AddVertex, so the caller must know that its vertices fit. It
// also maps the coordinates without being asked.
void Draw3D_ShapeVertex(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    SPrimitiveState& p = g_prim;
    MapUV(u, v);
    p.vertices[p.count++] = {x, y, z, nx, ny, nz, Draw3D_CurrentColour(), u, v};
}

void Draw3D_Block(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                  float H, float V) {
    ShapeScope scope;
    struct SCorner {
        float x, y, z, u, v;
    };
    struct SFace {
        float n[3];
        SCorner q[4];
    };
    // The corners run around each face, so 0 and 2 are opposite and can serve as the shared
    // diagonal.
    const SFace faces[6] = {
        {{0, 0, -1},
         {{x1, y1, z1, 0, 0}, {x1, y2, z1, 0, V}, {x2, y2, z1, H, V}, {x2, y1, z1, H, 0}}},
        {{0, 0, 1},
         {{x1, y1, z2, 0, 0}, {x2, y1, z2, H, 0}, {x2, y2, z2, H, V}, {x1, y2, z2, 0, V}}},
        {{0, 1, 0},
         {{x1, y2, z1, 0, 0}, {x1, y2, z2, 0, V}, {x2, y2, z2, H, V}, {x2, y2, z1, H, 0}}},
        {{1, 0, 0},
         {{x2, y2, z1, 0, 0}, {x2, y2, z2, 0, V}, {x2, y1, z2, H, V}, {x2, y1, z1, H, 0}}},
        {{0, -1, 0},
         {{x2, y1, z1, 0, 0}, {x2, y1, z2, 0, V}, {x1, y1, z2, H, V}, {x1, y1, z1, H, 0}}},
        {{-1, 0, 0},
         {{x1, y1, z1, 0, 0}, {x1, y1, z2, 0, V}, {x1, y2, z2, H, V}, {x1, y2, z1, H, 0}}},
    };
    Draw3D_PrimitiveBegin(4, texture);
    // Splits a face into triangles 0, 1, 2 and 2, 3, 0. Six faces make 36 vertices, far below the
    // limit of 999.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    for (const SFace& f : faces)
        for (int k : kOrder) {
            const SCorner& c = f.q[k];
            Draw3D_ShapeVertex(c.x, c.y, c.z, f.n[0], f.n[1], f.n[2], c.u, c.v);
        }
    Draw3D_PrimitiveEnd();
}

void Draw3D_Cylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                     float H, float V, bool closed, int steps) {
    ShapeScope scope;
    const SRim rim(x1, y1, x2, y2, steps);
    const float n = static_cast<float>(rim.steps);
    if (closed) {
        Draw3D_PrimitiveBegin(6, texture);
        Draw3D_VertexNormalTexture(rim.cx, rim.cy, z2, 0, 0, 1, 0, V);
        for (int i = 0; i <= rim.steps; ++i)
            Draw3D_VertexNormalTexture(rim.X(i), rim.Y(i), z2, 0, 0, 1, 0, V);
        Draw3D_PrimitiveEnd();
    }
    Draw3D_PrimitiveBegin(5, texture);
    for (int i = 0; i <= rim.steps; ++i) {
        // With 4 steps and H = 2, u runs 0, 0.5, 1, 1.5, 2. The repeated last rim point lets it
        // end at H instead of jumping back to 0.
        float u = static_cast<float>(i) * H / n;
        Draw3D_VertexNormalTexture(rim.X(i), rim.Y(i), z2, rim.cosTable[i], rim.sinTable[i], 0, u,
                                   V);
        Draw3D_VertexNormalTexture(rim.X(i), rim.Y(i), z1, rim.cosTable[i], rim.sinTable[i], 0, u,
                                   0);
    }
    Draw3D_PrimitiveEnd();
    if (closed) BottomFan(rim, z1, texture);
}

void Draw3D_Cone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                 float H, float V, bool closed, int steps) {
    ShapeScope scope;
    const SRim rim(x1, y1, x2, y2, steps);
    const float n = static_cast<float>(rim.steps);
    Draw3D_PrimitiveBegin(5, texture);
    for (int i = 0; i <= rim.steps; ++i) {
        float u = static_cast<float>(i) * H / n;
        // The tip is repeated for each step so that it can carry that step's u.
        Draw3D_VertexNormalTexture(rim.cx, rim.cy, z2, 0, 0, 1, u, V);
        Draw3D_VertexNormalTexture(rim.X(i), rim.Y(i), z1, rim.cosTable[i], rim.sinTable[i], 0, u,
                                   0);
    }
    Draw3D_PrimitiveEnd();
    if (closed) BottomFan(rim, z1, texture);
}

void Draw3D_Ellipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                      float H, float V, int steps) {
    ShapeScope scope;
    const SRim rim(x1, y1, x2, y2, steps);
    const float n = static_cast<float>(rim.steps);
    const float cz = (z1 + z2) / 2, rz = (z2 - z1) / 2;
    // Half the steps, rounded up: 4 steps give 2 bands and 5 give 3. Each band is a strip of its
    // own.
    const int bands = (rim.steps + 1) / 2;
    const float nb = static_cast<float>(bands);
    for (int b = 0; b < bands; ++b) {
        Draw3D_PrimitiveBegin(5, texture);
        for (int j = 0; j <= rim.steps; ++j)
            for (int t = b; t <= b + 1; ++t) {
                // Measured from the z2 end: t = 0 lies at z2 and t = bands at z1. Neighbouring
                // bands compute the same angle for their shared ring, so they meet without a gap.
                float theta = static_cast<float>(t) * 3.1415927f / nb;
                float s = std::sin(theta), c = std::cos(theta);
                float nx = rim.cosTable[j] * s, ny = rim.sinTable[j] * s;
                Draw3D_VertexNormalTexture(rim.cx + nx * rim.rx, rim.cy + ny * rim.ry, cz + c * rz,
                                           nx, ny, c, static_cast<float>(j) * H / n,
                                           static_cast<float>(t) * V / nb);
            }
        Draw3D_PrimitiveEnd();
    }
}

void Draw3D_Wall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                 float H, float V) {
    ShapeScope scope;
    float dx = x2 - x1, dy = y2 - y1, length = std::sqrt(dx * dx + dy * dy);
    // Avoids dividing by zero; a wall with no extent in x and y draws nothing.
    if (length == 0.0f) return;
    // The normal is the wall's direction turned a quarter: from 0, 0 to 10, 0 it is 0, -1.
    float nx = dy / length, ny = -dx / length;
    Draw3D_PrimitiveBegin(6, texture);
    Draw3D_VertexNormalTexture(x1, y1, z1, nx, ny, 0, 0, 0);
    Draw3D_VertexNormalTexture(x2, y2, z1, nx, ny, 0, H, 0);
    Draw3D_VertexNormalTexture(x2, y2, z2, nx, ny, 0, H, V);
    Draw3D_VertexNormalTexture(x1, y1, z2, nx, ny, 0, 0, V);
    Draw3D_PrimitiveEnd();
}

void Draw3D_Floor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                  float H, float V) {
    ShapeScope scope;
    // Height changes along x only, so the length leaves y out. A rise of 10 over a run of 10 gives
    // a normal of about -0.707, 0, 0.707, and a level floor with x2 above x1 gives 0, 0, 1.
    float dx = x2 - x1, dz = z2 - z1, length = std::sqrt(dz * dz + dx * dx);
    if (length == 0.0f) return;
    float nx = -dz / length, nz = dx / length;
    Draw3D_PrimitiveBegin(6, texture);
    Draw3D_VertexNormalTexture(x1, y1, z1, nx, 0, nz, 0, 0);
    Draw3D_VertexNormalTexture(x1, y2, z1, nx, 0, nz, 0, V);
    Draw3D_VertexNormalTexture(x2, y2, z2, nx, 0, nz, H, V);
    Draw3D_VertexNormalTexture(x2, y1, z2, nx, 0, nz, H, 0);
    Draw3D_PrimitiveEnd();
}
