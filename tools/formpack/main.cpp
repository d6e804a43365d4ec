// formpack: checks the manifests of a data folder and writes the game data file, or the
// header of resource indices that game code includes.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "tools/formpack/manifest.h"
#include "tools/formpack/resource_header.h"

namespace {

int Refuse(const std::vector<std::string>& errors) {
    for (const auto& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "formpack: %zu error(s), nothing written\n", errors.size());
    return 1;
}

bool WriteFile(const char* path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (out) return true;
    std::fprintf(stderr, "formpack: cannot write %s\n", path);
    return false;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: formpack [--code <code list>] <data folder> <output file>\n"
                 "       formpack --header <data folder> <header file>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> errors;
    if (argc == 4 && std::strcmp(argv[1], "--header") == 0) {
        const SManifestSet set = Manifest_ReadFolder(argv[2], errors);
        std::string text;
        if (!ResourceHeader_Make(set, text, errors) || !errors.empty()) return Refuse(errors);
        return WriteFile(argv[3], text.data(), text.size()) ? 0 : 1;
    }
    std::string codeList;
    int first = 1;
    if (argc == 5 && std::strcmp(argv[1], "--code") == 0) {
        codeList = argv[2];
        first = 3;
    } else if (argc != 3) {
        return Usage();
    }
    const SManifestSet set = Manifest_ReadFolder(argv[first], errors, codeList);
    SPackGame game;
    if (!Manifest_Build(set, game, errors) || !errors.empty()) return Refuse(errors);
    try {
        const std::vector<uint8_t> image = FormPack_Write(game);
        return WriteFile(argv[first + 1], image.data(), image.size()) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formpack: %s\n", e.what());
        return 1;
    }
}
