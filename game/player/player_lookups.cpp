// The player lookups: a player instance by number or by search, the per-player array entries
// by sharing mode, and the text of the key bound to an action.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

constexpr int kFindNearest = -1, kFindHor = -2, kFindUp = -3, kFindDown = -4;
constexpr double kAlot = 2147483647;

// The squared score of a directional search: vertical gaps weigh by where the player lies.
double SearchScore(int mode, CObjectInstance* player, CObjectInstance* caller) {
    const double dx = gm::GetReal(player, "x") - gm::GetReal(caller, "x");
    double dy = gm::GetReal(player, "y") - gm::GetReal(caller, "y");
    if (mode == kFindHor)
        dy *= 1.7;
    else if (mode == kFindUp)
        dy *= Real_CompiledLt(dy, 0) ? 0.7 : 1.5;
    else
        dy *= Real_CompiledGt(dy, 0) ? 0.7 : 1.5;
    return dx * dx + dy * dy;
}

// The entry of a player number as stored; 0 for a number no player has registered yet (in
// single play the table never reaches entry 2, and reading past it would end the game).
Value Registered(CObjectInstance* self, CObjectInstance* other, int number) {
    const Value table = gm::GetOn(res::object::oGlobals, "player");
    if (!table.IsArray() ||
        !Real_CompiledLt(number, gm::Call(self, other, "array_length_1d", {table}).Real()))
        return Value(0);
    return gm::GetOn(res::object::oGlobals, "player", number);
}

VMValue* FindPlayer(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    if (!gm::Call(self, other, "instance_exists", {gm::Id(self)}).Truth())
        return gm::Return(result, 0);
    const int mode = Real_ToInt32(gm::ArgReal(argc, args, 0));
    if (mode == 1 || mode == 2) return gm::Return(result, Registered(self, other, mode));
    if (mode < kFindDown || mode > kFindNearest) return gm::Return(result, 0);

    double best = 0, bestScore = kAlot;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        if (!gm::Get(player, "visible").Truth()) return;
        const double score =
            mode == kFindNearest
                ? gm::Call(player, self, "distance_to_object", {gm::Id(self)}).Real()
                : SearchScore(mode, player, self);
        if (Real_CompiledLt(score, bestScore)) {
            bestScore = score;
            best = gm::Id(player);
        }
    });
    return gm::Return(result, best);
}

// The entry of a player in one group of per-player arrays: -1 for all players, 0 when the
// sharing mode shares the group, else the player's own number as given.
template <bool (*Shares)(double empathy)>
VMValue* FindEntry(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const Value player = gm::Arg(argc, args, 0);
    if (Real_CompiledLt(player.Real(), 0)) return gm::Return(result, -1);
    if (Shares(gm::GlobalReal("empathy"))) return gm::Return(result, 0);
    return gm::Return(result, player);
}

bool StashShared(double empathy) {
    return Value_TruthCompiled(empathy);
}
bool StatsShared(double empathy) {
    return Real_CompiledEq(empathy, 1) || Real_CompiledEq(empathy, 3);
}
bool LifeShared(double empathy) {
    return Real_CompiledEq(empathy, 1);
}

// The key text comes from the scheme of the first player the local view follows. A followed
// player with no scheme on this machine (a replay's recorded player, or a remote one) reads the
// keys of the scheme this machine would give them, as a replay taken over does. With no
// followed player, or an action the key table lacks, the answer is "?" as it is with no
// netplay controller: indexing the tables there would be a fatal array error.
VMValue* FindKey(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    const Value unknown("?");
    CObjectInstance* dp =
        gm::Instance(gm::Call(self, other, "instance_find", {res::object::dp, 0}).Int());
    if (!dp) return gm::Return(result, unknown);
    const double follow = gm::Script(dp, self, res::script::dp_follow_next).Real();
    const Value schemes = gm::Get(dp, "p_scheme");
    if (Real_CompiledLt(follow, 0) || !schemes.IsArray() ||
        Real_CompiledGe(follow, gm::Call(dp, self, "array_length_1d", {schemes}).Real()))
        return gm::Return(result, unknown);
    const Value buttons = gm::Get(dp, "button");
    if (!buttons.IsArray()) return gm::Return(result, unknown);
    const double rows = gm::Call(dp, self, "array_height_2d", {buttons}).Real();
    double scheme = gm::Get(dp, "p_scheme", Real_ToInt32(follow)).Real();
    if (Real_CompiledLt(scheme, 0) || Real_CompiledGe(scheme, rows))
        scheme = gm::Script(dp, self, res::script::dp_scheme_next, {0}).Real();
    const int action = Real_ToInt32(gm::ArgReal(argc, args, 0));
    if (Real_CompiledLt(scheme, 0) || Real_CompiledGe(scheme, rows) || action < 0 ||
        action >= gm::Call(dp, self, "array_length_2d", {buttons, scheme}).Real())
        return gm::Return(result, unknown);
    return gm::Return(result,
                      gm::Get(dp, "button", Real_ToInt32(scheme) * ARRAY_ROW_STRIDE + action));
}

}  // namespace

void Player_RegisterLookups(CGameCodeTable& table) {
    table.AddScript("qvs_Script_findPlayer", FindPlayer);
    table.AddScript("qvs_Script_findStash", FindEntry<StashShared>);
    table.AddScript("qvs_Script_findStats", FindEntry<StatsShared>);
    table.AddScript("qvs_Script_findLife", FindEntry<LifeShared>);
    table.AddScript("qvs_Script_findKey", FindKey);
}
