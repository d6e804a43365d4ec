// The one-character tile codes of a custom level: what each code shows in the editor, what it
// becomes in play, the cursor picture of the palette, and the four palette categories.
#pragma once

#include <cstdint>

#include "game/shared/runtime.h"

enum class ETilePlay : uint8_t { kCorner, kCentred, kItem, kSpecial };

struct STileCode {
    char code;
    int editorObject;
    int editorSprite;  // -1: the object's own sprite is kept
    ETilePlay play;
    int playObject;
    int offset;  // d of the centred and item placements
    int cursorSprite;
};

// The palette categories, index by index: blocks, enemies, traps, items.
inline constexpr const char* kPaletteCodes[4] = {
    "@XI1LPB&rjk2wvt|x)q3di4l",
    "bnsSKh!fFzAMmp{aUEyYHT",
    "^<>][_+",
    "$*#O5678cCD.:uR`o/~V}-=W%Gg?(\\J",
};

// The editor's variables that hold the four categories' codes.
inline constexpr const char* kPaletteArrays[4] = {"blockArray", "enemyArray", "trapArray",
                                                  "lootArray"};

// The entry of a one-character code string; null for "0", "", longer strings and non-strings.
const STileCode* TileCode_Find(const gm::Value& code);

// The type names of the placeholders that cover more than one cell from their origin cell.
bool TileCode_IsLargeType(const gm::Value& type);

// Destroys the editor tile `id`, except a large one whose origin is not (x, y).
void TileCode_DestroyTile(CObjectInstance* self, CObjectInstance* other, int32_t id, double x,
                          double y);
