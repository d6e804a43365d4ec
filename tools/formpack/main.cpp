// formpack: checks the manifests and art of a data folder and writes the game data file (and
// the art families' contact sheets), or the header of resource indices that game code includes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/formpack/manifest.h"
#include "tools/formpack/resource_header.h"
#include "tools/formpack/texture_pages.h"

namespace {

// Both modes come here before an output file is opened, so the closing "nothing written" holds.
// The returned 1 becomes the exit status.
int Refuse(const std::vector<std::string>& errors) {
    for (const auto& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "formpack: %zu error(s), nothing written\n", errors.size());
    return 1;
}

bool WriteFile(const char* path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // A failed open leaves the stream in a failed state that write does not clear, so this one
    // test after the write also reports a path that could not be opened.
    if (out) return true;
    std::fprintf(stderr, "formpack: cannot write %s\n", path);
    return false;
}

// One contact sheet per art family, <family>.png in the folder.
bool WriteSheets(const SArtBook& book, const std::string& folder) {
    std::error_code ec;
    // The error code is not looked at: without the folder, the first sheet's WriteFile fails and
    // names the path.
    std::filesystem::create_directories(folder, ec);
    for (const std::string& family : book.families) {
        const std::vector<uint8_t> png = Png_Encode(Art_ContactSheet(book, family));
        if (!WriteFile((folder + "/" + family + ".png").c_str(), png.data(), png.size()))
            return false;
    }
    return true;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: formpack [--code <code list>] [--sheets <folder>] <data folder> <output file>\n"
        "       formpack --header <data folder> <header file>\n");
    // Status 2 marks a bad command line, apart from the 1 given for bad data or a failed write.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> errors;
    if (argc == 4 && std::strcmp(argv[1], "--header") == 0) {
        const SManifestSet set = Manifest_ReadFolder(argv[2], errors);
        std::string text;
        // The list is tested as well as the result, since reading the folder may already have
        // added errors.
        if (!ResourceHeader_Make(set, text, errors) || !errors.empty()) return Refuse(errors);
        return WriteFile(argv[3], text.data(), text.size()) ? 0 : 1;
    }
    std::string codeList, sheets;
    int first = 1;
    // Options come in pairs, and first + 1 < argc makes sure the value exists. With "--code
    // list.txt data out", argc is 5, first goes from 1 to 3, and the two arguments left are the
    // folder and the output file.
    for (; first + 1 < argc && argv[first][0] == '-' && argv[first][1] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--code") == 0)
            codeList = argv[first + 1];
        else if (std::strcmp(argv[first], "--sheets") == 0)
            sheets = argv[first + 1];
        else
            return Usage();
    }
    if (argc - first != 2) return Usage();
    const SManifestSet set = Manifest_ReadFolder(argv[first], errors, codeList);
    SPackGame game;
    SArtBook book;
    // Manifest_Build judges just the errors it adds itself, so errors from reading the folder need
    // the second test.
    if (!Manifest_Build(set, game, errors, &book) || !errors.empty()) return Refuse(errors);
    try {
        const std::vector<uint8_t> image = FormPack_Write(game);
        if (!WriteFile(argv[first + 1], image.data(), image.size())) return 1;
        if (!sheets.empty() && !WriteSheets(book, sheets)) return 1;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formpack: %s\n", e.what());
        return 1;
    }
}
