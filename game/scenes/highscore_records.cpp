// The records kept in the engine's ten-entry high-score table: one statistic per entry, held
// in place by descending bases, rebuilt empty or folded with the outcome of a run or attempt.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Keeps ten statistics in GameMaker's high-score table, which sorts by score, by adding a
// different multiple of a million to each so that it stays at a known position. UpdateHighscores
// reads them into variables of the calling instance, clears the table and adds them again, merged
// with the run's globals. The read must come before the clear, which wipes what it reads. The kind
// passed in decides which counters grow, and a value that is neither 1 nor 2 counts as a death.
// ResetHighscores fills the table with starting values and takes the tunnel prices back from it.
enum Kind { kDeath = 0, kWin = 1, kChallenge = 2 };

// 250 kills are stored as 7000250. A value must stay from 0 to 999999, or its entry leaves its
// band and the positions shift; only money, at the top, has room above.
constexpr double kMoneyBase = 9000000, kTimeBase = 8000000, kKillsBase = 7000000,
                 kSavesBase = 6000000, kPlaysBase = 5000000, kWinsBase = 4000000,
                 kDeathsBase = 3000000, kTunnel1Base = 2000000, kTunnel2Base = 1000000;

// The stored values by position 1-9, read back into the caller's variables.
constexpr struct {
    // The row at index k belongs to position k + 1, so the rows must stay in descending order of
    // base.
    const char* variable;
    double base;
} kStored[] = {{"tMoney", kMoneyBase},   {"tTime", kTimeBase},       {"tKills", kKillsBase},
               {"tSaves", kSavesBase},   {"tPlays", kPlaysBase},     {"tWins", kWinsBase},
               {"tDeaths", kDeathsBase}, {"tTunnel1", kTunnel1Base}, {"tTunnel2", kTunnel2Base}};

double Score(CObjectInstance* self, CObjectInstance* other, int position) {
    return gm::Call(self, other, "highscore_value", {position}).Real();
}

void Add(CObjectInstance* self, CObjectInstance* other, const char* name, double score) {
    gm::Call(self, other, "highscore_add", {name, score});
}

void ReadBack(CObjectInstance* self, CObjectInstance* other) {
    // A score of 7000250 at position 3 gives tKills 250. The table must already be filled: an
    // empty position scores 0 and would come out as minus its base.
    for (int k = 0; k < 9; ++k)
        gm::Set(self, kStored[k].variable, Score(self, other, k + 1) - kStored[k].base);
    // The three challenge records share the last entry, two decimal digits each.
    const double packed = Score(self, other, 10);
    // A packed 123456 gives 12, 34 and 56. This works only while each record stays from 0 to 99.
    const double sun = std::floor(packed / 10000);
    const double moon = std::floor((packed - sun * 10000) / 100);
    gm::Set(self, "tMini1", sun);
    gm::Set(self, "tMini2", moon);
    gm::Set(self, "tMini3", std::floor(packed - sun * 10000 - moon * 100));
}

double Stored(CObjectInstance* self, const char* variable) {
    return gm::GetReal(self, variable);
}

// The best of the run and the record; a run above the record raises its flag.
double Best(CObjectInstance* self, const char* run, const char* record, const char* flag) {
    // A tie keeps the record and raises no flag.
    const double value = gm::GlobalReal(run);
    if (!Real_CompiledGt(value, Stored(self, record))) return Stored(self, record);
    gm::SetGlobal(flag, 1);
    return value;
}

// A challenge result above its record replaces it and marks the room's controller.
void Challenge(CObjectInstance* self, const char* result, const char* record, int controller) {
    const double value = gm::GlobalReal(result);
    if (!Real_CompiledGt(value, Stored(self, record))) return;
    // Only the instance variable changes here, so this must run before the MINIGAMES entry is
    // packed.
    gm::Set(self, record, value);
    gm::SetOn(controller, "highscore", 1);
}

