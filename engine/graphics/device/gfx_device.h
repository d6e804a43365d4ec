// The drawing device: the subset of a fixed-function 3D device that the graphics layer uses.
// Numbers of states, formats and primitive kinds follow the device convention the layer was
// written against, so the layer passes its values through unchanged.
#pragma once

#include <cstdint>
#include <memory>

namespace gfx {

enum class Result : int32_t { kOk = 0, kFail = -1, kDeviceLost = -2, kDeviceNotReset = -3 };

enum class Primitive : int {
    kPointList = 1,
    kLineList,
    kLineStrip,
    kTriangleList,
    kTriangleStrip,
    kTriangleFan
};

// Vertex layout bits (flexible vertex format codes).
constexpr uint32_t kFvfXyz = 0x002;
constexpr uint32_t kFvfXyzRhw = 0x004;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfDiffuse = 0x040;
constexpr uint32_t kFvfTex1 = 0x100;
int FvfVertexSize(uint32_t fvf);

enum class Format : int {
    kUnknown = 0,
    kA8R8G8B8 = 21,
    kX8R8G8B8 = 22,
    kA4R4G4B4 = 26,
    kD32 = 71,
    kD24S8 = 75,
    kD16 = 80,
};

// Render states the layer sets (device numbering).
enum RenderState : int {
    kRsZEnable = 7,
    kRsFillMode = 8,
    kRsShadeMode = 9,
    kRsZWriteEnable = 14,
    kRsAlphaTestEnable = 15,
    kRsSrcBlend = 19,
    kRsDestBlend = 20,
    kRsCullMode = 22,
    kRsZFunc = 23,
    kRsAlphaRef = 24,
    kRsAlphaFunc = 25,
    kRsAlphaBlendEnable = 27,
    kRsFogEnable = 28,
    kRsFogColor = 34,
    kRsFogTableMode = 35,
    kRsFogStart = 36,  // float bits
    kRsFogEnd = 37,    // float bits
    kRsRangeFogEnable = 48,
    kRsStencilEnable = 52,
    kRsStencilFail = 53,
    kRsStencilZFail = 54,
    kRsStencilPass = 55,
    kRsStencilFunc = 56,
    kRsStencilRef = 57,
    kRsStencilMask = 58,
    kRsStencilWriteMask = 59,
    kRsLighting = 137,
    kRsAmbient = 139,  // 0xAARRGGBB
    kRsFogVertexMode = 140,
    kRsColorWriteEnable = 168,
    kRsCount = 211,
};

enum Blend : uint32_t {
    kBlendZero = 1,
    kBlendOne,
    kBlendSrcColor,
    kBlendInvSrcColor,
    kBlendSrcAlpha,
    kBlendInvSrcAlpha,
    kBlendDestAlpha,
    kBlendInvDestAlpha,
    kBlendDestColor,
    kBlendInvDestColor,
    kBlendSrcAlphaSat,
    kBlendBothSrcAlpha,
    kBlendBothInvSrcAlpha
};
enum Cmp : uint32_t {
    kCmpNever = 1,
    kCmpLess,
    kCmpEqual,
    kCmpLessEqual,
    kCmpGreater,
    kCmpNotEqual,
    kCmpGreaterEqual,
    kCmpAlways
};
enum StencilOp : uint32_t {
    kStKeep = 1,
    kStZero,
    kStReplace,
    kStIncrSat,
    kStDecrSat,
    kStInvert,
    kStIncr,
    kStDecr
};
enum Cull : uint32_t { kCullNone = 1, kCullCw, kCullCcw };
enum FillMode : uint32_t { kFillPoint = 1, kFillWireframe, kFillSolid };
enum ShadeMode : uint32_t { kShadeFlat = 1, kShadeGouraud };
enum FogMode : uint32_t { kFogNone = 0, kFogExp, kFogExp2, kFogLinear };

enum SamplerState : int {
    kSampAddressU = 1,
    kSampAddressV = 2,
    kSampMagFilter = 5,
    kSampMinFilter = 6
};
enum TextureAddress : uint32_t { kAddressWrap = 1, kAddressMirror, kAddressClamp, kAddressBorder };
enum TextureFilter : uint32_t { kFilterNone = 0, kFilterPoint, kFilterLinear };

enum TextureStageState : int {
    kTssColorOp = 1,
    kTssColorArg1,
    kTssColorArg2,
    kTssAlphaOp,
    kTssAlphaArg1,
    kTssAlphaArg2
};
enum TextureOp : uint32_t { kTopSelectArg1 = 2, kTopModulate = 4 };
enum TextureArg : uint32_t { kTaDiffuse = 0, kTaTexture = 2 };

enum TransformKind : int { kTransformView = 2, kTransformProjection = 3, kTransformWorld = 256 };

constexpr uint32_t kClearTarget = 1;
constexpr uint32_t kClearZBuffer = 2;
constexpr uint32_t kClearStencil = 4;

constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kUsageDynamic = 0x200;
constexpr uint32_t kUsageWriteOnly = 0x8;
enum class Pool : int { kDefault = 0, kManaged = 1, kSystemMem = 2 };
constexpr uint32_t kLockDiscard = 0x2000;
constexpr uint32_t kLockNoOverwrite = 0x1000;

constexpr int kMaxTextureStages = 8;
constexpr int kMaxTextureSize = 4096;

// 4 x 4 floats, row-major, for row vectors (translation in elements 12 to 14).
struct Matrix {
    float m[16];
    static Matrix Identity();
};

// out := a x b (a applied first); out may not alias a or b.
void MultiplyMatrix(Matrix& out, const Matrix& a, const Matrix& b);

// Fixed-function lights and material (colours as red, green, blue, alpha in 0..1).
enum LightType : int { kLightPoint = 1, kLightDirectional = 3 };
struct Light {
    int type = kLightDirectional;
    float diffuse[4] = {};
    float position[3] = {};
    float direction[3] = {};  // the way the light travels
    float range = 0.0f;
    float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
};
struct Material {
    float diffuse[4] = {}, ambient[4] = {}, specular[4] = {}, emissive[4] = {};
    float power = 0.0f;
};
constexpr int kMaxLights = 8;

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Caps {
    uint32_t vertexShaderVersion = 0;
    uint32_t pixelShaderVersion = 0;
    bool fogTable = false;   // pixel fog
    bool fogVertex = false;  // vertex fog
    int numSimultaneousRTs = 1;
    int maxTextureWidth = kMaxTextureSize;
    int maxTextureHeight = kMaxTextureSize;
};

struct PresentParams {
    int backBufferWidth = 640;
    int backBufferHeight = 480;
    Format backBufferFormat = Format::kA8R8G8B8;
    Format depthStencilFormat = Format::kD24S8;
    bool autoDepthStencil = true;
    bool windowed = true;
    bool vsync = false;
    int multiSample = 0;
};

struct LockedRect {
    void* bits = nullptr;
    int pitch = 0;  // bytes per row
};

// Opaque resources: only the device that made them looks inside.
class Surface {
public:
    virtual ~Surface() = default;
    int Width() const { return width_; }
    int Height() const { return height_; }
    Format GetFormat() const { return format_; }

protected:
    Surface(int w, int h, Format f) : width_(w), height_(h), format_(f) {}

private:
    int width_, height_;
    Format format_;
};

class Texture {
public:
    virtual ~Texture() = default;
    int Width() const { return width_; }
    int Height() const { return height_; }
    Format GetFormat() const { return format_; }
    bool IsRenderTarget() const { return renderTarget_; }

protected:
    Texture(int w, int h, Format f, bool rt)
        : width_(w), height_(h), format_(f), renderTarget_(rt) {}

private:
    int width_, height_;
    Format format_;
    bool renderTarget_;
};

class VertexBuffer {
public:
    virtual ~VertexBuffer() = default;
    int SizeBytes() const { return size_; }

protected:
    explicit VertexBuffer(int size) : size_(size) {}

private:
    int size_;
};

// Vertex declarations: the layout of vertices in a script's own vertex format.
enum DeclType : uint8_t {
    kDeclFloat1 = 0,
    kDeclFloat2,
    kDeclFloat3,
    kDeclFloat4,
    kDeclColor,
    kDeclUbyte4,
    kDeclUnused = 17
};
enum DeclUsage : uint8_t {
    kDeclUsagePosition = 0,
    kDeclUsageBlendWeight,
    kDeclUsageBlendIndices,
    kDeclUsageNormal,
    kDeclUsagePSize,
    kDeclUsageTexcoord,
    kDeclUsageTangent,
    kDeclUsageBinormal,
    kDeclUsageTessFactor,
    kDeclUsagePositionT,
    kDeclUsageColor,
    kDeclUsageFog,
    kDeclUsageDepth,
    kDeclUsageSample
};
struct VertexElement {
    uint16_t offset = 0;
    DeclType type = kDeclFloat1;
    DeclUsage usage = kDeclUsagePosition;
    uint8_t usageIndex = 0;
};
int DeclTypeSize(DeclType type);

class VertexDeclaration {
public:
    virtual ~VertexDeclaration() = default;
};

// Receives each finished frame; the SDL presenter is one, tests use none.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    // Pixels are 0xAARRGGBB rows, pitch in bytes.
    virtual bool PresentFrame(const uint32_t* pixels, int width, int height, int pitch) = 0;
    // The same picture as the frame presented last; a presenter that still shows it may skip
    // the work.
    virtual bool PresentRepeat(const uint32_t* pixels, int width, int height, int pitch) {
        return PresentFrame(pixels, width, height, pitch);
    }
};

