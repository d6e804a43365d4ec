// The texture table, the page-entry handle table and the texture-page chunk reader.
#include "engine/texture/texture_table.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/form/form_layout.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/gfx_device.h"
#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"

namespace {

// The table and its entry records are the runner's own memory: the capacity is the count.
STextureEntry** g_entries = nullptr;
// A texture id is an index into g_entries, from 0 to g_count - 1. The count only grows until
// FreeAllEntries, so a freed id stays in the table as an idle record.
int g_count = 0;
// The position here is the handle less kPageHandleBase. Entries are never removed singly, since
// that would shift the handles after them.
std::vector<TexturePageEntry*> g_pageHandles;
// The way back from entry to handle, which lets TexturePage_Handle give a repeated entry its first
// handle without searching the list.
std::unordered_map<TexturePageEntry*, int64_t> g_pageHandleOf;
// Texture id of each page in chunk order, -1 until its image is loaded.
std::vector<int> g_pageIds;

// Copies the bytes because offsets from the data need not be aligned for a direct 32-bit read.
uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// PNG stores its numbers high byte first: 00 00 01 00 reads as 256.
uint32_t ReadU32BigEndian(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Releases records and lists but not the device textures they point to, so Texture_Shutdown has to
// free those before calling this.
void FreeAllEntries() {
    for (int i = 0; i < g_count; ++i)
        MemoryManager_Release(g_entries[i]);
    MemoryManager_Release(g_entries);
    g_entries = nullptr;
    g_count = 0;
    g_pageHandles.clear();
    g_pageHandleOf.clear();
    g_pageIds.clear();
}

// Marks the record in use even when device is null. A failed load therefore still yields an id
// that exists, and callers that care must test Texture_GetDeviceTexture.
int Fill(int id, SDeviceTexture* device, int width, int height, float texelW, float texelH) {
    STextureEntry* e = g_entries[id];
    e->deviceTexture = device;
    e->width = static_cast<int16_t>(width);
    e->height = static_cast<int16_t>(height);
    e->texelWidth = texelW;
    e->texelHeight = texelH;
    e->inUse = true;
    return id;
}

// Checks the PNG signature and header before decoding, so a header that claims more pixels
// than a texture may hold is refused before anything is allocated for it.
bool CheckPngHeader(const uint8_t* data, size_t size, const char*& why) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data and 4
    // checksum. Passing this makes the fixed offsets below readable.
    if (size < 33 || std::memcmp(data, kSignature, 8) != 0) {
        why = "not a PNG image";
        return false;
    }
    if (ReadU32BigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        why = "PNG header missing";
        return false;
    }
    uint32_t w = ReadU32BigEndian(data + 16), h = ReadU32BigEndian(data + 20);
    // Compared unsigned, so a huge width such as 0xFFFFFFFF is refused as too large instead of
    // passing as a negative number.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(gfx::kMaxTextureSize) ||
        h > static_cast<uint32_t>(gfx::kMaxTextureSize)) {
        why = "PNG size out of range";
        return false;
    }
    return true;
}

}  // namespace

// Returns the lowest idle id, so an id kept after Texture_Free may later name another texture. The
// record stays idle until Fill marks it; a second call before that would return the same id.
int Texture_AllocEntry() {
    for (int i = 0; i < g_count; ++i)
        if (!g_entries[i]->inUse) return i;
    // Only the array of pointers may move here; the records stay put, so an STextureEntry pointer
    // remains valid while the table grows.
    MEM_RESIZE(g_entries, static_cast<size_t>(g_count + 1) * sizeof(STextureEntry*));
    g_entries[g_count] = static_cast<STextureEntry*>(MEM_ALLOC_CLEAR(sizeof(STextureEntry)));
    return g_count++;
}

int Texture_CreateEmpty(int width, int height, bool renderTarget) {
    SDeviceTexture* t = GR_Texture_Create(width, height, 1, renderTarget ? 1 : 0, 6);
    float tw = 1, th = 1;
    // Texel size follows the device texture's real size, which may differ from the size asked for.
    // Without a texture it stays 1.
    if (t) {
        tw = 1.0f / static_cast<float>(t->Width());
        th = 1.0f / static_cast<float>(t->Height());
    }
    return Fill(Texture_AllocEntry(), t, width, height, tw, th);
}

