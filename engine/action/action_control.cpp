// Condition and code actions: the relative flag, place and count tests, dice, mouse and
// alignment tests, value comparison, running a script and the inherited event.
#include <cstring>

#include "engine/action/action_builtins.h"
#include "engine/action/action_hooks.h"
#include "engine/code/code_error.h"
#include "engine/code/random.h"
#include "engine/object/event_functions.h"
#include "engine/room/collision.h"
#include "engine/room/contact_motion.h"
#include "engine/room/instance_queries.h"
#include "engine/script/script_table.h"

namespace {

bool PlaceTest(CObjectInstance* self, VMValue* args) {
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    return ActionRounded(args, 2) == 0 ? Place_Free(self, x, y) : Place_Empty(self, x, y);
}

// Operations: 1 less, 2 greater, 3 at most, 4 at least, anything else equal; no tolerance.
// Values of different kinds are reported and compare false.
bool Action_CompareValues(const VMValue* a, const VMValue* b, int32_t operation) {
    if (a->kind != b->kind) {
        Code_Error_Report("Cannot compare arguments.", false);
        return false;
    }
    double d = 0;
    if (a->Kind() == KIND_STRING) {
        const int order = std::strcmp(a->str ? a->str : "", b->str ? b->str : "");
        d = order < 0 ? -1 : order > 0 ? 1 : 0;
    } else {
        d = VMValue_AsNumber(a, a->real) - VMValue_AsNumber(b, b->real);
    }
    switch (operation) {
        case 1:
            return d < 0;
        case 2:
            return d > 0;
        case 3:
            return d <= 0;
        case 4:
            return d >= 0;
        default:
            return d == 0;
    }
}

}  // namespace

CODE_BUILTIN(F_ActionSetRelative) {
    Argument_Relative = ActionFlag(args, 0);
}

CODE_BUILTIN(F_ActionIfEmpty) {
    if (self) Action_SetCondition(result, PlaceTest(self, args));
}

CODE_BUILTIN(F_ActionIfCollision) {
    if (self) Action_SetCondition(result, !PlaceTest(self, args));
}

CODE_BUILTIN(F_ActionIf) {
    VMValue_Copy(result, &args[0]);
}

CODE_BUILTIN(F_ActionIfNumber) {
    // Without self and other, -1 and -2 count as the object indices they are: nothing.
    const int count = F_InstanceNumber_Direct(nullptr, nullptr, ActionRounded(args, 0));
    const double number = ActionReal(args, 1);
    switch (ActionRounded(args, 2)) {
        case 1:
            return Action_SetCondition(result, count < number);
        case 2:
            return Action_SetCondition(result, count > number);
        default:
            return Action_SetCondition(result, count == number);
    }
}

// The object is handed on as it is: self and other are not replaced by their ids.
CODE_BUILTIN(F_ActionIfObject) {
    if (!self) return;
    float x = ActionFloat(args, 1), y = ActionFloat(args, 2);
    Action_RelativePoint(self, &x, &y);
    Action_SetCondition(result, Instance_Place(self, x, y, ActionRounded(args, 0)) != kTargetNoone);
}

// One chance in sides, drawn in thousandths.
CODE_BUILTIN(F_ActionIfDice) {
    const double sides = ActionReal(args, 0);
    if (sides <= 1) return Action_SetCondition(result, true);
    Action_SetCondition(result, Random_IntBelow(Real_RoundToInt32(sides * 1000.0)) <= 1000);
}

// Buttons 1 to 3 held or just released; any other value: no button held at all.
CODE_BUILTIN(F_ActionIfMouse) {
    const SActionSystemHooks& hooks = Action_Hooks().system;
    const int32_t button = ActionRounded(args, 0);
    if (button >= 1 && button <= 3) {
        const bool down = hooks.mouseButtonDown && hooks.mouseButtonDown(button);
        const bool released = hooks.mouseButtonReleased && hooks.mouseButtonReleased(button);
        return Action_SetCondition(result, down || released);
    }
    Action_SetCondition(result, !hooks.mouseCurrentButton || hooks.mouseCurrentButton() == 0);
}

// Unlike place_snapped, only a horizontal distance of a thousandth or more fails: one that is
// not a number passes; the vertical test asks for closeness.
CODE_BUILTIN(F_ActionIfAligned) {
    if (!self) return;
    const double h = ActionReal(args, 0), v = ActionReal(args, 1);
    const bool farAcross = h > 0 && Place_SnapDistance(self->x, h) >= 0.001;
    Action_SetCondition(result, !farAcross && (!(v > 0) || Place_SnapDistance(self->y, v) < 0.001));
}

// The script always receives five arguments, copies of the action's.
CODE_BUILTIN(F_ActionExecuteScript) {
    VMValue copies[5];
    for (int i = 0; i < 5; ++i)
        VMValue_Copy(&copies[i], &args[i + 1]);
    Script_Run(ActionRounded(args, 0), self, other, 5, result, copies);
    if (CodeErrorState.errorFlag) Code_Error_Report(CodeErrorState.errorText, false);
    for (VMValue& copy : copies)
        VMValue_Free(&copy);
}

CODE_BUILTIN(F_ActionInherited) {
    Event_PerformInherited(self, other);
}

CODE_BUILTIN(F_ActionIfVariable) {
    Action_SetCondition(result, Action_CompareValues(&args[0], &args[1], ActionRounded(args, 2)));
}
