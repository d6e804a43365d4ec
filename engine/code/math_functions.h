// Registration of the math group: kind tests, arrays, random numbers, numeric builtins,
// conversions, string builtins and geometry, in that fixed order.
#pragma once

void InitMathFunctions();
// The conversions (real, string, string_format) and the string builtins.
void String_RegisterFunctions();