int Texture_CreateFromDevice(SDeviceTexture* deviceTexture, int width, int height) {
    // Here the texel size comes from the caller's numbers, not from deviceTexture, so width and
    // height must not be 0.
    return Fill(Texture_AllocEntry(), deviceTexture, width, height,
                1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
}

int Texture_Create(int width, int height, const uint8_t* data, int size) {
    STextureInfo info;
    SDeviceTexture* t = nullptr;
    // The byte count decides the format: 16 by 8 with 512 bytes is taken as raw 32-bit pixels,
    // while 300 bytes for the same size go to the image loader.
    if (width >= 0 && height >= 0 && static_cast<int64_t>(width) * height * 4 == size) {
        // An empty image still gets the device's smallest texture, as any raw image its own.
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);  // aligned copy
        if (data && size > 0) std::memcpy(pixels.data(), data, static_cast<size_t>(size));
        t = GR_Texture_CreateFromPixels(pixels.data(), width, height, &info);
    } else if (data && size > 0) {
        std::vector<uint8_t> copy(data, data + size);  // the loader may rewrite raw images
        t = GR_Texture_Load(copy.data(), size, &info, 6);
    }
    // The entry keeps the caller's width and height, but its texel size follows what was actually
    // made, as reported in info.
    float tw = info.width > 0 ? 1.0f / static_cast<float>(info.width) : 1.0f;
    float th = info.height > 0 ? 1.0f / static_cast<float>(info.height) : 1.0f;
    return Fill(Texture_AllocEntry(), t, width, height, tw, th);
}

int Texture_CreateFromData(const uint8_t* data, int size, uint32_t flags) {
    (void)flags;  // the page flag asks for nothing on this device
    STextureInfo info;
    // Loading from a copy leaves the caller's bytes alone; Texture_LoadChunk passes a pointer
    // straight into the form data.
    std::vector<uint8_t> copy(data, data + size);
    SDeviceTexture* t = GR_Texture_Load(copy.data(), size, &info, 6);
    float tw = info.width > 0 ? 1.0f / static_cast<float>(info.width) : 1.0f;
    float th = info.height > 0 ? 1.0f / static_cast<float>(info.height) : 1.0f;
    return Fill(Texture_AllocEntry(), t, info.width, info.height, tw, th);
}

int Texture_CreateFromAlpha(int width, int height, const uint8_t* alpha) {
    uint32_t* pixels = nullptr;
    const int64_t count = int64_t{width} * height;
    // The count is held in 64 bits so that a large width times height is measured against the
    // block limit before it sizes an allocation.
    if (alpha && width > 0 && height > 0 && count * 4 <= int64_t{kMemoryMaxBlockSize}) {
        pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(count) * 4));
        // White with the given coverage: an alpha of 0x80 becomes 0x80FFFFFF.
        for (int64_t i = 0; i < count; ++i)
            pixels[i] = uint32_t{alpha[i]} << 24 | 0x00FFFFFFu;
    }
    // The entry is made even when there are no pixels; the failure branch below then frees it,
    // leaving the id idle for reuse.
    const int id = Texture_CreateEmpty(width, height, false);
    const bool uploaded =
        pixels && GR_Texture_Upload(Texture_GetDeviceTexture(id), 0, width, height, pixels);
    MemoryManager_Release(pixels);
    if (!uploaded) {
        Texture_Free(id);
        return -1;
    }
    return id;
}

int Texture_Count() {
    return g_count;
}

// The gate for lookups by id: null for an id out of range or idle. The parameter is 64-bit so that
// a large value is not cut down to some valid id.
STextureEntry* Texture_Entry(int64_t id) {
    if (id < 0 || id >= g_count) return nullptr;
    STextureEntry* e = g_entries[id];
    return e->inUse ? e : nullptr;
}

bool Texture_Exists(int64_t id) {
    return Texture_Entry(id) != nullptr;
}

float Texture_GetWidth(int64_t id) {
    STextureEntry* e = Texture_Entry(id);
    // Gives the part of the device texture the image covers: 100 pixels on a texture 128 wide give
    // 0.78125, an exact fit gives 1. An unknown id also gives 1.
    return e ? static_cast<float>(e->width) * e->texelWidth : 1.0f;
}

