// oGame, the controller of every playable or score-showing room: the level's start, the world
// step, the Udjat eye's beeps, the level clocks, the ghost, draining water, the game-over
// stages with the money count-up, and the music and sound keys F5 and F6.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/settings_file.h"

namespace {

using gm::Value;

constexpr double kAlot = 2147483647;  // the distance when no player was measured
constexpr double kStep = 1.0 / 30;    // seconds per step
// Counted in water instances handled, not in steps, and summed over the steps of one draining.
constexpr double kWaterLoopLimit = 100000;

// The once-per-level rooms the room generators record on oGame: the altar, idol and kissing
// parlour rooms and the five black-market stall types.
constexpr const char* kLevelGenerationFlags[] = {"altar",         "idol",           "damsel",
                                                 "genSupplyShop", "genBombShop",    "genWeaponShop",
                                                 "genRareShop",   "genClothingShop"};

bool IsLevel(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::isLevel).Truth();
}

double PlayersAlive(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::scrPlayersAlive).Real();
}

bool Exists(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Call(self, other, "instance_exists", {object}).Truth();
}

bool InRoom(CObjectInstance* self, int room) {
    return Real_CompiledEq(gm::GetReal(self, "room"), room);
}

void GameCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "drawStatus", 0);
    gm::Set(self, "moneyCount", 0);
    gm::SetGlobal("debug", 0);
    gm::SetGlobal("ghostExists", 0);
    // These are cleared before scrInitLevel runs below; clearing them afterwards would wipe what
    // the generators had recorded.
    for (const char* flag : kLevelGenerationFlags)
        gm::Set(self, flag, 0);
    // A second controller leaves: it must not generate the level over the first one's.
    if (Real_CompiledGe(gm::Call(self, other, "instance_number", {res::object::oGame}).Real(), 2)) {
        // The count includes this instance, so 2 means another controller is already there.
        // Destroying the instance does not leave this function, hence the return.
        gm::Call(self, other, "instance_destroy");
        return;
    }
    gm::Set(self, "time", 1);
    if (gm::Global("gameStart").Truth()) gm::Script(self, other, res::script::scrInitLevel);
    gm::Set(self, "goRestart", -1);
    gm::Set(self, "goScores", -1);
    // Arms alarm 11 for three steps from now, which runs GameAlarm11.
    gm::Set(self, "alarm", 3, 11);
}

// Second stage of the game-over display. GameOver moves drawStatus from 0 to 1 and arms this
// alarm; 50 steps later it becomes 2, and alarm 1 makes it 3 after 50 more, about 3.3 seconds in
// all at 30 steps a second. The test keeps a display already at 3 from falling back.
void GameAlarm0(CObjectInstance* self, CObjectInstance*) {
    if (Real_CompiledLt(gm::GetReal(self, "drawStatus"), 3)) gm::Set(self, "drawStatus", 2);
    gm::Set(self, "alarm", 50, 1);
}

// Stage 3 is what lets GameOver start counting the money up.
void GameAlarm1(CObjectInstance* self, CObjectInstance*) {
    if (Real_CompiledLt(gm::GetReal(self, "drawStatus"), 3)) gm::Set(self, "drawStatus", 3);
}

void GameAlarm2(CObjectInstance*, CObjectInstance*) {}

void GameAlarm11(CObjectInstance* self, CObjectInstance* other) {
    if (IsLevel(self, other)) gm::Script(self, other, res::script::scrChatQauto);
}

// One blink of the eye for player p when its counter has reached the distance: the counter
// restarts, the blink flips, and the local machine hears the matching beep.
void UdjatTick(CObjectInstance* self, CObjectInstance* other, int p, double distance,
               bool audible) {
    // The counter grows by one a step, so the distance is also the number of steps between blinks:
    // at 90 the eye blinks every 3 seconds, at 2 the floor of 4 applies. A distance of 0 gives no
    // blink and leaves the counter running.
    if (!(Real_CompiledGt(distance, 0) &&
          Real_CompiledGe(gm::GlobalReal("udjatCounter", p),
                          gm::Call(self, other, "max", {4, distance}).Real())))
        return;
    gm::SetGlobal("udjatCounter", 0, p);
    const int blink = gm::Global("udjatBlink", p).Truth() ? 0 : 1;
    if (audible)
        gm::Script(self, other, res::script::playSound,
                   {gm::Script(self, other, res::script::select,
                               {blink, gm::Global("sndBlink2"), gm::Global("sndBlink1")})});
    gm::SetGlobal("udjatBlink", blink, p);
}

