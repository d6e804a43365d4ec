// Registrars of the value builtins: the is_* kind tests and the array_* functions.
#pragma once

void Code_RegisterKindFunctions();
void Code_RegisterArrayFunctions();
