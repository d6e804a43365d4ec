// The older key naming: typed key names to codes, codes to the upper-case labels and to the
// characters keys type, and joystick button labels.
#include <initializer_list>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Converts between key names, key codes and display text for scripts. One table serves both
// directions: a name is compared with each row's lower-case names, a code with each row's code.
// Keys that have no row are handled by code ranges for letters, digits, the number pad and the
// function keys. The character lookup ignores the table and also depends on whether Shift is held
// at the moment of the call.
struct SNamedKey {
    int code;
    const char* label;
    std::initializer_list<const char*> names;
};

const SNamedKey kKeys[] = {
    {37, "LEFT", {"left", "arrl"}},
    {39, "RIGHT", {"right", "arrr"}},
    {38, "UP", {"up", "arru"}},
    {40, "DOWN", {"down", "arrd"}},
    {32, "SPACE", {"space", "spacebar"}},
    {13, "ENTER", {"enter", "return"}},
    {27, "ESCAPE", {"esc", "escape"}},
    {16, "SHIFT", {"shift"}},
    {17, "CONTROL", {"control", "ctrl"}},
    {18, "ALT", {"alt"}},
    {192, "TILDE", {"tilde", "`", "~"}},
    {19, "PAUSE", {"pause"}},
    {44, "PRTSCR", {"printscreen", "prtscr"}},
};

VMValue* GetCode(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    // Table names are stored in lower case, so folding the input first makes the match ignore
    // case.
    const std::string name = gm::Call(self, other, "string_lower", {gm::Arg(argc, args, 0)}).Text();
    for (const SNamedKey& key : kKeys)
        for (const char* known : key.names)
            if (name == known) return gm::Return(result, key.code);
    // The table has had its turn, so "`" has already returned 192 and what is left to recognise
    // here is a letter or a digit.
    if (name.size() == 1) {
        const int c = static_cast<unsigned char>(name[0]);
        // Letter codes are those of the capitals: "q" is 113 and gives 81.
        if (c >= 97 && c <= 122) return gm::Return(result, c - 32);
        if (c >= 48 && c <= 57) return gm::Return(result, c);
    }
    // 0 stands for a name that matched nothing, the empty name included.
    return gm::Return(result, 0);
}

VMValue* GetKey(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const double code = gm::ArgReal(argc, args, 0);
    const int64_t whole = Real_ToInt64(code);
    for (const SNamedKey& key : kKeys)
        if (key.code == whole) return gm::Return(result, key.label);
    if ((code >= 65 && code <= 90) || (code >= 48 && code <= 57))
        return gm::Return(result, std::string(1, char(whole)));
    // 96 gives "NUM0" and 105 gives "NUM9".
    if (code >= 96 && code <= 105) return gm::Return(result, "NUM" + gm::Value(code - 96).Str());
    // The upper bound is exclusive: 112 gives "F1" and 135 gives "F24".
    if (code >= 112 && code < 136) return gm::Return(result, "F" + gm::Value(code - 111).Str());
    return gm::Return(result, "KEY " + gm::Value(code).Str());
}

VMValue* GetChar(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    const int64_t code = Real_ToInt64(gm::ArgReal(argc, args, 0));
    // Indexed by the digit's code minus 48, so code 49 with Shift held gives "!".
    static const char* const kShifted[] = {")", "!", "@", "", "$", "%", "", "&", "", "("};
    if (code >= 48 && code <= 57) {
        const bool shift = gm::Call(self, other, "keyboard_check", {16}).Truth();
        return gm::Return(result,
                          shift ? std::string(kShifted[code - 48]) : std::string(1, char(code)));
    }
    // Letters come out as capitals whether or not Shift is held, because the code itself is used
    // as the character.
    if (code == 32 || (code >= 65 && code <= 90))
        return gm::Return(result, std::string(1, char(code)));
    if (code == 190) return gm::Return(result, ".");
    if (code == 191) return gm::Return(result, "?");
    return gm::Return(result, "");
}

VMValue* GetJoy(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const double number = gm::ArgReal(argc, args, 0);
    const int64_t whole = Real_ToInt64(number);
    if (whole >= 1 && whole <= 9) return gm::Return(result, "B" + std::to_string(whole));
    return gm::Return(result, "B" + gm::Value(number).Str());
}

}  // namespace

void Bindings_RegisterLegacyKeyNames(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrGetCode", GetCode);
    table.AddScript("qvs_Script_scrGetKey", GetKey);
    table.AddScript("qvs_Script_scrGetChar", GetChar);
    table.AddScript("qvs_Script_scrGetJoy", GetJoy);
}
