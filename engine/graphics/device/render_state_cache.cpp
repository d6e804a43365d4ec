// The render-state cache, its translation to device states, the draw-state setters, the
// restoring of the draw state after a reset and the clear.
#include "engine/graphics/device/render_state_cache.h"

#include <cstring>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"

// Collects the wanted render and sampler states and marks those that differ from what was last
// sent, so that a batch flush passes on just the marked ones through Apply. The draw setters
// change wanted values and keep in g_draw the requests behind them, from which
// GR_D3D_RestoreDrawState rebuilds the device's state after a reset. Texture stage operations, and
// the fog range under an orthographic projection, bypass the cache and reach the device at once. A
// drawn clear borrows the cache between Save and Restore, which share one saved copy, so such
// pairs must not nest.
CRenderStateCache g_renderStateCache;

namespace {

// Indexed by the cache's own state numbers, which GR_D3D_ApplyRenderState translates; entries must
// stay in step with its cases. Floats are stored as their bit patterns, since every slot is an
// int32_t.
constexpr int32_t kRenderDefaults[CRenderStateCache::kRenderCount] = {
    0, 0, 3, 2, 1, 0,  5, 6, 0, 4, 0, 5, 1,  0, 0, 0, 1, 0 /* 0.0f */, 0x3F800000 /* 1.0f */,
    0, 0, 0, 0, 3, 15, 0, 1, 1, 1, 8, 0, -1, -1};

// What callers last asked for, kept where the cache alone cannot give it back: hidden is
// remembered outside 3D mode too, and the fog settings even while fog is not being sent.
struct SDrawState {
    uint8_t interpolation[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    uint8_t repeat[8] = {};
    bool hidden = true;
    bool perspective = true;
    bool mode3d = false;
    bool fogEnabled = false;
    // Already in the device's channel order with the top byte set to 0xFF, as Draw_SetFog stores
    // it.
    uint32_t fogColour = 0;
    float fogStart = 0.0f, fogEnd = 1.0f;
    int batchStage = 0;
};

// A second name for the global cache, not a copy: changes made through RenderStateCache() show
// here at once.
CRenderStateCache& g_cache = g_renderStateCache;
SDrawState g_draw;
SDrawStateMirrors g_mirrors;

// Swaps the lowest and third bytes and drops the top one: 0x112233 becomes 0x332211. Applying it
// twice gives the first colour back, which GR_D3D_RestoreDrawState relies on.
uint32_t ToArgb(uint32_t scriptColour) {
    return ((scriptColour & 0xFF) << 16) | (scriptColour & 0xFF00) | ((scriptColour >> 16) & 0xFF);
}

// Reinterprets the float's bits without converting its value, so 1.0f gives 0x3F800000. Copying
// the bytes avoids the undefined behaviour of reading a float through an integer pointer.
int32_t FloatBits(float f) {
    int32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

}  // namespace

// These follow what was sent, not what was asked for, so they lag behind the setters until the
// next Apply.
const SDrawStateMirrors& Draw_Mirrors() {
    return g_mirrors;
}

void CRenderStateCache::Reset() {
    std::memcpy(renderApplied_, kRenderDefaults, sizeof renderApplied_);
    std::memcpy(renderWanted_, kRenderDefaults, sizeof renderWanted_);
    // All 33 bits are set although applied and wanted now agree, because the device itself has not
    // been given these values yet.
    renderDirty_ = (uint64_t{1} << kRenderCount) - 1;
    std::memset(samplerApplied_, 0, sizeof samplerApplied_);
    std::memset(samplerWanted_, 0, sizeof samplerWanted_);
    // Samplers start clean, unlike the render states: a slot is marked once its wanted value moves
    // away from 0, or by MarkAllDirty.
    samplerDirty_ = 0;
}

// Keeps each dirty bit in step with wanted against applied, so a change undone before the flush
// costs no device call. With 6 applied at index 7, asking for 2 sets bit 7 and asking for 6 again
// clears it. An index out of range is ignored.
void CRenderStateCache::SetRender(int index, int32_t value) {
    if (index < 0 || index >= kRenderCount || renderWanted_[index] == value) return;
    renderWanted_[index] = value;
    if (value != renderApplied_[index])
        renderDirty_ |= uint64_t{1} << index;
    else
        renderDirty_ &= ~(uint64_t{1} << index);
}

void CRenderStateCache::SetSampler(int stage, int kind, int32_t value) {
    if (stage < 0 || stage > 7 || kind < 0 || kind > 3) return;
    // Four kinds per stage: stage 2, kind 3 is slot 11. Apply and Restore undo this with a
    // division and a remainder by 4.
    int slot = stage * 4 + kind;
    if (samplerWanted_[slot] == value) return;
    samplerWanted_[slot] = value;
    if (value != samplerApplied_[slot])
        samplerDirty_ |= uint64_t{1} << slot;
    else
        samplerDirty_ &= ~(uint64_t{1} << slot);
}

// Gives the wanted value, which the device may not have received yet. An index out of range gives
// 0, which cannot be told from a stored 0.
int32_t CRenderStateCache::GetRender(int index) const {
    return index >= 0 && index < kRenderCount ? renderWanted_[index] : 0;
}

int32_t CRenderStateCache::GetSampler(int stage, int kind) const {
    if (stage < 0 || stage > 7 || kind < 0 || kind > 3) return 0;
    return samplerWanted_[stage * 4 + kind];
}

// Sends marked states in rising index order and records them as applied, which is what later
// SetRender and SetSampler calls compare against. It does not flush the batch itself.
void CRenderStateCache::Apply() {
    if (renderDirty_) {
        for (int i = 0; i < kRenderCount; ++i)
            if (renderDirty_ & (uint64_t{1} << i)) {
                GR_D3D_ApplyRenderState(i, renderWanted_[i]);
                renderApplied_[i] = renderWanted_[i];
            }
        renderDirty_ = 0;
    }
    if (samplerDirty_) {
        for (int i = 0; i < kSamplerCount; ++i)
            if (samplerDirty_ & (uint64_t{1} << i)) {
                GR_D3D_ApplySamplerState(i / 4, i % 4, samplerWanted_[i]);
                samplerApplied_[i] = samplerWanted_[i];
            }
        samplerDirty_ = 0;
    }
}

// Sends every slot at once rather than just marking it. Needed when the device no longer holds
// what the applied arrays claim, since comparing values would then find nothing to send. Flush the
// batch first, or waiting vertices are drawn with the states sent here.
void CRenderStateCache::MarkAllDirty() {
    renderDirty_ = (uint64_t{1} << kRenderCount) - 1;
    samplerDirty_ = 0xFFFFFFFFull;
    Apply();
}

// Copies the wanted values, so changes still waiting for a flush are kept as well. A second Save
// overwrites the first.
void CRenderStateCache::Save() {
    std::memcpy(renderSaved_, renderWanted_, sizeof renderSaved_);
    std::memcpy(samplerSaved_, samplerWanted_, sizeof samplerSaved_);
}

// Goes through the setters so that the dirty bits stay right; nothing reaches the device until the
// next Apply.
void CRenderStateCache::Restore() {
    for (int i = 0; i < kRenderCount; ++i)
        if (renderSaved_[i] != renderWanted_[i]) SetRender(i, renderSaved_[i]);
    for (int i = 0; i < kSamplerCount; ++i)
        if (samplerSaved_[i] != samplerWanted_[i]) SetSampler(i / 4, i % 4, samplerSaved_[i]);
}

// The caller's array must have room for 32 items. Index 0 is skipped, so state n lands in out[n -
// 1].
int CRenderStateCache::WriteDebug(int32_t* out) const {
    for (int i = 1; i < kRenderCount; ++i)
        out[i - 1] = renderWanted_[i];
    return 32;
}

void GR_D3D_ApplyRenderState(int index, int32_t value) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d) return;
    // Unsigned, so a negative value becomes a huge one and fails the range checks below, taking
    // the fallback instead.
    uint32_t v = static_cast<uint32_t>(value);
    // Passes v through within lo to hi and otherwise gives the fallback: in(2, 17, 1) keeps 5 but
    // turns 0 or 18 into 1.
    auto in = [v](uint32_t lo, uint32_t hi, uint32_t otherwise) {
        return v >= lo && v <= hi ? v : otherwise;
    };
    auto fogMode = [v]() { return v <= 2 ? v : uint32_t{gfx::kFogLinear}; };
    switch (index) {
        case 1:
            d->SetRenderState(gfx::kRsZEnable, v);
            g_mirrors.depthTest = v != 0;
            break;
        case 2:
            d->SetRenderState(gfx::kRsFillMode, v == 1 ? 1u : (v == 2 ? 2u : 3u));
            break;
        case 3:
            d->SetRenderState(gfx::kRsShadeMode, v == 1 ? 1u : 2u);
            break;
        case 4:
            d->SetRenderState(gfx::kRsZWriteEnable, v);
            break;
        case 5:
            d->SetRenderState(gfx::kRsAlphaTestEnable, v);
            break;
        case 6:
            d->SetRenderState(gfx::kRsSrcBlend, in(2, 17, 1));
            break;
        case 7:
            d->SetRenderState(gfx::kRsDestBlend, in(2, 17, 1));
            break;
        case 8:
            // The device's numbers are one higher than the cache's: 0, 1 and 2 become 1, 2 and 3,
            // and anything else becomes 1. The mirror keeps the cache's number.
            d->SetRenderState(gfx::kRsCullMode, v == 1 ? 2u : (v == 2 ? 3u : 1u));
            g_mirrors.cullMode = value;
            break;
        case 9:
            d->SetRenderState(gfx::kRsZFunc, in(1, 7, 8));
            break;
        case 10:
            d->SetRenderState(gfx::kRsAlphaRef, v);
            break;
        case 11:
            d->SetRenderState(gfx::kRsAlphaFunc, in(1, 7, 8));
            break;
        case 12:
            d->SetRenderState(gfx::kRsAlphaBlendEnable, v);
            break;
        case 13:
            d->SetRenderState(gfx::kRsFogEnable, v);
            g_mirrors.fog = v != 0;
            break;
        case 15:
            d->SetRenderState(gfx::kRsFogColor, v);
            break;
        case 16:
            d->SetRenderState(gfx::kRsFogTableMode, fogMode());
            break;
        case 17:
            // The value is already a float's bit pattern, put there by FloatBits, so it must be
            // passed on unconverted. The same holds for the fog end.
            d->SetRenderState(gfx::kRsFogStart, v);
            break;
        case 18:
            d->SetRenderState(gfx::kRsFogEnd, v);
            break;
        case 20:
            d->SetRenderState(gfx::kRsRangeFogEnable, v);
            break;
        case 21:
            d->SetRenderState(gfx::kRsLighting, v);
            g_mirrors.lighting = v != 0;
            break;
        case 23:
            d->SetRenderState(gfx::kRsFogVertexMode, fogMode());
            break;
        case 24:
            d->SetRenderState(gfx::kRsColorWriteEnable, v & 15);
            break;
        case 25:
            d->SetRenderState(gfx::kRsStencilEnable, v);
            break;
        case 26:
            d->SetRenderState(gfx::kRsStencilFail, in(2, 8, 1));
            break;
        case 27:
            d->SetRenderState(gfx::kRsStencilZFail, in(2, 8, 1));
            break;
        case 28:
            d->SetRenderState(gfx::kRsStencilPass, in(2, 8, 1));
            break;
        case 29:
            d->SetRenderState(gfx::kRsStencilFunc, in(1, 7, 8));
            break;
        case 30:
            d->SetRenderState(gfx::kRsStencilRef, v);
            break;
        case 31:
            d->SetRenderState(gfx::kRsStencilMask, v);
            break;
        case 32:
            d->SetRenderState(gfx::kRsStencilWriteMask, v);
            break;
        default:
            break;  // 0, 14, 19, 22: not sent
    }
}

