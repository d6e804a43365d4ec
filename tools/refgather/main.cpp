// refgather: reads the game library's sources and writes the compiled game's reference tables:
// a variable reference for every variable name game code passes to the gm:: runtime, an
// instance and a global slot for each as it is used, and a function reference for every
// builtin it calls by name.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum Kind { kInstance, kGlobal, kFunction, kKinds };

// The runtime's call forms and which argument holds the name.
struct SForm {
    const char* name;
    Kind kind;
    size_t argument;
};
constexpr SForm kForms[] = {
    {"Get", kInstance, 1},      {"GetReal", kInstance, 1},  {"Set", kInstance, 1},
    {"Increase", kInstance, 1}, {"Decrease", kInstance, 1}, {"Multiply", kInstance, 1},
    {"GetOn", kInstance, 1},    {"SetOn", kInstance, 1},    {"ReadOn", kInstance, 1},
    {"Global", kGlobal, 0},     {"GlobalReal", kGlobal, 0}, {"SetGlobal", kGlobal, 0},
    {"AddGlobal", kGlobal, 0},  {"Call", kFunction, 2},
};

bool IsIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The text with comments blanked, strings and character literals kept.
std::string WithoutComments(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c; ++i)
                if (out[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i)
                out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
                out[i] = ' ';
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
        }
    }
    return out;
}

// The string literals of a piece of source, in order.
std::vector<std::string> Literals(const std::string& text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'') {
            for (++i; i < text.size() && text[i] != '\''; ++i)
                if (text[i] == '\\') ++i;
        } else if (text[i] == '"') {
            std::string literal;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
                if (i < text.size()) literal += text[i];
            }
            found.push_back(literal);
        }
    }
    return found;
}

// The arguments of a call whose opening parenthesis ends at `at`, split at top-level commas.
std::vector<std::string> Arguments(const std::string& text, size_t at) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            arguments.back() += text.substr(start, i - start + 1);
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) return arguments;
            --depth;
        }
        if (c == ',' && depth == 0) {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    return arguments;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

struct SFile {
    std::set<std::string> names[kKinds];      // names passed directly as literals
    std::map<std::string, int> uses[kKinds];  // how many calls pass each of them
    bool indirect[kKinds] = {};               // a name passed through a variable or expression
    std::set<std::string> identifiers;        // every literal that could be a variable name
    std::vector<std::string> includes;        // game headers it includes
};

SFile Scan(const std::string& source) {
    SFile file;
    const std::string text = WithoutComments(source);
    for (const std::string& literal : Literals(text))
        if (IsIdentifier(literal)) file.identifiers.insert(literal);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string head = "#include \"game/";
        const size_t at = line.find(head);
        if (at == std::string::npos) continue;
        const size_t end = line.find('"', at + 10);
        if (end != std::string::npos) file.includes.push_back(line.substr(at + 10, end - at - 10));
    }
    for (size_t at = text.find("gm::"); at != std::string::npos; at = text.find("gm::", at + 4)) {
        size_t end = at + 4;
        while (end < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        if (end >= text.size() || text[end] != '(') continue;
        const std::string function = text.substr(at + 4, end - at - 4);
        for (const SForm& form : kForms) {
            if (function != form.name) continue;
            const std::vector<std::string> arguments = Arguments(text, end + 1);
            if (arguments.size() <= form.argument) break;
            const std::string argument = Trimmed(arguments[form.argument]);
            const std::vector<std::string> literals = Literals(argument);
            for (const std::string& literal : literals)
                if (IsIdentifier(literal)) {
                    file.names[form.kind].insert(literal);
                    ++file.uses[form.kind][literal];
                }
            // Anything but one literal may carry a name from elsewhere in the file.
            if (literals.size() != 1 || argument.front() != '"' || argument.back() != '"')
                file.indirect[form.kind] = true;
            break;
        }
    }
    return file;
}

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

// The slot of each name of a kind: the names listed first take the first slots in their order,
// then the names the sources use most, so that the few variables most instances hold share a
// few cache lines of their slot blocks.
std::map<std::string, int> Slots(const std::set<std::string>& names,
                                 const std::map<std::string, int>& uses,
                                 const std::vector<std::string>& first = {}) {
    std::map<std::string, int> slots;
    for (const std::string& name : first)
        if (names.count(name)) slots.emplace(name, int(slots.size()));
    std::vector<std::pair<int, std::string>> order;
    for (const std::string& name : names) {
        if (slots.count(name)) continue;
        const auto found = uses.find(name);
        order.emplace_back(found == uses.end() ? 0 : -found->second, name);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [rank, name] : order)
        slots.emplace(name, int(slots.size()));
    return slots;
}

// The names of a list file: words separated by white space, `#` to the end of a line a comment.
std::vector<std::string> ReadNames(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word)
            names.push_back(word);
    }
    return names;
}

