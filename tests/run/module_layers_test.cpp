// The engine's modules include only the modules below them: a new upward include fails here
// with its file and line. The run's wiring file is the one place that reaches up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/test_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kEngine = fs::path(DELVANIX_DATA_DIR).parent_path() / "engine";

struct SLayerRule {
    const char* lower;                 // the module whose files are read
    const char* upper;                 // the module they may not include
    std::vector<std::string> allowed;  // files of the lower module that may (relative to engine/)
};

// The quoted name of an include directive; empty for any other line.
std::string IncludedName(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') return {};
    const size_t end = line.find('"', at + 1);
    return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
}

// Every "file:line" of the lower module that includes a header of the upper one. Counts the
// files read so that a wrong folder cannot pass unseen.
std::vector<std::string> UpwardIncludes(const SLayerRule& rule, int* filesRead) {
    const std::string upper = "engine/" + std::string(rule.upper) + "/";
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kEngine / rule.lower)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        ++*filesRead;
        const std::string name = fs::relative(entry.path(), kEngine).generic_string();
        bool allowed = false;
        for (const std::string& a : rule.allowed)
            allowed = allowed || a == name;
        if (allowed) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (IncludedName(line).rfind(upper, 0) == 0)
                found.push_back(name + ":" + std::to_string(number));
    }
    return found;
}

TEST(ModuleLayers, NoModuleIncludesAHeaderOfAModuleAboveIt) {
    const std::vector<SLayerRule> rules = {
        {"font", "room", {}},
        {"font", "run", {}},
        {"sprite", "room", {}},
        {"sprite", "run", {}},
        {"background", "room", {}},
        {"background", "run", {}},
        {"animation", "room", {}},
        {"animation", "run", {}},
        // Skeletal animation sits on the sprites.
        {"sprite", "animation", {}},
        // The rooms sit on the run; the run reaches them only through its wiring.
        {"run", "room", {"run/module_wiring.cpp"}},
    };
    for (const SLayerRule& rule : rules) {
        int filesRead = 0;
        const std::vector<std::string> found = UpwardIncludes(rule, &filesRead);
        EXPECT_GT(filesRead, 0) << "no sources under engine/" << rule.lower;
        std::string list;
        for (const std::string& at : found)
            list += "\n  " + at;
        EXPECT_TRUE(found.empty()) << rule.lower << " includes " << rule.upper << ":" << list;
    }
}

TEST(ModuleLayers, TheScanFindsTheIncludesThatGoDown) {
    // The other direction of each pair is used, so a scan that read nothing would show here.
    for (const SLayerRule& rule : std::vector<SLayerRule>{
             {"animation", "sprite", {}}, {"room", "run", {}}, {"run", "room", {}}}) {
        int filesRead = 0;
        EXPECT_FALSE(UpwardIncludes(rule, &filesRead).empty())
            << rule.lower << " -> " << rule.upper;
    }
}

}  // namespace
