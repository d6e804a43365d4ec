// Backgrounds: the CBackground image resource and the background table filled from the game
// data's background records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/form/chunk_records.h"
#include "engine/graphics/bitmap/bitmap32.h"

struct TexturePageEntry;
class TBitmap;

class CBackground {
public:
    // Game-data backgrounds draw from their page entry (inside the game data, not owned);
    // width and height are the entry's original size.
    void LoadFromChunk(const SBackgroundRecord& record, TexturePageEntry* pageEntry);

    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    bool GetTransparent() const { return transparent_; }
    bool GetSmooth() const { return smooth_; }
    bool GetPreload() const { return preload_; }
    // The page entry, else null with the texture id in textureId.
    TexturePageEntry* PageEntry() const { return entry_; }
    int32_t TextureId() const { return texture_; }
    // The script texture value: the page entry's handle, else the texture id.
    int64_t GetTexture() const;
    // The background's own pixels: null for game-data backgrounds until duplicated.
    const CBitmap32* Bitmap() const { return bitmap_.get(); }

    // Images made at run time own a bitmap and a texture made from it. asIs keeps the pixels
    // (alpha included) as they are; otherwise they are made opaque. A side above the largest
    // texture gives an opaque blue image of the clamped size instead.
    void CreateFromBitmap(TBitmap& image, bool removeBack, bool smooth, bool preload, bool asIs);
    // Decoded 32-bit pixels (0xAARRGGBB), taken through a loader's image.
    void CreateFromPixels(const uint32_t* pixels, int width, int height, bool removeBack,
                          bool smooth, bool preload, bool asIs);
    void CreateColour(int width, int height, uint32_t colour, bool preload);
    // Gradient kinds 0-5 of the working bitmap.
    void CreateGradient(int width, int height, uint32_t colour1, uint32_t colour2, int kind,
                        bool preload);
    void Assign(const CBackground& source);
    // A game-data background's pixels copied out of its page; false when it has a bitmap
    // already or the page cannot be read.
    bool MakeOwnBitmap();
    // Alpha from the source's brightness; both need bitmaps (a console line otherwise).
    void SetAlphaFrom(const CBackground& source);
    // The background from PNG, JPEG or GIF data; false, nothing changed, when it does not decode.
    bool LoadPNG(const uint8_t* data, size_t size, bool removeBack, bool smooth, bool preload,
                 bool asIs);
    bool LoadJPEG(const uint8_t* data, size_t size, bool removeBack, bool smooth, bool preload,
                  bool asIs);
    bool LoadGIF(const uint8_t* data, size_t size, bool removeBack, bool smooth, bool preload,
                 bool asIs);
    // PNG, JPEG or GIF data; false, with a console line naming the source, when none decodes.
    bool Decode(const char* name, const uint8_t* data, size_t size, bool removeBack, bool smooth,
                bool preload, bool asIs);
    // The file from the save area, else the program folder, decoded as Decode does; the texture
    // goes either way, and the answer is always true.
    bool LoadFromFile(const std::string& name, bool removeBack, bool smooth, bool preload,
                      bool asIs);
    void InitTexture();
    void FreeTexture();

    // Angles in degrees, colours 0xBBGGRR, alpha 0..1.
    void Draw(float x, float y) const;
    void DrawExt(float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                 float alpha) const;
    void DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) const;
    void DrawPart(float left, float top, float width, float height, float x, float y, float xscale,
                  float yscale, uint32_t colour, float alpha) const;
    void DrawGeneral(float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                     uint32_t c4, float alpha) const;
    void DrawTiled(float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                   int regionLeft, int regionTop, int regionWidth, int regionHeight,
                   uint32_t colour, float alpha) const;

private:
    int32_t width_ = 0, height_ = 0;
    bool transparent_ = false, smooth_ = false, preload_ = false;
    int32_t texture_ = -1;
    TexturePageEntry* entry_ = nullptr;
    std::unique_ptr<CBitmap32> bitmap_;

    // Texture and bitmap released, every field back to its start.
    void Reset();
};

// The table: index = position in the game data's list, empty slots stay empty.
void Background_Init();
// Fills the table from the records; page-entry offsets count from the FORM image at base.
void Background_LoadRecords(const RecordList<SBackgroundRecord>& records, uint8_t* base,
                            size_t size);
// Reads the BGND chunk at `chunk` of the image `data` into its records (kept for the rooms'
// reader) and fills the table from them; false when the chunk runs outside the data.
bool Background_LoadChunk(const CFormReader& form, uint32_t chunk, uint8_t* data,
                          RecordList<SBackgroundRecord>& records);
// Makes the textures of run-time backgrounds again (after the device starts).
void Background_InitTextures();
int Background_Count();
bool Background_Exists(int index);
// Null outside the table or for an empty slot.
CBackground* Background_Data(int index);
// The first occupied index with exactly that name, else -1.
int Background_Find(const std::string& name);
// "<undefined>" outside the table or for an empty slot.
std::string Background_GetName(int index);
// Empties the slot for good; false outside the table or for an empty slot.
bool Background_Delete(int index);
// Run-time additions append one entry named "__newbackground" and the index.
int Background_CreateEmpty();
// A file of the save area or the program folder; -1 when it is in neither. A web address
// gives a new empty background at once, filled when its download completes.
int Background_Add(const char* name, bool removeBack, bool smooth, bool preload);
bool Background_Replace(int index, const char* name, bool removeBack, bool smooth, bool preload);

// What a download carries to its completion.
struct SBackgroundAsyncLoad {
    int32_t index = 0;
    bool removeBack = false, smooth = false, preload = false;
};
// Starts the download of a URL for Background_Add and Background_Replace; the HTTP client
// installs it and calls Background_CompleteDownload when the request has finished. Without
// one a URL is only logged and its background stays empty.
using TBackgroundDownloadStarter = void (*)(const char* url, const SBackgroundAsyncLoad& load);
void Background_SetDownloadStarter(TBackgroundDownloadStarter starter);
// The decode step of a finished download: status 200 and data decode into the slot, which
// must still hold a background; false when nothing was decoded.
bool Background_CompleteDownload(const SBackgroundAsyncLoad& load, int httpStatus,
                                 const uint8_t* data, size_t size, const char* url);
// -1 for a missing source.
int Background_Duplicate(int index);
bool Background_Assign(int index, int source);
void Background_Shutdown();
