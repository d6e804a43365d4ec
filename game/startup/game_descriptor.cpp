// The compiled game's descriptor: where the embedded game data is, the variable slot counts and
// the reference and compiled-function tables the runner binds at load.
#include <cstdint>

#include "engine/loader/compiled_game.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime_bindings.h"

// Only the delvanix program carries the game data (app/embedded_form.S); in every other program
// these stay undefined, so their addresses are null and the runner reads a data file instead.
extern "C" {
extern const uint8_t delvanix_form_begin[] __attribute__((weak));
extern const uint8_t delvanix_form_end[] __attribute__((weak));
}

CompiledGameDescriptor* CompiledGame_GetDescriptor(CompiledGameDescriptor* descriptor) {
    const uint8_t* begin = delvanix_form_begin;
    const uint8_t* end = delvanix_form_end;
    const bool embedded = begin != nullptr && end != nullptr && end > begin;
    descriptor->formImage = embedded ? begin : nullptr;
    descriptor->formSize = embedded ? uint64_t(end - begin) : 0;
    // The reference tables and slot counts the build gathered from the game's sources.
    descriptor->globalSlotCount = gm::GlobalSlotCount();
    descriptor->instanceSlotCount = gm::InstanceSlotCount();
    const std::vector<SCompiledCodeEntry>& code = GameCode_Table();
    descriptor->compiledEntryCount = int32_t(code.size());
    descriptor->variableRefs = gm::VariableRefs();
    descriptor->functionRefs = gm::FunctionRefs();
    descriptor->codeTable = code.data();
    return descriptor;
}
