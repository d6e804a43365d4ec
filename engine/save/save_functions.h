// The game save and load builtins of the game group, which registers them at their places
// in its order.
#pragma once

#include "engine/code/code_function.h"

void F_GameSave(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                VMValue* args);
void F_GameLoad(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                VMValue* args);
void F_GameSaveBuffer(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                      VMValue* args);
void F_GameLoadBuffer(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                      VMValue* args);
