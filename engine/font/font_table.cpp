// The font table and the FONT chunk reader.
#include "engine/font/font_table.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/code/utf8.h"
#include "engine/font/font.h"
#include "engine/font/font_sprites.h"
#include "engine/font/freetype_library.h"
#include "engine/form/form_layout.h"
#include "engine/platform/console_log.h"

namespace {

// Keeps fonts in a vector of slots whose position is the font index. Font_LoadChunk fills it from
// the game data, the Add functions append, the Replace functions swap the font inside a slot, and
// Font_Delete empties a slot without removing it. A slot without a font counts as missing.
// g_charTable points into the loaded form instead of a copy, so that buffer must stay alive while
// characters are mapped through it.
struct SFontSlot {
    std::unique_ptr<CFontQV> font;
    std::string name;
    bool named = false;
};

std::vector<SFontSlot> g_fonts;
const uint8_t* g_charTable = nullptr;  // 256 little-endian 16-bit codes in the game data

// Copies the bytes because an offset into the form need not be aligned for a 32-bit read.
uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Returns null for a negative index or one past the end. The pointer leads into g_fonts, so it
// must not be kept across a call that grows or clears the table.
SFontSlot* Slot(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(g_fonts.size())) return nullptr;
    return &g_fonts[static_cast<size_t>(index)];
}

// The character of byte value code; codes past the table (or without one) stand for
// themselves below 128 and for '?' above, as the game's table maps them.
uint16_t MapCharacter(int code) {
    if (g_charTable && code >= 0 && code < 256) {
        uint16_t c;
        // Entries are two bytes wide, so code 65 is read from bytes 130 and 131.
        std::memcpy(&c, g_charTable + code * 2, 2);
        return c;
    }
    return code >= 0 && code < 128 ? static_cast<uint16_t>(code) : uint16_t{'?'};
}

int Append(std::unique_ptr<CFontQV> font) {
    const int index = static_cast<int>(g_fonts.size());
    // The table grows five entries at a time, as the names array does.
    if (g_fonts.size() == g_fonts.capacity()) g_fonts.reserve(g_fonts.size() + 5);
    // Deleted slots stay in the table, so the size gives a fresh number: with three slots the new
    // name is "__newfont3".
    g_fonts.push_back({std::move(font), "__newfont" + std::to_string(index), true});
    return index;
}

bool Put(int64_t index, std::unique_ptr<CFontQV> font) {
    SFontSlot* slot = Slot(index);
    if (!slot) return false;
    // Destroys the previous font but leaves the slot's name, so Font_Find still finds the
    // replacement under the old name.
    slot->font = std::move(font);
    return true;
}

std::string SpriteMap(int first, int frames) {
    std::string map;
    for (int i = 0; i < frames; ++i)
        UTF8_EncodeChar(map, MapCharacter(first + i));
    return map;
}

// Uses the codes as they are, without the character table that SpriteMap goes through: first = 200
// gives U+00C8 for frame 0.
std::string SequenceMap(int first, int frames) {
    std::string map;
    for (int i = 0; i < frames; ++i)
        UTF8_EncodeChar(map, static_cast<uint16_t>(first + i));
    return map;
}

// A missing sprite counts as zero frames, which makes the map built from it empty.
int FrameCount(int sprite) {
    SFontSpriteFacts facts;
    return Font_SpriteFacts(sprite, &facts) ? facts.frameCount : 0;
}

}  // namespace

void Font_Init() {
    g_fonts.clear();  // closes every face before the library restarts
    g_fonts.shrink_to_fit();
    g_charTable = nullptr;
    Font_StopFreeType();
    // A failed start is only logged; the table is empty but still usable.
    if (int error = Font_StartFreeType())
        RunnerConsole().Output("Error while initialising FreeType %d\n", error);
}

