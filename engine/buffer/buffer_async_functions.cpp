// The asynchronous save and load builtins and their groups.
#include <string>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_args.h"
#include "engine/buffer/buffer_async.h"
#include "engine/buffer/buffer_functions.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_function.h"

namespace {

// Script-facing wrappers that unpack the arguments, call the BufferAsync functions and put any
// answer into result. Save, load and group begin report a wrong argument count and stop. Save and
// load set result to -1 first, so a failed check leaves the same answer as an entry added to an
// open group. Buffer_RegisterAsyncFunctions makes the wrappers known under their script names.
void F_BufferSaveAsync(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args) {
    VMValue_SetReal(result, -1);
    if (argc != 4) return BufferArgs_Error("Illegal argument count");
    CBuffer* buffer = Buffer_Get(Code_GetArgInt(args, 0));
    const char* file = Code_GetArgString(args, 1);
    const int32_t offset = Code_GetArgInt(args, 2);
    const int32_t size = Code_GetArgInt(args, 3);
    if (!buffer) return BufferArgs_Error("Illegal Buffer Index");
    VMValue_SetReal(result, BufferAsync_Save(*buffer, file ? file : "", offset, size));
}

// Makes the same checks as saving, but passes the buffer as a pointer, because BufferAsync_Load
// keeps it and holds it in use until the load has run.
void F_BufferLoadAsync(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args) {
    VMValue_SetReal(result, -1);
    if (argc != 4) return BufferArgs_Error("Illegal argument count");
    CBuffer* buffer = Buffer_Get(Code_GetArgInt(args, 0));
    const char* file = Code_GetArgString(args, 1);
    const int32_t offset = Code_GetArgInt(args, 2);
    const int32_t size = Code_GetArgInt(args, 3);
    if (!buffer) return BufferArgs_Error("Illegal Buffer Index");
    VMValue_SetReal(result, BufferAsync_Load(buffer, file ? file : "", offset, size));
}

void F_BufferAsyncGroupBegin(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                             VMValue* args) {
    VMValue_SetUndefined(result);
    if (argc != 1) return BufferArgs_Error("Illegal argument count");
    const char* name = Code_GetArgString(args, 0);
    BufferAsync_GroupBegin(name ? name : "");
}

void F_BufferAsyncGroupEnd(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, BufferAsync_GroupEnd());
}

void F_BufferAsyncGroupOption(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                              VMValue* args) {
    VMValue_SetReal(result, 0);
    if (argc < 2) return;
    const std::string name = args[0].Kind() == KIND_STRING && args[0].str ? args[0].str : "";
    // Both forms of the value are passed on and the option picks one: a "subtitle" of 5 uses the
    // text made here, a "showdialog" of 1 uses the number and stores true.
    char* text = Math_ValueToString(&args[1]);
    VMValue_SetReal(
        result, BufferAsync_GroupOption(name, args[1].Kind() == KIND_STRING ? args[1].str : text,
                                        VMValue_AsNumber(&args[1], 0.0)));
    // Freed only after the call, which may read this text; the options store their own copy, so
    // nothing points here afterwards.
    VM_Free(text);
}

}  // namespace

void Buffer_RegisterAsyncFunctions() {
    Code_Function_Register("buffer_save_async", F_BufferSaveAsync, 4);
    Code_Function_Register("buffer_load_async", F_BufferLoadAsync, 4);
    Code_Function_Register("buffer_async_group_begin", F_BufferAsyncGroupBegin, 1);
    Code_Function_Register("buffer_async_group_end", F_BufferAsyncGroupEnd, 0);
    Code_Function_Register("buffer_async_group_option", F_BufferAsyncGroupOption, 2);
}
