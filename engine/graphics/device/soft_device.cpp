// The software device: resources, state, vertex transformation, clipping and primitive
// assembly; the pixels themselves are drawn by the rasteriser.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include <emmintrin.h>

#include "engine/graphics/device/gfx_device.h"
#include "engine/graphics/device/soft_frame_repeat.h"
#include "engine/graphics/device/soft_held_fans.h"
#include "engine/graphics/device/soft_lighting.h"
#include "engine/graphics/device/soft_raster.h"
#include "engine/graphics/device/soft_surface.h"

namespace gfx {

Matrix Matrix::Identity() {
    Matrix m{};
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    return m;
}

void MultiplyMatrix(Matrix& out, const Matrix& a, const Matrix& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r * 4 + k] * b.m[k * 4 + c];
            out.m[r * 4 + c] = sum;
        }
}

int FvfVertexSize(uint32_t fvf) {
    int size = 0;
    if (fvf & kFvfXyz) size += 12;
    if (fvf & kFvfXyzRhw) size += 16;
    if (fvf & kFvfNormal) size += 12;
    if (fvf & kFvfDiffuse) size += 4;
    if (fvf & kFvfTex1) size += 8;
    return size;
}

int DeclTypeSize(DeclType type) {
    switch (type) {
        case kDeclFloat1:
        case kDeclColor:
        case kDeclUbyte4:
            return 4;
        case kDeclFloat2:
            return 8;
        case kDeclFloat3:
            return 12;
        case kDeclFloat4:
            return 16;
        default:
            return 0;
    }
}

int VerticesForPrimitives(Primitive kind, int count) {
    switch (kind) {
        case Primitive::kPointList:
            return count;
        case Primitive::kLineList:
            return count * 2;
        case Primitive::kLineStrip:
            return count + 1;
        case Primitive::kTriangleList:
            return count * 3;
        default:
            return count + 2;
    }
}

namespace soft {
namespace {

// Fills a rectangle of a plane: the first row value by value, the others copied from it.
template <typename T>
void FillRows(T* plane, int width, const Rect& r, T value) {
    const int w = r.right - r.left;
    if (w <= 0 || r.bottom <= r.top) return;
    T* first = plane + static_cast<size_t>(r.top) * width + r.left;
    std::fill_n(first, w, value);
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(plane + static_cast<size_t>(y) * width + r.left, first,
                    static_cast<size_t>(w) * sizeof(T));
}

// Colour rows each filled on their own: wide stores cost less than a copy of the first row.
void FillRows(uint32_t* plane, int width, const Rect& r, uint32_t value) {
    const int w = r.right - r.left;
    for (int y = r.top; w > 0 && y < r.bottom; ++y)
        FillColourRow(plane + static_cast<size_t>(y) * width + r.left, w, value);
}

class SoftTexture : public Texture {
public:
    SoftTexture(int w, int h, Format f, bool rt)
        : Texture(w, h, f, rt), level0(w, h, Format::kA8R8G8B8) {
        if (f == Format::kA4R4G4B4) raw16.assign(static_cast<size_t>(w) * h, 0);
    }
    SoftSurface level0;
    std::vector<uint16_t> raw16;  // what a lock of a 16-bit texture hands out
    // FindOpaqueRuns of level0's rows of stamp runsStamp, made at most kMaxRunBuilds times: a
    // texture whose pixels keep changing goes without.
    std::vector<uint16_t> opaqueRuns;
    uint64_t runsStamp = 0;
    int runBuilds = 0;
    static constexpr int kMaxRunBuilds = 4;
};

class SoftVertexBuffer : public VertexBuffer {
public:
    explicit SoftVertexBuffer(int bytes) : VertexBuffer(bytes), data(static_cast<size_t>(bytes)) {}
    std::vector<uint8_t> data;
    size_t lockedFrom = 0, lockedTo = 0;  // the bytes open to the caller, none when equal
    bool Locked(size_t from, size_t to) const { return from < lockedTo && lockedFrom < to; }
};

// Where a vertex's parts lie, from a layout code or a declaration; -1 for a part it lacks.
struct VertexLayout {
    int position = 0, positionFloats = 3;
    bool rhw = false;
    int normal = -1, colour = -1, uv = -1;
    int size = 0;

    static VertexLayout OfFvf(uint32_t fvf) {
        VertexLayout l;
        int off = 0;
        l.rhw = (fvf & kFvfXyzRhw) != 0;
        l.positionFloats = l.rhw ? 4 : ((fvf & kFvfXyz) ? 3 : 0);
        off = l.positionFloats * 4;
        if (fvf & kFvfNormal) l.normal = off, off += 12;
        if (fvf & kFvfDiffuse) l.colour = off, off += 4;
        if (fvf & kFvfTex1) l.uv = off, off += 8;
        l.size = FvfVertexSize(fvf);
        return l;
    }

    // The first position, normal, colour and texture coordinate elements are read; other
    // elements only take their room.
    static VertexLayout OfElements(const VertexElement* e, int count) {
        VertexLayout l;
        l.positionFloats = 0;
        for (int i = 0; i < count; ++i) {
            const VertexElement& x = e[i];
            l.size = std::max(l.size, x.offset + DeclTypeSize(x.type));
            if (x.usageIndex != 0) continue;
            bool floats = x.type <= kDeclFloat4;
            int n = floats ? x.type + 1 : 0;
            if (x.usage == kDeclUsagePosition && floats && l.positionFloats == 0)
                l.position = x.offset, l.positionFloats = std::min(n, 3);
            else if (x.usage == kDeclUsageNormal && x.type == kDeclFloat3 && l.normal < 0)
                l.normal = x.offset;
            else if (x.usage == kDeclUsageColor && x.type == kDeclColor && l.colour < 0)
                l.colour = x.offset;
            else if (x.usage == kDeclUsageTexcoord && x.type == kDeclFloat2 && l.uv < 0)
                l.uv = x.offset;
        }
        return l;
    }
};

struct SoftDeclaration : VertexDeclaration {
    VertexLayout layout;
};

// What drawing reads besides the resources. A frame's log starts with it, and it is kept from
// the frame's start so that a followed frame's skipped part can be drawn from the log.
struct PipelineState {
    Viewport viewport_;
    Matrix world_ = Matrix::Identity(), view_ = Matrix::Identity(),
           projection_ = Matrix::Identity(), worldView_ = Matrix::Identity(),
           wvp_ = Matrix::Identity();
    std::array<uint32_t, kRsCount> rs_{};
    uint32_t samplers_[kMaxTextureStages][14] = {};
    uint32_t colourOp_ = kTopModulate, alphaOp_ = kTopModulate;
    SoftTexture* bound_[kMaxTextureStages] = {};
    SoftSurface* target_ = nullptr;
    SoftSurface* depthSurface_ = nullptr;
    VertexLayout layout_;
    VertexLighting lighting_;
    bool productsStale_ = false;  // worldView_ and wvp_ not yet made from the three matrices
};

// The calls a frame log holds; what each code is followed by is in the comment.
enum LogOp : uint8_t {
    kOpViewport,      // Viewport
    kOpTransform,     // TransformKind, Matrix
    kOpClear,         // flags, colour, depth, stencil
    kOpLight,         // index, Light
    kOpLightEnable,   // index, on
    kOpMaterial,      // Material
    kOpRenderState,   // RenderState, value
    kOpSamplerState,  // stage, SamplerState, value
    kOpStageState,    // TextureStageState, value (stage 0)
    kOpTarget,        // SoftSurface*
    kOpDepthSurface,  // SoftSurface*
    kOpTexture,       // stage, SoftTexture*
    kOpLayout,        // VertexLayout, field by field
    kOpDraw,          // Primitive, count, stride, the vertices
    kOpStretch,       // source, its rectangle, destination, its rectangle, filter
    kOpUpdate,        // source texture, destination texture
};

struct ClipVertex {
    float x, y, z, w;  // clip space
    float r, g, b, a, u, v, fog;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    auto l = [t](float p, float q) { return p + (q - p) * t; };
    return {l(a.x, b.x), l(a.y, b.y), l(a.z, b.z), l(a.w, b.w), l(a.r, b.r),    l(a.g, b.g),
            l(a.b, b.b), l(a.a, b.a), l(a.u, b.u), l(a.v, b.v), l(a.fog, b.fog)};
}

bool g_holdUnreadDraws = true;

class SoftDevice final : public GfxDevice, private PipelineState, private SoftSurface::Watcher {
public:
    explicit SoftDevice(const PresentParams& p) {
        caps_.fogTable = true;
        caps_.fogVertex = true;
        for (auto& s : samplers_) {
            s[kSampAddressU] = s[kSampAddressV] = kAddressWrap;
            s[kSampMagFilter] = s[kSampMinFilter] = kFilterPoint;
        }
        DefaultRenderStates();
        Reset(p);
        StartFrame();
    }

    ~SoftDevice() override {
        DropParked();
        for (auto* t : textures_)
            delete t;
        for (auto* s : surfaces_)
            delete s;
        for (auto* b : buffers_)
            delete b;
        for (auto* d : declarations_)
            delete d;
    }

    Result Reset(const PresentParams& p) override {
        Interrupt(true);
        params_ = p;
        params_.backBufferWidth = std::clamp(p.backBufferWidth, 1, 16384);
        params_.backBufferHeight = std::clamp(p.backBufferHeight, 1, 16384);
        back_ = std::make_unique<SoftSurface>(params_.backBufferWidth, params_.backBufferHeight,
                                              Format::kA8R8G8B8);
        autoDepth_.reset();
        if (p.autoDepthStencil)
            autoDepth_ = std::make_unique<SoftSurface>(
                params_.backBufferWidth, params_.backBufferHeight,
                p.depthStencilFormat == Format::kD16 ? Format::kD16 : Format::kD24S8);
        target_ = back_.get();
        depthSurface_ = autoDepth_.get();
        viewport_ = {0, 0, params_.backBufferWidth, params_.backBufferHeight, 0.0f, 1.0f};
        coop_ = Result::kOk;
        return Result::kOk;
    }

    Result TestCooperativeLevel() override { return coop_; }
    void MarkLost(Result state) override { coop_ = state; }
    const Caps& GetCaps() const override { return caps_; }
    bool CheckMultiSampleType(int samples) const override { return samples == 0; }
    const PresentParams& GetPresentParams() const override { return params_; }

    Result BeginScene() override {
        if (inScene_) return Result::kFail;
        inScene_ = true;
        return Result::kOk;
    }
    Result EndScene() override {
        if (!inScene_) return Result::kFail;
        inScene_ = false;
        return Result::kOk;
    }
    Result Present() override {
        if (repeat_.Following() && repeat_.EndedEarly()) CatchUp(repeat_.Size());
        DrawOver();
        // A whole copy last over the window is shown from what it copies and stays held: the
        // next frame clears or covers the window before anything reads it. A frame that repeats
        // the last one's calls draws it, as its surfaces are then copied or compared.
        const bool followed = repeat_.Following(), sameCalls = !followed && repeat_.SameCalls();
        const uint32_t* shown = nullptr;
        if (held_.target == back_.get() && !followed && !sameCalls) {
            heldRaster_.Prepare(held_.state);
            if (heldRaster_.CopiesWhole(held_.topLeft, held_.bottomRight))
                shown = held_.state.texture.pixels;
        }
        if (!shown) DrawHeld();
        back_->Settle();
        bool repeated = repeat_.EndFrame(sameCalls);
        bool ok = true;
        if (presenter_) {
            const uint32_t* pixels = shown ? shown : back_->pixels.data();
            int w = back_->Width(), h = back_->Height();
            ok = repeated ? presenter_->PresentRepeat(pixels, w, h, w * 4)
                          : presenter_->PresentFrame(pixels, w, h, w * 4);
        }
        StartFrame();
        return ok ? Result::kOk : Result::kFail;
    }
    void SetPresenter(FramePresenter* presenter) override {
        Interrupt(true);  // a new presenter has shown nothing yet
        presenter_ = presenter;
    }

    Result SetViewport(const Viewport& vp) override {
        repeat_.BeginOp(kOpViewport);
        repeat_.Put(vp);
        Skipped();
        viewport_ = vp;
        return Result::kOk;
    }
    Viewport GetViewport() const override { return viewport_; }

    Result SetTransform(TransformKind kind, const Matrix& m) override {
        if (kind != kTransformWorld && kind != kTransformView && kind != kTransformProjection)
            return Result::kFail;
        repeat_.BeginOp(kOpTransform);
        repeat_.Put(kind);
        repeat_.Put(m);
        Skipped();
        ApplyTransform(kind, m);
        return Result::kOk;
    }
    Result GetTransform(TransformKind kind, Matrix* out) const override {
        if (!out) return Result::kFail;
        if (kind == kTransformWorld)
            *out = world_;
        else if (kind == kTransformView)
            *out = view_;
        else if (kind == kTransformProjection)
            *out = projection_;
        else
            return Result::kFail;
        return Result::kOk;
    }
    void ApplyTransform(TransformKind kind, const Matrix& m) {
        (kind == kTransformWorld ? world_ : kind == kTransformView ? view_ : projection_) = m;
        productsStale_ = true;
        if (kind == kTransformWorld) lighting_.SetWorld(world_);
    }
    // The products of the matrices, made once what reads them comes: a frame sets its matrices
    // several times for each draw.
    void MakeProducts() {
        if (!productsStale_) return;
        MultiplyMatrix(worldView_, world_, view_);
        MultiplyMatrix(wvp_, worldView_, projection_);
        productsStale_ = false;
    }

    Result SetLight(int index, const Light& light) override {
        if (index < 0 || index >= kMaxLights) return Result::kFail;
        repeat_.BeginOp(kOpLight);
        repeat_.Put(index);
        repeat_.Put(light);
        Skipped();
        lighting_.SetLight(index, light);
        return Result::kOk;
    }
    Result LightEnable(int index, bool on) override {
        if (index < 0 || index >= kMaxLights) return Result::kFail;
        repeat_.BeginOp(kOpLightEnable);
        repeat_.Put(index);
        repeat_.Put(static_cast<uint8_t>(on));
        Skipped();
        lighting_.Enable(index, on);
        return Result::kOk;
    }
    Result SetMaterial(const Material& material) override {
        repeat_.BeginOp(kOpMaterial);
        repeat_.Put(material);
        Skipped();
        lighting_.SetMaterial(material);
        return Result::kOk;
    }

    Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override {
        repeat_.BeginOp(kOpClear);
        repeat_.Put(flags), repeat_.Put(argb), repeat_.Put(z), repeat_.Put(stencil);
        if (!Skipped()) ClearNow(flags, argb, z, stencil);
        return Result::kOk;
    }

