// The engine's modules stand in the layers of engine/layers.txt: a file includes only its own
// layer and those below, the includes inside one layer never go round a circle, every module
// folder is in the order, a layer line says what it holds, and no object file of a module
// leaves a symbol to a module above it.
// The run's wiring file is the one place that reaches up: a lower module reaches a higher one
// only through a hook the wiring installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(DELVANIX_DATA_DIR).parent_path();
const char* const kWiringFile = "run/module_wiring.cpp";

struct SLayer {
    std::string name;
    std::vector<std::string> modules;
    std::string holds;
};

struct SOrder {
    std::vector<SLayer> layers;
    std::map<std::string, int> layerOf;  // module -> index of its layer, from the ground up
    std::vector<std::string> faults;     // lines that are not a layer, modules named twice
};

// "layer: module module -- what it holds"; '#' starts a comment line.
SOrder ReadOrder(const fs::path& file) {
    SOrder order;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const std::string at = file.filename().string() + ":" + std::to_string(number);
        const size_t colon = line.find(':');
        const size_t dashes = line.find(" -- ");
        if (colon == std::string::npos || dashes == std::string::npos || dashes < colon) {
            order.faults.push_back(at + ": not \"layer: modules -- what it holds\"");
            continue;
        }
        SLayer layer{line.substr(0, colon), {}, line.substr(dashes + 4)};
        std::istringstream words(line.substr(colon + 1, dashes - colon - 1));
        for (std::string module; words >> module;) {
            if (order.layerOf.count(module) != 0)
                order.faults.push_back(at + ": " + module + " is in the order twice");
            order.layerOf[module] = static_cast<int>(order.layers.size());
            layer.modules.push_back(module);
        }
        if (layer.modules.empty() || layer.holds.empty())
            order.faults.push_back(at + ": a layer needs its modules and what it holds");
        order.layers.push_back(layer);
    }
    return order;
}

struct SInclude {
    std::string file;  // relative to engine/
    int line;
    std::string fromModule;
    std::string header;  // relative to engine/
    std::string toModule;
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

bool IsSource(const fs::path& path) {
    return path.extension() == ".h" || path.extension() == ".cpp";
}

// The module a file of engine/ belongs to: its top folder, or a folder within it that the
// order names as a module of its own (graphics/device).
std::string ModuleOf(const SOrder& order, const std::string& relative) {
    std::string module = relative.substr(0, relative.find('/'));
    for (const auto& [name, layer] : order.layerOf)
        if (name.size() > module.size() && relative.rfind(name + "/", 0) == 0) module = name;
    return module;
}

std::vector<std::string> ModuleFolders(const fs::path& engine) {
    std::vector<std::string> modules;
    for (const auto& entry : fs::directory_iterator(engine))
        if (entry.is_directory()) modules.push_back(entry.path().filename().string());
    return modules;
}

// Every include of one module's header by a file of another module.
std::vector<SInclude> CrossModuleIncludes(const SOrder& order, const fs::path& engine) {
    std::vector<SInclude> includes;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        const std::string file = fs::relative(entry.path(), engine).generic_string();
        if (file.find('/') == std::string::npos) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string name = IncludedName(line);
            if (name.rfind("engine/", 0) != 0) continue;
            const std::string header = name.substr(7);
            if (header.find('/') == std::string::npos) continue;
            const std::string from = ModuleOf(order, file);
            const std::string to = ModuleOf(order, header);
            if (from != to) includes.push_back({file, number, from, header, to});
        }
    }
    return includes;
}

std::string Describe(const SInclude& include) {
    return include.file + ":" + std::to_string(include.line) + " includes engine/" + include.header;
}

// Every folder of engine/ that the order leaves out, and every module of the order without a
// folder.
std::vector<std::string> MissingModules(const SOrder& order, const fs::path& engine) {
    std::vector<std::string> missing = order.faults;
    std::set<std::string> folders;
    for (const std::string& module : ModuleFolders(engine)) {
        folders.insert(module);
        if (order.layerOf.count(module) == 0)
            missing.push_back("engine/" + module + "/ is in no layer");
    }
    for (const auto& [module, layer] : order.layerOf)
        if (folders.count(module) == 0 && !fs::is_directory(engine / module))
            missing.push_back(module + " of layer " + order.layers[layer].name + " has no folder");
    return missing;
}

