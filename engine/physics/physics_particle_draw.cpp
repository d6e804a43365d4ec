// Particle drawing: six vertices per selected particle in one triangle list.
#include "engine/physics/physics_particle_draw.h"

#include <cmath>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/physics/physics_world.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_table.h"
#include "engine/texture/texture_table.h"

namespace {

// Both passes of Physics_DrawParticles use this test, so the vertex count reserved and the
// vertices written agree. With typeMask 6, flags 2 pass and flags 1 do not.
bool Selected(const CPhysicsParticles& p, size_t at, const SParticleDrawStyle& style) {
    const uint32_t flags = p.flags[at];
    return (flags == 0 || (flags & style.typeMask) != 0) &&
           (style.category == 0 || style.category == p.userData[at]);
}

// Truncates and then clamps, so 0.5 gives 127 and 1.5 gives 255. Clamping comes before the cast
// because a double outside the range of uint32_t has no defined conversion.
uint32_t AlphaByte(double alpha) {
    const double a = std::trunc(alpha * 255.0);
    return a >= 255.0 ? 255u : a <= 0.0 ? 0u : static_cast<uint32_t>(a);
}

}  // namespace

void Physics_DrawParticles(const CPhysicsWorld& world, const SParticleDrawStyle& style,
                           int32_t sprite, int32_t subimage) {
    const CSprite* data = Sprite_Data(sprite);
    if (!data || subimage < 0 || subimage >= data->frameCount) return;
    const TexturePageEntry* entry = data->Entry(subimage);
    if (!entry || !Texture_Exists(entry->texture)) return;
    const STextureEntry* texture = Texture_Entry(entry->texture);
    const CPhysicsParticles& p = world.particles;
    int32_t count = 0;
    // The selected particles are counted first because the vertex reservation below needs its full
    // size in advance.
    for (size_t i = 0; i < static_cast<size_t>(p.Count()); ++i)
        if (Selected(p, i, style)) ++count;
    if (count == 0) return;

    // A target size of 0 counts as 1, so the quad keeps an area.
    const float w = entry->targetWidth ? entry->targetWidth : 1;
    const float h = entry->targetHeight ? entry->targetHeight : 1;
    // Offsets from the sprite's origin to the frame's top left corner: targetX 4 with xorigin 16
    // gives -12, which puts the origin on the particle.
    const float dx = static_cast<float>(entry->targetX - data->xorigin);
    const float dy = static_cast<float>(entry->targetY - data->yorigin);
    const float uL = entry->sourceX * texture->texelWidth;
    const float uR = (entry->sourceX + entry->sourceWidth) * texture->texelWidth;
    const float vT = entry->sourceY * texture->texelHeight;
    const float vB = (entry->sourceY + entry->sourceHeight) * texture->texelHeight;
    // Corners relative to the particle: the plain form unscaled, the extended form scaled.
    const float left = style.extended ? dx * style.xscale : dx;
    const float right = left + (style.extended ? w * style.xscale : w);
    const float top = style.extended ? dy * style.yscale : dy;
    const float bottom = top + (style.extended ? h * style.yscale : h);
    const bool turned = style.extended && std::fabs(style.angle) >= 0.001f;
    const float c = std::cos(style.angle), s = std::sin(style.angle);
    // Swaps red and blue while adding alpha on top: colour 0x0000ff at alpha 1 becomes 0xffff0000.
    uint32_t extendedColour = AlphaByte(style.alpha) << 24 | (style.colour & 0xff) << 16 |
                              (style.colour & 0xff00) | ((style.colour >> 16) & 0xff);

    auto* v = static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(
        kPrimTriangleList, texture->deviceTexture, kVertexPosColourUV, 6 * count));
    if (!v) return;
    // Positions are held in physics units, and dividing by the world scale gives room units.
    const float inverse = 1.0f / world.scale;
    for (size_t i = 0; i < static_cast<size_t>(p.Count()); ++i) {
        if (!Selected(p, i, style)) continue;
        const float px = p.positions[i].x * inverse, py = p.positions[i].y * inverse;
        uint32_t colour = extendedColour;
        // The plain form takes colour and alpha from each particle, in the same byte order as
        // extendedColour.
        if (!style.extended) {
            const SParticleColour& pc = p.colours[i];
            colour = static_cast<uint32_t>(pc.a) << 24 | static_cast<uint32_t>(pc.r) << 16 |
                     static_cast<uint32_t>(pc.g) << 8 | pc.b;
        }
        auto place = [&](float cx, float cy, float* x, float* y) {
            // With y pointing down, these signs turn counter-clockwise: at a quarter turn the
            // corner (1, 0) goes to (0, -1), above the particle.
            if (turned) {
                *x = px + cx * c + cy * s;
                *y = py + cy * c - cx * s;
            } else {
                *x = px + cx;
                *y = py + cy;
            }
        };
        float x0, y0, x1, y1, x2, y2, x3, y3;
        place(left, top, &x0, &y0);
        place(right, top, &x1, &y1);
        place(right, bottom, &x2, &y2);
        place(left, bottom, &x3, &y3);
        // Two triangles, 0-1-2 and 2-3-0, share the diagonal from top left to bottom right, so
        // those two corners are written twice.
        v[0] = {x0, y0, 0, colour, uL, vT};
        v[1] = {x1, y1, 0, colour, uR, vT};
        v[2] = {x2, y2, 0, colour, uR, vB};
        v[3] = {x2, y2, 0, colour, uR, vB};
        v[4] = {x3, y3, 0, colour, uL, vB};
        v[5] = {x0, y0, 0, colour, uL, vT};
        v += 6;
    }
}
