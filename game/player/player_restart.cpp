// After a game over: scrPlayerRestart reads the players' buttons (attack restarts, item opens
// the scores, two players must agree) and scrPlayerJack revives players with the configured
// life, supplies and share of the money.
#include <algorithm>

#include "game/player/player_exit_rules.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

enum EChoice { kNone = 0, kRestart = 1, kScores = 2 };
constexpr double kTableLevels = 16;  // the levels the deaths table counts

bool IsEmptyText(const Value& v) {
    return v.IsString() && v.Text()[0] == '\0';
}

bool Pressed(CObjectInstance* self, CObjectInstance* other, int check, int player) {
    return gm::Script(self, other, check, {player}).Truth();
}

// A vote of player i in `vote`: the first press is stored, a press of the other player decides.
bool Vote(CObjectInstance* self, const char* vote, int player) {
    const double voter = gm::GetReal(self, vote);
    if (Real_CompiledLt(voter, 0)) {
        gm::Set(self, vote, player);
        return false;
    }
    return Real_CompiledNe(voter, player);
}

int ReadChoice(CObjectInstance* self, CObjectInstance* other, int* tallying) {
    int choice = kNone;
    if (gm::Global("dp_single").Truth()) {
        if (Pressed(self, other, res::script::checkAttackPressed, 0)) choice = kRestart;
        if (Pressed(self, other, res::script::checkItemPressed, 0)) choice = kScores;
        // A press during the count-up only finishes it.
        if (choice != kNone && *tallying) {
            *tallying = 2;
            choice = kNone;
        }
        return choice;
    }
    for (int i = 0; Real_CompiledLt(i, 2 - gm::GlobalReal("dp_single")); ++i) {
        if (Pressed(self, other, res::script::checkAttackPressed, i) && Vote(self, "goRestart", i))
            choice = kRestart;
        if (Pressed(self, other, res::script::checkItemPressed, i) && Vote(self, "goScores", i))
            choice = kScores;
    }
    const bool voted = Real_CompiledGe(gm::GetReal(self, "goRestart"), 0) ||
                       Real_CompiledGe(gm::GetReal(self, "goScores"), 0);
    if (voted && *tallying) {
        *tallying = 2;
        gm::Set(self, "goRestart", -1);
        gm::Set(self, "goScores", -1);
    }
    return choice;
}

void Restart(CObjectInstance* self, CObjectInstance* other) {
    if (!IsEmptyText(gm::Global("testLevel")) || Real_ToInt64(gm::GlobalReal("customLevel")) > 0 ||
        PlayerExit_ScoresPage(self) > 0) {  // a challenge room
        gm::Call(self, other, "room_restart");
        return;
    }
    gm::SetGlobal("gameStart", 1);
    // Where the run started: level 1, or one of the shortcuts to levels 5, 9 and 13.
    constexpr struct {
        int level, room;
    } kStarts[] = {{1, res::room::rLevel},
                   {5, res::room::rLevel},
                   {9, res::room::rLevel2},
                   {13, res::room::rLevel}};
    const int64_t shortcut = Real_ToInt64(gm::GlobalReal("usedShortcut"));
    if (shortcut < 0 || shortcut > 3) return;
    gm::SetGlobal("currLevel", kStarts[shortcut].level);
    gm::Call(self, other, "room_goto", {kStarts[shortcut].room});
}

void OpenScores(CObjectInstance* self, CObjectInstance* other) {
    if (!IsEmptyText(gm::Global("testLevel"))) {
        gm::Call(self, other, "room_goto", {res::room::rLevelEditor});
    } else if (gm::Global("customLevel").Truth()) {
        gm::Call(self, other, "room_goto", {res::room::rLoadLevel});
    } else {
        gm::SetGlobal("scoresStart", PlayerExit_ScoresPage(self));
        gm::Call(self, other, "room_goto", {res::room::rHighscores});
    }
}

VMValue* PlayerRestart(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                       VMValue**) {
    int tallying = Real_CompiledLt(gm::GetReal(self, "moneyCount"), gm::GlobalReal("money")) ||
                   Real_CompiledLt(gm::GetReal(self, "drawStatus"), 3);
    const int choice = ReadChoice(self, other, &tallying);
    if (tallying == 2) {
        gm::Set(self, "moneyCount", gm::Global("money"));
        gm::Set(self, "drawStatus", 3);
    }
    if (choice == kNone) return result;

    if (Real_ToInt64(gm::GlobalReal("jackLives")) > 0 && choice == kRestart) {
        gm::Script(self, other, res::script::scrPlayerJack, {-1});
        return gm::Return(result, gm::Call(self, other, "room_restart"));
    }
    // The deaths table holds levels 1 to 16; a level jumped to outside them counts no death.
    const double level = gm::GlobalReal("currLevel");
    if (gm::Script(self, other, res::script::isRealLevel).Truth() && Real_CompiledGe(level, 1) &&
        Real_CompiledLe(level, kTableLevels)) {
        const int at = Real_ToInt32(level - 1);
        gm::SetGlobal("levelDeaths", gm::Plus(gm::Global("levelDeaths", at), 1.0), at);
    }
    // Presses the gamepad controller still holds would carry into the next room.
    const int32_t pad = gm::Global("gamepad").Int();
    for (const char* press : {"attackPressed", "startPressed", "itemPressed"})
        if (gm::GetOn(pad, press).Truth()) gm::SetOn(pad, press, 0);
    gm::Script(self, other, res::script::scrClearGlobals);
    if (choice == kRestart)
        Restart(self, other);
    else
        OpenScores(self, other);
    return result;
}

VMValue* PlayerJack(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const Value player = gm::Arg(argc, args, 0);
    gm::SetGlobal("jackTries", gm::Plus(gm::Global("jackTries"), 1.0));
    gm::Script(self, other, res::script::scrPlayerLife, {player, gm::Global("jackLives")});
    const Value bombs = gm::Global("jackBombs"), ropes = gm::Global("jackRopes");
    if (!Real_CompiledLt(bombs.Real(), 0))
        gm::Script(self, other, res::script::scrPlayerBombs, {player, bombs});
    if (!Real_CompiledLt(ropes.Real(), 0))
        gm::Script(self, other, res::script::scrPlayerRopes, {player, ropes});

    const double share = gm::GlobalReal("jackMoney"), money = gm::GlobalReal("money");
    if (Real_CompiledLt(share, 1)) {
        // A share keeps that part in whole fifties; a negative setting is a fixed charge.
        const double kept = Real_CompiledLt(share, 0)
                                ? double(Real_RoundToInt32(money + share))
                                : double(Real_RoundToInt32(share * money / 50)) * 50;
        gm::SetGlobal("money", std::max(0.0, kept));
    }

    if (Real_CompiledLt(player.Real(), 0)) {
        const double players = gm::GetOn(res::object::dp, "players").Real();
        for (int i = 0; Real_CompiledLt(i, players); ++i)
            gm::SetGlobal("pickupItem", "", i);
    } else {
        gm::SetGlobal("pickupItem", "", Real_ToInt32(player.Real() - 1));
    }
    return result;
}

}  // namespace

void Player_RegisterRestart(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerRestart", PlayerRestart);
    table.AddScript("qvs_Script_scrPlayerJack", PlayerJack);
}