VMValue* UpdateHighscores(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                          VMValue** args) {
    // With score keeping off the table is left untouched.
    if (!gm::Global("keepScore").Truth()) return result;
    const double kind = gm::ArgReal(argc, args, 0);
    const bool won = Real_CompiledEq(kind, kWin), challenge = Real_CompiledEq(kind, kChallenge);
    ReadBack(self, other);
    gm::Call(self, other, "highscore_clear");

    Add(self, other, "MONEY", Best(self, "money", "tMoney", "newMoney") + kMoneyBase);
    // The global itself is cut to whole units, so later readers see no fraction either.
    gm::SetGlobal("xtime", std::floor(gm::GlobalReal("xtime")));
    const double xtime = gm::GlobalReal("xtime"), tTime = Stored(self, "tTime");
    double time = tTime;
    // Lower is better here, and a stored 0 means no time yet. With no record a win at 5000 is
    // taken; against a record of 4000 it is not. A run that used a shortcut never counts.
    if (won && (Real_CompiledLt(xtime, tTime) || Real_CompiledEq(tTime, 0)) &&
        !gm::Global("usedShortcut").Truth()) {
        time = xtime;
        gm::SetGlobal("newTime", 1);
    }
    Add(self, other, "TIME", time + kTimeBase);
    Add(self, other, "KILLS", Best(self, "kills", "tKills", "newKills") + kKillsBase);
    Add(self, other, "SAVES", Best(self, "xdamsels", "tSaves", "newSaves") + kSavesBase);
    // A win adds to plays and wins, a death to plays and deaths, and a challenge to none of the
    // three.
    Add(self, other, "PLAYS", Stored(self, "tPlays") + (challenge ? 0 : 1) + kPlaysBase);
    Add(self, other, "WINS", Stored(self, "tWins") + (won ? 1 : 0) + kWinsBase);
    Add(self, other, "DEATHS", Stored(self, "tDeaths") + (won || challenge ? 0 : 1) + kDeathsBase);
    // The tunnel amounts come from the live globals, not from the values ReadBack took out of the
    // table.
    Add(self, other, "TUNNEL1", gm::GlobalReal("tunnel1") + kTunnel1Base);
    Add(self, other, "TUNNEL2", gm::GlobalReal("tunnel2") + kTunnel2Base);

    Challenge(self, "mini1", "tMini1", res::object::oSunRoom);
    Challenge(self, "mini2", "tMini2", res::object::oMoonRoom);
    Challenge(self, "mini3", "tMini3", res::object::oStarsRoom);
    Add(self, other, "MINIGAMES",
        Stored(self, "tMini1") * 10000 + Stored(self, "tMini2") * 100 + Stored(self, "tMini3"));
    return result;
}

// Both shortcuts become payable again, one above their full price.
VMValue* ResetHighscores(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                         VMValue**) {
    gm::Call(self, other, "highscore_clear");
    const char* names[] = {"MONEY", "TIME", "KILLS", "SAVES", "PLAYS", "WINS", "DEATHS"};
    // The names follow the first seven rows of kStored. A bare base reads back as 0, which for
    // TIME means no record.
    for (int k = 0; k < 7; ++k)
        Add(self, other, names[k], kStored[k].base);
    Add(self, other, "TUNNEL1", gm::GlobalReal("tunnel1Max") + kTunnel1Base + 1);
    Add(self, other, "TUNNEL2", gm::GlobalReal("tunnel2Max") + kTunnel2Base + 1);
    Add(self, other, "MINIGAMES", 0);
    // Positions 8 and 9 hold the tunnels only once the seven entries above them are in, so this
    // has to follow the adds.
    gm::SetGlobal("tunnel1", Score(self, other, 8) - kTunnel1Base);
    gm::SetGlobal("tunnel2", Score(self, other, 9) - kTunnel2Base);
    return result;
}

}  // namespace

void Scenes_RegisterHighscoreRecords(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrUpdateHighscores", UpdateHighscores);
    table.AddScript("qvs_Script_scrResetHighscores", ResetHighscores);
}