// Paces the eye by the distance to the market. Online, each player has a counter and blink under
// its own dp_index, and only the local player's is heard; otherwise slot 0 serves alone. Without
// the eye or the market both blinks are put out, while the counters keep their values.
void UdjatEye(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Global("hasUdjatEye").Truth() || !Exists(self, other, res::object::oXMarket)) {
        gm::SetGlobal("udjatBlink", 0, 0);
        gm::SetGlobal("udjatBlink", 0, 1);
        return;
    }
    if (gm::GetOn(res::object::dp, "online").Truth()) {
        gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
            const int p = gm::Get(player, "dp_index").Int();
            gm::SetGlobal("udjatCounter", gm::GlobalReal("udjatCounter", p) + 1, p);
            const double d =
                gm::Call(player, self, "distance_to_object", {res::object::oXMarket}).Real();
            UdjatTick(self, other, p, d, Real_CompiledEq(p, gm::GlobalReal("dp_index")));
        });
        return;
    }
    // Each player visited overwrites d, so the last one sets the pace. With no player it stays at
    // kAlot, which the counter would need years of steps to reach.
    double d = kAlot;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        d = gm::Call(player, self, "distance_to_object", {res::object::oXMarket}).Real();
    });
    gm::SetGlobal("udjatCounter", gm::GlobalReal("udjatCounter", 0) + 1, 0);
    UdjatTick(self, other, 0, d, true);
}

void Clocks(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Global("gameStart").Truth() && Exists(self, other, res::object::oPlayer) &&
        IsLevel(self, other) && Real_CompiledNe(PlayersAlive(self, other), 0)) {
        // Thirty steps add one second. Ghost compares exitTime with 120 and 150, so its warning is
        // due after about 3600 counted steps.
        gm::SetGlobal("xtime", gm::GlobalReal("xtime") + kStep);
        gm::SetGlobal("exitTime", gm::GlobalReal("exitTime") + kStep);
    }
}

// After two minutes in a level the players are warned, after two and a half the ghost comes;
// never on the first level, in the boss's room or in a loaded level.
void Ghost(CObjectInstance* self, CObjectInstance* other) {
    if (!Exists(self, other, res::object::oPlayer) || !IsLevel(self, other) ||
        InRoom(self, res::room::rRorir) || InRoom(self, res::room::rLoadLevel) ||
        !Real_CompiledGt(gm::GlobalReal("currLevel"), 1) ||
        !Real_CompiledGt(gm::GlobalReal("exitTime"), 120))
        return;
    const double middle = gm::GetReal(self, "room_width") / 2;
    double farthest = 0;
    bool found = false;
    // Looks for a player who is visible and not showing the exit sprite, so a party that has
    // already left gets neither the warning nor the ghost.
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        const double off = std::abs(gm::GetReal(player, "x") - middle);
        if (gm::Get(player, "visible").Truth() &&
            Real_CompiledNe(gm::GetReal(player, "sprite_index"), gm::GetReal(player, "sprExit")) &&
            Real_CompiledGt(off, farthest)) {
            farthest = off;
            found = true;
        }
    });
    if (!found) return;
    // musicFade doubles as the mark that the warning was given. Without it the messages and their
    // 200-step timer would be set afresh every step.
    if (!gm::GetOn(res::object::oLevel, "musicFade").Truth()) {
        gm::SetOn(res::object::oLevel, "musicFade", 1);
        gm::SetGlobal("message", "A CHILL RUNS UP YOUR SPINE...");
        gm::SetGlobal("message2", "LET'S GET OUT OF HERE!");
        gm::SetGlobal("messageTimer", 200);
    }
    // This is tested on every step past 150 seconds, so ghostExists is what holds back a second
    // ghost, including when the gold idol has already brought one.
    if (Real_CompiledGt(gm::GlobalReal("exitTime"), 150) && !gm::Global("ghostExists").Truth())
        gm::Script(self, other, res::script::scrSpawnGhost);
}

