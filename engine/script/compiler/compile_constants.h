// Names the compiler turns into constants: asset names and the named constants of the
// constant table. A resolver may stand in front of both (a benchmark's own names).
#pragma once

#include "engine/code/vm_value.h"

// Fills out (undefined on entry) and returns true when the name is a constant.
using TConstantResolver = bool (*)(const char* name, VMValue* out);
void Compiler_SetConstantResolver(TConstantResolver resolver);
// The installed resolver first, then the assets and the table (exact case); a name none of
// them knows is no constant.
bool Compiler_ResolveConstant(const char* name, VMValue* out);
