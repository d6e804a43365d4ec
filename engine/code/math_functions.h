// Registration of the math group: kind tests, arrays, random numbers, numeric builtins,
// conversions, string builtins and geometry, in that fixed order.
#pragma once

struct VMValue;

void InitMathFunctions();
// The conversions (real, string, string_format) and the string builtins.
void String_RegisterFunctions();

// choose for compiled code: one of the arguments (at least one), copied with its kind.
VMValue* Math_Choose(VMValue* result, int argc, VMValue** args);
