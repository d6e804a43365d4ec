// Game save and load as script builtins.
#include "engine/save/save_functions.h"

// Until saving exists these leave their result as the dispatcher prepared it.
void F_GameSave(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {}
void F_GameLoad(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {}
void F_GameSaveBuffer(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {}
void F_GameLoadBuffer(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {}
