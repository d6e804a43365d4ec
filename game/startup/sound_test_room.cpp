// The sound test room: core loops a music file through the sound scripts and prints its play
// position every frame; mascara animates slowly.
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Loads one music file, loops it and shows how far it has played. Create stores the handle and the
// bytes per second on the instance, and the draw event reads both each frame, so Create has to run
// first. The sound system is started before the load and unloaded at game end.
void CoreCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::SS_Init);
    gm::Set(self, "handle",
            gm::Script(self, other, res::script::SS_LoadSound, {"anime bowling babes.ogg", 1}));
    gm::Script(self, other, res::script::SS_LoopSound, {gm::Get(self, "handle")});
    gm::Set(
        self, "bps",
        gm::Script(self, other, res::script::SS_GetSoundBytesPerSecond, {gm::Get(self, "handle")}));
}

// The runtime's own number format is used: a whole number prints without decimals, a fraction with
// two, so 37.5 becomes 37.50.
std::string Text(CObjectInstance* self, CObjectInstance* other, double x) {
    return gm::Call(self, other, "string", {x}).Str();
}

void CoreDraw(CObjectInstance* self, CObjectInstance* other) {
    const Value handle = gm::Get(self, "handle");
    gm::Set(self, "pos", gm::Script(self, other, res::script::SS_GetSoundPosition, {handle}));
    gm::Set(self, "len", gm::Script(self, other, res::script::SS_GetSoundLength, {handle}));
    const double pos = gm::GetReal(self, "pos"), len = gm::GetReal(self, "len");
    const double bps = gm::GetReal(self, "bps");
    // Position and length are in bytes, so dividing by bytes per second gives seconds, rounded
    // down: 441000 at 176400 per second is 2.5 and prints as 2. The percentage uses the raw values
    // and is not rounded down.
    const std::string text = "Sound position/length: " + Text(self, other, std::floor(pos / bps)) +
                             "/" + Text(self, other, std::floor(len / bps)) + "  =  " +
                             Text(self, other, pos / len * 100) + "%";
    gm::Call(self, other, "draw_text", {20, 10, text});
}

void CoreGameEnd(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::SS_Unload);
}

void Nothing(CObjectInstance*, CObjectInstance*) {}

void MascaraCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", 0.18);
}

}  // namespace

void Startup_RegisterSoundTestRoom(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_core_Create_0", CoreCreate);
    table.AddEvent("qvs_Object_core_Other_10", Nothing);
    table.AddEvent("qvs_Object_core_Other_3", CoreGameEnd);
    table.AddEvent("qvs_Object_core_Draw_0", CoreDraw);
    table.AddEvent("qvs_Object_mascara_Create_0", MascaraCreate);
}
