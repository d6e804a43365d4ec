// The compiler's constant lookup: the installed resolver, then the assets and the constant table.
#include "engine/script/compiler/compile_constants.h"

#include "engine/code/constants.h"

namespace {
TConstantResolver g_resolver = nullptr;
}  // namespace

void Compiler_SetConstantResolver(TConstantResolver resolver) {
    g_resolver = resolver;
}

bool Compiler_ResolveConstant(const char* name, VMValue* out) {
    if (g_resolver && g_resolver(name, out)) return true;
    return Code_Constant_ResolveName(name, out);
}
