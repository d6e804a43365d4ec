// Writes the resource index header from the manifests' record names and indices.
#include "tools/formpack/resource_header.h"

#include <cctype>
#include <map>
#include <set>

namespace {

bool IsIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

}  // namespace

bool ResourceHeader_Make(const SManifestSet& set, std::string& text,
                         std::vector<std::string>& errors) {
    const size_t before = errors.size();
    Manifest_CheckFixed(set, errors);
    text =
        "// Resource indices of the game data, written by formpack from data/: do not edit.\n"
        "#pragma once\n\nnamespace res {\n";
    for (const char* kind :
         {"object", "sprite", "sound", "background", "font", "room", "script", "timeline"}) {
        const SManifestFile& file = *Manifest_FileOfKind(set, kind);
        std::set<int> indices;
        std::set<std::string> names;
        int count = 0;
        std::string body;
        for (const auto& r : file.records) {
            const std::string where = file.path + ":" + std::to_string(r.line) + ": ";
            if (!IsIdentifier(r.name)) errors.push_back(where + r.name + " is not a C++ name");
            if (!indices.insert(r.index).second || !names.insert(r.name).second) continue;
            body += "inline constexpr int " + r.name + " = " + std::to_string(r.index) + ";\n";
            for (const auto& k : r.keys)
                if (k.key == "alias" && IsIdentifier(k.value))
                    body += "inline constexpr int " + k.value + " = " + r.name + ";\n";
            count = std::max(count, r.index + 1);
        }
        text += "namespace " + std::string(kind) + " {\n" + body +
                "inline constexpr int kCount = " + std::to_string(count) + ";\n}  // namespace " +
                kind + "\n";
    }
    text += "}  // namespace res\n";
    return errors.size() == before;
}
