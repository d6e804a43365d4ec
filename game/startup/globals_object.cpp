// oGlobals, the persistent global settings controller: its Create event picks the gamepad,
// reads the audio and chat settings and gives a fresh game's run-wide globals their values.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/settings_file.h"

namespace {

// Sets up the globals in one pass when oGlobals is created: fixed defaults first, then the stored
// audio and chat settings, then the per-player and run-wide values, with two scripts resetting the
// rest. SetAll gives one value to a whole list of globals.
void SetAll(std::initializer_list<const char*> globals, const gm::Value& value) {
    for (const char* global : globals)
        gm::SetGlobal(global, value);
}

void OGlobalsCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("joyid", 1);
    // Pad 2 is taken only when pad 1 is missing and pad 2 is present; with neither, joyid stays 1.
    if (!gm::Call(self, other, "joystick_exists", {1}).Truth() &&
        gm::Call(self, other, "joystick_exists", {2}).Truth())
        gm::SetGlobal("joyid", 2);
    gm::SetGlobal("customLevel", 0);
    gm::SetGlobal("testLevel", "");
    SetAll({"needDark", "usedShortcut", "darkLevel", "lake"}, 0);

    double audio[6];
    Settings_Read({ESetting::kAudioMusic, ESetting::kAudioSounds, ESetting::kAudioMusicVolume,
                   ESetting::kAudioSoundVolume, ESetting::kChatQdebug, ESetting::kChatOpacity},
                  audio);
    // Matched by position with the settings read above: entry k receives audio[k], so a new
    // setting needs the same place in both lists, and a larger array and loop bound. oMusic's
    // Create also writes music, so the later of the two events decides its value.
    const char* const audioGlobals[] = {"music",       "sounds",     "musicVolume",
                                        "soundVolume", "chatQdebug", "chatOpacity"};
    for (int k = 0; k < 6; ++k)
        gm::SetGlobal(audioGlobals[k], audio[k]);

    SetAll({"message", "message2"}, "");
    SetAll({"messageTimer", "darknessLerp", "startRoomX"}, 0);
    // The count comes from the dp object, so dp has to be set up before this event; two players
    // fill entries 0 and 1.
    const double players = gm::GetOn(res::object::dp, "players").Real();
    for (int i = 0; Real_CompiledLt(i, players); ++i) {
        gm::SetGlobal("udjatBlink", 0, i);
        gm::SetGlobal("udjatCounter", 0, i);
    }
    gm::SetGlobal("cleanSolids", 0);
    gm::SetGlobal("tunnel1Max", 100000);
    gm::SetGlobal("tunnel2Max", 200000);
    gm::SetGlobal("tunnel3Max", 300000);
    gm::Script(self, other, res::script::scrResetHighscores);
    SetAll(
        {"tunnel1", "tunnel2", "mini1", "mini2", "mini3", "scoresStart", "isDamsel", "isTunnelMan"},
        0);
    SetAll({"tMoney", "newKills", "newSaves", "tTime"}, 0);
    // Runs last, so any global it also sets keeps the script's value.
    gm::Script(self, other, res::script::scrClearGlobals);
}

}  // namespace

void Startup_RegisterGlobalsObject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGlobals_Create_0", OGlobalsCreate);
}
