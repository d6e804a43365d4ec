// Room transitions as script builtins.
#include "engine/room/transition_functions.h"

// Until transitions exist these leave their result as the dispatcher prepared it.
void F_TransitionDefine(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {}
void F_TransitionExists(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {}
