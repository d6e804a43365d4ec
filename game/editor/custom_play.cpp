// scrLoadLevel and scrTestLevel: a custom level built in rLoadLevel from its file (the browser
// cleared, the player placed at the right entrance, the level's controllers made), and the
// editor's level written as the test copy with the globals that make rLoadLevel play it.
#include <cmath>
#include <string>

#include "game/editor/level_file.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/level_names.h"

namespace {

using gm::Value;

// Turns a level file into a room in play, and prepares the globals that let the editor's level go
// the same way. LoadLevel chooses the path, opens and reads the file, builds the tiles, applies
// the starting values and lastly calls PlacePlayers. TestLevel writes the test copy and sets
// testLevel, which LoadLevel later takes as the sign to open that copy. The names in kStartFields
// and the scripts in StartScript share one index, so their order must stay the same.
constexpr const char* kStartFields[] = {"lifeStart", "bombStart", "ropeStart"};

int StartScript(int k) {
    static constexpr int kScripts[] = {res::script::scrPlayerLife, res::script::scrPlayerBombs,
                                       res::script::scrPlayerRopes};
    return kScripts[k];
}

// The field may hold typed text, so it goes through real first and is then rounded down: "4" gives
// 4 and "7.9" gives 7.
double StartValue(CObjectInstance* self, CObjectInstance* other, int k) {
    return std::floor(gm::Call(self, other, "real", {gm::Get(self, kStartFields[k])}).Real());
}

void DestroyAll(CObjectInstance* self, CObjectInstance* other, int object) {
    // The inner call runs with each visited instance as self, so those are destroyed and not the
    // caller.
    gm::With(object, self, other,
             [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "instance_destroy"); });
}

void ClearBrowser(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "window_set_cursor", {-1});
    DestroyAll(self, other, res::object::oMenu);
    for (int button : {res::object::oPageUp, res::object::oPageDown}) {
        // Activation comes first, since a deactivated page button would be passed over by the loop
        // that destroys.
        gm::Call(self, other, "instance_activate_object", {button});
        DestroyAll(self, other, button);
    }
}

void Build(CObjectInstance* self, CObjectInstance* other) {
    for (int j = 0; j < kLevelRows; ++j) {
        for (int i = 0; i < kLevelColumns; ++i) {
            const Value code = gm::Get(self, "levelArray", LevelCell(i, j));
            // The grid starts one tile in from the room's corner: column 3, row 2 lands at 64, 48.
            // The editor's cell calculation is the reverse of this and must change with it.
            const double x = 16 + 16 * i, y = 16 + 16 * j;
            gm::Script(self, other, res::script::scrCreateTileObj, {code, x, y});
            LevelFile_HandOut(self, other, code, x, y, true);
        }
    }
}

// The players start at the entrance nearest the controller, or at the one leading back to the
// level they came from.
void PlacePlayers(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value nearest = gm::Call(self, other, "instance_nearest", {x, y, res::object::oEntrance});
    gm::Set(self, "obj", nearest);
    if (gm::Call(self, other, "instance_exists", {nearest}).Truth()) {
        gm::Script(
            self, other, res::script::scrSpawnPlayer,
            {gm::GetOn(nearest.Int(), "x").Real() + 8, gm::GetOn(nearest.Int(), "y").Real() + 8});
    } else {
        // With no entrance in the level the player starts at 24, 24, the middle of the grid's
        // first cell.
        gm::Script(self, other, res::script::scrSpawnPlayer, {24, 24});
    }
    // Read before it is overwritten below with this level's name. That later write is what lets
    // the next level find the entrance leading back here.
    const Value previous = gm::Global("prevCustomLevel");
    gm::With(res::object::oEntrance, self, other, [&](CObjectInstance* entrance, CObjectInstance*) {
        const Value target = gm::Get(entrance, "leadsTo");
        // Both names must be text and equal. If several entrances match, the last one visited
        // decides the place, since each match writes the position again.
        if (!target.IsString() || !previous.IsString() || !target.Is(previous.Text())) return;
        const double ex = gm::GetReal(entrance, "x") + 8, ey = gm::GetReal(entrance, "y") + 8;
        gm::SetOn(res::object::oPlayer, "x", ex);
        gm::SetOn(res::object::oPlayer, "y", ey);
    });
    gm::SetGlobal("prevCustomLevel", gm::Get(self, "levelName"));
    gm::Call(self, other, "instance_create", {x + 16, y, res::object::oLevel});
    gm::Call(self, other, "instance_create", {x + 16, y, res::object::oGame});
    // Clears presses still set from starting the level, so that they are not taken as presses in
    // play.
    const int32_t pad = gm::Global("gamepad").Int();
    for (const char* press : {"attackPressed", "startPressed"})
        if (gm::GetOn(pad, press).Truth()) gm::SetOn(pad, press, 0);
    DestroyAll(self, other, res::object::oLoadButton);
}