std::string Generated(const std::set<std::string> (&names)[kKinds],
                      const std::map<std::string, int> (&uses)[kKinds],
                      const std::vector<std::string>& firstInstanceSlots) {
    const std::map<std::string, int> instanceSlots =
        Slots(names[kInstance], uses[kInstance], firstInstanceSlots);
    const std::map<std::string, int> globalSlots = Slots(names[kGlobal], uses[kGlobal]);
    std::set<std::string> variables = names[kInstance];
    variables.insert(names[kGlobal].begin(), names[kGlobal].end());
    std::ostringstream out;
    out << "// The compiled game's reference tables and variable slots, gathered from the game\n"
           "// sources by the build (tools/refgather).\n"
           "#include \"game/shared/compiled_refs.h\"\n\n";
    out << "SCompiledVarRef g_gatheredVariables[] = {\n";
    for (const std::string& name : variables)
        out << "    {\"" << name << "\", -1},\n";
    out << "    {nullptr, -1}};\n\n";
    out << "const SGatheredSlots g_gatheredSlots[] = {\n";
    for (const std::string& name : variables) {
        const auto instance = instanceSlots.find(name);
        const auto global = globalSlots.find(name);
        out << "    {" << (instance == instanceSlots.end() ? -1 : instance->second) << ", "
            << (global == globalSlots.end() ? -1 : global->second) << "},\n";
    }
    out << "    {-1, -1}};\n\n";
    out << "SCompiledFuncRef g_gatheredFunctions[] = {\n";
    for (const std::string& name : names[kFunction])
        out << "    {\"" << name << "\", -1},\n";
    out << "    {nullptr, -1}};\n\n";
    out << "const int32_t g_gatheredVariableCount = " << variables.size() << ";\n";
    out << "const int32_t g_gatheredFunctionCount = " << names[kFunction].size() << ";\n";
    out << "const int32_t g_gatheredInstanceSlots = " << instanceSlots.size() << ";\n";
    out << "const int32_t g_gatheredGlobalSlots = " << globalSlots.size() << ";\n";
    return out.str();
}

// A header passes names on when it does so itself or when the source of the same name
// does (a helper declared there takes the caller's names).
bool Indirect(const std::map<std::string, SFile>& files, const std::string& header, int kind) {
    auto found = files.find(header);
    if (found != files.end() && found->second.indirect[kind]) return true;
    const size_t dot = header.rfind('.');
    if (dot == std::string::npos) return false;
    found = files.find(header.substr(0, dot) + ".cpp");
    return found != files.end() && found->second.indirect[kind];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: refgather <output file> <source root> [--first <names file>] "
                     "<sources...>\n");
        return 2;
    }
    const std::string root = argv[2];
    int k = 3;
    std::vector<std::string> firstInstanceSlots;
    if (k + 1 < argc && std::string(argv[k]) == "--first") {
        std::string text;
        if (!ReadFile(argv[k + 1], &text)) {
            std::fprintf(stderr, "refgather: cannot read %s\n", argv[k + 1]);
            return 1;
        }
        firstInstanceSlots = ReadNames(text);
        k += 2;
    }
    std::map<std::string, SFile> files;  // by path under the root's game/ folder
    for (; k < argc; ++k) {
        std::string path = argv[k], text;
        if (!ReadFile(path, &text)) {
            std::fprintf(stderr, "refgather: cannot read %s\n", path.c_str());
            return 1;
        }
        const std::string prefix = root + "/game/";
        if (path.compare(0, prefix.size(), prefix) == 0) path = path.substr(prefix.size());
        files[path] = Scan(text);
    }
    std::set<std::string> names[kKinds];
    std::map<std::string, int> uses[kKinds];
    for (const auto& [path, file] : files) {
        for (int kind = 0; kind < kKinds; ++kind) {
            names[kind].insert(file.names[kind].begin(), file.names[kind].end());
            for (const auto& [name, count] : file.uses[kind])
                uses[kind][name] += count;
            // Names reach the runtime through tables and helpers: a file that passes names
            // indirectly, with the game headers it includes and those that include it, lends
            // its literals to that kind. Builtins missed here are still found by name at run
            // time, so only variables take this wider net.
            if (kind == kFunction) continue;
            std::vector<const SFile*> group = {&file};
            for (const std::string& header : file.includes)
                if (auto found = files.find(header); found != files.end())
                    group.push_back(&found->second);
            bool indirect = file.indirect[kind];
            for (const std::string& header : file.includes)
                indirect = indirect || Indirect(files, header, kind);
            if (!indirect) continue;
            for (const SFile* member : group)
                names[kind].insert(member->identifiers.begin(), member->identifiers.end());
        }
    }
    const std::string text = Generated(names, uses, firstInstanceSlots);
    // Written only when it changed, so an unchanged list compiles nothing again.
    std::string before;
    if (ReadFile(argv[1], &before) && before == text) return 0;
    std::ofstream out(argv[1], std::ios::binary);
    out << text;
    return out.good() ? 0 : 1;
}
