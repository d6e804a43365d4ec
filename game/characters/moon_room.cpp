// oMoonRoom, the archery challenge: 100 arrows, the bat targets released by the countdown, the
// 60-second clock and the attempt's own end that turns the entrance into a door to the scores.
#include "game/characters/challenge_rooms.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

// The score limit fits the two digits that the moon score has in the packed record of the
// high-score room.
constexpr double kClock = 60, kMaxScore = 99;

void MoonCreate(CObjectInstance* self, CObjectInstance* other) {
    Challenge_Start(self, other, kMoonRoom);
    gm::Set(self, "timer", kClock);
    // Alarm 0 leads to MoonClockStart and alarm 9 to the shared music handler, both after 100
    // steps.
    gm::Set(self, "alarm", 100, 0);
    gm::Set(self, "alarm", 100, 9);
    gm::SetGlobal("arrows", 100);
}

void MoonCountdown3(CObjectInstance* self, CObjectInstance* other) {
    Challenge_Countdown3(self, other);
    // The targets start above the top edge of the room, at staggered heights.
    constexpr double kBats[3][2] = {{160, -16}, {208, -64}, {256, -128}};
    for (const auto& bat : kBats)
        gm::Call(self, other, "instance_create", {bat[0], bat[1], oBatTarget});
}

void MoonClockStart(CObjectInstance* self, CObjectInstance*) {
    // A timer still at its full 60 means that the clock has not ticked yet, so a repeated alarm
    // cannot start it over. The first tick follows after one step and leaves 59.
    if (Real_CompiledEq(gm::GetReal(self, "timer"), kClock)) gm::Set(self, "alarm", 1, 11);
}

void Poof(CObjectInstance* self, CObjectInstance* other, double x, double y, double yVel) {
    const Value poof = gm::Call(self, other, "instance_create", {x, y, oPoof});
    gm::SetOn(poof.Int(), "xVel", 0);
    gm::SetOn(poof.Int(), "yVel", yVel);
}

void AttemptOver(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("mini2", gm::Get(self, "baskets"));
    // The limit has to be applied before the script below updates the records: 120 baskets are
    // entered as 99.
    if (Real_CompiledGt(gm::GlobalReal("mini2"), kMaxScore)) gm::SetGlobal("mini2", kMaxScore);
    gm::Script(self, other, res::script::scrUpdateHighscores, {2});
    gm::Set(self, "timer", gm::GetReal(self, "timer") - 1);  // to -1: the end runs once
    gm::SetOn(oGame, "drawStatus", 1);
    // Inside the block the first argument is the target and the second the room. The two poofs,
    // one moving up and one down, are made first because they need the target's position.
    gm::With(oBatTarget, self, other, [](CObjectInstance* bat, CObjectInstance* room) {
        for (double yVel : {-1.0, 1.0})
            Poof(bat, room, gm::GetReal(bat, "x") + 8, gm::GetReal(bat, "y"), yVel);
        gm::Call(bat, room, "instance_destroy");
    });
    // The scores door takes the entrance's exact place, so its position is read before the
    // entrance is destroyed.
    gm::With(oEntrance, self, other, [](CObjectInstance* door, CObjectInstance* room) {
        gm::Call(door, room, "instance_create", {gm::Get(door, "x"), gm::Get(door, "y"), oXScores});
        gm::Call(door, room, "instance_destroy");
    });
    // Leads to MoonEndDisplay 30 steps later.
    gm::Set(self, "alarm", 30, 10);
}

// Counts one down every 30 steps by setting its own alarm again. At 0 it does not, and AttemptOver
// takes the timer on to -1.
void MoonClock(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "timer", gm::GetReal(self, "timer") - 1);
    if (Real_CompiledEq(gm::GetReal(self, "timer"), 0))
        AttemptOver(self, other);
    else
        gm::Set(self, "alarm", 30, 11);
}

void MoonEndDisplay(CObjectInstance* self, CObjectInstance* other) {
    // The timer is below 0 only once AttemptOver has run, so an alarm during play changes nothing.
    if (!Real_CompiledLt(gm::GetReal(self, "timer"), 0)) return;
    // Raises the status to 3 but never lowers a higher one.
    if (Real_CompiledLt(gm::GetOn(oGame, "drawStatus").Real(), 3))
        gm::SetOn(oGame, "drawStatus", 3);
    gm::Script(self, other, res::script::stopAllMusic);
}

void MoonStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrHandleShake);
}

void MoonDraw(CObjectInstance* self, CObjectInstance* other) {
    Challenge_Draw(self, other, kMoonRoom);
}

}  // namespace

void Characters_RegisterMoonRoom(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oMoonRoom_Create_0", MoonCreate);
    table.AddEvent("qvs_Object_oMoonRoom_Alarm_0", MoonClockStart);
    table.AddEvent("qvs_Object_oMoonRoom_Alarm_1", Challenge_Countdown1);
    table.AddEvent("qvs_Object_oMoonRoom_Alarm_2", Challenge_Countdown2);
    // Countdown steps 1 and 2 go straight to the shared handlers; step 3 passes through
    // MoonCountdown3, which adds the targets.
    table.AddEvent("qvs_Object_oMoonRoom_Alarm_3", MoonCountdown3);
    table.AddEvent("qvs_Object_oMoonRoom_Alarm_9", Challenge_Music);
    table.AddEvent("qvs_Object_oMoonRoom_Alarm_10", MoonEndDisplay);
    table.AddEvent("qvs_Object_oMoonRoom_Alarm_11", MoonClock);
    table.AddEvent("qvs_Object_oMoonRoom_Step_0", MoonStep);
    table.AddEvent("qvs_Object_oMoonRoom_Draw_0", MoonDraw);
}
