// Damage and healing: a player's life changed with the damage and killer statistics, healing,
// and the harm most enemies deal on touch (invincibility, hit blink, hurt sound).
#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Killers counted in global.enemyDeaths, by their number there.
constexpr const char* kKillers[] = {
    "Bat",       "Snake",      "Spider",    "Giant Spider", "Caveman", "Skeleton",
    "Zombie",    "Vampire",    "Frog",      "Fire Frog",    "Mantrap", "Piranha",
    "Megamouth", "Yeti",       "Yeti King", "Alien",        "UFO",     "Alien Boss",
    "Hawkman",   "Shopkeeper", "Tomb Lord", "Magma Man",    "Rorir"};

void AddToGlobal(const char* name, int index, double n) {
    gm::SetGlobal(name, gm::Plus(gm::Global(name, index), n), index);
}

// A cause that is not a string, such as a number, counts as not empty, so PlayerHurt still stores
// it as the death reason.
bool IsEmptyText(const Value& v) {
    return v.IsString() && v.Text()[0] == '\0';
}

// Returns 1 only when this very call takes a life from above 0 to 0 or below; healing, or hurting
// someone already dead, gives 0. The all-players branch runs the script again for single players
// and relies on that answer to know when to stop. Healing never returns 1, so there the loop
// reaches every player.
VMValue* PlayerHurt(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const Value player = gm::Arg(argc, args, 0);
    const double amount = gm::ArgReal(argc, args, 1);
    const Value cause = argc >= 3 ? gm::Arg(argc, args, 2) : Value("");
    const double slot = gm::Script(self, other, res::script::findLife, {player}).Real();

    if (Real_CompiledLt(slot, 0)) {
        if (Real_CompiledEq(gm::GlobalReal("empathy"), 1))
            return gm::Return(
                result, gm::Script(self, other, res::script::scrPlayerHurt, {0, amount, cause}));
        // Players after the first one killed are spared.
        const double players = gm::GetOn(res::object::dp, "players").Real();
        Value killed(0);
        for (int p = 1; Real_CompiledLe(p, players); ++p)
            if (Real_CompiledEq(killed.Real(), 0))
                killed = gm::Script(self, other, res::script::scrPlayerHurt, {p, amount, cause});
        return gm::Return(result, killed);
    }

    const int at = Real_ToInt32(slot);
    double life = gm::GlobalReal("plife", at);
    const bool wasAlive = Real_CompiledGt(life, 0);
    if (Real_CompiledLt(amount, 0)) {
        life = std::max(life, 0.0) - amount;  // a negative life heals from 0
    } else {
        // Counts only life that was really there: life 3 and amount 5 gives 3 taken, though -2 is
        // stored below; life -1 and amount 2 gives 0.
        const double taken = std::max(0.0, life - std::max(life - amount, 0.0));
        AddToGlobal("lifeLost", 0, taken);
        // Entry 0 is the total for everyone, so player 0 must not be added a second time.
        if (Value_TruthCompiled(player.Real())) AddToGlobal("lifeLost", player.Int(), taken);
        life -= amount;
    }
    const bool killedNow = wasAlive && !Real_CompiledGt(life, 0);
    if (killedNow && !IsEmptyText(cause) &&
        gm::Script(self, other, res::script::isRealLevel).Truth()) {
        gm::Set(self, "deathReason", cause);
        // A cause without text leaves no name, and the loop is skipped. The place of a name in
        // kKillers is its index in enemyDeaths ("Snake" adds to entry 1), so reordering the table
        // would move the statistics.
        const char* name = cause.IsString() ? cause.Text() : nullptr;
        for (int k = 0; name && k < int(std::size(kKillers)); ++k)
            if (std::string_view(name) == kKillers[k]) AddToGlobal("enemyDeaths", k, 1);
    }
    gm::SetGlobal("plife", life, at);
    return gm::Return(result, killedNow ? 1 : 0);
}

// Healing is hurting by a negative amount: healing 2 passes -2, which skips lifeLost and, from a
// life of -1, ends at 2.
VMValue* PlayerHeal(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    gm::Script(self, other, res::script::scrPlayerHurt,
               {gm::Arg(argc, args, 0), -gm::ArgReal(argc, args, 1)});
    return result;
}

// Returns 1 if the target could be harmed, else 0. A damage of 0 still answers 1 but changes
// nothing on the target.
VMValue* PlayerHarm(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const int32_t target = gm::Arg(argc, args, 0).Int();
    const double damage = gm::ArgReal(argc, args, 1);
    const Value cause = argc >= 3 ? gm::Arg(argc, args, 2) : Value("");
    const bool harmable = gm::GetOn(target, "visible").Truth() &&
                          !gm::GetOn(target, "dead").Truth() &&
                          Real_CompiledEq(gm::GetOn(target, "invincible").Real(), 0);
    if (!harmable) return gm::Return(result, 0);
    if (Real_CompiledNe(damage, 0)) {
        gm::SetOn(target, "blink", 30);
        // Further touches are refused until invincible is back at exactly 0, so lasting contact
        // does not hurt on each step.
        gm::SetOn(target, "invincible", 30);
        const Value index = gm::GetOn(target, "index");
        gm::Script(self, other, res::script::scrPlayerHurt, {index, damage, cause});
        // The sound follows the size of the damage, not the life left: a deadly hit of 99 still
        // plays sndHurt.
        if (Real_CompiledLt(damage, 100))
            gm::Script(self, other, res::script::playSoundLife, {gm::Global("sndHurt"), index});
        else
            gm::Script(self, other, res::script::playSoundLife, {gm::Global("sndDie"), -1});
    }
    return gm::Return(result, 1);
}

}  // namespace

void Player_RegisterDamage(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerHurt", PlayerHurt);
    table.AddScript("qvs_Script_scrPlayerHeal", PlayerHeal);
    table.AddScript("qvs_Script_scrPlayerHarm", PlayerHarm);
}
