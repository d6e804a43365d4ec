// codelist: writes the game library's compiled functions by code index, the list formpack
// checks every event, script and creation code against.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "game/shared/game_code.h"

namespace {

std::string CodeList() {
    std::string list =
        "# The game library's compiled functions by code index (written by the build).\n";
    const auto& table = GameCode_Table();
    for (size_t k = 0; k < table.size(); ++k)
        list += "[" + std::to_string(k) + " " + table[k].name + "]\n";
    return list;
}

std::string ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: codelist <output file>\n");
        return 2;
    }
    // An unchanged list keeps its file's time, so the build does not repack the game data after
    // an edit that adds or removes no compiled function.
    const std::string list = CodeList();
    if (ReadWhole(argv[1]) == list) return 0;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "codelist: cannot write %s\n", argv[1]);
        return 1;
    }
    const bool written = std::fwrite(list.data(), 1, list.size(), out) == list.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
