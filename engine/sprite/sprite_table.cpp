// The sprite table, its chunk reader and the run-time additions.
#include "engine/sprite/sprite_table.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/form/form_reader.h"
#include "engine/platform/console_log.h"
#include "engine/sprite/sprite.h"
#include "engine/support/load_save_files.h"

namespace {

// Keeps the sprites in one vector of slots, where a sprite's index is its slot position, and fills
// it from the game data, from files, from downloads or by copying. A slot owns both the sprite and
// its name text, while the sprite holds only a raw pointer to that text. Each path that loads or
// copies into a sprite therefore binds the slot again afterwards. Run-time additions grow the
// vector at its end and give the slot back when a file cannot be loaded; a URL keeps its slot, and
// the completion step decodes into it later.
struct SSlot {
    std::unique_ptr<CSprite> sprite;
    std::unique_ptr<std::string> name;  // the sprite points at it, so it never moves
};
std::vector<SSlot> g_slots;

// Does nothing for an index out of range or an empty slot, so callers need no check of their own.
// A slot without a name leaves the sprite's name null.
void Bind(int index) {
    if (index < 0 || index >= static_cast<int>(g_slots.size())) return;
    SSlot& slot = g_slots[static_cast<size_t>(index)];
    if (!slot.sprite) return;
    slot.sprite->index = index;
    slot.sprite->name = slot.name ? slot.name->c_str() : nullptr;
}

// A new slot at the end holding an empty sprite named after its index.
int Grow() {
    const int index = static_cast<int>(g_slots.size());
    // Growing may move the slots, so an SSlot reference taken before this call must not be used
    // after it. Sprite pointers stay good, because each sprite has its own allocation.
    g_slots.push_back({std::make_unique<CSprite>(),
                       std::make_unique<std::string>("__newsprite" + std::to_string(index))});
    Bind(index);
    return index;
}

// Undoes the latest Grow, so it may run only while that new slot is still the last one. The next
// addition then gets the same index again.
void Shrink() {
    g_slots.pop_back();
}

}  // namespace

void Sprite_Init() {
    g_slots.clear();
}

void Sprite_FreeAll() {
    g_slots.clear();
}

void Sprite_ShutdownStub() {}

void Sprite_Shutdown() {
    // The names go first; no sprite is left pointing at a freed one.
    for (SSlot& slot : g_slots) {
        slot.name.reset();
        if (slot.sprite) slot.sprite->name = nullptr;
    }
    for (SSlot& slot : g_slots)
        if (slot.sprite) slot.sprite->FreeTextures();
    Sprite_FreeAll();
}

// A list that cannot be read leaves the table as it was, but a bad record empties it entirely. On
// success the old contents, run-time sprites included, are replaced.
bool Sprite_Load(const CFormReader& form, uint32_t at) {
    std::vector<uint32_t> records;
    if (!form.List(at, records)) return false;
    g_slots.clear();
    g_slots.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        // The slot is kept though empty, so later records still land on their own index: with
        // records {A, 0, B}, B is sprite 2.
        if (records[i] == 0) continue;
        auto sprite = std::make_unique<CSprite>();
        uint32_t nameRef = 0;
        std::string name;
        bool isNull = false;
        if (!form.U32(records[i], nameRef) || !form.String(nameRef, name, &isNull) ||
            !sprite->LoadFromChunk(form, records[i])) {
            RunnerConsole().Output("Sprite %zu: record outside the data\n", i);
            g_slots.clear();
            return false;
        }
        // The sprite enters the table only once it has loaded fully, and Bind comes last because
        // it needs both the sprite and the name in place.
        g_slots[i].sprite = std::move(sprite);
        if (!isNull) g_slots[i].name = std::make_unique<std::string>(name);
        Bind(static_cast<int>(i));
    }
    return true;
}

void Sprite_InitTextures() {
    for (SSlot& slot : g_slots)
        if (slot.sprite) {
            slot.sprite->InitTexture();
            slot.sprite->InitLocalTPE();
        }
}

int Sprite_Count() {
    return static_cast<int>(g_slots.size());
}

bool Sprite_Exists(int index) {
    return Sprite_Data(index) != nullptr;
}

CSprite* Sprite_Data(int index) {
    if (index < 0 || index >= Sprite_Count()) return nullptr;
    return g_slots[static_cast<size_t>(index)].sprite.get();
}

// A slot holding a sprite without a name (a record naming none) gives "<undefined>" too, so
// callers never get a null text.
const char* Sprite_GetName(int index) {
    if (!Sprite_Exists(index)) return "<undefined>";
    const SSlot& slot = g_slots[static_cast<size_t>(index)];
    return slot.name ? slot.name->c_str() : "<undefined>";
}

void Sprite_Bind(int index) {
    Bind(index);
}

// The lowest matching index wins when names repeat. Empty slots and nameless sprites are passed
// over, and -1 means no match.
int Sprite_Find(const char* name) {
    if (!name) return -1;
    // Measured once: a comparison with a view weighs the lengths before the text, where one
    // with a bare pointer would measure the name again for every slot.
    const std::string_view wanted(name);
    for (int i = 0; i < Sprite_Count(); ++i) {
        const SSlot& slot = g_slots[static_cast<size_t>(i)];
        if (slot.sprite && slot.name && *slot.name == wanted) return i;
    }
    return -1;
}

bool Sprite_IsURL(const char* name) {
    return name &&
           (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0);
}