class GfxDevice {
public:
    virtual ~GfxDevice() = default;

    virtual Result Reset(const PresentParams& params) = 0;
    virtual Result TestCooperativeLevel() = 0;
    // Makes the device report itself lost (kDeviceLost) or waiting for a reset
    // (kDeviceNotReset) until the next Reset: what a display change does to a real device.
    virtual void MarkLost(Result state) = 0;
    virtual const Caps& GetCaps() const = 0;
    virtual bool CheckMultiSampleType(int samples) const = 0;
    virtual const PresentParams& GetPresentParams() const = 0;

    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    virtual Result Present() = 0;
    virtual void SetPresenter(FramePresenter* presenter) = 0;

    virtual Result SetViewport(const Viewport& vp) = 0;
    virtual Viewport GetViewport() const = 0;
    virtual Result SetTransform(TransformKind kind, const Matrix& m) = 0;
    virtual Result GetTransform(TransformKind kind, Matrix* out) const = 0;
    virtual Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
    // Per-vertex lighting while the lighting state is on: the material's emissive and ambient
    // (times the ambient state) plus each enabled light's diffuse times the vertex colour.
    virtual Result SetLight(int index, const Light& light) = 0;
    virtual Result LightEnable(int index, bool on) = 0;
    virtual Result SetMaterial(const Material& material) = 0;

