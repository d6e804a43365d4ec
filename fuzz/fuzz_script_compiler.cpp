// Script text compiled at run time (code a game builds from outside text): the lexer, parser,
// tree pass and bytecode, as a statement list and as an expression. The first byte picks the
// mode. Promise: any text compiles or fails with a recorded error, never reading past it.
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/script/interpreter/code_engine.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_access.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    Fuzz_Init();
    static const bool installed = [] {
        Variable_InitGlobals();
        Variable_RegisterArgumentVariables();
        CodeEngine_Install();
        VM_Init();
        return true;
    }();
    (void)installed;
    const bool expression = data[0] & 1;
    // The text ends at its first zero byte, as a script's string does.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CCode code(text.c_str(), expression);
    if (!code.Compile("fuzz")) Fuzz_Check(CodeErrorState.errorFlag, "a refusal records its error");
    Code_Error_Reset();
    return 0;
}
