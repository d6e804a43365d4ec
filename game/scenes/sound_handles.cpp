// The sound-handle scripts: a handle is a sound index. SS_LoadSound turns a legacy file path
// into one; play, loop, stop and the playing query act through the engine; every other member
// answers the fixed result a numeric handle gets and changes nothing.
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

bool IsSound(const Value& handle) {
    return handle.IsNumber() && Real_CompiledGe(handle.Real(), 0);
}

VMValue* SsPlaySound(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    const Value sound = gm::Arg(argc, args, 0);
    if (!IsSound(sound)) return result;
    return gm::Return(result, gm::Call(self, other, "audio_play_sound", {sound, 0, 0}));
}

VMValue* SsLoopSound(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    const Value sound = gm::Arg(argc, args, 0);
    gm::Call(self, other, "show_debug_message", {"Loop: " + sound.Str()});
    if (!IsSound(sound)) return result;
    return gm::Return(result, gm::Call(self, other, "audio_play_sound", {sound, 0, 1}));
}

// A sound index reaches every voice of the sound.
VMValue* SsStopSound(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    const Value sound = gm::Arg(argc, args, 0);
    if (gm::Call(self, other, "audio_exists", {sound}).Truth())
        gm::Call(self, other, "audio_stop_sound", {sound});
    return result;
}

VMValue* SsIsSoundPlaying(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                          VMValue** args) {
    const Value sound = gm::Arg(argc, args, 0);
    if (!IsSound(sound)) return result;
    return gm::Return(result, gm::Call(self, other, "audio_is_playing", {sound}));
}

// The members the engine has no counterpart for. Nothing gives the external functions of
// text handles an id, so every handle gets the answer of a numeric one.
template <int Answer>
VMValue* Fixed(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, Answer);
}
template <const char* Answer>
VMValue* FixedText(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, Value(Answer));
}
constexpr char kZero[] = "0";
constexpr char kMinusOne[] = "-1";

}  // namespace

void Scenes_RegisterSoundHandles(CGameCodeTable& table) {
    table.AddScript("qvs_Script_SS_Init", NothingToDo);
    table.AddScript("qvs_Script_SS_Unload", NothingToDo);
    table.AddScript("qvs_Script_SS_LoadSound", SsLoadSound);
    table.AddScript("qvs_Script_SS_PlaySound", SsPlaySound);
    table.AddScript("qvs_Script_SS_LoopSound", SsLoopSound);
    table.AddScript("qvs_Script_SS_StopSound", SsStopSound);
    table.AddScript("qvs_Script_SS_IsSoundPlaying", SsIsSoundPlaying);
    table.AddScript("qvs_Script_SS_SetSoundFreq", FixedText<kZero>);
    table.AddScript("qvs_Script_SS_SetSoundPan", FixedText<kZero>);
    table.AddScript("qvs_Script_SS_SetSoundVol", FixedText<kZero>);
    table.AddScript("qvs_Script_SS_FreeSound", FixedText<kZero>);
    table.AddScript("qvs_Script_SS_GetSoundVol", FixedText<kMinusOne>);
    table.AddScript("qvs_Script_SS_GetSoundPan", FixedText<kZero>);
    table.AddScript("qvs_Script_SS_IsSoundLooping", Fixed<-1>);
    table.AddScript("qvs_Script_SS_GetSoundFreq", Fixed<-1>);
    table.AddScript("qvs_Script_SS_GetSoundPosition", Fixed<-1>);
    table.AddScript("qvs_Script_SS_GetSoundLength", Fixed<0>);
    table.AddScript("qvs_Script_SS_SetSoundPosition", Fixed<0>);
    table.AddScript("qvs_Script_SS_GetSoundBytesPerSecond", Fixed<0>);
    table.AddScript("qvs_Script_SS_IsHandleValid", Fixed<-1>);
    table.AddScript("qvs_Script_SS_IsSoundPaused", Fixed<-1>);
    table.AddScript("qvs_Script_SS_PauseSound", Fixed<-1>);
    table.AddScript("qvs_Script_SS_ResumeSound", Fixed<-1>);
}