float Texture_GetHeight(int64_t id) {
    STextureEntry* e = Texture_Entry(id);
    return e ? static_cast<float>(e->height) * e->texelHeight : 1.0f;
}

SDeviceTexture* Texture_GetDeviceTexture(int64_t id) {
    STextureEntry* e = Texture_Entry(id);
    return e ? e->deviceTexture : nullptr;
}

// Our device keeps every texture resident; preloading and priorities have nothing to do.
void Texture_Preload(int64_t id) {
    (void)id;
}

void Texture_SetPriority(int64_t id, int priority) {
    (void)id;
    (void)priority;
}

// A second call with the same id finds the record idle and does nothing, so the device texture is
// released once, unless the id has been handed out again.
void Texture_Free(int64_t id) {
    STextureEntry* e = Texture_Entry(id);
    if (!e) return;
    if (e->deviceTexture) GR_Texture_Free(e->deviceTexture);
    e->deviceTexture = nullptr;
    e->inUse = false;
}

void Texture_FlushAll() {
    // Walks the device's own list instead of the table. The next link is read after the flush, so
    // flushing must leave the texture in the list.
    for (SDeviceTexture* t = GR_Texture_List(); t; t = t->next)
        GR_Texture_Flush(t);
}

void Texture_Init() {
    FreeAllEntries();
}

void Texture_Shutdown() {
    // Must run before FreeAllEntries, which drops the only pointers the table holds to these
    // textures.
    for (int i = 0; i < g_count; ++i)
        if (g_entries[i]->inUse && g_entries[i]->deviceTexture)
            GR_Texture_Free(g_entries[i]->deviceTexture);
    FreeAllEntries();
}

// Handles are given out on first request: the third distinct entry gets kPageHandleBase + 2, and
// gets it again whenever asked, until the table is cleared.
int64_t TexturePage_Handle(TexturePageEntry* entry) {
    if (!entry) return -1;
    auto it = g_pageHandleOf.find(entry);
    if (it != g_pageHandleOf.end()) return it->second;
    int64_t handle = kPageHandleBase + static_cast<int64_t>(g_pageHandles.size());
    g_pageHandles.push_back(entry);
    g_pageHandleOf.emplace(entry, handle);
    return handle;
}

TexturePageEntry* TexturePage_FromHandle(int64_t handle) {
    // Tested before the subtraction, so the difference cannot turn negative and the unsigned index
    // is a true distance from the base.
    if (handle < kPageHandleBase) return nullptr;
    uint64_t index = static_cast<uint64_t>(handle - kPageHandleBase);
    return index < g_pageHandles.size() ? g_pageHandles[index] : nullptr;
}

// Writes left, top, right, bottom as fractions of the texture: a source x of 64 on a texture 256
// wide gives 0.25. When the handle or its texture is unknown, the whole range 0 to 1 is returned.
void Texture_GetUVs(int64_t value, float uvs[4]) {
    TexturePageEntry* e = TexturePage_FromHandle(value);
    SDeviceTexture* t = e ? Texture_GetDeviceTexture(e->texture) : nullptr;
    if (!t) {
        uvs[0] = uvs[1] = 0;
        uvs[2] = uvs[3] = 1;
        return;
    }
    float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    uvs[0] = static_cast<float>(e->sourceX) / w;
    uvs[1] = static_cast<float>(e->sourceY) / h;
    uvs[2] = static_cast<float>(e->sourceX + e->targetWidth) / w;
    uvs[3] = static_cast<float>(e->sourceY + e->targetHeight) / h;
}