// Only the value 1 selects point filtering or clamping; anything else, including the 0 that Reset
// leaves, means linear filtering or wrapping.
void GR_D3D_ApplySamplerState(int stage, int kind, int32_t value) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || stage < 0 || stage > 7) return;
    switch (kind) {
        case 0:
            d->SetSamplerState(stage, gfx::kSampMagFilter,
                               value == 1 ? gfx::kFilterPoint : gfx::kFilterLinear);
            break;
        case 1:
            d->SetSamplerState(stage, gfx::kSampMinFilter,
                               value == 1 ? gfx::kFilterPoint : gfx::kFilterLinear);
            break;
        case 2:
            d->SetSamplerState(stage, gfx::kSampAddressU,
                               value == 1 ? gfx::kAddressClamp : gfx::kAddressWrap);
            break;
        case 3:
            d->SetSamplerState(stage, gfx::kSampAddressV,
                               value == 1 ? gfx::kAddressClamp : gfx::kAddressWrap);
            break;
        default:
            break;
    }
}

// Writes straight to the device by its own state number, not the cache's index. The cache neither
// records the value nor brings it back in Restore.
void GR_D3D_SetRenderStateFloat(int state, float value) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || state > 210 || state <= 0) return;
    d->SetRenderState(static_cast<gfx::RenderState>(state),
                      static_cast<uint32_t>(FloatBits(value)));
}

