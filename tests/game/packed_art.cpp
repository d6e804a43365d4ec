// The game's art packed from data/ once per test program.
#include "tests/game/packed_art.h"

#include <string>
#include <vector>

#include "game/shared/game_code.h"
#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"

namespace game_test {

// Builds the packed art on the first call and keeps it in a function-local static, so later calls
// share one result. The code list is made from the program's own script table, giving each entry
// its position there as its number; the other manifests are read from the data folder.
const SPackGame& PackedArt() {
    static const SPackGame game = [] {
        std::string codeText;
        const auto& table = GameCode_Table();
        for (size_t k = 0; k < table.size(); ++k)
            codeText += "[" + std::to_string(k) + " " + table[k].name + "]\n";
        std::vector<std::string> errors;
        SManifestSet set = Manifest_ReadFolder(DELVANIX_DATA_DIR, errors);
        set.code = Manifest_Parse("code list", codeText, errors);
        SPackGame built;
        Manifest_Build(set, built, errors);
        return built;
    }();
    return game;
}

const SPackSprite* PackedSprite(int index) {
    // Searches by the record's own index field, not its place in the vector. The pointer stays
    // valid until the program exits.
    for (const SPackSprite& s : PackedArt().sprites)
        if (s.index == index) return &s;
    return nullptr;
}

const SPackBackground* PackedBackground(int index) {
    for (const SPackBackground& b : PackedArt().backgrounds)
        if (b.index == index) return &b;
    return nullptr;
}

}  // namespace game_test
