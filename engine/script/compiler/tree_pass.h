// The tree pass: marks "var" names local, gives constant instances to variables, folds
// operations on constants and marks constant case labels.
#pragma once

#include "engine/script/compiler/code_node.h"
#include "engine/script/compiler/compile_site.h"

// False after recording an error (an operator that rejects constant operands, a
// non-real constant before '.').
bool Code_Phase4_Run(const SCompileSite& site, SCodeNode* root);