void Draw_SetBlendFactors(int source, int destination) {
    g_cache.SetRender(6, source);
    g_cache.SetRender(7, destination);
}

void Draw_SetBlendMode(int mode) {
    switch (mode) {
        case 1:
            Draw_SetBlendFactors(5, 2);
            break;
        case 2:
            Draw_SetBlendFactors(5, 4);
            break;
        case 3:
            Draw_SetBlendFactors(1, 4);
            break;
        // Any mode not listed gets 5 and 6, the same pair as in the table of defaults.
        default:
            Draw_SetBlendFactors(5, 6);
            break;
    }
}

void Draw_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha) {
    // One bit per channel: red and blue alone give 1 + 4 = 5, all four give 15.
    g_cache.SetRender(24, (red ? 1 : 0) + (green ? 2 : 0) + (blue ? 4 : 0) + (alpha ? 8 : 0));
}

void Draw_SetAlphaTest(bool on) {
    if (GR_D3D_Device()) g_cache.SetRender(5, on ? 1 : 0);
}
bool Draw_GetAlphaTest() {
    return g_cache.GetRender(5) != 0;
}
void Draw_SetAlphaTestRef(int value) {
    g_cache.SetRender(10, value);
}
int Draw_GetAlphaTestRef() {
    return g_cache.GetRender(10);
}
void Draw_EnableAlphaBlend(bool on) {
    g_cache.SetRender(12, on ? 1 : 0);
}

