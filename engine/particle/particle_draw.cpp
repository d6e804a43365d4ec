// Drawing particle systems: shape textures, each particle as a sprite frame or a tinted
// textured square, and the depth walk the room drawing merges with instances and tiles.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/device/colour.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/particle/particle_internal.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_table.h"

namespace {

// Draws the particles of a system and tells the room drawing at which depths there are systems to
// draw. The walk starts at the greatest depth, asks for the next lower one until it gets -1e9, and
// at each stop draws the systems lying there. Particles without an existing sprite need the shared
// shape textures, so these must be loaded before drawing and freed before the device goes.
constexpr float kNoDepth = -1e9f;
constexpr float kSameDepth = 0.01f;

// Owned by this table. Loading overwrites the pointers without freeing them, so a second load must
// come after Particle_FreeTextures.
SDeviceTexture* g_shapes[kParticleShapeCount] = {};

// The triangle wave of period 16 that shapes the drawn angle and size.
float Wave16(int64_t k) {
    // Goes from -1 at k = 0 through 0 at k = 4 to 1 at k = 8, then back through 0 at k = 12.
    // Callers scale it by the wiggle amount.
    float m = static_cast<float>(k % 16) * 0.25f;
    if (m > 2) m = 4 - m;
    return m - 1;
}

void WriteShape(SDeviceTexture* texture, const CParticle& p, const CParticleType& t, float sx,
                float sy, float angle, float size) {
    auto* v = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, texture, kVertexPosColourUV, 6));
    if (!v) return;
    // The centre is cut to whole pixels; a particle drawn as a sprite keeps its fraction.
    const float x = std::trunc(p.x + sx), y = std::trunc(p.y + sy);
    // Half the side: at scale 1 and size 1 the square is 64 by 64.
    const float hx = 32 * t.xscale * size, hy = 32 * t.yscale * size;
    const float dxs[4] = {-hx, hx, hx, -hx}, dys[4] = {-hy, -hy, hy, hy};
    float cx[4], cy[4];
    const bool turned = !(std::fabs(angle) < 0.01f);
    const float c = turned ? std::cos(angle * 0.017453292f) : 1;
    const float s = turned ? std::sin(angle * 0.017453292f) : 0;
    for (int i = 0; i < 4; ++i) {
        // A positive angle turns the shape counter-clockwise on screen.
        cx[i] = turned ? x + c * dxs[i] + s * dys[i] : x + dxs[i];
        cy[i] = turned ? y - s * dxs[i] + c * dys[i] : y + dys[i];
    }
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    const float z = Draw_GetDepth();
    const uint32_t colour = Colour_ToARGB(p.colour, Colour_UnitToByte(p.alpha));
    for (int i = 0; i < 6; ++i) {
        const int k = kOrder[i];
        v[i] = SVertexPCT{cx[k], cy[k], z, colour, us[k], vs[k]};
    }
}

int SpriteFrame(const CParticle& p, const CParticleType& t, int frames) {
    if (!t.animate) return p.frame;
    // Spreads the frames over the life: 8 frames, lifetime 40 and age 10 give 2 frames past the
    // starting one. The product is taken in 64 bits so that it cannot overflow, and the lifetime
    // is held to at least 1 to avoid dividing by zero. The result is not wrapped to the frame
    // count here.
    if (t.stretch)
        return static_cast<int>(p.frame + int64_t{frames} * p.age / std::max(p.lifetime, 1));
    return p.frame + p.age;
}