// Every include of a module above the file's own; the wiring file may include any module.
std::vector<std::string> ClimbingIncludes(const SOrder& order, const std::vector<SInclude>& all,
                                          const std::string& wiringFile = kWiringFile) {
    std::vector<std::string> climbs;
    for (const SInclude& include : all) {
        const auto from = order.layerOf.find(include.fromModule);
        const auto to = order.layerOf.find(include.toModule);
        if (from == order.layerOf.end() || to == order.layerOf.end()) continue;
        if (to->second > from->second && include.file != wiringFile)
            climbs.push_back(Describe(include) + ": layer " + order.layers[to->second].name +
                             " is above " + order.layers[from->second].name);
    }
    return climbs;
}

// Every include between two modules of one layer that closes a circle: the included module
// reaches the including one again by includes inside the layer.
std::vector<std::string> CirclesInsideLayers(const SOrder& order, const std::vector<SInclude>& all,
                                             const std::string& wiringFile = kWiringFile) {
    std::map<std::string, std::set<std::string>> next;
    std::vector<const SInclude*> inLayer;
    for (const SInclude& include : all) {
        const auto from = order.layerOf.find(include.fromModule);
        const auto to = order.layerOf.find(include.toModule);
        if (from == order.layerOf.end() || to == order.layerOf.end()) continue;
        if (from->second != to->second || include.file == wiringFile) continue;
        next[include.fromModule].insert(include.toModule);
        inLayer.push_back(&include);
    }
    const auto reaches = [&](const std::string& start, const std::string& goal) {
        std::set<std::string> seen{start};
        std::vector<std::string> open{start};
        while (!open.empty()) {
            const std::string module = open.back();
            open.pop_back();
            if (module == goal) return true;
            for (const std::string& n : next[module])
                if (seen.insert(n).second) open.push_back(n);
        }
        return false;
    };
    std::vector<std::string> circles;
    for (const SInclude* include : inLayer)
        if (reaches(include->toModule, include->fromModule))
            circles.push_back(Describe(*include) + ": " + include->toModule + " reaches " +
                              include->fromModule + " again inside layer " +
                              order.layers[order.layerOf.at(include->fromModule)].name);
    return circles;
}

std::string List(const std::vector<std::string>& lines) {
    std::string list;
    for (const std::string& line : lines)
        list += "\n  " + line;
    return list;
}

const fs::path kFixture = fs::path(DELVANIX_TEST_FIXTURES) / "module_layers";

TEST(ModuleLayers, TheOrderHoldsEveryModuleOnce) {
    const SOrder order = ReadOrder(kSourceRoot / "engine/layers.txt");
    EXPECT_GE(order.layers.size(), 6u);
    const std::vector<std::string> missing = MissingModules(order, kSourceRoot / "engine");
    EXPECT_TRUE(missing.empty()) << List(missing);
}

TEST(ModuleLayers, NoModuleIncludesAModuleAboveIt) {
    const SOrder order = ReadOrder(kSourceRoot / "engine/layers.txt");
    const std::vector<SInclude> all = CrossModuleIncludes(order, kSourceRoot / "engine");
    // The scan must see the includes that go down, or an empty list would pass unseen.
    ASSERT_GT(all.size(), 1000u);
    const std::vector<std::string> climbs = ClimbingIncludes(order, all);
    EXPECT_TRUE(climbs.empty()) << List(climbs);
    const std::vector<std::string> circles = CirclesInsideLayers(order, all);
    EXPECT_TRUE(circles.empty()) << List(circles);
}