// Depth testing goes on only when both this flag and 3D mode are set, but the flag is remembered
// either way.
void Draw_SetHidden(bool on) {
    g_draw.hidden = on;
    g_cache.SetRender(1, g_draw.mode3d && on ? 1 : 0);
}

void Draw_SetPerspective(bool on) {
    g_draw.perspective = on;
}
bool Draw_GetPerspective() {
    return g_draw.perspective;
}
// Stores the flag alone. The depth test follows at the next Draw_SetHidden, so set this first when
// changing both.
void Draw_Set3DModeFlag(bool on) {
    g_draw.mode3d = on;
}
bool Draw_Get3DMode() {
    return g_draw.mode3d;
}
void Draw_SetLighting(bool on) {
    g_cache.SetRender(21, on ? 1 : 0);
}
void Draw_SetShading(bool smooth) {
    g_cache.SetRender(3, smooth ? 2 : 1);
}
void Draw_SetCulling(bool on) {
    g_cache.SetRender(8, on ? 2 : 0);
}
void Draw_SetZWriteEnable(bool on) {
    g_cache.SetRender(4, on ? 1 : 0);
}

void Draw_UpdateFogRange() {
    if (GR_D3D_IsOrthographic()) {
        float zNear, zFar;
        GR_D3D_GetNearFar(zNear, zFar);
        // Under an orthographic projection the distances are rescaled to fractions of the near-far
        // span: with near 0 and far 1000, a start of 250 is sent as 0.25. Otherwise the plain
        // distances go through the cache.
        GR_D3D_SetRenderStateFloat(gfx::kRsFogStart, (g_draw.fogStart - zNear) / (zFar - zNear));
        GR_D3D_SetRenderStateFloat(gfx::kRsFogEnd, (g_draw.fogEnd - zNear) / (zFar - zNear));
    } else {
        g_cache.SetRender(17, FloatBits(g_draw.fogStart));
        g_cache.SetRender(18, FloatBits(g_draw.fogEnd));
    }
}

