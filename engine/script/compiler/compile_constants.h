// Names the compiler turns into constants: asset names and named constants come from a
// resolver the constants module installs; the instance codes, true, false and pi are always
// known, so code compiles before (and without) that module.
#pragma once

#include "engine/code/vm_value.h"

// Fills out (undefined on entry) and returns true when the name is a constant.
using TConstantResolver = bool (*)(const char* name, VMValue* out);
void Compiler_SetConstantResolver(TConstantResolver resolver);
// The installed resolver first, then the built-in names.
bool Compiler_ResolveConstant(const char* name, VMValue* out);
