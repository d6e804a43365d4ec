// The compiler's constant lookup: the installed resolver, the assets and the constant table,
// then the names every compile knows.
#include "engine/script/compiler/compile_constants.h"

#include <cstring>

#include "engine/code/constants.h"

namespace {
TConstantResolver g_resolver = nullptr;

struct SBuiltinConstant {
    const char* name;
    double value;
};
constexpr SBuiltinConstant kBuiltinConstants[] = {
    {"self", -1},
    {"other", -2},
    {"all", -3},
    {"noone", -4},
    {"global", -5},
    {"local", -7},
    {"true", 1},
    {"false", 0},
    {"pi", static_cast<double>(3.14159265358979323846f)},  // single precision, as the runner's
};
}  // namespace

void Compiler_SetConstantResolver(TConstantResolver resolver) {
    g_resolver = resolver;
}

bool Compiler_ResolveConstant(const char* name, VMValue* out) {
    if (g_resolver && g_resolver(name, out)) return true;
    if (Code_Constant_ResolveName(name, out)) return true;
    for (const SBuiltinConstant& constant : kBuiltinConstants) {
        if (std::strcmp(constant.name, name) == 0) {
            VMValue_SetReal(out, constant.value);
            return true;
        }
    }
    return false;
}
