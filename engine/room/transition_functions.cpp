// Room transitions as script builtins.
#include "engine/room/transition_functions.h"

#include "engine/code/value_rules.h"
#include "engine/room/transition.h"

namespace {

// Turns a script argument into a kind number by rounding it, with 0.0 as the default number, and
// hands it to the transition state. Both builtins check the argument count before reading args and
// answer 1.0 or 0.0.
int32_t NearestKind(const VMValue& value) {
    return Real_RoundToInt32(VMValue_AsNumber(&value, 0.0));
}

}  // namespace

void F_TransitionDefine(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                        VMValue* args) {
    bool defined = false;
    // Too few arguments or a name that is not a string answers 0 without touching the table.
    if (argc >= 2 && args[1].Kind() == KIND_STRING)
        defined = Transition_Define(NearestKind(args[0]), args[1].str);
    VMValue_SetReal(result, defined ? 1.0 : 0.0);
}

void F_TransitionExists(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                        VMValue* args) {
    const bool exists = argc >= 1 && TransFunctionExists(NearestKind(args[0]));
    VMValue_SetReal(result, exists ? 1.0 : 0.0);
}
