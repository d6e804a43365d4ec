// Argument reading of the sound builtins: number arguments taken as reals without a kind check
// (other kinds read as 0), integers rounded half to even, masks truncated with the integer
// getter's kind check, and the shared count-and-kind check of the checked builtins.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"

inline double SoundArg_Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0.0);
}
inline int32_t SoundArg_Int(VMValue* args, int i) {
    return Real_RoundToInt32(SoundArg_Real(args, i));
}
inline float SoundArg_Float(VMValue* args, int i) {
    return float(SoundArg_Real(args, i));
}
inline bool SoundArg_Flag(VMValue* args, int i) {
    return SoundArg_Int(args, i) != 0;
}
inline uint32_t SoundArg_Mask(VMValue* args, int i) {
    return uint32_t(Code_GetArgInt(args, i));
}
// "Illegal argument count" or "Illegal argument type" (one letter per argument: 'n' a real,
// 's' a string) as non-fatal errors; false when either was reported.
bool SoundArg_Check(int argc, VMValue* args, const char* pattern);

struct SSoundBuiltin {
    const char* name;
    TBuiltinFunction function;
    int argc;
};
// Registers a run of the group in the order given.
template <size_t N>
void SoundArg_RegisterAll(const SSoundBuiltin (&entries)[N]) {
    for (const SSoundBuiltin& e : entries)
        Code_Function_Register(e.name, e.function, e.argc);
}
