// oPDummy, the players' figure of the between-level rooms and the escape: it walks to the exit
// door, stopping for a kiss or the tunnel man; in the escape it walks to the big chest, opens
// it, and starts the fires and the eruption that carry it out.
#include "game/resource_index.h"
#include "game/scenes/figures.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

// Runs a figure as a state machine kept in its "status" variable: FigureStep moves it and sets
// alarms, and the alarm handlers set the next alarm or status. In status 0 it walks to x 280,
// switches to its exit sprite and is destroyed when that animation ends. In status 2 it walks to
// the chest and stands, then alarms 0, 1 and 2 run in turn and lead to status 3, which starts
// alarms 3 and 4 and the fires. A meeting puts it in status 99, which no branch of the step
// handles, so it stands until its status is set again.
constexpr double kTransition = 0, kEnd = 2, kLava = 3, kStopped = 99;
constexpr double kLeft = 0, kRight = 1;
constexpr double kExitX = 280;
constexpr double kChestStop = 448;

double X(CObjectInstance* self) {
    return gm::GetReal(self, "x");
}

double Y(CObjectInstance* self) {
    return gm::GetReal(self, "y");
}

bool InStatus(CObjectInstance* self, double status) {
    return Real_CompiledEq(gm::GetReal(self, "status"), status);
}

// The second sprite is read from a variable of the figure, such as sprExit, so the test holds
// whichever sprite set the figure carries.
bool Shows(CObjectInstance* self, gm::Name sprite) {
    const Value shown = gm::Get(self, "sprite_index");
    return VMValue_Equal(shown.Raw(), gm::Get(self, sprite).Raw());
}

void PlayAtSelf(CObjectInstance* self, CObjectInstance* other, gm::Name sound) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(sound), gm::Get(self, "x"), gm::Get(self, "y")});
}

void FigureCreate(CObjectInstance* self, CObjectInstance* other) {
    // The parent's event runs first, so that the values set below win over any it sets.
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "TRANSITION", kTransition);
    gm::Set(self, "END", kEnd);
    gm::Set(self, "LAVA", kLava);
    gm::Set(self, "STOPPED", kStopped);
    gm::Set(self, "status", kTransition);
    gm::Set(self, "yVel", 0);
    Scenes_FigureSetUp(self, other, {false, true, "sprRun"});
    gm::Set(self, "LEFT", kLeft);
    gm::Set(self, "RIGHT", kRight);
    gm::Set(self, "facing", kRight);
    gm::Set(self, "runSpeed", 2);
}

// The walk in FigureStep adds runSpeed to x directly, so it is the status, not the zero xVel, that
// halts it there.
void Stop(CObjectInstance* self) {
    gm::Set(self, "status", kStopped);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "sprite_index", gm::Get(self, "sprStand"));
}

// The point before the figure's feet, where it meets a damsel or the tunnel man.
Value NearestAhead(CObjectInstance* self, CObjectInstance* other, int object) {
    // instance_nearest ignores distance and gives noone when there is no instance, so callers
    // check the pointer and leave the question of contact to Meets.
    const Value person = gm::Call(self, other, "instance_nearest", {X(self) + 8, Y(self), object});
    gm::Set(self, "person", person);
    return person;
}

// The point lies 8 px to the right whatever the facing. The precise flag is 0, so bounding boxes
// decide.
bool Meets(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Call(self, other, "collision_point", {X(self) + 8, Y(self), object, 0, 0}).Truth();
}

void MeetDamsel(CObjectInstance* self, CObjectInstance* other) {
    if (InStatus(self, kStopped) || !Meets(self, other, oDamselKiss)) return;
    CObjectInstance* damsel = gm::Instance(NearestAhead(self, other, oDamselKiss).Int());
    // The kissed flag must be nonzero by the time alarm 5 sends the figure on. This check runs
    // before the walk, so a damsel still at 0 would stop the figure again on the same spot.
    if (!damsel || !Real_CompiledEq(gm::GetReal(damsel, "kissed"), 0)) return;
    Stop(self);
    gm::Set(damsel, "sprite_index", gm::Get(damsel, "sprKiss"));
    // The value comes first and the alarm's number last: 30 steps on alarm 5, which runs KissEnds.
    gm::Set(self, "alarm", 30, 5);
}

void MeetTunnelMan(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Call(self, other, "instance_exists", {oTunnelMan}).Truth()) return;
    CObjectInstance* man = gm::Instance(NearestAhead(self, other, oTunnelMan).Int());
    // With no man, -1 fails the test for 0 below, so the null pointer is never written to.
    // NearestAhead has run before the stopped check, so "person" is refreshed in each step while a
    // tunnel man exists.
    const double talk = man ? gm::GetReal(man, "talk") : -1;
    if (InStatus(self, kStopped) || !Meets(self, other, oTunnelMan) || !Real_CompiledEq(talk, 0))
        return;
    Stop(self);
    // Leaving 0 makes the test above fail from now on, so one man stops the figure once. Unlike
    // the kiss, no alarm is set here to end the stop.
    gm::Set(man, "talk", 1);
}

void FigureStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    // Both meetings come before the status branches, so a stop takes effect without one more move
    // in the same step.
    MeetDamsel(self, other);
    MeetTunnelMan(self, other);
    const double speed = gm::GetReal(self, "runSpeed");
    if (InStatus(self, kTransition)) {
        if (!Real_CompiledGe(X(self), kExitX)) {
            gm::Increase(self, "x", speed);
        } else if (!Shows(self, "sprExit")) {
            // Reached once, because the next line makes Shows true. Without that guard the steps
            // would sound in every step of the exit animation. A hidden figure leaves silently.
            if (gm::Get(self, "visible").Truth()) PlayAtSelf(self, other, "sndSteps");
            gm::Set(self, "sprite_index", gm::Get(self, "sprExit"));
        }
    } else if (InStatus(self, kEnd)) {
        // The stand sprite doubles as the mark of having arrived. Without this return alarm 0
        // would be set back to 20 in every step and never run out.
        if (Shows(self, "sprStand")) return;
        // The player who left the last level first stops 8 px beyond the other.
        const bool notFirst =
            !Real_CompiledEq(gm::GetReal(self, "playerNum"), gm::GlobalReal("firstToExit"));
        // The stops are x 464 for the first player out and 456 for the other, so the two figures
        // do not stand on one spot.
        if (Real_CompiledGe(X(self), kChestStop + (notFirst ? 8 : 16))) {
            gm::Set(self, "sprite_index", gm::Get(self, "sprStand"));
            // From here the chain takes 20, 100 and 20 steps, so status 3 comes about 140 steps
            // after arrival; the eruption follows 50 steps later.
            gm::Set(self, "alarm", 20, 0);
        } else {
            gm::Increase(self, "x", speed);
        }
    } else if (InStatus(self, kLava)) {
        gm::Set(self, "alarm", 50, 3);
        // Moving on to 4 at once lets this branch run a single time; staying in 3 would keep
        // resetting alarm 3.
        gm::Increase(self, "status", 1);
    } else if (InStatus(self, kLava + 1)) {
        // Nothing in the step leaves this status, so one more burn is created in every step the
        // figure spends in it.
        const double platform = gm::GetOn(oEndPlat, "x").Real();
        const double spread = gm::Script(self, other, res::script::rand, {0, 80}).Real();
        gm::Call(self, other, "instance_create", {platform + spread, 224, oBurn});
    }
}

void StoodAtChest(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "alarm", 100, 1);
}

// Player 1's figure springs the chest and throws out the treasure.
void OpensChest(CObjectInstance* self, CObjectInstance* other) {
    // Each figure runs this alarm, so the index test keeps a second one from throwing out another
    // treasure. Alarm 2 is set outside the test, because every figure has to go on to the lava.
    if (Real_CompiledEq(gm::GetReal(self, "index"), 1)) {
        // Inside the callback "self" is still the figure, so treasureID is stored on the figure
        // while the chest supplies the position.
        gm::With(oBigChest, self, other, [&](CObjectInstance* chest, CObjectInstance*) {
            gm::Set(chest, "sprite_index", res::sprite::sBigChestOpen);
            const Value treasure =
                gm::Call(chest, self, "instance_create",
                         {gm::Get(chest, "x"), gm::Get(chest, "y"), oBigTreasure});
            gm::Set(self, "treasureID", treasure);
            // Negative speeds point up and to the left, as y grows downwards.
            gm::SetOn(treasure.Int(), "yVel", -4);
            gm::SetOn(treasure.Int(), "xVel", -3);
        });
        PlayAtSelf(self, other, "sndClick");
    }
    gm::Set(self, "alarm", 20, 2);
}

void LavaStarts(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "status", kLava);
}

void Erupts(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetOn(oEndPlat, "x").Real(), y = gm::GetOn(oEndPlat, "y").Real();
    gm::Call(self, other, "instance_create", {x, y + 30, oLavaSpray});
    gm::SetGlobal("shake", 9999);
    gm::Set(self, "alarm", 10, 4);
}

// No id of the spray is kept, so every oLavaSpray gets the upward pull, 10 steps after the
// eruption.
void SprayRises(CObjectInstance* self, CObjectInstance* other) {
    gm::With(oLavaSpray, self, other,
             [](CObjectInstance* spray, CObjectInstance*) { gm::Set(spray, "yAcc", -0.1); });
}

// Stop put up the stand sprite, so the run sprite has to be restored along with the status. The
// walk goes on from the same x.
void KissEnds(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "status", kTransition);
    gm::Set(self, "sprite_index", gm::Get(self, "sprRun"));
}

// Through the exit door it is gone.
void FigureAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    // The event comes at the end of every sprite's cycle, so without this test the figure would
    // vanish after its first run cycle.
    if (Shows(self, "sprExit")) gm::Call(self, other, "instance_destroy");
}

}  // namespace

void Scenes_RegisterFiguresTransition(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPDummy_Create_0", FigureCreate);
    table.AddEvent("qvs_Object_oPDummy_Alarm_0", StoodAtChest);
    table.AddEvent("qvs_Object_oPDummy_Alarm_1", OpensChest);
    table.AddEvent("qvs_Object_oPDummy_Alarm_2", LavaStarts);
    table.AddEvent("qvs_Object_oPDummy_Alarm_3", Erupts);
    table.AddEvent("qvs_Object_oPDummy_Alarm_4", SprayRises);
    table.AddEvent("qvs_Object_oPDummy_Alarm_5", KissEnds);
    table.AddEvent("qvs_Object_oPDummy_Step_0", FigureStep);
    table.AddEvent("qvs_Object_oPDummy_Other_7", FigureAnimationEnd);
    table.AddEvent("qvs_Object_oPDummy_Draw_0", Scenes_FigureDraw);
}
