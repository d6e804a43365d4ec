// A custom level file as the level editor loads it: the rows of tile codes, the information
// lines and the door and sign names read into the editor's variables, then a tile made for
// every cell with its door target or sign text. Promise: the reader stops at the end of the
// file, every cell holds one character at most, and the name counts stay within the grid.
#include "fuzz/support.h"
#include "game/editor/editor_state.h"
#include "game/editor/level_file.h"

namespace {
constexpr size_t kMaxInput = 16384;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    CObjectInstance* holder = Fuzz_BootGame();
    const FuzzInstanceMark tiles;
    Fuzz_WriteSaved("levels/fuzz.lvl", data, size);
    Fuzz_Check(editor::LoadLevel(holder, holder, "levels/fuzz.lvl"), "a level file opens");
    for (int j = 0; j < kLevelRows; ++j)
        for (int i = 0; i < kLevelColumns; ++i) {
            const gm::Value code = gm::Get(holder, "levelArray", LevelCell(i, j));
            Fuzz_Check(
                code.IsString() && gm::Call(holder, holder, "string_length", {code}).Real() <= 1,
                "a cell holds one character at most");
        }
    for (const char* count : {"exitNamesNum", "signNamesNum"}) {
        const double n = gm::GetReal(holder, count);
        Fuzz_Check(n >= 0 && n <= kLevelColumns * kLevelRows, "a name count within the grid");
    }
    return 0;
}
