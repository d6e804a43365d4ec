// The music scripts: one track played once, the room's track chosen and started, the tracks
// faded to a new volume or stopped, and the level track's fade-out call.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Maps the current room, level type or custom level to the name of a global that holds a sound,
// then starts, refades, stops or slows that sound. startMusic makes the choice and hands the sound
// to playMusic, which has the final say because it checks the music setting, the volume and
// whether the track is already playing. refadeMusic compares an old and a new volume and turns to
// startMusic, stopAllMusic or a gain change. A null name means that no track applies, and callers
// must test for it before looking up the global.
constexpr const char* kNoTrack = nullptr;

bool IsLevel(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::isLevel).Truth();
}
bool IsRoom(CObjectInstance* self, CObjectInstance* other, const char* room) {
    return gm::Script(self, other, res::script::isRoom, {room}).Truth();
}

bool SomePlayerActive(CObjectInstance* self, CObjectInstance* other) {
    bool active = false;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        // The flag is overwritten for each player visited, so the walk must stop at the first
        // active one, or a later inactive player would undo the answer. With no players it stays
        // false.
        active = gm::Get(player, "active").Truth();
        return !active;
    });
    return active;
}

// The boss track waits for a player in play.
const char* BossTrack(CObjectInstance* self, CObjectInstance* other) {
    return SomePlayerActive(self, other) ? "musBoss" : kNoTrack;
}

// Null for any other level type leaves the fallback to the caller, which can then tell an area
// with its own music from one without.
const char* AreaTrack(double levelType) {
    if (Real_CompiledEq(levelType, 1)) return "musLush";
    if (Real_CompiledEq(levelType, 2)) return "musIce";
    if (Real_CompiledEq(levelType, 3)) return "musTemple";
    return kNoTrack;
}

// A custom level names its music itself; the name must match exactly.
const char* CustomLevelTrack(CObjectInstance* self, CObjectInstance* other) {
    const Value name = gm::GetOn(res::object::oLoadLevel, "music");
    if (name.Is("LUSH")) return "musLush";
    if (name.Is("ICE")) return "musIce";
    if (name.Is("TEMPLE")) return "musTemple";
    if (name.Is("BOSS")) return BossTrack(self, other);
    return "musCave";
}

VMValue* PlayMusic(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    const Value track = gm::Arg(argc, args, 0);
    const Value volume = gm::Global("musicVolume");
    // The setting is truncated first, so 0.5 counts as off. When any of the three tests fails, the
    // result is returned as it came in, with no voice in it.
    if (!Real_CompiledGt(std::trunc(gm::GlobalReal("music")), 0) ||
        !Real_CompiledGt(volume.Real(), 0) ||
        gm::Script(self, other, res::script::SS_IsSoundPlaying, {track}).Truth())
        return result;
    const Value voice =
        gm::Call(self, other, "audio_play_sound", {track, 0, gm::Arg(argc, args, 1)});
    // The gain goes to the new voice rather than to the sound, and takes effect at once (0 ms). At
    // a volume of 1 or more the call is skipped.
    if (Real_CompiledLt(volume.Real(), 1))
        gm::Call(self, other, "audio_sound_gain", {voice, volume, 0});
    return gm::Return(result, voice);
}

