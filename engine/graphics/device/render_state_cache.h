// The render-state cache through which every render and sampler state reaches the device,
// sent in one pass at each batch flush, and the draw-state setters built on it.
#pragma once

#include <cstdint>

class CRenderStateCache {
public:
    static constexpr int kRenderCount = 33;
    static constexpr int kSamplerCount = 32;  // 8 stages x 4 kinds

    void Reset();
    void SetRender(int index, int32_t value);
    void SetSampler(int stage, int kind, int32_t value);
    int32_t GetRender(int index) const;
    int32_t GetSampler(int stage, int kind) const;
    void Apply();
    void MarkAllDirty();
    void Save();
    void Restore();
    // Writes the wanted values of indices 1..32 as 32 four-byte items; returns 32.
    int WriteDebug(int32_t* out) const;
    bool Dirty() const { return renderDirty_ != 0 || samplerDirty_ != 0; }

private:
    uint64_t renderDirty_ = 0;
    int32_t renderApplied_[kRenderCount] = {};
    int32_t renderWanted_[kRenderCount] = {};
    uint64_t samplerDirty_ = 0;
    int32_t samplerApplied_[kSamplerCount] = {};
    int32_t samplerWanted_[kSamplerCount] = {};
    int32_t renderSaved_[kRenderCount] = {};
    int32_t samplerSaved_[kSamplerCount] = {};
};

// The one cache, reachable without a call: the quad cull asks whether it is dirty for every
// sprite a room walk meets.
extern CRenderStateCache g_renderStateCache;
inline CRenderStateCache& RenderStateCache() {
    return g_renderStateCache;
}

void GR_D3D_ApplyRenderState(int index, int32_t value);
void GR_D3D_ApplySamplerState(int stage, int kind, int32_t value);
void GR_D3D_SetRenderStateFloat(int state, float value);

// Mirrors written when their states are sent (read by the debug overlay).
struct SDrawStateMirrors {
    bool depthTest = false;
    int cullMode = 0;
    bool fog = false;
    bool lighting = false;
};
const SDrawStateMirrors& Draw_Mirrors();

void Draw_SetBlendFactors(int source, int destination);
void Draw_SetBlendMode(int mode);
void Draw_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha);
void Draw_SetAlphaTest(bool on);
bool Draw_GetAlphaTest();
void Draw_SetAlphaTestRef(int value);
int Draw_GetAlphaTestRef();
void Draw_EnableAlphaBlend(bool on);
void Draw_SetHidden(bool on);
void Draw_SetPerspective(bool on);
bool Draw_GetPerspective();
void Draw_Set3DModeFlag(bool on);  // the 3D mode flag as the 3D state sets it
bool Draw_Get3DMode();
void Draw_SetLighting(bool on);
void Draw_SetShading(bool smooth);
void Draw_SetCulling(bool on);
void Draw_SetZWriteEnable(bool on);
void Draw_SetFog(bool on, uint32_t scriptColour, int start, int end);
void Draw_UpdateFogRange();
void Draw_SetInterpolation(bool on);
void Draw_SetInterpolationStage(int stage, bool on);
bool Draw_GetInterpolation();
void Draw_SetRepeat(bool on);
void Draw_SetRepeatStage(int stage, bool on);
bool Draw_GetRepeat();
void Draw_SetTextureBlending(bool on);
int Draw_BatchTextureStage();
void Draw_SetBatchTextureStage(int stage);
// Draw-state bytes back to their start values (start-up).
void Draw_ResetDrawStateDefaults();

void GR_D3D_RestoreDrawState();
// flags: bit 0 colour, bit 1 depth, bit 2 stencil; colour is 0xAABBGGRR.
void GR_D3D_Clear(uint32_t colour, float depth, uint32_t flags);
