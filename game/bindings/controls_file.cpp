// The controls file: the named control schemes, one binding per button, axis and position,
// kept in an ini file of the save area ("controls.ini").
#include "game/bindings/controls.h"
#include "game/bindings/dp_access.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

struct SRowKind {
    const char* array;  // the scheme rows
    const char* count;  // how many keys a scheme has
    const char* key;    // key word before the number counted from 1
};
constexpr SRowKind kRows[] = {
    {"button", "buttons", "button"}, {"axis", "axes", "axis"}, {"pos", "posc", "pos"}};

std::string Numbered(const char* word, int k) {
    return word + gm::Value(k).Str();
}

VMValue* IniLoad(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const gm::Value file = gm::Arg(argc, args, 0);
    bool loaded = true;
    gm::With(res::object::dp, nullptr, nullptr,
             [&](CObjectInstance* dp, CObjectInstance*) { loaded = Bindings_IniLoad(dp, file); });
    return loaded ? result : gm::Return(result, 0.0);
}

VMValue* IniSave(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const gm::Value file = gm::Arg(argc, args, 0);
    gm::With(res::object::dp, nullptr, nullptr,
             [&](CObjectInstance* dp, CObjectInstance*) { Bindings_IniSave(dp, file); });
    return result;
}

}  // namespace

bool Bindings_IniLoad(CObjectInstance* dp, const gm::Value& file) {
    gm::Call(dp, dp, "ini_open", {file});
    const gm::Value stored = gm::Call(dp, dp, "ini_read_string", {"general", "schemes", ""});
    const double n = gm::Call(dp, dp, "round", {gm::Call(dp, dp, "real", {stored})}).Real();
    // A count below 1 (none, 0 or negative) holds no schemes: the present ones stay. Nor does
    // one that is no number or beyond any list of schemes a person keeps: a damaged count
    // would read sections for seconds or for ever, and beyond 67108 rows overflow the cells.
    constexpr double kMostSchemes = 256;
    if (Real_CompiledLt(n, 1) || !(n <= kMostSchemes)) {
        gm::Call(dp, dp, "ini_close");
        return false;
    }
    gm::Set(dp, "schemes", n);
    for (int i = 0; Real_CompiledLt(i, n); ++i) {
        const std::string section = Numbered("scheme", i + 1);
        gm::Set(dp, "scheme_name", gm::Call(dp, dp, "ini_read_string", {section, "name", section}),
                i);
        for (const SRowKind& row : kRows)
            for (int k = 0; Real_CompiledLt(k, gm::GetReal(dp, row.count)); ++k)
                gm::Set(
                    dp, row.array,
                    gm::Call(dp, dp, "ini_read_string", {section, Numbered(row.key, k + 1), ""}),
                    Bindings_Cell(i, k));
    }
    gm::Call(dp, dp, "ini_close");
    return true;
}

void Bindings_IniSave(CObjectInstance* dp, const gm::Value& file) {
    gm::Call(dp, dp, "ini_open", {file});
    gm::Script(dp, dp, res::script::ini_write_real_nice,
               {"general", "schemes", gm::Get(dp, "schemes")});
    for (int i = 0; Real_CompiledLt(i, gm::GetReal(dp, "schemes")); ++i) {
        const std::string section = Numbered("scheme", i + 1);
        gm::Call(dp, dp, "ini_write_string", {section, "name", gm::Get(dp, "scheme_name", i)});
        for (const SRowKind& row : kRows)
            for (int k = 0; Real_CompiledLt(k, gm::GetReal(dp, row.count)); ++k)
                gm::Call(dp, dp, "ini_write_string",
                         {section, Numbered(row.key, k + 1),
                          gm::Get(dp, row.array, Bindings_Cell(i, k))});
    }
    gm::Call(dp, dp, "ini_close");
}

void Bindings_RegisterControlsFile(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_ini_load", IniLoad);
    table.AddScript("qvs_Script_dp_input_ini_save", IniSave);
}
