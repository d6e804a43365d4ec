// The Step's movement block, run while the player is active: the stun wearing off, the
// parachute, falling and hard landings, air bubbles and the platform character's own step.
#include "game/character/character_step_rules.h"
#include "game/player/player_step.h"
#include "game/player/player_step_hold.h"
#include "game/resource_index.h"

namespace {

using character_step::Equal;
using character_step::GreaterThanZero;
using character_step::Holds;
using character_step::StashHas;
using gm::Value;

// Steps of falling that are still harmless, and the longer falls that hurt more.
constexpr double kSafeFall = 16, kLongFall = 32, kVeryLongFall = 48;
constexpr int kFallDeaths = 3;

// Every parachute whose owner is this player, as `with (oParachute)` visits them.
template <typename Body>
void OwnParachutes(CObjectInstance* self, CObjectInstance* other, Body&& body) {
    const Value id = gm::Get(self, "id");
    gm::With(res::object::oParachute, self, other, [&](CObjectInstance* chute, CObjectInstance*) {
        if (player_step::SameValue(gm::Get(chute, "owner"), id)) body(chute);
    });
}

// A collision query over (x1, y1)-(x2, y2), precise and not-me both off, found something.
bool Finds(CObjectInstance* self, CObjectInstance* other, const char* query, double x1, double y1,
           double x2, double y2, int object) {
    return gm::Call(self, other, query, {x1, y1, x2, y2, object, 0, 0}).Truth();
}

void WearOffStun(CObjectInstance* self) {
    const bool stunPose = Equal(self, "sprite_index", "sprStun");
    if (GreaterThanZero(self, "stunTimer") && stunPose) {
        gm::Set(self, "image_speed", 0.4);
        gm::Decrease(self, "stunTimer", 1);
    }
    if (Real_CompiledLt(gm::GetReal(self, "stunTimer"), 1) && stunPose) gm::Set(self, "stunned", 0);
}

void OpenParachute(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (!StashHas(self, "hasParachute") || Holds(self, "stunned") ||
        !Real_CompiledGt(gm::GetReal(self, "fallTimer"), 14))
        return;
    // A solid 16 to 32 pixels below is too close to open.
    if (Finds(self, other, "collision_line", x, y + 16, x, y + 32, res::object::oSolid)) return;
    const Value chute =
        gm::Call(self, other, "instance_create", {x - 8, y - 16, res::object::oParachute});
    gm::SetOn(chute.Int(), "owner", gm::Get(self, "id"));
    gm::Set(self, "fallTimer", 0);
    gm::SetGlobal("hasParachute", 0, gm::Get(self, "stash").Int());
}

void Falling(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "fallTimer", 1);
    if (Real_CompiledGt(gm::GetReal(self, "fallTimer"), kSafeFall)) gm::Set(self, "wallHurt", 0);
    OpenParachute(self, other);
}

bool HardLanding(CObjectInstance* self, CObjectInstance* other) {
    if (!character_step::OnGround(self, other)) return false;
    const double springShoes = gm::GlobalReal("hasSpringShoes", gm::Get(self, "stash").Int());
    if (!Real_CompiledGt(gm::GetReal(self, "fallTimer"), kSafeFall + 2 * springShoes)) return false;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A spring trap under the landing takes it.
    return !Finds(self, other, "collision_rectangle", x - 8, y - 8, x + 8, y + 8,
                  res::object::oSpringTrap);
}

void Land(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "stunned", 1);
    const double fall = gm::GetReal(self, "fallTimer");
    const int damage = Real_CompiledGt(fall, kVeryLongFall) ? 10
                       : Real_CompiledGt(fall, kLongFall)   ? 2
                                                            : 1;
    if (gm::Script(self, other, res::script::scrPlayerHurt, {gm::Get(self, "index"), damage})
            .Truth()) {
        gm::Script(self, other, res::script::scrCreateBlood,
                   {gm::Get(self, "x"), gm::Get(self, "y"), 3});
        if (gm::Script(self, other, res::script::isRealLevel).Truth())
            gm::SetGlobal("miscDeaths", gm::Plus(gm::Global("miscDeaths", kFallDeaths), 1.0),
                          kFallDeaths);
    }
    gm::Set(self, "bounced", 1);
    gm::Increase(self, "stunTimer", 60);
    gm::Set(self, "yVel", -3);
    gm::Set(self, "fallTimer", 0);
    // Two puffs of dust, one to each side.
    for (double side : {-1.0, 1.0}) {
        const Value poof = gm::Call(
            self, other, "instance_create",
            {gm::GetReal(self, "x") + 4 * side, gm::GetReal(self, "y") + 6, res::object::oPoof});
        gm::Set(self, "obj", poof);
        gm::SetOn(poof.Int(), "xVel", 0.4 * side);
    }
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndThud"), gm::Get(self, "x"), gm::Get(self, "y")});
}

// Not falling (or landing softly): the fall count starts over and an open parachute is spent.
void Settle(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "fallTimer", 0);
    OwnParachutes(self, other, [](CObjectInstance* chute) {
        gm::Call(
            chute, chute, "instance_create",
            {gm::GetReal(chute, "x") - 8, gm::GetReal(chute, "y") - 24, res::object::oParaUsed});
        gm::Call(chute, chute, "instance_destroy");
    });
}

void FallOrLand(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), 1) && !Equal(self, "state", "CLIMBING"))
        Falling(self, other);
    else if (HardLanding(self, other))
        Land(self, other);
    else
        Settle(self, other);
}

void Bubbles(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const bool inLava =
        gm::Call(self, other, "collision_point", {x, y, res::object::oLava, 0, 0}).Truth();
    if (!Holds(self, "swimming") || inLava) {
        gm::Set(self, "bubbleTimer", gm::Get(self, "bubbleTimerMax"));
        return;
    }
    gm::Set(self, "fallTimer", 0);
    if (GreaterThanZero(self, "bubbleTimer")) {
        gm::Decrease(self, "bubbleTimer", 1);
    } else {
        gm::Call(self, other, "instance_create", {x, y - 4, res::object::oBubble});
        gm::Set(self, "bubbleTimer", gm::Get(self, "bubbleTimerMax"));
    }
}

// A stunned, dead, carried or exiting player, or one dropping to hang, takes no step of its own.
void CharacterStep(CObjectInstance* self, CObjectInstance* other) {
    const bool free = !Equal(self, "state", "DUCKTOHANG") && !Holds(self, "stunned") &&
                      !Holds(self, "dead") && !Equal(self, "sprite_index", "sprExit") &&
                      Real_CompiledEq(gm::GetReal(self, "held"), 0);
    if (free) {
        gm::Set(self, "bounced", 0);
        gm::Script(self, other, res::script::characterStepEvent);
    } else if (!Equal(self, "state", "DUCKING") && !Equal(self, "state", "DUCKTOHANG")) {
        character_step::Become(self, "state", "STANDING");
    }
}

}  // namespace

void PlayerStepMovement(CObjectInstance* self, CObjectInstance* other) {
    if (!Holds(self, "active")) return;
    WearOffStun(self);
    OwnParachutes(self, other, [&](CObjectInstance*) { gm::Set(self, "fallTimer", 0); });
    FallOrLand(self, other);
    Bubbles(self, other);
    CharacterStep(self, other);
}
