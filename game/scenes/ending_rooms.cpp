// The ending's first rooms: oFinalBoss opens the exit once the boss is beaten; oEnd shakes and
// pans the escape and lets the players skip after 50 steps; oEnd2 throws the silhouettes out of
// the volcano with flames and can be skipped at once.
#include "game/resource_index.h"
#include "game/scenes/scenery.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

// Returns instance_create's result, which EscapeCreate uses as an instance id to set up the ball
// and the chain links after they are made.
Value Create(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::Call(self, other, "instance_create", {x, y, object});
}

double Rand(CObjectInstance* self, CObjectInstance* other, int low, int high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

// Either player's Attack or Start goes straight to the score screen.
void SkipOnPress(CObjectInstance* self, CObjectInstance* other) {
    if (!Scenes_AnySkipPress(self, other)) return;
    // Cleared before the room change, because the score screen of rEnd3 asks the same
    // Scenes_AnySkipPress and must not react to the press that skipped this room.
    Scenes_ClearPadPresses();
    gm::SetGlobal("gameStart", 0);
    gm::Call(self, other, "room_goto", {res::room::rEnd3});
}

void FinalBossCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "rorirDead", 0);
    gm::Set(self, "doorOpen", 0);
}

// Waits for rorirDead to rise above 0, then opens the exit a single time.
void FinalBossStep(CObjectInstance* self, CObjectInstance* other) {
    if (Real_ToInt64(gm::GetReal(self, "rorirDead")) <= 0 ||
        Real_CompiledGt(gm::GetReal(self, "doorOpen"), 0.5))
        return;
    // Set before anything else, so the next step returns early and no second exit or thump
    // follows.
    gm::Set(self, "doorOpen", 1);
    const Value door = gm::Call(self, other, "instance_nearest", {640, 544, oEntrance});
    // If no entrance is found, only the removal is left out; the exit and the sound still come.
    // The entrance is passed as self because instance_destroy removes the instance that calls it.
    if (CObjectInstance* entrance = gm::Instance(door.Int()))
        gm::Call(entrance, self, "instance_destroy");
    Create(self, other, 640, 544, oXEnd);
    gm::Script(self, other, res::script::playSound, {gm::Global("sndThump")});
}

void EscapeCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "timer", 0);
    gm::Set(self, "shakeToggle", 0);
    gm::SetOn(oPDummy, "status", 2);
    // From 2 upwards, the first oPDummy drags a ball and four chain links; in a two-player game
    // the other figure gets none.
    if (Real_CompiledGe(gm::GlobalReal("kaliPunish"), 2)) {
        CObjectInstance* dummy =
            gm::Instance(gm::Call(self, other, "instance_find", {oPDummy, 0}).Int());
        if (dummy) {
            const double x = gm::GetReal(dummy, "x"), y = gm::GetReal(dummy, "y");
            const Value ball = Create(self, other, x, y + 2, oBall2);
            // The ball's owner is the player's index, not the dummy's instance id.
            gm::SetOn(ball.Int(), "owner", gm::Get(dummy, "index"));
            for (int link = 1; link <= 4; ++link) {
                const Value chain = Create(self, other, x, y, oChain2);
                // The links refer to the ball, so it has to exist before the loop; linkVal 1 to 4
                // tells them apart.
                gm::SetOn(chain.Int(), "ball", ball);
                gm::SetOn(chain.Int(), "linkVal", link);
            }
        }
    }
    gm::Script(self, other, res::script::stopAllMusic);
}

int Players() {
    return Real_ToInt32(gm::GetOn(dp, "players").Real());
}

// Counts the step, checks for a skip, then applies the shake and the pan to one view per player.
// With timer starting at 0, the first step that accepts a press is the 51st.
void EscapeStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "timer", 1);
    if (Real_CompiledGt(gm::GetReal(self, "timer"), 50)) SkipOnPress(self, other);
    const int players = Players();
    // The shake alternates: one step down by 1 to 8 pixels, the next back at 0.
    if (Real_CompiledGt(gm::GlobalReal("shake"), 0)) {
        // shakeToggle starts at 0, so a shake begins with a reset step. Since each push down
        // follows a reset to 0, the random offsets never add up.
        const bool down = Real_CompiledEq(gm::GetReal(self, "shakeToggle"), 1);
        for (int view = 0; view < players; ++view) {
            if (down)
                gm::Set(self, "view_yview",
                        gm::GetReal(self, "view_yview", view) + Rand(self, other, 1, 8), view);
            else
                gm::Set(self, "view_yview", 0, view);
        }
        gm::Set(self, "shakeToggle", down ? 0 : 1);
        // shake is the number of shaking steps left: a value of 4 gives reset, down, reset, down,
        // and then the other branch takes over.
        gm::SetGlobal("shake", gm::GlobalReal("shake") - 1);
    } else {
        // Removes the offset that a final downward step would leave behind.
        for (int view = 0; view < players; ++view)
            gm::Set(self, "view_yview", 0, view);
    }
    // View 0 alone decides when the pan ends, but all players' views move together. In a room 640
    // wide they stop once view 0 reaches 320.
    if (Real_CompiledLt(gm::GetReal(self, "view_xview", 0), gm::GetReal(self, "room_width") - 320))
        for (int view = 0; view < players; ++view)
            gm::Set(self, "view_xview", gm::GetReal(self, "view_xview", view) + 1, view);
}

// shake is global and would outlive the room, so a skip in the middle of a shake must not leave a
// remainder.
void EscapeRoomEnd(CObjectInstance*, CObjectInstance*) {
    gm::SetGlobal("shake", 0);
}

// Alarm 2 starts the flames after 10 steps and alarm 0 throws the hero after 50; VolcanoHero then
// arms alarm 1, so the treasure follows at about step 80.
void VolcanoCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "alarm", 50, 0);
    gm::Set(self, "alarm", 10, 2);
}

void VolcanoHero(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, 240, 132, oPlayerSil);
    gm::Set(self, "alarm", 30, 1);
}

void VolcanoTreasure(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, 240, 132, oTreasureSil);
}

// The vertical offset is drawn before the horizontal one.
void VolcanoFlame(CObjectInstance* self, CObjectInstance* other) {
    const double dy = Rand(self, other, 0, 8);
    const double dx = Rand(self, other, 0, 48);
    Create(self, other, 224 + dx, 144 + dy, oVolcanoFlame);
    // Each flame arms the alarm for the next one, so the eruption goes on until the room ends.
    gm::Set(self, "alarm", Rand(self, other, 10, 20), 2);
}

}  // namespace

// The number at the end of an alarm event's name must match the index used when that alarm is set.
// Other_5 is the room end event.
void Scenes_RegisterEndingRooms(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oFinalBoss_Create_0", FinalBossCreate);
    table.AddEvent("qvs_Object_oFinalBoss_Step_0", FinalBossStep);
    table.AddEvent("qvs_Object_oEnd_Create_0", EscapeCreate);
    table.AddEvent("qvs_Object_oEnd_Step_0", EscapeStep);
    table.AddEvent("qvs_Object_oEnd_Other_5", EscapeRoomEnd);
    table.AddEvent("qvs_Object_oEnd2_Create_0", VolcanoCreate);
    table.AddEvent("qvs_Object_oEnd2_Step_0", SkipOnPress);
    table.AddEvent("qvs_Object_oEnd2_Alarm_0", VolcanoHero);
    table.AddEvent("qvs_Object_oEnd2_Alarm_1", VolcanoTreasure);
    table.AddEvent("qvs_Object_oEnd2_Alarm_2", VolcanoFlame);
}
