// Device textures with their 32-bit system copies, uploads, binding, render targets with
// their own depth-stencil, the render-target stack and the runner's built-in images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {
class Texture;
class Surface;
}  // namespace gfx

struct SDeviceTexture {
    SDeviceTexture* next = nullptr;
    uint32_t packedSize = 0;  // width-1 bits 0-12, height-1 bits 13-25, levels-1 bits 26-31
    uint32_t flags = 0;  // bit 0 target holds content not yet copied, bit 3 default, bit 4 managed
    gfx::Texture* texture = nullptr;
    gfx::Surface* renderSurface = nullptr;
    gfx::Surface* depthSurface = nullptr;
    int format = 0;
    std::vector<uint32_t> systemCopy;  // 0xAARRGGBB rows (16-bit rows for format 11)

    int Width() const { return static_cast<int>(packedSize & 0x1FFF) + 1; }
    int Height() const { return static_cast<int>((packedSize >> 13) & 0x1FFF) + 1; }
    int Levels() const { return static_cast<int>(packedSize >> 26) + 1; }
    uint32_t* Pixels() { return systemCopy.data(); }
};

constexpr uint32_t kTexFlagTargetDirty = 1u << 0;
constexpr uint32_t kTexFlagDefaultPool = 1u << 3;
constexpr uint32_t kTexFlagManagedPool = 1u << 4;

enum ETextureFormat : int {
    kTexFormatDefault = 0,
    kTexFormatA8R8G8B8 = 6,
    kTexFormatD32 = 7,
    kTexFormatD24S8 = 8,
    kTexFormatR16F = 9,
    kTexFormatR32F = 10,
    kTexFormatA4R4G4B4 = 11
};

// What the creators report for the texture table.
struct STextureInfo {
    int width = 0, height = 0, bitsPerPixel = 0, mipLevels = 0, format = 0, resourceType = -1,
        fileFormat = 0;
};

SDeviceTexture* GR_Texture_Create(int width, int height, int levels, uint32_t flags, int format);
SDeviceTexture* GR_Texture_CreateFromPixels(const uint32_t* pixels, int width, int height,
                                            STextureInfo* info);
SDeviceTexture* GR_Texture_Load(uint8_t* data, int size, STextureInfo* info, int format);
// While on, GR_Texture_Load keeps each image it decodes, by its file bytes, for the rest of the
// process, and decodes the same bytes only once: for a process that starts the same game many
// times over (the tests), where decoding its texture pages was most of a start's time.
void GR_Texture_KeepDecodedImages(bool keep);
bool GR_Texture_Upload(SDeviceTexture* texture, int level, int width, int height,
                       const void* pixels);
bool GR_Texture_UpdateRect(SDeviceTexture* texture, int x, int y, int width, int height);
void GR_Texture_CopyRenderTarget(SDeviceTexture* texture);
void GR_D3D_SetTexture(int stage, SDeviceTexture* texture);
void GR_Texture_Free(SDeviceTexture* texture);
void GR_Texture_FreeAll();
void GR_Texture_Flush(SDeviceTexture* texture);
int GR_Texture_MaxSize();
SDeviceTexture* GR_Texture_List();

bool GR_D3D_PushRenderTargets();
bool GR_D3D_PopRenderTarget();
void GR_D3D_PopAllRenderTargets();
bool GR_D3D_SetRenderTarget(int slot, SDeviceTexture* texture);
int GR_D3D_RenderTargetDepth();
// Cuts the stack to empty without restoring (frame end with a stack left unbalanced).
void GR_D3D_DropRenderTargets();
constexpr int kRenderTargetStackDepth = 8;

int GR_Texture_ChangesThisFrame();
void GR_Texture_ResetChangeCount();

// The table: a 32-bit count, then per image a 32-bit size and a 32-bit offset from its start.
void GR_Texture_SetBuiltinImages(const uint8_t* table);
SDeviceTexture* GR_Texture_LoadBuiltin(int index);
// The runner's own table of built-in images: 0-14 64 x 64 white shapes in the alpha channel
// (1-14 the particle shapes), 15 the 256 x 128 debug font, 16 a 64 x 64 emblem.
const uint8_t* GR_Texture_RunnerBuiltinTable();
// The debug font's glyph boxes {x, y, width, height} for characters 32 to 136.
const uint8_t* GR_Texture_DebugFontGlyphs();