void Draw_SetFog(bool on, uint32_t scriptColour, int start, int end) {
    g_draw.fogEnabled = on;
    g_draw.fogColour = 0xFF000000u | ToArgb(scriptColour);
    // Narrowed to 16 bits signed before becoming a float, so distances outside -32768 to 32767
    // wrap round: 40000 becomes -25536.
    g_draw.fogStart = static_cast<float>(static_cast<int16_t>(start));
    g_draw.fogEnd = static_cast<float>(static_cast<int16_t>(end));
    int mode = GR_D3D_GetFogMode();
    if (!on) {
        g_cache.SetRender(13, 0);
    } else if (mode == 0) {
        g_cache.SetRender(13, 0);
        return;
    } else {
        g_cache.SetRender(13, 1);
        if (mode == 1) {
            g_cache.SetRender(16, 3);
        } else {
            g_cache.SetRender(23, 3);
            g_cache.SetRender(20, 1);
        }
    }
    g_cache.SetRender(15, static_cast<int32_t>(g_draw.fogColour));
    Draw_UpdateFogRange();
}

void Draw_SetInterpolationStage(int stage, bool on) {
    if (stage < 0 || stage > 7) return;
    g_draw.interpolation[stage] = on ? 1 : 0;
    // The sampler value is the reverse of the flag: on stores 0 for linear, off stores 1 for
    // point. Both magnification and minification follow.
    g_cache.SetSampler(stage, 0, on ? 0 : 1);
    g_cache.SetSampler(stage, 1, on ? 0 : 1);
}

void Draw_SetInterpolation(bool on) {
    for (int s = 0; s < 8; ++s)
        Draw_SetInterpolationStage(s, on);
}
// Answers for stage 0 alone; other stages may have been set differently one by one.
bool Draw_GetInterpolation() {
    return g_draw.interpolation[0] != 0;
}

void Draw_SetRepeatStage(int stage, bool on) {
    if (stage < 0 || stage > 7) return;
    g_draw.repeat[stage] = on ? 1 : 0;
    g_cache.SetSampler(stage, 2, on ? 0 : 1);
    g_cache.SetSampler(stage, 3, on ? 0 : 1);
}

void Draw_SetRepeat(bool on) {
    for (int s = 0; s < 8; ++s)
        Draw_SetRepeatStage(s, on);
}
bool Draw_GetRepeat() {
    return g_draw.repeat[0] != 0;
}

void Draw_SetTextureBlending(bool on) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d) return;
    // Texture stage states take effect at once, so quads already waiting must be drawn first or
    // they would pick up the new operation.
    GR_D3D_FlushBatch();
    // On multiplies the texture by the vertex colour and alpha; off takes the texture alone.
    uint32_t op = on ? gfx::kTopModulate : gfx::kTopSelectArg1;
    d->SetTextureStageState(0, gfx::kTssColorOp, op);
    d->SetTextureStageState(0, gfx::kTssColorArg1, gfx::kTaTexture);
    d->SetTextureStageState(0, gfx::kTssColorArg2, gfx::kTaDiffuse);
    d->SetTextureStageState(0, gfx::kTssAlphaOp, op);
    d->SetTextureStageState(0, gfx::kTssAlphaArg1, gfx::kTaTexture);
    d->SetTextureStageState(0, gfx::kTssAlphaArg2, gfx::kTaDiffuse);
}

