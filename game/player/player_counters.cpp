// The player counters (life, bombs, ropes: one argument reads, two write) and a player's time.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

double Players() {
    return gm::GetOn(res::object::dp, "players").Real();
}

// How each counter answers a read for all players.
enum class EAllPlayers { kLivingCount, kSumUnlessShared };

struct SCounter {
    gm::Name array;
    int lookup;  // the slot lookup script
    int self;    // the counter's own script, asked once per player for an all-players read
    EAllPlayers all;
};

VMValue* CounterScript(const SCounter& counter, CObjectInstance* self, CObjectInstance* other,
                       VMValue* result, int argc, VMValue** args) {
    const double slot = gm::Script(self, other, counter.lookup, {gm::Arg(argc, args, 0)}).Real();
    const bool allPlayers = Real_CompiledLt(slot, 0);
    if (argc < 2) {
        if (!allPlayers) return gm::Return(result, gm::Global(counter.array, Real_ToInt32(slot)));
        const double players = Players();
        if (counter.all == EAllPlayers::kSumUnlessShared &&
            Value_TruthCompiled(gm::GlobalReal("empathy")))
            return gm::Return(result, gm::Global(counter.array, 0));
        Value total(0);
        for (int p = 1; Real_CompiledLe(p, players); ++p) {
            const Value one = gm::Script(self, other, counter.self, {p});
            if (counter.all == EAllPlayers::kLivingCount)
                total = gm::Plus(total, one.Truth() ? 1.0 : 0.0);
            else
                total = gm::Plus(total, one);
        }
        return gm::Return(result, total);
    }
    const Value value = gm::Arg(argc, args, 1);
    if (allPlayers) {
        // Slot 0 is written too, whatever the sharing mode.
        const double players = Players();
        for (int i = 0; Real_CompiledLe(i, players); ++i)
            gm::SetGlobal(counter.array, value, i);
    } else {
        gm::SetGlobal(counter.array, value, Real_ToInt32(slot));
    }
    return gm::Return(result, value);
}

template <const SCounter& Member>
VMValue* Counter(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    return CounterScript(Member, self, other, result, argc, args);
}

constexpr SCounter kLife{"plife", res::script::findLife, res::script::scrPlayerLife,
                         EAllPlayers::kLivingCount};
constexpr SCounter kBombs{"bombs", res::script::findStats, res::script::scrPlayerBombs,
                          EAllPlayers::kSumUnlessShared};
constexpr SCounter kRopes{"rope", res::script::findStats, res::script::scrPlayerRopes,
                          EAllPlayers::kSumUnlessShared};

// The run's time for 0 or all players; a player's own is its completed levels' time plus, in a
// level room, the current level's, frozen at the player's exitTime once that is set.
VMValue* PlayerTime(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const double player = gm::ArgReal(argc, args, 0);
    if (!Real_CompiledGt(player, 0)) return gm::Return(result, gm::Global("xtime"));
    Value extra(0);
    if (gm::Script(self, other, res::script::isLevel).Truth()) {
        extra = gm::Global("exitTime");
        gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
            const Value exitTime = gm::Get(p, "exitTime");
            if (Real_CompiledEq(gm::GetReal(p, "index"), player) &&
                Real_ToInt64(exitTime.Real()) > 0)
                extra = exitTime;
        });
    }
    return gm::Return(result, gm::Plus(gm::Global("ztime", Real_ToInt32(player - 1)), extra));
}

}  // namespace

void Player_RegisterCounters(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerLife", Counter<kLife>);
    table.AddScript("qvs_Script_scrPlayerBombs", Counter<kBombs>);
    table.AddScript("qvs_Script_scrPlayerRopes", Counter<kRopes>);
    table.AddScript("qvs_Script_scrPlayerTime", PlayerTime);
}
