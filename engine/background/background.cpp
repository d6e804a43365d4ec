// Background images and the background table.
#include "engine/background/background.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/console_log.h"
#include "engine/support/load_save_files.h"
#include "engine/texture/texture_draw.h"
#include "engine/texture/texture_table.h"

namespace {

// Holds the global background table, whose position is the index scripts use, and the loading and
// drawing of single backgrounds. Game data fills the table through Background_LoadRecords;
// run-time additions are appended by Background_CreateEmpty and then filled from a file, a
// download or another background. Deleting empties a slot without moving the others, so an index
// keeps its meaning and lookups go through Background_Data, which gives null for an empty slot.
// Drawing uses the page entry when there is one and the background's own texture id otherwise.
struct SBackgroundSlot {
    std::unique_ptr<CBackground> background;
    std::string name;
};

std::vector<SBackgroundSlot> g_backgrounds;

// Degrees to radians in single precision, multiplied by pi first as the drawing has it.
float Radians(float degrees) {
    return degrees * 3.1415927f / 180.0f;
}

}  // namespace

// The name found first in the save area, then in the program folder; its full path names it
// when it does not decode.
bool CBackground::LoadFromFile(const std::string& name, bool removeBack, bool smooth, bool preload,
                               bool asIs) {
    const std::string path = LoadSave_ExistingPath(name.c_str());
    std::optional<std::vector<uint8_t>> data;
    if (!path.empty()) data = LoadSave_ReadWholeFile(path);
    // Runs after the read but whatever it gave, so a missing file also costs the background its
    // old texture.
    FreeTexture();
    // Decode's answer is dropped, so the true below does not mean that an image was decoded.
    if (data) Decode(path.c_str(), data->data(), data->size(), removeBack, smooth, preload, asIs);
    return true;
}

int64_t CBackground::GetTexture() const {
    // With neither a page entry nor a texture this is -1, the start value of texture_.
    return entry_ ? TexturePage_Handle(entry_) : texture_;
}

void CBackground::LoadFromChunk(const SBackgroundRecord& record, TexturePageEntry* pageEntry) {
    // Clears first, so without a page entry the size stays 0 by 0 and no earlier texture or bitmap
    // remains.
    Reset();
    entry_ = pageEntry;
    if (entry_) {
        width_ = entry_->originalWidth;
        height_ = entry_->originalHeight;
    }
    transparent_ = record.transparent;
    smooth_ = record.smooth;
    preload_ = record.preload;
}

void CBackground::Draw(float x, float y) const {
    if (entry_)
        Texture_DrawPage(entry_, x, y);
    else
        Texture_Draw(texture_, x, y);
}

void CBackground::DrawExt(float x, float y, float xscale, float yscale, float angle,
                          uint32_t colour, float alpha) const {
    const float radians = Radians(angle);
    if (entry_)
        Texture_DrawPageExt(entry_, 0, 0, x, y, xscale, yscale, radians, colour, alpha);
    else
        Texture_DrawExt(texture_, 0, 0, x, y, xscale, yscale, radians, colour, alpha);
}

void CBackground::DrawStretched(float x, float y, float w, float h, uint32_t colour,
                                float alpha) const {
    // Keeps the divisions below away from zero. A negative w or h draws nothing; it does not
    // mirror the image.
    if (w <= 0 || h <= 0 || width_ <= 0 || height_ <= 0) return;
    // The target size becomes a scale: a 64 wide background stretched to 160 is drawn with xscale
    // 2.5.
    DrawExt(x, y, w / static_cast<float>(width_), h / static_cast<float>(height_), 0, colour,
            alpha);
}

void CBackground::DrawPart(float left, float top, float width, float height, float x, float y,
                           float xscale, float yscale, uint32_t colour, float alpha) const {
    if (entry_)
        Texture_DrawPagePart(entry_, left, top, width, height, x, y, xscale, yscale, 0, colour,
                             alpha);
    else
        Texture_DrawPart(texture_, left, top, width, height, x, y, xscale, yscale, 0, colour,
                         alpha);
}

