// Device textures, their system copies and uploads, binding, render targets and the stack
// of pushed targets, and the built-in images.
#include "engine/graphics/device/device_texture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/png_io.h"
#include "engine/graphics/device/quad_cull.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/platform/console_log.h"

namespace {

// Pairs each device texture with a system copy of its pixels, sends that copy to the device, and
// tracks which textures are render targets. Creating and loading link a texture into one list;
// uploads then copy straight into managed textures and go through a staging texture for the
// others. A render target is drawn into a surface of its own: setting it marks the texture dirty,
// and binding the texture later first resolves that surface into it. The list, the target stack
// and the current targets hold plain pointers, so freeing a texture has to clear it from all of
// them.
struct SRenderTargetEntry {
    gfx::Surface* surfaces[4] = {};
    gfx::Surface* depth = nullptr;
    SDeviceTexture* textures[4] = {};
};

struct STextureModule {
    SDeviceTexture* list = nullptr;
    SRenderTargetEntry stack[kRenderTargetStackDepth];
    // Number of pushed entries, and so the index of the next one to fill.
    int depth = 0;
    // Kept beside the device's own surfaces so that a push can save the texture too and a pop can
    // mark it dirty again.
    SDeviceTexture* currentTarget[4] = {};
    // One value shared by all stages: binding A to stage 0 and B to stage 1 in turn counts a
    // change at each call.
    gfx::Texture* lastBound = nullptr;
    int changes = 0;
    const uint8_t* builtinTable = nullptr;
};

STextureModule g_tex;

// A kept entry with decoded false remembers a failure, so the same bad bytes are not tried again.
struct SDecodedImage {
    bool decoded = false;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
bool g_keepDecoded = false;
std::unordered_map<std::string, SDecodedImage> g_decodedImages;  // by the image file's bytes

// The image file's pixels, from the kept images when they hold them; null when undecodable.
const SDecodedImage* DecodeImage(const uint8_t* data, size_t size, SDecodedImage& own) {
    // With keeping off, the result points into the caller's own, which must outlive its use.
    SDecodedImage* image = &own;
    if (g_keepDecoded) {
        // The key is a copy of the whole file. Elements of an unordered_map stay in place when
        // others are added, so the returned pointer holds until the kept images are cleared.
        auto [at, added] =
            g_decodedImages.try_emplace(std::string(reinterpret_cast<const char*>(data), size));
        if (!added) return at->second.decoded ? &at->second : nullptr;
        image = &at->second;
    }
    image->decoded = gfx::DecodePng(data, size, image->pixels, image->width, image->height);
    return image->decoded ? image : nullptr;
}

// Sizes are stored less one so that 8192 fits in 13 bits: 640 by 480 with one level packs to 639 |
// 479 << 13, which is 0x3BE27F. A larger size would spill into the next field. A level count of 0
// is stored as one level.
uint32_t PackSize(int w, int h, int levels) {
    return static_cast<uint32_t>(w - 1) | static_cast<uint32_t>(h - 1) << 13 |
           static_cast<uint32_t>(std::max(levels, 1) - 1) << 26;
}

int RoundPow2(int v) {
    // Doubles from 1 until it reaches v, so 100 gives 128, 128 stays as it is, and 0 or less gives
    // 1. Doubling ends at the device limit, so a request beyond it comes back smaller than asked.
    int p = 1;
    while (p < v && p < gfx::kMaxTextureSize)
        p *= 2;
    return p;
}

bool DeviceFormat(int code, gfx::Format& out) {
    switch (code) {
        case kTexFormatDefault:
        case kTexFormatA8R8G8B8:
            out = gfx::Format::kA8R8G8B8;
            return true;
        case kTexFormatA4R4G4B4:
            out = gfx::Format::kA4R4G4B4;
            return true;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:  // block-compressed: not drawn by this device
        case kTexFormatD32:
        case kTexFormatD24S8:
        case kTexFormatR16F:
        case kTexFormatR32F:
            return false;
        default:
            // Any other code is taken as a device format value already and passes through by
            // number.
            out = static_cast<gfx::Format>(code);
            return true;
    }
}

// Sets the row pitch of the system copy. The buffer has four bytes a pixel for either format, so a
// 16-bit texture fills only its first half.
int BytesPerPixel(const SDeviceTexture* t) {
    return t->format == kTexFormatA4R4G4B4 ? 2 : 4;
}

void Link(SDeviceTexture* t) {
    t->next = g_tex.list;
    g_tex.list = t;
}

void Unlink(SDeviceTexture* t) {
    // Walks the links rather than the nodes, so removing the head needs no special case. A texture
    // that is not in the list changes nothing.
    for (SDeviceTexture** p = &g_tex.list; *p; p = &(*p)->next)
        if (*p == t) {
            *p = t->next;
            return;
        }
}

void FillInfo(STextureInfo* info, int w, int h, int bits, int format) {
    if (info) *info = {w, h, bits, 0, format, -1, format};
}

// Copies rows of the system copy into a locked device texture.
bool CopyRowsToDevice(gfx::GfxDevice* d, gfx::Texture* dst, const SDeviceTexture* t, int x, int y,
                      int w, int h) {
    // The rectangle is not clipped here, so callers must pass one that lies inside the texture.
    gfx::Rect r{x, y, x + w, y + h};
    gfx::LockedRect lr;
    if (d->LockRect(dst, 0, &r, &lr) != gfx::Result::kOk) return false;
    int bpp = BytesPerPixel(t);
    const uint8_t* src = reinterpret_cast<const uint8_t*>(t->systemCopy.data());
    size_t srcPitch = static_cast<size_t>(t->Width()) * bpp;
    // The locked bits begin at the rectangle's corner, while the source is the whole image and
    // needs the offset. For x 8, y 2 in a 64-wide 32-bit texture, the first source byte is 2 * 256
    // + 8 * 4 = 544.
    for (int row = 0; row < h; ++row)
        std::memcpy(static_cast<uint8_t*>(lr.bits) + static_cast<size_t>(row) * lr.pitch,
                    src + (static_cast<size_t>(y + row)) * srcPitch + static_cast<size_t>(x) * bpp,
                    static_cast<size_t>(w) * bpp);
    return d->UnlockRect(dst, 0) == gfx::Result::kOk;
}

// Non-lockable textures are filled through a staging texture of the same size.
bool UploadThroughStaging(gfx::GfxDevice* d, SDeviceTexture* t) {
    // Made and released on each call, so even a one-texel change costs a full-size copy.
    gfx::Texture* staging = d->CreateTexture(t->Width(), t->Height(), 1, 0, t->texture->GetFormat(),
                                             gfx::Pool::kSystemMem);
    if (!staging) {
        RunnerConsole().Output("Failed CreateTexture on SystemMem\n");
        return false;
    }
    bool ok = CopyRowsToDevice(d, staging, t, 0, 0, t->Width(), t->Height()) &&
              d->UpdateTexture(staging, t->texture) == gfx::Result::kOk;
    d->Release(staging);
    return ok;
}

}  // namespace

SDeviceTexture* GR_Texture_List() {
    return g_tex.list;
}
int GR_Texture_MaxSize() {
    return gfx::kMaxTextureSize;
}
int GR_Texture_ChangesThisFrame() {
    return g_tex.changes;
}
void GR_Texture_ResetChangeCount() {
    g_tex.changes = 0;
}
int GR_D3D_RenderTargetDepth() {
    return g_tex.depth;
}

// Bit 0 of flags asks for a render target, which keeps its exact size. Any other texture is
// rounded up to powers of two: 100 by 60 becomes 128 by 64, so callers must read the size back
// from the texture. Returns null on failure, with nothing left linked.
SDeviceTexture* GR_Texture_Create(int width, int height, int levels, uint32_t flags, int format) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d) return nullptr;
    bool target = (flags & 1) != 0;
    if (!target) {
        // Rounding starts at 1, so an empty request still gets a texture of one texel.
        width = RoundPow2(width);
        height = RoundPow2(height);
    } else if (width > 8192 || height > 8192) {
        return nullptr;  // beyond what the packed size holds
    }
    gfx::Format df;
    // An empty render target is one the device cannot make.
    if (!DeviceFormat(format, df) || width < 1 || height < 1) {
        RunnerConsole().Output("CreateTexture failed - %08x\n", 0x8876086Cu);
        return nullptr;
    }
    auto* t = new SDeviceTexture;
    t->packedSize = PackSize(width, height, levels);
    t->format = format;
    t->systemCopy.assign(static_cast<size_t>(width) * height + 4, 0);
    bool plain = GR_D3D_State().usePlainInterface;
    bool failed = false;
    // A target needs a texture to sample, a surface to draw into with the chosen antialiasing, and
    // a depth surface with the same size and antialiasing. Each is tried only when the one before
    // it was made, so a missing depth surface tells of a failure at any step.
    if (target) {
        t->texture =
            d->CreateTexture(width, height, 1, gfx::kUsageRenderTarget, df, gfx::Pool::kDefault);
        int aa = GR_D3D_State().antialias;
        if (t->texture) t->renderSurface = d->CreateRenderTarget(width, height, df, aa);
        if (t->renderSurface)
            t->depthSurface = d->CreateDepthStencilSurface(
                width, height, d->GetPresentParams().depthStencilFormat, aa);
        failed = !t->depthSurface;
        t->flags = kTexFlagDefaultPool;
    } else {
        t->texture = d->CreateTexture(width, height, 1, 0, df,
                                      plain ? gfx::Pool::kManaged : gfx::Pool::kDefault);
        failed = !t->texture;
        // Later uploads choose between a direct lock and staging by this flag.
        t->flags = plain ? kTexFlagManagedPool : kTexFlagDefaultPool;
    }
    // The texture is not in the list yet, so it is taken apart here and not through
    // GR_Texture_Free.
    if (failed) {
        RunnerConsole().Output("CreateTexture failed - %08x\n", 0x8876017Cu);
        if (t->renderSurface) d->Release(t->renderSurface);
        if (t->texture) d->Release(t->texture);
        delete t;
        return nullptr;
    }
    // A plain texture renders into its own level 0. Elsewhere, renderSurface differing from level
    // 0 is what tells a render target with a separate surface.
    if (!t->renderSurface) t->renderSurface = d->GetSurfaceLevel(t->texture, 0);
    Link(t);
    return t;
}