// A point is free when neither a solid nor water covers it. collision_point answers with a
// negative number when it hits nothing, and its last argument, false, leaves the calling instance
// among the candidates.
bool Free(CObjectInstance* water, double x, double y) {
    return gm::Call(water, water, "collision_point", {x, y, res::object::oSolid, false, false})
                   .Real() < 0 &&
           gm::Call(water, water, "collision_point", {x, y, res::object::oWater, false, false})
                   .Real() < 0;
}

bool IsTop(double sprite) {
    return Real_CompiledEq(sprite, res::sprite::sWaterTop) ||
           Real_CompiledEq(sprite, res::sprite::sLavaTop);
}

void GiveTop(CObjectInstance* water) {
    const bool lava = gm::Get(water, "type").Str() == "Lava";
    gm::Set(water, "sprite_index", lava ? res::sprite::sLavaTop : res::sprite::sWaterTop);
}

// Loose water drains one layer per step until a step removes nothing.
void Water(CObjectInstance* self, CObjectInstance* other) {
    // The safety count restarts only while checkWater is down, so it adds up across all the steps
    // of one draining.
    if (!gm::Global("checkWater").Truth()) {
        gm::SetGlobal("waterLoopSafety", 0);
        return;
    }
    // Counts the water removed in this step alone; the test at the end relies on it starting from
    // zero.
    gm::SetGlobal("waterCounter", 0);
    const bool boss = InRoom(self, res::room::rRorir);
    const bool loaded = InRoom(self, res::room::rLoadLevel);
    gm::With(res::object::oWater, self, other, [&](CObjectInstance* water, CObjectInstance*) {
        const double x = gm::GetReal(water, "x"), y = gm::GetReal(water, "y");
        // Water at or below y 512 stays, except in a loaded level, where all depths drain. In the
        // boss's room nothing is handled, so the counter stays 0 and the check switches itself off
        // in the same step.
        if (boss || (!loaded && Real_CompiledGe(y, 512))) return;
        // Wakes the 48 by 48 area around this 16-pixel cell. Deactivated neighbours are not found
        // by collision tests, so their places would look free and the water would drain wrongly.
        gm::Call(water, self, "instance_activate_region", {x - 16, y - 16, 48, 48, true});
        if (Free(water, x, y - 16)) GiveTop(water);
        // A surface spreads sideways: water next to a cell with a top sprite takes the top sprite
        // too, even with something above it.
        for (double side : {x - 16, x + 16}) {
            const Value beside =
                gm::Call(water, self, "instance_place", {side, y, res::object::oWater});
            gm::Set(water, "obj", beside);
            if (gm::Call(water, self, "instance_exists", {beside}).Truth() &&
                IsTop(gm::GetOn(beside.Int(), "sprite_index").Real()))
                GiveTop(water);
        }
        // An opening to the left, to the right or below removes the water; one above only makes it
        // a surface. For water at (160, 96) the points tested are (144, 96), (176, 96) and (160,
        // 112).
        if (Free(water, x - 16, y) || Free(water, x + 16, y) || Free(water, x, y + 16)) {
            gm::Call(water, self, "instance_destroy");
            gm::SetGlobal("waterCounter", gm::GlobalReal("waterCounter") + 1);
        }
        // Counts water that stays as well as water that goes. With about 500 instances handled a
        // step, the limit is passed after some 200 steps.
        gm::SetGlobal("waterLoopSafety", gm::GlobalReal("waterLoopSafety") + 1);
        if (Real_CompiledGt(gm::GlobalReal("waterLoopSafety"), kWaterLoopLimit))
            gm::SetGlobal("checkWater", 0);
    });
    if (Real_CompiledEq(gm::GlobalReal("waterCounter"), 0)) gm::SetGlobal("checkWater", 0);
}

