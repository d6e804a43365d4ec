// oPDummy2 and oPDummy6, the players' figures of the score screen and the custom ending: set up
// as the players they stand for; the first falls onto the desert, lies stunned, jumps once the
// big treasure has landed and hands over to oEnd3; the second only stands.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

constexpr double kFallIn = 0, kStunned = 1, kGetUp = 2, kJumping = 3, kStanding = 4;
constexpr double kLeft = 0, kRight = 1;

bool Ending(CObjectInstance* self) {
    return Real_CompiledEq(gm::GetReal(self, "object_index"), oPDummy2);
}

// The figure's player number, its style and stash, its cape, and its visibility by the
// player's life; a second figure is made beside the first when several play.
void FigureSetUp(CObjectInstance* self, CObjectInstance* other) {
    const int object = Real_ToInt32(gm::GetReal(self, "object_index"));
    if (gm::Global("dp_single").Truth()) {
        gm::Set(self, "playerNum", 0);
    } else if (Real_CompiledEq(gm::Call(self, other, "instance_number", {object}).Real(), 1)) {
        gm::Set(self, "playerNum", 0);
        const double firstToExit = gm::GlobalReal("firstToExit");
        const double offset = Ending(self) ? (Real_CompiledEq(firstToExit, 1) ? 0 : -16)
                                           : (Real_CompiledEq(firstToExit, 1) ? 8 : -8);
        const double x = gm::GetReal(self, "x");
        gm::Call(self, other, "instance_create", {x + offset, gm::Get(self, "y"), object});
        // The first player to exit keeps the placed spot; the other stands to its left.
        if (Ending(self) && Real_CompiledEq(firstToExit, 1)) gm::Set(self, "x", x - 16);
    } else {
        gm::Set(self, "playerNum", 1);
    }
    const int number = gm::Get(self, "playerNum").Int();
    gm::Set(self, "dp_index", number);
    gm::Script(self, other, res::script::scrLoadStyle, {gm::Global("dp_style", number)});
    const Value index = number + 1;
    gm::Set(self, "index", index);
    gm::SetOn(oGlobals, "player", gm::Id(self), index.Int());
    gm::Set(self, "stash", gm::Script(self, other, res::script::findStash, {index}));
    if (gm::Global("hasCape", gm::Get(self, "stash").Int()).Truth()) {
        const Value cape = gm::Call(self, other, "instance_create", {-16, -16, oCape});
        gm::SetOn(cape.Int(), "owner", gm::Id(self));
        gm::SetOn(cape.Int(), "depth", gm::GetReal(self, "depth") + 4);
    }
    if (Real_CompiledLe(gm::Script(self, other, res::script::scrPlayerLife, {index}).Real(), 0))
        gm::Set(self, "visible", 0);
    gm::Set(self, "sprite_index", gm::Get(self, Ending(self) ? "sprRun" : "sprStand"));
}

void EndingCreate(CObjectInstance* self, CObjectInstance* other) {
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
    FigureSetUp(self, other);
}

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

void EndingStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    const double status = gm::GetReal(self, "status");
    if (Real_CompiledEq(status, kFallIn)) {
        gm::Set(self, "sprite_index", gm::Get(self, "sprDieF"));
        gm::Set(self, "yVel", 6);
        if (OnSand(self, other, 9)) {
            gm::Set(self, "yVel", 0);
            gm::Increase(self, "status", 1);
            gm::Set(self, "sprite_index", gm::Get(self, "sprStun"));
            Puff(self, other, -4, -0.4);
            Puff(self, other, 4, 0.4);
            PlayAtSelf(self, other, "sndThud");
        }
    } else if (Real_CompiledEq(status, kStunned)) {
        gm::Set(self, "alarm", 70, 0);
        gm::Set(self, "alarm", 50, 1);
        gm::Set(self, "status", kGetUp);
    } else if (Real_CompiledEq(status, kGetUp)) {
        const Value treasure = gm::Call(self, other, "instance_nearest",
                                        {gm::Get(self, "x"), gm::Get(self, "y"), oBigTreasure});
        gm::Set(self, "treasureID", treasure);
        CObjectInstance* found = gm::Instance(treasure.Int());
        if (found && Real_CompiledEq(gm::GetReal(found, "yVel"), 0)) {
            gm::Set(self, "yVel", -4);
            gm::Set(self, "status", kJumping);
        }
    } else if (Real_CompiledEq(status, kJumping)) {
        gm::Set(self, "sprite_index", gm::Get(self, "sprJump"));
        if (Real_CompiledLt(gm::GetReal(self, "yVel"), 4)) gm::Increase(self, "yVel", 0.6);
        if (OnSand(self, other, 6)) {
            gm::Set(self, "yVel", 0);
            gm::Increase(self, "status", 1);
            gm::Set(self, "alarm", 50, 2);
            gm::Set(self, "sprite_index", gm::Get(self, "sprStand"));
            gm::Set(self, "facing", kRight);
            gm::SetOn(oMenu, "visible", 1);
        }
    }
    // The figure never sinks into the sand.
    if (OnSand(self, other, 6)) gm::Decrease(self, "y", 2);
    if (OnSand(self, other, 7)) gm::Decrease(self, "y", 1);
}

void TreasureFalls(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_create", {160, -32, oBigTreasure});
    PlayAtSelf(self, other, "sndTFall");
}

void StandsUp(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "sprite_index", gm::Get(self, "sprStand"));
}

void HandsOver(CObjectInstance* self, CObjectInstance* other) {
    gm::With(oEnd3, self, other, [](CObjectInstance* score, CObjectInstance*) {
        gm::Set(score, "drawStatus", 1);
        gm::Set(score, "alarm", 50, 1);
    });
    gm::Script(self, other, res::script::playMusic, {gm::Global("musVictory"), false});
}

void EndingDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_xscale", Real_CompiledEq(gm::GetReal(self, "facing"), kRight) ? -1 : 1);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const bool jetpack = gm::Global("hasJetpack", gm::Get(self, "stash").Int()).Truth();
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), gm::GetReal(self, "sprExit"))) {
        gm::Script(self, other, res::script::draw_self_overlay);
        if (jetpack) gm::Call(self, other, "draw_sprite", {res::sprite::sJetpackBack, 0, x, y});
        return;
    }
    if (jetpack)
        gm::Call(self, other, "draw_sprite", {res::sprite::sJetpackRight, 0, x - 4, y - 1});
    gm::Script(self, other, res::script::draw_self_overlay);
    // The carried items' table is made by the items once they carry over between rooms; until
    // then there is nothing to draw.
    const bool carried = gm::Global("carriedItemType").IsArray();
    const gm::Value item =
        carried ? gm::Global("carriedItemType", gm::Get(self, "playerNum").Int()) : gm::Value(0);
    gm::Script(self, other, res::script::scrDrawItem, {item, x + 4, y + 2});
}

void StandingCreate(CObjectInstance* self, CObjectInstance* other) {
    FigureSetUp(self, other);
}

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
    table.AddEvent("qvs_Object_oPDummy2_Draw_0", EndingDraw);
    table.AddEvent("qvs_Object_oPDummy6_Create_0", StandingCreate);
    table.AddEvent("qvs_Object_oPDummy6_Draw_0", StandingDraw);
}
