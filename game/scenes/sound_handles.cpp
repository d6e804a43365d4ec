// The sound-handle scripts the start-up uses: SS_Init and SS_Unload (nothing to do),
// SS_LoadSound (a legacy file path to the index of the game's sound of that name) and
// SS_SetSoundVol (numeric handles change nothing and answer "0").
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

VMValue* NothingToDo(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

// "sound/jump.wav" names snd_jump, "sound/title.ogg" mus_title: only "/" separates folders
// and only an exact "wav" makes an effect.
VMValue* SsLoadSound(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    Value name = gm::Arg(argc, args, 0);
    const auto length = [&] { return gm::Call(self, other, "string_length", {name}).Real(); };
    for (double p; (p = gm::Call(self, other, "string_pos", {"/", name}).Real()) > 0;)
        name = gm::Call(self, other, "string_copy", {name, p + 1, length() - p});
    const std::string extension =
        gm::Call(self, other, "string_copy", {name, length() - 2, 3}).Str();
    const std::string stem = gm::Call(self, other, "string_copy", {name, 1, length() - 4}).Str();
    const std::string resource = (extension == "wav" ? "snd_" : "mus_") + stem;
    gm::Call(self, other, "show_debug_message", {resource});
    const Value index = gm::Call(self, other, "asset_get_index", {resource});
    if (index.Real() == -1)
        gm::Call(self, other, "show_debug_message", {"No sound found for " + name.Str()});
    return gm::Return(result, index);
}

// Every handle the game makes is a sound index; the volume stays the engine's.
VMValue* SsSetSoundVol(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, Value("0"));
}

}  // namespace

void Scenes_RegisterSoundHandles(CGameCodeTable& table) {
    table.AddScript("qvs_Script_SS_Init", NothingToDo);
    table.AddScript("qvs_Script_SS_Unload", NothingToDo);
    table.AddScript("qvs_Script_SS_LoadSound", SsLoadSound);
    table.AddScript("qvs_Script_SS_SetSoundVol", SsSetSoundVol);
}