// Runs on each step in which player instances exist but none is alive.
void GameOver(CObjectInstance* self, CObjectInstance* other) {
    if (!Exists(self, other, res::object::oPlayer) || Real_CompiledNe(PlayersAlive(self, other), 0))
        return;
    // Leaving 0 at once makes this happen a single time; otherwise alarm 0 would be set back to 50
    // every step and never run out.
    if (Real_CompiledEq(gm::GetReal(self, "drawStatus"), 0)) {
        gm::Set(self, "alarm", 50, 0);
        gm::Increase(self, "drawStatus", 1);
    }
    if (Real_CompiledGt(gm::GetReal(self, "drawStatus"), 2)) {
        // The shown sum closes in on the real one in shrinking strides. From 0 to 2350 it adds
        // 1000 twice, 100 three times and then the last 50, six steps in all; after that diff is 0
        // and the sum rests.
        const double diff = gm::GlobalReal("money") - gm::GetReal(self, "moneyCount");
        gm::Set(self, "moneyDiff", diff);
        const double add = Real_CompiledGt(diff, 1000)  ? 1000
                           : Real_CompiledGt(diff, 100) ? 100
                                                        : diff;
        gm::Increase(self, "moneyCount", add);
    }
    gm::Script(self, other, res::script::scrPlayerRestart);
}

// The order matters for the clocks: Clocks runs before Ghost, so the ghost's limits are tested
// against this step's exitTime.
void GameStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::gameStepEvent);
    UdjatEye(self, other);
    Clocks(self, other);
    Ghost(self, other);
    Water(self, other);
    GameOver(self, other);
}

bool Chatting() {
    return gm::GetOn(res::object::dp, "chatting").Truth();
}

// The level's own track when music comes back on; the title's outside a level.
void StartTrack(CObjectInstance* self, CObjectInstance* other) {
    // Stays null where no track applies, such as a room that is neither a level nor the title, or
    // the boss's room with nobody alive; then nothing is started.
    const char* track = nullptr;
    if (!IsLevel(self, other)) {
        if (InRoom(self, res::room::rTitle)) track = "musTitle";
    } else {
        // The type is tested before the room, so musBoss is reached only when the type is none of
        // 1, 2 and 3.
        const double type = gm::GlobalReal("levelType");
        if (Real_CompiledEq(type, 1))
            track = "musLush";
        else if (Real_CompiledEq(type, 2))
            track = "musIce";
        else if (Real_CompiledEq(type, 3))
            track = "musTemple";
        else if (!InRoom(self, res::room::rRorir))
            track = "musCave";
        else if (Real_CompiledNe(PlayersAlive(self, other), 0))
            track = "musBoss";
    }
    if (track) gm::Script(self, other, res::script::playMusic, {gm::Global(track), 1});
}

void GameKeyF5(CObjectInstance* self, CObjectInstance* other) {
    if (Chatting()) return;
    if (!gm::Global("music").Truth()) {
        gm::SetGlobal("music", 1);
        StartTrack(self, other);
    } else {
        gm::SetGlobal("music", 0);
        gm::Script(self, other, res::script::stopAllMusic);
    }
    // Written after the switch, so the file receives the new state.
    Settings_Write(ESetting::kAudioMusic, gm::Global("music").Str());
}

// Flips and stores the flag only; unlike F5 it makes no call to start or stop what is playing.
void GameKeyF6(CObjectInstance*, CObjectInstance*) {
    if (Chatting()) return;
    gm::SetGlobal("sounds", gm::Global("sounds").Truth() ? 0 : 1);
    Settings_Write(ESetting::kAudioSounds, gm::Global("sounds").Str());
}

}  // namespace

// The number ending an alarm's name is the index used when arming it, and 116 and 117 are the key
// codes of F5 and F6.
void Startup_RegisterGameObject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGame_Create_0", GameCreate);
    table.AddEvent("qvs_Object_oGame_Alarm_0", GameAlarm0);
    table.AddEvent("qvs_Object_oGame_Alarm_1", GameAlarm1);
    table.AddEvent("qvs_Object_oGame_Alarm_2", GameAlarm2);
    table.AddEvent("qvs_Object_oGame_Alarm_11", GameAlarm11);
    table.AddEvent("qvs_Object_oGame_Step_0", GameStep);
    table.AddEvent("qvs_Object_oGame_KeyPress_116", GameKeyF5);
    table.AddEvent("qvs_Object_oGame_KeyPress_117", GameKeyF6);
}