int Draw_BatchTextureStage() {
    return g_draw.batchStage;
}
void Draw_SetBatchTextureStage(int stage) {
    g_draw.batchStage = stage;
}
// Resets only the remembered requests; the cache and the device keep their values until the
// setters run again.
void Draw_ResetDrawStateDefaults() {
    g_draw = SDrawState{};
}

void GR_D3D_RestoreDrawState() {
    if (!GR_D3D_Device()) return;
    g_draw.batchStage = 0;
    g_cache.SetRender(12, 1);
    Draw_SetHidden(g_draw.hidden);
    // The stored colour is swapped back to script order, because Draw_SetFog swaps it again on the
    // way in.
    Draw_SetFog(g_draw.fogEnabled, ToArgb(g_draw.fogColour & 0xFFFFFF),
                static_cast<int16_t>(g_draw.fogStart), static_cast<int16_t>(g_draw.fogEnd));
    GR_D3D_SetTexture(0, nullptr);
    Draw_SetInterpolation(GR_D3D_State().interpolate);
    GR_D3D_FlushBatch();
    Draw_SetTextureBlending(true);
    // Stage 0's setting is spread over all eight stages, so differences set by stage do not
    // survive.
    Draw_SetRepeat(g_draw.repeat[0] != 0);
    // Comes last so that it sends the wanted values settled above, including those the cache
    // believed the device already had.
    g_cache.MarkAllDirty();
}

void GR_D3D_Clear(uint32_t colour, float depth, uint32_t flags) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || (flags & 7) == 0) return;
    // Anything batched before the clear must be drawn before it, or it would appear on top of the
    // cleared target.
    GR_D3D_FlushBatch();
    uint32_t argb = (colour & 0xFF000000u) | ToArgb(colour & 0xFFFFFF);
    if (!GR_D3D_State().drawnClears) {
        d->Clear(flags & 7, argb, 1.0f, 0);
        return;
    }
    // Drawn clear: a full-target quad with depth and colour writes as the flags ask.
    SMatrix world, view, projection;
    GR_D3D_GetMatrix(kMatrixWorld, world);
    GR_D3D_GetMatrix(kMatrixView, view);
    GR_D3D_GetMatrix(kMatrixProjection, projection);
    g_cache.Save();
    // Depth testing must be on even though nothing is to be rejected, since Direct3D writes no
    // depth while it is off.
    g_cache.SetRender(1, 1);
    g_cache.SetRender(9, 8);
    g_cache.SetRender(12, 0);
    g_cache.SetRender(5, 0);
    g_cache.SetRender(21, 0);
    g_cache.SetRender(8, 0);
    g_cache.SetRender(24, (flags & 1) ? 15 : 0);
    g_cache.SetRender(4, (flags & 2) ? 1 : 0);
    GR_D3D_SetHalfPixelOffset(false);
    SMatrix identity = SMatrix::Identity();
    // With all three matrices at identity, corners from -1 to 1 are already clip-space positions
    // and span the whole viewport.
    GR_D3D_SetMatrix(kMatrixWorld, identity);
    GR_D3D_SetMatrix(kMatrixView, identity);
    GR_D3D_SetMatrix(kMatrixProjection, identity);
    auto* v = static_cast<SVertexPC*>(
        GR_D3D_ReserveVertices(kPrimTriangleStrip, nullptr, kVertexPosColour, 4));
    // Ordered for a strip: the first three corners form one triangle and the last three the other.
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i][0], corners[i][1], depth, argb};
    // Draws the quad while the clear's states and matrices still hold; restoring before this would
    // draw it with the caller's.
    GR_D3D_FlushBatch();
    g_cache.Restore();
    GR_D3D_SetMatrix(kMatrixWorld, world);
    GR_D3D_SetMatrix(kMatrixView, view);
    // The saved projection already holds the half-pixel shift: restore it before the rule is on.
    GR_D3D_SetMatrix(kMatrixProjection, projection);
    GR_D3D_SetHalfPixelOffset(true);
    Draw_InvalidateClipRect();
}