TEST(ModuleLayers, AClimbingIncludeIsFound) {
    // low/ includes high/; left/ and right/ of one layer include each other; stray/ is in no
    // layer and gone/ has no folder. run/ includes high/ twice: from its wiring file, which
    // may, and from another file, which may not.
    const SOrder order = ReadOrder(kFixture / "layers.txt");
    const std::vector<SInclude> all = CrossModuleIncludes(order, kFixture / "engine");
    const std::string wiring = "run/module_wiring.h";
    std::vector<std::string> climbs = ClimbingIncludes(order, all, wiring);
    std::sort(climbs.begin(), climbs.end());
    EXPECT_EQ(climbs, (std::vector<std::string>{
                          "low/low.h:5 includes engine/high/high.h: layer top is above bottom",
                          "run/run_loop.h:4 includes engine/high/high.h: layer top is above "
                          "middle",
                      }));
    std::vector<std::string> circles = CirclesInsideLayers(order, all, wiring);
    std::sort(circles.begin(), circles.end());
    EXPECT_EQ(circles, (std::vector<std::string>{
                           "left/left.h:3 includes engine/right/right.h: right reaches left "
                           "again inside layer middle",
                           "right/right.h:4 includes engine/left/left.h: left reaches right "
                           "again inside layer middle",
                       }));
    std::vector<std::string> missing = MissingModules(order, kFixture / "engine");
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(missing, (std::vector<std::string>{"engine/stray/ is in no layer",
                                                 "gone of layer top has no folder"}));
}

// --- The link check: nm over the engine's object files.

struct SSymbols {
    std::map<std::string, std::set<std::string>> definedIn;      // symbol -> source files
    std::vector<std::pair<std::string, std::string>> undefined;  // (source file, symbol)
};

// The symbols of every listed object, each object named by its source file.
bool ReadSymbols(const std::vector<std::pair<std::string, fs::path>>& objects, SSymbols* out) {
    std::map<std::string, std::string> sourceOf;
    std::string command = "nm -A";
    for (const auto& [source, object] : objects) {
        sourceOf[object.string()] = source;
        command += " '" + object.string() + "'";
    }
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[8192];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        // "object.o:value type name", the value blank for an undefined symbol.
        const std::string line(buffer, strcspn(buffer, "\n"));
        const size_t colon = line.find(".o:");
        if (colon == std::string::npos) continue;
        const auto source = sourceOf.find(line.substr(0, colon + 2));
        if (source == sourceOf.end()) continue;
        std::istringstream words(line.substr(colon + 3));
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        if (fields.size() < 2) continue;
        const std::string& type = fields[fields.size() - 2];
        const std::string& name = fields.back();
        if (type == "U")
            out->undefined.push_back({source->second, name});
        else if (type.size() == 1 && std::isupper(static_cast<unsigned char>(type[0])))
            out->definedIn[name].insert(source->second);
    }
    return pclose(pipe) == 0;
}

// Every symbol an object leaves undefined that only modules above its own define: not its own
// module, a lower one or one beside it, the wiring file, nor an outside library.
std::vector<std::string> LinkClimbs(const SOrder& order, const SSymbols& symbols) {
    std::set<std::string> climbs;
    for (const auto& [source, symbol] : symbols.undefined) {
        const auto defined = symbols.definedIn.find(symbol);
        if (defined == symbols.definedIn.end()) continue;  // an outside library's
        const auto layer = order.layerOf.find(ModuleOf(order, source));
        if (layer == order.layerOf.end()) continue;  // the order's own check reports it
        bool belowOrBeside = false;
        std::string above;
        for (const std::string& definer : defined->second) {
            const auto definerLayer = order.layerOf.find(ModuleOf(order, definer));
            if (definer == kWiringFile || definerLayer == order.layerOf.end() ||
                definerLayer->second <= layer->second)
                belowOrBeside = true;
            else if (above.empty())
                above = definer;
        }
        if (!belowOrBeside) climbs.insert(source + " uses " + symbol + " of " + above);
    }
    return {climbs.begin(), climbs.end()};
}

