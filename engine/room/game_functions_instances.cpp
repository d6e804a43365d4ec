// The game group's instance commands: create, copy, change, destroy, sprite, changes at a
// point, and deactivation and activation.
#include "engine/code/code_error.h"
#include "engine/room/game_function_support.h"
#include "engine/room/instance_commands.h"

void F_InstanceCreate(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    // Written before any check, so that too few arguments and a string argument both leave -1 as
    // the answer instead of an untouched result.
    VMValue_SetReal(result, -1.0);
    if (argc < 3) return;
    // Strings are refused by kind before anything is converted, so even one that spells a number
    // is an error. Only the three arguments used are looked at; further ones are ignored.
    for (int i = 0; i < 3; ++i) {
        if (args[i].Kind() == KIND_STRING) {
            Code_Error_Report("instance_create( ) error: Illegal type", false);
            return;
        }
    }
    // The position is narrowed to float here. The object index goes through GameArg_Trunc, as in
    // the change commands, whereas the activation commands by object use GameArg_Nearest.
    VMValue_SetReal(result, F_InstanceCreate_Direct(GameArg_Float(args, 0), GameArg_Float(args, 1),
                                                    GameArg_Trunc(args, 2)));
}

void F_InstanceCopy(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                    VMValue* args) {
    // Unlike F_InstanceCreate, this leaves the result unwritten when there is no instance to copy
    // or no argument.
    if (argc < 1 || !self) return;
    // The flag is required: a call without it copies nothing.
    VMValue_SetReal(result, Command_InstanceCopy(self, GameArg_Flag(args, 0)));
}

void F_InstanceChange(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    // The calling instance is the one changed, so without one there is nothing to do.
    // F_PositionChange needs no caller, as it finds its targets by place.
    if (argc < 2 || !self) return;
    Command_InstanceChange(self, GameArg_Trunc(args, 0), GameArg_Flag(args, 1));
}

// Takes no arguments, so argc is not looked at, and self goes on unchecked: a null one is for
// F_InstanceDestroy_Direct to handle.
void F_InstanceDestroy(VMValue*, CObjectInstance* self, CObjectInstance*, int, VMValue*) {
    F_InstanceDestroy_Direct(self);
}

void F_InstanceSprite(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1 || !self) return;
    Command_InstanceSetSprite(self, GameArg_Trunc(args, 0));
}

// Works on a point alone, so it runs the same whoever calls it, even with no calling instance.
void F_PositionDestroy(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    Command_PositionDestroy(GameArg_Float(args, 0), GameArg_Float(args, 1));
}

void F_PositionChange(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 4) return;
    // The order is x, y, object, flag: the last two are the arguments F_InstanceChange takes
    // first.
    Command_PositionChange(GameArg_Float(args, 0), GameArg_Float(args, 1), GameArg_Trunc(args, 2),
                           GameArg_Flag(args, 3));
}

void F_InstanceDeactivateAll(VMValue*, CObjectInstance* self, CObjectInstance*, int argc,
                             VMValue* args) {
    if (argc < 1) return;
    // self is passed on without a null check, here and in the other two deactivation builtins, so
    // the commands receive it as it came.
    Command_DeactivateAll(self, GameArg_Flag(args, 0));
}

void F_InstanceDeactivateObject(VMValue*, CObjectInstance* self, CObjectInstance* other, int argc,
                                VMValue* args) {
    if (argc < 1) return;
    // other goes along as well as self, which the All and Region forms don't pass.
    // F_InstanceActivateObject hands over the same three values, so both read an object argument
    // alike.
    Command_DeactivateObject(self, other, GameArg_Nearest(args, 0));
}

void F_InstanceDeactivateRegion(VMValue*, CObjectInstance* self, CObjectInstance*, int argc,
                                VMValue* args) {
    if (argc < 6) return;
    // The four region figures go on in the order given, with no sorting or range check here. Two
    // separate flags follow, and both are required.
    Command_DeactivateRegion(self, GameArg_Float(args, 0), GameArg_Float(args, 1),
                             GameArg_Float(args, 2), GameArg_Float(args, 3), GameArg_Flag(args, 4),
                             GameArg_Flag(args, 5));
}

// Needs neither arguments nor a caller, so there is no early return: each call reaches the
// command.
void F_InstanceActivateAll(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    Command_ActivateAll();
}

void F_InstanceActivateObject(VMValue*, CObjectInstance* self, CObjectInstance* other, int argc,
                              VMValue* args) {
    if (argc < 1) return;
    Command_ActivateObject(self, other, GameArg_Nearest(args, 0));
}

void F_InstanceActivateRegion(VMValue*, CObjectInstance*, CObjectInstance*, int argc,
                              VMValue* args) {
    if (argc < 5) return;
    // One flag fewer than F_InstanceDeactivateRegion and no self, so the two argument lists are
    // not interchangeable.
    Command_ActivateRegion(GameArg_Float(args, 0), GameArg_Float(args, 1), GameArg_Float(args, 2),
                           GameArg_Float(args, 3), GameArg_Flag(args, 4));
}