    void ClearNow(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
        ++pixelOps_;
        Rect r = ViewportRect(target_);
        if ((flags & kClearTarget) && target_) {
            repeat_.Wrote(target_);
            const bool whole = r.left == 0 && r.top == 0 && r.right == target_->Width() &&
                               r.bottom == target_->Height();
            SettleParked(nullptr, target_, whole);
            if (target_ == over_.target || target_ == over_.source) DrawOver();
            if (whole && target_ == held_.target)
                held_.target = nullptr;  // cleared before anything saw it
            else if (target_ == held_.target || target_ == held_.source)
                DrawHeld();
            if (whole) {
                target_->Forget();
                target_->HoldColourClear(argb);
            } else {
                target_->Own();
                FillRows(target_->pixels.data(), target_->Width(), r, argb);
            }
        }
        SoftSurface* ds = UsableDepth();
        if (ds && (flags & (kClearZBuffer | kClearStencil))) {
            repeat_.Wrote(ds);
            const auto s8 = static_cast<uint8_t>(stencil & 255);
            if (r.left == 0 && r.top == 0 && r.right == ds->Width() && r.bottom == ds->Height()) {
                ds->HoldClear(flags & kClearZBuffer, z, flags & kClearStencil, s8);
            } else {
                ds->Settle();
                if (flags & kClearZBuffer) FillRows(ds->depth.data(), ds->Width(), r, z);
                if (flags & kClearStencil) FillRows(ds->stencil.data(), ds->Width(), r, s8);
            }
        }
    }

    Result SetRenderState(RenderState state, uint32_t value) override {
        if (state <= 0 || state >= kRsCount) return Result::kFail;
        if (rs_[state] == value) return Result::kOk;
        repeat_.BeginOp(kOpRenderState);
        // State and value in one append, as the texture's (SetTexture).
        struct SRenderStateOp {
            RenderState state;
            uint32_t value;
        };
        static_assert(sizeof(SRenderStateOp) == sizeof(RenderState) + sizeof(uint32_t));
        repeat_.Put(SRenderStateOp{state, value});
        Skipped();
        rs_[state] = value;
        return Result::kOk;
    }
    uint32_t GetRenderState(RenderState state) const override {
        return state > 0 && state < kRsCount ? rs_[state] : 0;
    }
    Result SetSamplerState(int stage, SamplerState state, uint32_t value) override {
        if (stage < 0 || stage >= kMaxTextureStages || state < 0 || state > 13)
            return Result::kFail;
        if (samplers_[stage][state] == value) return Result::kOk;
        repeat_.BeginOp(kOpSamplerState);
        repeat_.Put(stage), repeat_.Put(state), repeat_.Put(value);
        Skipped();
        samplers_[stage][state] = value;
        return Result::kOk;
    }
    uint32_t GetSamplerState(int stage, SamplerState state) const override {
        if (stage < 0 || stage >= kMaxTextureStages || state < 0 || state > 13) return 0;
        return samplers_[stage][state];
    }
    Result SetTextureStageState(int stage, TextureStageState state, uint32_t value) override {
        if (stage != 0) return Result::kOk;  // one fixed-function stage is drawn
        if (state != kTssColorOp && state != kTssAlphaOp) return Result::kOk;
        repeat_.BeginOp(kOpStageState);
        repeat_.Put(state), repeat_.Put(value);
        Skipped();
        ApplyStageState(state, value);
        return Result::kOk;
    }
    void ApplyStageState(TextureStageState state, uint32_t value) {
        (state == kTssColorOp ? colourOp_ : alphaOp_) = value;
    }

    Texture* CreateTexture(int w, int h, int levels, uint32_t usage, Format format, Pool) override {
        (void)levels;
        if (w < 1 || h < 1 || w > kMaxTextureSize || h > kMaxTextureSize) return nullptr;
        if (format != Format::kA8R8G8B8 && format != Format::kX8R8G8B8 &&
            format != Format::kA4R4G4B4)
            return nullptr;
        auto* t = new SoftTexture(w, h, format, (usage & kUsageRenderTarget) != 0);
        textures_.push_back(t);
        return t;
    }
    Surface* CreateRenderTarget(int w, int h, Format format, int) override {
        if (w < 1 || h < 1 || w > 16384 || h > 16384) return nullptr;
        if (format != Format::kA8R8G8B8 && format != Format::kX8R8G8B8) return nullptr;
        auto* s = new SoftSurface(w, h, Format::kA8R8G8B8);
        surfaces_.push_back(s);
        return s;
    }
    Surface* CreateDepthStencilSurface(int w, int h, Format format, int) override {
        if (w < 1 || h < 1 || w > 16384 || h > 16384) return nullptr;
        if (format != Format::kD24S8 && format != Format::kD16 && format != Format::kD32)
            return nullptr;
        auto* s = new SoftSurface(w, h, format);
        surfaces_.push_back(s);
        return s;
    }
    void Release(Texture* texture) override {
        auto it = std::find(textures_.begin(), textures_.end(), texture);
        if (it == textures_.end()) return;
        Interrupt(true);  // the log may name it
        auto* t = static_cast<SoftTexture*>(texture);
        for (auto*& bound : bound_)
            if (bound == t) bound = nullptr;
        if (target_ == &t->level0) target_ = back_.get();
        if (lastCover_.target == &t->level0) lastCover_.target = nullptr;
        textures_.erase(it);
        delete t;
    }
    void Release(Surface* surface) override {
        auto it = std::find(surfaces_.begin(), surfaces_.end(), surface);
        if (it == surfaces_.end()) return;
        Interrupt(true);
        if (target_ == surface) target_ = back_.get();
        if (depthSurface_ == surface) depthSurface_ = nullptr;
        if (lastCover_.target == surface) lastCover_.target = nullptr;
        surfaces_.erase(it);
        delete static_cast<SoftSurface*>(surface);
    }
    Surface* GetSurfaceLevel(Texture* texture, int level) override {
        if (!texture || level != 0) return nullptr;
        return &static_cast<SoftTexture*>(texture)->level0;
    }
    Surface* GetBackBuffer() override { return back_.get(); }

    Result LockRect(Texture* texture, int level, const Rect* rect, LockedRect* out) override {
        if (!texture || level != 0 || !out) return Result::kFail;
        Interrupt(true);  // what the caller writes there is not in the log
        auto* t = static_cast<SoftTexture*>(texture);
        t->level0.Own();
        int x = rect ? rect->left : 0, y = rect ? rect->top : 0;
        if (t->GetFormat() == Format::kA4R4G4B4) {
            out->pitch = t->Width() * 2;
            out->bits = t->raw16.data() + static_cast<size_t>(y) * t->Width() + x;
        } else {
            out->pitch = t->Width() * 4;
            out->bits = t->level0.pixels.data() + static_cast<size_t>(y) * t->Width() + x;
        }
        return Result::kOk;
    }
    Result UnlockRect(Texture* texture, int level) override {
        if (!texture || level != 0) return Result::kFail;
        Interrupt(true);
        auto* t = static_cast<SoftTexture*>(texture);
        t->level0.Own();
        if (t->GetFormat() == Format::kA4R4G4B4) {
            for (size_t i = 0; i < t->raw16.size(); ++i) {
                uint32_t p = t->raw16[i], out = 0;
                for (int k = 0; k < 4; ++k)
                    out |= ((p >> (4 * k)) & 15) * 17u << (8 * k);
                t->level0.pixels[i] = out;
            }
        } else if (t->GetFormat() == Format::kX8R8G8B8) {
            for (auto& p : t->level0.pixels)
                p |= 0xFF000000u;
        }
        return Result::kOk;
    }
    Result LockRect(Surface* surface, const Rect* rect, LockedRect* out) override {
        auto* s = static_cast<SoftSurface*>(surface);
        if (!s || s->IsDepth() || !out) return Result::kFail;
        Interrupt(true);
        s->Own();
        int x = rect ? rect->left : 0, y = rect ? rect->top : 0;
        out->pitch = s->Width() * 4;
        out->bits = s->pixels.data() + static_cast<size_t>(y) * s->Width() + x;
        return Result::kOk;
    }
    Result UnlockRect(Surface* surface) override {
        if (!surface) return Result::kFail;
        // What was written through the lock is new: nothing may keep what the rows held at it.
        auto* s = static_cast<SoftSurface*>(surface);
        if (!s->IsDepth()) s->MarkNewRows();
        return Result::kOk;
    }
    Result UpdateTexture(Texture* source, Texture* destination) override {
        auto* s = static_cast<SoftTexture*>(source);
        auto* d = static_cast<SoftTexture*>(destination);
        if (!s || !d || s->Width() != d->Width() || s->Height() != d->Height())
            return Result::kFail;
        repeat_.BeginOp(kOpUpdate);
        repeat_.Put(s), repeat_.Put(d);
        if (!Skipped()) UpdateNow(s, d);
        return Result::kOk;
    }
    void UpdateNow(SoftTexture* s, SoftTexture* d) {
        SettleParked(&s->level0, &d->level0, s != d);
        DrawOver();
        DrawHeld();
        ++pixelOps_;
        repeat_.Wrote(&d->level0);
        s->level0.Settle();
        if (s != d) d->level0.Forget();
        d->level0.pixels = s->level0.pixels;
    }

    Result StretchRect(Surface* source, const Rect* sourceRect, Surface* destination,
                       const Rect* destinationRect, TextureFilter filter) override {
        auto* s = static_cast<SoftSurface*>(source);
        auto* d = static_cast<SoftSurface*>(destination);
        if (!s || !d || s->IsDepth() || d->IsDepth()) return Result::kFail;
        Rect sr = sourceRect ? *sourceRect : Rect{0, 0, s->Width(), s->Height()};
        Rect dr = destinationRect ? *destinationRect : Rect{0, 0, d->Width(), d->Height()};
        if (!Inside(sr, s) || !Inside(dr, d)) return Result::kFail;
        int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
        int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return Result::kFail;
        repeat_.BeginOp(kOpStretch);
        repeat_.Put(s), repeat_.Put(sr), repeat_.Put(d), repeat_.Put(dr), repeat_.Put(filter);
        if (!Skipped()) StretchNow(s, sr, d, dr, filter);
        return Result::kOk;
    }

    void StretchNow(SoftSurface* s, const Rect& sr, SoftSurface* d, const Rect& dr,
                    TextureFilter filter) {
        const bool covers = SameRect(dr, Rect{0, 0, d->Width(), d->Height()});
        SettleParked(s, d, covers);
        if (over_.target == s || over_.target == d || over_.source == s || over_.source == d)
            DrawOver();
        // A cover held for another surface stays held: the window's clear is covered by the
        // picture copied onto it after the copy of the room's picture into its texture.
        if (held_.target == d && covers && s != d)
            held_.target = nullptr;  // covered before anything saw it
        else if (held_.target == s || held_.target == d || held_.source == s || held_.source == d)
            DrawHeld();
        ++pixelOps_;
        repeat_.Wrote(d);
        int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
        int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
        s->SettleLeavingOpaque();
        const Rect whole{0, 0, s->Width(), s->Height()};
        const bool fixHeld = s->HasHeldOpaque();  // made on the rows before they are taken
        if (SameRect(sr, whole) && SameRect(dr, whole) && d->TakeRowsOf(*s)) {
            if (fixHeld) opaqueRows_ = d->RowsStamp();
            return;
        }
        if (covers && s != d) d->Forget();  // a held clear of it is not filled
        d->Own();
        const bool sameSize = sw == dw && sh == dh;
        if (s != d && sameSize && CopyHeldOpaque(s, sr, d, dr)) {
            opaqueRows_ = s->RowsStamp();  // the copy made every pixel of its source opaque
            return;
        }
        s->Settle();
        std::vector<uint32_t> copy;  // source and destination may be the same surface
        const uint32_t* src = s->pixels.data();
        if (s == d) {
            copy = s->pixels;
            src = copy.data();
        }
        // Point sampling takes the same source column in every row.
        std::vector<int> columns;
        if (!sameSize && filter != kFilterLinear) {
            columns.resize(static_cast<size_t>(std::max(dw, 0)));
            for (int x = 0; x < dw; ++x)
                columns[static_cast<size_t>(x)] = sr.left + static_cast<int>((x + 0.5) * sw / dw);
        }
        for (int y = 0; y < dh; ++y) {
            uint32_t* row =
                d->pixels.data() + static_cast<size_t>(dr.top + y) * d->Width() + dr.left;
            if (sameSize) {
                std::memcpy(row, src + static_cast<size_t>(sr.top + y) * s->Width() + sr.left,
                            static_cast<size_t>(dw) * sizeof(uint32_t));
            } else if (filter == kFilterLinear) {
                for (int x = 0; x < dw; ++x) {
                    double fx = (x + 0.5) * sw / dw - 0.5, fy = (y + 0.5) * sh / dh - 0.5;
                    row[x] = Bilinear(src, s->Width(), sr, fx, fy);
                }
            } else {
                const int py = sr.top + static_cast<int>((y + 0.5) * sh / dh);
                const uint32_t* srcRow = src + static_cast<size_t>(py) * s->Width();
                for (int x = 0; x < dw; ++x)
                    row[x] = srcRow[columns[static_cast<size_t>(x)]];
            }
        }
    }

    // A copy of the same size from a surface holding its opaque fix (SoftSurface::HoldOpaque):
    // the fix made on the source's rows as they are copied.
    [[gnu::noinline]] static bool CopyHeldOpaque(SoftSurface* s, const Rect& sr, SoftSurface* d,
                                                 const Rect& dr) {
        if (!s->TakeHeldOpaque()) return false;
        CopyOpaqueRect({s->pixels.data(), s->Width(), s->Height()}, sr.left, sr.top,
                       sr.right - sr.left, sr.bottom - sr.top,
                       {d->pixels.data(), d->Width(), d->Height()}, dr.left, dr.top);
        return true;
    }

    Result GetRenderTargetData(Surface* source, const Rect& r, uint32_t* out,
                               int pitchPixels) override {
        auto* s = static_cast<SoftSurface*>(source);
        if (!s || s->IsDepth() || !out || !Inside(r, s)) return Result::kFail;
        Interrupt(false);  // the pixels as drawn
        s->Settle();
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(out + static_cast<size_t>(y - r.top) * pitchPixels,
                        s->pixels.data() + static_cast<size_t>(y) * s->Width() + r.left,
                        static_cast<size_t>(r.right - r.left) * 4);
        return Result::kOk;
    }

