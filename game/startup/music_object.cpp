// oMusic: its Create event fills the 62 global sound handles through SS_LoadSound and switches
// the music on; its Game End event unloads the sound library.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/startup/sound_handle_names.h"

namespace {

void OMusicCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::SS_Init, {0, 0, 0, 0, 0});
    gm::SetGlobal("music", 1);
    for (const startup::SSoundHandleName& track : startup::kMusicHandles)
        gm::SetGlobal(track.global,
                      gm::Script(self, other, res::script::SS_LoadSound, {track.file, 1}));
    for (const startup::SSoundHandleName& effect : startup::kEffectHandles)
        gm::SetGlobal(effect.global,
                      gm::Script(self, other, res::script::SS_LoadSound, {effect.file, 0}));
}

void OMusicGameEnd(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::SS_Unload, {0, 0, 0, 0, 0});
}

}  // namespace

void Startup_RegisterMusicObject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oMusic_Create_0", OMusicCreate);
    table.AddEvent("qvs_Object_oMusic_Other_3", OMusicGameEnd);
}
