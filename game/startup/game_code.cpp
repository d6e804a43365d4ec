// The game's code table, assembled from every folder's registration call.
#include "game/shared/game_code.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Sorting by name puts equal names side by side, so one pass over neighbours finds a duplicate. On
// a clash the result is false and the name goes to duplicate, unless that is null.
bool CGameCodeTable::Finish(std::string* duplicate) {
    std::sort(entries_.begin(), entries_.end(),
              [](const SCompiledCodeEntry& a, const SCompiledCodeEntry& b) {
                  return std::strcmp(a.name, b.name) < 0;
              });
    for (size_t k = 1; k < entries_.size(); ++k) {
        if (std::strcmp(entries_[k - 1].name, entries_[k].name) == 0) {
            if (duplicate) *duplicate = entries_[k].name;
            return false;
        }
    }
    return true;
}

const std::vector<SCompiledCodeEntry>& GameCode_Table() {
    // Built on the first call and kept for the program's life, because the game descriptor stores
    // a pointer into these entries.
    static const CGameCodeTable table = [] {
        CGameCodeTable t;
        Startup_RegisterCode(t);
        Character_RegisterCode(t);
        Characters_RegisterCode(t);
        Shared_RegisterCode(t);
        Bindings_RegisterCode(t);
        Scenes_RegisterCode(t);
        Netplay_RegisterCode(t);
        Player_RegisterCode(t);
        Levelgen_RegisterCode(t);
        Chat_RegisterCode(t);
        Items_RegisterCode(t);
        Textui_RegisterCode(t);
        Terrain_RegisterCode(t);
        Templates_RegisterCode(t);
        Traps_RegisterCode(t);
        Creatures_RegisterCode(t);
        Bosses_RegisterCode(t);
        Editor_RegisterCode(t);
        std::string duplicate;
        // This has to follow the last registration: an entry added later would be neither sorted
        // nor checked. A clash ends the program before any table is handed out.
        if (!t.Finish(&duplicate)) {
            std::fprintf(stderr, "game code: %s is registered twice\n", duplicate.c_str());
            std::exit(1);
        }
        return t;
    }();
    return table.Entries();
}