bool Font_LoadChunk(uint8_t* form, size_t formSize, uint32_t bodyAt, uint32_t bodySize) {
    namespace F = form_layout::font;
    TConsole& con = RunnerConsole();
    g_fonts.clear();
    g_charTable = nullptr;
    // Added in 64 bits, so a large offset and size cannot wrap round and pass the test below.
    const uint64_t end = uint64_t{bodyAt} + bodySize;
    if (end > formSize || bodySize < 4 + F::kCharTableSize) {
        con.Output("Fonts: chunk too small or outside the data\n");
        return false;
    }
    const uint32_t count = ReadU32(form + bodyAt);
    // The body holds the count, that many 4-byte offsets, and the character table at its very end.
    // The earlier size test keeps the subtraction from going below zero, and the 64-bit product
    // stops a count of 0x40000000 from wrapping to 0.
    if (uint64_t{count} * 4 + 4 > bodySize - F::kCharTableSize) {
        con.Output("Fonts: record list outside the chunk\n");
        return false;
    }
    g_fonts.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = ReadU32(form + bodyAt + 4 + i * 4);
        // A zero offset leaves an empty slot, so later fonts keep their indices: offsets {a, 0, b}
        // give fonts 0 and 2.
        if (at == 0) continue;
        auto font = std::make_unique<CFontQV>();
        if (at < bodyAt || !font->LoadFromChunk(form, formSize, at)) {
            con.Output("Fonts: record %u outside the data\n", i);
            // One bad record discards the fonts already read, so a failed load leaves an empty
            // table.
            g_fonts.clear();
            return false;
        }
        SFontSlot& slot = g_fonts[i];
        const uint32_t nameAt = ReadU32(form + at);
        // A terminating zero must lie within the data, or the assignment below would read past its
        // end. Otherwise the font is kept without a name.
        if (nameAt != 0 && nameAt < formSize && std::memchr(form + nameAt, 0, formSize - nameAt)) {
            slot.name = reinterpret_cast<const char*>(form + nameAt);
            slot.named = true;
        }
        slot.font = std::move(font);
    }
    // Set only once all records are accepted; after a failure it stays null and MapCharacter uses
    // its fallback.
    g_charTable = form + end - F::kCharTableSize;
    return true;
}

int Font_Count() {
    return static_cast<int>(g_fonts.size());
}

bool Font_Exists(int64_t index) {
    return Font_Data(index) != nullptr;
}

CFontQV* Font_Data(int64_t index) {
    SFontSlot* slot = Slot(index);
    return slot ? slot->font.get() : nullptr;
}

// Searches in index order, so the lowest index wins when names repeat.
int Font_Find(std::string_view name) {
    for (size_t i = 0; i < g_fonts.size(); ++i)
        if (g_fonts[i].font && g_fonts[i].named && g_fonts[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const char* Font_GetName(int64_t index) {
    SFontSlot* slot = Slot(index);
    // The text belongs to the slot, so the pointer is good only until the slot is deleted or the
    // table changes.
    return slot && slot->named ? slot->name.c_str() : "<undefined>";
}

int Font_Add(const std::string& fileName, int size, bool bold, bool italic, int first, int last) {
    return Append(std::make_unique<CFontQV>(fileName, size, bold, italic, first, last));
}

int Font_AddSprite(int sprite, int first, bool proportional, int separation) {
    return Font_AddSpriteExt(sprite, SpriteMap(first, FrameCount(sprite)), proportional,
                             separation);
}

int Font_AddSpriteExt(int sprite, std::string_view map, bool proportional, int separation) {
    return Append(std::make_unique<CFontQV>(sprite, map, proportional, separation));
}

bool Font_Replace(int64_t index, const std::string& fileName, int size, bool bold, bool italic,
                  int first, int last) {
    // Tested first so that no font is built for an index outside the table. An emptied slot passes
    // and gets a font, but no name.
    if (!Slot(index)) return false;
    return Put(index, std::make_unique<CFontQV>(fileName, size, bold, italic, first, last));
}

bool Font_ReplaceSprite(int64_t index, int sprite, int first, bool proportional, int separation) {
    return Font_ReplaceSpriteExt(index, sprite, SequenceMap(first, FrameCount(sprite)),
                                 proportional, separation);
}

bool Font_ReplaceSpriteExt(int64_t index, int sprite, std::string_view map, bool proportional,
                           int separation) {
    if (!Slot(index)) return false;
    return Put(index, std::make_unique<CFontQV>(sprite, map, proportional, separation));
}

bool Font_Delete(int64_t index) {
    SFontSlot* slot = Slot(index);
    if (!slot || !slot->font) return false;
    slot->font.reset();
    slot->name.clear();
    slot->named = false;
    return true;
}

// The table is still empty when the graphics start (the loader logs the step).
void Font_InitTextures() {}

void Font_FreeTextures() {
    for (SFontSlot& slot : g_fonts)
        if (slot.font) slot.font->FreeTexture();
}

void Font_Shutdown() {
    // Textures are released while the fonts still exist; Font_Init then clears the table and
    // starts FreeType afresh.
    Font_FreeTextures();
    Font_Init();
}
