// codelist: writes the game library's compiled functions by code index, the list formpack
// checks every event, script and creation code against.
#include <cstdio>

#include "game/shared/game_code.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: codelist <output file>\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "codelist: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "# The game library's compiled functions by code index (written by the build).\n");
    const auto& table = GameCode_Table();
    for (size_t k = 0; k < table.size(); ++k)
        std::fprintf(out, "[%zu %s]\n", k, table[k].name);
    return std::fclose(out) == 0 ? 0 : 1;
}