namespace {
TSpriteDownloadStarter g_downloadStarter = nullptr;

void StartDownload(const char* url, int index, int frames, bool precise, bool transparent,
                   bool smooth, bool preload, int xorigin, int yorigin) {
    // The options are packed into bits that Sprite_CompleteDownload tests again: precise and
    // smooth alone give 1 | 4 = 5.
    const SSpriteAsyncLoad load{
        index, frames, xorigin, yorigin,
        (precise ? 1 : 0) | (transparent ? 2 : 0) | (smooth ? 4 : 0) | (preload ? 8 : 0)};
    if (g_downloadStarter)
        g_downloadStarter(url, load);
    else
        RunnerConsole().Output("Sprite_Add: no HTTP client to fetch %s\n", url);
}
}  // namespace

void Sprite_SetDownloadStarter(TSpriteDownloadStarter starter) {
    g_downloadStarter = starter;
}

int Sprite_Add(const char* name, int frames, bool precise, bool transparent, bool smooth,
               bool preload, int xorigin, int yorigin) {
    if (!name) return -1;
    // The slot is made before the source is looked at, so each later failure of a file has to call
    // Shrink. The URL path returns at once with an index whose sprite is still empty.
    const int index = Grow();
    if (Sprite_IsURL(name)) {
        StartDownload(name, index, frames, precise, transparent, smooth, preload, xorigin, yorigin);
        return index;
    }
    const std::string path = LoadSave_ExistingPath(name);
    if (path.empty()) {
        Shrink();
        return -1;
    }
    CSprite* sprite = Sprite_Data(index);
    std::string extension = File_GetExtension(path);
    // Lower case makes ".ZQS" match as well. The cast matters because std::tolower is undefined
    // for negative char values.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool loaded = extension == ".zqs"
                            ? sprite->LoadVectorFile(path.c_str(), xorigin, yorigin)
                            : sprite->LoadFromFile(path.c_str(), frames, precise, transparent,
                                                   smooth, preload, xorigin, yorigin, !transparent);
    if (!loaded) {
        Shrink();
        return -1;
    }
    Bind(index);
    return index;
}

bool Sprite_Replace(int index, const char* name, int frames, bool precise, bool transparent,
                    bool smooth, bool preload, int xorigin, int yorigin) {
    if (index < 0 || index >= Sprite_Count() || !name) return false;
    SSlot& slot = g_slots[static_cast<size_t>(index)];
    if (Sprite_IsURL(name)) {
        if (!slot.sprite) slot.sprite = std::make_unique<CSprite>();
        Bind(index);
        StartDownload(name, index, frames, precise, transparent, smooth, preload, xorigin, yorigin);
        // False here means that no image is loaded yet, not that the request was refused.
        return false;
    }
    const std::string path = LoadSave_ExistingPath(name);
    if (path.empty()) return false;
    // Created only after the file has been found, so a missing file leaves an empty slot empty.
    if (!slot.sprite) slot.sprite = std::make_unique<CSprite>();
    const bool loaded = slot.sprite->LoadFromFile(path.c_str(), frames, precise, transparent,
                                                  smooth, preload, xorigin, yorigin, !transparent);
    // Bound even after a failed load, since the loader may already have cleared the index and
    // name.
    Bind(index);
    return loaded;
}

bool Sprite_CompleteDownload(const SSpriteAsyncLoad& load, int httpStatus, const uint8_t* data,
                             size_t size, const char* url) {
    CSprite* sprite = Sprite_Data(load.index);
    // The sprite may have been deleted while the request was running; its slot then gives null and
    // the data is dropped.
    if (httpStatus != 200 || size == 0 || !data || !sprite) return false;
    const bool transparent = load.flags & 2;
    const bool ok =
        sprite->LoadFromData(data, size, load.frames, load.flags & 1, transparent, load.flags & 4,
                             load.xorigin, load.yorigin, !transparent, false);
    Bind(load.index);
    if (!ok) RunnerConsole().Output("Failed to decode data in Sprite_Add %s\n", url ? url : "");
    return ok;
}

int Sprite_AddEmpty() {
    return Grow();
}

int Sprite_Duplicate(int index) {
    const CSprite* source = Sprite_Data(index);
    if (!source) return -1;
    // The source pointer stays valid across Grow, which moves slots but not the sprites they own.
    const int copyIndex = Grow();
    CSprite* copy = Sprite_Data(copyIndex);
    copy->Assign(*source);
    // A copy of a game-data sprite gets bitmaps, textures and entries of its own, so it
    // outlives its source and can take new frames.
    if (copy->BitmapCount() == 0 && copy->HasDataEntries() && copy->MakeBitmapsFromTexturePages()) {
        copy->DropSharedEntries();
        copy->InitTexture();
        copy->InitLocalTPE();
    }
    Bind(copyIndex);
    return copyIndex;
}

bool Sprite_Assign(int destination, int source) {
    const CSprite* from = Sprite_Data(source);
    if (!from || destination < 0 || destination >= Sprite_Count()) return false;
    SSlot& slot = g_slots[static_cast<size_t>(destination)];
    if (!slot.sprite) slot.sprite = std::make_unique<CSprite>();
    // Assigning a sprite to itself skips the copy but still counts as success.
    if (slot.sprite.get() != from) slot.sprite->Assign(*from);
    Bind(destination);
    return true;
}

// The slot itself stays in the vector, so the indices of all other sprites hold. The sprite goes
// before the name it points at.
bool Sprite_Delete(int index) {
    if (!Sprite_Exists(index)) return false;
    SSlot& slot = g_slots[static_cast<size_t>(index)];
    slot.sprite->Clear();
    slot.sprite.reset();
    slot.name.reset();
    return true;
}