SDeviceTexture* GR_Texture_CreateFromPixels(const uint32_t* pixels, int width, int height,
                                            STextureInfo* info) {
    SDeviceTexture* t = GR_Texture_Create(width, height, 1, 0, kTexFormatA8R8G8B8);
    if (!t) return nullptr;
    // Reports the rounded size of the texture, not that of the pixels passed in. The pixels go to
    // the top left corner.
    FillInfo(info, t->Width(), t->Height(), 32, kTexFormatA8R8G8B8);
    GR_Texture_Upload(t, 0, width, height, pixels);
    return t;
}

void GR_Texture_KeepDecodedImages(bool keep) {
    g_keepDecoded = keep;
    // Textures already loaded are unaffected, since each has its own copy of the pixels.
    if (!keep) g_decodedImages.clear();
}

// Takes a raw image with a 16-byte header or an image file. A raw image goes through
// GR_Texture_Create and is rounded to powers of two; an image file keeps its exact size. The data
// must be writable, because raw pixels are converted in place.
SDeviceTexture* GR_Texture_Load(uint8_t* data, int size, STextureInfo* info, int format) {
    if (!data || size <= 0) return nullptr;
    if (size >= 16 && std::memcmp(data, "RAW ", 4) == 0) {
        uint32_t header[4];
        std::memcpy(header, data, 16);
        // The header words are tag, width, height and kind, where kind 0 has 32-bit pixels and
        // kind 1 has 16-bit ones. A width or height of 2^31 or more turns negative here and is
        // refused below.
        int w = static_cast<int>(header[1]), h = static_cast<int>(header[2]);
        uint32_t kind = header[3];
        if (kind > 1 || w < 1 || h < 1 || w > 8192 || h > 8192) return nullptr;
        int bpp = kind == 0 ? 4 : 2;
        if (static_cast<int64_t>(w) * h * bpp > size - 16) return nullptr;  // truncated image
        uint8_t* px = data + 16;
        int fmt = kind == 0 ? kTexFormatA8R8G8B8 : kTexFormatA4R4G4B4;
        if (kind == 0) {
            // Swaps the first and third byte of each pixel to reach the 0xAARRGGBB order of the
            // system copy. Loading the same buffer a second time would swap them back.
            for (int64_t i = 0; i < static_cast<int64_t>(w) * h; ++i)
                std::swap(px[i * 4], px[i * 4 + 2]);
        } else {
            for (int64_t i = 0; i < static_cast<int64_t>(w) * h; ++i) {
                uint16_t v;
                std::memcpy(&v, px + i * 2, 2);
                // Reverses the four nibbles: 0x1234 becomes 0x4321.
                v = static_cast<uint16_t>((v & 0xF) << 12 | (v & 0xF0) << 4 | (v & 0xF00) >> 4 |
                                          (v >> 12));
                std::memcpy(px + i * 2, &v, 2);
            }
        }
        // Gives the size from the header, before GR_Texture_Create rounds it, and is filled even
        // when the creation then fails.
        FillInfo(info, w, h, kind == 0 ? 32 : 16, fmt);
        SDeviceTexture* t = GR_Texture_Create(w, h, 0, 0, fmt);
        if (t) GR_Texture_Upload(t, 0, w, h, px);
        return t;
    }
    // An image file, at its own size.
    gfx::GfxDevice* d = GR_D3D_Device();
    SDecodedImage own;
    const SDecodedImage* image = d ? DecodeImage(data, static_cast<size_t>(size), own) : nullptr;
    if (!image) return nullptr;
    const std::vector<uint32_t>& pixels = image->pixels;
    const int w = image->width, h = image->height;
    if (w > gfx::kMaxTextureSize || h > gfx::kMaxTextureSize) return nullptr;
    (void)format;
    bool plain = GR_D3D_State().usePlainInterface;
    auto* t = new SDeviceTexture;
    t->packedSize = PackSize(w, h, 1);
    t->format = kTexFormatA8R8G8B8;
    // Room for the padding first: a page is megabytes, and growing it would copy it again.
    t->systemCopy.reserve(pixels.size() + 4);
    t->systemCopy.assign(pixels.begin(), pixels.end());
    t->systemCopy.resize(pixels.size() + 4, 0);
    t->texture = d->CreateTexture(w, h, 1, 0, gfx::Format::kA8R8G8B8,
                                  plain ? gfx::Pool::kManaged : gfx::Pool::kDefault);
    // As the image-file reader describes it: depth 1 (a flat image), a texture (3) from a PNG (3).
    if (info) *info = {w, h, 1, 1, kTexFormatA8R8G8B8, 3, 3};
    Link(t);
    // Without a device texture the load still succeeds: the system copy is there, and the upload
    // and bind functions test for a null texture.
    if (t->texture) {
        t->renderSurface = d->GetSurfaceLevel(t->texture, 0);
        t->flags = plain ? kTexFlagManagedPool : kTexFlagDefaultPool;
        if (plain)
            CopyRowsToDevice(d, t->texture, t, 0, 0, w, h);
        else
            UploadThroughStaging(d, t);
    }
    return t;
}

