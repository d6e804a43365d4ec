// The jump stage of the character step: one chain of five jump starts (out of a web, out of
// water, the cape toggle, the jetpack, from the ground), the first that holds running alone,
// then the held-jump timing that sets the next step's gravity.
#include "engine/code/value_compare.h"
#include "engine/code/value_operators.h"
#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

using gm::Value;

// What every jump start but the ground jump ends with: a fresh jump timing at this gravity.
void RestartJump(CObjectInstance* self, const Value& gravity) {
    Become(self, "state", "JUMPING");
    gm::Set(self, "jumpButtonReleased", 0);
    gm::Set(self, "jumpTime", 0);
    gm::Set(self, "grav", gravity);
}

Value TwiceJumpAcc(CObjectInstance* self) {
    const Value acc = gm::Get(self, "initialJumpAcc");
    return gm::Plus(acc, acc);
}

bool InWeb(CObjectInstance* self, CObjectInstance* other) {
    return AtLeastOne(self, "kJump") &&
           gm::Call(self, other, "collision_point",
                    {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oWeb, 0, 0})
               .Truth();
}

// Each step of the key held in a web wears the web down and lifts the character a little.
void WebJump(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "obj",
            gm::Call(self, other, "instance_place",
                     {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oWeb}));
    // The web may be missed by the mask test although its box holds the point.
    if (CObjectInstance* web = gm::Instance(gm::Get(self, "obj").Int()))
        gm::Set(web, "life", gm::Minus(gm::Get(web, "life"), 0.333333333333333));
    gm::Increase(self, "yAcc", gm::GetReal(self, "initialJumpAcc") * 2 / 3);
    gm::Decrease(self, "yVel", 1);
    gm::Increase(self, "xAcc", gm::GetReal(self, "xVel") * 0.5);
    RestartJump(self, gm::Get(self, "gravNorm"));
}

bool UnderWater(CObjectInstance* self) {
    return AtLeastOne(self, "kJumpPressed") && AtLeastOne(self, "colWaterTop");
}

// Out of water: a small kick from the ground or a hang, a large one in open water.
void WaterJump(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "yAcc", gm::Plus(gm::Get(self, "yAcc"), TwiceJumpAcc(self)));
    const Value sprite = gm::Get(self, "sprite_index");
    const bool held =
        OnGround(self, other) || VMValue_Equal(sprite.Raw(), gm::Get(self, "sprHang").Raw());
    gm::Decrease(self, "yVel", held ? 1 : 3);
    gm::Increase(self, "xAcc", gm::GetReal(self, "xVel") * 0.5);
    RestartJump(self, gm::Get(self, "gravNorm"));
}

// The air actions wait for kJumped, so a key still held from the take-off does not start them.
bool AirAction(CObjectInstance* self, CObjectInstance* other) {
    return AtLeastOne(self, "kJumped") && InAir(self, other);
}

bool CapeToggle(CObjectInstance* self, CObjectInstance* other) {
    return StashHas(self, "hasCape") && AtLeastOne(self, "kJumpPressed") &&
           AirAction(self, other) && !Holds(self, "wasOnGround");
}

void ToggleOwnCapes(CObjectInstance* self, CObjectInstance* other) {
    gm::With(res::object::oCape, self, other, [](CObjectInstance* cape, CObjectInstance* wearer) {
        if (VMValue_Equal(gm::Get(cape, "owner").Raw(), gm::Get(wearer, "id").Raw()))
            gm::Set(cape, "open", Holds(cape, "open") ? 0 : 1);
    });
}

bool Jetpack(CObjectInstance* self, CObjectInstance* other) {
    return StashHas(self, "hasJetpack") && AtLeastOne(self, "kJump") && AirAction(self, other) &&
           GreaterThanZero(self, "jetpackFuel");
}

// Each thrust burns a unit of fuel and keeps alarm 10 (the sparks and the sound) running.
void Thrust(CObjectInstance* self) {
    gm::Set(self, "yAcc", gm::Plus(gm::Get(self, "yAcc"), gm::Get(self, "initialJumpAcc")));
    gm::Set(self, "yVel", -1);
    gm::Decrease(self, "jetpackFuel", 1);
    if (Real_CompiledLt(gm::GetReal(self, "alarm", 10), 1)) gm::Set(self, "alarm", 3, 10);
    RestartJump(self, 0);
}

// wasOnGround also holds a few steps after walking off an edge, so a late press still jumps.
bool GroundJump(CObjectInstance* self) {
    return AtLeastOne(self, "kJumpPressed") && Real_CompiledLe(gm::GetReal(self, "fallTimer"), 3) &&
           AtLeastOne(self, "wasOnGround");
}

// A fast run carries into the jump; the boots raise it.
void JumpFromGround(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "yAcc", TwiceJumpAcc(self));
    const double xVel = gm::GetReal(self, "xVel");
    const bool fast = Real_CompiledGt(xVel, 3) || Real_CompiledLt(xVel, -3);
    gm::Increase(self, "xAcc", xVel * (fast ? 2 : 0.5));
    if (StashHas(self, "hasSkyhops")) {
        gm::Multiply(self, "yAcc", 3);
        gm::Set(self, "yAccLimit", 12);
        gm::Set(self, "grav", 0.5);
    } else if (StashHas(self, "hasSpringShoes")) {
        gm::Multiply(self, "yAcc", 1.5);
    } else {
        gm::Set(self, "yAccLimit", 6);
        gm::Set(self, "grav", gm::Get(self, "gravNorm"));
    }
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndJump"), gm::Get(self, "x"), gm::Get(self, "y")});
    gm::Set(self, "pushTimer", 0);
    Become(self, "state", "FALLING");
    gm::Set(self, "jumpButtonReleased", 0);
    gm::Set(self, "jumpTime", 0);
}

void StartJump(CObjectInstance* self, CObjectInstance* other) {
    if (InWeb(self, other))
        WebJump(self, other);
    else if (UnderWater(self))
        WaterJump(self, other);
    else if (CapeToggle(self, other))
        ToggleOwnCapes(self, other);
    else if (Jetpack(self, other))
        Thrust(self);
    else if (GroundJump(self))
        JumpFromGround(self, other);
}

// Gravity builds up over jumpTimeTotal steps while the key stays held after a jump start;
// letting go restores it at once.
void TimeJump(CObjectInstance* self) {
    const Value total = gm::Get(self, "jumpTimeTotal");
    if (VMValue_CompiledLt(*gm::Get(self, "jumpTime").Raw(), *total.Raw()))
        gm::Increase(self, "jumpTime", 1);
    if (IsZero(self, "kJump")) gm::Set(self, "jumpButtonReleased", 1);
    if (Holds(self, "jumpButtonReleased")) gm::Set(self, "jumpTime", total);
    Value quotient, product;
    VMValue_Div(quotient.Raw(), gm::Get(self, "jumpTime").Raw(), total.Raw());
    VMValue_Mul(product.Raw(), quotient.Raw(), gm::Get(self, "grav").Raw());
    gm::Set(self, "gravityIntensity", product);
}

}  // namespace

void CharacterStep_Jump(CObjectInstance* self, CObjectInstance* other) {
    StartJump(self, other);
    TimeJump(self);
}