// Ends at the first particle that cannot be drawn; always leaves normal blending behind.
void DrawParticles(const CParticleSystem& s) {
    bool additive = false;
    for (int n = 0; n < s.count; ++n) {
        // Later particles cover earlier ones, so this choice decides whether high or low indices
        // end up on top.
        const CParticle& p = s.particles[s.oldToNew ? n : s.count - 1 - n];
        if (p.lifetime <= 0) break;
        const CParticleType& t = ParticleType_ForParticle(p.type);
        // An existing sprite wins over the shape; the shape is the fallback when the sprite is
        // gone or was never set.
        CSprite* sprite = Sprite_Exists(t.sprite) ? Sprite_Data(t.sprite) : nullptr;
        SDeviceTexture* texture = nullptr;
        if (sprite) {
            if (sprite->frameCount <= 0) break;
        } else {
            if (t.shape < 0 || t.shape >= kParticleShapeCount || !g_shapes[t.shape]) break;
            texture = g_shapes[t.shape];
        }
        const int64_t phase = p.wigglePhase, age = p.age;
        float angle = p.orientation + (t.orientationRelative ? p.direction : 0.0f);
        // The phase keeps particles from wobbling in unison, and doubling it here sets the angle
        // apart from the size. At age 0 with phase 4 the angle wave is at 1 while the size wave is
        // at 0.
        angle += t.orientationWiggle * Wave16(age + 2 * phase);
        const float size = p.size + t.sizeWiggle * Wave16(age + phase);
        // The blend mode is changed only where neighbouring particles differ, starting from normal
        // blending.
        if (t.additive && !additive) {
            Draw_SetBlendMode(1);
            additive = true;
        } else if (!t.additive && additive) {
            Draw_SetBlendMode(0);
            additive = false;
        }
        if (sprite)
            sprite->Draw(SpriteFrame(p, t, sprite->frameCount), p.x + s.x, p.y + s.y,
                         t.xscale * size, t.yscale * size, angle, p.colour, p.alpha);
        else
            WriteShape(texture, p, t, s.x, s.y, angle, size);
    }
    Draw_SetBlendMode(0);
}

}  // namespace

void Particle_InitTextures() {
    for (SDeviceTexture*& shape : g_shapes)
        shape = nullptr;
    for (int i = 0; i < kParticleShapeCount; ++i)
        g_shapes[i] = GR_Texture_LoadBuiltin(i + 1);
}

void Particle_FreeTextures() {
    for (SDeviceTexture*& shape : g_shapes) {
        if (shape) GR_Texture_Free(shape);
        shape = nullptr;
    }
}

SDeviceTexture* Particle_ShapeTexture(int shape) {
    return shape >= 0 && shape < kParticleShapeCount ? g_shapes[shape] : nullptr;
}

bool Particle_TexturesReady() {
    for (const SDeviceTexture* shape : g_shapes)
        if (!shape) return false;
    return true;
}

void ParticleSystem_Draw(int system) {
    const CParticleSystem* s = ParticleSystem_Data(system);
    if (!s) return;
    // Saved and put back so that drawing a system leaves the caller's interpolation setting as it
    // was.
    const bool interpolation = Draw_GetInterpolation();
    DrawParticles(*s);
    Draw_SetInterpolation(interpolation);
}

float ParticleSystem_FirstDrawDepth() {
    float best = kNoDepth;
    bool found = false;
    for (int i = 0; i < ParticleSystem_SlotCount(); ++i) {
        const CParticleSystem* s = ParticleSystem_Data(i);
        // The flag, not the starting value, marks the first hit, so a system deeper than -1e9
        // still counts.
        if (s && s->automaticDraw && (!found || s->depth > best)) {
            best = s->depth;
            found = true;
        }
    }
    return best;
}

float ParticleSystem_NextDrawDepth(float depth) {
    float best = kNoDepth;
    bool found = false;
    for (int i = 0; i < ParticleSystem_SlotCount(); ++i) {
        const CParticleSystem* s = ParticleSystem_Data(i);
        // Strictly lower, so the walk moves on past systems sharing a depth: with depths 100, 100
        // and 0 it visits 100, then 0, then gets -1e9.
        if (s && s->automaticDraw && s->depth < depth && (!found || s->depth > best)) {
            best = s->depth;
            found = true;
        }
    }
    return best;
}

void ParticleSystem_DrawAtDepth(float depth) {
    for (int i = 0; i < ParticleSystem_SlotCount(); ++i) {
        const CParticleSystem* s = ParticleSystem_Data(i);
        // Compared with a small tolerance rather than exactly. Systems at one depth are drawn in
        // slot order.
        if (s && s->automaticDraw && std::fabs(s->depth - depth) < kSameDepth)
            ParticleSystem_Draw(i);
    }
}