// Fills the system copy first and then sends the whole texture, so a false result can still leave
// new pixels in the copy.
bool GR_Texture_Upload(SDeviceTexture* t, int level, int width, int height, const void* pixels) {
    if (!t || !pixels || width < 1 || height < 1) return false;
    // Rows wider than the texture are cut to it; each still starts at its own place.
    const size_t sourcePitch = static_cast<size_t>(width) * 4;
    width = std::min(width, t->Width());
    height = std::min(height, t->Height());
    uint8_t* copy = reinterpret_cast<uint8_t*>(t->systemCopy.data());
    if (t->format == kTexFormatA4R4G4B4) {
        std::memcpy(copy, pixels, static_cast<size_t>(width) * height * 2);
    } else {
        // Goes row by row because the widths can differ: a 100-wide image in a 128-wide texture
        // copies 400 bytes a row and steps 512. Texels outside the image keep what they held.
        for (int y = 0; y < height; ++y)
            std::memcpy(copy + static_cast<size_t>(y) * t->Width() * 4,
                        static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * sourcePitch,
                        static_cast<size_t>(width) * 4);
    }
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || !t->texture || level != 0) return false;
    if (t->flags & kTexFlagManagedPool)
        return CopyRowsToDevice(d, t->texture, t, 0, 0, t->Width(), t->Height());
    return UploadThroughStaging(d, t);
}

