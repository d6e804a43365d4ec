// Motion actions: speeds and directions, the nine-way move pattern, jumps, snapping,
// wrapping by the sprite's size, contact motion and bouncing.
#include <cmath>
#include <cstring>

#include "engine/action/action_builtins.h"
#include "engine/code/code_error.h"
#include "engine/code/random.h"
#include "engine/room/contact_motion.h"

namespace {

// The direction of each pattern cell, lower row first; the centre cell means stop.
constexpr int kStopCell = 4;
constexpr float kPatternDirections[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};

// The action gives up one try sooner than move_random.
constexpr int kActionRandomTries = 99;

}  // namespace

CODE_BUILTIN(F_ActionSetMotion) {
    if (!self) return;
    const float direction = ActionFloat(args, 0), speed = ActionFloat(args, 1);
    if (Action_IsRelative()) {
        self->AddMotion(direction, speed);
        return;
    }
    self->SetDirection(direction);
    self->SetSpeed(speed);
}

CODE_BUILTIN(F_ActionSetHspeed) {
    if (self) self->SetHspeed(Action_RelativeValue(self->hspeed, ActionFloat(args, 0)));
}

CODE_BUILTIN(F_ActionSetVspeed) {
    if (self) self->SetVspeed(Action_RelativeValue(self->vspeed, ActionFloat(args, 0)));
}

CODE_BUILTIN(F_ActionSetGravity) {
    if (!self) return;
    self->gravityDirection = Action_RelativeValue(self->gravityDirection, ActionFloat(args, 0));
    self->gravity = Action_RelativeValue(self->gravity, ActionFloat(args, 1));
}

CODE_BUILTIN(F_ActionSetFriction) {
    if (self) self->friction = Action_RelativeValue(self->friction, ActionFloat(args, 0));
}

namespace {

// A random direction among the pattern's cells marked '1' (the middle one stops), at the
// speed; a pattern that is not nine characters long is reported.
void Action_Move(CObjectInstance* self, const char* pattern, float speed) {
    if (!self) return;
    if (!pattern || std::strlen(pattern) != 9) {
        Code_Error_Report("Wrong argument to action_move().", false);
        return;
    }
    if (!std::strchr(pattern, '1')) return;
    self->SetSpeed(Action_RelativeValue(self->speed, speed));
    uint32_t cell = 0;
    do {
        cell = Random_IntBelow(9);
    } while (pattern[cell] != '1');
    if (cell == kStopCell) {
        self->SetDirection(0);
        self->SetSpeed(0);
        return;
    }
    self->SetDirection(kPatternDirections[cell]);
}

}  // namespace

CODE_BUILTIN(F_ActionMove) {
    Action_Move(self, Code_GetArgString(args, 0), ActionFloat(args, 1));
}

CODE_BUILTIN(F_ActionMovePoint) {
    if (!self) return;
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    Command_MoveTowardsPoint(self, x, y, ActionFloat(args, 2));
}

CODE_BUILTIN(F_ActionMoveTo) {
    if (!self) return;
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    self->SetPosition(x, y);
}

CODE_BUILTIN(F_ActionMoveStart) {
    if (self) self->SetPosition(self->xstart, self->ystart);
}

CODE_BUILTIN(F_ActionMoveRandom) {
    if (self) Move_Random(self, ActionRounded(args, 0), ActionRounded(args, 1), kActionRandomTries);
}

CODE_BUILTIN(F_ActionSnap) {
    Command_MoveSnap(self, ActionFloat(args, 0), ActionFloat(args, 1));
}

CODE_BUILTIN(F_ActionWrap) {
    const int32_t direction = ActionRounded(args, 0);
    Command_MoveWrap(self, direction == 0 || direction == 2, direction == 1 || direction == 2);
}

CODE_BUILTIN(F_ActionReverseXdir) {
    if (self) self->SetHspeed(-self->hspeed);
}

CODE_BUILTIN(F_ActionReverseYdir) {
    if (self) self->SetVspeed(-self->vspeed);
}

CODE_BUILTIN(F_ActionMoveContact) {
    if (self) Move_Contact(self, ActionReal(args, 0), ActionReal(args, 1), !ActionFlag(args, 2));
}

CODE_BUILTIN(F_ActionBounce) {
    if (self) Move_Bounce(self, ActionFlag(args, 0), ActionReal(args, 1) != 1.0);
}
