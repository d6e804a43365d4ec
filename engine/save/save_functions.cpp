// Game save and load as script builtins: each acts only on exactly one argument of its
// kind and answers -1 whatever happens.
#include "engine/save/save_functions.h"

#include "engine/code/value_rules.h"
#include "engine/platform/console_log.h"
#include "engine/save/game_save.h"
#include "engine/save/save_services.h"

namespace {

bool OneText(int argc, const VMValue* args) {
    return argc == 1 && args[0].Kind() == KIND_STRING;
}

bool OneNumber(int argc, const VMValue* args) {
    return argc == 1 && args[0].Kind() == KIND_REAL;
}

// Until a buffer table is installed the buffer forms say so instead of failing silently.
bool BuffersAvailable(const char* builtin) {
    if (Save_Services().buffer) return true;
    RunnerConsole().Output("WARNING: %s: no buffers are available in this runner\n", builtin);
    return false;
}

}  // namespace

void F_GameSave(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, -1.0);
    if (OneText(argc, args)) GameSave_ToFile(args[0].str ? args[0].str : "");
}

void F_GameLoad(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, -1.0);
    if (!OneText(argc, args)) return;
    const std::string name = args[0].str ? args[0].str : "";
    GameLoad_KeepName(name);
    GameLoad_FromFile(name);
}

void F_GameSaveBuffer(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    VMValue_SetReal(result, -1.0);
    if (OneNumber(argc, args) && BuffersAvailable("game_save_buffer"))
        GameSave_ToBuffer(Real_RoundToInt32(args[0].real));
}

void F_GameLoadBuffer(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    VMValue_SetReal(result, -1.0);
    if (OneNumber(argc, args) && BuffersAvailable("game_load_buffer"))
        GameLoad_QueueBuffer(Real_RoundToInt32(args[0].real));
}