// Sends pixels already changed in the system copy. An empty or fully outside rectangle counts as
// success.
bool GR_Texture_UpdateRect(SDeviceTexture* t, int x, int y, int width, int height) {
    if (!t || t->systemCopy.empty()) return false;
    if (!t->texture) return true;
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d) return false;
    // Cuts the rectangle to the texture: x -10 with width 30 leaves columns 0 to 19. The staging
    // path uses the result only to see whether there is anything to send, and then sends the whole
    // texture.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(t->Width(), x + width), y1 = std::min(t->Height(), y + height);
    if (x1 <= x0 || y1 <= y0) return true;
    if (t->flags & kTexFlagManagedPool)
        return CopyRowsToDevice(d, t->texture, t, x0, y0, x1 - x0, y1 - y0);
    return UploadThroughStaging(d, t);
}

void GR_Texture_CopyRenderTarget(SDeviceTexture* t) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || !t || !t->texture) return;
    gfx::Surface* level0 = d->GetSurfaceLevel(t->texture, 0);
    if (t->renderSurface && level0 && t->renderSurface != level0)
        d->StretchRect(t->renderSurface, nullptr, level0, nullptr, gfx::kFilterLinear);
    // Cleared for a plain texture too, where drawing went straight into level 0 and nothing needs
    // copying.
    t->flags &= ~kTexFlagTargetDirty;
}