    Result SetRenderTarget(int slot, Surface* surface) override {
        if (slot != 0) return surface ? Result::kFail : Result::kOk;
        auto* s = static_cast<SoftSurface*>(surface);
        if (!s || s->IsDepth()) return Result::kFail;
        repeat_.BeginOp(kOpTarget);
        repeat_.Put(s);
        Skipped();
        ApplyTarget(s);
        return Result::kOk;
    }
    void ApplyTarget(SoftSurface* s) {
        target_ = s;
        viewport_ = {0, 0, s->Width(), s->Height(), 0.0f, 1.0f};
    }
    Surface* GetRenderTarget(int slot) override { return slot == 0 ? target_ : nullptr; }
    Result SetDepthStencilSurface(Surface* surface) override {
        auto* s = static_cast<SoftSurface*>(surface);
        if (s && !s->IsDepth()) return Result::kFail;
        repeat_.BeginOp(kOpDepthSurface);
        repeat_.Put(s);
        Skipped();
        depthSurface_ = s;
        return Result::kOk;
    }
    Surface* GetDepthStencilSurface() override { return depthSurface_; }
    Result SetTexture(int stage, Texture* texture) override {
        if (stage < 0 || stage >= kMaxTextureStages) return Result::kFail;
        auto* t = static_cast<SoftTexture*>(texture);
        if (bound_[stage] == t) return Result::kOk;
        repeat_.BeginOp(kOpTexture);
        // Stage and texture in one append: the bytes of the two one after the other.
        struct [[gnu::packed]] STextureOp {
            int stage;
            SoftTexture* texture;
        };
        static_assert(sizeof(STextureOp) == sizeof(int) + sizeof(SoftTexture*));
        repeat_.Put(STextureOp{stage, t});
        Skipped();
        bound_[stage] = t;
        return Result::kOk;
    }

    VertexBuffer* CreateVertexBuffer(int bytes, uint32_t, uint32_t, Pool) override {
        if (bytes <= 0) return nullptr;
        auto* b = new SoftVertexBuffer(bytes);
        buffers_.push_back(b);
        return b;
    }
    void Release(VertexBuffer* buffer) override {
        auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
        if (it == buffers_.end()) return;
        if (stream_ == buffer) stream_ = nullptr;
        RetireParkedStore(static_cast<SoftVertexBuffer*>(buffer));
        buffers_.erase(it);
        delete static_cast<SoftVertexBuffer*>(buffer);
    }
    Result Lock(VertexBuffer* buffer, int offset, int size, void** out, uint32_t flags) override {
        auto* b = static_cast<SoftVertexBuffer*>(buffer);
        if (!b || !out || offset < 0 || size < 0 || offset + size > b->SizeBytes())
            return Result::kFail;
        // A lock of no size opens the rest of the buffer.
        b->lockedFrom = static_cast<size_t>(offset);
        b->lockedTo = size ? b->lockedFrom + static_cast<size_t>(size) : b->data.size();
        if (flags & kLockDiscard)
            RenameParked(b);
        else
            KeepParkedVertices(b, b->lockedFrom, b->lockedTo);
        *out = b->data.data() + offset;
        return Result::kOk;
    }
    Result Unlock(VertexBuffer* buffer) override {
        if (!buffer) return Result::kFail;
        auto* b = static_cast<SoftVertexBuffer*>(buffer);
        b->lockedFrom = b->lockedTo = 0;
        return Result::kOk;
    }
    Result SetFVF(uint32_t fvf) override {
        SetLayout(VertexLayout::OfFvf(fvf));
        return Result::kOk;
    }
    VertexDeclaration* CreateVertexDeclaration(const VertexElement* elements, int count) override {
        if (!elements || count < 0) return nullptr;
        auto* d = new SoftDeclaration;
        d->layout = VertexLayout::OfElements(elements, count);
        declarations_.push_back(d);
        return d;
    }
    void Release(VertexDeclaration* declaration) override {
        auto it = std::find(declarations_.begin(), declarations_.end(), declaration);
        if (it == declarations_.end()) return;
        declarations_.erase(it);
        delete static_cast<SoftDeclaration*>(declaration);
    }
    Result SetVertexDeclaration(VertexDeclaration* declaration) override {
        if (!declaration) return Result::kFail;
        SetLayout(static_cast<SoftDeclaration*>(declaration)->layout);
        return Result::kOk;
    }
    Result SetStreamSource(VertexBuffer* buffer, int offsetBytes, int stride) override {
        stream_ = static_cast<SoftVertexBuffer*>(buffer);
        streamOffset_ = offsetBytes;
        streamStride_ = stride;
        return Result::kOk;
    }
    Result DrawPrimitive(Primitive kind, int startVertex, int primitiveCount) override {
        if (!stream_ || primitiveCount <= 0 || startVertex < 0) return Result::kFail;
        int n = VerticesForPrimitives(kind, primitiveCount);
        size_t end = static_cast<size_t>(streamOffset_) +
                     static_cast<size_t>(startVertex + n) * static_cast<size_t>(streamStride_);
        if (streamStride_ < layout_.size || end > stream_->data.size()) return Result::kFail;
        return LogDraw(
            kind, primitiveCount,
            stream_->data.data() + streamOffset_ + static_cast<size_t>(startVertex) * streamStride_,
            streamStride_, stream_);
    }
    Result DrawPrimitiveUP(Primitive kind, int primitiveCount, const void* vertices,
                           int stride) override {
        if (!vertices || primitiveCount <= 0 || stride < layout_.size) return Result::kFail;
        return LogDraw(kind, primitiveCount, static_cast<const uint8_t*>(vertices), stride);
    }

    int64_t PixelOps() const { return pixelOps_; }
    int64_t DrawsDropped() const { return dropped_; }
    int64_t CoversRepeated() const { return coversRepeated_; }
    size_t LoggedBytes() const { return repeat_.Size(); }

private:
    static bool SameRect(const Rect& a, const Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    static bool Inside(const Rect& r, const SoftSurface* s) {
        return r.left >= 0 && r.top >= 0 && r.right <= s->Width() && r.bottom <= s->Height() &&
               r.left <= r.right && r.top <= r.bottom;
    }

    static uint32_t Bilinear(const uint32_t* src, int pitch, const Rect& sr, double fx, double fy) {
        int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        uint32_t wx = static_cast<uint32_t>((fx - x0) * 256.0),
                 wy = static_cast<uint32_t>((fy - y0) * 256.0);
        auto at = [&](int x, int y) {
            x = std::clamp(sr.left + x, sr.left, sr.right - 1);
            y = std::clamp(sr.top + y, sr.top, sr.bottom - 1);
            return src[static_cast<size_t>(y) * pitch + x];
        };
        uint32_t c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1),
                 c11 = at(x0 + 1, y0 + 1);
        return soft::BilinearMix(c00, c10, c01, c11, wx, wy);
    }

    void DefaultRenderStates() {
        rs_.fill(0);
        rs_[kRsZEnable] = 1;
        rs_[kRsFillMode] = kFillSolid;
        rs_[kRsShadeMode] = kShadeGouraud;
        rs_[kRsZWriteEnable] = 1;
        rs_[kRsSrcBlend] = kBlendOne;
        rs_[kRsDestBlend] = kBlendZero;
        rs_[kRsCullMode] = kCullCcw;
        rs_[kRsZFunc] = kCmpLessEqual;
        rs_[kRsAlphaFunc] = kCmpAlways;
        rs_[kRsStencilFail] = rs_[kRsStencilZFail] = rs_[kRsStencilPass] = kStKeep;
        rs_[kRsStencilFunc] = kCmpAlways;
        rs_[kRsStencilMask] = rs_[kRsStencilWriteMask] = 0xFFFFFFFFu;
        rs_[kRsLighting] = 1;
        rs_[kRsColorWriteEnable] = 15;
        float one = 1.0f;
        std::memcpy(&rs_[kRsFogEnd], &one, 4);
    }

    SoftSurface* UsableDepth() const {
        if (!depthSurface_ || !target_) return nullptr;
        if (depthSurface_->Width() < target_->Width() ||
            depthSurface_->Height() < target_->Height())
            return nullptr;
        return depthSurface_;
    }

    Rect ViewportRect(const SoftSurface* s) const {
        if (!s) return {};
        Rect r{std::max(0, viewport_.x), std::max(0, viewport_.y),
               std::min(s->Width(), viewport_.x + viewport_.width),
               std::min(s->Height(), viewport_.y + viewport_.height)};
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        return r;
    }

    static float FloatState(uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }

    // A frame's log opens with the whole drawing state it starts from.
    void StartFrame() {
        repeat_.StartFrame();
        MakeProducts();
        head_ = *this;
        repeat_.Put(viewport_);
        for (const Matrix* m : {&world_, &view_, &projection_, &worldView_, &wvp_})
            repeat_.Put(*m);
        repeat_.Put(rs_);
        repeat_.Put(samplers_);
        repeat_.Put(colourOp_), repeat_.Put(alphaOp_);
        repeat_.Put(bound_);
        repeat_.Put(target_), repeat_.Put(depthSurface_);
        PutLayout(layout_);
        lighting_.Describe([this](const auto& part) { repeat_.Put(part); });
        repeat_.EndHead();
    }

    // Field by field: the structure has padding, whose bytes would not compare.
    void PutLayout(const VertexLayout& l) {
        for (int v : {l.position, l.positionFloats, l.normal, l.colour, l.uv, l.size})
            repeat_.Put(v);
        repeat_.Put(static_cast<uint8_t>(l.rhw));
    }
    static VertexLayout GetLayout(LogReader& r) {
        VertexLayout l;
        for (int* v : {&l.position, &l.positionFloats, &l.normal, &l.colour, &l.uv, &l.size})
            *v = r.Get<int>();
        l.rhw = r.Get<uint8_t>() != 0;
        return l;
    }
    void SetLayout(const VertexLayout& l) {
        repeat_.BeginOp(kOpLayout);
        PutLayout(l);
        Skipped();
        layout_ = l;
    }

    // After an op is logged: true while the frame repeats the last one, so that drawing it is
    // skipped. The first op that differs ends following, and what was skipped is drawn.
    bool Skipped() {
        if (!repeat_.Following()) return false;
        if (repeat_.OpMatches()) return true;
        CatchUp(repeat_.OpStart());
        return false;
    }

    // Draws the log up to `end` from the frame's starting state, which brings both the pixels
    // and the state to where drawing every call would have.
    void CatchUp(size_t end) {
        repeat_.StopFollowing();
        static_cast<PipelineState&>(*this) = head_;
        Replay(repeat_.HeadEnd(), end);
    }

    // A call the log cannot stand for: the pixels must be as drawn, and a call that may change
    // them outside the log (`taints`) keeps this frame from proving or being a repeat.
    void Interrupt(bool taints) {
        if (repeat_.Following()) CatchUp(repeat_.Size());
        DrawOver();
        DrawHeld();
        DrawParked();
        if (taints) repeat_.Taint();
    }

    void Replay(size_t from, size_t to) {
        LogReader r(repeat_.Log(), from, to);
        while (!r.Done()) {
            switch (r.Get<uint8_t>()) {
                case kOpViewport:
                    viewport_ = r.Get<Viewport>();
                    break;
                case kOpTransform: {
                    auto kind = r.Get<TransformKind>();
                    ApplyTransform(kind, r.Get<Matrix>());
                    break;
                }
                case kOpClear: {
                    auto flags = r.Get<uint32_t>();
                    auto argb = r.Get<uint32_t>();
                    auto z = r.Get<float>();
                    ClearNow(flags, argb, z, r.Get<uint32_t>());
                    break;
                }
                case kOpLight: {
                    int index = r.Get<int>();
                    lighting_.SetLight(index, r.Get<Light>());
                    break;
                }
                case kOpLightEnable: {
                    int index = r.Get<int>();
                    lighting_.Enable(index, r.Get<uint8_t>() != 0);
                    break;
                }
                case kOpMaterial:
                    lighting_.SetMaterial(r.Get<Material>());
                    break;
                case kOpRenderState: {
                    auto state = r.Get<RenderState>();
                    rs_[state] = r.Get<uint32_t>();
                    break;
                }
                case kOpSamplerState: {
                    int stage = r.Get<int>();
                    auto state = r.Get<SamplerState>();
                    samplers_[stage][state] = r.Get<uint32_t>();
                    break;
                }
                case kOpStageState: {
                    auto state = r.Get<TextureStageState>();
                    ApplyStageState(state, r.Get<uint32_t>());
                    break;
                }
                case kOpTarget:
                    ApplyTarget(r.Get<SoftSurface*>());
                    break;
                case kOpDepthSurface:
                    depthSurface_ = r.Get<SoftSurface*>();
                    break;
                case kOpTexture: {
                    int stage = r.Get<int>();
                    bound_[stage] = r.Get<SoftTexture*>();
                    break;
                }
                case kOpLayout:
                    layout_ = GetLayout(r);
                    break;
                case kOpDraw: {
                    auto kind = r.Get<Primitive>();
                    int count = r.Get<int>(), stride = r.Get<int>();
                    const uint8_t* data =
                        r.Take(static_cast<size_t>(VerticesForPrimitives(kind, count)) * stride);
                    Draw(kind, count, data, stride);
                    break;
                }
                case kOpStretch: {
                    auto* src = r.Get<SoftSurface*>();
                    Rect sr = r.Get<Rect>();
                    auto* dst = r.Get<SoftSurface*>();
                    Rect dr = r.Get<Rect>();
                    StretchNow(src, sr, dst, dr, r.Get<TextureFilter>());
                    break;
                }
                case kOpUpdate: {
                    auto* src = r.Get<SoftTexture*>();
                    UpdateNow(src, r.Get<SoftTexture*>());
                    break;
                }
            }
        }
    }

