// The texture table: texture ids over device textures, the page-entry handles handed to
// scripts, and the reader of the texture pages (TXTR) with their page entries (TPAG).
#pragma once

#include <cstddef>
#include <cstdint>

struct SDeviceTexture;

// One packed image as stored in the game data: eleven little-endian 16-bit words, used in
// place. After loading, `texture` holds the texture id of its page.
#pragma pack(push, 1)
struct TexturePageEntry {
    int16_t sourceX, sourceY, sourceWidth, sourceHeight;
    int16_t targetX, targetY, targetWidth, targetHeight;
    int16_t originalWidth, originalHeight;
    int16_t texture;
};
#pragma pack(pop)
static_assert(sizeof(TexturePageEntry) == 22);

struct STextureEntry {
    SDeviceTexture* deviceTexture = nullptr;  // owned; null when it could not be made
    int16_t width = 0, height = 0;
    float texelWidth = 1, texelHeight = 1;
    bool inUse = false;
};

int Texture_AllocEntry();
int Texture_CreateEmpty(int width, int height, bool renderTarget);
int Texture_CreateFromDevice(SDeviceTexture* deviceTexture, int width, int height);
int Texture_Create(int width, int height, const uint8_t* data, int size);
int Texture_CreateFromData(const uint8_t* data, int size, uint32_t flags);
// A width x height texture of white whose alpha is the byte of `alpha` (rows of `width`
// bytes); -1, with no entry left in use, when the upload fails.
int Texture_CreateFromAlpha(int width, int height, const uint8_t* alpha);

int Texture_Count();
bool Texture_Exists(int64_t id);
STextureEntry* Texture_Entry(int64_t id);  // null unless the id is alive
float Texture_GetWidth(int64_t id);
float Texture_GetHeight(int64_t id);
SDeviceTexture* Texture_GetDeviceTexture(int64_t id);
void Texture_Preload(int64_t id);
void Texture_SetPriority(int64_t id, int priority);
void Texture_Free(int64_t id);
void Texture_FlushAll();

void Texture_Init();
void Texture_Shutdown();

// Script values for page entries: handles numbered from kPageHandleBase up, never addresses.
// Scripts tell them from texture ids by size, so they start above every id an int can hold.
inline constexpr int64_t kPageHandleBase = int64_t{1} << 31;
int64_t TexturePage_Handle(TexturePageEntry* entry);
TexturePageEntry* TexturePage_FromHandle(int64_t handle);
// Device-texture coordinates of a texture value: {left u, top v, right u, bottom v}.
// A texture id (or -1) gives the whole texture; a page handle its rectangle on the page.
void Texture_GetUVs(int64_t value, float uvs[4]);

// Reads the TXTR chunk body at bodyAt (bodySize bytes) of the FORM image, making one texture
// per page, then points every TPAG entry (list at tpagAt, 0 for none) at its page's id.
// False, with a console line, when a record or image lies outside the chunk or an image is
// truncated or not a decodable PNG.
bool Texture_LoadChunk(uint8_t* form, size_t formSize, uint32_t bodyAt, uint32_t bodySize,
                       uint32_t tpagAt);
// The page ids made by the last Texture_LoadChunk, in record order.
int Texture_PageCount();
int Texture_PageId(int index);