// Works in three passes: check the record offsets, load the images, then rewrite the page entries.
// The last pass changes form in place, turning each entry's page index into a texture id, so it
// must not run twice over the same data.
bool Texture_LoadChunk(uint8_t* form, size_t formSize, uint32_t bodyAt, uint32_t bodySize,
                       uint32_t tpagAt) {
    TConsole& con = RunnerConsole();
    const uint64_t bodyEnd = uint64_t{bodyAt} + bodySize;
    if (bodySize < 4 || bodyEnd > formSize) {
        con.Output("Texture pages: chunk outside the data\n");
        return false;
    }
    const uint32_t count = ReadU32(form + bodyAt);
    // Widened to 64 bits because a count of 0x40000000 would wrap to 4 in 32 bits and pass.
    if (uint64_t{count} * 4 + 4 > bodySize) {
        con.Output("Texture pages: record list outside the chunk\n");
        return false;
    }
    std::vector<uint32_t> flags(count), imageAt(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Record and image offsets count from the start of form, not from the chunk, hence the
        // comparison with bodyAt as well as bodyEnd.
        uint32_t rec = ReadU32(form + bodyAt + 4 + i * 4);
        if (rec < bodyAt || uint64_t{rec} + form_layout::txtr::kRecordSize > bodyEnd) {
            con.Output("Texture pages: record %u outside the chunk\n", i);
            return false;
        }
        flags[i] = ReadU32(form + rec);
        imageAt[i] = ReadU32(form + rec + 4);
        if (imageAt[i] < bodyAt || imageAt[i] >= bodyEnd) {
            con.Output("Texture pages: image %u outside the chunk\n", i);
            return false;
        }
    }
    // Each image may run at most to the next image that starts after it, or the chunk end.
    std::vector<uint32_t> starts(imageAt);
    std::sort(starts.begin(), starts.end());
    g_pageIds.assign(count, -1);
    for (uint32_t i = 0; i < count; ++i) {
        // Looks for a strictly later start, so pages sharing an image do not get a length of 0.
        // With starts 100, 100, 500 and a chunk end of 900, both first pages get 400 bytes, and so
        // does the last.
        auto next = std::upper_bound(starts.begin(), starts.end(), imageAt[i]);
        const uint64_t end = next == starts.end() ? bodyEnd : *next;
        const size_t size = static_cast<size_t>(end - imageAt[i]);
        const char* why = nullptr;
        if (!CheckPngHeader(form + imageAt[i], size, why)) {
            con.Output("Texture pages: image %u: %s\n", i, why);
            return false;
        }
        int id = Texture_CreateFromData(form + imageAt[i], static_cast<int>(size), flags[i] & 1);
        // The id alone tells nothing, since an entry is made even when decoding fails; the device
        // texture does.
        if (!Texture_GetDeviceTexture(id)) {
            con.Output("Texture pages: image %u truncated or undecodable\n", i);
            Texture_Free(id);
            return false;
        }
        g_pageIds[i] = id;
    }
    // An offset of 0 means there is no page entry list, so loading the images was all there was to
    // do.
    if (tpagAt == 0) return true;
    if (uint64_t{tpagAt} + 4 > formSize) {
        con.Output("Texture pages: page entry list outside the data\n");
        return false;
    }
    const uint32_t entries = ReadU32(form + tpagAt);
    if (uint64_t{tpagAt} + 4 + uint64_t{entries} * 4 > formSize) {
        con.Output("Texture pages: page entry list outside the data\n");
        return false;
    }
    for (uint32_t i = 0; i < entries; ++i) {
        uint32_t at = ReadU32(form + tpagAt + 4 + i * 4);
        if (at == 0) continue;  // an offset of 0 names no entry
        // The entire entry must fit, because it is used where it lies in form and its pointer
        // serves as the key for page handles.
        if (uint64_t{at} + sizeof(TexturePageEntry) > formSize) {
            con.Output("Texture pages: page entry %u outside the data\n", i);
            return false;
        }
        auto* e = reinterpret_cast<TexturePageEntry*>(form + at);
        int16_t field;
        // Copied out and back since the entry's offset may not be aligned.
        std::memcpy(&field, &e->texture, 2);
        // With g_pageIds[2] equal to 7, a field of 2 becomes 7. A field outside the page list is
        // left as it was, and loading goes on.
        if (field >= 0 && static_cast<uint32_t>(field) < count) {
            field = static_cast<int16_t>(g_pageIds[static_cast<size_t>(field)] & 0xFFFF);
            std::memcpy(&e->texture, &field, 2);
        } else {
            con.Output("what!!!!\n");
        }
    }
    return true;
}

int Texture_PageCount() {
    return static_cast<int>(g_pageIds.size());
}

// Gives -1 for an index outside the list, the same value as a page whose image has not been
// loaded.
int Texture_PageId(int index) {
    return index >= 0 && index < Texture_PageCount() ? g_pageIds[static_cast<size_t>(index)] : -1;
}