    bool BuildRasterState() {
        if (!target_) return false;
        RasterState& s = raster_;
        s.colour = target_->pixels.data();
        s.pitch = target_->Width();
        SoftSurface* ds = UsableDepth();
        s.depth = ds ? ds->depth.data() : nullptr;
        s.stencil = ds ? ds->stencil.data() : nullptr;
        s.dsPitch = ds ? ds->Width() : 0;
        Rect r = ViewportRect(target_);
        s.clipLeft = r.left, s.clipTop = r.top, s.clipRight = r.right, s.clipBottom = r.bottom;
        SoftTexture* t = bound_[0];
        runsFound_ = false;  // of the texture bound before
        s.textured = t != nullptr && layout_.uv >= 0;
        if (s.textured) {
            t->level0.Settle();
            s.texture.pixels = t->level0.pixels.data();
            s.texture.width = t->Width();
            s.texture.height = t->Height();
            s.texture.pow2 =
                (t->Width() & (t->Width() - 1)) == 0 && (t->Height() & (t->Height() - 1)) == 0;
            s.addressU = samplers_[0][kSampAddressU];
            s.addressV = samplers_[0][kSampAddressV];
            s.linearMag = samplers_[0][kSampMagFilter] == kFilterLinear;
            s.linearMin = samplers_[0][kSampMinFilter] == kFilterLinear;
            s.modulate = colourOp_ != kTopSelectArg1;
        }
        s.blend = rs_[kRsAlphaBlendEnable] != 0;
        s.srcBlend = rs_[kRsSrcBlend];
        s.destBlend = rs_[kRsDestBlend];
        s.alphaTest = rs_[kRsAlphaTestEnable] != 0;
        s.alphaFunc = rs_[kRsAlphaFunc];
        s.alphaRef = rs_[kRsAlphaRef];
        s.zTest = rs_[kRsZEnable] != 0;
        s.zWrite = rs_[kRsZWriteEnable] != 0;
        s.zFunc = rs_[kRsZFunc];
        s.stencilOn = rs_[kRsStencilEnable] != 0;
        s.stencilFunc = rs_[kRsStencilFunc];
        s.stencilRef = rs_[kRsStencilRef];
        s.stencilMask = rs_[kRsStencilMask];
        s.stencilWriteMask = rs_[kRsStencilWriteMask];
        s.stencilFail = rs_[kRsStencilFail];
        s.stencilZFail = rs_[kRsStencilZFail];
        s.stencilPass = rs_[kRsStencilPass];
        s.fogTable = rs_[kRsFogTableMode] != kFogNone;
        s.fogOn = rs_[kRsFogEnable] != 0 && (s.fogTable || rs_[kRsFogVertexMode] != kFogNone);
        s.fogStart = FloatState(rs_[kRsFogStart]);
        s.fogEnd = FloatState(rs_[kRsFogEnd]);
        s.fogColour = rs_[kRsFogColor];
        s.colourWrite = rs_[kRsColorWriteEnable] & 15;
        if (ds && (s.zTest || s.stencilOn)) ds->Settle();  // what the pixels test and write
        raster_.colour = s.colour;
        rasteriser_.Prepare(raster_);
        return true;
    }

    // The world-view-projection's rows, held by the caller where no vertex store can reach them.
    struct SMatrixRows {
        __m128 row[4];
        explicit SMatrixRows(const Matrix& m)
            : row{_mm_loadu_ps(m.m), _mm_loadu_ps(m.m + 4), _mm_loadu_ps(m.m + 8),
                  _mm_loadu_ps(m.m + 12)} {}
    };

    // Vertex fetch into clip space (or straight to screen for pre-transformed vertices): the
    // position first, which is all that culling reads, then the rest.
    void FetchPosition(const uint8_t* p, ClipVertex& out, const SMatrixRows& m) const {
        const VertexLayout& L = layout_;
        float pos[4] = {0, 0, 0, 1};
        if (L.positionFloats == 3)
            std::memcpy(pos, p + L.position, 12);
        else
            std::memcpy(pos, p + L.position, static_cast<size_t>(L.positionFloats) * 4);
        if (L.rhw) {
            out.x = pos[0], out.y = pos[1], out.z = pos[2], out.w = pos[3];
            return;
        }
        static_assert(offsetof(ClipVertex, w) == offsetof(ClipVertex, x) + 12);
        _mm_storeu_ps(&out.x,
                      Transformed(pos[0], pos[1], pos[2], m.row[0], m.row[1], m.row[2], m.row[3]));
    }