    virtual Result SetRenderState(RenderState state, uint32_t value) = 0;
    virtual uint32_t GetRenderState(RenderState state) const = 0;
    virtual Result SetSamplerState(int stage, SamplerState state, uint32_t value) = 0;
    virtual uint32_t GetSamplerState(int stage, SamplerState state) const = 0;
    virtual Result SetTextureStageState(int stage, TextureStageState state, uint32_t value) = 0;

    virtual Texture* CreateTexture(int w, int h, int levels, uint32_t usage, Format format,
                                   Pool pool) = 0;
    virtual Surface* CreateRenderTarget(int w, int h, Format format, int multiSample) = 0;
    virtual Surface* CreateDepthStencilSurface(int w, int h, Format format, int multiSample) = 0;
    virtual void Release(Texture* texture) = 0;
    virtual void Release(Surface* surface) = 0;
    // Owned by the texture; valid until it is released.
    virtual Surface* GetSurfaceLevel(Texture* texture, int level) = 0;
    virtual Surface* GetBackBuffer() = 0;

    virtual Result LockRect(Texture* texture, int level, const Rect* rect, LockedRect* out) = 0;
    virtual Result UnlockRect(Texture* texture, int level) = 0;
    virtual Result LockRect(Surface* surface, const Rect* rect, LockedRect* out) = 0;
    virtual Result UnlockRect(Surface* surface) = 0;
    virtual Result UpdateTexture(Texture* source, Texture* destination) = 0;
    // Copies a region between colour surfaces, scaling with point or linear filtering.
    virtual Result StretchRect(Surface* source, const Rect* sourceRect, Surface* destination,
                               const Rect* destinationRect, TextureFilter filter) = 0;
    // Reads a colour surface into a caller's block of 0xAARRGGBB rows.
    virtual Result GetRenderTargetData(Surface* source, const Rect& rect, uint32_t* out,
                                       int pitchPixels) = 0;

