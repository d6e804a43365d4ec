// The effect scripts: a sound heard everywhere, near the followed view with a quadratic
// fall-off, or only on the machines whose local player shares the stash or the life pool.
#include <algorithm>
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

constexpr double kDefaultRange = 200;

// Flags read by their whole part count from 1 upward.
bool WholePartOn(double flag) {
    return Real_CompiledGt(std::trunc(flag), 0);
}

double Clamp(double value, double low, double high) {
    return value < low ? low : value > high ? high : value;
}

bool EffectsOn() {
    return gm::Global("sounds").Truth() && Real_CompiledGt(gm::GlobalReal("soundVolume"), 0);
}

// A new effect voice at the player's volume; full volume leaves the gain alone.
Value PlayEffect(CObjectInstance* self, CObjectInstance* other, const Value& sound) {
    const Value voice = gm::Call(self, other, "audio_play_sound", {sound, 0, 0});
    const Value volume = gm::Global("soundVolume");
    if (Real_CompiledLt(volume.Real(), 1))
        gm::Call(self, other, "audio_sound_gain", {voice, volume, 0});
    return voice;
}

VMValue* PlaySound(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    if (!WholePartOn(gm::GlobalReal("sounds")) ||
        !Real_CompiledGt(gm::GlobalReal("soundVolume"), 0))
        return result;
    return gm::Return(result, PlayEffect(self, other, gm::Arg(argc, args, 0)));
}

VMValue* PlaySoundAt(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    if (!EffectsOn()) return gm::Return(result, 0);
    const double range = argc > 3 ? gm::ArgReal(argc, args, 3) : kDefaultRange;
    const Value sound = gm::Arg(argc, args, 0);
    if (Real_CompiledLt(sound.Real(), 0)) return gm::Return(result, 0);

    // The followed player's view is where this machine listens; no such view reads view 0.
    const double followed = gm::Script(self, other, res::script::dp_follow_next).Real();
    const int view = followed >= 0 && followed < 8 ? Real_ToInt32(followed) : 0;
    const double left = gm::GetReal(self, "view_xview", view);
    const double top = gm::GetReal(self, "view_yview", view);
    const double right = left + gm::GetReal(self, "view_wview", view);
    const double bottom = top + gm::GetReal(self, "view_hview", view);
    const double x = gm::ArgReal(argc, args, 1), y = gm::ArgReal(argc, args, 2);
    const double dx = x - Clamp(x, left, right), dy = y - Clamp(y, top, bottom);
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!Real_CompiledLt(d, range)) return gm::Return(result, 0);

    const Value voice = gm::Call(self, other, "audio_play_sound", {sound, 0, 0});
    const double volume = gm::GlobalReal("soundVolume");
    if (WholePartOn(d) || Real_CompiledLt(volume, 1)) {
        const double fall = d / range;
        gm::Call(self, other, "audio_sound_gain",
                 {voice, std::min(1.0, volume) * (1 - fall * fall), 0});
    }
    return gm::Return(result, voice);
}

// Plays when the local player's entry of the lookup equals the given player's; a negative
// player number plays on every machine.
template <int Lookup>
bool SharedWithLocal(CObjectInstance* self, CObjectInstance* other, double local,
                     const Value& player) {
    if (Real_CompiledLt(player.Real(), 0)) return true;
    const double mine = gm::Script(self, other, Lookup, {local}).Real();
    return Real_CompiledEq(mine, gm::Script(self, other, Lookup, {player}).Real());
}

VMValue* PlaySoundStash(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    if (!EffectsOn()) return gm::Return(result, 0);
    const double local = gm::Script(self, other, res::script::dp_follow_next).Real() + 1;
    if (!SharedWithLocal<res::script::findStash>(self, other, local, gm::Arg(argc, args, 1)))
        return gm::Return(result, 0);
    return gm::Return(result, PlayEffect(self, other, gm::Arg(argc, args, 0)));
}

// A life sound plays even at volume 0, as a silent voice.
VMValue* PlaySoundLife(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       VMValue** args) {
    if (!gm::Global("sounds").Truth()) return gm::Return(result, 0);
    const double local = gm::GlobalReal("dp_index") + 1;
    if (!SharedWithLocal<res::script::findLife>(self, other, local, gm::Arg(argc, args, 1)))
        return gm::Return(result, 0);
    return gm::Return(result, PlayEffect(self, other, gm::Arg(argc, args, 0)));
}

}  // namespace

void Scenes_RegisterSoundScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_playSound", PlaySound);
    table.AddScript("qvs_Script_playSoundAt", PlaySoundAt);
    table.AddScript("qvs_Script_playSoundStash", PlaySoundStash);
    table.AddScript("qvs_Script_playSoundLife", PlaySoundLife);
}
