// Font file lookup: names resolve inside the save area, then inside the program folder.
#include "engine/font/font_files.h"

#include <fstream>
#include <iterator>

#include "engine/base/program_paths.h"
#include "engine/host/paths.h"
#include "engine/support/load_save_paths.h"

namespace {

// Reads font files whole through g_reader, a replaceable function that starts as DefaultReader.
// DefaultReader turns to the program folder when the save area is absent or its file cannot be
// resolved or read, so a readable file in the save area hides one of the same name in the program
// folder.
bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool DefaultReader(const std::string& name, std::vector<uint8_t>* bytes) {
    if (std::optional<std::string> save = LoadSave_SaveAreaPrefix()) {
        if (auto path = host::ResolveInside(*save, name); path && ReadWhole(*path, bytes))
            return true;
    }
    const std::string& program = Paths_ProgramDirectory();
    if (program.empty()) return false;
    if (auto path = host::ResolveInside(program, name)) return ReadWhole(*path, bytes);
    return false;
}

FontFileReader g_reader = DefaultReader;

}  // namespace

void Font_SetFileReader(FontFileReader reader) {
    // Null maps back to the default, so Font_ReadFile can call g_reader without a check.
    g_reader = reader ? reader : DefaultReader;
}

bool Font_ReadFile(const std::string& name, std::vector<uint8_t>* bytes) {
    return g_reader(name, bytes);
}
