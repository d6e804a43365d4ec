// formpack: checks the manifests of a data folder and writes the game data file.
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "tools/formpack/manifest.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: formpack <data folder> <output file>\n");
        return 2;
    }
    std::vector<std::string> errors;
    const SManifestSet set = Manifest_ReadFolder(argv[1], errors);
    SPackGame game;
    if (!Manifest_Build(set, game, errors) || !errors.empty()) {
        for (const auto& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "formpack: %zu error(s), nothing written\n", errors.size());
        return 1;
    }
    try {
        const std::vector<uint8_t> image = FormPack_Write(game);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        if (!out) {
            std::fprintf(stderr, "formpack: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