// The engine's object files, each named by the source it was built from. A unity batch (the
// test build's) holds sources of one folder, so of one module: it is named by its folder and
// the files it holds ("sound/audio_core.cpp+audio_gain.cpp"), which names the module as well.
// Sources with no object are listed in `unbuilt`.
std::vector<std::pair<std::string, fs::path>> EngineObjects(const fs::path& engine,
                                                            const fs::path& objects,
                                                            std::vector<std::string>* unbuilt) {
    std::vector<std::pair<std::string, fs::path>> list;
    std::set<std::string> batched;
    const fs::path unity = objects / "Unity";
    if (fs::is_directory(unity)) {
        for (const auto& entry : fs::directory_iterator(unity)) {
            const fs::path object = entry.path().string() + ".o";
            if (entry.path().extension() != ".cxx" || !fs::exists(object)) continue;
            std::ifstream in(entry.path());
            std::string line, folder, files;
            while (std::getline(in, line)) {
                const size_t open = line.find("#include \"");
                const size_t close = line.rfind('"');
                if (open == std::string::npos || close <= open + 10) continue;
                const fs::path source(line.substr(open + 10, close - open - 10));
                const std::string relative = fs::relative(source, engine).generic_string();
                batched.insert(relative);
                folder = fs::path(relative).parent_path().generic_string();
                files += (files.empty() ? "" : "+") + source.filename().string();
            }
            if (!files.empty()) list.push_back({folder + "/" + files, object});
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        const std::string source = fs::relative(entry.path(), engine).generic_string();
        if (batched.count(source) != 0) continue;
        const fs::path object = objects / (source + ".o");
        if (fs::exists(object))
            list.push_back({source, object});
        else
            unbuilt->push_back(source);
    }
    return list;
}

TEST(ModuleLayers, NoObjectLeavesASymbolToAModuleAboveIt) {
    const SOrder order = ReadOrder(kSourceRoot / "engine/layers.txt");
    std::vector<std::string> unbuilt;
    const std::vector<std::pair<std::string, fs::path>> list = EngineObjects(
        kSourceRoot / "engine",
        fs::path(DELVANIX_BINARY_DIR) / "engine/CMakeFiles/delvanix_engine.dir", &unbuilt);
    ASSERT_TRUE(unbuilt.empty()) << "sources without an object file:" << List(unbuilt);
    SSymbols symbols;
    ASSERT_TRUE(ReadSymbols(list, &symbols)) << "nm could not read the engine's objects";
    ASSERT_GT(symbols.undefined.size(), 1000u);

    const std::vector<std::string> climbs = LinkClimbs(order, symbols);
    EXPECT_TRUE(climbs.empty()) << List(climbs);
}

TEST(ModuleLayers, ASymbolLeftToAModuleAboveIsFound) {
    // As nm reads them: a bare declaration of high/'s function used by low/ is a climb, while
    // a symbol low/ also defines (an inline copy), the wiring file's (its module above low/'s)
    // and an outside library's are not; nor is another file of the wiring's module exempt. A
    // unity batch's object is named by its folder and files, which still names its module.
    const SOrder order = ReadOrder(kFixture / "layers.txt");
    SSymbols symbols;
    symbols.definedIn = {{"HighCall", {"high/high.cpp"}},
                         {"InlineCopy", {"high/high.cpp", "low/low.cpp"}},
                         {"Installed", {"run/module_wiring.cpp"}},
                         {"RunLoop", {"run/run_loop.cpp"}},
                         {"LowCall", {"low/low.cpp"}}};
    symbols.undefined = {{"low/low.cpp", "HighCall"},   {"low/low.cpp", "InlineCopy"},
                         {"low/low.cpp", "Installed"},  {"low/low.cpp", "malloc"},
                         {"low/low.cpp", "RunLoop"},    {"high/high.cpp", "LowCall"},
                         {"left/left.cpp", "HighCall"}, {"low/low.cpp+low_more.cpp", "HighCall"}};
    EXPECT_EQ(
        LinkClimbs(order, symbols),
        (std::vector<std::string>{"left/left.cpp uses HighCall of high/high.cpp",
                                  "low/low.cpp uses HighCall of high/high.cpp",
                                  "low/low.cpp uses RunLoop of run/run_loop.cpp",
                                  "low/low.cpp+low_more.cpp uses HighCall of high/high.cpp"}));
}

}  // namespace
