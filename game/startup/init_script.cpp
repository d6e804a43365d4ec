// scrInit, the game's one-time initialisation: the two bitmap fonts, option and control
// defaults, the legacy "settings.cfg", the volumes of every sound handle, the joystick test
// and the gamepad reader.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/startup/sound_handle_names.h"

namespace {

using gm::Value;

struct SStartValue {
    const char* global;
    double value;
};

// In the order they are set; key codes are virtual-key codes, joy values pad buttons.
constexpr SStartValue kStartValues[] = {
    {"fullscreen", 1},    {"graphicsHigh", 1}, {"downToRun", 0},    {"gamepadOn", 0},
    {"screenScale", 3},   {"musicVol", 15},    {"soundVol", 15},    {"keyUpVal", 38},
    {"keyDownVal", 40},   {"keyLeftVal", 37},  {"keyRightVal", 39}, {"keyJumpVal", 90},
    {"keyAttackVal", 88}, {"keyItemVal", 67},  {"keyRunVal", 16},   {"keyBombVal", 65},
    {"keyRopeVal", 83},   {"keyFlareVal", 70}, {"keyPayVal", 32},   {"joyJumpVal", 2},
    {"joyAttackVal", 1},  {"joyItemVal", 3},   {"joyRunVal", 5},    {"joyBombVal", 7},
    {"joyRopeVal", 8},    {"joyFlareVal", 4},  {"joyPayVal", 6},    {"joyStartVal", 10},
};

constexpr double kLoudest = 17;

// The next line of "settings.cfg", whole, kept in the instance's `str`.
std::string ReadLine(CObjectInstance* self, CObjectInstance* other, const Value& file) {
    gm::Set(self, "str", gm::Call(self, other, "file_text_read_string", {file}));
    return gm::Get(self, "str").Str();
}
void NextLine(CObjectInstance* self, CObjectInstance* other, const Value& file) {
    gm::Call(self, other, "file_text_readln", {file});
}
double LineNumber(CObjectInstance* self, CObjectInstance* other, const Value& file) {
    ReadLine(self, other, file);
    return gm::Call(self, other, "real", {gm::Get(self, "str")}).Real();
}

// Seven lines: three flags compared exactly with "0", the gamepad switch, then the scale and
// the two volumes as numbers. The third line is read and compared, but leaves downToRun 0.
void ReadLegacySettings(CObjectInstance* self, CObjectInstance* other, const Value& file) {
    if (ReadLine(self, other, file) == "0") gm::SetGlobal("fullscreen", 0);
    NextLine(self, other, file);
    if (ReadLine(self, other, file) == "0") gm::SetGlobal("graphicsHigh", 0);
    NextLine(self, other, file);
    if (ReadLine(self, other, file) == "0") gm::SetGlobal("downToRun", 0);
    NextLine(self, other, file);
    gm::SetGlobal("gamepadOn", ReadLine(self, other, file) == "0" ? 0 : 1);
    NextLine(self, other, file);
    gm::SetGlobal("screenScale", LineNumber(self, other, file));
    NextLine(self, other, file);
    gm::SetGlobal("musicVol", LineNumber(self, other, file));
    NextLine(self, other, file);
    gm::SetGlobal("soundVol", LineNumber(self, other, file));
    gm::Call(self, other, "file_text_close", {file});
}

// Volumes run 0 to 17, although the sound layer's formula divides by 18.
void ClampVolume(const char* global) {
    if (Real_CompiledGt(gm::GlobalReal(global), kLoudest)) gm::SetGlobal(global, kLoudest);
    if (Real_CompiledLt(gm::GlobalReal(global), 0)) gm::SetGlobal(global, 0);
}

template <size_t N>
void ApplyVolume(CObjectInstance* self, CObjectInstance* other,
                 const startup::SSoundHandleName (&handles)[N], const char* volume) {
    for (const startup::SSoundHandleName& handle : handles)
        gm::Script(self, other, res::script::SS_SetSoundVol,
                   {gm::Global(handle.global), gm::GlobalReal(volume) / 18 * 8000 + 2000});
}

VMValue* ScrInit(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    gm::Script(self, other, res::script::ftx_init);
    gm::SetGlobal("myFont",
                  gm::Call(self, other, "font_add_sprite", {res::sprite::sFont, 32, 0, 0}));
    gm::SetGlobal("myFontSmall",
                  gm::Call(self, other, "font_add_sprite", {res::sprite::sFontSmall, 32, 0, 0}));
    for (const SStartValue& start : kStartValues)
        gm::SetGlobal(start.global, start.value);

    gm::Set(self, "file", gm::Call(self, other, "file_text_open_read", {"settings.cfg"}));
    const Value file = gm::Get(self, "file");
    if (file.Truth()) ReadLegacySettings(self, other, file);

    ClampVolume("musicVol");
    ClampVolume("soundVol");
    ApplyVolume(self, other, startup::kMusicHandles, "musicVol");
    ApplyVolume(self, other, startup::kEffectHandles, "soundVol");

    if (!gm::Call(self, other, "joystick_exists", {1}).Truth() &&
        !gm::Call(self, other, "joystick_exists", {2}).Truth())
        gm::SetGlobal("gamepadOn", 0);
    gm::SetGlobal("gamepad",
                  gm::Call(self, other, "instance_create", {0, 0, res::object::oGamepad}));
    return result;
}

}  // namespace

void Startup_RegisterInitScript(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrInit", ScrInit);
}
