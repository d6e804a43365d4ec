// Argument checks of the buffer builtins: the count of the registration, numbers as reals
// and names as strings, and the buffer an id names; each failure is a non-fatal error report.
#pragma once

#include <cstdint>
#include <string>

#include "engine/code/vm_value.h"

class CBuffer;

// pattern: one letter per argument, 'n' a real, 's' a string, '?' anything. prefix heads
// the messages ("" for the plain ones).
bool BufferArgs_Check(int argc, const VMValue* args, const char* pattern,
                      const std::string& prefix = "");
// A number argument truncated toward zero.
int32_t BufferArgs_Int(const VMValue* args, int index);
// The buffer of argument index; null with "Illegal Buffer Index" reported.
CBuffer* BufferArgs_Buffer(const VMValue* args, int index, const std::string& prefix = "");
// Types 11 and 13 take a string value and every other type a real; false with
// "Wrong qvs type for buffer type" reported.
bool BufferArgs_ValueFits(int type, const VMValue* value);
void BufferArgs_Error(const std::string& message);
