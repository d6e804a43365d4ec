// oPDummy2 and oPDummy6, the players' figures of the score screen and the custom ending: set up
// as the players they stand for; the first falls onto the desert, lies stunned, jumps once the
// big treasure has landed and hands over to oEnd3; the second only stands.
#include "game/resource_index.h"
#include "game/scenes/figures.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

// The states follow each other by number, and landing adds 1 to kJumping. The resulting 4 matches
// no branch of EndingStep, so the figure then just stands.
constexpr double kFallIn = 0, kStunned = 1, kGetUp = 2, kJumping = 3;
constexpr double kLeft = 0, kRight = 1;

void EndingCreate(CObjectInstance* self, CObjectInstance* other) {
    // Runs first, so the values set below win over those of the parent's Create.
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "FALL_IN", kFallIn);
    gm::Set(self, "STUNNED", kStunned);
    gm::Set(self, "GETUP", kGetUp);
    gm::Set(self, "JUMPING", kJumping);
    gm::Set(self, "status", kFallIn);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "LEFT", kLeft);
    gm::Set(self, "RIGHT", kRight);
    gm::Set(self, "facing", kLeft);
    // For the first figure of a two-player game this call creates the second, which runs this
    // whole Create itself before the call returns.
    Scenes_FigureSetUp(self, other, {true, false, "sprRun"});
}

// Tests one point straight below the origin; below is the distance in pixels, and the tests in
// EndingStep depend on its exact value.
bool OnSand(CObjectInstance* self, CObjectInstance* other, double below) {
    const Value hit =
        gm::Call(self, other, "collision_point",
                 {gm::Get(self, "x"), gm::GetReal(self, "y") + below, oDesert2, false, false});
    return !Real_CompiledEq(hit.Real(), gm::kNoone);
}

void PlayAtSelf(CObjectInstance* self, CObjectInstance* other, const char* sound) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(sound), gm::Get(self, "x"), gm::Get(self, "y")});
}

void Puff(CObjectInstance* self, CObjectInstance* other, double dx, double xVel) {
    const Value poof = gm::Call(self, other, "instance_create",
                                {gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + 6, oPoof});
    gm::SetOn(poof.Int(), "xVel", xVel);
}

// Moves by the last step's speed, then runs one state. status is read once, so a change made in a
// branch takes effect in the next step.
void EndingStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    const double status = gm::GetReal(self, "status");
    if (Real_CompiledEq(status, kFallIn)) {
        gm::Set(self, "sprite_index", gm::Get(self, "sprDieF"));
        gm::Set(self, "yVel", 6);
        // Looks 9 pixels down, further than the 6 it falls in a step, so the sand is noticed
        // before the figure is deep in it.
        if (OnSand(self, other, 9)) {
            gm::Set(self, "yVel", 0);
            gm::Increase(self, "status", 1);
            gm::Set(self, "sprite_index", gm::Get(self, "sprStun"));
            Puff(self, other, -4, -0.4);
            Puff(self, other, 4, 0.4);
            PlayAtSelf(self, other, "sndThud");
        }
    } else if (Real_CompiledEq(status, kStunned)) {
        // Alarm 1 stands the hero up after 50 steps and alarm 0 drops the treasure after 70. The
        // state is left at once, or both alarms would be set back in every step.
        gm::Set(self, "alarm", 70, 0);
        gm::Set(self, "alarm", 50, 1);
        gm::Set(self, "status", kGetUp);
    } else if (Real_CompiledEq(status, kGetUp)) {
        const Value treasure = gm::Call(self, other, "instance_nearest",
                                        {gm::Get(self, "x"), gm::Get(self, "y"), oBigTreasure});
        gm::Set(self, "treasureID", treasure);
        CObjectInstance* found = gm::Instance(treasure.Int());
        // If no treasure is found the hero keeps waiting. TreasureStep leaves exactly 0 when the
        // treasure has come to rest, so an equality test is enough.
        if (found && Real_CompiledEq(gm::GetReal(found, "yVel"), 0)) {
            gm::Set(self, "yVel", -4);
            gm::Set(self, "status", kJumping);
        }
    } else if (Real_CompiledEq(status, kJumping)) {
        gm::Set(self, "sprite_index", gm::Get(self, "sprJump"));
        if (Real_CompiledLt(gm::GetReal(self, "yVel"), 4)) gm::Increase(self, "yVel", 0.6);
        // The jump's first move of 4 pixels up is made before this test, so the take-off is not
        // taken for a landing.
        if (OnSand(self, other, 6)) {
            gm::Set(self, "yVel", 0);
            gm::Increase(self, "status", 1);
            // Leaves the hero standing for 50 steps before HandsOver starts the score.
            gm::Set(self, "alarm", 50, 2);
            gm::Set(self, "sprite_index", gm::Get(self, "sprStand"));
            gm::Set(self, "facing", kRight);
            gm::SetOn(oMenu, "visible", 1);
        }
    }
    // The figure never sinks into the sand.
    if (OnSand(self, other, 6)) gm::Decrease(self, "y", 2);
    // Tested after the lift above, so a step raises the figure by up to 3 pixels. With sand from
    // 100 down, a figure at 95 goes to 93 and then 92, where 7 below is 99 and free.
    if (OnSand(self, other, 7)) gm::Decrease(self, "y", 1);
}

// The treasure starts above the top of the room, while its falling sound is placed at the figure.
void TreasureFalls(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_create", {160, -32, oBigTreasure});
    PlayAtSelf(self, other, "sndTFall");
}

void StandsUp(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "sprite_index", gm::Get(self, "sprStand"));
}

// Starts the score's stage chain from outside: stage 1 now, and alarm 1 brings stage 2 after 50
// steps. The music starts once, outside the block that runs on oEnd3.
void HandsOver(CObjectInstance* self, CObjectInstance* other) {
    gm::With(oEnd3, self, other, [](CObjectInstance* score, CObjectInstance*) {
        gm::Set(score, "drawStatus", 1);
        gm::Set(score, "alarm", 50, 1);
    });
    gm::Script(self, other, res::script::playMusic, {gm::Global("musVictory"), false});
}

void StandingCreate(CObjectInstance* self, CObjectInstance* other) {
    Scenes_FigureSetUp(self, other, {false, false, "sprStand"});
}

// The scale is fixed because StandingCreate sets no facing, which Scenes_FigureDraw would need.
void StandingDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_xscale", -1);
    gm::Script(self, other, res::script::draw_self_overlay);
}

}  // namespace

void Scenes_RegisterFiguresEnding(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPDummy2_Create_0", EndingCreate);
    table.AddEvent("qvs_Object_oPDummy2_Step_0", EndingStep);
    table.AddEvent("qvs_Object_oPDummy2_Alarm_0", TreasureFalls);
    table.AddEvent("qvs_Object_oPDummy2_Alarm_1", StandsUp);
    table.AddEvent("qvs_Object_oPDummy2_Alarm_2", HandsOver);
    table.AddEvent("qvs_Object_oPDummy2_Draw_0", Scenes_FigureDraw);
    table.AddEvent("qvs_Object_oPDummy6_Create_0", StandingCreate);
    table.AddEvent("qvs_Object_oPDummy6_Draw_0", StandingDraw);
}
