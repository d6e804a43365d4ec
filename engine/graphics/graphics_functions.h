// Registration of the graphics builtin group and its array-result helper.
#pragma once

#include "engine/code/vm_value.h"

void InitGraphicsFunctions();
// Makes result a one-row array of count reals.
void Graphics_ReturnRealArray(VMValue* result, int count, const double* values);
