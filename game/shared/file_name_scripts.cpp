// File-name and ini helpers: a file's plain name, its folder with a closing separator, and
// numbers written to the open ini file as short text.
#include <string>

#include "engine/code/string_ops.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Cuts and joins path text through the engine's string builtins, whose positions count from 1, so
// a string's length is also the position of its last character. The three scripts share no state.
// The ini writer passes its text to ini_write_string, so an ini file has to be open before it is
// called.
VMValue* FilenameNamePlain(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                           VMValue** args) {
    const gm::Value path = gm::Arg(argc, args, 0);
    const gm::Value name = gm::Call(self, other, "filename_name", {path});
    const gm::Value ext = gm::Call(self, other, "filename_ext", {path});
    // filename_ext includes the dot, so for "maps/cave.lvl" the count is 8 - 4 = 4 and the copy
    // gives "cave". Only the last extension goes: "a.b.txt" gives "a.b".
    const double count = gm::Call(self, other, "string_length", {name}).Real() -
                         gm::Call(self, other, "string_length", {ext}).Real();
    return gm::Return(result, gm::Call(self, other, "string_copy", {name, 1, count}));
}

VMValue* FilenamePathSlash(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                           VMValue** args) {
    const gm::Value path = gm::Call(self, other, "filename_path", {gm::Arg(argc, args, 0)});
    const std::string text = path.Text();
    // A bare file name has no folder. Adding a separator to the empty text would turn it into "/",
    // the root.
    if (text.empty()) return gm::Return(result, path);
    const double length = gm::Call(self, other, "string_length", {path}).Real();
    const int last = Math_Ord(gm::Call(self, other, "string_char_at", {path, length}).Text());
    // Either separator counts as closing, so a path ending in a backslash does not get a second
    // one.
    if (last == '/' || last == '\\') return gm::Return(result, path);
    return gm::Return(result, gm::Value(text + "/"));
}

// Whole numbers (by the script comparison, so an integer kind is not whole) print through
// string(); others at 16 decimals with trailing zeros, and a bare point, cut off.
VMValue* IniWriteRealNice(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                          VMValue** args) {
    const gm::Value v = gm::Arg(argc, args, 2);
    const gm::Value floored = gm::Call(self, other, "floor", {v});
    gm::Value text;
    if (VMValue_Equal(floored.Raw(), v.Raw())) {
        text = gm::Call(self, other, "string", {v});
    } else {
        // 0.5 becomes "0.5000000000000000", 18 characters, and the loop below walks n back from 18
        // to 3, leaving "0.5".
        text = gm::Call(self, other, "string_format", {v, 0, 16});
        double n = gm::Call(self, other, "string_length", {text}).Real();
        // Stopping at 1 keeps at least the first character.
        while (Real_CompiledGt(n, 1)) {
            const int c = Math_Ord(gm::Call(self, other, "string_char_at", {text, n}).Text());
            // The point is dropped and the walk ends there, so zeros of the whole part survive:
            // "10.000" becomes "10", where going on would leave "1".
            if (c == '.') {
                n -= 1;
                break;
            }
            if (c != '0') break;
            n -= 1;
        }
        text = gm::Call(self, other, "string_copy", {text, 1, n});
    }
    gm::Value stored = gm::Call(self, other, "ini_write_string",
                                {gm::Arg(argc, args, 0), gm::Arg(argc, args, 1), text});
    return gm::Return(result, stored);
}

}  // namespace

void Shared_RegisterFileNameScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_filename_name_plain", FilenameNamePlain);
    table.AddScript("qvs_Script_filename_path_slash", FilenamePathSlash);
    table.AddScript("qvs_Script_ini_write_real_nice", IniWriteRealNice);
}