void GR_D3D_SetTexture(int stage, SDeviceTexture* t) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || stage < 0 || stage > 8) return;
    // Must come before the bind, or sampling would show the texture without its latest drawing. A
    // null texture unbinds the stage.
    if (t && (t->flags & kTexFlagTargetDirty)) GR_Texture_CopyRenderTarget(t);
    gfx::Texture* dt = t ? t->texture : nullptr;
    d->SetTexture(stage, dt);
    if (dt != g_tex.lastBound) {
        g_tex.lastBound = dt;
        ++g_tex.changes;
    }
}

void GR_Texture_Free(SDeviceTexture* t) {
    if (!t) return;
    // Every pointer to the texture has to go before the delete: first the batch, then the stack
    // and current targets, then the device's bindings, and last the list.
    GR_D3D_BatchForgetTexture(t);
    for (int i = 0; i < g_tex.depth; ++i)
        for (auto& tex : g_tex.stack[i].textures)
            if (tex == t) tex = nullptr;
    for (auto& cur : g_tex.currentTarget)
        if (cur == t) cur = nullptr;
    gfx::GfxDevice* d = GR_D3D_Device();
    if (d) {
        gfx::Surface* level0 = t->texture ? d->GetSurfaceLevel(t->texture, 0) : nullptr;
        // A surface still held by a pushed entry is forgotten there too.
        for (int i = 0; i < g_tex.depth; ++i) {
            auto& e = g_tex.stack[i];
            for (auto& s : e.surfaces)
                if (s && (s == t->renderSurface || s == level0)) s = nullptr;
            if (e.depth && e.depth == t->depthSurface) e.depth = nullptr;
        }
        if (d->GetRenderTarget(0) == t->renderSurface || d->GetRenderTarget(0) == level0) {
            d->SetRenderTarget(0, d->GetBackBuffer());
            GR_D3D_QuadCullStale();  // with no flush before it
        }
        if (t->depthSurface && d->GetDepthStencilSurface() == t->depthSurface)
            d->SetDepthStencilSurface(nullptr);
        // Level 0 belongs to the texture and goes with it, so only a separate surface is released
        // on its own.
        if (t->renderSurface && t->renderSurface != level0) d->Release(t->renderSurface);
        if (t->depthSurface) d->Release(t->depthSurface);
        if (t->texture) d->Release(t->texture);
        // A later texture could get the same address, and its first bind would then not count as a
        // change.
        if (g_tex.lastBound == t->texture) g_tex.lastBound = nullptr;
    }
    Unlink(t);
    delete t;
}

void GR_Texture_FreeAll() {
    // Each call unlinks the head, which is what moves the loop on.
    while (g_tex.list)
        GR_Texture_Free(g_tex.list);
}

