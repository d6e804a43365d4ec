// The shapes' drawing state as words, and whether shapes drawn in it only overwrite.
#include "engine/graphics/shape_state.h"

#include <cassert>
#include <cstring>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/surface.h"

namespace {

// The render-state cache's indices read here.
constexpr int kZEnable = 1, kSrcBlend = 6, kDestBlend = 7, kBlendEnable = 12, kFog = 13,
              kLighting = 21, kStencil = 25;
// Blend factors: zero, one, source colour and its inverse, source alpha and its inverse
// read only the shape's own colour; the rest read the target.
constexpr int32_t kBlendZero = 1, kBlendInvSrcAlpha = 6, kLastSourceFactor = 6;

// Writes values one after another into the state's word array. It checks no bounds, so the number
// of Put calls must match kWords exactly.
class CWords {
public:
    explicit CWords(SShapeState& state) : words_(state.words.data()) {}
    template <class T>
    void Put(const T& value) {
        // The view's floats, the flags and the ids must each fill exactly one word.
        static_assert(sizeof(T) == 4);
        // Copies the bits without converting, so equality of two states is equality of bits: 0.0
        // and -0.0 count as different.
        std::memcpy(words_ + at_++, &value, 4);
    }
    int Count() const { return at_; }

private:
    uint32_t* words_;
    int at_ = 0;
};

// Answers false whenever the result could depend on what the target or the depth and stencil
// buffers hold.
bool Overwrites(const CRenderStateCache& cache, int alphaByte, bool oneTarget) {
    const auto on = [&](int index) { return cache.GetRender(index) != 0; };
    if (on(kZEnable) || on(kStencil) || on(kFog) || on(kLighting) || !oneTarget) return false;
    if (!on(kBlendEnable)) return true;
    const int32_t source = cache.GetRender(kSrcBlend), dest = cache.GetRender(kDestBlend);
    if (source < kBlendZero || source > kLastSourceFactor) return false;
    // At alpha 255 the inverse source alpha is 0, so nothing of the target remains; at 254, 1/255
    // of it would still show through.
    return dest == kBlendZero || (dest == kBlendInvSrcAlpha && alphaByte == 255);
}

}  // namespace

// Reads the state in a fixed order, since two snapshots are compared word by word. A new value
// needs both a Put here and a larger kWords.
SShapeState Draw_ShapeState() {
    SShapeState state;
    CWords words(state);
    const CRenderStateCache& cache = RenderStateCache();
    for (int i = 0; i < CRenderStateCache::kRenderCount; ++i)
        words.Put(cache.GetRender(i));
    for (int m : {kMatrixWorld, kMatrixView, kMatrixProjection}) {
        SMatrix matrix;
        GR_D3D_GetMatrix(m, matrix);
        for (float f : matrix.m)
            words.Put(f);
    }
    const gfx::Viewport viewport = GR_D3D_GetViewport();
    words.Put(viewport.x), words.Put(viewport.y), words.Put(viewport.width);
    words.Put(viewport.height), words.Put(viewport.minZ), words.Put(viewport.maxZ);
    float x, y, w, h, angle, zNear, zFar;
    GR_D3D_GetView2D(x, y, w, h, angle);
    words.Put(x), words.Put(y), words.Put(w), words.Put(h), words.Put(angle);
    GR_D3D_GetNearFar(zNear, zFar);
    words.Put(zNear), words.Put(zFar);
    // A bool is a single byte, so it is widened to fill a word.
    const auto flag = [](bool on) { return int32_t{on}; };
    words.Put(flag(GR_D3D_IsOrthographic())), words.Put(flag(GR_D3D_GetHalfPixelOffset()));
    words.Put(flag(Draw_Get3DMode())), words.Put(flag(Draw_GetPerspective()));
    float ox, oy;
    GR_D3D_GetLineOffsets(ox, oy);
    words.Put(ox), words.Put(oy);
    words.Put(Draw_GetDepth());
    const int alpha = Draw_GetAlphaByte();
    words.Put(alpha);
    words.Put(Draw_GetCirclePrecision());
    bool oneTarget = true;
    for (int slot = 0; slot < 4; ++slot) {
        const int target = Surface_CurrentTarget(slot);
        words.Put(target);
        // A surface in slot 1, 2 or 3 would receive output too, which rules out the overwrite
        // answer.
        if (slot > 0 && target >= 0) oneTarget = false;
    }
    words.Put(Surface_StateStackDepth());
    // The total is 108 words, which holds only while the cache has 33 render states.
    assert(words.Count() == SShapeState::kWords);
    state.overwrites = Overwrites(cache, alpha, oneTarget);
    return state;
}