VMValue* LoadLevel(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    const double mode = gm::ArgReal(argc, args, 0);
    // In a run of custom levels the name comes from the global that the level before left behind.
    if (gm::Global("customLevel").Truth())
        gm::Set(self, "levelName", gm::Global("nextCustomLevel"));
    const Value testLevel = gm::Global("testLevel");
    const bool testing = testLevel.IsString() && !testLevel.Is("");
    const std::string path = testing ? kTestLevelPath : LevelFilePath(gm::Get(self, "levelName"));
    const double file = LevelFile_Open(self, other, path.c_str());
    gm::Set(self, "file", file);
    // A handle of 0 or below means the file did not open.
    if (!Real_CompiledGt(file, 0.5)) {
        // This is also how a run of levels ends: a next level with no file behind it leads to
        // rEndCustom, unless a Load button shows that the browser is still up.
        if (Real_ToInt64(gm::GlobalReal("customLevel")) >= 1 &&
            !gm::Call(self, other, "instance_exists", {res::object::oLoadButton}).Truth())
            gm::Call(self, other, "room_goto", {res::room::rEndCustom});
        gm::Set(self, "msg", "NO SUCH LEVEL EXISTS!");
        gm::Set(self, "msgTimer", 60);
    } else {
        ClearBrowser(self, other);
        gm::SetGlobal("customLevel", 1);
        gm::Set(self, "levelLoaded", 1);
        gm::Set(self, "status", 1);
        LevelFile_Read(self, other, file);
        // Both counters go back to 0 after the file is read and before Build hands out anything to
        // the tiles.
        gm::Set(self, "exitNamesID", 0);
        gm::Set(self, "signNamesID", 0);
        Build(self, other);
        gm::SetGlobal("customLevelName", gm::Get(self, "levelName"));
        gm::SetGlobal("nextCustomLevel", gm::Get(self, "nextLevel"));
        // Mode -1 leaves the player's life, bombs and ropes as they are. Otherwise each is held
        // between 1 and 99: "0" becomes 1 and "150" becomes 99.
        if (!Real_CompiledEq(mode, -1))
            for (int k = 0; k < 3; ++k) {
                const double value = std::fmin(std::fmax(StartValue(self, other, k), 1), 99);
                gm::Script(self, other, StartScript(k), {-1, value});
            }
        gm::Set(self, "blackOut", 0);
    }
    if (gm::Get(self, "levelLoaded").Truth()) PlacePlayers(self, other);
    return result;
}

// True once the test copy is written; a refused file leaves the editor as it was, with
// saveFailed set for its panel, since play would find no level and the return no copy.
VMValue* TestLevel(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    // Written before any global changes, so a refusal leaves customLevel, testLevel and the rest
    // untouched.
    if (!LevelFile_Write(self, other, kTestLevelPath)) {
        gm::Set(self, "saveFailed", 1);
        return gm::Return(result, 0);
    }
    gm::Set(self, "saveFailed", 0);
    gm::SetGlobal("currLevel", 1);
    gm::SetGlobal("firstLevelSkip", 1);
    gm::SetGlobal("customLevel", 1);
    gm::SetGlobal("firstCustomLevel", "");
    // LoadLevel copies nextCustomLevel into levelName while customLevel is set, so the level under
    // test keeps its own name.
    gm::SetGlobal("nextCustomLevel", gm::Get(self, "levelName"));
    gm::SetGlobal("testLevel", gm::Get(self, "levelName"));
    // A test keeps the typed values as they are, unclamped.
    for (int k = 0; k < 3; ++k)
        gm::Script(self, other, StartScript(k), {-1, StartValue(self, other, k)});
    return gm::Return(result, 1);
}

}  // namespace

void Editor_RegisterCustomPlay(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrLoadLevel", LoadLevel);
    table.AddScript("qvs_Script_scrTestLevel", TestLevel);
}
