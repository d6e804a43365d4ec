// The room-transition builtins of the game group, which registers them at their places in
// its order.
#pragma once

#include "engine/code/code_function.h"

void F_TransitionDefine(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                        VMValue* args);
void F_TransitionExists(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                        VMValue* args);