void CBackground::DrawGeneral(float left, float top, float width, float height, float x, float y,
                              float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                              uint32_t c3, uint32_t c4, float alpha) const {
    const float radians = Radians(angle);
    if (entry_)
        Texture_DrawPageGeneral(entry_, left, top, width, height, x, y, xscale, yscale, radians, c1,
                                c2, c3, c4, alpha);
    else
        Texture_DrawGeneral(texture_, left, top, width, height, x, y, xscale, yscale, radians, c1,
                            c2, c3, c4, alpha);
}

void CBackground::DrawTiled(float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                            int regionLeft, int regionTop, int regionWidth, int regionHeight,
                            uint32_t colour, float alpha) const {
    if (entry_)
        Texture_DrawPageTiled(entry_, 0, 0, x, y, xscale, yscale, htiled, vtiled, regionLeft,
                              regionTop, regionWidth, regionHeight, colour, alpha);
    else
        Texture_DrawTiled(texture_, 0, 0, x, y, xscale, yscale, htiled, vtiled, regionLeft,
                          regionTop, regionWidth, regionHeight, colour, alpha);
}

// Deleting a background gives its texture back too.
void Background_Init() {
    // Destroying a CBackground frees its bitmap but not its texture, which is held only as a
    // number, so textures must go before the clear.
    for (SBackgroundSlot& slot : g_backgrounds)
        if (slot.background) slot.background->FreeTexture();
    g_backgrounds.clear();
    g_backgrounds.shrink_to_fit();
}

void Background_LoadRecords(const RecordList<SBackgroundRecord>& records, uint8_t* base,
                            size_t size) {
    g_backgrounds.clear();
    // One slot for each record, present or not, keeps index equal to record position: present,
    // absent, present fills 0 and 2 and leaves 1 empty.
    g_backgrounds.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i].present) continue;
        const SBackgroundRecord& record = records[i].record;
        // The entry is used in place inside the image at base, so that memory must outlive the
        // backgrounds drawing from it. Offset 0 means no entry.
        TexturePageEntry* entry = nullptr;
        // The reader checked the offset; an entry that would not fit is treated as none.
        if (base && record.entryOffset != 0 &&
            record.entryOffset + sizeof(TexturePageEntry) <= size)
            entry = reinterpret_cast<TexturePageEntry*>(base + record.entryOffset);
        g_backgrounds[i].background = std::make_unique<CBackground>();
        g_backgrounds[i].background->LoadFromChunk(record, entry);
        g_backgrounds[i].name = record.name;
    }
}

bool Background_LoadChunk(const CFormReader& form, uint32_t chunk, uint8_t* data,
                          RecordList<SBackgroundRecord>& records) {
    // A failed read returns before the table is touched, so its earlier contents stay.
    if (!Records_ReadBackgrounds(form, chunk, records)) return false;
    // The form's size bounds the entry offsets, so data must be the same image the form reads.
    Background_LoadRecords(records, data, form.Size());
    return true;
}

int Background_Count() {
    return static_cast<int>(g_backgrounds.size());
}

bool Background_Exists(int index) {
    return Background_Data(index) != nullptr;
}

CBackground* Background_Data(int index) {
    // Tested while still signed, since a negative index cast to size_t would become a huge
    // position.
    if (index < 0 || index >= Background_Count()) return nullptr;
    // The object lives on the heap, so this pointer survives growth of the vector, but not
    // deletion of the background or clearing of the table.
    return g_backgrounds[static_cast<size_t>(index)].background.get();
}

