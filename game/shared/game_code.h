// The game's compiled-code table: each game folder registers its functions with one call, and
// the table, sorted by name, gives every function its code index (its position).
#pragma once

#include <string>
#include <vector>

#include "engine/code/code_compiled.h"

class CGameCodeTable {
public:
    void AddScript(const char* name, TScriptFunction script) {
        entries_.push_back({name, nullptr, script});
    }
    void AddEvent(const char* name, TEventFunction code) {
        entries_.push_back({name, code, nullptr});
    }
    // Sorts by name; false with the name in `duplicate` when two functions share one.
    bool Finish(std::string* duplicate);
    const std::vector<SCompiledCodeEntry>& Entries() const { return entries_; }

private:
    std::vector<SCompiledCodeEntry> entries_;
};

// One registration call per game folder (a static library drops unreferenced static
// registrars, so every folder is called by name).
void Startup_RegisterCode(CGameCodeTable& table);
void Character_RegisterCode(CGameCodeTable& table);
void Characters_RegisterCode(CGameCodeTable& table);
void Shared_RegisterCode(CGameCodeTable& table);
void Bindings_RegisterCode(CGameCodeTable& table);
void Scenes_RegisterCode(CGameCodeTable& table);
void Netplay_RegisterCode(CGameCodeTable& table);
void Player_RegisterCode(CGameCodeTable& table);
void Levelgen_RegisterCode(CGameCodeTable& table);
void Chat_RegisterCode(CGameCodeTable& table);
void Items_RegisterCode(CGameCodeTable& table);
void Textui_RegisterCode(CGameCodeTable& table);
void Terrain_RegisterCode(CGameCodeTable& table);
void Templates_RegisterCode(CGameCodeTable& table);
void Traps_RegisterCode(CGameCodeTable& table);
void Creatures_RegisterCode(CGameCodeTable& table);
void Bosses_RegisterCode(CGameCodeTable& table);
void Editor_RegisterCode(CGameCodeTable& table);

// Every folder's functions, sorted; built on first use. A repeated name ends the process,
// since code indices would then be ambiguous.
const std::vector<SCompiledCodeEntry>& GameCode_Table();
