// Runs of generated levels for the game benchmarks.
#include "bench/game_bench_runner.h"

#include <cstring>

#include "engine/base/game_loop_state.h"
#include "engine/object/instance_list.h"
#include "engine/run/game_loop.h"
#include "engine/variable/variable_access.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace bench_game {

namespace {

// Order-sensitive: every byte is xored in and then multiplied through, so the same words added in
// another order give another hash.
struct SDigest {
    uint64_t hash = 14695981039346656037ull;
    // Takes the low byte first by shifting, so the result doesn't depend on the machine's byte
    // order.
    void Add(uint64_t word) {
        for (int k = 0; k < 8; ++k, word >>= 8)
            hash = (hash ^ (word & 0xff)) * 1099511628211ull;
    }
    // Hashes the bit pattern, not the number: 0.0 and -0.0 count as different.
    void Add(double real) {
        uint64_t bits;
        std::memcpy(&bits, &real, sizeof bits);
        Add(bits);
    }
    // Null hashes like empty text. The closing zero word keeps neighbouring texts apart: "ab", "c"
    // doesn't feed the same bytes as "a", "bc".
    void AddText(const char* text) {
        for (; text && *text; ++text)
            hash = (hash ^ static_cast<unsigned char>(*text)) * 1099511628211ull;
        Add(uint64_t(0));
    }
    // The kind goes in first, so equal bits of different kinds still differ. Pointers add their
    // kind alone, as addresses can change between runs.
    void AddValue(const VMValue& value, int depth = 0) {
        const uint32_t kind = value.Kind();
        Add(uint64_t(kind));
        if (kind == KIND_STRING) {
            AddText(value.str);
        } else if (kind == KIND_ARRAY) {
            // Ends the recursion: arrays at depths 0 to 2 are walked, while one at depth 3 adds
            // only its kind, as a null array does.
            if (!value.arr || depth > 2) return;
            Add(uint64_t(value.arr->rowCount));
            for (int r = 0; r < value.arr->rowCount; ++r) {
                Add(uint64_t(value.arr->rows[r].length));
                for (int c = 0; c < value.arr->rows[r].length; ++c)
                    AddValue(value.arr->rows[r].elements[c], depth + 1);
            }
        } else if (kind != KIND_UNDEFINED && kind != KIND_PTR) {
            Add(uint64_t(value.v64));
        }
    }
};

}  // namespace

uint64_t WorldDigest() {
    SDigest digest;
    digest.Add(uint64_t(uint32_t(g_GameLoop.currentRoomIndex)));
    if (SRoomInstanceLists* room = Room_CurrentInstanceLists())
        for (const SInstanceList* list : {&room->active, &room->deactivated})
            for (CObjectInstance* at = list->first; at; at = at->next) {
                // Id in the high half, object in the low. The uint32_t cast stops a negative index
                // from sign-extending over the id: id 5 with object -1 gives 0x00000005ffffffff.
                digest.Add(uint64_t(uint32_t(at->id)) << 32 | uint32_t(at->objectIndex));
                digest.Add(uint64_t(at->deactivated) << 1 | uint64_t(at->markedDestroyed));
                for (float f : {at->x, at->y, at->depth, at->imageIndex})
                    digest.Add(double(f));
                digest.Add(uint64_t(uint32_t(at->spriteIndex)));
                for (int s = 0; at->slots && s < at->slotCount; ++s)
                    digest.AddValue(at->slots[s]);
            }
    for (int s = 0; s < Variable_GlobalSlotCount(); ++s)
        digest.AddValue(Variable_GlobalSlots()[s]);
    digest.Add(gm::Call(nullptr, nullptr, "random_get_seed").Real());
    return digest.hash;
}

// Sets a flag in the global loop state, which outlives the run; hence the destructor turns it back
// on.
void CGameRun::Pace(bool on) {
    g_GameLoop.frameSleep = on;
}

void CGameRun::NewRun(double seed) {
    CallScript("scrClearGlobals", Dp());
    // Seeded last, so no random draw made while clearing can shift the sequence the levels start
    // from.
    Call("random_set_seed", {seed});
}

int CGameRun::EnterLevel(int level) {
    SetGlobal("currLevel", level);
    // Cleared on each entry, or a lake rolled for one level would carry into the next.
    SetGlobal("lake", 0);
    // A player slower than 20 s on the last level may meet a dark level.
    SetGlobal("noDarkLevel", level <= 1 ? 1 : 0);
    int room = res::room::rLevel;
    // Levels 13 to 15, and 5 to 8 without a lake, keep rLevel: 10 gives rLevel2, 14 rLevel, 16
    // rRorir.
    if (level >= 5 && level <= 8 && GetGlobalReal("genBlackMarket") == 0) {
        if (CallScript("rand", Dp(), {1, GetGlobalReal("probLake")}) == 1) {
            SetGlobal("lake", 1);
            room = res::room::rLevel3;
        }
    } else if (level >= 9 && level <= 12) {
        room = res::room::rLevel2;
    } else if (level == 16) {
        room = res::room::rRorir;
    }
    // Like the globals above, set before GoTo, because the level is generated on entry.
    SetGlobal("gameStart", 1);
    GoTo(room);
    return room;
}

}  // namespace bench_game