// A background without a name (one assigned onto an emptied index) is never found.
int Background_Find(const std::string& name) {
    for (size_t i = 0; i < g_backgrounds.size(); ++i)
        if (g_backgrounds[i].background && !g_backgrounds[i].name.empty() &&
            g_backgrounds[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::string Background_GetName(int index) {
    if (!Background_Exists(index)) return "<undefined>";
    // A slot refilled after deletion has a background but an empty name, so it gives an empty
    // string here, not "<undefined>".
    return g_backgrounds[static_cast<size_t>(index)].name;
}

bool Background_Delete(int index) {
    if (!Background_Exists(index)) return false;
    SBackgroundSlot& slot = g_backgrounds[static_cast<size_t>(index)];
    slot.background->FreeTexture();
    // Destroys the background and clears the name, but the slot stays. With 5 slots, deleting
    // index 2 still makes the next new background 5.
    slot = SBackgroundSlot{};
    return true;
}

void Background_Shutdown() {
    Background_Init();
}

void Background_InitTextures() {
    for (SBackgroundSlot& slot : g_backgrounds)
        if (slot.background) slot.background->InitTexture();
}

int Background_CreateEmpty() {
    // Read before the append, so it is both the new position and the number in the name: with 12
    // slots the new one is 12, "__newbackground12".
    const int index = Background_Count();
    g_backgrounds.push_back(
        {std::make_unique<CBackground>(), "__newbackground" + std::to_string(index)});
    return index;
}

namespace {

TBackgroundDownloadStarter g_downloadStarter = nullptr;

void StartDownload(const char* url, int index, bool removeBack, bool smooth, bool preload) {
    // The download carries an index and not a pointer, so completion can look the slot up again
    // and find that its background is gone.
    if (g_downloadStarter)
        g_downloadStarter(url, SBackgroundAsyncLoad{index, removeBack, smooth, preload});
    else
        RunnerConsole().Output("Background_Add: no HTTP client to fetch %s\n", url);
}

bool IsWebAddress(const char* name) {
    return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0;
}

CBackground& SlotBackground(int index) {
    SBackgroundSlot& slot = g_backgrounds[static_cast<size_t>(index)];
    // Refills an emptied slot without naming it. The caller must have checked the index range.
    if (!slot.background) slot.background = std::make_unique<CBackground>();
    return *slot.background;
}

}  // namespace

int Background_Add(const char* name, bool removeBack, bool smooth, bool preload) {
    if (!name) return -1;
    if (IsWebAddress(name)) {
        // The index is returned before any pixels arrive; until then the background has size 0 by
        // 0.
        const int index = Background_CreateEmpty();
        StartDownload(name, index, removeBack, smooth, preload);
        return index;
    }
    const std::string path = LoadSave_ExistingPath(name);
    // Checked before the slot is made, so a missing file adds nothing to the table.
    if (path.empty()) return -1;
    const int index = Background_CreateEmpty();
    // A file that is found but does not decode still leaves a new, empty background and its index.
    Background_Data(index)->LoadFromFile(path, removeBack, smooth, preload, !removeBack);
    return index;
}

bool Background_Replace(int index, const char* name, bool removeBack, bool smooth, bool preload) {
    // Only the range is checked, so an emptied slot can be replaced as well.
    if (index < 0 || index >= Background_Count() || !name) return false;
    if (IsWebAddress(name)) {
        // Called for its side effect: the slot must hold a background, or
        // Background_CompleteDownload would drop the data.
        SlotBackground(index);
        StartDownload(name, index, removeBack, smooth, preload);
        // False although a download may be under way, because nothing has been replaced yet.
        return false;
    }
    const std::string path = LoadSave_ExistingPath(name);
    if (path.empty()) return false;
    return SlotBackground(index).LoadFromFile(path, removeBack, smooth, preload, !removeBack);
}

void Background_SetDownloadStarter(TBackgroundDownloadStarter starter) {
    g_downloadStarter = starter;
}

bool Background_CompleteDownload(const SBackgroundAsyncLoad& load, int httpStatus,
                                 const uint8_t* data, size_t size, const char* url) {
    CBackground* background = Background_Data(load.index);
    // Also covers a background deleted during the download. Statuses other than 200 are refused
    // even when they carry data.
    if (httpStatus != 200 || size == 0 || !data || !background) return false;
    return background->Decode(url ? url : "", data, size, load.removeBack, load.smooth,
                              load.preload, !load.removeBack);
}

int Background_Duplicate(int index) {
    const CBackground* source = Background_Data(index);
    if (!source) return -1;
    const int copy = Background_CreateEmpty();
    CBackground* made = Background_Data(copy);
    made->Assign(*Background_Data(index));
    // Must follow Assign, since before it the copy has no page to take pixels from. The copy is
    // kept even when this returns false.
    made->MakeOwnBitmap();
    return copy;
}

bool Background_Assign(int index, int source) {
    if (!Background_Exists(source) || index < 0 || index >= Background_Count()) return false;
    if (index == source) return true;
    // Only the image is assigned; the name belongs to the slot, so the target keeps its own.
    SlotBackground(index).Assign(*Background_Data(source));
    return true;
}