    // x, y, z and w at once, each lane summed in the order of
    // x * m[0] + y * m[4] + z * m[8] + m[12], so the same floats. The rows are taken by value:
    // a caller storing vertices in a loop keeps them in registers.
    static __m128 Transformed(float x, float y, float z, __m128 r0, __m128 r1, __m128 r2,
                              __m128 r3) {
        return _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(x), r0), _mm_mul_ps(_mm_set1_ps(y), r1)),
                       _mm_mul_ps(_mm_set1_ps(z), r2)),
            r3);
    }

    // FetchPosition for the n vertices from `data`, with the layout read once: the stores into
    // the vertices could reach it, so a loop of FetchPosition reads it again for each vertex.
    void FetchPositions(const uint8_t* data, int n, int stride, ClipVertex* out,
                        const SMatrixRows& m) const {
        const VertexLayout& L = layout_;
        if (L.rhw || L.positionFloats != 3) {
            for (int i = 0; i < n; ++i)
                FetchPosition(data + static_cast<size_t>(i) * stride, out[i], m);
            return;
        }
        const __m128 r0 = m.row[0], r1 = m.row[1], r2 = m.row[2], r3 = m.row[3];
        const uint8_t* p = data + L.position;
        const auto step = static_cast<size_t>(stride);
        for (int i = 0; i < n; ++i, p += step) {
            // Each coordinate loaded straight into its lanes.
            float x, y, z;
            std::memcpy(&x, p, 4);
            std::memcpy(&y, p + 4, 4);
            std::memcpy(&z, p + 8, 4);
            _mm_storeu_ps(&out[i].x, Transformed(x, y, z, r0, r1, r2, r3));
        }
    }

    void FetchAttributes(const uint8_t* p, ClipVertex& out) const {
        const VertexLayout& L = layout_;
        uint32_t colour = 0xFFFFFFFFu;
        if (L.colour >= 0) std::memcpy(&colour, p + L.colour, 4);
        float uv[2] = {0, 0};
        if (L.uv >= 0) std::memcpy(uv, p + L.uv, 8);
        out.r = static_cast<float>((colour >> 16) & 255);
        out.g = static_cast<float>((colour >> 8) & 255);
        out.b = static_cast<float>(colour & 255);
        out.a = static_cast<float>(colour >> 24);
        out.u = uv[0];
        out.v = uv[1];
        if (layout_.rhw) {
            out.fog = out.z;
            return;
        }
        out.fog = 0;
        const bool lit = rs_[kRsLighting] != 0;
        const bool vertexFog = rs_[kRsFogEnable] && rs_[kRsFogTableMode] == kFogNone &&
                               rs_[kRsFogVertexMode] != kFogNone;
        if (!lit && !vertexFog) return;
        float pos[4] = {0, 0, 0, 1};
        std::memcpy(pos, p + L.position, static_cast<size_t>(L.positionFloats) * 4);
        if (lit) {
            float normal[3] = {0, 0, 0};
            if (L.normal >= 0) std::memcpy(normal, p + L.normal, 12);
            float shaded[4];
            lighting_.Shade(pos, normal, L.colour >= 0 ? &colour : nullptr, rs_[kRsAmbient],
                            shaded);
            out.r = shaded[0], out.g = shaded[1], out.b = shaded[2], out.a = shaded[3];
        }
        if (vertexFog) {
            const float* wv = worldView_.m;
            float ex = pos[0] * wv[0] + pos[1] * wv[4] + pos[2] * wv[8] + wv[12];
            float ey = pos[0] * wv[1] + pos[1] * wv[5] + pos[2] * wv[9] + wv[13];
            float ez = pos[0] * wv[2] + pos[1] * wv[6] + pos[2] * wv[10] + wv[14];
            float d = rs_[kRsRangeFogEnable] ? std::sqrt(ex * ex + ey * ey + ez * ez) : ez;
            float start = FloatState(rs_[kRsFogStart]), end = FloatState(rs_[kRsFogEnd]);
            out.fog = end == start ? (d < end ? 1.0f : 0.0f) : (end - d) / (end - start);
        }
    }

    // Where the viewport puts a clip-space position (w above 0); answers 1 / w.
    float ScreenXY(const ClipVertex& c, float* x, float* y) const {
        const float iw = c.w == 1.0f ? 1.0f : 1.0f / c.w;  // the same, without the division
        *x = static_cast<float>(viewport_.x) +
             (c.x * iw + 1.0f) * 0.5f * static_cast<float>(viewport_.width);
        *y = static_cast<float>(viewport_.y) +
             (1.0f - c.y * iw) * 0.5f * static_cast<float>(viewport_.height);
        return iw;
    }

    soft::RasterVertex ToScreen(const ClipVertex& c) const {
        soft::RasterVertex v;
        v.r = c.r, v.g = c.g, v.b = c.b, v.a = c.a, v.u = c.u, v.v = c.v;
        if (layout_.rhw) {
            v.x = c.x, v.y = c.y, v.z = c.z, v.rhw = c.w;
            v.fog = c.fog;
            return v;
        }
        const float iw = ScreenXY(c, &v.x, &v.y);
        v.z = viewport_.minZ + c.z * iw * (viewport_.maxZ - viewport_.minZ);
        v.rhw = iw;
        bool tableFog = rs_[kRsFogTableMode] != kFogNone;
        // Table fog reads eye depth under a perspective projection, else the depth value.
        v.fog = tableFog ? (projection_.m[11] != 0.0f ? c.w : v.z) : c.fog;
        return v;
    }

    // Planes: near, far and a guard band that keeps snapped coordinates in range.
    [[gnu::always_inline]] float PlaneDistance(const ClipVertex& v, int plane) const {
        const float g = guard_;
        switch (plane) {
            case 0:
                return v.z;
            case 1:
                return v.w - v.z;
            case 2:
                return g * v.w - v.x;
            case 3:
                return g * v.w + v.x;
            case 4:
                return g * v.w - v.y;
            default:
                return g * v.w + v.y;
        }
    }

    void EmitTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
        Touch();
        if (layout_.rhw) {
            RasterTriangle(ToScreen(a), ToScreen(b), ToScreen(c));
            return;
        }
        ClipVertex buf[2][12];
        int n = 3;
        buf[0][0] = a, buf[0][1] = b, buf[0][2] = c;
        int cur = 0;
        for (int plane = 0; plane < 6 && n > 0; ++plane) {
            bool allIn = true;
            for (int i = 0; i < n; ++i)
                if (PlaneDistance(buf[cur][i], plane) < 0) allIn = false;
            if (allIn) continue;
            int m = 0;
            for (int i = 0; i < n; ++i) {
                const ClipVertex& p = buf[cur][i];
                const ClipVertex& q = buf[cur][(i + 1) % n];
                float dp = PlaneDistance(p, plane), dq = PlaneDistance(q, plane);
                if (dp >= 0) buf[1 - cur][m++] = p;
                if ((dp >= 0) != (dq >= 0) && m < 12)
                    buf[1 - cur][m++] = Lerp(p, q, dp / (dp - dq));
            }
            n = m;
            cur = 1 - cur;
        }
        if (n < 3) return;
        soft::RasterVertex s0 = ToScreen(buf[cur][0]);
        for (int i = 1; i + 1 < n; ++i)
            RasterTriangle(s0, ToScreen(buf[cur][i]), ToScreen(buf[cur][i + 1]));
    }

    // Two triangles that make one axis-aligned rectangle of one colour, with u following x
    // and v following y and nothing to clip, are drawn as the rectangle: the same pixels.
    bool TryRect(const ClipVertex* six) {
        if (rs_[kRsFillMode] != kFillSolid) return false;
        soft::RasterVertex s[6];
        for (int k = 0; k < 6; ++k) {
            const ClipVertex& c = six[k];
            if (!layout_.rhw && !(c.w == 1.0f && InsidePlanes(c))) return false;
            s[k] = ToScreen(c);
        }
        const soft::RasterVertex& a = s[0];
        SRectCorners corners;
        for (int k = 0; k < 6; ++k) {
            const soft::RasterVertex& p = s[k];
            if (p.r != a.r || p.g != a.g || p.b != a.b || p.a != a.a || p.z != a.z ||
                p.rhw != a.rhw || p.fog != a.fog)
                return false;
            corners.x[k] = p.x, corners.y[k] = p.y, corners.u[k] = p.u, corners.v[k] = p.v;
        }
        return DrawCorners(corners, a);
    }

    // The screen positions and texture coordinates of two triangles' six vertices.
    // Clip-space lanes at w 1 on the screen as ScreenXY maps them, corner + (p + 1) / 2 * size,
    // a lane's sign turned first where `flip` holds -0 (1 - y as -y + 1, the same float).
    static __m128 ViewportLanes(__m128 p, __m128 flip, __m128 corner, __m128 size) {
        const __m128 one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
        return _mm_add_ps(corner,
                          _mm_mul_ps(_mm_mul_ps(_mm_add_ps(_mm_xor_ps(p, flip), one), half), size));
    }

    struct SRectCorners {
        float x[6], y[6], u[6], v[6];
    };
    // The same for a rectangle's four corners.
    struct SFourCorners {
        float x[4], y[4], u[4], v[4];
    };

    // Whether a draw's rectangles can be told from their stored vertices (QuickRect): clip-space
    // positions through a matrix that leaves w at 1, and no lighting or vertex fog, so that the
    // rest of a vertex is its stored colour and texture coordinates.
    bool QuickRects() const {
        const float* m = wvp_.m;
        return !layout_.rhw && rs_[kRsFillMode] == kFillSolid && rs_[kRsLighting] == 0 &&
               !(rs_[kRsFogEnable] && rs_[kRsFogTableMode] == kFogNone &&
                 rs_[kRsFogVertexMode] != kFogNone) &&
               m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1;
    }

    // TryRect for six vertices whose positions are fetched, reading the rest from the stored
    // vertices at `data`: the same test and the same drawing, without each vertex's fetch and
    // screen mapping. Gives TryRect's answer, or kAsk, drawing nothing, where the six differ in
    // colour or depth or are not all inside the planes.
    enum EQuickRect { kNotRect, kRectDrawn, kAsk };
    [[gnu::noinline]] EQuickRect QuickRect(const ClipVertex* six, const uint8_t* data, int stride) {
        const VertexLayout& L = layout_;
        const auto colourAt = [&](int k) {
            uint32_t colour = 0xFFFFFFFFu;
            if (L.colour >= 0) std::memcpy(&colour, data + k * stride + L.colour, 4);
            return colour;
        };
        const uint32_t colour = colourAt(0);
        // With w at 1 and one depth, InsidePlanes' near and far planes are the first vertex's
        // alone, and its guard band is +-guard_ (g * w is g).
        const float z = six[0].z, g = guard_;
        if (z < 0 || 1.0f - z < 0) return kAsk;
        const float vx = drawFloats_.vx, vy = drawFloats_.vy, vw = drawFloats_.vw,
                    vh = drawFloats_.vh;
        // Each vertex's x, y, z and w at once: z and w against the first's depth and 1, x and y
        // against the guard band, and x and y mapped as ScreenXY maps them at w 1 (1 - y as
        // -y + 1, the same float).
        const __m128 depthAndW = _mm_setr_ps(0, 0, z, 1.0f), guard = _mm_set1_ps(g);
        const __m128 flipY = _mm_setr_ps(0.0f, -0.0f, 0, 0), one = _mm_set1_ps(1.0f),
                     size = _mm_setr_ps(vw, vh, 0, 0), corner = _mm_setr_ps(vx, vy, 0, 0),
                     zero = _mm_setzero_ps();
        constexpr int kXY = 0b0011, kZW = 0b1100;
        // The lanes past the guard band.
        const auto outside = [&](__m128 q) {
            return _mm_or_ps(_mm_cmplt_ps(_mm_sub_ps(guard, q), zero),
                             _mm_cmplt_ps(_mm_add_ps(guard, q), zero));
        };
        SRectCorners corners;
        // Vertex k tested and placed on the screen, with its texture coordinates, as corner k.
        const auto place = [&](int k) __attribute__((always_inline)) {
            static_assert(offsetof(ClipVertex, w) == offsetof(ClipVertex, x) + 12);
            const __m128 p = _mm_loadu_ps(&six[k].x);
            if ((_mm_movemask_ps(_mm_cmpneq_ps(p, depthAndW)) & kZW) ||
                (_mm_movemask_ps(outside(p)) & kXY) || colourAt(k) != colour)
                return false;
            const __m128 screen = ViewportLanes(p, flipY, corner, size);
            corners.x[k] = _mm_cvtss_f32(screen);
            corners.y[k] = _mm_cvtss_f32(_mm_shuffle_ps(screen, screen, 1));
            float uv[2] = {0, 0};
            if (L.uv >= 0) std::memcpy(uv, data + k * stride + L.uv, 8);
            corners.u[k] = uv[0], corners.v[k] = uv[1];
            return true;
        };
        // place for corners A, B, C and D (vertices 0, 1, 2 and 4) at once, a lane each: the
        // same tests and the same floats, into `four`.
        const auto placeFour = [&](SFourCorners & four) __attribute__((always_inline)) {
            const __m128 a = _mm_loadu_ps(&six[0].x), b = _mm_loadu_ps(&six[1].x),
                         c = _mm_loadu_ps(&six[2].x), d = _mm_loadu_ps(&six[4].x);
            const __m128 abXY = _mm_unpacklo_ps(a, b), cdXY = _mm_unpacklo_ps(c, d);
            const __m128 abZW = _mm_unpackhi_ps(a, b), cdZW = _mm_unpackhi_ps(c, d);
            const __m128 xs = _mm_movelh_ps(abXY, cdXY), ys = _mm_movehl_ps(cdXY, abXY);
            const __m128 zs = _mm_movelh_ps(abZW, cdZW), ws = _mm_movehl_ps(cdZW, abZW);
            const __m128 off =
                _mm_or_ps(_mm_or_ps(_mm_cmpneq_ps(zs, _mm_set1_ps(z)), _mm_cmpneq_ps(ws, one)),
                          _mm_or_ps(outside(xs), outside(ys)));
            if (_mm_movemask_ps(off) || colourAt(1) != colour || colourAt(2) != colour ||
                colourAt(4) != colour)
                return false;
            _mm_storeu_ps(four.x, ViewportLanes(xs, zero, _mm_set1_ps(vx), _mm_set1_ps(vw)));
            _mm_storeu_ps(four.y,
                          ViewportLanes(ys, _mm_set1_ps(-0.0f), _mm_set1_ps(vy), _mm_set1_ps(vh)));
            __m128 us = zero, vs = zero;
            if (L.uv >= 0) {
                const auto uvAt = [&](int k) {
                    double uv;
                    std::memcpy(&uv, data + k * stride + L.uv, 8);
                    return _mm_castpd_ps(_mm_set_sd(uv));
                };
                const __m128 uvAB = _mm_movelh_ps(uvAt(0), uvAt(1)),
                             uvCD = _mm_movelh_ps(uvAt(2), uvAt(4));
                us = _mm_shuffle_ps(uvAB, uvCD, _MM_SHUFFLE(2, 0, 2, 0));
                vs = _mm_shuffle_ps(uvAB, uvCD, _MM_SHUFFLE(3, 1, 3, 1));
            }
            _mm_storeu_ps(four.u, us);
            _mm_storeu_ps(four.v, vs);
            return true;
        };
        // The rectangle's colour, depth and fog as ToScreen maps the first vertex at w 1, whose
        // fog, with no lighting or vertex fog, is 0; the corners give its place and texels. Each
        // corner is written whole, four fields a store.
        const float depth = viewport_.minZ + z * (viewport_.maxZ - viewport_.minZ);
        const float fog =
            rs_[kRsFogTableMode] != kFogNone ? (projection_.m[11] != 0.0f ? 1.0f : depth) : 0.0f;
        const __m128i noBits = _mm_setzero_si128();
        const __m128i bgra = _mm_unpacklo_epi16(
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(colour)), noBits), noBits);
        const __m128 rgba = _mm_cvtepi32_ps(_mm_shuffle_epi32(bgra, _MM_SHUFFLE(3, 0, 1, 2)));
        const __m128 depthAndRhw = _mm_setr_ps(0, 0, depth, 1.0f);
        const auto rectCorner = [&](soft::RasterVertex& out, float x, float y, float u, float v) {
            static_assert(offsetof(soft::RasterVertex, rhw) ==
                              offsetof(soft::RasterVertex, x) + 12 &&
                          offsetof(soft::RasterVertex, a) == offsetof(soft::RasterVertex, r) + 12);
            _mm_storeu_ps(&out.x, _mm_movelh_ps(_mm_unpacklo_ps(_mm_set_ss(x), _mm_set_ss(y)),
                                                _mm_movehl_ps(depthAndRhw, depthAndRhw)));
            _mm_storeu_ps(&out.r, rgba);
            out.u = u, out.v = v, out.fog = fog;
        };
        // The batcher's quads give two of their corners twice, vertex for vertex, as (A B C)
        // (C D A) or (A B C)(B D C): four corners tell such a pair, without the matching.
        if (rs_[kRsCullMode] == kCullNone) {
            const int diagonal = RepeatedCorners(six, data, stride);
            if (diagonal >= 0) {
                SFourCorners four;
                if (!placeFour(four)) return kAsk;
                SSideCorners at;
                if (FourCornerSides(four, diagonal, at)) {
                    if (RectOffTarget(four.x[at.left], four.x[at.right], four.y[at.top],
                                      four.y[at.bottom]))
                        return kRectDrawn;
                    soft::RasterVertex tl, br;
                    rectCorner(tl, four.x[at.left], four.y[at.top], four.u[at.left],
                               four.v[at.top]);
                    rectCorner(br, four.x[at.right], four.y[at.bottom], four.u[at.right],
                               four.v[at.bottom]);
                    if (rasteriser_.BlendsTexelsByAlpha()) {  // none of DrawRectSides' holds
                        if (overTouched_ || heldTouched_ || !targetOwned_) Touch();
                        if (!runsFound_) FindDrawRuns();
                        rasteriser_.AlphaRect(tl, br, colour, drawRuns_);
                    } else {
                        DrawRectSides(tl, br, colour);
                    }
                    return kRectDrawn;
                }
            }
        }
        for (int k = 0; k < 6; ++k)
            if (!place(k)) return kAsk;
        soft::RasterVertex first;
        rectCorner(first, 0, 0, 0, 0);
        return DrawCorners(corners, first, colour) ? kRectDrawn : kNotRect;
    }

    // Whether stored vertices a and b are one: the same clip position to the bit, the same
    // stored colour and texture coordinates (all the rest QuickRect reads).
    [[gnu::always_inline]] bool SameVertex(const ClipVertex* six, const uint8_t* data, int stride,
                                           int a, int b) const {
        const VertexLayout& L = layout_;
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&six[a].x));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&six[b].x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(pa, pb)) != 0xFFFF) return false;
        const uint8_t *va = data + a * stride, *vb = data + b * stride;
        uint32_t ca = 0, cb = 0;
        if (L.colour >= 0) std::memcpy(&ca, va + L.colour, 4), std::memcpy(&cb, vb + L.colour, 4);
        uint64_t ta = 0, tb = 0;
        if (L.uv >= 0) std::memcpy(&ta, va + L.uv, 8), std::memcpy(&tb, vb + L.uv, 8);
        return ca == cb && ta == tb;
    }

    // Which corners a pair of triangles shares, where it repeats two: 0 for (A B C)(C D A),
    // whose shared diagonal is A C, 1 for (A B C)(B D C), whose diagonal is B C; else -1.
    int RepeatedCorners(const ClipVertex* six, const uint8_t* data, int stride) const {
        if (SameVertex(six, data, stride, 2, 3) && SameVertex(six, data, stride, 0, 5)) return 0;
        if (SameVertex(six, data, stride, 1, 3) && SameVertex(six, data, stride, 2, 5)) return 1;
        return -1;
    }

    struct SSideCorners {
        int left, right, top, bottom;  // the corners whose x or y, and u or v, each side takes
    };
    // The sides of the rectangle whose corners A, B, C and D (vertices 0, 1, 2 and 4) stand at 0,
    // 1, 2 and 3 of `c`, the two triangles sharing the diagonal `diagonal` gives: the answer
    // CornerSides and DrawCorners give for the six vertices (those repeated stand where their
    // firsts do), as the corner each side is taken from (a side's u or v from p or q where
    // CornerSides takes the first vertex's: equal as floats, and a zero's sign moves no pixel).
    // False where it is no rectangle, as CornerSides would find.
    static bool FourCornerSides(const SFourCorners& c, int diagonal, SSideCorners& sides) {
        return diagonal == 0 ? FourCornerSides<0, 2, 1, 3>(c, sides)
                             : FourCornerSides<1, 2, 0, 3>(c, sides);
    }
    // p and q the diagonal's ends, r and s the other two corners. Either r stands at p's x and
    // q's y and s at q's x and p's y, u alike along each side in x and v along each side in y,
    // or the same with r and s swapped: the lanes of each test hold the first way's two
    // equalities, then the second's. (Both ways at once put p and q at one x, no rectangle.)
    template <int p, int q, int r, int s>
    static bool FourCornerSides(const SFourCorners& c, SSideCorners& sides) {
        const __m128 xs = _mm_loadu_ps(c.x), ys = _mm_loadu_ps(c.y), us = _mm_loadu_ps(c.u),
                     vs = _mm_loadu_ps(c.v);
        // Lanes r s r s against p q q p (along x) or q p p q (along y).
        const auto rs = [](__m128 m) { return _mm_shuffle_ps(m, m, _MM_SHUFFLE(s, r, s, r)); };
        const auto pq = [](__m128 m) { return _mm_shuffle_ps(m, m, _MM_SHUFFLE(p, q, q, p)); };
        const auto qp = [](__m128 m) { return _mm_shuffle_ps(m, m, _MM_SHUFFLE(q, p, p, q)); };
        const int same = _mm_movemask_ps(
            _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(rs(xs), pq(xs)), _mm_cmpeq_ps(rs(ys), qp(ys))),
                       _mm_and_ps(_mm_cmpeq_ps(rs(us), pq(us)), _mm_cmpeq_ps(rs(vs), qp(vs)))));
        if ((same & 3) != 3 && (same & 12) != 12) return false;
        // p before q in x and in y, or after: never at one x or y.
        const bool pLeft = c.x[p] < c.x[q], pTop = c.y[p] < c.y[q];
        if (!(pLeft || c.x[q] < c.x[p]) || !(pTop || c.y[q] < c.y[p])) return false;
        sides = {pLeft ? p : q, pLeft ? q : p, pTop ? p : q, pTop ? q : p};
        return true;
    }

    // No plane's distance below 0 (PlaneDistance's six, written out).
    [[gnu::always_inline]] bool InsidePlanes(const ClipVertex& v) const {
        const float g = guard_;
        return !(v.z < 0) && !(v.w - v.z < 0) && !(g * v.w - v.x < 0) && !(g * v.w + v.x < 0) &&
               !(g * v.w - v.y < 0) && !(g * v.w + v.y < 0);
    }

    // Whether six corners make two triangles of one rectangle, split along a diagonal: every
    // vertex at a side in x and one in y, each triangle at three different corners and the two
    // at all four, u the same along each side in x and v along each side in y. Four lanes and
    // two, each vertex's tests as one bit of a mask.
    struct SCornerSides {
        bool rect = false;
        float left, right, top, bottom;
        int firstL, firstR, firstT, firstB;  // the first vertex at each side
    };
    static SCornerSides CornerSides(const SRectCorners& c) {
        SCornerSides out;
        struct SLanes {
            __m128 low, high;  // vertices 0-3; 4, 5 and the first again twice
        };
        const auto lanes = [](const float* f) {
            return SLanes{_mm_loadu_ps(f), _mm_setr_ps(f[4], f[5], f[0], f[0])};
        };
        const auto low = [](__m128 m) {
            m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
            return _mm_min_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
        };
        const auto high = [](__m128 m) {
            m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
            return _mm_max_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
        };
        // The vertices at the value in the first lane, one bit each.
        const auto at = [](const SLanes& v, __m128 value) {
            const __m128 b = _mm_shuffle_ps(value, value, 0);
            return (_mm_movemask_ps(_mm_cmpeq_ps(v.low, b)) |
                    _mm_movemask_ps(_mm_cmpeq_ps(v.high, b)) << 4) &
                   0x3F;
        };
        const auto xs = lanes(c.x), ys = lanes(c.y);
        const __m128 l = low(_mm_min_ps(xs.low, xs.high)), r = high(_mm_max_ps(xs.low, xs.high));
        const __m128 t = low(_mm_min_ps(ys.low, ys.high)), b = high(_mm_max_ps(ys.low, ys.high));
        out.left = _mm_cvtss_f32(l), out.right = _mm_cvtss_f32(r);
        out.top = _mm_cvtss_f32(t), out.bottom = _mm_cvtss_f32(b);
        if (!(out.left < out.right && out.top < out.bottom)) return out;
        const int isL = at(xs, l), isR = at(xs, r), isT = at(ys, t), isB = at(ys, b);
        if ((isL | isR) != 0x3F || (isT | isB) != 0x3F) return out;
        out.firstL = __builtin_ctz(static_cast<unsigned>(isL));
        out.firstR = __builtin_ctz(static_cast<unsigned>(isR));
        out.firstT = __builtin_ctz(static_cast<unsigned>(isT));
        out.firstB = __builtin_ctz(static_cast<unsigned>(isB));
        const auto us = lanes(c.u), vs = lanes(c.v);
        const auto same = [&](const SLanes& v, const float* f, int side, int first) {
            return (at(v, _mm_set_ss(f[first])) & side) == side;
        };
        if (!same(us, c.u, isL, out.firstL) || !same(us, c.u, isR, out.firstR) ||
            !same(vs, c.v, isT, out.firstT) || !same(vs, c.v, isB, out.firstB))
            return out;
        // Each vertex's corner: right in bit 0, bottom in bit 1.
        int maskA = 0, maskB = 0;
        for (int k = 0; k < 6; ++k)
            (k < 3 ? maskA : maskB) |= 1 << (((isR >> k) & 1) | ((isB >> k) & 1) << 1);
        const auto bits = [](int m) {
            return (m & 1) + ((m >> 1) & 1) + ((m >> 2) & 1) + ((m >> 3) & 1);
        };
        // Each triangle holds three different corners; together they hold all four, split
        // along a diagonal, else the two would overlap.
        const int shared = maskA & maskB;
        out.rect = bits(maskA) == 3 && bits(maskB) == 3 && (maskA | maskB) == 15 &&
                   (shared == 0b0110 || shared == 0b1001);
        return out;
    }

    // Draws the six corners as a rectangle of `a`'s colour, depth and fog if they make one;
    // `argb`, where it is not -1, is a's colour, whose channels are whole numbers.
    [[gnu::noinline]] bool DrawCorners(const SRectCorners& c, const soft::RasterVertex& a,
                                       int64_t argb = -1) {
        const SCornerSides sides = CornerSides(c);
        if (!sides.rect) return false;
        const float left = sides.left, right = sides.right, top = sides.top, bottom = sides.bottom;
        if (RectOffTarget(left, right, top, bottom)) return true;
        // u fixed per side in x, v per side in y: each side's value is its first vertex's.
        const float uv[4] = {c.u[sides.firstL], c.u[sides.firstR], c.v[sides.firstT],
                             c.v[sides.firstB]};
        uint32_t cull = rs_[kRsCullMode];
        if (cull != kCullNone) {
            for (int t = 0; t < 2; ++t) {
                const int p = 3 * t, q = 3 * t + 1, r = 3 * t + 2;
                float cross =
                    (c.x[q] - c.x[p]) * (c.y[r] - c.y[p]) - (c.x[r] - c.x[p]) * (c.y[q] - c.y[p]);
                if ((cull == kCullCw && cross > 0) || (cull == kCullCcw && cross < 0)) return false;
            }
        }
        soft::RasterVertex tl = a, br = a;
        tl.x = left, tl.y = top, tl.u = uv[0], tl.v = uv[2];
        br.x = right, br.y = bottom, br.u = uv[1], br.v = uv[3];
        DrawRectSides(tl, br, argb);
        return true;
    }

    // The rectangle from tl to br, held where it covers the target.
    void DrawRectSides(const soft::RasterVertex& tl, const soft::RasterVertex& br, int64_t argb) {
        SoftSurface* source = raster_.textured ? &bound_[0]->level0 : nullptr;
        using EWholeMode = soft::Rasteriser::EWholeMode;
        if (overTouched_ && over_.target == target_ && source != over_.source &&
            rasteriser_.DrawsWhole(tl, br, EWholeMode::kMultiply)) {
            // A multiply of the whole held picture: the two in one pass.
            overTouched_ = false;
            SoftSurface* over = over_.source;
            over_ = {};
            // The pixels drawn over read where they lie, as DrawOver reads them.
            const bool opaque = target_->PixelsStamp() == opaqueRows_;
            const uint32_t* under = over == target_ || source == target_
                                        ? (Touch(), target_->pixels.data())
                                        : TouchToRewrite();
            over->Settle();
            const soft::SBlockRuns& lit = LitBlocks(*source);
            soft::OverThenMultiplyRowsOnto(over->pixels.data(), source->pixels.data(), under,
                                           target_->pixels.data(), litBlocks_.across,
                                           litBlocks_.down, &lit, opaque);
            // An opaque map multiplied onto opaque pixels keeps their alpha; what else this draw
            // sets moves the stamp on.
            if (opaque && litBlocks_.opaque) {
                opaqueRows_ = target_->RowsStamp();
                targetOwned_ = false;
            }
            return;
        }
        if (source && !over_.target && rasteriser_.DrawsWhole(tl, br, EWholeMode::kOver)) {
            if (heldTouched_) {  // what it reads or draws over, as drawn
                heldTouched_ = false;
                DrawHeld();
            }
            over_ = {target_, source};
            overTouched_ = true;  // the rest of this draw goes over it
            return;
        }
        if (source != target_ && rasteriser_.Covers(tl, br) && WholeTarget()) {
            // A held cover of this target is covered again before anything saw it, and so is a
            // held over of it that waited for a multiply.
            if (heldTouched_ && held_.target == target_) held_.target = nullptr;
            if (overTouched_) over_ = {}, overTouched_ = false;
            heldTouched_ = false;
            DrawHeld();  // one held at a time
            const uint64_t rowsBefore = target_->RowsStamp();
            target_->Forget();
            held_ = {target_, source, raster_, tl, br, rowsBefore};
            heldFans_.Clear();
            heldTouched_ = true;   // the rest of this draw goes over it
            targetOwned_ = false;  // and writes rows whose stamp is to move again
            return;
        }
        if (!source && rasteriser_.MakesOpaque(tl, br, argb) && HoldsOpaqueFix()) return;
        Touch();
        rasteriser_.Rect(tl, br, argb);
    }

    // The blocks of a light map not black, found again only when its rows change: a level's
    // lights mostly stay where they are from frame to frame. Each pixel of the pass is its own
    // pixels' alone, so rows that its blocks of eight fill are taken as one.
    [[gnu::noinline]] const soft::SBlockRuns& LitBlocks(const SoftSurface& light) {
        SLitBlocks& lit = litBlocks_;
        if (lit.rows != light.RowsStamp() || lit.width != light.Width() ||
            lit.height != light.Height()) {
            lit.rows = light.RowsStamp();
            lit.width = light.Width(), lit.height = light.Height();
            const bool oneRow = lit.width % 8 == 0;
            lit.across = oneRow ? lit.width * lit.height : lit.width;
            lit.down = oneRow ? 1 : lit.height;
            soft::FindLitRuns(light.pixels.data(), lit.across, lit.down, lit.runs);
            uint32_t all = 0xFFFFFFFFu;  // a plain reduction, which the compiler widens
            for (uint32_t p : light.pixels)
                all &= p;
            lit.opaque = all >> 24 == 255;
        }
        return lit.runs;
    }

    // Opaque black drawn whole by (source colour, one) makes every pixel opaque and keeps its
    // colour: held by the target (SoftSurface::HoldOpaque) for the copy that often comes next.
    [[gnu::noinline]] bool HoldsOpaqueFix() {
        if (!g_holdUnreadDraws || !WholeTarget()) return false;
        // Rows known wholly opaque, with nothing held to draw first, stay as they are; those
        // known opaque but for a box are fixed in the box.
        if (!overTouched_ && !heldTouched_ && target_->RowsAreOwn()) {
            if (target_->RowsStamp() == opaqueRows_) return true;
            if (target_->RowsStamp() == opaqueBut_.rows) {
                const Rect box = opaqueBut_.box;
                Touch();
                for (int y = box.top; y < box.bottom; ++y)
                    soft::OpaqueRows(target_->pixels.data() +
                                         static_cast<size_t>(y) * target_->Width() + box.left,
                                     static_cast<size_t>(std::max(0, box.right - box.left)));
                opaqueRows_ = target_->RowsStamp();
                targetOwned_ = false;  // the rest of this draw moves the stamp on
                return true;
            }
        }
        Touch();
        target_->HoldOpaque();
        targetOwned_ = false;  // the rest of this draw makes it first
        return true;
    }

    // How many triangles from the first, up to `most`, each (c, p, q) with the same c and its p
    // the last one's q: a filled circle's list. Positions only.
    static int FanLength(const ClipVertex* tri, int most) {
        const auto same = [](const ClipVertex& a, const ClipVertex& b) {  // as floats, at once
            return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(&a.x), _mm_loadu_ps(&b.x))) == 15;
        };
        int m = 1;
        while (m < most && same(tri[3 * m], tri[0]) && same(tri[3 * m + 1], tri[3 * m - 1]))
            ++m;
        return m;
    }

    // Whether a vertex's colour and fog are its stored colour alone (and, pre-transformed, its
    // depth): no lighting and no vertex fog.
    bool PlainAttributes() const {
        return layout_.rhw ||
               (rs_[kRsLighting] == 0 && !(rs_[kRsFogEnable] && rs_[kRsFogTableMode] == kFogNone &&
                                           rs_[kRsFogVertexMode] != kFogNone));
    }

    // A fan of `m` triangles of one colour that needs no clipping, drawn as the polygon it
    // tiles (Rasteriser::ConvexFan); false when it must go triangle by triangle. With `stored`
    // (the fan's first stored vertex, PlainAttributes holding) the colours are told from the
    // stored vertices and only the centre and the ring are fetched whole; else every vertex of
    // the fan has its attributes.
    bool TryFan(const ClipVertex* tri, int m, const uint8_t* stored, int stride) {
        constexpr int kMaxFan = 256;
        if (m > kMaxFan || raster_.textured || rs_[kRsFillMode] != kFillSolid) return false;
        const ClipVertex& c = tri[0];
        const auto inside = [&](const ClipVertex& p) {
            if (!layout_.rhw)
                for (int plane = 0; plane < 6; ++plane)
                    if (!(PlaneDistance(p, plane) >= 0)) return false;
            return true;
        };
        ClipVertex fetched[kMaxFan + 2];
        const ClipVertex* centreAt = &c;
        const auto ringAt = [&](int k) -> const ClipVertex& {
            return stored ? fetched[k + 1] : tri[k == 0 ? 1 : 3 * k - 1];
        };
        if (stored) {
            // Equal stored colours give equal colour channels, and with PlainAttributes a
            // fog of 0 (or the depth). Every vertex stands where the centre or one of the ring
            // does (FanLength), so the ring's depths and planes are every vertex's.
            const int colourAt = layout_.colour;
            if (colourAt >= 0) {
                uint32_t first;
                std::memcpy(&first, stored + colourAt, 4);
                for (int k = 1; k < 3 * m; ++k) {
                    uint32_t colour;
                    std::memcpy(&colour, stored + static_cast<size_t>(k) * stride + colourAt, 4);
                    if (colour != first) return false;
                }
            }
            if (!inside(c)) return false;
            for (int k = 0; k <= m; ++k) {
                const int at = k == 0 ? 1 : 3 * k - 1;
                const ClipVertex& p = tri[at];
                if (p.z != c.z || !inside(p)) return false;
                fetched[k + 1] = p;
                FetchAttributes(stored + static_cast<size_t>(at) * stride, fetched[k + 1]);
            }
            fetched[0] = c;
            FetchAttributes(stored, fetched[0]);
            centreAt = &fetched[0];
        } else {
            for (int k = 0; k < 3 * m; ++k) {
                const ClipVertex& p = tri[k];
                if (p.r != c.r || p.g != c.g || p.b != c.b || p.a != c.a || p.z != c.z ||
                    p.fog != c.fog || !inside(p))
                    return false;
            }
        }
        soft::RasterVertex ring[kMaxFan + 1];
        for (int k = 0; k <= m; ++k)
            ring[k] = ToScreen(ringAt(k));
        const soft::RasterVertex centre = ToScreen(*centreAt);
        // The culling each triangle would meet, as RasterTriangle judges it.
        const uint32_t cull = rs_[kRsCullMode];
        if (cull == kCullCw || cull == kCullCcw) {
            for (int k = 0; k < m; ++k) {
                const soft::RasterVertex &a = centre, &b = ring[k], &d = ring[k + 1];
                const float cross = (b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y);
                if ((cull == kCullCw && cross > 0) || (cull == kCullCcw && cross < 0)) return false;
            }
        }
        // A fan held last time as it is now passed ConvexFan's test then.
        if (HoldsFans() && (lastCover_.fans.Holds(heldFans_.Size(), centre, ring, m + 1) ||
                            rasteriser_.DrawsConvexFan(centre, ring, m + 1))) {
            heldFans_.Add(raster_, centre, ring, m + 1);
            return true;
        }
        Touch();
        return rasteriser_.ConvexFan(centre, ring, m + 1);
    }

    // Whether the fan under way goes over a held cover of one colour of a picture (not the
    // window) and sets nothing but that picture's colour rows: it is held with the cover.
    bool HoldsFans() const {
        return g_holdUnreadDraws && heldTouched_ && !overTouched_ && held_.target == target_ &&
               !held_.source && target_ != back_.get() &&
               !(raster_.depth && (raster_.zTest || raster_.stencilOn));
    }

    bool WholeTarget() const {
        return raster_.clipLeft == 0 && raster_.clipTop == 0 &&
               raster_.clipRight == target_->Width() && raster_.clipBottom == target_->Height();
    }

    // The draw under way is about to change or read what the held cover writes or reads.
    // The draw under way is about to set pixels: what it holds back comes first, and pixels
    // left in its target's rows by a copy go back to their surface (a cover just drops them).
    void Touch() {
        DrawTouched();
        if (!targetOwned_) {
            target_->Own();
            targetOwned_ = true;
        }
    }
    // Touch before every pixel of the target is set from its value before, by a draw that reads
    // no other of its pixels: the rows that hold what it is drawn over (SoftSurface::OwnToRewrite).
    const uint32_t* TouchToRewrite() {
        DrawTouched();
        if (targetOwned_) return target_->pixels.data();
        targetOwned_ = true;
        return target_->OwnToRewrite();
    }
    void DrawTouched() {
        runsFound_ = false;  // what it draws may be the texture's
        if (overTouched_) {
            overTouched_ = false;
            DrawOver();
        }
        if (heldTouched_) {
            heldTouched_ = false;
            DrawHeld();
        }
    }

    // The bound texture's opaque runs for this draw's rectangles, made where its rows changed;
    // none for a render target, whose rows change every frame.
    [[gnu::noinline]] void FindDrawRuns() {
        runsFound_ = true;
        drawRuns_ = nullptr;
        SoftTexture* t = bound_[0];
        if (!t || t->IsRenderTarget() || !t->level0.RowsAreOwn()) return;
        const uint64_t stamp = t->level0.RowsStamp();
        if (t->runsStamp != stamp) {
            if (t->runBuilds == SoftTexture::kMaxRunBuilds) return;
            ++t->runBuilds;
            soft::FindOpaqueRuns(t->level0.pixels.data(), t->Width(), t->Height(), t->opaqueRuns);
            t->runsStamp = stamp;
        }
        drawRuns_ = t->opaqueRuns.data();
    }

    void DrawHeld() {
        SoftSurface* target = held_.target;
        if (!target) return;
        held_.target = nullptr;
        if (!heldFans_.Empty()) return DrawHeldWithFans(target);
        heldRaster_.Prepare(held_.state);
        heldRaster_.Rect(held_.topLeft, held_.bottomRight);
    }

    // A dark level's light map is the same black cover and the same circles in view frame after
    // frame: rows that hold what the same cover and fans left need no drawing. The picture is
    // often copied into its texture by its rows (SoftSurface::TakeRowsOf), so that it takes
    // turns with the texture's rows: their stamps tell what they hold.
    [[gnu::noinline]] void DrawHeldWithFans(SoftSurface* target) {
        SLastCover& last = lastCover_;
        const bool repeats = last.target == target &&
                             last.Repeats(held_.state, held_.topLeft, held_.bottomRight, heldFans_);
        if (repeats && held_.rowsBefore == last.rows) {
            target->MarkRows(last.rows);
            ++coversRepeated_;
            return;
        }
        heldRaster_.Prepare(held_.state);
        heldRaster_.Rect(held_.topLeft, held_.bottomRight);
        heldFans_.Draw(heldRaster_);
        if (repeats) {
            target->MarkRows(last.rows);  // what the last ones drew, in other rows
            return;
        }
        last.target = target;
        last.rows = target->MarkNewRows();
        last.state = held_.state;
        last.topLeft = held_.topLeft, last.bottomRight = held_.bottomRight;
        heldFans_.MoveTo(last.fans);
    }

    // Whether the draw under way reads or changes what the held over does: it may be the multiply
    // that joins it (a rectangle onto its picture from a third, DrawRectSides), else the over is
    // drawn first.
    void SettleOver(const SoftSurface* reads, Primitive kind, int count) {
        overTouched_ = false;
        if (!over_.target ||
            !(target_ == over_.target || target_ == over_.source || reads == over_.target))
            return;
        overTouched_ = target_ == over_.target && reads && reads != over_.source &&
                       kind == Primitive::kTriangleList && count == 2;
        if (!overTouched_) DrawOver();
    }

    void DrawOver() {
        SoftSurface* target = over_.target;
        if (!target) return;
        SoftSurface* source = over_.source;
        over_ = {};
        // The picture drawn over last frame's, whose rows its copy into its texture may have
        // taken: read where they lie. Over opaque pixels the over leaves them opaque.
        const bool ontoOpaque = target->PixelsStamp() == opaqueRows_;
        if (source == target) {
            target->Own();
            source->Settle();
            soft::OverRows(source->pixels.data(), target->pixels.data(), target->Width(),
                           target->Height());
        } else {
            const uint32_t* under = target->OwnToRewrite();
            source->Settle();
            soft::OverRowsOnto(source->pixels.data(), under, target->pixels.data(),
                               target->pixels.size());
        }
        if (ontoOpaque) {
            opaqueRows_ = target->RowsStamp();
            if (target == target_) targetOwned_ = false;  // what else a draw sets moves it on
        }
    }

    // Holds a draw back when its target was wholly cleared and nothing has drawn it yet, nothing
    // read what was held back for that target before, and the draw reads neither the target
    // nor depth or stencil; the held clear goes with it. True when held.
    // Vertices in a vertex buffer `in` stay there until a lock opens them or the buffer goes
    // (most such draws are dropped unread); others are copied.
    bool Park(Primitive kind, int count, const uint8_t* data, int stride, SoftSurface* reads,
              const SoftVertexBuffer* in) {
        const bool resumes = parked_.target == target_;
        const bool starts = !parked_.target && g_holdUnreadDraws && target_->HasColourClear() &&
                            target_ != back_.get() && target_->holdDraws;
        if (!(resumes || starts) || reads == target_) return false;
        if (UsableDepth() && (rs_[kRsZEnable] || rs_[kRsStencilEnable])) return false;
        if (reads && reads == held_.target) DrawHeld();  // what it reads, as drawn
        if (starts) {
            parked_.target = target_;
            target_->TakeColourClear(&parked_.clearArgb);
            target_->Watch(this, true);
        }
        if (reads &&
            std::find(parked_.reads.begin(), parked_.reads.end(), reads) == parked_.reads.end()) {
            reads->Watch(this, false);
            parked_.reads.push_back(reads);
        }
        const size_t bytes =
            static_cast<size_t>(VerticesForPrimitives(kind, count)) * static_cast<size_t>(stride);
        const size_t at = in ? static_cast<size_t>(data - in->data.data()) : 0;
        if (in && !in->Locked(at, at + bytes)) {
            parked_.draws.push_back({*this, kind, count, stride, in, data, 0});
        } else {
            parked_.draws.push_back(
                {*this, kind, count, stride, nullptr, nullptr, parked_.bytes.size()});
            parked_.bytes.insert(parked_.bytes.end(), data, data + bytes);
        }
        ++pixelOps_;
        repeat_.Wrote(target_);
        if (rs_[kRsZWriteEnable] || rs_[kRsStencilEnable]) repeat_.Wrote(UsableDepth());
        return true;
    }

    // An op is about to read `reads` and write `writes` (every pixel of it when `covers`): what
    // is held back for a target it reads or writes, or from a texture it writes, is drawn first,
    // or dropped when the target is covered.
    void SettleParked(const SoftSurface* reads, const SoftSurface* writes, bool covers) {
        if (!parked_.target) return;
        if (covers && writes == parked_.target) return DropParked();
        if (reads == parked_.target || writes == parked_.target ||
            std::find(parked_.reads.begin(), parked_.reads.end(), writes) != parked_.reads.end())
            DrawParked();
    }

    void BeforeUse(SoftSurface& surface, bool covering) override {
        if (covering && &surface == parked_.target)
            DropParked();
        else
            DrawParked();
    }
    // A frame compared with the last one (a frozen world's frames repeat) is no read by the
    // game: the target's draws are still held back from the next frame on.
    void BeforeCompare(SoftSurface&) override { DrawParked(false); }

    void Unwatch() {
        parked_.target->Watch(nullptr, false);
        for (SoftSurface* s : parked_.reads)
            s->Watch(nullptr, false);
        parked_.reads.clear();
    }

    // The parked draws whose vertices lie in `b` between `from` and `to` take a copy of them.
    void KeepParkedVertices(const SoftVertexBuffer* b, size_t from, size_t to) {
        for (SParkedDraw& d : parked_.draws) {
            if (d.in != b) continue;
            const size_t size = static_cast<size_t>(VerticesForPrimitives(d.kind, d.count)) *
                                static_cast<size_t>(d.stride);
            const size_t at = static_cast<size_t>(d.at - b->data.data());
            if (!(at < to && from < at + size)) continue;
            d.in = nullptr;
            d.offset = parked_.bytes.size();
            parked_.bytes.insert(parked_.bytes.end(), d.at, d.at + size);
            d.at = nullptr;
        }
    }
    bool ParkedIn(const SoftVertexBuffer* b) const {
        return std::any_of(parked_.draws.begin(), parked_.draws.end(),
                           [b](const SParkedDraw& d) { return d.in == b; });
    }
    // The parked draws keep `b`'s storage, which leaves the buffer.
    bool RetireParkedStore(SoftVertexBuffer* b) {
        if (!ParkedIn(b)) return false;
        for (SParkedDraw& d : parked_.draws)
            if (d.in == b) d.in = nullptr;
        parked_.stores.push_back(std::move(b->data));
        return true;
    }
    // A discarding lock gives the buffer new storage, the old one kept by the parked draws that
    // read it (a batcher's first lock of a frame comes before the view's next clear drops them);
    // the bytes outside the lock read as before.
    void RenameParked(SoftVertexBuffer* b) {
        if (!ParkedIn(b)) return;
        const size_t size = b->data.size();
        std::vector<uint8_t> fresh;
        for (auto it = spareStores_.begin(); it != spareStores_.end(); ++it)
            if (it->size() == size) {
                fresh = std::move(*it);
                spareStores_.erase(it);
                break;
            }
        if (fresh.size() != size) fresh.resize(size);
        const uint8_t* old = b->data.data();
        RetireParkedStore(b);
        std::copy(old, old + b->lockedFrom, fresh.data());
        std::copy(old + b->lockedTo, old + size, fresh.data() + b->lockedTo);
        b->data = std::move(fresh);
    }
    // The draws that read `stores` are gone: the storage serves the next renames.
    void SpareStores(std::vector<std::vector<uint8_t>>& stores) {
        for (std::vector<uint8_t>& store : stores)
            spareStores_.push_back(std::move(store));
        stores.clear();
        constexpr size_t kMostSpares = 4;
        if (spareStores_.size() > kMostSpares)
            spareStores_.erase(spareStores_.begin(),
                               spareStores_.end() - static_cast<std::ptrdiff_t>(kMostSpares));
    }

    void DropParked() {
        if (!parked_.target) return;
        dropped_ += static_cast<int64_t>(parked_.draws.size());
        Unwatch();
        parked_.target = nullptr;
        parked_.draws.clear();
        parked_.bytes.clear();
        SpareStores(parked_.stores);
    }

    // The held clear and draws, each from the state it was drawn with; the state, and the count
    // of pixel ops, as they were.
    void DrawParked(bool read = true) {
        if (!parked_.target) return;
        Unwatch();
        SoftSurface* target = parked_.target;
        parked_.target = nullptr;
        if (read) target->holdDraws = false;  // its draws go straight from now on
        std::vector<SParkedDraw> draws;
        std::vector<uint8_t> bytes;
        std::vector<std::vector<uint8_t>> stores;  // kept while the draws replayed read them
        draws.swap(parked_.draws);
        bytes.swap(parked_.bytes);
        stores.swap(parked_.stores);
        if (target == over_.target || target == over_.source) DrawOver();
        FillRows(target->pixels.data(), target->Width(),
                 Rect{0, 0, target->Width(), target->Height()}, parked_.clearArgb);
        target->MarkNewRows();
        const PipelineState now = *this;
        const int64_t ops = pixelOps_;
        for (const SParkedDraw& d : draws) {
            static_cast<PipelineState&>(*this) = d.state;
            Draw(d.kind, d.count, d.at ? d.at : bytes.data() + d.offset, d.stride);
        }
        SpareStores(stores);
        static_cast<PipelineState&>(*this) = now;
        pixelOps_ = ops;
        // A cover or an over among them is drawn too: the target is about to be read or changed.
        if (held_.target == target) DrawHeld();
        if (over_.target == target) DrawOver();
        // Their storage is kept for the next ones, unless a replayed draw was held back anew.
        if (parked_.draws.empty()) {
            draws.clear();
            bytes.clear();
            parked_.draws.swap(draws);
            parked_.bytes.swap(bytes);
        }
    }

    void RasterTriangle(soft::RasterVertex a, soft::RasterVertex b, soft::RasterVertex c) {
        float cross = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        uint32_t cull = rs_[kRsCullMode];
        if ((cull == kCullCw && cross > 0) || (cull == kCullCcw && cross < 0)) return;
        if (rs_[kRsShadeMode] == kShadeFlat) {
            b.r = c.r = a.r, b.g = c.g = a.g, b.b = c.b = a.b, b.a = c.a = a.a;
        }
        switch (rs_[kRsFillMode]) {
            case kFillPoint:
                rasteriser_.Point(a), rasteriser_.Point(b), rasteriser_.Point(c);
                break;
            case kFillWireframe:
                rasteriser_.Line(a, b), rasteriser_.Line(b, c), rasteriser_.Line(c, a);
                break;
            default:
                rasteriser_.Triangle(a, b, c);
        }
    }

    bool ClipSegment(ClipVertex& a, ClipVertex& b) const {
        if (layout_.rhw) return true;
        float t0 = 0, t1 = 1;
        for (int plane = 0; plane < 6; ++plane) {
            float da = PlaneDistance(a, plane), db = PlaneDistance(b, plane);
            if (da < 0 && db < 0) return false;
            if (da < 0) t0 = std::max(t0, da / (da - db));
            if (db < 0) t1 = std::min(t1, da / (da - db));
        }
        if (t0 > t1) return false;
        ClipVertex na = Lerp(a, b, t0), nb = Lerp(a, b, t1);
        a = na, b = nb;
        return true;
    }

    void EmitLine(ClipVertex a, ClipVertex b) {
        Touch();
        if (rs_[kRsShadeMode] == kShadeFlat) b.r = a.r, b.g = a.g, b.b = a.b, b.a = a.a;
        if (ClipSegment(a, b)) rasteriser_.Line(ToScreen(a), ToScreen(b));
    }

    void EmitPoint(const ClipVertex& p) {
        Touch();
        if (!layout_.rhw) {
            for (int plane = 0; plane < 6; ++plane)
                if (PlaneDistance(p, plane) < 0) return;
        }
        rasteriser_.Point(ToScreen(p));
    }

    // AllOffTarget for a solid rectangle from left to right and top to bottom on the screen (its
    // corners in front of the eye): the corners at its right side beyond the left one, and so on.
    bool RectOffTarget(float left, float right, float top, float bottom) const {
        const SDrawFloats& f = drawFloats_;
        return right < f.offLeft || left > f.offRight || bottom < f.offTop || top > f.offBottom;
    }

    // Whether a solid triangle can set no pixel of the clip rectangle: its three corners lie
    // more than a pixel beyond one side of it, where the fill rule takes no pixel centre. Such a
    // triangle (most of a room lies outside the view) is dropped before any set-up. A corner
    // behind the eye, or not a number, keeps it for the clipper.
    bool OffTarget(const ClipVertex* tri) const {
        return AllOffTarget(3, [tri](int k) -> const ClipVertex& { return tri[k]; });
    }
    // OffTarget for a fan of `m` triangles (FanLength): its centre and ring are every corner of
    // its triangles, so all of them off one side leave each triangle off (most of a dark level's
    // lights lie off the view).
    bool FanOffTarget(const ClipVertex* tri, int m) const {
        return AllOffTarget(m + 2, [tri](int k) -> const ClipVertex& {
            return tri[k < 2 ? k : 3 * k - 4];  // the centre, then the ring: 1, 2, 5, 8...
        });
    }
    // Whether the `n` points at(0)... lie more than a pixel beyond one side of the clip
    // rectangle.
    template <class At>
    [[gnu::always_inline]] bool AllOffTarget(int n, At at) const {
        if (rs_[kRsFillMode] != kFillSolid) return false;
        // x and y in the low two lanes: each point's screen place as ToScreen finds it
        // (ScreenXY's arithmetic lane by lane), and bits of the sides every point so far lies
        // beyond, x's in bit 0 and y's in bit 1.
        const __m128 low =
            _mm_setr_ps(float(raster_.clipLeft) - 1, float(raster_.clipTop) - 1, 0, 0);
        const __m128 high =
            _mm_setr_ps(float(raster_.clipRight) + 1, float(raster_.clipBottom) + 1, 0, 0);
        const __m128 flipY = _mm_setr_ps(0.0f, -0.0f, 0, 0),
                     size = _mm_setr_ps(static_cast<float>(viewport_.width),
                                        static_cast<float>(viewport_.height), 0, 0),
                     corner = _mm_setr_ps(static_cast<float>(viewport_.x),
                                          static_cast<float>(viewport_.y), 0, 0);
        int before = 3, beyond = 3;
        for (int k = 0; k < n; ++k) {
            const ClipVertex& c = at(k);
            __m128 p = _mm_loadu_ps(&c.x);
            if (!layout_.rhw) {
                if (!(c.w > 0)) return false;
                const float iw = c.w == 1.0f ? 1.0f : 1.0f / c.w;  // as ScreenXY takes it
                p = ViewportLanes(_mm_mul_ps(p, _mm_set1_ps(iw)), flipY, corner, size);
            }
            before &= _mm_movemask_ps(_mm_cmplt_ps(p, low));
            beyond &= _mm_movemask_ps(_mm_cmpgt_ps(p, high));
        }
        return ((before | beyond) & 3) != 0;
    }

    // The vertices go into the log: a buffer is rewritten long before the frame is compared.
    // `in`: the vertex buffer that holds the vertices, if one does.
    Result LogDraw(Primitive kind, int count, const uint8_t* data, int stride,
                   const SoftVertexBuffer* in = nullptr) {
        if (!target_) return Result::kFail;
        repeat_.BeginOp(kOpDraw);
        // Kind, count and stride in one append: the bytes of the three one after the other.
        struct SDrawHead {
            Primitive kind;
            int count, stride;
        };
        static_assert(sizeof(SDrawHead) == sizeof(Primitive) + 2 * sizeof(int));
        repeat_.Put(SDrawHead{kind, count, stride});
        repeat_.PutBytes(data, static_cast<size_t>(VerticesForPrimitives(kind, count)) *
                                   static_cast<size_t>(stride));
        return Skipped() ? Result::kOk : Draw(kind, count, data, stride, in);
    }

    // A draw onto rows known opaque (but for a box) leaves them so but for its vertices' bounds:
    // sprites on a picture just drawn over opaque pixels, before the picture's opaque fix.
    Result Draw(Primitive kind, int count, const uint8_t* data, int stride,
                const SoftVertexBuffer* in = nullptr) {
        SoftSurface* onto = target_;
        const uint64_t rows = onto && onto->RowsAreOwn() ? onto->RowsStamp() : 0;
        const bool opaque = rows != 0 && rows == opaqueRows_;
        if (!(opaque || (rows != 0 && rows == opaqueBut_.rows)))
            return DrawNow(kind, count, data, stride, in);
        const Rect before = opaque ? Rect{0, 0, 0, 0} : opaqueBut_.box;
        const Result result = DrawNow(kind, count, data, stride, in);
        if (target_ != onto || !onto->RowsAreOwn() || onto->RowsStamp() == rows) return result;
        Rect box;
        if (DrawnBox(kind, count, &box)) {
            const bool none = before.right <= before.left;
            opaqueBut_ = {onto->RowsStamp(), none ? box
                                                  : Rect{std::min(box.left, before.left),
                                                         std::min(box.top, before.top),
                                                         std::max(box.right, before.right),
                                                         std::max(box.bottom, before.bottom)}};
        }
        return result;
    }

    // The pixels the list, strip or fan of triangles just drawn may have set: its vertices'
    // bounds on the target (their positions as the draw fetched them), a pixel wider each way;
    // false when they cannot be told (a vertex behind the eye).
    bool DrawnBox(Primitive kind, int count, Rect* box) const {
        if (kind != Primitive::kTriangleList && kind != Primitive::kTriangleStrip &&
            kind != Primitive::kTriangleFan)
            return false;
        const int n = VerticesForPrimitives(kind, count);
        if (verts_.size() < static_cast<size_t>(n)) return false;
        float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& c = verts_[static_cast<size_t>(i)];
            float x = c.x, y = c.y;
            if (!layout_.rhw) {
                if (!(c.w > 0)) return false;
                ScreenXY(c, &x, &y);
            }
            if (!std::isfinite(x) || !std::isfinite(y)) return false;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        const auto within = [](float v, int most) {
            return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(most) + 1.0f));
        };
        const int w = target_->Width(), h = target_->Height();
        *box = Rect{std::max(0, within(std::floor(left), w) - 1),
                    std::max(0, within(std::floor(top), h) - 1),
                    std::min(w, within(std::ceil(right), w) + 2),
                    std::min(h, within(std::ceil(bottom), h) + 2)};
        return true;
    }

    Result DrawNow(Primitive kind, int count, const uint8_t* data, int stride,
                   const SoftVertexBuffer* in) {
        if (!target_) return Result::kFail;
        MakeProducts();
        SoftSurface* reads = bound_[0] && layout_.uv >= 0 ? &bound_[0]->level0 : nullptr;
        SettleOver(reads, kind, count);
        if (Park(kind, count, data, stride, reads, in)) return Result::kOk;
        SettleParked(reads, target_, false);
        SettleOver(reads, kind, count);  // the held-back draws may have held one
        if (!BuildRasterState()) return Result::kFail;
        heldTouched_ = held_.target && (target_ == held_.target || target_ == held_.source ||
                                        (raster_.textured && &bound_[0]->level0 == held_.target));
        targetOwned_ = false;
        ++pixelOps_;
        repeat_.Wrote(target_);
        if (rs_[kRsZWriteEnable] || rs_[kRsStencilEnable]) repeat_.Wrote(UsableDepth());
        guard_ =
            8192.0f / static_cast<float>(std::max(1, std::max(viewport_.width, viewport_.height)));
        drawFloats_ = {static_cast<float>(viewport_.x),     static_cast<float>(viewport_.y),
                       static_cast<float>(viewport_.width), static_cast<float>(viewport_.height),
                       float(raster_.clipLeft) - 1,         float(raster_.clipRight) + 1,
                       float(raster_.clipTop) - 1,          float(raster_.clipBottom) + 1};
        int n = VerticesForPrimitives(kind, count);
        // Grown only: a resize to each draw's count would clear what every fetch overwrites.
        if (verts_.size() < static_cast<size_t>(n)) verts_.resize(static_cast<size_t>(n));
        ClipVertex* v = verts_.data();
        const auto vertexAt = [&](int i) { return data + static_cast<size_t>(i) * stride; };
        const SMatrixRows wvp(wvp_);
        FetchPositions(data, n, stride, v, wvp);
        // A list's triangles get the rest of their vertices once they are kept: most of a
        // room's triangles lie off the target.
        int fetched = 0;  // the vertices before it have all their parts, or are not needed
        const auto fetchTo = [&](int end) {
            for (int i = fetched; i < end; ++i)
                FetchAttributes(vertexAt(i), v[i]);
            fetched = std::max(fetched, end);
        };
        if (kind != Primitive::kTriangleList) fetchTo(n);
        const bool quick = kind == Primitive::kTriangleList && QuickRects();
        switch (kind) {
            case Primitive::kPointList:
                for (int i = 0; i < count; ++i)
                    EmitPoint(v[i]);
                break;
            case Primitive::kLineList:
                for (int i = 0; i < count; ++i)
                    EmitLine(v[2 * i], v[2 * i + 1]);
                break;
            case Primitive::kLineStrip:
                for (int i = 0; i < count; ++i)
                    EmitLine(v[i], v[i + 1]);
                break;
            case Primitive::kTriangleList:
                for (int i = 0; i < count; ++i) {
                    // A rectangle's triangle wholly off the target leaves the other one off
                    // too, so skipping it pairs the rest as before.
                    if (const int fan = FanLength(v + 3 * i, count - i); fan >= 3) {
                        if (FanOffTarget(v + 3 * i, fan)) {
                            fetched = std::max(fetched, 3 * (i + fan));
                            i += fan - 1;
                            continue;
                        }
                        // A fan's vertices repeat its centre and ring: told from the stored
                        // colours, only those are fetched whole.
                        const bool plain = PlainAttributes();
                        if (!plain) fetchTo(3 * (i + fan));
                        if (TryFan(v + 3 * i, fan, plain ? vertexAt(3 * i) : nullptr, stride)) {
                            fetched = std::max(fetched, 3 * (i + fan));
                            i += fan - 1;
                            continue;
                        }
                        fetchTo(3 * (i + fan));
                    }
                    // A rectangle told from its stored vertices goes first: off the target, it
                    // is passed over whole, as the off-target test passes over each of its
                    // triangles (three of its corners give both its x and both its y).
                    const EQuickRect quickRect = quick && i + 1 < count
                                                     ? QuickRect(v + 3 * i, vertexAt(3 * i), stride)
                                                     : kAsk;
                    if (quickRect == kRectDrawn) {
                        fetched = std::max(fetched, 3 * i + 6);
                        ++i;
                        continue;
                    }
                    if (OffTarget(v + 3 * i)) {
                        fetched = std::max(fetched, 3 * i + 3);
                        continue;
                    }
                    fetchTo(3 * std::min(i + 2, count));
                    if (quickRect == kAsk && i + 1 < count && TryRect(v + 3 * i)) {
                        ++i;
                        continue;
                    }
                    EmitTriangle(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
                }
                break;
            case Primitive::kTriangleStrip:
                // Odd triangles swap two vertices so the strip keeps one winding.
                for (int i = 0; i < count; ++i)
                    if (i & 1)
                        EmitTriangle(v[i + 1], v[i], v[i + 2]);
                    else
                        EmitTriangle(v[i], v[i + 1], v[i + 2]);
                break;
            case Primitive::kTriangleFan:
                for (int i = 0; i < count; ++i)
                    EmitTriangle(v[0], v[i + 1], v[i + 2]);
                break;
        }
        return Result::kOk;
    }

    PresentParams params_;
    Caps caps_;
    Result coop_ = Result::kOk;
    bool inScene_ = false;
    FramePresenter* presenter_ = nullptr;
    std::unique_ptr<SoftSurface> back_, autoDepth_;
    std::vector<SoftTexture*> textures_;
    std::vector<SoftSurface*> surfaces_;
    std::vector<SoftVertexBuffer*> buffers_;
    std::vector<SoftDeclaration*> declarations_;
    SoftVertexBuffer* stream_ = nullptr;
    int streamOffset_ = 0, streamStride_ = 0;
    std::vector<ClipVertex> verts_;
    float guard_ = 1.0f;
    // The draw's viewport and its clip rectangle's sides a pixel out, as the rectangle tests
    // take them: made once a draw rather than once a rectangle.
    struct SDrawFloats {
        float vx = 0, vy = 0, vw = 0, vh = 0;
        float offLeft = 0, offRight = 0, offTop = 0, offBottom = 0;
    } drawFloats_;
    RasterState raster_;
    Rasteriser rasteriser_;
    // A rectangle that sets every pixel of its target without reading them, held back until
    // something reads the target or changes what the rectangle reads (a whole clear is held by
    // its surface). A frame often covers a picture wholly soon after drawing it (the room's
    // picture copied to the window, the window cleared for the overlay, the overlay copied over
    // all of it), and a held cover so covered is never drawn.
    struct SHeldCover {
        SoftSurface* target = nullptr;  // none held when null
        const SoftSurface* source = nullptr;
        RasterState state;
        soft::RasterVertex topLeft, bottomRight;
        uint64_t rowsBefore = 0;  // the target's RowsStamp before the cover
    } held_;
    // Fans drawn over a held cover of one colour (a light map's circles), held with it, and the
    // last such cover drawn.
    HeldFans heldFans_;
    SLastCover lastCover_;
    bool heldTouched_ = false;  // the draw under way writes or reads what the held one does
    // A whole picture drawn texel for pixel onto another by (one, 1 - source alpha), held back
    // until anything reads or changes either: in a dark level the next draw onto that picture is
    // the light map's multiply, texel for pixel too, and the two go in one pass. Where the light
    // map is black only the alpha of the first is kept, which is opaque where its texels are.
    struct SHeldOver {
        SoftSurface* target = nullptr;  // none held when null
        SoftSurface* source = nullptr;
    } over_;
    bool overTouched_ = false;  // the draw under way may be that multiply, else draws it first
    struct SLitBlocks {
        uint64_t rows = 0;  // the light map's RowsStamp they were found in; none is 0
        int width = 0, height = 0;
        int across = 0, down = 0;  // the rows they were found in
        soft::SBlockRuns runs;
        bool opaque = false;  // every pixel of the light map opaque
    } litBlocks_;
    uint64_t opaqueRows_ = 0;  // rows known to be wholly opaque, by their RowsStamp
    struct SOpaqueBut {
        uint64_t rows = 0;  // rows known opaque outside the box, by their RowsStamp
        Rect box{};
    } opaqueBut_;
    bool targetOwned_ = false;  // the draw under way has its target's own pixels in its rows
    const uint16_t* drawRuns_ = nullptr;  // FindDrawRuns' answer while runsFound_
    bool runsFound_ = false;
    Rasteriser heldRaster_;
    // Draws into a target that nothing read the last time they were held back (a view drawn into
    // a surface that is never shown), kept with the state and vertices each was drawn with and
    // the whole clear before them: drawn when something reads the target or changes what they
    // read, dropped when the target is covered first.
    struct SParkedDraw {
        PipelineState state;
        Primitive kind;
        int count, stride;
        const SoftVertexBuffer* in;  // the buffer its vertices lie in, if they still do
        const uint8_t* at;           // its vertices, in a buffer or in storage one gave up
        size_t offset;               // else of its vertices in the parked bytes
    };
    struct SParked {
        SoftSurface* target = nullptr;  // none held when null
        uint32_t clearArgb = 0;
        std::vector<SParkedDraw> draws;
        std::vector<uint8_t> bytes;
        std::vector<SoftSurface*> reads;           // the textures they read, watched
        std::vector<std::vector<uint8_t>> stores;  // vertex buffers' storage they read
    } parked_;
    std::vector<std::vector<uint8_t>> spareStores_;
    FrameRepeat repeat_;
    PipelineState head_;  // as the frame started
    int64_t pixelOps_ = 0;
    int64_t dropped_ = 0;  // held-back draws whose target was covered before anything read them
    int64_t coversRepeated_ = 0;  // held covers with fans whose rows already held them
};

}  // namespace
}  // namespace soft

std::unique_ptr<GfxDevice> CreateSoftwareDevice(const PresentParams& params) {
    return std::make_unique<soft::SoftDevice>(params);
}

void SoftDeviceHoldUnreadDraws(bool on) {
    soft::g_holdUnreadDraws = on;
}

int64_t SoftDeviceDrawsDropped(const GfxDevice& device) {
    const auto* soft = dynamic_cast<const soft::SoftDevice*>(&device);
    return soft ? soft->DrawsDropped() : 0;
}

int64_t SoftDevicePixelOps(const GfxDevice& device) {
    const auto* soft = dynamic_cast<const soft::SoftDevice*>(&device);
    return soft ? soft->PixelOps() : 0;
}

int64_t SoftDeviceCoversRepeated(const GfxDevice& device) {
    const auto* soft = dynamic_cast<const soft::SoftDevice*>(&device);
    return soft ? soft->CoversRepeated() : 0;
}

size_t SoftDeviceLoggedBytes(const GfxDevice& device) {
    const auto* soft = dynamic_cast<const soft::SoftDevice*>(&device);
    return soft ? soft->LoggedBytes() : 0;
}

}  // namespace gfx
