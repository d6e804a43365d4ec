// The builtin groups in registration order. Groups whose module does not exist yet only log
// their word, so the order of those that do stays the one the data expects.
#include "engine/run/builtin_registration.h"

#include <functional>

#include "engine/action/action_functions.h"
#include "engine/background/background_functions.h"
#include "engine/base/command_line.h"
#include "engine/base/run_state.h"
#include "engine/buffer/buffer_functions.h"
#include "engine/code/math_functions.h"
#include "engine/font/font_functions.h"
#include "engine/graphics/d3d/d3d_functions.h"
#include "engine/graphics/vertex/vertex_format_functions.h"
#include "engine/graphics/vertex/vertex_functions.h"
#include "engine/highscore/highscore_functions.h"
#include "engine/io/gamepad_functions.h"
#include "engine/io/interaction_functions.h"
#include "engine/loader/game_data.h"
#include "engine/loader/resource_functions.h"
#include "engine/motion/motion_functions.h"
#include "engine/networking/http_functions.h"
#include "engine/networking/network_functions.h"
#include "engine/object/object_functions.h"
#include "engine/ondo/ondo_functions.h"
#include "engine/particle/particle.h"
#include "engine/path/path_functions.h"
#include "engine/physics/physics.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_functions.h"
#include "engine/run/graphics_group.h"
#include "engine/run/misc_functions.h"
#include "engine/save/save_services.h"
#include "engine/script/script_functions.h"
#include "engine/shader/shader_functions.h"
#include "engine/sound/sound_functions.h"
#include "engine/sprite/sprite_functions.h"
#include "engine/steam/steam.h"
#include "engine/support/digest_functions.h"
#include "engine/support/ds_functions.h"
#include "engine/support/file_functions.h"
#include "engine/support/json_functions.h"
#include "engine/support/system_services.h"
#include "engine/support/zip_extract.h"
#include "engine/timeline/timeline_functions.h"

// Runs the registrars of the builtin groups in one fixed sequence and logs progress on the
// console. InitQVSFunctions holds the sequence as a table and walks it, with InitResourceFunctions
// as one of its entries; the room registrars come from the caller. Steam support needs just one of
// its three sources to be set. It is asked for when the Misc group's turn comes, so the options,
// the launch flag and the game header must be settled before registration starts.
bool Runner_SteamSupport() {
    return CommandLine_Options().steam || g_Runner.launchedByAnotherGame || GameData().header.steam;
}

// The calls are in index order: a registrar added or moved in the middle shifts the index of each
// builtin registered after it.
void InitResourceFunctions() {
    // The sprite registrar also holds the font cache builtin.
    Sprite_RegisterFunctions();
    Background_RegisterFunctions();
    Sound_RegisterResourceFunctions();
    Font_RegisterFunctions();
    Path_RegisterFunctions();
    Script_RegisterFunctions();
    TimeLine_RegisterFunctions();
    Object_RegisterFunctions();
    Room_RegisterFunctions();
    Asset_RegisterFunctions();
}

void InitQVSFunctions(const SRoomRegistrars& rooms) {
    // One step of the sequence. std::function lets plain function pointers stand beside lambdas
    // that call several registrars or pass an argument.
    struct SGroup {
        const char* word;  // null: no console word
        std::function<void()> registrar;
    };
    // The Graphic entry captures rooms by reference, which holds because the table is used up
    // before this call returns. The tile registrar is passed on so that its builtins land inside
    // the graphics group rather than after it.
    const SGroup kGroups[] = {
        {"HighScore..", HighScore_RegisterFunctions},
        {"Game..", rooms.gameGroup},
        {"Math..", InitMathFunctions},
        {"Graphic..", [&rooms] { InitGraphicsFunctions(rooms.tileFunctions); }},
        {"Action..", InitActionFunctions},
        {"File..",
         [] {
             // These five registrars share one console word, and their order counts as much as the
             // order of the groups.
             InitFileFunctions();
             HTTP_RegisterFunctions();
             Json_RegisterFunctions();
             Zip_RegisterFunctions();
             SystemServices_RegisterFunctions();
         }},
        {"Resource..", InitResourceFunctions},
        {"Interaction..", InitInteractionFunctions},
        {"3D..", InitD3DFunctions},
        {"Particle..", InitParticleFunctions},
        {"Misc..", [] { InitMiscFunctions(Runner_SteamSupport()); }},
        {"DS..", InitDSFunctions},
        {"Sound..", InitSoundFunctions},
        {"Physics..", InitPhysicsFunctions},
        {"Gamepad..", InitGamepadFunctions},
        {"Buffers..",
         [] {
             InitBufferFunctions();
             // Runs between the buffer and the vertex registrars, under the same console word.
             Save_InstallBufferTable();
             InitVertexFunctions();
         }},
        {"Networking..", InitNetworkingFunctions},
        {"Shaders..",
         [] {
             InitShaderFunctions();
             InitVertexFormatFunctions();
             // Called whatever Runner_SteamSupport answers; that answer goes to the Misc group
             // alone.
             InitSteamFunctions();
             InitPushFunctions();
         }},
        {"Ondo..",
         [] {
             InitOndoFunctions();
             InitWin8Functions();
         }},
    };
    for (const SGroup& group : kGroups) {
        // The word goes out before the registrar runs, so anything the registrar logs follows the
        // word of its own group.
        RunnerConsole().Output("%s", group.word);
        // A null gameGroup makes an empty std::function, so the Game word is still logged but
        // nothing is registered for it and the later groups take lower indexes.
        if (group.registrar) group.registrar();
    }
    // The group words carry no line break; this one ends the line they build up.
    RunnerConsole().Output("Fini\n");
}