VMValue* StartMusic(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    const char* track = kNoTrack;
    // A loaded custom level is tested before isLevel, so its own music name wins over the level
    // type.
    if (gm::Call(self, other, "instance_exists", {res::object::oLoadLevel}).Truth()) {
        track = CustomLevelTrack(self, other);
    } else if (IsLevel(self, other)) {
        if (IsRoom(self, other, "rRorir")) {
            // This may be null when no player is active, and then nothing starts. The cave
            // fallback belongs to the other branch alone.
            track = BossTrack(self, other);
        } else {
            track = AreaTrack(gm::GlobalReal("levelType"));
            if (!track) track = "musCave";
        }
    } else if (IsRoom(self, other, "rTitle")) {
        // The title scene starts its own track.
        gm::Script(self, other, res::script::SS_StopSound, {gm::Global("musTitle")});
    } else if (IsRoom(self, other, "rSun") || IsRoom(self, other, "rMoon") ||
               IsRoom(self, other, "rStars")) {
        track = "musBoss";
    }
    if (!track) return result;

    // The names chosen above are names of globals, and the sound is read from there. In the volume
    // formula below, a musicVol of 0 gives 2000, 9 gives 6000 and 18 gives 10000.
    const Value sound = gm::Global(track);
    gm::Script(self, other, res::script::playMusic, {sound, 1});
    // The legacy volume and rate calls change nothing for a sound index.
    gm::Script(self, other, res::script::SS_SetSoundVol,
               {sound, gm::GlobalReal("musicVol") / 18 * 8000 + 2000});
    gm::Script(self, other, res::script::SS_SetSoundFreq, {sound, 44100});
    return result;
}

// This list and kStopOrder hold the same eight tracks in different orders. A new track belongs in
// both, or it would miss volume changes or keep playing after a stop.
constexpr gm::Name kRefadeOrder[] = {"musCave", "musTitle",  "musLush",    "musIce",
                                     "musBoss", "musTemple", "musCredits", "musVictory"};
constexpr gm::Name kStopOrder[] = {"musTitle",  "musCave", "musLush",    "musIce",
                                   "musTemple", "musBoss", "musVictory", "musCredits"};

VMValue* RefadeMusic(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    const bool wasOn = Real_CompiledGt(gm::ArgReal(argc, args, 0), 0);
    const Value volume = gm::Arg(argc, args, 1);
    const bool isOn = Real_CompiledGt(volume.Real(), 0);
    // playMusic reads the global musicVolume, not the argument given here, so the global must
    // already hold the new volume or the restart is refused.
    if (!wasOn && isOn) {
        gm::Script(self, other, res::script::startMusic);
    } else if (wasOn && !isOn) {
        gm::Script(self, other, res::script::stopAllMusic);
    } else if (wasOn && isOn) {
        for (const gm::Name& name : kRefadeOrder) {
            const Value track = gm::Global(name);
            // Tracks that are not playing are passed over. The one that is glides to the new
            // volume over 300 ms instead of jumping.
            if (gm::Call(self, other, "audio_is_playing", {track}).Truth())
                gm::Call(self, other, "audio_sound_gain", {track, volume, 300});
        }
    }
    return result;
}

VMValue* StopAllMusic(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    for (const gm::Name& name : kStopOrder)
        gm::Script(self, other, res::script::SS_StopSound, {gm::Global(name)});
    return result;
}

// The area decides before the room here, unlike startMusic.
VMValue* MusicFade(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    if (!IsLevel(self, other)) return result;
    const char* track = AreaTrack(gm::GlobalReal("levelType"));
    // With levelType 1 in rRorir this picks musLush, where startMusic would pick the boss track.
    // The room matters only for level types without a track of their own.
    if (!track) track = IsRoom(self, other, "rRorir") ? BossTrack(self, other) : "musCave";
    if (!track) return result;
    const Value sound = gm::Global(track);
    const Value rate = gm::Script(self, other, res::script::SS_GetSoundFreq, {sound});
    // Each call asks for a rate 100 below the one just reported, so the reduction adds up over
    // repeated calls.
    gm::Script(self, other, res::script::SS_SetSoundFreq, {sound, gm::Minus(rate, 100)});
    return result;
}

}  // namespace

void Scenes_RegisterMusicScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_playMusic", PlayMusic);
    table.AddScript("qvs_Script_startMusic", StartMusic);
    table.AddScript("qvs_Script_refadeMusic", RefadeMusic);
    table.AddScript("qvs_Script_stopAllMusic", StopAllMusic);
    table.AddScript("qvs_Script_scrMusicFade", MusicFade);
}