    virtual Result SetRenderTarget(int slot, Surface* surface) = 0;
    virtual Surface* GetRenderTarget(int slot) = 0;
    virtual Result SetDepthStencilSurface(Surface* surface) = 0;
    virtual Surface* GetDepthStencilSurface() = 0;
    virtual Result SetTexture(int stage, Texture* texture) = 0;

    virtual VertexBuffer* CreateVertexBuffer(int bytes, uint32_t usage, uint32_t fvf,
                                             Pool pool) = 0;
    virtual void Release(VertexBuffer* buffer) = 0;
    virtual Result Lock(VertexBuffer* buffer, int offset, int size, void** out, uint32_t flags) = 0;
    virtual Result Unlock(VertexBuffer* buffer) = 0;
    // A fixed layout code; clears any vertex declaration.
    virtual Result SetFVF(uint32_t fvf) = 0;
    virtual VertexDeclaration* CreateVertexDeclaration(const VertexElement* elements,
                                                       int count) = 0;
    virtual void Release(VertexDeclaration* declaration) = 0;
    // Vertices are read by the declaration until the next SetFVF.
    virtual Result SetVertexDeclaration(VertexDeclaration* declaration) = 0;
    virtual Result SetStreamSource(VertexBuffer* buffer, int offsetBytes, int stride) = 0;
    virtual Result DrawPrimitive(Primitive kind, int startVertex, int primitiveCount) = 0;
    // Draws straight from caller memory (tests and one-off drawing).
    virtual Result DrawPrimitiveUP(Primitive kind, int primitiveCount, const void* vertices,
                                   int stride) = 0;
};

// The reference backend: the software rasteriser.
std::unique_ptr<GfxDevice> CreateSoftwareDevice(const PresentParams& params);
// Draws, clears and copies the software device has carried out (those of a frame that repeats
// the last one are skipped); 0 for another device.
int64_t SoftDevicePixelOps(const GfxDevice& device);
// Whether the software device holds back the draws into a render target that nothing read
// the last time, and the circles drawn over a picture's cover of one colour (on by default; the
// pixels read are the same either way).
void SoftDeviceHoldUnreadDraws(bool on);
// The draws so held back that were never drawn: their target was covered before any read.
int64_t SoftDeviceDrawsDropped(const GfxDevice& device);
// The covers so held with their circles that were not drawn: the picture's rows held what they
// draw.
int64_t SoftDeviceCoversRepeated(const GfxDevice& device);

// Vertices for a primitive count of a kind, the inverse of the batcher's count rule.
int VerticesForPrimitives(Primitive kind, int count);

}  // namespace gfx