void GR_Texture_Flush(SDeviceTexture*) {}

// Saves the targets without changing them or flushing; the new ones are set afterwards. Returns
// false when the stack is full, and then there must be no matching pop.
bool GR_D3D_PushRenderTargets() {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || g_tex.depth >= kRenderTargetStackDepth) return false;
    SRenderTargetEntry& e = g_tex.stack[g_tex.depth];
    int slots = GR_D3D_State().renderTargetCount;
    for (int i = 0; i < 4; ++i) {
        e.surfaces[i] = i < slots ? d->GetRenderTarget(i) : nullptr;
        e.textures[i] = i < slots ? g_tex.currentTarget[i] : nullptr;
    }
    e.depth = d->GetDepthStencilSurface();
    ++g_tex.depth;
    return true;
}

bool GR_D3D_PopRenderTarget() {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || g_tex.depth == 0) return false;
    // Batched vertices belong to the target being left, so they are drawn before it changes.
    GR_D3D_FlushBatch();
    --g_tex.depth;
    SRenderTargetEntry& e = g_tex.stack[g_tex.depth];
    bool ok = true;
    int slots = GR_D3D_State().renderTargetCount;
    for (int i = 0; i < slots; ++i) {
        gfx::Surface* s = e.surfaces[i];
        if (i == 0 && !s) s = d->GetBackBuffer();  // its target was freed meanwhile
        if (d->SetRenderTarget(i, s) != gfx::Result::kOk) ok = false;
        g_tex.currentTarget[i] = e.textures[i];
        // Drawing may go on in the restored target, so its next bind has to resolve it again.
        if (e.textures[i]) e.textures[i]->flags |= kTexFlagTargetDirty;
    }
    if (d->SetDepthStencilSurface(e.depth) != gfx::Result::kOk) ok = false;
    // GR_Texture_Free looks only at entries below the depth, so a popped one must not keep
    // pointers.
    e = SRenderTargetEntry{};
    return ok;
}

void GR_D3D_PopAllRenderTargets() {
    // A pop that the device refuses still lowers the depth, so the loop goes on. Without a device
    // the depth stays as it is, and only the break ends the loop.
    while (g_tex.depth > 0)
        if (!GR_D3D_PopRenderTarget() && !GR_D3D_Device()) break;
}

void GR_D3D_DropRenderTargets() {
    for (auto& e : g_tex.stack)
        e = SRenderTargetEntry{};
    g_tex.depth = 0;
}

bool GR_D3D_SetRenderTarget(int slot, SDeviceTexture* t) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || !t) return false;
    GR_D3D_FlushBatch();
    if (slot < 0 || slot >= GR_D3D_State().renderTargetCount) return false;
    bool ok = d->SetRenderTarget(slot, t->renderSurface) == gfx::Result::kOk;
    if (slot == 0) ok = d->SetDepthStencilSurface(t->depthSurface) == gfx::Result::kOk;
    g_tex.currentTarget[slot] = t;
    // From here the texture is behind its surface until the next bind or copy.
    t->flags |= kTexFlagTargetDirty;
    return ok;
}

void GR_Texture_SetBuiltinImages(const uint8_t* table) {
    // Only the pointer is kept, so the table must stay in memory for as long as images are loaded
    // from it.
    g_tex.builtinTable = table;
}

SDeviceTexture* GR_Texture_LoadBuiltin(int index) {
    const uint8_t* table = g_tex.builtinTable;
    uint32_t count = 0;
    if (table) std::memcpy(&count, table, 4);
    // A missing table or an index out of range ends in GR_Texture_Load with no data, which returns
    // null.
    if (!table || index < 0 || static_cast<uint32_t>(index) >= count)
        return GR_Texture_Load(nullptr, 0, nullptr, 0);
    uint32_t size, offset;
    // Entry 2, for example, has its size at byte 20 and its offset at byte 24.
    std::memcpy(&size, table + 4 + index * 8, 4);
    std::memcpy(&offset, table + 8 + index * 8, 4);
    // Loading may rewrite a raw image in place; the table stays untouched.
    std::vector<uint8_t> bytes(table + offset, table + offset + size);
    return GR_Texture_Load(bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
}
